// Infantry damage: every hit that gets through takes points from the squad's one pool of
// health; an empty pool ends the squad.

#include <cmath>

#include "units/UnitDamage.h"
#include "units/Zozazudid.h"
#include "world/ObjectType.h"
#include "world/Pilot.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

// Alarms of the pilot.
constexpr int32_t hitByWeaponAlarm = 1;
constexpr int32_t incapacitationAlarm = 6;
constexpr int32_t destroyedAlarm = 7;
constexpr int32_t collisionAlarm = 10;

} // namespace

int32_t Zozazudid::handleWeaponHit(_WeaponShotInfo* shot, int32_t) {
  if (shot == nullptr)
    return 0;
  BadGuy = shot->attacker;
  if (!(shot->damage > 0.0f) || shot->hitLocation == -1 || isDestroyed() != 0)
    return 0;
  const _WeaponShotInfo saved = *shot;
  // Any part of a point costs a whole one: 10.5 left of 11 is 10.
  health = static_cast<int32_t>(std::trunc(static_cast<double>(health) - saved.damage));
  if (health <= 0)
    die();

  damageTaken += saved.damage;
  damageRateWord += static_cast<int32_t>(saved.damage);
  if (pilot != nullptr) {
    if (saved.attacker == nullptr)
      pilot->triggerAlarm(hitByWeaponAlarm, 0);
    else
      pilot->triggerAlarm(saved.masterId >= 0 ? hitByWeaponAlarm : collisionAlarm,
                          static_cast<uint32_t>(saved.attacker->partId));
  }
  calcCV(0);
  return 0;
}

void Zozazudid::die() {
  if (pilot != nullptr)
    pilot->handleAlarm(incapacitationAlarm, 0);
  if (jumpCapable != 0) {
    if (type != nullptr)
      type->handleDestruction(this, nullptr);
    return;
  }
  // A marine leaves quietly: no death throes, no explosion, no mission flag.
  deathTimer = 0.0f;
  if (pilot != nullptr)
    pilot->handleAlarm(destroyedAlarm, 0);
  status = moverDestroyed;
  exploded = 0;
  if (worldHooks.removeVorn != nullptr)
    worldHooks.removeVorn(partId);
}
