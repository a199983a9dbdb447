// Ground vehicle hits: where a hit lands, how armour and internal structure take it, when the
// vehicle dies or is disabled, whom it tells, and how its combat value and fighting strength
// are rated.

#include <cstdio>

#include "core/Random.h"
#include "units/BattleVornFireRules.h"
#include "units/GroundVehicle.h"
#include "units/VornRules.h"
#include "world/MasterComponent.h"
#include "world/MoverSides.h"
#include "world/ObjectQueue.h"
#include "world/Pilot.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

// Hit kinds the callers pass: a blow from above always lands on the Front.
constexpr int32_t hitFromAbove = 2;
// Shots whose average of two percentile rolls reaches this strike the Turret.
constexpr int32_t turretRoll = 70;

// The cause an ammunition explosion carries in place of a component id; like a weapon it
// counts as a hit by a weapon, every other negative cause (a mine, a collision) does not.
constexpr int32_t ammoExplosionCause = -4;

// Alarms of the pilot.
constexpr int32_t hitByWeaponAlarm = 1;
constexpr int32_t incapacitationAlarm = 6;
constexpr int32_t collisionAlarm = 10;
constexpr int32_t killedTargetAlarm = 12;

bool weaponCause(int32_t cause) { return cause >= 0 || cause == ammoExplosionCause; }

// The location of an attacker's bearing (degrees, negative to the left of the hull).
int32_t locationOfBearing(float bearing) {
  if (bearing >= -45.0f && bearing <= 45.0f)
    return vehicleFront;
  if (bearing > -135.0f && bearing < -45.0f)
    return vehicleLeft;
  if (bearing > 45.0f && bearing < 135.0f)
    return vehicleRight;
  return vehicleRear;
}

// How the hit's attacker is named in the log: a unit by its interface name, any other object
// by its part id.
void describeAttacker(GameObject* attacker, char* text, size_t size) {
  if (attacker == nullptr) {
    std::snprintf(text, size, "attacker?");
    return;
  }
  auto* unit = dynamic_cast<Mover*>(attacker);
  if (unit != nullptr && isUnitClass(attacker->getObjectClass()))
    std::snprintf(text, size, "%s", unit->getIfaceName());
  else
    std::snprintf(text, size, "ID:%d", static_cast<int>(attacker->partId));
}

// Keeps a combat value made from data inside the result.
int32_t wholeValue(float value) {
  if (!(value > -2147483520.0f))
    return value < 0.0f ? INT32_MIN : 0;
  return value < 2147483520.0f ? static_cast<int32_t>(value) : INT32_MAX;
}

} // namespace

int32_t GroundVehicle::calcHitLocation(GameObject* attacker, int32_t, int32_t hitKind, int32_t) {
  if (hitKind == hitFromAbove)
    return vehicleFront;
  const int32_t first = RandomNumber(100);
  const int32_t second = RandomNumber(100);
  if ((first + second) / 2 >= turretRoll)
    return vehicleTurret;
  const float bearing = attacker != nullptr ? relFacingTo(attacker->getPosition(), -1) : 0.0f;
  return locationOfBearing(bearing);
}

int32_t GroundVehicle::handleWeaponHit(_WeaponShotInfo* shot, int32_t sendToNetwork) {
  if (shot == nullptr)
    return 0;
  if (!multiplayerGame() && worldHooks.cantTouchThis != nullptr && *worldHooks.cantTouchThis != 0 &&
      pilot != nullptr && homeTeam != nullptr && pilot->getSide() == moverSides::sideCode(homeTeam))
    return 0;
  if (sendToNetwork != 0 && worldHooks.addWeaponHitChunk != nullptr)
    worldHooks.addWeaponHitChunk(this, shot);
  // -1 is the callers' "no location": the hit is spent without landing.
  if (!(shot->damage > 0.0f) || shot->hitLocation == -1 || isDestroyed() != 0 ||
      bodyLocations == nullptr || armorLocations == nullptr)
    return 0;

  const _WeaponShotInfo saved = *shot;
  int32_t location = shot->hitLocation;
  if (location < 0 || location >= groundVehicleLocations) {
    // Aimed walking-machine locations (5 to 7) and peers' records reach us too: the hit lands
    // where one of ours would.
    location = calcHitLocation(shot->attacker, -1, 0, 0);
    char attacker[64];
    describeAttacker(shot->attacker, attacker, sizeof attacker);
    std::fprintf(stderr, "GVehicle.handleWeaponHit: [%s]%d for %.2f at %d: lands at %d\n", attacker,
                 static_cast<int>(shot->masterId), static_cast<double>(shot->damage),
                 static_cast<int>(shot->hitLocation), static_cast<int>(location));
  }
  const bool wasDisabled = isDisabled() != 0;

  ArmorLocation& armor = armorLocations[location];
  float rest = shot->damage;
  if (armor.armor > 0.0f) {
    if (location == vehicleFront)
      mineSweeper = 0;
    if (rest > armor.armor) {
      rest -= armor.armor;
      armor.armor = 0.0f;
    } else {
      armor.armor -= rest;
      rest = 0.0f;
    }
  }
  if (rest > 0.0f && injureBodyLocation(location, rest) != 0) {
    if (pilot != nullptr)
      pilot->handleAlarm(incapacitationAlarm, 0);
    if (type != nullptr)
      type->handleDestruction(this, nullptr);
  }

  setCurCV(calcCV(0));

  if (!wasDisabled && isDisabled() != 0) {
    if (saved.attacker != nullptr && isUnitClass(saved.attacker->getObjectClass())) {
      Pilot* attackerPilot = saved.attacker->getPilot();
      if (attackerPilot != nullptr)
        attackerPilot->triggerAlarm(killedTargetAlarm, static_cast<uint32_t>(partId));
    }
  } else if (pilot != nullptr) {
    if (saved.attacker != nullptr)
      pilot->triggerAlarm(weaponCause(saved.masterId) ? hitByWeaponAlarm : collisionAlarm,
                          static_cast<uint32_t>(saved.attacker->partId));
    else
      pilot->triggerAlarm(hitByWeaponAlarm,
                          weaponCause(saved.masterId) ? 0u : static_cast<uint32_t>(saved.masterId));
  }
  *shot = saved;
  return 0;
}

