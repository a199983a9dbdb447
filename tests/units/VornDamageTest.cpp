#include <gtest/gtest.h>

#include <algorithm>

#include "VornDamageFixture.h"
#include "core/Random.h"
#include "units/UnitDamage.h"
#include "world/MoverRules.h"
#include "world/WorldState.h"

namespace unittest {
namespace {

int32_t count(const std::vector<int32_t>& values, int32_t value) {
  return static_cast<int32_t>(std::count(values.begin(), values.end(), value));
}

int32_t alarmCount(const worldtest::FakePilot& pilot, int32_t alarm) {
  int32_t n = 0;
  for (const auto& entry : pilot.alarms)
    n += entry.first == alarm ? 1 : 0;
  return n;
}

// Armor, then structure, then the neighbour by the transfer table, per the worked cases.
TEST_F(VornDamageTest, DamageEatsArmorThenStructureThenMovesOn) {
  struct Case {
    const char* name;
    int32_t location;
    float damage;
    int32_t cause;
    float armorBefore;
    float structureBefore;
    // Expected: the struck location's armor and structure, the side torso's front armor and
    // structure, the rear left torso armor.
    float armorAfter;
    float structureAfter;
    float torsoArmorAfter;
    float torsoStructureAfter;
    float rearLeftAfter;
  };
  const Case cases[] = {
      // 4 armor and 3 structure on the arm: 3 reach the left torso through the transfer table.
      {"arm overflow", vornLeftArm, 10.0f, laserId, 4.0f, 3.0f, 0.0f, 0.0f, 7.0f, 20.0f, 30.0f},
      {"armor only", vornLeftArm, 4.0f, laserId, 4.0f, 3.0f, 0.0f, 3.0f, 10.0f, 20.0f, 30.0f},
      {"into structure", vornLeftArm, 6.0f, laserId, 4.0f, 3.0f, 0.0f, 1.0f, 10.0f, 20.0f, 30.0f},
      // An ammunition explosion skips the armor; the arm's CASE vents the rest at the back.
      {"vented", vornLeftArm, 30.0f, -4, 4.0f, 5.0f, 4.0f, 0.0f, 10.0f, 20.0f, 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    setLocation(vornLeftArm, c.armorBefore, c.structureBefore, 10);
    unit->bodyLocations[vornLeftArm].CASE = 1;
    unit->bodyLocations[vornLeftArm].totalSpacesUsed = 0;
    hit(c.location, c.damage, c.cause);
    EXPECT_FLOAT_EQ(armor(vornLeftArm), c.armorAfter);
    EXPECT_FLOAT_EQ(structure(vornLeftArm), c.structureAfter);
    EXPECT_FLOAT_EQ(armor(vornLeftTorso), c.torsoArmorAfter);
    EXPECT_FLOAT_EQ(structure(vornLeftTorso), c.torsoStructureAfter);
    EXPECT_FLOAT_EQ(armor(vornRearLeftTorso), c.rearLeftAfter);
    expectBalancedAccount();
  }
}

TEST_F(VornDamageTest, DamageAtADestroyedLocationMovesOnAgain) {
  // Left arm and left torso gone: a hit on the arm passes both and lands on the centre torso.
  setLocation(vornLeftArm, 0.0f, 0.0f, 10);
  setLocation(vornLeftTorso, 0.0f, 0.0f, 20);
  unit->bodyLocations[vornLeftArm].damageState = vornLocationDestroyed;
  unit->bodyLocations[vornLeftTorso].damageState = vornLocationDestroyed;
  hit(vornLeftArm, 8.0f);
  EXPECT_FLOAT_EQ(armor(vornCenterTorso), 2.0f);
  EXPECT_FLOAT_EQ(structure(vornCenterTorso), 20.0f);
  expectBalancedAccount();
  // What passes the centre torso and the head is lost.
  setLocation(vornHead, 0.0f, 3.0f, 3);
  unit->bodyLocations[vornHead].totalSpacesUsed = 0;
  hit(vornHead, 5.0f);
  EXPECT_FLOAT_EQ(armor(vornCenterTorso), 2.0f);
  EXPECT_FLOAT_EQ(unit->damageAccount.discarded, 2.0f);
  expectBalancedAccount();
}

TEST_F(VornDamageTest, CentreTorsoDamageCritsAndDestruction) {
  // No armor, 20 structure: 10 damage leaves it damaged, the torso status follows, and a roll
  // of the critical table is made (here forced to three hits).
  setLocation(vornCenterTorso, 0.0f, 20.0f, 20);
  const int8_t always3[4] = {0, 0, 0, 0};
  std::copy(always3, always3 + 4, CriticalHitTable);
  scenarioTime = 10.0f;
  hit(vornCenterTorso, 10.0f);
  EXPECT_FLOAT_EQ(structure(vornCenterTorso), 10.0f);
  EXPECT_EQ(state(vornCenterTorso), vornLocationDamaged);
  EXPECT_EQ(unit->torsoStatus, 1);
  const int32_t componentHits =
      unit->inventory[engineItem].damage + unit->inventory[gyroscopeItem].damage;
  EXPECT_GE(componentHits, 2);
  EXPECT_LE(componentHits, 3);
  EXPECT_TRUE(vornType.destroyed.empty());
  EXPECT_FLOAT_EQ(unit->centerTorsoDamageTime, 10.0f);
}

TEST_F(VornDamageTest, CentreTorsoDestroyedByItsFirstBlowDestroysTheUnit) {
  const int8_t never[4] = {100, 100, 100, 100};
  std::copy(never, never + 4, CriticalHitTable);
  setLocation(vornCenterTorso, 0.0f, 5.0f, 20);
  hit(vornCenterTorso, 9.0f);
  EXPECT_EQ(state(vornCenterTorso), vornLocationDestroyed);
  ASSERT_EQ(vornType.destroyed.size(), 1u);
  EXPECT_EQ(vornType.destroyed[0], unit);
  EXPECT_EQ(alarmCount(pilot, 6) +
                static_cast<int32_t>(std::count_if(pilot.handled.begin(), pilot.handled.end(),
                                                   [](const auto& a) { return a.first == 6; })),
            1);
}

TEST_F(VornDamageTest, CentreTorsoLostLaterOnlyDisables) {
  const int8_t never[4] = {100, 100, 100, 100};
  std::copy(never, never + 4, CriticalHitTable);
  // Engine that takes more hits to disable than the torso's loss gives it.
  setLocation(vornCenterTorso, 0.0f, 10.0f, 20);
  scenarioTime = 1.0f;
  hit(vornCenterTorso, 4.0f);
  scenarioTime = 2.0f;
  components[engineId].hitPoints = 3;
  components[engineId].value22 = 3;
  hit(vornCenterTorso, 9.0f);
  EXPECT_EQ(state(vornCenterTorso), vornLocationDestroyed);
  EXPECT_TRUE(vornType.destroyed.empty());
  EXPECT_NE(unit->isDisabled(), 0);
}

TEST_F(VornDamageTest, ComponentHealthStopsAtZeroAndItsEffectsHappenOnce) {
  // The cockpit (one hit point) wounds the pilot fatally once, however often it is struck.
  for (int i = 0; i < 3; ++i)
    unit->hitInventoryItem(cockpitItem, 0);
  EXPECT_EQ(unit->inventory[cockpitItem].damage, 1);
  ASSERT_EQ(pilot.injuries.size(), 1u);
  EXPECT_FLOAT_EQ(pilot.injuries[0].first, 6.0f);
  // The engine's shutdown and disable come with the hit that disables it, once.
  scenarioTime = 3.0f;
  for (int i = 0; i < 5; ++i)
    unit->hitInventoryItem(engineItem, 1);
  EXPECT_EQ(unit->inventory[engineItem].damage, components[engineId].hitPoints);
  EXPECT_FLOAT_EQ(unit->engineShutdownTime, 3.0f + 5.0f);
  EXPECT_NE(unit->isDisabled(), 0);
  // A disabled CASE leaves its location unprotected.
  unit->hitInventoryItem(caseItem, 1);
  EXPECT_EQ(unit->bodyLocations[vornLeftTorso].CASE, 0);
}

TEST_F(VornDamageTest, LegsBlownOffAndTheLegStatusRadioOnce) {
  const int8_t always3[4] = {0, 0, 0, 0};
  std::copy(always3, always3 + 4, CriticalHitTable);
  hit(vornLeftLeg, 12.0f); // 10 armor, 2 into the structure: the roll blows the leg off
  EXPECT_EQ(state(vornLeftLeg), vornLocationDestroyed);
  EXPECT_EQ(unit->legStatus, 2);
  EXPECT_EQ(unit->inventory[leftLegActuator].damage, 1);
  hit(vornRightLeg, 12.0f);
  EXPECT_EQ(unit->legStatus, 3);
  unit->calcLegStatus();
  unit->destroyBodyLocation(vornRightLeg);
  EXPECT_EQ(count(pilot.messages, 30), 1);
  EXPECT_EQ(std::count(pilot.alarms.begin(), pilot.alarms.end(), std::make_pair(6, 66u)), 1);
  // Without a pilot the status still follows.
  unit->pilot = nullptr;
  unit->calcLegStatus();
  EXPECT_EQ(unit->legStatus, 3);
  expectBalancedAccount();
}

TEST_F(VornDamageTest, PilotingCheckAddsOnlyWhatTheUnitHas) {
  struct Case {
    const char* name;
    bool removeGyroAndActuators;
    int32_t gyroHits;
    bool legGone;
    float skill;
    bool expectPass;
  };
  const Case cases[] = {
      {"no gyroscope or actuators", true, 0, false, 100.0f, true},
      {"whole gyroscope", false, 0, false, 100.0f, true},
      {"gyroscope destroyed", false, 2, false, 100.0f, false},
      {"a leg gone", false, 0, true, 100.0f, false},
      {"hopeless skill", false, 0, false, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      seedRandom(seed);
      unit->failedPilotingCheck = 0;
      unit->gyroscope = gyroscopeItem;
      unit->leftLegActuator = leftLegActuator;
      unit->rightLegActuator = rightLegActuator;
      unit->inventory[leftLegActuator].damage = 0;
      if (c.removeGyroAndActuators) {
        // Broken parts that the unit does not list as its gyroscope or leg actuators.
        unit->gyroscope = noItem;
        unit->leftLegActuator = unit->rightLegActuator = noItem;
        unit->inventory[leftLegActuator].damage = 1;
      }
      unit->inventory[gyroscopeItem].damage =
          static_cast<uint8_t>(c.removeGyroAndActuators ? 2 : c.gyroHits);
      unit->bodyLocations[vornLeftLeg].curInternalStructure = c.legGone ? 0.0f : 10.0f;
      pilot.skills[0] = c.skill;
      unit->pilotingCheck(0, 0.0f);
      EXPECT_EQ(unit->failedPilotingCheck == 0, c.expectPass) << seed;
    }
  }
  // A pending failure is not checked again; practice points grow per check made.
  const float before = pilot.skillPoints[0];
  unit->failedPilotingCheck = 1;
  unit->pilotingCheck(0, 0.0f);
  EXPECT_FLOAT_EQ(pilot.skillPoints[0], before);
}

TEST_F(VornDamageTest, HitFlagsSplitAtNinety) {
  const float angles[][2] = {{0.0f, 1.0f},   {90.0f, 1.0f},  {91.0f, 0.0f},
                             {-91.0f, 0.0f}, {270.0f, 1.0f}, {180.0f, 0.0f}};
  for (const auto& a : angles) {
    unit->hitInFront = 0;
    unit->hitFromBehind = 0;
    hit(vornCenterTorso, 1.0f, laserId, nullptr, a[0]);
    EXPECT_EQ(unit->hitInFront, a[1] != 0.0f ? 1 : 0) << a[0];
    EXPECT_EQ(unit->hitFromBehind, a[1] != 0.0f ? 0 : 1) << a[0];
  }
}

TEST_F(VornDamageTest, HeadHitsWoundThePilotAndBreachesRadio) {
  hit(vornHead, 1.5f);
  EXPECT_TRUE(pilot.injuries.empty());
  hit(vornHead, 2.0f);
  ASSERT_EQ(pilot.injuries.size(), 1u);
  EXPECT_FLOAT_EQ(pilot.injuries[0].first, 1.0f);
  EXPECT_EQ(count(pilot.messages, 32), 0);
  hit(vornHead, 9.0f); // through the head's armor
  EXPECT_EQ(count(pilot.messages, 32), 1);
  expectBalancedAccount();
}

TEST_F(VornDamageTest, AlarmsByCause) {
  hit(vornCenterTorso, 1.0f, -1);
  hit(vornCenterTorso, 1.0f, -4);
  ASSERT_EQ(pilot.alarms.size(), 2u);
  EXPECT_EQ(pilot.alarms[0], std::make_pair(1, static_cast<uint32_t>(-1)));
  EXPECT_EQ(pilot.alarms[1], std::make_pair(1, 0u));
  EXPECT_EQ(BadGuy, nullptr);
}

TEST_F(VornDamageTest, EjectionLeavesTheUnitOnce) {
  EXPECT_EQ(unit->handleEjection(), 1);
  EXPECT_EQ(pilot.ejections, 1);
  EXPECT_EQ(unit->ejectFlag, 1);
  EXPECT_EQ(state(vornHead), vornLocationDestroyed);
  // Each untouched item of the head took one hit.
  EXPECT_EQ(unit->inventory[cockpitItem].damage, 1);
  EXPECT_EQ(unit->inventory[lifeSupportItem].damage, 1);
  EXPECT_EQ(unit->inventory[sensorsItem].damage, 1);
  EXPECT_NE(unit->isDisabled(), 0);
  // The pilot is gone: no second ejection.
  EXPECT_EQ(unit->handleEjection(), 0);
  EXPECT_EQ(pilot.ejections, 1);
}

} // namespace
} // namespace unittest
