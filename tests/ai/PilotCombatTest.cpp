// The pilot's combat: the weapon status of each weapon and its reasons, the will to fire by
// aggressiveness and ammunition, and which weapons the combat decision fires at what.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CombatFixture.h"
#include "world/MasterComponent.h"
#include "world/MoverRules.h"
#include "world/WorldState.h"

namespace combattest {
namespace {

using unittest::beamId;
using unittest::cannonId;
using unittest::rocketsId;
using unittest::shellsId;
using unittest::streakId;

const vector_3d origin(0.0f, 0.0f, 0.0f);

TEST_F(PilotTest, WeaponsStatusAnswersWhyTheUnitCannotFire) {
  ChanceVorn* shooter = armed(origin, 1, {beamId});
  seat(shooter);
  ChanceVorn* near = armed(east(100.0f), -1, {beamId});
  ChanceVorn* far = armed(east(300.0f), -1, {beamId});
  int32_t status[maxPilotWeapons] = {};
  vector_3d point = east(100.0f);

  EXPECT_EQ(rider.calcWeaponsStatus(nullptr, status, nullptr), -2);
  EXPECT_EQ(rider.calcWeaponsStatus(far, status, nullptr), -3);
  EXPECT_EQ(rider.calcWeaponsStatus(near, status, nullptr), 1);
  EXPECT_EQ(rider.calcWeaponsStatus(nullptr, status, &point), 1);
  shooter->canFire = 0;
  EXPECT_EQ(rider.calcWeaponsStatus(near, status, nullptr), -1);
}

TEST_F(PilotTest, EachWeaponGetsItsOwnReason) {
  // A shorter streak rack: out of range at 150 m while the beams reach 270 m.
  const float shortRanges[4] = {0.0f, 40.0f, 80.0f, 120.0f};
  std::copy(shortRanges, shortRanges + 4, MasterComponentList[streakId].range);
  ChanceVorn* shooter = armed(origin, 1, {beamId, cannonId, streakId, beamId, beamId},
                              {{shellsId, 0}, {rocketsId, 5}});
  seat(shooter);
  ChanceVorn* target = armed(east(150.0f), -1, {beamId});
  const int32_t first = shooter->firstWeaponIndex();
  shooter->inventory[first].readyTime = scenarioTime + 1.0f;
  shooter->chances[3] = 0.9f;
  shooter->chances[4] = 30.6f;

  int32_t status[maxPilotWeapons] = {};
  EXPECT_EQ(rider.calcWeaponsStatus(target, status, nullptr), 1);
  const int32_t expected[5] = {-1, -2, -3, -5, 30};
  for (int32_t i = 0; i < 5; ++i)
    EXPECT_EQ(status[i], expected[i]) << "weapon " << i;
}

TEST_F(PilotTest, FireArcBoundsTheAimAngle) {
  ChanceVorn* shooter = armed(origin, 1, {beamId});
  seat(shooter);
  ChanceVorn* target = armed(vector_3d(50.0f, 80.0f, 0.0f) * worldUnitsPerMeter, -1, {beamId});
  const float angle =
      std::fabs(shooter->weaponLocked(shooter->firstWeaponIndex(), target->getPosition()));
  shooter->chances[0] = 40.0f;
  int32_t status[maxPilotWeapons] = {};
  FireArc[0] = angle + 0.5f;
  EXPECT_EQ(rider.calcWeaponsStatus(target, status, nullptr), 1);
  EXPECT_EQ(status[0], 40);
  FireArc[0] = angle - 0.5f;
  EXPECT_EQ(rider.calcWeaponsStatus(target, status, nullptr), 0);
  EXPECT_EQ(status[0], -4);
}

TEST_F(PilotTest, AggressivenessAndAmmunitionDecideTheWillToFire) {
  struct Case {
    int32_t aggressiveness;
    int32_t order;
    float chance;
    float ammoLevel;
    int32_t expected;
  };
  const Case cases[] = {
      // m = -2: a chance of 2 or less is refused.
      {40, noOrder, 2.0f, 1.0f, -5},
      {40, noOrder, 3.0f, 1.0f, 3},
      // The whole part of the chance counts.
      {40, noOrder, 2.99f, 1.0f, -5},
      // Ammunition below 20 %: 10 off; from 20 % to below 50 %: 5 off.
      {40, noOrder, 12.0f, 0.10f, -5},
      {40, noOrder, 13.0f, 0.10f, 13},
      {40, noOrder, 7.0f, 0.20f, -5},
      {40, noOrder, 8.0f, 0.20f, 8},
      {40, noOrder, 3.0f, 0.50f, 3},
      // (46 - 50) / 5 truncates toward zero: m = 0.
      {46, noOrder, 1.0f, 1.0f, 1},
      // 44 is 72 under an attack order (m = 4), else m = -1.
      {44, noOrder, 1.0f, 1.0f, -5},
      {44, attackObjectOrder, 1.0f, 1.0f, 1},
      {44, attackPointOrder, 1.0f, 1.0f, 1},
      // A chance that cannot hit never fires, however eager the pilot.
      {95, attackObjectOrder, 0.0f, 1.0f, -5},
      {95, attackObjectOrder, -1.0f, 1.0f, -5},
  };
  ChanceVorn* shooter = armed(origin, 1, {beamId});
  seat(shooter);
  ChanceVorn* target = armed(east(100.0f), -1, {beamId});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.aggressiveness << " order " << c.order << " chance "
                                    << c.chance << " ammo " << c.ammoLevel);
    rider.aggressiveness = static_cast<int8_t>(c.aggressiveness);
    rider.curTacOrder.code = static_cast<TacticalOrderCode>(c.order);
    shooter->chances[0] = c.chance;
    shooter->ammoLevel = c.ammoLevel;
    int32_t status[maxPilotWeapons] = {};
    EXPECT_EQ(rider.calcWeaponsStatus(target, status, nullptr), c.expected > 0 ? 1 : 0);
    EXPECT_EQ(status[0], c.expected);
  }
}

