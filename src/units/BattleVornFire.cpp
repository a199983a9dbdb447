// Weapon fire: the shot's checks and roll, missiles against the target's anti-missile system,
// the scatter of a miss, the effect object that carries the shot, the record a server sends
// and the replay of a received one, and the firepower estimates.

#include <algorithm>

#include "core/Random.h"
#include "units/BattleVorn.h"
#include "units/BattleVornFireEffect.h"
#include "units/BattleVornFireRules.h"
#include "units/UnitWeaponFire.h"
#include "units/WeaponRowFields.h"
#include "world/CameraDrone.h"
#include "world/MasterComponent.h"
#include "world/MoverGroup.h"
#include "world/MoverRules.h"
#include "world/ObjectQueue.h"
#include "world/Pilot.h"
#include "world/SidesUnits.h"
#include "world/WorldState.h"

using namespace weaponRowFields;

namespace {

// Effects in flight from which a replayed record makes no more.
inline constexpr int32_t weaponListLimit = 200;

// The master row of a weapon, or null for an index that is not a weapon.
const MasterComponent* weaponRow(BattleVorn* unit, int32_t weapon) {
  // The index is checked before the inventory is read, so a wrong number cannot reach past the
  // weapons.
  if (unit->isWeaponIndex(weapon) == 0)
    return nullptr;
  return masterComponent(unit->inventory[weapon].masterID);
}

float recycleTime(const MasterComponent* row) { return row->special3; }

int32_t listLength(ObjectQueueNode* list) {
  int32_t count = 0;
  if (list != nullptr)
    for (BaseObject* object = list->head; object != nullptr; object = object->next)
      ++count;
  return count;
}

bool moving(const vector_3d& velocity) {
  return velocity.x != 0.0f || velocity.y != 0.0f || velocity.z != 0.0f;
}

// A weapon's firepower per second as the estimates count it.
float weaponValue(BattleVorn* unit, int32_t weapon) {
  const MasterComponent* row = weaponRow(unit, weapon);
  if (row == nullptr)
    return 0.0f;
  const int32_t missiles = firepowerMissiles(isMissileWeapon(row), missileKind(row),
                                             missileCount(row), ClusterSizeSRM, ClusterSizeLRM);
  return weaponFirepower(shotDamage(row), missiles, recycleTime(row));
}

} // namespace

int32_t BattleVorn::isWeaponWorking(int32_t weapon) {
  if (isWeaponIndex(weapon) == 0)
    return 0;
  // Recycling is not tested here, so a weapon that has just fired still counts in the expected
  // damage.
  return inventory[weapon].disabled == 0 && getWeaponShots(weapon) != 0 ? 1 : 0;
}

float BattleVorn::calcAttackChance(GameObject* target, int32_t aimedLocation, float third,
                                   int32_t weapon, float modifier, int32_t* output,
                                   vector_3d* point) {
  // -1000 is a chance no roll can come under, and calcExpectedTargetDamage drops it as a negative
  // value.
  if (isWeaponIndex(weapon) == 0)
    return -1000.0f;
  if (pilot != nullptr)
    modifier += rankVersusChassisModifier(pilot->getRank(), getVornClass());
  return Mover::calcAttackChance(target, aimedLocation, third, weapon, modifier, output, point);
}

float BattleVorn::weaponLocked(int32_t weapon, vector_3d point) {
  // An index that is no weapon and a weapon without a mount both ask for the facing with -1 in
  // place of a body location.
  const int32_t mount = isWeaponIndex(weapon) != 0 ? inventory[weapon].bodyLocation : -1;
  return relFacingTo(point, mount == noItem ? -1 : mount);
}

