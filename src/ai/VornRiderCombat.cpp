// The pilot's combat: which weapons may fire at the target, and firing them.

#include <cmath>
#include <cstdio>

#include "ai/VornRider.h"
#include "core/Failure.h"
#include "world/GameObject.h"
#include "world/Mover.h"
#include "world/MoverRules.h"
#include "world/WorldState.h"

namespace {

inline constexpr uint32_t combatDebugFlag = 1;
inline constexpr int32_t outOfAmmoMessage = 36;
inline constexpr int32_t openingFireMessage = 37;

// What low ammunition takes off the will to fire: the modifier of the smallest threshold
// (percent of the starting load) the level is below. The table holds (threshold, modifier)
// pairs.
int32_t ammoConservation(float level) {
  int32_t modifier = 0;
  // Starting above 100 lets the first matching pair win, and the comparison then makes the result
  // independent of the pairs' order. With pairs (50, -10) and (25, -30), a level of 0.4 gives -10
  // and 0.2 gives -30.
  int32_t threshold = 101;
  for (int32_t pair = 0; pair < 2; ++pair) {
    const int32_t below = AmmoConservationModifiers[pair * 2];
    if (below < threshold && level < static_cast<float>(below) / 100.0f) {
      threshold = below;
      modifier = AmmoConservationModifiers[pair * 2 + 1];
    }
  }
  return modifier;
}

// Every ammunition type of the unit is spent (an energy weapon's type never is). A unit without
// weapons has nothing to run out of.
bool outOfAmmunition(Mover* unit) {
  const int32_t types = unit->getNumAmmoTypes();
  if (types <= 0)
    return false;
  for (int32_t i = 0; i < types; ++i)
    if (unit->getAmmoTypeTotal(i) > 0)
      return false;
  return true;
}

} // namespace

// Attacking under a combat order closes half the gap to 100, rounded down: a trait of 60 becomes
// 80, and 51 becomes 75. Otherwise the plain trait is returned.
int32_t VornRider::getAggressiveness(int32_t attacking) {
  const int32_t trait = aggressiveness;
  if (attacking != 0 && curTacOrder.isCombatOrder() != 0)
    return trait + (100 - trait) / 2;
  return trait;
}

// Returns how many weapons may fire, or -1 when the unit cannot fire, -2 with nothing to aim at
// and -3 beyond its longest range. A negative result leaves the status array untouched, so check
// the result before reading it. The array needs room for maxPilotWeapons entries.
int32_t VornRider::calcWeaponsStatus(GameObject* target, int32_t* status, vector_3d* point) {
  Mover* unit = vehicle;
  if (unit == nullptr || unit->canFireWeapons() == 0)
    return -1;
  vector_3d aim;
  if (target != nullptr)
    aim = target->getPosition();
  else if (point != nullptr)
    aim = *point;
  else
    return -2;
  const float distance = unit->distanceFrom(aim);
  if (distance > unit->getMaxFireRange())
    return -3;

  // Integer division truncates toward zero, as the will to fire asks.
  const int32_t will = (getAggressiveness(1) - 50) / 5;
  const float arc = unit->getFireArc();
  const int32_t weapons = unit->numWeapons < maxPilotWeapons ? unit->numWeapons : maxPilotWeapons;
  int32_t count = 0;
  // The tests stop at the first failure, so a weapon that is both unready and out of range reads
  // -1. The attack chance is worked out only for weapons that pass them all.
  for (int32_t i = 0; i < weapons; ++i) {
    // Status entries count from 0, but the unit's own calls want the index offset by its first
    // weapon.
    const int32_t weapon = unit->firstWeaponIndex() + i;
    if (unit->isWeaponReady(weapon) == 0) {
      status[i] = -1;
    } else if (unit->getWeaponShots(weapon) < 1) {
      status[i] = -2;
    } else if (unit->weaponInRange(weapon, distance) == 0) {
      status[i] = -3;
    } else if (std::fabs(unit->weaponLocked(weapon, aim)) > arc) {
      status[i] = -4;
    } else {
      const auto chance = static_cast<int32_t>(
          unit->calcAttackChance(target, -1, scenarioTime, weapon, 0.0f, nullptr, point));
      // Aggressiveness 80 under a combat order becomes 90, a will of 8. With a chance of 5 and a
      // modifier of -10 the value is 3, so the weapon may fire; without the order the will is 6,
      // the value 1.
      const int32_t value = will + chance + ammoConservation(unit->getWeaponAmmoLevel(weapon));
      // A chance of 0 or less never hits: the status would not read as "fire" either.
      if (value > 0 && chance > 0) {
        // The chance itself is stored, not the adjusted value: readers take a positive entry as
        // leave to fire.
        status[i] = chance;
        ++count;
      } else {
        status[i] = -5;
      }
    }
  }
  return count;
}

