// Alarms and the brain: queued triggers handled once per decision step by the built-in
// reaction and the brain's handler, alarms handled at once, and the built-in reactions.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "PilotFixture.h"
#include "qel/QelCompileFixture.h"
#include "qel/QelContext.h"
#include "qel/QelInterpreter.h"
#include "world/MovePath.h"
#include "world/MoverRules.h"
#include "world/ObjectQueue.h"

using namespace pilottest;

namespace {

// What the brain saw each time it printed.
struct Seen {
  int32_t printed;
  VornRider* warrior;
  GameObject* object;
  int32_t objectClass;
  int32_t isUnitOrder;
  int32_t alarm;
  std::vector<uint32_t> triggers;
};
std::vector<Seen> seen;

// Copies the Cur* globals at the moment of the print, since CurWarrior and CurObject are cleared
// once the brain returns. While CurAlarm is -1, as after SetUp, the trigger list stays empty.
void watchPrint(const char* text) {
  Seen s{std::atoi(text), CurWarrior, CurObject, CurObjectClass, IsUnitOrder, CurAlarm, {}};
  if (CurWarrior != nullptr && CurAlarm >= 0) {
    // Sized to the cap of an alarm's queue; the returned count says how many entries were filled
    // in.
    uint32_t values[maxAlarmTriggers];
    const int32_t n = CurWarrior->getAlarmTriggers(CurAlarm, values);
    s.triggers.assign(values, values + n);
  }
  seen.push_back(s);
}

// Prints 0 from its main code, the alarm number from its handlers of alarms 1, 6 and 12.
const char* const brainSource = R"(module brain;
#print_on
var integer runs;
function handlehitbyweaponfire;
code
  print(1);
endfunction;
function handleincapacitationofvehicle;
code
  print(6);
endfunction;
function handlekilledtarget;
code
  print(12);
endfunction;
code
  runs = runs + 1;
  print(0);
endmodule.
)";

int32_t yes() { return 1; }
int32_t no() { return 0; }

class VornRiderAlarmsTest : public QelCompileFixture {
protected:
  // World state, recorded speech and CurAlarm are globals shared by the tests. CurAlarm needs its
  // own reset because a handled alarm leaves its number in it.
  void SetUp() override {
    QelCompileFixture::SetUp();
    resetWorldState();
    turn = 1;
    scenarioTime = 100.0f;
    RecordingVoice::said().clear();
    seen.clear();
    previousSink_ = setQelPrintSink(watchPrint);
    previousOpener_ = setRadioVoiceOpener(nullptr);
    CurAlarm = -1;
  }
  void TearDown() override {
    setQelPrintSink(previousSink_);
    setRadioVoiceOpener(previousOpener_);
    // The pilot is destroyed while the base fixture is still up, because its brain runs a module
    // compiled through that fixture. Clearing unit.pilot then keeps the unit from pointing at a
    // pilot already torn down.
    pilot.destroy();
    unit.pilot = nullptr;
    resetWorldState();
    QelCompileFixture::TearDown();
  }

  // The pilot with the test brain (or none), a voice and its unit.
  void start(bool withBrain = true) {
    pilot.radio = new Radio;
    // The opener must be in place before init, which opens the voice through it. Local mover index
    // 0 makes the unit one driven on this machine; with -1 the pilot would not be heard.
    setRadioVoiceOpener(RecordingVoice::open);
    ASSERT_EQ(pilot.radio->init("voice", radioBufferSize, ""), 0);
    unit.setLocalMoverIndex(0);
    unit.partId = 600;
    pilot.setVehicle(&unit);
    unit.pilot = &pilot;
    if (withBrain) {
      const int32_t handle = compileText(brainSource, "brain.qel");
      ASSERT_GE(handle, 0);
      ASSERT_EQ(pilot.setBrain(handle), 0);
    }
  }

  // Declared before the pilot and so destroyed after it, which keeps the pilot's unit pointer
  // valid to the end.
  RiderUnit unit;
  TestRider pilot;

private:
  QelPrintSink previousSink_ = nullptr;
  RadioVoiceOpener previousOpener_ = nullptr;
};

