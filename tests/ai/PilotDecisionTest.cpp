// The pilot's decision step: its periods, when it judges the weapons, idle time, and a
// captured unit.

#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "world/BigGameObject.h"
#include "world/WorldState.h"

namespace combattest {
namespace {

using unittest::beamId;

const vector_3d origin(0.0f, 0.0f, 0.0f);

TEST_F(PilotTest, EachPartThinksOnItsOwnPeriod) {
  ChanceVorn* shooter = armed(origin, 1, {beamId});
  seat(shooter);
  scenarioTime = 10.0f;
  rider.nextBrainRun = 9.0f;
  rider.nextCombatUpdate = 10.0f;

  EXPECT_EQ(rider.mainDecisionTree(), 0);
  // The brain keeps its beat (from when it was due); the combat decision counts from now.
  EXPECT_FLOAT_EQ(rider.nextBrainRun, 11.0f);
  EXPECT_FLOAT_EQ(rider.nextCombatUpdate, 10.25f);
  EXPECT_EQ(rider.alarmChecks, 1);

  // Nothing is due again within the frame; the alarms are checked every time.
  rider.mainDecisionTree();
  EXPECT_FLOAT_EQ(rider.nextBrainRun, 11.0f);
  EXPECT_FLOAT_EQ(rider.nextCombatUpdate, 10.25f);
  EXPECT_EQ(rider.alarmChecks, 2);
}

TEST_F(PilotTest, WeaponsAreJudgedOnlyWhenSomethingWillReadThem) {
  ChanceVorn* shooter = armed(origin, 1, {beamId});
  seat(shooter);
  ChanceVorn* target = armed(east(100.0f), -1, {beamId});
  scenarioTime = 5.0f;
  rider.setLastTarget(target, 0);
  scenarioTime = 10.0f;

  rider.weaponsStatusResult = 99;
  rider.mainDecisionTree();
  EXPECT_EQ(rider.weaponsStatusResult, 99);

  rider.nextMovementUpdate = 10.0f;
  rider.mainDecisionTree();
  EXPECT_EQ(rider.weaponsStatusResult, 1);

  // A target chosen in this very frame is judged at once.
  rider.nextMovementUpdate = 1000.0f;
  ChanceVorn* far = armed(east(300.0f), -1, {beamId});
  rider.setLastTarget(far, 0);
  rider.mainDecisionTree();
  EXPECT_EQ(rider.weaponsStatusResult, -3);

  // Firing at a point: judged at the attack point.
  rider.setLastTarget(nullptr, 0);
  rider.curTacOrder.code = attackPointOrder;
  rider.setAttackTargetPoint(east(50.0f));
  rider.nextMovementUpdate = 10.0f;
  rider.mainDecisionTree();
  EXPECT_EQ(rider.weaponsStatusResult, 1);
}

TEST_F(PilotTest, DueCombatFiresThroughTheDecisionStep) {
  ChanceVorn* shooter = armed(origin, 1, {beamId, beamId});
  seat(shooter);
  ChanceVorn* target = armed(east(100.0f), -1, {beamId});
  scenarioTime = 5.0f;
  rider.setLastTarget(target, 0);
  scenarioTime = 10.0f;
  rider.nextCombatUpdate = 10.0f;

  rider.mainDecisionTree();
  EXPECT_EQ(shooter->shots.size(), 2u);
  EXPECT_EQ(rider.messages, std::vector<int32_t>({37}));

  // Not due again until the period has passed.
  scenarioTime = 10.1f;
  rider.mainDecisionTree();
  EXPECT_EQ(shooter->shots.size(), 2u);
}

TEST_F(PilotTest, HomeTeamPilotWithoutAnOrderCountsItsIdleTime) {
  ChanceVorn* shooter = armed(origin, 1, {beamId});
  seat(shooter);
  scenarioTime = 10.0f;
  rider.mainDecisionTree();
  EXPECT_EQ(rider.idleSince, -1.0f);

  rider.homeTeam = 1;
  rider.mainDecisionTree();
  EXPECT_EQ(rider.idleSince, 10.0f);
  scenarioTime = 12.0f;
  rider.mainDecisionTree();
  EXPECT_EQ(rider.idleSince, 10.0f);
}

TEST_F(PilotTest, CapturedUnitDropsItsOrderAndTargetAndDoesNothingElse) {
  ChanceVorn* shooter = armed(origin, 1, {beamId});
  seat(shooter);
  ChanceVorn* target = armed(east(100.0f), -1, {beamId});
  scenarioTime = 5.0f;
  rider.setLastTarget(target, 0);
  scenarioTime = 10.0f;
  rider.curTacOrder.code = attackObjectOrder;
  rider.nextCombatUpdate = 10.0f;
  shooter->setCaptured();

  rider.updateActions();
  EXPECT_EQ(rider.clears, std::vector<int32_t>({1}));
  EXPECT_EQ(rider.getLastTarget(), nullptr);
  EXPECT_EQ(target->attackers, 0);
  EXPECT_TRUE(shooter->shots.empty());
  EXPECT_EQ(rider.nextCombatUpdate, 10.0f);
}

} // namespace
} // namespace combattest
