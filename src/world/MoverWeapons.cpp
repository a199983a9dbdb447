// A unit's weapon questions: which items are weapons, whether one is ready, in range or
// locked, how many shots it has, the filters the pilots use, the fire ranges and the chance
// of a shot.

#include <algorithm>

#include "app/MainLoop.h"
#include "world/MasterComponent.h"
#include "world/Mover.h"
#include "world/MoverRules.h"
#include "world/Pilot.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

// Positive, so that a weapon without ammunition passes each test for shots left.
inline constexpr int32_t unlimitedShots = 9999;
// Room the callers of getContacts give the list (the teams' contact sort list).
inline constexpr int32_t contactListCapacity = 200;

// Null stands for "not a weapon" in the methods below, which test it before they touch the
// inventory item.
const MasterComponent* weaponComponent(Mover* unit, int32_t weapon) {
  if (unit->isWeaponIndex(weapon) == 0 || unit->inventory == nullptr)
    return nullptr;
  return masterComponent(unit->inventory[weapon].masterID);
}

bool isMoving(const vector_3d& velocity) {
  return velocity.x != 0.0f || velocity.y != 0.0f || velocity.z != 0.0f;
}

GameObject* currentTarget(Mover* unit) {
  return unit->pilot != nullptr ? unit->pilot->getCurrentTarget() : nullptr;
}

// Keeps the weapons that pass: every weapon (count -1, written to list when there is one), or
// the count entries of list in place.
template <typename Keep>
int32_t filterWeapons(Mover* unit, int32_t* list, int32_t count, Keep keep) {
  int32_t kept = 0;
  // A negative count with a null list only counts the weapons that pass.
  if (count < 0) {
    for (int32_t i = unit->firstWeaponIndex(); i < unit->firstWeaponIndex() + unit->numWeapons;
         ++i) {
      if (!keep(i))
        continue;
      if (list != nullptr)
        list[kept] = i;
      ++kept;
    }
    return kept;
  }
  if (list == nullptr)
    return 0;
  // Kept entries move forward over ones already read, since kept never passes k. Of 5, 6, 7 with 6
  // failing, the list starts 5, 7 and the answer is 2; entries past the answer are leftovers.
  for (int32_t k = 0; k < count; ++k)
    if (keep(list[k]))
      list[kept++] = list[k];
  return kept;
}

} // namespace

int32_t Mover::isWeaponMissile(int32_t index) {
  const MasterComponent* component = weaponComponent(this, index);
  return component != nullptr && component->form == MissileWeaponForm ? 1 : 0;
}

// Looks at damage and recycling only; ammunition has to be asked for through getWeaponShots.
int32_t Mover::isWeaponReady(int32_t weapon) {
  if (isWeaponIndex(weapon) == 0 || inventory == nullptr)
    return 0;
  const InventoryItem& item = inventory[weapon];
  return item.disabled == 0 && item.readyTime <= scenarioTime ? 1 : 0;
}

void Mover::startWeaponRecycle(int32_t weapon) {
  const MasterComponent* component = weaponComponent(this, weapon);
  if (component == nullptr)
    return;
  // Fired at time 100 with a recycle of 5, the weapon is ready again at 105. A negative recycle
  // counts as none.
  inventory[weapon].readyTime = scenarioTime + std::max(component->special3, 0.0f);
}

// Answers -1 for an item that is not a weapon. The total belongs to the ammunition type, so
// weapons with the same type index draw on one count.
int32_t Mover::getWeaponShots(int32_t weapon) {
  const MasterComponent* component = weaponComponent(this, weapon);
  if (component == nullptr)
    return -1;
  if (component->ammoType == 0)
    return unlimitedShots;
  const int32_t type = inventory[weapon].ammoTypeIndex;
  // A weapon that needs ammunition but has no valid type on board has no shots.
  return type >= 0 && type < numAmmoTypes ? ammoTypes[type].total : 0;
}

float Mover::getWeaponAmmoLevel(int32_t weapon) {
  const MasterComponent* component = weaponComponent(this, weapon);
  if (component == nullptr)
    return -1.0f;
  // A weapon without ammunition never runs low.
  if (component->ammoType == 0)
    return 1.0f;
  const int32_t type = inventory[weapon].ammoTypeIndex;
  if (type < 0 || type >= numAmmoTypes)
    return 0.0f;
  // A type that started empty has nothing to run out of: it counts as full.
  return ratioOfMaximum(static_cast<float>(ammoTypes[type].total),
                        static_cast<float>(ammoTypes[type].start));
}

// Answers 0 out of range, else 2, 3 or 4 for the three bands. With limits 30, 90, 180 and 270,
// distance 30 gives 0, 90 gives 2, 91 gives 3 and 271 gives 0.
int32_t Mover::weaponInRange(int32_t weapon, float distance) {
  const MasterComponent* component = weaponComponent(this, weapon);
  if (component == nullptr || distance <= component->range[0])
    return 0;
  if (distance <= component->range[1])
    return 2;
  if (distance <= component->range[2])
    return 3;
  if (distance <= component->range[3])
    return 4;
  return 0;
}

// The weapon index plays no part: the bearing is the unit's own, so getWeaponsLocked keeps either
// all the weapons asked about or none.
float Mover::weaponLocked(int32_t, vector_3d point) { return relFacingTo(point, -1); }

