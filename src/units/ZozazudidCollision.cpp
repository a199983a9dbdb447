// Infantry collisions with units, buildings, trees and train cars, and its destruction. A
// collision runs on every machine of a multiplayer game alike: the turns are made everywhere,
// the hits only by the server, which sends them.

#include <cmath>

#include "units/VornRules.h"
#include "units/Zozazudid.h"
#include "units/ZozazudidType.h"
#include "world/MoverGroup.h"
#include "world/Pilot.h"
#include "world/SensorSystem.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

// Seconds a handled collision keeps the same pair from colliding again.
constexpr float collisionFreeSeconds = 2.0f;
// Damage a squad takes from a walking machine or vehicle it runs into.
constexpr float unitImpactDamage = 5.0f;
// Turns of a squad that runs into a large or a small building.
constexpr float largeBuildingTurn = 135.0f;
constexpr float smallBuildingTurn = 45.0f;
// Sound of a squad running into a building or a tree.
constexpr int32_t collisionSound = 4;
// Cause of a collision's shots.
constexpr int32_t collisionCause = -1;
// Alarms of the pilot: its unit destroyed, its unit withdrawn.
constexpr int32_t destroyedAlarm = 7;
constexpr int32_t withdrawAlarm = 8;
constexpr float deathSeconds = 0.8f;

// The side a unit fights for: its pilot's, or its own alignment without a pilot.
int32_t sideOf(GameObject* unit) {
  Pilot* pilot = unit->getPilot();
  return pilot != nullptr ? pilot->getSide() : unit->getAlignment();
}

bool rams(GameObject* unit, GameObject* other) {
  Pilot* pilot = unit->getPilot();
  if (pilot == nullptr)
    return false;
  const TacticalOrder& order = pilot->curTacOrder;
  // Only the pointer is compared: the order's target need not be alive.
  return order.code == attackObjectOrder && order.attackParams.method == 2 && order.target == other;
}

// The partner rule: false while the window with this object is open, else it opens now.
bool openWindow(GameObject* unit, GameObject* other) {
  if (unit->getCollisionFreeFrom() == other && scenarioTime < unit->getCollisionFreeTime())
    return false;
  unit->setCollisionFreeFrom(other);
  unit->setCollisionFreeTime(scenarioTime + collisionFreeSeconds);
  return true;
}

// Turns the squad about the vertical by a degrees (positive: the first axis toward the
// second).
void turnBy(Mover* unit, float degrees) {
  const float a = degrees * 0.0174532925f;
  const float c = std::cos(a), s = std::sin(a);
  frame_of_ref f = unit->getFrame();
  const vector_3d first = f.i, second = f.j;
  f.i = first * c + second * s;
  f.j = second * c - first * s;
  unit->setFrame(f);
}

// A quarter turn: the first axis becomes the second, the second the negated first.
void quarterTurn(Mover* unit) {
  frame_of_ref f = unit->getFrame();
  const vector_3d first = f.i;
  f.i = f.j;
  f.j = first * -1.0f;
  unit->setFrame(f);
}

void hit(Zozazudid* unit, GameObject* from, float damage) {
  // Collisions happen on every machine, but a client's copy of the squad stands a little
  // elsewhere than the server's: a client only turns, and the server's hit reaches it as a
  // weapon hit.
  if (multiplayerClient())
    return;
  _WeaponShotInfo shot;
  const float held = damage < 0.0f ? 0.0f : damage > 255.0f ? 255.0f : damage;
  shot.init(from, collisionCause, held, 0, unit->relFacingTo(from->getPosition(), -1));
  _WeaponShotInfo sent = shot;
  unit->handleWeaponHit(&shot, 0);
  if (multiplayerGame() && worldHooks.addWeaponHitChunk != nullptr)
    worldHooks.addWeaponHitChunk(unit, &sent);
}

