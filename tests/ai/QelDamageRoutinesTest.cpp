// The damage, health and repair routines over the world of a running sample battle: a walking
// machine's armour and body tables, its pilot's wounds, weapon hits that reach the machine and
// a building, and a train car's health.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "../qel/QelRoutineCall.h"
#include "SampleBattle.h"
#include "ai/VornRider.h"
#include "qel/QelRun.h"
#include "world/Building.h"
#include "world/Mover.h"
#include "world/ObjectQueue.h"

namespace {

constexpr int32_t getarmorpts = 145, getmaxarmor = 146, setpilotwounds = 149, getobjectdmgpts = 151,
                  getobjectmaxdmg = 152, getobjectdamage = 153, setobjectdamage = 154,
                  getunitstatus = 189, repair = 190, getrepairstate = 192, damageobject = 101;
// The sample's building types: its first depot stands destroyed, its watch tower whole.
constexpr int32_t depotTypeId = 30;
constexpr int32_t watchTowerTypeId = 31;
// The part id of the first car of the first train.
constexpr int32_t firstTrainCarId = 512000;

StackItem integer(int32_t value) { return integerItem(value); }
StackItem real(float value) { return realItem(value); }
// Runs a routine as the run table has it.
StackItem run(int32_t key, std::initializer_list<StackItem> arguments) {
  return callRoutine(qelRunFunction(key), arguments);
}

class QelDamageRoutinesTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(startSampleBattle(battle), 0); }
  void TearDown() override { battle.end(); }

  Mover* unitOfPart(int32_t part) { return dynamic_cast<Mover*>(battle.part(part)); }

  Battle battle;
};

TEST_F(QelDamageRoutinesTest, AWalkingMachinesArmourHealthAndRepair) {
  Mover* unit = unitOfPart(1);
  ASSERT_NE(unit, nullptr);
  ASSERT_EQ(unit->numArmorLocations, 11);
  ASSERT_GE(unit->numBodyLocations, 8);
  auto* pilot = dynamic_cast<VornRider*>(unit->getPilot());
  ASSERT_NE(pilot, nullptr);
  const int32_t id = unit->partId;

  // Odd armour values show the running sum cut to an integer at each location.
  int32_t current = 0;
  int32_t maximum = 0;
  for (int32_t i = 0; i < unit->numArmorLocations; ++i) {
    unit->armorLocations[i].armor = static_cast<float>(unit->armorLocations[i].maxArmor) - 0.5f;
    current = static_cast<int32_t>(static_cast<float>(current) + unit->armorLocations[i].armor);
    maximum += unit->armorLocations[i].maxArmor;
  }
  EXPECT_EQ(run(getarmorpts, {integer(id)}).integer, current);
  EXPECT_EQ(run(getmaxarmor, {integer(id)}).integer, maximum);
  EXPECT_LT(run(getrepairstate, {integer(id)}).integer, 100);

  // A repair of more than is missing makes the machine whole.
  ArmorLocation& centre = unit->armorLocations[1];
  centre.armor = static_cast<float>(centre.maxArmor) - 10.0f;
  BodyLocation& leftTorso = unit->bodyLocations[2];
  leftTorso.curInternalStructure = static_cast<float>(leftTorso.maxInternalStructure) - 3.0f;
  run(repair, {integer(id), real(100.0f)});
  EXPECT_EQ(centre.armor, static_cast<float>(centre.maxArmor));
  EXPECT_EQ(leftTorso.curInternalStructure, static_cast<float>(leftTorso.maxInternalStructure));
  EXPECT_EQ(run(getrepairstate, {integer(id)}).integer, 100);
  EXPECT_EQ(run(getarmorpts, {integer(id)}).integer, maximum);

  // Whole, with its weapons as they started and an unhurt pilot: 100; six wounds take it to 0.
  unit->curWeaponEffectiveness = unit->startWeaponEffectiveness;
  pilot->wounds = 0.0f;
  EXPECT_FLOAT_EQ(run(getunitstatus, {integer(id)}).real, 100.0f);
  run(setpilotwounds, {integer(id), integer(9)});
  EXPECT_EQ(pilot->wounds, 6.0f);
  EXPECT_EQ(run(getunitstatus, {integer(id)}).real, 0.0f);
}