// Returns 0 once the weapon has been triggered, hit or miss, and otherwise 1 for a unit in no
// state to fire, 3 for a weapon that is not ready and 4 when the target, range, line of fire or
// ammunition rules the shot out. The refusals all come before the roll, so they cost no
// ammunition, recycle time or practice points.
int32_t BattleVorn::fireWeapon(GameObject* target, float time, int32_t weapon, int32_t fourth,
                               int32_t aimedLocation, vector_3d* point) {
  if (status == moverDisabled || status == moverDestroyed || status == moverPoweringDown ||
      status == moverPoweredDown)
    return 1;
  const int32_t bodyState = getBodyState();
  if (bodyState == 0 || bodyState == 7 || bodyState == 8)
    return 1;
  if (isWeaponReady(weapon) == 0)
    return 3;
  const MasterComponent* row = weaponRow(this, weapon);
  if (row == nullptr)
    return 3;

  float range = 0.0f;
  if (target != nullptr) {
    // A camera drone is safe for its first seconds after launch.
    if (cameraDroneHeldFromFire(target) || target->isDestroyed() != 0 || lineOfSight(target) == 0)
      return 4;
    range = distanceFrom(target->getPosition());
  } else {
    // Without a target the point must be given; this test is what lets the later branches
    // dereference it.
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
  const bool unlimited = shots == unlimitedShots;

  const float entryAngle = target != nullptr ? target->relFacingTo(position, -1) : 0.0f;
  int32_t rangeBand = 0;
  // The chance is cut to a whole number and the roll must be below it: 45.9 becomes 45, so a roll
  // of 44 hits and 45 misses.
  int32_t chance = static_cast<int32_t>(
      calcAttackChance(target, aimedLocation, time, weapon, 0.0f, &rangeBand, point));
  const int32_t roll = RandomNumber(100);

  // Gunnery practice: shots at the other side count in full, any other a tenth.
  const bool enemyTarget = target != nullptr && target->getAlignment() == -1;
  if (target != nullptr && pilot != nullptr) {
    if (enemyTarget)
      pilot->countShot();
    pilot->addSkillPoints(gunnerySkill,
                          enemyTarget ? SkillTry[gunnerySkill] : SkillTry[gunnerySkill] / 10.0f);
  }
  // An aimed shot needs a unit that stands still. Any movement sets the chance to 0 and sends the
  // shot down the miss path, after its practice points have been counted.
  if (aimedLocation != -1 && moving(velocity))
    chance = 0;
  const bool hit = roll < chance;
  int32_t hitLocation = -1;
  if (hit && target != nullptr) {
    if (pilot != nullptr) {
      pilot->countHit();
      pilot->addSkillPoints(gunnerySkill, enemyTarget ? SkillSuccess[gunnerySkill]
                                                      : SkillSuccess[gunnerySkill] / 10.0f);
    }
    if (aimedLocation != -1)
      hitLocation = aimedLocation;
  }
  if (target != nullptr && isUnitClass(target->objectClass) && target->getPilot() != nullptr)
    target->getPilot()->updateAttackerStatus(partId, scenarioTime);
  // Recycling starts before hit and miss part ways, so a streak weapon that leaves early below
  // still has to recycle.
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
      // The target's anti-missile system may stop some or all of the missiles. With 6 fired and 2
      // getting through, the damage is that of two missiles. With none left, carries is false and
      // the volley stays empty, but a server still sends the record.
      if (target != nullptr)
        missilesHit = std::max(target->fireAntiMissileSystem(missilesFired, antiMissileShots), 0);
      damage *= static_cast<float>(missilesHit);
      carries = missilesHit > 0;
    }
    if (target != nullptr) {
      if (hitLocation == -1)
        hitLocation = target->calcHitLocation(this, weapon, 0, fourth);
    } else {
      aimPoint = *point;
      atPoint = true;
    }
    if (carries)
      volley.add(this, masterId, damage, hitLocation, entryAngle);
  } else {
    // A streak weapon that misses holds its missiles: it returns before a shot is deducted, a
    // record is sent or the alarm and the group are told. handleWeaponFire refuses a record of
    // such a miss.
    if (isStreak(row))
      return 0;
    if (!unlimited)
      deductWeaponShot(weapon, 1);
    float damage = shotDamage(row);
    if (missiles) {
      missilesFired = missilesOnMiss(missileCount(row));
      damage *= static_cast<float>(missilesFired);
    }
    const int32_t spread = target != nullptr ? scatterSpreadObject : scatterSpreadPoint;
    aimPoint = target != nullptr ? target->getPosition() : *point;
    // Each axis draws its own offset, so the miss scatters around the target's position at the
    // moment of firing, or around the given point.
    aimPoint.x += static_cast<float>(scatterOffset(missiles, spread));
    aimPoint.y += static_cast<float>(scatterOffset(missiles, spread));
    // From here the miss is a shot at the ground: the record and the effect name aimPoint and no
    // target, the form handleWeaponFire demands of a miss.
    atPoint = true;
    volley.add(this, masterId, damage, -1, entryAngle);
  }

  if (multiplayerServer())
    sendWeaponFireRecord(this, weapon, atPoint ? nullptr : target, atPoint ? &aimPoint : nullptr,
                         hit, entryAngle, missilesFired, missilesHit, antiMissileShots, hitLocation,
                         " Vorn.fireWeapon: Bad WeaponFireChunk (save wfchunk.dbg file now) ");
  if (volley.count > 0)
    carryVolley(this, weapon, atPoint ? nullptr : target, atPoint ? &aimPoint : nullptr,
                hitLocation, volley);
  // A point attack is a single shot.
  if (target == nullptr && pilot != nullptr)
    pilot->clearCurTacOrder(0);

  if (target != nullptr && isUnitClass(target->objectClass) && target->getPilot() != nullptr)
    sides::triggerAlarm(target->getPilot(), 0, static_cast<uint32_t>(partId));
  if (group != nullptr)
    group->handleMateFiredWeapon(static_cast<uint32_t>(partId));
  return 0;
}

