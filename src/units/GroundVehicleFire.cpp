// Ground vehicle weapon fire: the checks and roll of a shot, missiles against the target's
// anti-missile system, the scatter of a miss, the effect object that carries the shot, the
// record a server sends of it, and the replay of a received record on a client.

#include <algorithm>

#include "core/Failure.h"
#include "core/Random.h"
#include "units/BattleVornFireEffect.h"
#include "units/BattleVornFireRules.h"
#include "units/GroundVehicle.h"
#include "units/UnitWeaponFire.h"
#include "units/WeaponRowFields.h"
#include "world/CameraDrone.h"
#include "world/Control.h"
#include "world/MasterComponent.h"
#include "world/MoverGroup.h"
#include "world/Pilot.h"
#include "world/SidesUnits.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

using namespace weaponRowFields;

namespace {

// The largest missile count a fire record carries.
inline constexpr int32_t recordMissileLimit = 15;

const MasterComponent* weaponRow(GroundVehicle* vehicle, int32_t weapon) {
  if (vehicle->isWeaponIndex(weapon) == 0 || vehicle->inventory == nullptr)
    return nullptr;
  return masterComponent(vehicle->inventory[weapon].masterID);
}

// The hull's speed lives in the dynamics; a vehicle carried or pushed has a velocity instead.
bool moving(GroundVehicle* vehicle) {
  const vector_3d& v = vehicle->velocity;
  if (v.x != 0.0f || v.y != 0.0f || v.z != 0.0f)
    return true;
  return vehicle->dynamics != nullptr && vehicle->dynamics->getVelocity() != 0.0f;
}

Pilot* unitPilot(GameObject* object) {
  if (object == nullptr || !isUnitClass(object->objectClass))
    return nullptr;
  return object->getPilot();
}

// What follows every shot fired or replayed: the target's pilot hears it is under fire, the
// shot gives the vehicle away, and its group learns that a member fired.
void afterShot(GroundVehicle* vehicle, GameObject* target) {
  if (Pilot* targetPilot = unitPilot(target))
    sides::triggerAlarm(targetPilot, 0, static_cast<uint32_t>(vehicle->partId));
  revealShooter(vehicle);
  if (vehicle->group != nullptr)
    vehicle->group->handleMateFiredWeapon(static_cast<uint32_t>(vehicle->partId));
}

} // namespace

float GroundVehicle::calcAttackChance(GameObject* target, int32_t aimLocation, float time,
                                      int32_t weapon, float modifier, int32_t* output,
                                      vector_3d* point) {
  if (isWeaponIndex(weapon) == 0)
    return -1000.0f;
  return Mover::calcAttackChance(target, aimLocation, time, weapon, modifier, output, point);
}

int32_t GroundVehicle::fireWeapon(GameObject* target, float time, int32_t weapon,
                                  int32_t locationHint, int32_t aimLocation, vector_3d* point) {
  if (status != moverNormal)
    return 1;
  const MasterComponent* row = weaponRow(this, weapon);
  if (row == nullptr)
    return 2;
  if (isWeaponReady(weapon) == 0)
    return 3;

  float distance = 0.0f;
  if (target != nullptr) {
    if (cameraDroneHeldFromFire(target) || target->isDestroyed() != 0 || lineOfSight(target) == 0)
      return 4;
    distance = distanceFrom(target->getPosition());
  } else {
    if (point == nullptr || lineOfSight(*point) == 0)
      return 4;
    distance = distanceFrom(*point);
  }
  // A multiplayer client only shows what the server decided: it fires whatever the range.
  if (weaponInRange(weapon, distance) == 0 && !multiplayerClient())
    return 4;
  if (needsLineOfFire(row) && (target != nullptr ? lineOfFire(target) : lineOfFire(*point)) == 0)
    return 4;
  // A pop-up vehicle fires only with its weapons raised.
  if (weaponsReady == 0)
    return 5;
  const int32_t shots = getWeaponShots(weapon);
  if (shots == 0)
    return 4;
  const bool unlimited = shots == unlimitedShots;

  if (Pilot* targetPilot = unitPilot(target))
    targetPilot->updateAttackerStatus(partId, scenarioTime);
  const float entryAngle = target != nullptr ? target->relFacingTo(position, -1) : 0.0f;
  int32_t rangeBand = 0;
  int32_t chance = static_cast<int32_t>(
      calcAttackChance(target, aimLocation, time, weapon, 0.0f, &rangeBand, point));
  const int32_t roll = RandomNumber(100);
  const bool enemyTarget = target != nullptr && target->getAlignment() == -1;
  if (enemyTarget && pilot != nullptr)
    pilot->countShot();
  if (aimLocation != -1 && moving(this))
    chance = 0;
  const bool hit = roll < chance;
  int32_t hitLocation = -1;
  if (hit && target != nullptr) {
    if (enemyTarget && pilot != nullptr)
      pilot->countHit();
    if (aimLocation != -1)
      hitLocation = aimLocation;
  }
  startWeaponRecycle(weapon);

  const bool missiles = isMissileWeapon(row);
  const int32_t masterId = inventory[weapon].masterID;
  int32_t missilesFired = 0;
  int32_t missilesHit = 0;
  int32_t antiMissileShots = 0;
  VornVolley volley;
  vector_3d aimPoint;
  bool atPoint = false;
  if (hit) {
    if (!unlimited)
      deductWeaponShot(weapon, 1);
    float damage = shotDamage(row);
    bool carries = true;
    if (missiles) {
      missilesFired = missilesOnHit(missileCount(row), isStreak(row));
      missilesHit = missilesFired;
      if (target != nullptr) {
        missilesHit = std::max(target->fireAntiMissileSystem(missilesFired, antiMissileShots), 0);
        if (antiMissileShots > 0)
          target->reduceAntiMissileAmmo(antiMissileShots);
      }
      damage *= static_cast<float>(missilesHit);
      carries = missilesHit > 0;
    }
    if (target == nullptr) {
      aimPoint = *point;
      atPoint = true;
    } else if (carries && hitLocation == -1) {
      hitLocation = target->calcHitLocation(this, weapon, 0, locationHint);
      Assert(hitLocation != -2, 0, " GroundVehicle.FireWeapon: Bad Hit Location ");
    }
    if (carries)
      volley.add(this, masterId, damage, hitLocation, entryAngle);
  } else {
    // A streak launcher fires only on a lock: its miss is no shot at all.
    if (isStreak(row))
      return 0;
    if (!unlimited)
      deductWeaponShot(weapon, 1);
    float damage = shotDamage(row);
    if (missiles) {
      missilesFired = missilesOnMiss(missileCount(row));
      damage *= static_cast<float>(missilesFired);
    }
    // The scatter of a gun's miss runs only away from the target in x and y (not centred), as
    // recorded games and the walking machines' fire have it.
    const int32_t spread = target != nullptr ? scatterSpreadObject : scatterSpreadPoint;
    aimPoint = target != nullptr ? target->getPosition() : *point;
    aimPoint.x += static_cast<float>(scatterOffset(missiles, spread));
    aimPoint.y += static_cast<float>(scatterOffset(missiles, spread));
    aimPoint.z = 0.0f;
    atPoint = true;
    volley.add(this, masterId, damage, -1, entryAngle);
  }

  if (multiplayerServer())
    sendWeaponFireRecord(
        this, weapon, atPoint ? nullptr : target, atPoint ? &aimPoint : nullptr, hit, entryAngle,
        missilesFired, missilesHit, antiMissileShots, hitLocation,
        hit ? " GVehicle.fireWeapon: Bad WeaponFireChunk (save wfchunk.dbg file now) "
            : " GVehicl.fireWeapon: Bad WeaponFireChunk (save wfchunk.dbg file now) ");
  if (volley.count > 0)
    carryVolley(this, weapon, atPoint ? nullptr : target, atPoint ? &aimPoint : nullptr,
                hitLocation, volley);
  // A point attack ends with the shot that reaches its point.
  if (hit && target == nullptr && pilot != nullptr)
    pilot->clearCurTacOrder(0);
  afterShot(this, target);
  return 0;
}

