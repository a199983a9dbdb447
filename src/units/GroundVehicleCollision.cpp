// Ground vehicle collisions with units, buildings, trees and train cars, and its destruction.

#include <cmath>

#include "units/GroundVehicle.h"
#include "units/GroundVehicleDynamics.h"
#include "units/GroundVehicleRules.h"
#include "units/GroundVehicleType.h"
#include "world/MoverGroup.h"
#include "world/Pilot.h"
#include "world/SensorSystem.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

// Seconds a handled collision keeps the vehicle from colliding with the same object again.
constexpr float collisionFreeSeconds = 2.0f;
constexpr int32_t collisionSound = 4;
// Cause and hit kind of a collision's shot.
constexpr int32_t collisionCause = -1;
constexpr int32_t ramHit = 1;
// Damage of a ram by a unit; a building's grows with its tonnage.
constexpr float unitRamDamage = 1.0f;
constexpr float buildingBaseDamage = 0.5f;
constexpr float buildingDamagePerTon = 0.01f;
// Turns away from a building: a large one turns the vehicle further round.
constexpr float largeBuildingTurn = 135.0f;
constexpr float smallBuildingTurn = 45.0f;
constexpr float quarterTurn = 90.0f;
// Alarms of the pilot: its unit destroyed, its unit withdrawn.
constexpr int32_t destroyedAlarm = 7;
constexpr int32_t withdrawAlarm = 8;

// The side a unit fights for: its pilot's, or its own alignment without a pilot.
int32_t sideOf(GameObject* unit) {
  Pilot* pilot = unit->getPilot();
  return pilot != nullptr ? pilot->getSide() : unit->getAlignment();
}

// Whether either pilot's current order rams the other unit.
bool eitherRams(GameObject* vehicle, GameObject* other) {
  Pilot* mine = vehicle->getPilot();
  Pilot* theirs = other->getPilot();
  return (mine != nullptr && mine->curTacOrder.getRamTarget() == other) ||
         (theirs != nullptr && theirs->curTacOrder.getRamTarget() == vehicle);
}

// The collision-free window with this object: false while it is open, else it opens now.
bool openWindow(GameObject* vehicle, GameObject* other) {
  if (vehicle->getCollisionFreeFrom() == other && scenarioTime < vehicle->getCollisionFreeTime())
    return false;
  vehicle->setCollisionFreeFrom(other);
  vehicle->setCollisionFreeTime(scenarioTime + collisionFreeSeconds);
  return true;
}

// Turns the vehicle about the vertical: a positive angle turns its first axis toward its
// second, as the dynamics turn it.
void turnBy(GroundVehicle* vehicle, float degrees) {
  const float a = degrees * 0.0174532925f;
  const float c = std::cos(a), s = std::sin(a);
  frame_of_ref f = vehicle->getFrame();
  const vector_3d first = f.i, second = f.j;
  f.i = first * c + second * s;
  f.j = second * c - first * s;
  vehicle->setFrame(f);
}

// A type that has a speed at all turns away from what it hit.
bool typeCanMove(GroundVehicle* vehicle) {
  GroundVehicleType* type = vehicle->vehicleType();
  return type != nullptr && type->dynamicsType != nullptr &&
         type->dynamicsType->maxVelocity != 0.0f;
}

void takeHit(GroundVehicle* vehicle, GameObject* other, float damage) {
  _WeaponShotInfo shot;
  shot.init(other, collisionCause, std::fmin(std::fmax(damage, 0.0f), 255.0f),
            vehicle->calcHitLocation(other, -1, ramHit, 0),
            vehicle->relFacingTo(other->getPosition(), -1));
  vehicle->handleWeaponHit(&shot, multiplayerGame() ? 1 : 0);
}

// Another unit: only a ram between enemies counts, and a marine is run over without notice.
bool collideWithUnit(GroundVehicle* vehicle, GameObject* other) {
  if (sideOf(vehicle) == sideOf(other) || other->isMarine() != 0 || !eitherRams(vehicle, other))
    return false;
  if (!openWindow(vehicle, other))
    return false;
  if (typeCanMove(vehicle))
    turnBy(vehicle, quarterTurn);
  vehicle->bounceToAdjCell();
  takeHit(vehicle, other, unitRamDamage);
  return true;
}