TEST_F(VornRiderAlarmsTest, HandlersAreFoundByNameAndTheMainCodeRunsForThePilot) {
  start();
  EXPECT_NE(pilot.alarmHandlers[1], nullptr);
  EXPECT_NE(pilot.alarmHandlers[6], nullptr);
  EXPECT_NE(pilot.alarmHandlers[12], nullptr);
  // The test brain has no function for alarm 8, so that slot stays null while the three named
  // handlers are found.
  EXPECT_EQ(pilot.alarmHandlers[8], nullptr);
  EXPECT_STREQ(pilot.brain->name, "Pilot No Name");

  pilot.runBrain();
  pilot.runBrain();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].printed, 0);
  EXPECT_EQ(seen[0].warrior, &pilot);
  EXPECT_EQ(seen[0].object, &unit);
  EXPECT_EQ(seen[0].objectClass, BattleVornClass);
  EXPECT_EQ(seen[0].isUnitOrder, 0);
  // The context is cleared after the run.
  EXPECT_EQ(CurWarrior, nullptr);
  EXPECT_EQ(CurObject, nullptr);

  pilot.lobotomy();
  EXPECT_EQ(pilot.brain, nullptr);
  EXPECT_EQ(pilot.alarmHandlers[1], nullptr);
  // Without a brain a run answers 0 and prints nothing, so the record stays at the two earlier
  // runs.
  EXPECT_EQ(pilot.runBrain(), 0);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(VornRiderAlarmsTest, TwelveHitsInAFrameQueueTenAndTheHandlerRunsOnce) {
  start();
  for (uint32_t attacker = 1; attacker <= 12; ++attacker)
    pilot.triggerAlarm(1, 700 + attacker);
  // A null buffer asks for the count alone. Triggers 701 to 712 were sent and the queue holds ten,
  // so 711 and 712 are dropped and the oldest are kept.
  EXPECT_EQ(pilot.getAlarmTriggers(1, nullptr), 10);
  EXPECT_EQ(pilot.checkAlarms(), 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].printed, 1);
  EXPECT_EQ(seen[0].alarm, 1);
  EXPECT_EQ(seen[0].warrior, &pilot);
  const std::vector<uint32_t> expected = {701, 702, 703, 704, 705, 706, 707, 708, 709, 710};
  EXPECT_EQ(seen[0].triggers, expected);
  EXPECT_EQ(pilot.getAlarmTriggers(1, nullptr), 0);
  // A hit from an attacker: "under fire", once in 20 seconds.
  EXPECT_EQ(RecordingVoice::said(), std::vector<int32_t>{23});
  EXPECT_EQ(CurWarrior, nullptr);
  // The warrior is cleared after the handler, but the alarm number is left standing.
  EXPECT_EQ(CurAlarm, 1);

  // Nothing queued: nothing runs.
  pilot.checkAlarms();
  EXPECT_EQ(seen.size(), 1u);
  // A hit without an attacker says nothing.
  scenarioTime = 200.0f;
  pilot.triggerAlarm(1, 0);
  pilot.checkAlarms();
  EXPECT_EQ(RecordingVoice::said().size(), 1u);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(VornRiderAlarmsTest, OnAMultiplayerClientOnlyTheBuiltInReactionRuns) {
  start();
  worldHooks.multiplayer = yes;
  // Multiplayer without being the server makes this machine a client: the built-in reaction speaks
  // and the queue is emptied, but the handler is left out. Switching isServer on is enough to
  // bring it back.
  worldHooks.isServer = no;
  pilot.triggerAlarm(1, 701);
  pilot.checkAlarms();
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(RecordingVoice::said(), std::vector<int32_t>{23});
  EXPECT_EQ(pilot.getAlarmTriggers(1, nullptr), 0);
  worldHooks.isServer = yes;
  pilot.triggerAlarm(1, 701);
  pilot.checkAlarms();
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(VornRiderAlarmsTest, IncapacitationDropsOrdersPathsAndTargetAndEjectsForSomeCauses) {
  start();
  // Causes 2 and 3 drop the orders without an ejection, while 0, 1 and 66 eject once. Cause 66
  // goes through the queue and the others are handled at once, so both routes must end in the same
  // state.
  struct Case {
    uint32_t cause;
    bool queued;
    int32_t ejections;
  } cases[] = {{3, false, 0}, {2, false, 0}, {0, false, 1}, {1, false, 1}, {66, true, 1}};
  for (const Case& c : cases) {
    unit.ejections = 0;
    seen.clear();
    pilot.curOrderClears.clear();
    // Gives the pilot a path, a goal, an attack and an order source to lose. They are set anew for
    // each cause, since the previous one has already cleared them.
    pilot.moveOrders.paths[0]->numSteps = 12;
    pilot.moveOrders.goalKind = 0;
    pilot.attackOrders.type = 1;
    pilot.curOrderSource = 1;
    if (c.queued) {
      pilot.triggerAlarm(6, c.cause);
      pilot.checkAlarms();
    } else {
      pilot.handleAlarm(6, c.cause);
    }
    EXPECT_EQ(unit.ejections, c.ejections) << c.cause;
    EXPECT_EQ(pilot.curOrderClears, std::vector<int32_t>{0}) << c.cause;
    EXPECT_EQ(pilot.curOrderSource, 0);
    EXPECT_EQ(pilot.moveOrders.goalKind, -1);
    // The path object is kept and emptied to zero steps rather than deleted, so code holding the
    // slot still finds a path there.
    ASSERT_NE(pilot.moveOrders.paths[0], nullptr);
    EXPECT_EQ(pilot.moveOrders.paths[0]->numSteps, 0);
    EXPECT_EQ(pilot.attackOrders.type, 0);
    EXPECT_EQ(pilot.getLastTarget(), nullptr);
    // The value handled at once is not queued: the handler sees no triggers.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].alarm, 6);
    if (!c.queued) {
      EXPECT_TRUE(seen[0].triggers.empty());
    }
  }
  // An asleep unit's pilot does not react at once.
  unit.awake = 0;
  unit.ejections = 0;
  seen.clear();
  pilot.handleAlarm(6, 0);
  EXPECT_EQ(unit.ejections, 0);
  EXPECT_TRUE(seen.empty());
}

TEST_F(VornRiderAlarmsTest, WithdrawalWithoutAHandlerStillSetsTheStatus) {
  start();
  pilot.handleAlarm(8, 0);
  EXPECT_EQ(pilot.getStatus(), 2);
  EXPECT_TRUE(seen.empty());
}

TEST_F(VornRiderAlarmsTest, APlayerOrderWakesAShutDownUnitUnlessItIsToPowerDown) {
  start(false);
  // The rows vary one condition at a time: a powered-down unit with a move order is woken once,
  // the same unit ordered to power down is left alone, and a running unit needs no waking.
  struct Case {
    int32_t unitStatus;
    TacticalOrderCode current;
    size_t powerUps;
  } cases[] = {{pilotPoweredDownStatus, moveToPointOrder, 1},
               {pilotPoweredDownStatus, powerDownOrder, 0},
               {0, moveToPointOrder, 0}};
  for (const Case& c : cases) {
    pilot.powerUps.clear();
    unit.status = c.unitStatus;
    pilot.curTacOrder.code = c.current;
    pilot.triggerAlarm(14, c.current);
    pilot.checkAlarms();
    ASSERT_EQ(pilot.powerUps.size(), c.powerUps);
    if (c.powerUps == 1) {
      EXPECT_EQ(pilot.powerUps[0], std::make_pair(0, 2));
    }
  }
}

TEST_F(VornRiderAlarmsTest, NoMovePathEndsAGetFixedOrderOnly) {
  start(false);
  pilot.curTacOrder.code = moveToPointOrder;
  // Trigger values are unsigned, so a negative value is passed through a cast and -10 travels as
  // 4294967286.
  pilot.triggerAlarm(15, static_cast<uint32_t>(-10));
  pilot.checkAlarms();
  EXPECT_TRUE(pilot.curOrderClears.empty());
  pilot.curTacOrder.code = getFixedOrder;
  pilot.triggerAlarm(15, static_cast<uint32_t>(-14));
  pilot.checkAlarms();
  EXPECT_EQ(pilot.curOrderClears, std::vector<int32_t>{1});
  // The speech is not cleared between the two orders, so a single 26 also shows that the move
  // order passed in silence.
  EXPECT_EQ(RecordingVoice::said(), std::vector<int32_t>{26});
}

TEST_F(VornRiderAlarmsTest, MoraleBreakGivesAnAlarmOrderToWithdraw) {
  start(false);
  pilot.triggerAlarm(9, 0);
  pilot.checkAlarms();
  ASSERT_EQ(pilot.alarmOrders.size(), 1u);
  EXPECT_EQ(pilot.alarmOrders[0], std::make_pair(static_cast<int32_t>(withdrawOrder), 10));
}

TEST_F(VornRiderAlarmsTest, KillsCountByWhatWasKilled) {
  start();
  ObjectQueue queue;
  objectList = &queue;
  // Entry k is worth 10 * (k + 1), so the points reveal which entry was used. A light machine is
  // kill kind 1 and earns entry 1, 20 points; a ground vehicle is kill kind 5 but earns entry 4,
  // 50 points, the same as an assault machine. Own-side and neutral victims bring 5 where an enemy
  // would bring 50.
  for (int32_t k = 0; k < 6; ++k)
    KillSkill[k] = 10.0f * static_cast<float>(k + 1);
  pilot.alignment = 1;
  struct Case {
    const char* what;
    int32_t kind, weight, alignment;
    int32_t killKind;
    float points;
    int32_t message;
  } cases[] = {
      {"light machine", BattleVornClass, 1, -1, 1, 20.0f, 19},
      {"assault machine", BattleVornClass, 4, -1, 4, 50.0f, 19},
      {"ground vehicle", GroundVehicleClass, 0, -1, 5, 50.0f, 18},
      {"turret", TurretClass, 0, -1, 5, 50.0f, 18},
      {"infantry", ZozazudidClass, 0, -1, 6, 60.0f, 17},
      {"own side", BattleVornClass, 4, 1, 4, 5.0f, 19},
      {"neutral", GroundVehicleClass, 0, 0, 5, 5.0f, 18},
      {"building", BuildingClass, 0, -1, -1, 0.0f, 17},
  };
  for (const Case& c : cases) {
    RiderUnit victim(c.kind, c.weight);
    victim.partId = 900;
    victim.alignment = c.alignment;
    // The trigger carries only a part id, and the roster is indexed by that id less 512, so 900
    // sits in slot 388. The slot is emptied again after the alarm because the victim lives only
    // for this pass.
    MoverRoster[900 - 512] = &victim;
    RecordingVoice::said().clear();
    // The clock stands still over the cases, so the radio's memory of what was said last is wiped;
    // otherwise its repeat limits could swallow a message that two cases share.
    pilot.radio34Given = 0;
    pilot.lastRadioType = -1;
    seen.clear();
    int32_t before[numKillKinds];
    // The tallies grow over the cases, so each case compares with a snapshot. For the building the
    // kill kind is -1, which matches no k, so every tally must stay the same.
    for (int32_t k = 0; k < numKillKinds; ++k)
      before[k] = pilot.kills[k][1];
    pilot.skillPoints[gunnerySkill] = 0.0f;
    pilot.triggerAlarm(12, 900);
    pilot.checkAlarms();
    MoverRoster[900 - 512] = nullptr;
    EXPECT_FLOAT_EQ(pilot.skillPoints[gunnerySkill], c.points) << c.what;
    for (int32_t k = 0; k < numKillKinds; ++k)
      EXPECT_EQ(pilot.kills[k][1] - before[k], k == c.killKind ? 1 : 0) << c.what << " " << k;
    EXPECT_EQ(RecordingVoice::said(), std::vector<int32_t>{c.message}) << c.what;
    EXPECT_EQ(seen.size(), 1u);
  }
  // A victim that is gone: nothing but the handler.
  seen.clear();
  pilot.skillPoints[gunnerySkill] = 0.0f;
  // Slot 901 - 512 was never filled, so the id finds no victim and earns no points.
  pilot.triggerAlarm(12, 901);
  pilot.checkAlarms();
  EXPECT_FLOAT_EQ(pilot.skillPoints[gunnerySkill], 0.0f);
  EXPECT_EQ(seen.size(), 1u);
  // The queue is a local of this test, so the global must let go of it before it is destroyed.
  objectList = nullptr;
}

TEST_F(VornRiderAlarmsTest, ABrainThatFailsToStartKeepsNoHandlers) {
  start(false);
  // A handle of -1 means no brain: it succeeds and creates no instance, unlike 57 below, which
  // fails and still leaves one.
  EXPECT_EQ(pilot.setBrain(-1), 0);
  EXPECT_EQ(pilot.brain, nullptr);
  // A handle no module has: the instance's init fails and it stays without handlers.
  EXPECT_NE(pilot.setBrain(57), 0);
  ASSERT_NE(pilot.brain, nullptr);
  for (_SymTableNode* handler : pilot.alarmHandlers)
    EXPECT_EQ(handler, nullptr);
  // The built-ins still run.
  pilot.handleAlarm(8, 0);
  EXPECT_EQ(pilot.getStatus(), 2);
}

TEST_F(VornRiderAlarmsTest, AFullAlarmDropsFurtherTriggersAndBadAlarmsAreIgnored) {
  start(false);
  for (uint32_t v = 0; v < 15; ++v)
    pilot.triggerAlarm(2, v);
  uint32_t values[maxAlarmTriggers];
  EXPECT_EQ(pilot.getAlarmTriggers(2, values), 10);
  // Values 0 to 14 were sent, so a 9 in the last place shows that the first ten were kept in
  // order.
  EXPECT_EQ(values[9], 9u);
  pilot.triggerAlarm(-1, 1);
  // numPilotAlarms is one past the last valid alarm, so this and -1 test both edges of the range.
  pilot.triggerAlarm(numPilotAlarms, 1);
  pilot.handleAlarm(numPilotAlarms, 1);
  EXPECT_EQ(pilot.getAlarmTriggers(numPilotAlarms, values), 0);
  pilot.clearAlarm(2);
  EXPECT_EQ(pilot.getAlarmTriggers(2, values), 0);
}

} // namespace
