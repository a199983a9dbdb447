/*
 * Builds sample vehicles whose destruction is only recorded, and takes them apart again.
 * sampleVehicle lends a vehicle the fixture's type and a pilot; both are members here, so TearDown
 * takes them back before the base fixture runs its own. setLocation prepares a place and hit
 * strikes it.
 */
#include "GroundVehicleDamageFixture.h"

#include "core/Random.h"
#include "units/VornDamageRules.h"

namespace unitstest {

void VehicleDamageTest::SetUp() {
  GroundVehicleTest::SetUp();
  // A fixed seed makes the damage rolls repeat from run to run.
  seedRandom(4321);
  vornDroppedPeerRecords = 0;
}

void VehicleDamageTest::TearDown() {
  for (auto& [vehicle, type] : ownTypes) {
    vehicle->type = type;
    vehicle->pilot = nullptr;
  }
  ownTypes.clear();
  GroundVehicleTest::TearDown();
  // Pilots are reset last, once the vehicles no longer point at them.
  for (CrewPilot& pilot : pilots)
    pilot = CrewPilot();
  numPilots = 0;
}

GroundVehicle* VehicleDamageTest::sampleVehicle(int32_t typeId) {
  GroundVehicle* vehicle = vehicleOf(sampleVehicleType(typeId));
  EXPECT_EQ(readVehicleProfile(
                vehicle, sampleProfile(typeId == sampleScoutType ? "wisp.ovt" : "rampart.ovt")),
            0);
  // The profile is read while the vehicle still has its own type, which is noted before the swap.
  ownTypes.emplace_back(vehicle, vehicle->type);
  vehicle->type = &destruction;
  vehicle->setPartId(600 + numPilots);
  // Six pilots are available; later vehicles go without one.
  if (numPilots < 6)
    vehicle->pilot = &pilots[numPilots++];
  return vehicle;
}

_WeaponShotInfo VehicleDamageTest::hit(GroundVehicle* vehicle, int32_t location, float damage,
                                       int32_t cause, GameObject* attacker, int32_t sendToNetwork) {
  _WeaponShotInfo shot;
  shot.attacker = attacker;
  shot.masterId = cause;
  shot.damage = damage;
  shot.hitLocation = location;
  vehicle->handleWeaponHit(&shot, sendToNetwork);
  return shot;
}

void VehicleDamageTest::setLocation(GroundVehicle* vehicle, int32_t location, float armor,
                                    uint8_t maxArmor, float structure, uint8_t maxStructure) {
  vehicle->armorLocations[location].armor = armor;
  vehicle->armorLocations[location].maxArmor = maxArmor;
  vehicle->bodyLocations[location].curInternalStructure = structure;
  vehicle->bodyLocations[location].maxInternalStructure = maxStructure;
  vehicle->bodyLocations[location].damageState = 0;
}

} // namespace unitstest