TEST_F(PilotTest, AggressivenessRisesHalfwayUnderAnAttackOrder) {
  rider.aggressiveness = 95;
  EXPECT_EQ(rider.getAggressiveness(1), 95);
  rider.curTacOrder.code = attackObjectOrder;
  EXPECT_EQ(rider.getAggressiveness(1), 97);
  EXPECT_EQ(rider.getAggressiveness(0), 95);
  rider.curTacOrder.code = moveToPointOrder;
  EXPECT_EQ(rider.getAggressiveness(1), 95);
}

// The combat decision of a frame, with the weapon status as the decision step leaves it.
int32_t decide(TestRider& rider) {
  rider.weaponsStatusResult = rider.calcWeaponsStatus(
      rider.getLastTarget(), rider.weaponStatus,
      rider.curTacOrder.code == attackPointOrder ? &rider.attackOrders.point : nullptr);
  return rider.combatDecisionTree();
}

TEST_F(PilotTest, CombatFiresEveryWeaponThatMayFire) {
  ChanceVorn* shooter = armed(origin, 1, {beamId, beamId, beamId});
  seat(shooter);
  ChanceVorn* target = armed(east(100.0f), -1, {beamId});
  shooter->inventory[shooter->firstWeaponIndex() + 1].readyTime = scenarioTime + 1.0f;
  rider.setLastTarget(target, 0);
  const float chosen = rider.lastTargetTime;

  EXPECT_EQ(decide(rider), 0);
  ASSERT_EQ(shooter->shots.size(), 2u);
  EXPECT_EQ(shooter->shots[0].weapon, shooter->firstWeaponIndex());
  EXPECT_EQ(shooter->shots[1].weapon, shooter->firstWeaponIndex() + 2);
  for (const Shot& shot : shooter->shots) {
    EXPECT_EQ(shot.target, target);
    EXPECT_EQ(shot.time, chosen);
    EXPECT_EQ(shot.attackType, 1);
    EXPECT_EQ(shot.aim, -1);
    EXPECT_FALSE(shot.atPoint);
  }
  EXPECT_EQ(rider.messages, std::vector<int32_t>({37}));
  EXPECT_EQ(rider.relays, std::vector<int32_t>({1}));
  EXPECT_FLOAT_EQ(rider.nextCombatUpdate, scenarioTime + 0.25f);
}

