/*
 * Turns a volley into an object in flight or into immediate hits. carryVolley first tries
 * launchWeaponEffect, which makes the object named by the weapon's row, sets it at the mount's hot
 * spot, loads it according to its class and appends it to a list. When that gives false,
 * deliverVolleyAtOnce takes over. A shot goes to a target or to a point, and the point wins where
 * both are given.
 */
#include "units/BattleVornFireEffect.h"

#include "units/BattleVorn.h"
#include "units/BattleVornFireRules.h"
#include "units/VornDamageRules.h"
#include "world/Bullet.h"
#include "world/Laser.h"
#include "world/MasterComponent.h"
#include "world/Mines.h"
#include "world/ObjectQueue.h"
#include "world/ProjectileLaser.h"
#include "world/WeaponFX.h"
#include "world/WorldState.h"

namespace {

inline constexpr float shotDamageLimit = 255.0f;

// A mount beyond the body records, or a unit without such records, starts the effect from hot spot
// 0.
int32_t mountHotSpot(Mover* unit, int32_t weapon) {
  const int32_t mount = unit->inventory[weapon].bodyLocation;
  if (mount >= unit->numBodyLocations || unit->bodyLocations == nullptr)
    return 0;
  return unit->bodyLocations[mount].hotSpotNumber;
}

// The hot spot the effect aims at: a walking machine's body location behind the armour that
// was hit, any other object its own point.
int32_t targetHotSpot(GameObject* target, int32_t hitLocation) {
  auto* machine = dynamic_cast<BattleVorn*>(target);
  if (machine == nullptr || machine->bodyLocations == nullptr || hitLocation < 0 ||
      hitLocation >= vornArmorLocations)
    return 0;
  // The table's answer is checked again, because the machine may hold fewer body records than the
  // table names; hot spot 0 is used then.
  const int32_t body = VornArmorToBodyLocation[hitLocation];
  return body < machine->numBodyLocations ? machine->bodyLocations[body].hotSpotNumber : 0;
}

bool loadBullet(Bullet* bullet, Mover* unit, GameObject* target, const vector_3d* point,
                int32_t muzzle, int32_t hitLocation, const VornVolley& volley) {
  if (point != nullptr) {
    bullet->connect(unit, *point, muzzle);
  } else {
    bullet->setOwner(unit);
    bullet->muzzleHotSpot = muzzle;
    bullet->setTarget(target);
    bullet->impactHotSpot = targetHotSpot(target, hitLocation);
  }
  // A bullet takes the whole volley, so no shot is left to land apart from it.
  for (int32_t n = 0; n < volley.count; ++n)
    bullet->addShot(volley.shot[n]);
  return true;
}

// Beams and bolts carry one shot: any further shot of the volley (only a volley past 255
// damage has one) lands at once.
template <typename Effect>
bool loadSingleShot(Effect* effect, Mover* unit, GameObject* target, const vector_3d* point,
                    int32_t muzzle, int32_t& impactHotSpot, int32_t hitLocation,
                    const VornVolley& volley) {
  // The volley must hold at least one shot, which a call of VornVolley::add on an empty volley
  // ensures. The impact hot spot comes in by reference because Laser and ProjectileLaser name that
  // field differently.
  _WeaponShotInfo first = volley.shot[0];
  if (point != nullptr) {
    effect->connect(unit, *point, &first, muzzle);
  } else {
    effect->setOwner(unit);
    effect->ownerHotSpot = muzzle;
    effect->setTarget(target);
    impactHotSpot = targetHotSpot(target, hitLocation);
    effect->shot = first;
  }
  if (point == nullptr) {
    VornVolley rest;
    for (int32_t n = 1; n < volley.count; ++n)
      rest.shot[rest.count++] = volley.shot[n];
    deliverVolleyAtOnce(target, nullptr, rest);
  }
  return true;
}

} // namespace

void VornVolley::add(GameObject* attacker, int32_t masterId, float damage, int32_t hitLocation,
                     float entryAngle) {
  float left = roundDownToQuarter(damage);
  // The loop runs at least once, so damage of 0 still gives one shot. Damage of 600.3 becomes
  // 600.25 and goes as 255, 255 and 90.25, while exactly 255 is a single shot. What lies past 16
  // shots, or 4080 in all, is dropped. New shots join those already held, since count is not
  // reset.
  do {
    if (count >= maxShots)
      return;
    shot[count++].init(attacker, masterId, left > shotDamageLimit ? shotDamageLimit : left,
                       hitLocation, entryAngle);
    left -= shotDamageLimit;
  } while (left > 0.0f);
}

bool launchWeaponEffect(Mover* unit, int32_t weapon, GameObject* target, const vector_3d* point,
                        int32_t hitLocation, const VornVolley& volley) {
  if (objectList == nullptr || (target == nullptr && point == nullptr))
    return false;
  const MasterComponent* row = masterComponent(unit->inventory[weapon].masterID);
  const int32_t typeId = row != nullptr ? weaponEffectType(row->value34) : -1;
  GameObject* effect = typeId >= 0 ? createGameObject(typeId) : nullptr;
  if (effect == nullptr)
    return false;
  const int32_t muzzle = mountHotSpot(unit, weapon);
  effect->setPosition(unit->getPositionFromHS(static_cast<uint32_t>(muzzle)));
  bool loaded = false;
  if (auto* bullet = dynamic_cast<Bullet*>(effect))
    loaded = loadBullet(bullet, unit, target, point, muzzle, hitLocation, volley);
  else if (auto* laser = dynamic_cast<Laser*>(effect))
    loaded = loadSingleShot(laser, unit, target, point, muzzle, laser->targetHotSpot, hitLocation,
                            volley);
  else if (auto* bolt = dynamic_cast<ProjectileLaser*>(effect))
    loaded =
        loadSingleShot(bolt, unit, target, point, muzzle, bolt->impactHotSpot, hitLocation, volley);
  if (!loaded) {
    // The flag is static, so the message is logged once for the whole run and not for each shot.
    static bool reported = false;
    if (!reported) {
      reported = true;
      fireLog("weapon fire: effect type %d carries no shot; shots are applied at once", typeId);
    }
    delete effect;
    return false;
  }
  // Until the append the effect belongs to this function, which is why both failures delete it.
  // The first list of objectList serves when there is no weapon list.
  ObjectQueueNode* list = weaponList != nullptr ? weaponList : objectList->first();
  if (list == nullptr) {
    delete effect;
    return false;
  }
  list->append(effect);
  return true;
}

void deliverVolleyAtOnce(GameObject* target, const vector_3d* point, const VornVolley& volley) {
  if (point != nullptr) {
    setOffMineAt(*point);
    return;
  }
  if (target == nullptr)
    return;
  const int32_t networkFlag = multiplayerGame() ? 1 : 0;
  for (int32_t n = 0; n < volley.count; ++n) {
    // The volley is constant and handleWeaponHit takes a pointer to a shot, so each one is handed
    // over as a copy.
    _WeaponShotInfo shot = volley.shot[n];
    target->handleWeaponHit(&shot, networkFlag);
  }
}

void carryVolley(Mover* unit, int32_t weapon, GameObject* target, const vector_3d* point,
                 int32_t hitLocation, const VornVolley& volley) {
  if (launchWeaponEffect(unit, weapon, target, point, hitLocation, volley))
    return;
  deliverVolleyAtOnce(target, point, volley);
}
