// Infantry weapon fire: the checks that refuse a shot, the roll, missiles grouped into volleys
// by their kind's cluster size against the target's anti-missile system, the scatter of a
// miss, and the effect object that carries the shot. A squad sends no fire or hit records to
// the other players.

#include <cmath>

#include "core/Failure.h"
#include "core/Random.h"
#include "units/BattleVornFireEffect.h"
#include "units/BattleVornFireRules.h"
#include "units/UnitWeaponFire.h"
#include "units/Zozazudid.h"
#include "world/Bullet.h"
#include "world/CameraDrone.h"
#include "world/MasterComponent.h"
#include "world/MoverGroup.h"
#include "world/MoverRules.h"
#include "world/Pilot.h"
#include "world/SidesUnits.h"
#include "world/WorldState.h"

namespace {

// Shots of a weapon without ammunition.
inline constexpr int32_t unlimitedShots = 9999;
// The chance of an index that names no weapon.
inline constexpr float noWeaponChance = -1000.0f;
// Alarm 0 of the target's pilot: it is under fire.
inline constexpr int32_t targetOfWeaponFireAlarm = 0;
// What a target answers as hit location when it has none to give.
inline constexpr int32_t badHitLocation = -2;

bool isMissileWeapon(const MasterComponent* row) { return row->form == MissileWeaponForm; }
bool isStreak(const MasterComponent* row) { return row->streak != 0; }
int32_t missileCount(const MasterComponent* row) { return row->value35; }
float shotDamage(const MasterComponent* row) { return row->special2; }
int32_t missileKind(const MasterComponent* row) { return row->ammoType; }
// Launchers of short- and long-range and other missiles fire over obstacles.
bool needsLineOfFire(const MasterComponent* row) {
  return missileKind(row) < 1 || missileKind(row) > 3;
}

bool moving(const vector_3d& velocity) {
  return velocity.x != 0.0f || velocity.y != 0.0f || velocity.z != 0.0f;
}

// Missiles a non-streak launcher sends: half its missiles, rounded half up.
int32_t halfTheMissiles(int32_t count) {
  return static_cast<int32_t>(static_cast<float>(count) * 0.5f + 0.5f);
}

// How the missiles of one firing split into volleys: short- and long-range missiles by their
// cluster size (a cluster size below 1 counts as 1); any other kind flies as one volley of a
// single missile.
struct VolleyPlan {
  int32_t volleys = 0;
  int32_t cluster = 1;
};

VolleyPlan planVolleys(int32_t missiles, int32_t kind) {
  VolleyPlan plan;
  if (missiles <= 0)
    return plan;
  if (kind != missileKindShortRange && kind != missileKindLongRange) {
    plan.volleys = 1;
    return plan;
  }
  const int32_t size = kind == missileKindShortRange ? ClusterSizeSRM : ClusterSizeLRM;
  plan.cluster = size < 1 ? 1 : size;
  plan.volleys = (missiles + plan.cluster - 1) / plan.cluster;
  return plan;
}

// Adds the volleys of the missiles to the shots (an effect carries at most a bullet's load),
// each at the location `pick` answers for it, the last volley taking the missiles left. The
// first volley's location, or -1 when no missile flies.
template <typename PickLocation>
int32_t addVolleys(VornVolley& volley, GameObject* attacker, int32_t masterId, float damage,
                   int32_t missiles, int32_t kind, float entryAngle, PickLocation pick) {
  const VolleyPlan plan = planVolleys(missiles, kind);
  int32_t first = -1;
  int32_t left = missiles;
  for (int32_t n = 0; n < plan.volleys; ++n) {
    const int32_t size = plan.cluster > left ? left : plan.cluster;
    left -= size;
    const int32_t location = pick();
    if (n == 0)
      first = location;
    if (volley.count < Bullet::maxShots)
      volley.add(attacker, masterId, damage * static_cast<float>(size), location, entryAngle);
  }
  return first;
}

} // namespace

float Zozazudid::calcAttackChance(GameObject* target, int32_t aimLocation, float time,
                                  int32_t weapon, float modifier, int32_t* output,
                                  vector_3d* point) {
  if (isWeaponIndex(weapon) == 0)
    return noWeaponChance;
  return Mover::calcAttackChance(target, aimLocation, time, weapon, modifier, output, point);
}