// A walking machine or a vehicle: jump infantry steps aside unless an enemy rams it (or it
// rams one); a marine is run down every time.
void collideWithUnit(Zozazudid* unit, GameObject* other) {
  if (unit->jumpCapable != 0) {
    if (sideOf(unit) == sideOf(other) || (!rams(unit, other) && !rams(other, unit)) ||
        !openWindow(unit, other))
      return;
  } else {
    unit->setCollisionFreeFrom(other);
    unit->setCollisionFreeTime(scenarioTime + collisionFreeSeconds);
  }
  quarterTurn(unit);
  hit(unit, other, unitImpactDamage);
}

bool collideWithBuilding(Zozazudid* unit, GameObject* building) {
  if (!openWindow(unit, building))
    return false;
  const ObjectType* kind = building->getObjectType();
  const bool large = kind != nullptr && kind->ExtentRadius > objectCollisionThreshold;
  turnBy(unit, large ? largeBuildingTurn : smallBuildingTurn);
  hit(unit, building, std::trunc(0.5f + 0.1f * building->getTonnage()));
  return true;
}

bool collideWithTree(Zozazudid* unit, GameObject* tree) {
  if (!openWindow(unit, tree))
    return false;
  // Light squads are pushed aside by trees, the lighter the more; a squad of no weight is not
  // turned (the deflection would divide by it).
  const float tons = unit->getTonnage();
  if (tons > 0.0f && tons < tonnageCollisionThreshold) {
    const float deflection = tonnageCollisionThreshold / tons * treeDeflection;
    if (deflection > 0.0f)
      turnBy(unit, deflection);
  }
  return true;
}

bool onHomeSide(Mover* unit) {
  if (homeTeam == nullptr)
    return false;
  if (worldHooks.teamAlignment != nullptr)
    return worldHooks.teamAlignment(homeTeam) == unit->alignment;
  return unit->getTeam() == homeTeam;
}

} // namespace

int32_t ZozazudidType::handleCollision(GameObject* object, GameObject* other) {
  auto* unit = dynamic_cast<Zozazudid*>(object);
  if (unit == nullptr || other == nullptr || other == object)
    return 0;
  switch (other->objectClass) {
  case BattleVornClass:
  case GroundVehicleClass:
    collideWithUnit(unit, other);
    break;
  case BuildingClass:
  case TreeBuildingClass:
    if (collideWithBuilding(unit, other))
      playDigitalSample(collisionSound, 1, unit, 0, 0);
    break;
  case TreeClass:
    if (collideWithTree(unit, other))
      playDigitalSample(collisionSound, 1, unit, 0, 0);
    break;
  case TrainCarClass:
    if (openWindow(unit, other))
      quarterTurn(unit);
    break;
  default:
    // Infantry never collides with infantry.
    break;
  }
  return 0;
}

int32_t ZozazudidType::handleDestruction(GameObject* object, GameObject* attacker) {
  auto* unit = dynamic_cast<Zozazudid*>(object);
  if (unit == nullptr)
    return ObjectType::handleDestruction(object, attacker);
  // A squad is destroyed once: later blows (or leaving the battlefield after) change nothing.
  if (unit->status == moverDestroyed)
    return 1;
  if (MoverGroup* group = unit->getGroup(); group != nullptr && group->getPoint() == unit)
    group->setPoint(nullptr);
  if (SensorSystem* sensor = unit->getSensor())
    sensor->disable();
  // An unpiloted squad (a part without a pilot block) is destroyed without the pilot's alarm.
  Pilot* pilot = unit->getPilot();
  if (unit->withdrawing != 0 || unit->isWithdrawing() != 0) {
    unit->withdrawing = 1;
    unit->deathTimer = 0.0f;
    if (pilot != nullptr)
      pilot->handleAlarm(withdrawAlarm, 0);
  } else {
    unit->deathTimer = deathSeconds;
    if (pilot != nullptr)
      pilot->handleAlarm(destroyedAlarm,
                         static_cast<uint32_t>(attacker != nullptr ? attacker->partId : 0));
  }
  unit->status = moverDestroyed;
  unit->exploded = 0;
  if (worldHooks.removeVorn != nullptr)
    worldHooks.removeVorn(unit->partId);
  (onHomeSide(unit) ? friendlyDestroyed : enemyDestroyed) = 1;
  return 1;
}
