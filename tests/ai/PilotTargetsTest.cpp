// The pilot's target (counted attackers, when it is dropped, a target that leaves the
// battlefield), its attack orders and its table of attackers.

#include <gtest/gtest.h>

#include <algorithm>

#include "CombatFixture.h"
#include "world/WorldState.h"

namespace combattest {
namespace {

using unittest::beamId;

const vector_3d origin(0.0f, 0.0f, 0.0f);

TEST_F(PilotTest, TargetsCountTheirAttackersWhereTheUnitIsDriven) {
  // The shooter keeps its local mover index here, so this machine drives it and the rider's target
  // changes alter the targets' attacker counts.
  ChanceVorn* shooter = armed(origin, 1, {beamId});
  seat(shooter);
  ChanceVorn* first = armed(east(100.0f), -1, {beamId});
  ChanceVorn* second = armed(east(120.0f), -1, {beamId});

  rider.setLastTarget(first, 1);
  EXPECT_EQ(first->attackers, 1);
  // Switching targets moves the count: the old target gives up its attacker as the new one gains
  // it, so first returns to 0 and second rises to 1.
  rider.setLastTarget(second, 0);
  EXPECT_EQ(first->attackers, 0);
  EXPECT_EQ(second->attackers, 1);
  rider.setLastTarget(nullptr);
  EXPECT_EQ(second->attackers, 0);
  EXPECT_EQ(rider.getLastTarget(), nullptr);
  // Setting a null target still stamps the current time, unlike a target dropped on reading, which
  // leaves -1.
  EXPECT_EQ(rider.lastTargetTime, scenarioTime);

  // Another machine's unit: its own machine counts.
  shooter->setLocalMoverIndex(-1);
  // Choosing a current target also sets the last target, with targetMayBeDisabled at 0, but the
  // count stays untouched for a unit driven elsewhere.
  rider.setCurrentTarget(first);
  EXPECT_EQ(first->attackers, 0);
  EXPECT_EQ(rider.getLastTarget(), first);
  EXPECT_EQ(rider.targetMayBeDisabled, 0);
}

TEST_F(PilotTest, LastTargetIsDroppedWithTheAttackOrderItServes) {
  struct Case {
    const char* name;
    // A target already friendly when chosen is kept; only one that changes to the pilot's side
    // afterwards is dropped.
    int32_t chosenAlignment; // the target's side when chosen
    int32_t laterAlignment;
    int32_t laterStatus;
    // This flag excuses a disabled target but not a destroyed one, as the destroyed row shows by
    // setting it to 1 and still expecting a drop.
    int32_t mayBeDisabled;
    bool kept;
  };
  const Case cases[] = {
      {"enemy", -1, -1, moverNormal, 0, true},
      {"turned to the pilot's side", -1, 1, moverNormal, 0, false},
      {"friendly when chosen", 1, 1, moverNormal, 0, true},
      {"destroyed", -1, -1, moverDestroyed, 1, false},
      {"disabled", -1, -1, moverDisabled, 0, false},
      {"disabled, may be", -1, -1, moverDisabled, 1, true},
  };
  ChanceVorn* shooter = armed(origin, 1, {beamId});
  seat(shooter);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChanceVorn* target = armed(east(100.0f), c.chosenAlignment, {beamId});
    // The fixture's record carries over between rows, so it is emptied to let each row see only
    // its own order clears.
    rider.clears.clear();
    rider.curTacOrder.code = attackObjectOrder;
    rider.setAttackTarget(target);
    rider.setLastTarget(target, c.mayBeDisabled);
    // Side and status change only after the target is set, so the check has to happen when
    // getLastTarget reads it.
    target->setAlignment(c.laterAlignment);
    target->status = c.laterStatus;
    if (c.kept) {
      EXPECT_EQ(rider.getLastTarget(), target);
      EXPECT_TRUE(rider.clears.empty());
    } else {
      EXPECT_EQ(rider.getLastTarget(), nullptr);
      EXPECT_EQ(rider.lastTargetTime, -1.0f);
      EXPECT_EQ(rider.targetIsFriendly, 0);
      EXPECT_EQ(rider.targetMayBeDisabled, 0);
      // Dropping the target clears the order it served exactly once, and also gives back the
      // attacker count.
      EXPECT_EQ(rider.clears, std::vector<int32_t>({1}));
      EXPECT_EQ(target->attackers, 0);
    }
  }
}

TEST_F(PilotTest, TargetThatLeavesTheBattlefieldReadsAsGone) {
  ChanceVorn* shooter = armed(origin, 1, {beamId});
  seat(shooter);
  ChanceVorn* drone = armed(east(100.0f), -1, {beamId});
  rider.curTacOrder.code = attackObjectOrder;
  rider.setAttackTarget(drone);
  rider.setLastTarget(drone, 0);
  ASSERT_EQ(rider.getCurrentTarget(), drone);

  // The object is freed (a drone landing, a wreck removed): nothing reads its memory.
  machines.erase(std::find(machines.begin(), machines.end(), drone));
  // Both lists hold the raw pointer, so it must leave each one before the delete or a dangling
  // entry would remain.
  armedMachines.erase(std::find(armedMachines.begin(), armedMachines.end(), drone));
  delete drone;
  EXPECT_EQ(rider.getCurrentTarget(), nullptr);
  vector_3d where;
  EXPECT_EQ(rider.getAttackTargetPosition(where), 0);
  EXPECT_EQ(rider.attackOrders.attackTime, -1.0f);
  EXPECT_EQ(rider.getLastTarget(), nullptr);
  EXPECT_EQ(rider.clears, std::vector<int32_t>({1}));
  // The decision step still runs its combat without the target.
  rider.nextCombatUpdate = scenarioTime;
  EXPECT_EQ(rider.mainDecisionTree(), 0);
  EXPECT_TRUE(shooter->shots.empty());
}

TEST_F(PilotTest, AttackOrdersStartClearAndKeepTheirPoint) {
  ChanceVorn* target = armed(east(100.0f), -1, {beamId});
  scenarioTime = 12.5f;
  rider.resetAttackOrders();
  EXPECT_EQ(rider.attackOrders.time, 12.5f);
  EXPECT_EQ(rider.attackOrders.type, 0);
  EXPECT_EQ(rider.attackOrders.target, nullptr);
  EXPECT_EQ(rider.attackOrders.aimLocation, -1);
  // A reset leaves attackTime at 0, while clearing the orders or losing the target sets it to -1.
  EXPECT_EQ(rider.attackOrders.attackTime, 0.0f);

  scenarioTime = 14.0f;
  EXPECT_EQ(rider.setAttackTarget(target), 0);
  EXPECT_EQ(rider.attackOrders.attackTime, 14.0f);
  // The point lies at 50 and the target at 100, so the position read below shows that a live
  // target takes precedence over the stored point.
  rider.setAttackTargetPoint(east(50.0f));
  rider.attackOrders.type = 1;
  rider.attackOrders.aimLocation = 2;
  rider.attackOrders.pursue = 1;
  EXPECT_EQ(rider.getAimedShotLocation(), 2);
  vector_3d where;
  EXPECT_EQ(rider.getAttackTargetPosition(where), 1);
  EXPECT_EQ(where.x, target->getPosition().x);

  rider.clearAttackOrders();
  EXPECT_EQ(rider.attackOrders.type, 0);
  EXPECT_EQ(rider.getCurrentTarget(), nullptr);
  EXPECT_EQ(rider.attackOrders.aimLocation, -1);
  EXPECT_EQ(rider.attackOrders.pursue, 0);
  EXPECT_EQ(rider.attackOrders.attackTime, -1.0f);
  // Clearing keeps the point, so code must not take a leftover point as a sign of an active order.
  EXPECT_EQ(rider.attackOrders.point.x, east(50.0f).x);
}

TEST_F(PilotTest, AttackRangeAndDistanceComeFromTheOrderAndFireRange) {
  // With no attack order set, both getters answer -1.
  EXPECT_EQ(rider.getAttackRangeCode(), -1);
  EXPECT_EQ(rider.getAttackDistance(), -1.0f);
  rider.curTacOrder.code = attackObjectOrder;
  rider.curTacOrder.attackParams.range = 2;
  rider.fireRange = 180.0f;
  EXPECT_EQ(rider.getAttackRangeCode(), 2);
  // The distance is the rider's fireRange, not a value worked out from range code 2.
  EXPECT_EQ(rider.getAttackDistance(), 180.0f);
}

TEST_F(PilotTest, AttackerTableHoldsFiftyAndRefreshesTheKnown) {
  // Fills the table with ids 600 to 649, last seen at times 1 to 50.
  for (int32_t i = 0; i < maxPilotAttackers; ++i)
    rider.updateAttackerStatus(600 + i, 1.0f + static_cast<float>(i));
  EXPECT_EQ(rider.numAttackers, maxPilotAttackers);

  // The 51st attacker is not recorded; a known one is still refreshed.
  rider.updateAttackerStatus(900, 60.0f);
  EXPECT_EQ(rider.numAttackers, maxPilotAttackers);
  EXPECT_EQ(rider.getAttackerInfo(900), nullptr);
  rider.updateAttackerStatus(600, 70.0f);
  ASSERT_NE(rider.getAttackerInfo(600), nullptr);
  EXPECT_EQ(rider.getAttackerInfo(600)->time, 70.0f);

  // Seen within the last seconds, in table order: the bound is inclusive.
  scenarioTime = 72.0f;
  // getAttackers is given no array size, so the buffer must have room for a full table.
  int32_t ids[maxPilotAttackers] = {};
  // The cutoff is 72 - 23 = 49: id 600 was refreshed to 70, id 648 sits exactly on 49 and id 649
  // has 50, while id 647 at 48 is too old.
  ASSERT_EQ(rider.getAttackers(ids, 23.0f), 3);
  EXPECT_EQ(ids[0], 600);
  EXPECT_EQ(ids[1], 648);
  EXPECT_EQ(ids[2], 649);
  // The cutoff of 71.5 is later than the newest entry at 70, so nothing is returned.
  EXPECT_EQ(rider.getAttackers(ids, 0.5f), 0);
}

} // namespace
} // namespace combattest