// Repeats a shot whose outcome was decided elsewhere: nothing is rolled, and the damage is worked
// out again from the local weapon row and the missile count passed in. It returns 0 in every case,
// so a caller cannot tell a dropped record from a replayed one.
int32_t BattleVorn::handleWeaponFire(int32_t weapon, GameObject* target, vector_3d* point,
                                     int32_t hit, float entryAngle, int32_t, int32_t missilesHit,
                                     int32_t antiMissileShots, int32_t hitLocation) {
  // Everything a peer names is checked before anything changes: a bad record is dropped.
  const MasterComponent* row = weaponRow(this, weapon);
  if (row == nullptr) {
    fireLog("weapon fire: unit %d replays no weapon %d, record dropped", partId, weapon);
    return 0;
  }
  if (hit != 0 && (target == nullptr || hitLocation < -1 || hitLocation > 10)) {
    fireLog("weapon fire: unit %d's hit names no target or location %d, record dropped", partId,
            hitLocation);
    return 0;
  }
  if (hit == 0 && (target != nullptr || point == nullptr)) {
    fireLog("weapon fire: unit %d's miss must name a point and no target, record dropped", partId);
    return 0;
  }
  if (hit == 0 && isStreak(row)) {
    fireLog("weapon fire: unit %d's streak weapon %d missed, record dropped", partId, weapon);
    return 0;
  }
  startWeaponRecycle(weapon);
  if (getWeaponShots(weapon) != unlimitedShots)
    deductWeaponShot(weapon, 1);
  const int32_t masterId = inventory[weapon].masterID;
  float damage = shotDamage(row);
  VornVolley volley;
  if (hit != 0) {
    if (isMissileWeapon(row)) {
      // The target's anti-missile ammunition is taken even when no missile gets through; the early
      // return below then leaves only that, the spent round and the recycling.
      if (antiMissileShots > 0)
        target->reduceAntiMissileAmmo(antiMissileShots);
      if (missilesHit <= 0)
        return 0;
      // The count is held to 15, so a larger number in a record cannot raise the damage: 20
      // missiles count as 15.
      damage *= static_cast<float>(std::min(missilesHit, 15));
    }
    volley.add(this, masterId, damage, hitLocation, entryAngle);
  } else {
    // A miss carries the damage of at least one missile: a count of 0 becomes 1, and 20 becomes
    // 15.
    if (isMissileWeapon(row))
      damage *= static_cast<float>(std::clamp(missilesHit, 1, 15));
    volley.add(this, masterId, damage, -1, entryAngle);
  }
  if (listLength(weaponList) < weaponListLimit)
    carryVolley(this, weapon, hit != 0 ? target : nullptr, hit != 0 ? nullptr : point,
                hit != 0 ? hitLocation : -1, volley);
  if (target == nullptr && pilot != nullptr)
    pilot->clearCurTacOrder(0);
  return 0;
}