int32_t Mover::getContacts(int32_t* list, int32_t a, int32_t b) {
  if (team == nullptr || list == nullptr)
    return 0;
  // The team is told the list has room for contactListCapacity entries, so a caller must not pass
  // a shorter one.
  return team->getContacts(this, list, contactListCapacity, a, b);
}

int32_t Mover::getWeaponsReady(int32_t* list, int32_t count) {
  return filterWeapons(this, list, count, [this](int32_t i) { return isWeaponReady(i) != 0; });
}

int32_t Mover::getWeaponsLocked(int32_t* list, int32_t count) {
  GameObject* target = currentTarget(this);
  // The no-target code comes back in place of a count, so callers must check for it before using
  // the result as one.
  if (target == nullptr)
    return moverNoTarget;
  const vector_3d point = target->getPosition();
  const float arc = getFireArc();
  return filterWeapons(this, list, count, [&](int32_t i) {
    const float bearing = weaponLocked(i, point);
    return bearing >= -arc && bearing <= arc;
  });
}

int32_t Mover::getWeaponsInRange(int32_t* list, int32_t count, float) {
  GameObject* target = currentTarget(this);
  if (target == nullptr)
    return moverNoTarget;
  // Measured once, so that all the weapons are judged at the same distance.
  const float distance = distanceFrom(target->getPosition());
  return filterWeapons(this, list, count,
                       [&](int32_t i) { return weaponInRange(i, distance) != 0; });
}

// Codes 0 to 2 read the fixed range table. Codes -1 and -2 read results stored by calcOptimalRange
// and calcLongestRangeWeapon, so they are only as fresh as the last run of those. -1 is the answer
// for no weapon or an unknown code.
float Mover::getFireRange(int32_t code) {
  switch (code) {
  case 0:
  case 1:
  case 2:
    return WeaponRange[code];
  case -1:
    return optimalRange;
  case -2: {
    const MasterComponent* component = weaponComponent(this, longestRangeWeapon);
    return longestRangeWeapon != noItem && component != nullptr ? component->range[3] : -1.0f;
  }
  case -3:
    return 0.0f;
  case -4:
    return DefaultAttackRange;
  default:
    return -1.0f;
  }
}

float Mover::getMaxFireRange() { return getFireRange(-2); }

// Adds up modifiers for range, aim and target, then scales them by gunnery. A target takes
// precedence over point. The call also updates the unit's record of how long its target has stood
// still, so rating another unit in between starts that time again.
float Mover::calcAttackChance(GameObject* target, int32_t aimedLocation, float, int32_t weapon,
                              float modifier, int32_t* rangeBand, vector_3d* point) {
  const MasterComponent* component = weaponComponent(this, weapon);
  if (component == nullptr || (target == nullptr && point == nullptr))
    return notAWeaponChance;
  const vector_3d aim = target != nullptr ? target->getPosition() : *point;
  const float distance = distanceFrom(aim);
  const float skill = moverGunnery(this);

  // This band comes from the common range table, not from the weapon's own limits, and is set even
  // when the shot turns out to be out of range.
  if (rangeBand != nullptr)
    *rangeBand = distance <= WeaponRange[0] ? 0 : distance <= WeaponRange[1] ? 1 : 2;

  if (distance <= component->range[0])
    return -1.0f;
  float chance = modifier;
  if (distance <= component->range[1])
    chance += WeaponFireModifiers[0];
  else if (distance <= component->range[2])
    chance += WeaponFireModifiers[1];
  else if (distance <= component->range[3])
    chance += WeaponFireModifiers[2];
  else
    return -1.0f;

  const bool walkerTarget = target != nullptr && target->objectClass == BattleVornClass;
  // Only a BattleVornClass target takes the aimed modifier: location 0 uses entry 3, locations 1
  // to 3 entry 4, and 4 to 7 entry 5.
  if (aimedLocation >= 0 && aimedLocation <= 7 && walkerTarget)
    chance += WeaponFireModifiers[aimedLocation == 0 ? 3 : aimedLocation <= 3 ? 4 : 5];

  // An aimed shot at such a target skips this block and so gets no bonus for a still target.
  if ((aimedLocation == -1 || !walkerTarget) && target != nullptr) {
    if (isUnitClass(target->objectClass)) {
      // The id is compared as well, since a new object could occupy the address of an old one.
      if (target != lastChanceTarget || static_cast<int32_t>(target->id) != lastChanceTargetId) {
        lastChanceTarget = target;
        lastChanceTargetId = static_cast<int32_t>(target->id);
        stillTime = 0.0f;
        stillTimeTurn = turn;
      } else if (isMoving(target->getVelocity())) {
        stillTime = 0.0f;
        stillTimeTurn = turn;
      } else if (stillTimeTurn != turn) {
        // Rating every weapon in one frame must not age the target once per weapon.
        stillTime += frameLength;
        stillTimeTurn = turn;
      }
      // The bonus grows with time: 3 of a limit of 10 gives 0.3 of entry 23, and past the limit it
      // stays at the full entry.
      if (stillTime > 0.0f) {
        // A zero limit means no time is needed: the full bonus at once.
        const float ratio =
            MaxStationaryTime > 0.0f ? std::min(1.0f, stillTime / MaxStationaryTime) : 1.0f;
        chance += ratio * WeaponFireModifiers[23];
      }
    } else {
      chance += WeaponFireModifiers[6];
    }
  }
  // Modifiers are percentages of the skill: a sum of -20 at skill 50 gives 80 * 0.01 * 50 = 40.
  // The result is not clamped.
  return (chance + 100.0f) * 0.01f * skill;
}