bool collideWithBuilding(GroundVehicle* vehicle, GameObject* building) {
  if (!openWindow(vehicle, building))
    return false;
  ObjectType* type = building->getObjectType();
  const float radius = type != nullptr ? type->ExtentRadius : 0.0f;
  turnBy(vehicle, radius > gvObjectCollisionThreshold ? largeBuildingTurn : smallBuildingTurn);
  vehicle->bounceToAdjCell();
  takeHit(vehicle, building, buildingBaseDamage + buildingDamagePerTon * building->getTonnage());
  return true;
}

bool collideWithTree(GroundVehicle* vehicle, GameObject* tree) {
  if (!openWindow(vehicle, tree))
    return false;
  // Light vehicles are pushed aside by trees, the lighter the more; a type without a tonnage
  // class has no weight to compare and is not turned.
  const float tonnage = vehicle->tonnageClass;
  if (tonnage > 0.0f && tonnage < gvTonnageCollisionThreshold) {
    const float deflection = gvTonnageCollisionThreshold / tonnage * gvTreeDeflection;
    if (deflection > 0.0f)
      turnBy(vehicle, deflection);
  }
  return true;
}

bool collideWithTrainCar(GroundVehicle* vehicle, GameObject* car) {
  if (!openWindow(vehicle, car))
    return false;
  if (typeCanMove(vehicle))
    turnBy(vehicle, quarterTurn);
  vehicle->bounceToAdjCell();
  return true;
}

} // namespace

int32_t GroundVehicleType::handleCollision(GameObject* unit, GameObject* other) {
  auto* vehicle = dynamic_cast<GroundVehicle*>(unit);
  if (multiplayerClient() || vehicle == nullptr || other == nullptr || other == unit)
    return 0;
  bool handled = false;
  switch (other->objectClass) {
  case BattleVornClass:
  case GroundVehicleClass:
  case ZozazudidClass:
    handled = collideWithUnit(vehicle, other);
    break;
  case BuildingClass:
  case TreeBuildingClass:
    handled = collideWithBuilding(vehicle, other);
    break;
  case TreeClass:
    handled = collideWithTree(vehicle, other);
    break;
  case TrainCarClass:
    handled = collideWithTrainCar(vehicle, other);
    break;
  default:
    break;
  }
  if (handled)
    playDigitalSample(collisionSound, 1, vehicle, 0, 0);
  return 0;
}

int32_t GroundVehicleType::handleDestruction(GameObject* unit, GameObject* attacker) {
  auto* vehicle = dynamic_cast<GroundVehicle*>(unit);
  if (vehicle == nullptr)
    return ObjectType::handleDestruction(unit, attacker);
  // A vehicle is destroyed once: a later blow must not restart its death sequence.
  if (vehicle->status == moverDestroyed)
    return 1;
  if (MoverGroup* group = vehicle->getGroup(); group != nullptr && group->getPoint() == vehicle)
    group->setPoint(nullptr);
  if (SensorSystem* sensor = vehicle->getSensor())
    sensor->disable();
  vehicle->deathTimer = 0.0f;
  // A vehicle without a pilot (captured, or set out without a crew) is destroyed all the same,
  // with no one to tell.
  Pilot* pilot = vehicle->getPilot();
  if (vehicle->isWithdrawing() != 0) {
    // It drove off the battlefield: gone, not destroyed.
    if (pilot != nullptr)
      pilot->handleAlarm(withdrawAlarm, 0);
  } else {
    if (pilot != nullptr)
      pilot->handleAlarm(destroyedAlarm,
                         static_cast<uint32_t>(attacker != nullptr ? attacker->partId : 0));
    vehicle->exploded = 0;
    vehicle->status = moverDestroyed;
    const bool home =
        homeTeam != nullptr && (worldHooks.teamAlignment != nullptr
                                    ? worldHooks.teamAlignment(homeTeam) == vehicle->alignment
                                    : vehicle->getTeam() == homeTeam);
    (home ? friendlyDestroyed : enemyDestroyed) = 1;
  }
  if (worldHooks.removeVorn != nullptr)
    worldHooks.removeVorn(vehicle->partId);
  return 1;
}