// Counts each weapon as if its chance were 100 percent, which puts the total on the scale of
// calcExpectedTargetDamage. Disabled and empty weapons are not left out here. Both estimates write
// expectedDamage, so the field holds the result of whichever finished last.
float BattleVorn::calcMaxTargetDamage() {
  float total = 0.0f;
  for (int32_t weapon = firstWeaponIndex(); weapon < firstWeaponIndex() + numWeapons; ++weapon) {
    const float value = weaponValue(this, weapon) * 100.0f;
    if (value > 0.0f)
      total += value;
  }
  expectedDamage = total;
  return total;
}

float BattleVorn::calcExpectedTargetDamage(GameObject* target) {
  if (pilot == nullptr)
    return 0.0f;
  float third = 0.0f;
  GameObject* last = pilot->getLastTarget();
  // Without a target the pilot's last one stands in. The time on target belongs to that last
  // target alone, so a different one is judged with 0. The early returns leave expectedDamage at
  // its earlier value.
  if (target == nullptr) {
    target = last;
    third = pilot->getLastTargetTime();
  } else if (target == last) {
    third = pilot->getLastTargetTime();
  }
  if (target == nullptr || distanceFrom(target->getPosition()) > getFireRange(-2))
    return 0.0f;
  const int32_t aimed = pilot->getAimedShotLocation();
  float total = 0.0f;
  for (int32_t weapon = firstWeaponIndex(); weapon < firstWeaponIndex() + numWeapons; ++weapon) {
    if (isWeaponWorking(weapon) == 0)
      continue;
    int32_t band = 0;
    const float value = weaponValue(this, weapon) *
                        calcAttackChance(target, aimed, third, weapon, 0.0f, &band, nullptr);
    // A negative chance would eat into the sum of the other weapons, so only positive values
    // count. A weapon worth 2 at a chance of 60 adds 120.
    if (value > 0.0f)
      total += value;
  }
  expectedDamage = total;
  return total;
}

// Multiplies factors for the armour, the pilot's wounds and the weapons left, so one factor of
// zero makes the whole result zero. Armour locations 6 and 7 take no part.
float BattleVorn::getTotalEffectiveness() {
  if (isDestroyed() != 0 || isDisabled() != 0)
    return 0.0f;
  // The factors read locations up to 10, so a shorter set of records would be read past its end.
  if (armorLocations == nullptr || numArmorLocations < vornArmorLocations)
    return 0.0f;
  const auto cur = [this](int32_t location) { return armorLocations[location].armor; };
  const auto max = [this](int32_t location) {
    return static_cast<float>(armorLocations[location].maxArmor);
  };
  float value = centreTorsoFactor(cur(1), max(1), cur(8), max(8));
  value *= armFactor(cur(4) + cur(5), max(4) + max(5));
  value *= sideTorsoFactor(cur(2) + cur(3) + cur(9) + cur(10), max(2) + max(3) + max(9) + max(10));
  value *= headFactor(cur(0), max(0));
  value *= pilotWoundFactor(pilot != nullptr ? pilot->getWounds() : 0.0f);
  // The test avoids a division by zero: a unit that started with no weapon effectiveness keeps its
  // value. With 30 left of 40, the value is multiplied by 0.75.
  if (startWeaponEffectiveness > 0.0f)
    value *= curWeaponEffectiveness / startWeaponEffectiveness;
  return value;
}