TEST_F(PilotTest, AttackOrdersGiveTheAttackTypeAimAndPoint) {
  ChanceVorn* shooter = armed(origin, 1, {beamId});
  seat(shooter);
  ChanceVorn* target = armed(east(100.0f), -1, {beamId});

  rider.curTacOrder.code = attackObjectOrder;
  rider.attackOrders.type = 2;
  rider.attackOrders.aimLocation = 3;
  rider.setLastTarget(target, 0);
  EXPECT_EQ(decide(rider), 0);
  ASSERT_EQ(shooter->shots.size(), 1u);
  EXPECT_EQ(shooter->shots[0].attackType, 2);
  EXPECT_EQ(shooter->shots[0].aim, 3);
  EXPECT_FALSE(shooter->shots[0].atPoint);

  // Firing at a point: no target, no word on the radio.
  shooter->shots.clear();
  rider.messages.clear();
  rider.setLastTarget(nullptr, 0);
  rider.curTacOrder.code = attackPointOrder;
  rider.attackOrders.aimLocation = -1;
  rider.setAttackTargetPoint(east(120.0f));
  shooter->inventory[shooter->firstWeaponIndex()].readyTime = 0.0f;
  EXPECT_EQ(decide(rider), 0);
  ASSERT_EQ(shooter->shots.size(), 1u);
  EXPECT_EQ(shooter->shots[0].target, nullptr);
  EXPECT_TRUE(shooter->shots[0].atPoint);
  EXPECT_TRUE(rider.messages.empty());
}

TEST_F(PilotTest, TargetBeyondTheAttackRadiusIsKeptOnlyUnderAnAttackOrder) {
  ChanceVorn* shooter = armed(origin, 1, {beamId});
  seat(shooter);
  ChanceVorn* target = armed(east(300.0f), -1, {beamId});
  ASSERT_EQ(rider.attackRadius, 275.0f);

  rider.curTacOrder.code = attackObjectOrder;
  rider.setLastTarget(target, 0);
  EXPECT_EQ(decide(rider), -1);
  EXPECT_EQ(rider.getLastTarget(), target);

  rider.curTacOrder.code = noOrder;
  EXPECT_EQ(decide(rider), -1);
  EXPECT_EQ(rider.getLastTarget(), nullptr);
  EXPECT_TRUE(shooter->shots.empty());
}

TEST_F(PilotTest, CombatEndsForTargetsItMayNotFireAt) {
  struct Case {
    const char* name;
    int32_t targetStatus;
    int32_t mayBeDisabled;
    int32_t canFire;
    int32_t expected;
  };
  const Case cases[] = {
      {"destroyed", moverDestroyed, 1, 1, -1},
      {"disabled", moverDisabled, 0, 1, -1},
      {"disabled, may be", moverDisabled, 1, 1, 0},
      {"unit cannot fire", moverNormal, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChanceVorn* shooter = armed(origin, 1, {beamId});
    seat(shooter);
    ChanceVorn* target = armed(east(100.0f), -1, {beamId});
    rider.setLastTarget(target, c.mayBeDisabled);
    rider.weaponsStatusResult = rider.calcWeaponsStatus(target, rider.weaponStatus, nullptr);
    target->status = c.targetStatus;
    shooter->canFire = c.canFire;
    EXPECT_EQ(rider.combatDecisionTree(), c.expected);
    EXPECT_EQ(shooter->shots.size(), c.expected == 0 ? 1u : 0u);
    shooter->pilot = nullptr;
  }
}

TEST_F(PilotTest, OutOfAmmunitionIsSaidWhenNoAmmunitionTypeHasRoundsLeft) {
  struct Case {
    const char* name;
    std::vector<int32_t> weapons;
    std::vector<std::pair<int32_t, int32_t>> bins;
    std::vector<int32_t> messages;
  };
  const Case cases[] = {
      {"empty cannon", {cannonId}, {{shellsId, 0}}, {36}},
      {"loaded cannon", {cannonId}, {{shellsId, 5}}, {37}},
      // An energy weapon's supply never runs out.
      {"empty cannon and a beam", {cannonId, beamId}, {{shellsId, 0}}, {37}},
  };
  ChanceVorn* target = armed(east(100.0f), -1, {beamId});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChanceVorn* shooter = armed(origin, 1, c.weapons, c.bins);
    seat(shooter);
    rider.messages.clear();
    rider.setLastTarget(target, 0);
    decide(rider);
    EXPECT_EQ(rider.messages, c.messages);
    shooter->pilot = nullptr;
  }
}

} // namespace
} // namespace combattest