TEST_F(QelDamageRoutinesTest, DamageObjectHandsTheHitToTheTargetMachine) {
  Mover* attacker = unitOfPart(1);
  Mover* target = unitOfPart(5);
  ASSERT_NE(attacker, nullptr);
  ASSERT_NE(target, nullptr);
  const float taken = target->damageTaken;
  const float centre = target->armorLocations[1].armor;
  ASSERT_GT(centre, 12.0f);
  EXPECT_EQ(run(damageobject, {integer(target->partId), integer(attacker->partId), integer(-1),
                               real(12.0f), integer(1), real(0.0f), real(0.0f)})
                .integer,
            1);
  EXPECT_FLOAT_EQ(target->damageTaken, taken + 12.0f);
  EXPECT_FLOAT_EQ(target->armorLocations[1].armor, centre - 12.0f);
}

TEST_F(QelDamageRoutinesTest, ABuildingsDamageAgainstItsCapacity) {
  ASSERT_NE(objectList, nullptr);
  auto* tower = dynamic_cast<Building*>(objectList->findObjectId(watchTowerTypeId));
  ASSERT_NE(tower, nullptr);
  const int32_t id = tower->partId;
  const auto capacity = static_cast<int32_t>(tower->getDamageLevel());
  ASSERT_GE(capacity, 8);
  ASSERT_EQ(tower->getDamage(), 0.0f);

  EXPECT_EQ(run(getobjectmaxdmg, {integer(id)}).integer, capacity);
  EXPECT_EQ(run(getunitstatus, {integer(id)}).real, 100.0f);
  // A quarter of the capacity, handed to the building as hits.
  run(setobjectdamage, {integer(id), integer(25)});
  EXPECT_FLOAT_EQ(tower->getDamage(), static_cast<float>(capacity) * 0.25f);
  EXPECT_EQ(run(getobjectdmgpts, {integer(id)}).integer, capacity / 4);
  EXPECT_EQ(run(getobjectdamage, {integer(id)}).integer, 25);
  EXPECT_FLOAT_EQ(run(getunitstatus, {integer(id)}).real, 75.0f);

  // The depot the map marks destroyed is past any percentage: nothing more is handed to it.
  auto* depot = dynamic_cast<Building*>(objectList->findObjectId(depotTypeId));
  ASSERT_NE(depot, nullptr);
  const float wreck = depot->getDamage();
  ASSERT_GE(wreck, depot->getDamageLevel());
  run(setobjectdamage, {integer(depot->partId), integer(50)});
  EXPECT_EQ(depot->getDamage(), wreck);
  EXPECT_EQ(run(getobjectdamage, {integer(depot->partId)}).integer,
            static_cast<int32_t>(std::floor(100.0f * wreck / depot->getDamageLevel())));
  EXPECT_EQ(run(getunitstatus, {integer(depot->partId)}).real, 0.0f);
}

TEST_F(QelDamageRoutinesTest, ATrainCarsHealthReadsItsStrengthLeft) {
  ASSERT_NE(objectList, nullptr);
  auto* car = dynamic_cast<GameObject*>(objectList->findObjectFromPart(firstTrainCarId));
  ASSERT_NE(car, nullptr);
  ASSERT_EQ(car->objectClass, TrainCarClass);
  // A car's damage value counts down from its type's strength, so the share the routine reports
  // is 100 for a car no hit has touched, and falls as hits land.
  EXPECT_FLOAT_EQ(run(getunitstatus, {integer(firstTrainCarId)}).real, 100.0f);
}

} // namespace
