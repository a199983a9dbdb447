/*
 * Builds a complete walking machine from plain numbers and takes it down again, so that damage
 * tests can fire single hits at known armor and structure. SetUp swaps the shared heap, component
 * list and critical table for its own, and the order counts: heap, then component rows, then the
 * unit with its critical spaces, then the items, since each step uses the one before. TearDown
 * puts back what was saved. In between, tests shape the unit with setLocation and setArmor, send
 * shots with hit and check the sums with expectBalancedAccount.
 */
#include "VornDamageFixture.h"

#include <cstring>

#include "core/Random.h"
#include "units/UnitDamage.h"
#include "world/ObjectTypeManager.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

// Being noexcept, it can report failure only by its result, which is why SetUp asserts on the
// pointer.
void* objectHeapMalloc(size_t size) noexcept;

namespace unittest {

namespace {

MasterComponent componentRow(int32_t id, int32_t form, uint8_t spaces, uint8_t hitPoints) {
  MasterComponent row;
  row.masterID = id;
  row.form = form;
  row.criticalSpaces = spaces;
  row.hitPoints = hitPoints;
  row.value22 = hitPoints;
  return row;
}

} // namespace

void VornDamageTest::SetUp() {
  resetWorldState();
  seedRandom(1234);
  BadGuy = nullptr;
  vornDroppedPeerRecords = 0;
  heap = std::make_unique<UserHeap>();
  ASSERT_EQ(heap->init(0x200000, "VornDamageTest"), 0);
  savedHeap = ObjectTypeManager::objectCache;
  ObjectTypeManager::objectCache = heap.get();

  // Sized so that a component's id is also its index; entry 0 stays a default row.
  components.assign(fixtureComponentCount, MasterComponent());
  components[cockpitId] = componentRow(cockpitId, CockpitForm, 1, 1);
  components[engineId] = componentRow(engineId, EngineForm, 3, 3);
  components[gyroscopeId] = componentRow(gyroscopeId, GyroscopeForm, 2, 2);
  components[armActuatorId] = componentRow(armActuatorId, ActuatorForm, 1, 1);
  components[legActuatorId] = componentRow(legActuatorId, ActuatorForm, 1, 1);
  components[ammoId] = componentRow(ammoId, AmmoForm, 1, 1);
  components[caseId] = componentRow(caseId, CaseForm, 1, 1);
  components[laserId] = componentRow(laserId, EnergyWeaponForm, 1, 2);
  components[sensorsId] = componentRow(sensorsId, SensorsForm, 1, 2);
  components[lifeSupportId] = componentRow(lifeSupportId, LifeSupportForm, 1, 1);
  savedList = MasterComponentList;
  savedCount = NumMasterComponents;
  // The shared pointer looks straight into the vector, so components must not grow or be
  // reassigned while a test runs.
  MasterComponentList = components.data();
  NumMasterComponents = fixtureComponentCount;
  std::memcpy(savedCriticalTable, CriticalHitTable, sizeof savedCriticalTable);
  std::memcpy(savedTransferTable, VornTransferHitTable, sizeof savedTransferTable);
  // No critical hits unless a test asks for them.
  const int8_t never[4] = {100, 100, 100, 100};
  // A count goes up when the roll reaches a threshold, so with all four at 100 even a roll of 99
  // gives none.
  std::memcpy(CriticalHitTable, never, sizeof never);

  unit = new BattleVorn;
  ASSERT_NE(unit, nullptr);
  ASSERT_EQ(unit->init(), 0);
  unit->type = &vornType;
  // 10 + 1 + 2 = 13 entries, matching the fixture's item indices 0 to 12: the laser is 10 and the
  // two ammo items are 11 and 12.
  ASSERT_TRUE(unit->allocateInventory(10, 1, 2));
  for (int32_t body = 0; body < vornBodyLocations; ++body) {
    BodyLocation& location = unit->bodyLocations[body];
    const int32_t spaces = NumLocationCriticalSpaces[body];
    location.criticalSpaces =
        static_cast<CriticalSpace*>(objectHeapMalloc(sizeof(CriticalSpace) * spaces));
    ASSERT_NE(location.criticalSpaces, nullptr);
    // The memory comes raw, and place() takes a space as free when its index is noItem, so each
    // space needs its starting value first.
    for (int32_t i = 0; i < spaces; ++i)
      location.criticalSpaces[i] = CriticalSpace{};
    location.numCriticalSpaces = spaces;
    setLocation(body, 10.0f, 20.0f, 20);
  }
  for (int32_t rear = vornRearCenterTorso; rear <= vornRearRightTorso; ++rear)
    setArmor(rear, 30.0f);
  // The order of these calls fixes the space numbers: in the head the cockpit takes the first
  // space, life support the second, sensors the third.
  place(cockpitItem, vornHead, cockpitId);
  place(lifeSupportItem, vornHead, lifeSupportId);
  place(sensorsItem, vornHead, sensorsId);
  place(engineItem, vornCenterTorso, engineId);
  place(gyroscopeItem, vornCenterTorso, gyroscopeId);
  place(leftArmActuator, vornLeftArm, armActuatorId);
  place(rightArmActuator, vornRightArm, armActuatorId);
  place(leftLegActuator, vornLeftLeg, legActuatorId);
  place(rightLegActuator, vornRightLeg, legActuatorId);
  place(caseItem, vornLeftTorso, caseId);
  place(laserItem, vornRightArm, laserId);
  place(torsoAmmoItem, vornLeftTorso, ammoId);
  place(armAmmoItem, vornLeftArm, ammoId);
  unit->bodyLocations[vornLeftTorso].CASE = 1;
  // These fields hold inventory indices and must name the same items as the calls above.
  unit->gyroscope = gyroscopeItem;
  unit->leftArmActuator = leftArmActuator;
  unit->rightArmActuator = rightArmActuator;
  unit->leftLegActuator = leftLegActuator;
  unit->rightLegActuator = rightLegActuator;
  unit->pilot = &pilot;
  unit->damageAccount = BattleVorn::DamageAccount{};
}

void VornDamageTest::TearDown() {
  // A fatal assertion in SetUp still leads here, possibly before there is a unit.
  if (unit != nullptr) {
    // Pilot and type are members of the fixture, so they are detached before the unit's destructor
    // runs.
    unit->pilot = nullptr;
    unit->type = nullptr;
    delete unit;
    unit = nullptr;
  }
  pilot = worldtest::FakePilot();
  vornType.destroyed.clear();
  std::memcpy(CriticalHitTable, savedCriticalTable, sizeof savedCriticalTable);
  std::memcpy(VornTransferHitTable, savedTransferTable, sizeof savedTransferTable);
  MasterComponentList = savedList;
  NumMasterComponents = savedCount;
  // The shared pointer leaves our heap before the heap is freed, and the unit is already gone by
  // then.
  ObjectTypeManager::objectCache = savedHeap;
  heap.reset();
  resetWorldState();
}

void VornDamageTest::setLocation(int32_t body, float armor, float structure, uint8_t maxStructure) {
  BodyLocation& location = unit->bodyLocations[body];
  location.curInternalStructure = structure;
  location.maxInternalStructure = maxStructure;
  // Two states only: a location given no structure starts as destroyed, and one with some left is
  // intact, even below its maximum.
  location.damageState = structure <= 0.0f ? vornLocationDestroyed : vornLocationIntact;
  setArmor(body, armor);
}

void VornDamageTest::setArmor(int32_t armorLocation, float armor) {
  unit->armorLocations[armorLocation].armor = armor;
  // The maximum is 30 whatever the current value, so SetUp's front armor of 10 starts at a third
  // and the rear at full.
  unit->armorLocations[armorLocation].maxArmor = 30;
}

void VornDamageTest::place(int32_t item, int32_t body, int32_t componentId) {
  InventoryItem& record = unit->inventory[item];
  record.masterID = static_cast<uint8_t>(componentId);
  record.damage = 0;
  record.bodyLocation = static_cast<uint8_t>(body);
  BodyLocation& location = unit->bodyLocations[body];
  for (int32_t space = 0; space < location.numCriticalSpaces; ++space) {
    if (location.criticalSpaces[space].inventoryIndex != noItem)
      continue;
    location.criticalSpaces[space].inventoryIndex = static_cast<uint8_t>(item);
    // An item fills one entry but is charged its component's full size: the engine takes one index
    // and adds 3 to the total.
    location.totalSpacesUsed += components[componentId].criticalSpaces;
    return;
  }
  FAIL() << "no free space";
}

void VornDamageTest::expectBalancedAccount() {
  const BattleVorn::DamageAccount& a = unit->damageAccount;
  // Every point taken must have gone to armor, structure, venting or discard; the tolerance covers
  // float rounding over several hits.
  EXPECT_NEAR(a.taken, a.armor + a.structure + a.vented + a.discarded, 1e-4f);
}

void VornDamageTest::hit(int32_t hitLocation, float damage, int32_t cause, GameObject* attacker,
                         float entryAngle) {
  _WeaponShotInfo shot;
  shot.attacker = attacker;
  shot.masterId = cause;
  shot.damage = damage;
  shot.hitLocation = hitLocation;
  shot.entryAngle = entryAngle;
  unit->handleWeaponHit(&shot, 0);
}

} // namespace unittest