int32_t GroundVehicle::handleWeaponFire(int32_t weapon, GameObject* target, vector_3d* point,
                                        int32_t hit, float entryAngle, int32_t missilesFired,
                                        int32_t missilesHit, int32_t antiMissileAmmo,
                                        int32_t hitLocation) {
  // A peer's record is checked whole before anything changes: a bad one is dropped and logged.
  const MasterComponent* row = weaponRow(this, weapon);
  if (row == nullptr) {
    fireLog("weapon fire: vehicle %d replays no weapon %d, record dropped", partId, weapon);
    return 0;
  }
  if (hit != 0) {
    if (target == nullptr && point == nullptr) {
      fireLog("weapon fire: vehicle %d's hit names neither target nor point, record dropped",
              partId);
      return 0;
    }
    if (target != nullptr && (hitLocation < -1 || hitLocation > 10)) {
      fireLog("weapon fire: vehicle %d's hit names location %d, record dropped", partId,
              hitLocation);
      return 0;
    }
  } else {
    if (target != nullptr) {
      fireLog("weapon fire: vehicle %d's miss names a target, record dropped", partId);
      return 0;
    }
    if (point == nullptr) {
      fireLog("weapon fire: vehicle %d's miss names no point, record dropped", partId);
      return 0;
    }
    if (isStreak(row)) {
      // Kept for whoever looks into the peer that sent it.
      DebugWeaponFireChunk(&CurMoverWeaponFireChunk, nullptr, this);
      fireLog("weapon fire: vehicle %d's streak weapon %d missed, record dropped", partId, weapon);
      return 0;
    }
  }

  startWeaponRecycle(weapon);
  if (getWeaponShots(weapon) != unlimitedShots)
    deductWeaponShot(weapon, 1);
  const int32_t masterId = inventory[weapon].masterID;
  float damage = shotDamage(row);
  VornVolley volley;
  if (hit != 0) {
    // A hit at a point has no location (a location record carries none).
    const int32_t location = target != nullptr ? hitLocation : -1;
    bool carries = true;
    if (isMissileWeapon(row)) {
      if (target != nullptr && antiMissileAmmo > 0)
        target->reduceAntiMissileAmmo(antiMissileAmmo);
      carries = missilesHit > 0;
      damage *= static_cast<float>(std::min(missilesHit, recordMissileLimit));
    }
    if (carries) {
      volley.add(this, masterId, damage, location, entryAngle);
      carryVolley(this, weapon, target, target != nullptr ? nullptr : point, location, volley);
    }
  } else {
    if (isMissileWeapon(row))
      damage *= static_cast<float>(std::clamp(missilesFired, 1, recordMissileLimit));
    volley.add(this, masterId, damage, -1, entryAngle);
    carryVolley(this, weapon, nullptr, point, -1, volley);
  }
  afterShot(this, target);
  return 0;
}