int32_t GroundVehicle::injureBodyLocation(int32_t location, float damage) {
  if (location < 0 || location >= groundVehicleLocations || bodyLocations == nullptr)
    return 0;
  BodyLocation& body = bodyLocations[location];
  // A location without structure (the Turret of a vehicle without one) dies of any damage.
  if (!(damage < body.curInternalStructure)) {
    body.curInternalStructure = 0.0f;
    body.damageState = 2;
    return 1;
  }
  body.curInternalStructure -= damage;
  body.damageState =
      body.curInternalStructure > static_cast<float>(body.maxInternalStructure) / 2.0f ? 0 : 1;
  return 0;
}

int32_t GroundVehicle::hitInventoryItem(int32_t item, int32_t) {
  // Vehicle items sit in no critical space: nothing can strike one.
  std::fprintf(stderr, " Vehicles should never suffer inventory item hit: unit %d item %d\n",
               static_cast<int>(partId), static_cast<int>(item));
  return 0;
}

int32_t GroundVehicle::disable(uint32_t cause) {
  const bool wasDisabled = isDisabled() != 0;
  const int32_t result = Mover::disable(cause);
  // A second disable (an ejection from a wreck) must not start the death sequence again.
  if (wasDisabled)
    return result;
  deathTimer = 0.0f;
  makeSmoke();
  return result;
}

int32_t GroundVehicle::calcCV(int32_t max) {
  if (battleRating != -1)
    return battleRating;
  float weapons = 0.0f;
  float rest = 0.0f;
  for (int32_t i = 0; inventory != nullptr && i < getNumInventory(); ++i) {
    if (max == 0 && inventory[i].disabled != 0)
      continue;
    const MasterComponent* component = masterComponent(inventory[i].masterID);
    if (component == nullptr)
      continue;
    if (isWeaponIndex(i) != 0)
      weapons += component->combatValue;
    else if (i < numOther)
      rest += component->combatValue;
  }
  weapons *= maxSpeed / 18.0f;
  for (int32_t i = 0; i < groundVehicleLocations; ++i) {
    if (bodyLocations != nullptr)
      rest += max != 0 ? static_cast<float>(bodyLocations[i].maxInternalStructure)
                       : bodyLocations[i].curInternalStructure;
    if (armorLocations != nullptr)
      rest += max != 0 ? static_cast<float>(armorLocations[i].maxArmor) : armorLocations[i].armor;
  }
  rest += tonnageClass;
  // The first row whose speed limit reaches the vehicle's speed; a faster vehicle takes the last.
  int32_t row = 0;
  while (row < 4 && static_cast<float>(TargetMoveModifierTable[row][0]) < maxSpeed)
    ++row;
  rest += 10.0f * static_cast<float>(TargetMoveModifierTable[row][1]);
  return wholeValue(rest + weapons);
}

float GroundVehicle::getTotalEffectiveness() {
  if (isDestroyed() != 0 || isDisabled() != 0 || armorLocations == nullptr)
    return 0.0f;
  float value = 1.0f;
  // A location without armour to lose (the Turret of a vehicle without one) counts as whole.
  for (int32_t i = 0; i < groundVehicleLocations; ++i)
    value *= 0.4f + 0.6f * ratioOfMaximum(armorLocations[i].armor,
                                          static_cast<float>(armorLocations[i].maxArmor));
  value *= pilotWoundFactor(pilot != nullptr ? pilot->getWounds() : 0.0f);
  int64_t total = 0;
  int64_t start = 0;
  for (int32_t i = 0; ammoTypes != nullptr && i < numAmmoTypes; ++i) {
    total += ammoTypes[i].total;
    start += ammoTypes[i].start;
  }
  value *= ratioOfMaximum(static_cast<float>(total), static_cast<float>(start));
  // Profiles may hold more armour or rounds than their maxima.
  return !(value > 0.0f) ? 0.0f : (value > 1.0f ? 1.0f : value);
}