int32_t Zozazudid::fireWeapon(GameObject* target, float time, int32_t weapon, int32_t locationHint,
                              int32_t aimLocation, vector_3d* point) {
  if (status == moverDisabled || status == moverDestroyed || status == moverPoweringDown ||
      status == moverPoweredDown)
    return 1;
  if (isWeaponReady(weapon) == 0 || isWeaponIndex(weapon) == 0)
    return 3;
  const MasterComponent* row = masterComponent(inventory[weapon].masterID);
  if (row == nullptr)
    return 3;

  float range = 0.0f;
  if (target != nullptr) {
    if (cameraDroneHeldFromFire(target) || target->isDestroyed() != 0 || lineOfSight(target) == 0)
      return 4;
    range = distanceFrom(target->getPosition());
  } else {
    if (point == nullptr || lineOfSight(*point) == 0)
      return 4;
    range = distanceFrom(*point);
  }
  // A multiplayer client only shows what the server decided: it fires whatever the range.
  if (weaponInRange(weapon, range) == 0 && !multiplayerClient())
    return 4;
  if (needsLineOfFire(row) && (target != nullptr ? lineOfFire(target) : lineOfFire(*point)) == 0)
    return 4;
  const int32_t shots = getWeaponShots(weapon);
  if (shots == 0)
    return 4;
  const bool missiles = isMissileWeapon(row);
  const bool aimed = aimLocation != -1;
  if (aimed && missiles)
    return 4;
  const bool unlimited = shots == unlimitedShots;

  // A shot at a point has no target to face: it comes in head on.
  const float entryAngle = target != nullptr ? target->relFacingTo(position, -1) : 0.0f;
  int32_t rangeBand = 0;
  int32_t chance = static_cast<int32_t>(calcAttackChance(
      target, aimLocation, time, weapon, 0.0f, &rangeBand, target != nullptr ? nullptr : point));
  const int32_t roll = RandomNumber(100);
  if (pilot != nullptr)
    pilot->countShot();
  if (roll < chance && pilot != nullptr)
    pilot->countHit();
  if (target != nullptr && isUnitClass(target->objectClass) && target->getPilot() != nullptr)
    target->getPilot()->updateAttackerStatus(partId, scenarioTime);
  // An aimed shot on the move never hits (the hit above still counts for the pilot).
  if (aimed && moving(velocity))
    chance = 0;
  startWeaponRecycle(weapon);

  const bool hit = roll < chance;
  const int32_t masterId = inventory[weapon].masterID;
  VornVolley volley;
  int32_t firstLocation = -1;
  vector_3d aimPoint;
  const vector_3d* towards = nullptr;
  // Each volley's hit location: the aimed one, else the target's choice; at a point none.
  const auto hitLocation = [&]() {
    if (target == nullptr)
      return -1;
    if (aimed)
      return aimLocation;
    int32_t location = target->calcHitLocation(this, weapon, 0, locationHint);
    if (location == badHitLocation) {
      Assert(0, 0, " Zozazudid.FireWeapon: Bad Hit Location ");
      location = -1;
    }
    return location;
  };

  if (hit) {
    if (!unlimited)
      deductWeaponShot(weapon, 1);
    if (target == nullptr) {
      aimPoint = *point;
      towards = &aimPoint;
    }
    if (missiles) {
      int32_t flying = isStreak(row) ? missileCount(row) : halfTheMissiles(missileCount(row));
      if (target != nullptr) {
        int32_t used = 0;
        flying = target->fireAntiMissileSystem(flying, used);
        if (used > 0)
          target->reduceAntiMissileAmmo(used);
      }
      firstLocation = addVolleys(volley, this, masterId, shotDamage(row), flying, missileKind(row),
                                 entryAngle, hitLocation);
    } else {
      firstLocation = hitLocation();
      volley.add(this, masterId, shotDamage(row), firstLocation, entryAngle);
    }
  } else if (!isStreak(row)) {
    // A streak launcher only lets fly when it is locked on: its miss costs and makes nothing.
    if (!unlimited)
      deductWeaponShot(weapon, 1);
    if (missiles)
      addVolleys(volley, this, masterId, shotDamage(row), halfTheMissiles(missileCount(row)),
                 missileKind(row), entryAngle, [] { return -1; });
    else
      volley.add(this, masterId, shotDamage(row), -1, entryAngle);
    // The scatter is wide around a target, tight around a point the squad picked.
    const int32_t spread = target != nullptr ? scatterSpreadObject : scatterSpreadPoint;
    aimPoint = target != nullptr ? target->getPosition() : *point;
    aimPoint.x += static_cast<float>(scatterOffset(missiles, spread));
    aimPoint.y += static_cast<float>(scatterOffset(missiles, spread));
    towards = &aimPoint;
  }

  if (volley.count > 0) {
    GameObject* aimedAt = towards != nullptr ? nullptr : target;
    // Without an effect object the shot is applied at once: no damage is lost.
    if (!launchWeaponEffect(this, weapon, aimedAt, towards, firstLocation, volley))
      deliverVolleyAtOnce(aimedAt, towards, volley);
  }
  // A point attack is a single shot.
  if (target == nullptr && pilot != nullptr)
    pilot->clearCurTacOrder(0);

  if (target != nullptr && isUnitClass(target->objectClass) && target->getPilot() != nullptr)
    sides::triggerAlarm(target->getPilot(), targetOfWeaponFireAlarm, static_cast<uint32_t>(partId));
  // Only a squad still hidden gives itself away.
  if (isRevealed() == 0)
    revealShooter(this);
  if (group != nullptr)
    group->handleMateFiredWeapon(static_cast<uint32_t>(partId));
  return 0;
}
