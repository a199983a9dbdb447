// The pilot record: injuries, ejection, skill checks, the radio's limits, the staggered
// decision timers and binding to a unit.

#include <gtest/gtest.h>

#include <vector>

#include "PilotFixture.h"
#include "ai/PilotHooks.h"
#include "core/Random.h"
#include "support/FailureCapture.h"
#include "world/MoverRules.h"

using namespace pilottest;

namespace {

class VornRiderTest : public PilotTest {};

TEST_F(VornRiderTest, InjuriesKillAtSixWoundsAndDisableTheUnit) {
  struct Case {
    float before, amount;
    int32_t status;
    int32_t result, statusAfter, unitStatus;
  } cases[] = {
      {5.5f, 0.5f, 0, 1, 4, moverDisabled}, // six reached: dead, unit disabled
      {5.0f, 0.9f, 0, 0, 0, 0},             // 5.9: nothing else happens
      {5.9f, 3.0f, 3, 0, 3, 0},             // an ejected pilot takes no more wounds
      {0.0f, 7.0f, 0, 1, 4, moverDisabled},
  };
  for (const Case& c : cases) {
    RiderUnit unit;
    TestRider pilot;
    giveVoice(pilot, unit);
    // Cleared after the voice is set up, so that only what injure() says is compared.
    RecordingVoice::said().clear();
    pilot.wounds = c.before;
    pilot.status = c.status;
    EXPECT_EQ(pilot.injure(c.amount, 0), c.result) << c.before << "+" << c.amount;
    EXPECT_EQ(pilot.getStatus(), c.statusAfter);
    EXPECT_EQ(unit.getStatus(), c.unitStatus);
    if (c.statusAfter == 4) {
      // The death message has to go out before the radio is switched off, or it would not be heard
      // at all.
      EXPECT_EQ(RecordingVoice::said(), std::vector<int32_t>{29});
      EXPECT_FALSE(pilot.radio->isOn());
      // Disabled for wounds: the unit's pilot does not try to eject.
      EXPECT_EQ(unit.ejections, 0);
    }
  }
}

TEST_F(VornRiderTest, AMortalWoundLetsAPilotWhoWillEjectGetOut) {
  // The pilot tries to get out in both passes; only the unit's answer differs, which decides
  // between ejected and dead.
  for (int32_t ejects : {1, 0}) {
    RiderUnit unit;
    unit.ejects = ejects;
    TestRider pilot;
    giveVoice(pilot, unit);
    pilot.willEject = 1;
    // One point for the try and two for the success make the 3.0 checked below, so a missing half
    // would show.
    SkillTry[pilotingSkill] = 1.0f;
    SkillSuccess[pilotingSkill] = 2.0f;
    pilot.wounds = 5.0f;
    EXPECT_EQ(pilot.injure(2.0f, 1), 1);
    EXPECT_EQ(unit.ejections, 1);
    EXPECT_EQ(pilot.skillTries[pilotingSkill][1], 1);
    EXPECT_EQ(pilot.skillSuccesses[pilotingSkill][1], 1);
    EXPECT_FLOAT_EQ(pilot.skillPoints[pilotingSkill], 3.0f);
    EXPECT_EQ(unit.getStatus(), moverDisabled);
    // Out alive with five wounds, or dead when the unit could not eject the pilot.
    EXPECT_FLOAT_EQ(pilot.getWounds(), ejects ? 5.0f : 6.0f);
    EXPECT_EQ(pilot.getStatus(), ejects ? 3 : 4);
  }
}

TEST_F(VornRiderTest, EjectionCostsAWoundAndCanKill) {
  // A message of -1 means that nothing happens at all, and -2 that the pilot ejects without a
  // word. Ejecting costs one wound, so 4.5 becomes 5.5 and is survived, while 5.5 becomes 6.5,
  // passes the limit of six and brings the death message 29 in place of 28.
  struct Case {
    float wounds;
    int32_t status;
    int32_t statusAfter;
    int32_t message;
  } cases[] = {
      {0.0f, 0, 3, 28}, {4.5f, 1, 3, -2}, // status 1 ejects, but only an active pilot speaks
      {5.5f, 0, 4, 29}, {1.0f, 3, 3, -1}, // already out: nothing
      {1.0f, 4, 4, -1},
  };
  for (const Case& c : cases) {
    RiderUnit unit;
    TestRider pilot;
    giveVoice(pilot, unit);
    RecordingVoice::said().clear();
    pilot.wounds = c.wounds;
    pilot.status = c.status;
    pilot.eject();
    EXPECT_EQ(pilot.getStatus(), c.statusAfter) << c.wounds;
    if (c.message == -1) {
      EXPECT_TRUE(RecordingVoice::said().empty());
      EXPECT_EQ(unit.getStatus(), 0);
    } else {
      EXPECT_EQ(RecordingVoice::said(),
                c.message >= 0 ? std::vector<int32_t>{c.message} : std::vector<int32_t>{});
      EXPECT_FLOAT_EQ(pilot.getWounds(), c.wounds + 1.0f);
      EXPECT_EQ(unit.getStatus(), moverDisabled);
      EXPECT_EQ(unit.ejections, 0);
      // The radio is off: nothing more is said.
      const size_t said = RecordingVoice::said().size();
      // Made active again, so that the switched-off radio is the only thing left to keep the pilot
      // silent.
      pilot.status = 0;
      pilot.radioMessage(5, 0);
      EXPECT_EQ(RecordingVoice::said().size(), said);
    }
  }
}

TEST_F(VornRiderTest, SkillChecksCountTriesAndPassesButSensorsNeverPass) {
  for (int32_t i = 0; i < 4; ++i) {
    SkillTry[i] = 1.0f;
    SkillSuccess[i] = 10.0f;
  }
  TestRider pilot;
  // Skills of 200 and 0 lie far enough out that the rolls cannot change the outcome, so the counts
  // below are exact.
  pilot.skillValues[pilotingSkill] = 200.0f;
  pilot.skillValues[sensorsSkill] = 200.0f;
  pilot.skillValues[gunnerySkill] = 0.0f;
  seedRandom(7);
  for (int32_t n = 0; n < 5; ++n) {
    EXPECT_GE(pilot.checkSkill(pilotingSkill, 1.0f), 0);
    EXPECT_GE(pilot.checkSkill(sensorsSkill, 1.0f), 0);
    EXPECT_LT(pilot.checkSkill(gunnerySkill, 1.0f), 0);
  }
  EXPECT_EQ(pilot.skillTries[pilotingSkill][1], 5);
  EXPECT_EQ(pilot.skillSuccesses[pilotingSkill][1], 5);
  // Five tries at 1 point and five successes at 10 make 55. Sensors also return a passing result,
  // yet no success is counted and only the five tries are paid.
  EXPECT_FLOAT_EQ(pilot.skillPoints[pilotingSkill], 55.0f);
  EXPECT_EQ(pilot.skillSuccesses[sensorsSkill][1], 0);
  EXPECT_FLOAT_EQ(pilot.skillPoints[sensorsSkill], 5.0f);
  EXPECT_EQ(pilot.skillSuccesses[gunnerySkill][1], 0);
  // A skill outside the four is a failed check that counts nothing.
  EXPECT_LT(pilot.checkSkill(4, 1.0f), 0);
}

// Each case says a list of (time, type) and which of them are heard.
TEST_F(VornRiderTest, TheRadioKeepsItsLimits) {
  struct Say {
    float time;
    int32_t type;
  };
  // For message 23 the call at 20 comes 19 seconds after the first and is dropped, while the one
  // at 21.5 is 20.5 seconds after it and is heard. The 24 in between does not lift that limit.
  // Types run up to 39, so 40 and the negative ones are dropped.
  struct Case {
    const char* what;
    std::vector<Say> says;
    std::vector<int32_t> heard;
  } cases[] = {
      {"once-only 34", {{1, 34}, {100, 34}, {200, 35}, {300, 35}}, {34, 35}},
      {"12 twice within 10 s", {{1, 12}, {5, 12}, {11.5f, 12}}, {12, 12}},
      {"5 may repeat", {{1, 5}, {1, 5}}, {5, 5}},
      {"23 every 20 s", {{1, 23}, {15, 24}, {20, 23}, {21.5f, 23}}, {23, 24, 23}},
      {"20 every 15 s", {{1, 20}, {12, 20}, {16.5f, 20}}, {20, 20}},
      {"outside the table", {{1, 40}, {1, -1}, {1, -7}, {1, 39}}, {39}},
      {"another type breaks the repeat", {{1, 12}, {2, 13}, {3, 12}}, {12, 13, 12}},
  };
  for (const Case& c : cases) {
    // A new pilot for each case, since the radio's limits depend on what this pilot has said
    // before.
    RiderUnit unit;
    TestRider pilot;
    giveVoice(pilot, unit);
    RecordingVoice::said().clear();
    for (const Say& say : c.says) {
      scenarioTime = say.time;
      pilot.radioMessage(say.type, 0);
    }
    EXPECT_EQ(RecordingVoice::said(), c.heard) << c.what;
  }
}

// Kept at file level because the hook is a plain function and cannot carry a list of its own.
std::vector<int32_t> relayed;
void recordRelay(Mover*, int32_t type) { relayed.push_back(type); }
int32_t yes() { return 1; }

TEST_F(VornRiderTest, TheRadioIsSilentWhereThePilotDoesNotSpeak) {
  RiderUnit unit;
  TestRider pilot;
  giveVoice(pilot, unit);
  RecordingVoice::said().clear();

  turn = 0; // before the first frame
  pilot.radioMessage(5, 1);
  // Each cause of silence is undone before the next is tried, so the status alone has to silence
  // the second message.
  turn = 1;
  pilot.status = 2; // withdrawn
  pilot.radioMessage(5, 1);
  pilot.status = 0;
  EXPECT_TRUE(RecordingVoice::said().empty());

  // A unit driven by another player: never heard here; the server forwards only on request.
  unit.setLocalMoverIndex(-1);
  relayed.clear();
  pilotHooks.addRadioChunk = recordRelay;
  // Three messages but one relay: 5 is sent before multiplayer is on, 6 has a second argument of
  // 0, and 7 meets both conditions.
  pilot.radioMessage(5, 1);
  worldHooks.multiplayer = yes;
  worldHooks.isServer = yes;
  pilot.radioMessage(6, 0);
  pilot.radioMessage(7, 1);
  // The hook is global, so it is taken out again before later tests can reach recordRelay.
  pilotHooks.addRadioChunk = nullptr;
  EXPECT_TRUE(RecordingVoice::said().empty());
  EXPECT_EQ(relayed, std::vector<int32_t>{7});

  // No radio at all: dropped silently.
  TestRider mute;
  RiderUnit other;
  // Marks the unit as driven here, so the missing radio and not the unit is what drops the
  // message.
  other.setLocalMoverIndex(0);
  bind(mute, other);
  EXPECT_EQ(mute.radioMessage(5, 1), 0);
}

TEST_F(VornRiderTest, DecisionTimersAreStaggeredByThePilotsBefore) {
  // Created on the heap so that the test decides when they go. The timers derive from the number
  // of pilots that already exist, so the count must be zero at the start.
  std::vector<TestRider*> pilots;
  for (int32_t n = 0; n < 40; ++n)
    pilots.push_back(new TestRider);
  EXPECT_EQ(VornRider::numWarriors, 40);
  EXPECT_NE(VornRider::sortList, nullptr);
  for (int32_t n = 0; n < 40; ++n) {
    // The brain has 30 places and the other two timers 15 each. Pilot 35 takes place 5 in all of
    // them: 1.0 seconds for the brain, 0.5 for combat and 1.0 for movement.
    EXPECT_NEAR(pilots[n]->nextBrainRun, (n % 30) * 0.2f, 1e-5f) << n;
    EXPECT_NEAR(pilots[n]->nextCombatUpdate, (n % 15) * 0.1f, 1e-5f) << n;
    EXPECT_NEAR(pilots[n]->nextMovementUpdate, (n % 15) * 0.2f, 1e-5f) << n;
  }
  // Set up again, a pilot keeps its place and is not counted twice.
  pilots[3]->init();
  EXPECT_EQ(VornRider::numWarriors, 40);
  // Place 3 gives 3 * 0.2 = 0.6. Had the second set-up counted as a new pilot, place 40 % 30 = 10
  // would give 2.0.
  EXPECT_NEAR(pilots[3]->nextBrainRun, 0.6f, 1e-5f);
  for (TestRider* pilot : pilots) {
    // destroy() comes before delete, and once the last pilot has gone the shared count is back at
    // 0 and the sort list is released.
    pilot->destroy();
    delete pilot;
  }
  EXPECT_EQ(VornRider::numWarriors, 0);
  EXPECT_EQ(VornRider::sortList, nullptr);
}

TEST_F(VornRiderTest, OnlyUnitsCanBePiloted) {
  TestRider pilot;
  for (int32_t kind : {BattleVornClass, GroundVehicleClass, ZozazudidClass, MoverClass}) {
    RiderUnit unit(kind);
    EXPECT_EQ(pilot.setVehicle(&unit), 0);
    EXPECT_EQ(pilot.getVehicle(), &unit);
    // Unbound before the unit goes out of scope, so the pilot is never left pointing at a dead
    // unit.
    pilot.setVehicle(nullptr);
  }
  RiderUnit building(BuildingClass);
  // The refusal must leave the pilot without a unit, and the queries below then answer -1, null or
  // 0 instead of following a null pointer.
  EXPECT_THROW(pilot.setVehicle(&building), FailureRaised);
  EXPECT_EQ(pilot.getVehicle(), nullptr);
  EXPECT_EQ(pilot.getVehicleStatus(), -1);
  EXPECT_EQ(pilot.getGroup(), nullptr);
  EXPECT_EQ(pilot.getPoint(), nullptr);
  EXPECT_EQ(pilot.underHomeCommand(), 0);
}

} // namespace