// Works from weaponStatus and weaponsStatusResult as mainDecisionTree filled them earlier in the
// frame; it does not judge the weapons again. Returns 0 when it reaches the firing step and -1
// otherwise.
int32_t VornRider::combatDecisionTree() {
  // Set before the early returns, so a pilot with no valid target also waits a full period before
  // the next try.
  nextCombatUpdate = scenarioTime + CombatUpdateFrequency;
  if (vehicle == nullptr) {
    Assert(0, 0, " Pilot has no vehicle! ");
    return -1;
  }
  Mover* unit = vehicle;
  const bool debugging = (debugFlags & combatDebugFlag) != 0;
  const char* who = callsign != nullptr ? callsign : getName();
  char line[256];
  // Each format passed here must take a string and then a floating-point number, in that order.
  auto say = [&](const char* format) {
    std::snprintf(line, sizeof(line), format, who, static_cast<double>(fireRange));
    debugPrint(line, 1);
  };

  const bool noAmmo = outOfAmmunition(unit);
  GameObject* target = getLastTarget();
  int32_t attackType = 1;
  int32_t aim = -1;
  vector_3d* aimPoint = nullptr;
  const int32_t code = curTacOrder.code;
  const bool attackOrder = curTacOrder.isCombatOrder() != 0;
  if (attackOrder) {
    attackType = attackOrders.type;
    aim = attackOrders.aimLocation;
    // Points into attackOrders itself, and stays null for other orders so that the shot goes by
    // the target alone.
    if (code == attackPointOrder)
      aimPoint = &attackOrders.point;
  }
  // Without an attack order the pilot lets a target beyond its attack radius go.
  if (!attackOrder && target != nullptr &&
      unit->distanceFrom(target->getPosition()) > attackRadius) {
    setLastTarget(nullptr, 0);
    target = nullptr;
  }

  if (target == nullptr) {
    // An attack-point order needs no target object, so it carries on with a null target and the
    // aim point.
    if (code != attackPointOrder) {
      if (debugging)
        say("%s (%.2f) has no attack target.\n");
      return -1;
    }
  } else if (target->isDestroyed() != 0) {
    if (debugging)
      say("%s (%.2f) has a destroyed target.\n");
    return -1;
  } else if (target->isDisabled() != 0 && targetMayBeDisabled == 0) {
    if (debugging)
      say("%s (%.2f) has a disabled target.\n");
    return -1;
  }

  if (noAmmo)
    radioMessage(outOfAmmoMessage, 1);

  const bool canFire = unit->canFireWeapons() != 0;
  // The result must be positive before the entries are read, because a failed calculation leaves
  // older values in them.
  if (canFire && weaponsStatusResult > 0) {
    if (target != nullptr)
      radioMessage(openingFireMessage, 1);
    const int32_t weapons = unit->numWeapons < maxPilotWeapons ? unit->numWeapons : maxPilotWeapons;
    for (int32_t i = 0; i < weapons; ++i)
      if (weaponStatus[i] > 0)
        unit->fireWeapon(target, lastTargetTime, unit->firstWeaponIndex() + i, attackType, aim,
                         aimPoint);
    return 0;
  }

  // From here on nothing but debug text depends on the outcome: the pilot has not fired, and the
  // result is -1.
  if (debugging) {
    if (!canFire) {
      say("%s's (%.2f) vehicle cannot fire now.\n");
    } else if (weaponsStatusResult == 0) {
      // Status -1 to -5 maps to elements 0 to 4: -3, out of range, is counted in element 2.
      int32_t counts[5] = {};
      const int32_t weapons =
          unit->numWeapons < maxPilotWeapons ? unit->numWeapons : maxPilotWeapons;
      for (int32_t i = 0; i < weapons; ++i)
        if (weaponStatus[i] <= -1 && weaponStatus[i] >= -5)
          ++counts[-weaponStatus[i] - 1];
      std::snprintf(line, sizeof(line),
                    "%s (%.2f) has no shot: %d !ready, %d !ammo, %d !inrange, %d !locked, %d "
                    "!chance, %d hot\n",
                    who, static_cast<double>(fireRange), counts[0], counts[1], counts[2], counts[3],
                    counts[4], 0);
      debugPrint(line, 1);
    } else if (weaponsStatusResult == -3) {
      say("%s (%.2f) out of range.\n");
    } else if (weaponsStatusResult == -2) {
      say("%s (%.2f) has no target.\n");
    } else if (weaponsStatusResult == -1) {
      say("%s's (%.2f) vehicle cannot fire now.");
    } else {
      say("%s (%.2f)  cannot fire for unknown reason.\n");
    }
  }
  return -1;
}
