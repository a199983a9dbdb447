/*
 * Works out how much damage an object can take, how fit it still is and how repair points are
 * spread over it. healthFactor picks a formula by object class: walking machines and ground
 * vehicles multiply armour, weapon and pilot factors, while the other classes it handles set
 * damage against a damage level. spendRepairPoints and repairState pass over the same destroyed
 * locations, so what cannot be repaired does not count in the percentage either. Nothing is stored
 * here; values are read and written through qelDamage and qelObjects.
 */
#include "qel/QelDamageRules.h"
#include "qel/QelObjectClasses.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "qel/QelClampToInteger.h"
#include "qel/QelFacets.h"

namespace qeldamage {

namespace {

// Object classes the rules tell apart.

constexpr int32_t destroyedState = 2;
// Also the last index of woundFactors, so changing it means changing the table.
constexpr int32_t maxWounds = 6;

// Pilot wounds 0 to 6 against what the pilot still brings to the fight.
constexpr float woundFactors[maxWounds + 1] = {1.0f, 0.95f, 0.85f, 0.75f, 0.5f, 0.3f, 0.0f};

// Walking-machine armour locations the health reads.
constexpr int32_t head = 0;
constexpr int32_t centreTorso = 1;
constexpr int32_t leftTorso = 2;
constexpr int32_t rightTorso = 3;
constexpr int32_t leftArm = 4;
constexpr int32_t rightArm = 5;
// The three rear locations must stay consecutive and in the order centre, left, right, because
// bodyOfArmor maps them to the front ones by subtraction.
constexpr int32_t rearCentreTorso = 8;
constexpr int32_t rearLeftTorso = 9;
constexpr int32_t rearRightTorso = 10;

bool isMiscKind(int32_t kind) { return kind >= 5 && kind <= 9; }

// Current over maximum armour of some locations together; locations the unit lacks and a
// maximum of 0 count as intact.
float armorRatio(GameObject* unit, std::initializer_list<int32_t> locations) {
  QelDamage& damage = qelDamage();
  const int32_t count = damage.armorCount(unit);
  float current = 0.0f;
  float maximum = 0.0f;
  for (int32_t location : locations) {
    if (location >= count)
      continue;
    current += damage.armor(unit, location);
    maximum += static_cast<float>(damage.maxArmor(unit, location));
  }
  // Sums are divided, not ratios averaged, so large locations weigh more: 10 of 40 with 20 of 20
  // gives 30 / 60 = 0.5, not 0.625.
  return maximum > 0.0f ? current / maximum : 1.0f;
}

// A unit with no weapon maximum gets 1, so it is not rated worthless for that alone and nothing is
// divided by 0.
float weaponRatio(GameObject* unit) {
  QelDamage& damage = qelDamage();
  const float maximum = damage.maxWeaponEffectiveness(unit);
  return maximum > 0.0f ? damage.weaponEffectiveness(unit) / maximum : 1.0f;
}

// A unit without a pilot has no wounds to lower its fighting worth: factor 1.
float woundFactor(GameObject* unit) {
  VornRider* pilot = qelObjects().pilotOf(unit);
  if (pilot == nullptr)
    return 1.0f;
  // The clamp keeps the table index valid whatever the wounds are. Fractions are cut first: 2.7
  // wounds read entry 2, which is 0.85.
  const int32_t wounds = std::clamp(clampToInteger(qelDamage().pilotWounds(pilot)), 0, maxWounds);
  return woundFactors[wounds];
}

bool outOfAction(GameObject* unit) {
  QelObjects& objects = qelObjects();
  return objects.isDisabled(unit) || objects.isDestroyed(unit);
}

// Multiplies factors that are each 1 for an intact machine. Armour loss alone never brings the
// result to 0, but lost weapons or 6 wounds do.
float walkingMachineHealth(GameObject* unit) {
  if (outOfAction(unit))
    return 0.0f;
  QelDamage& damage = qelDamage();
  const float headFactor = 0.4f + 0.6f * armorRatio(unit, {head});
  // The torso is as strong as its weaker face.
  const bool rearWeaker = rearCentreTorso < damage.armorCount(unit) &&
                          damage.armor(unit, rearCentreTorso) < damage.armor(unit, centreTorso);
  // Only the chosen face counts, picked by its armour points and not by its ratio. With no armour
  // left there the factor is 0.5.
  const float centreFactor =
      0.5f * (1.0f + armorRatio(unit, {rearWeaker ? rearCentreTorso : centreTorso}));
  const float sideFactor =
      0.75f + 0.25f * armorRatio(unit, {leftTorso, rightTorso, rearLeftTorso, rearRightTorso});
  const float armFactor = 0.75f + 0.25f * armorRatio(unit, {leftArm, rightArm});
  // The arm factor enters twice, so two stripped arms cost 0.75 * 0.75, leaving about 0.56.
  const float bodyFactor = headFactor * centreFactor * sideFactor * armFactor * armFactor;
  return weaponRatio(unit) * bodyFactor * woundFactor(unit);
}

// Each of the four locations contributes 0.4 when stripped and 1 when intact or absent, so one
// bare location cuts the health to 0.4 and four cut it to about 0.026.
float groundVehicleHealth(GameObject* unit) {
  if (outOfAction(unit))
    return 0.0f;
  float bodyFactor = 1.0f;
  for (int32_t location = 0; location < 4; ++location)
    bodyFactor *= 0.4f + 0.6f * armorRatio(unit, {location});
  return weaponRatio(unit) * bodyFactor * woundFactor(unit);
}

// The damage taken, cut to an integer and capped at the capacity, over the capacity.
float damagedShare(GameObject* object, int32_t cap) {
  // -1 marks "no capacity", since 0 is a real share; healthFactor turns it into 0.
  if (cap <= 0)
    return -1.0f;
  const int32_t taken = std::min(clampToInteger(qelDamage().damage(object)), cap);
  return static_cast<float>(taken) / static_cast<float>(cap);
}

// The raise of one location towards its maximum, taken from the points left.
float raise(float current, int32_t maximum, float& points) {
  // `points` is the caller's remaining budget and shrinks here. With current 3, maximum 10 and 5
  // points, the result is 8 and 0 points are left. A value already above its maximum is returned
  // as it is.
  const float missing = static_cast<float>(maximum) - current;
  if (missing <= 0.0f || !(points > 0.0f))
    return current;
  const float given = std::min(missing, points);
  points -= given;
  return current + given;
}

} // namespace

// The null test must come first, as the object is handed on to hasType and the class queries.
bool takesDamageRoutines(GameObject* object) {
  if (object == nullptr || !qelObjects().hasType(object))
    return false;
  const int32_t objectClass = qelObjects().objectClass(object);
  return qelDamage().isBuilding(object) || objectClass == qelclass::terrainObject ||
         objectClass == qelclass::miscTerrainObject;
}

// Negative levels become 0. Classes not listed, gates and train cars among them, have capacity 0
// here, although healthFactor reads a type level for them.
int32_t capacity(GameObject* object) {
  if (object == nullptr)
    return 0;
  QelDamage& damage = qelDamage();
  switch (qelObjects().objectClass(object)) {
  case qelclass::building:
  case qelclass::terrainObject:
  case qelclass::treeBuilding:
  case qelclass::turret:
    return std::max(damage.typeDamageLevel(object), 0);
  case qelclass::miscTerrainObject: {
    const int32_t kind = damage.miscKind(object);
    return isMiscKind(kind) ? std::max(damage.kindDamageLevel(object, kind), 0) : 0;
  }
  default:
    return 0;
  }
}

// Locations 0 to 7 map to themselves, and the rear ones 8, 9 and 10 to 1, 2 and 3. Anything else
// gives -1.
int32_t bodyOfArmor(int32_t armorLocation) {
  if (armorLocation >= 0 && armorLocation < rearCentreTorso)
    return armorLocation;
  if (armorLocation >= rearCentreTorso && armorLocation <= rearRightTorso)
    return armorLocation - rearCentreTorso + centreTorso;
  return -1;
}

// Armour without a matching body location counts as not destroyed, so it still takes part in
// repair.
bool armorOverDestroyedBody(GameObject* unit, int32_t armorLocation) {
  QelDamage& damage = qelDamage();
  const int32_t body = bodyOfArmor(armorLocation);
  return body >= 0 && body < damage.bodyCount(unit) &&
         damage.bodyState(unit, body) == destroyedState;
}

float healthFactor(GameObject* object) {
  if (object == nullptr)
    return 0.0f;
  QelDamage& damage = qelDamage();
  const int32_t objectClass = qelObjects().objectClass(object);
  switch (objectClass) {
  case qelclass::walkingMachine:
    return walkingMachineHealth(object);
  case qelclass::groundVehicle:
    return groundVehicleHealth(object);
  case qelclass::building:
  case qelclass::treeBuilding: {
    const int32_t cap = damage.typeDamageLevel(object);
    if (cap <= 0)
      return 0.0f;
    // The damage keeps its fraction here, unlike in damagedShare, and damage beyond the level is
    // held at 0 by the line below.
    const float left = (static_cast<float>(cap) - damage.damage(object)) / static_cast<float>(cap);
    return std::max(left, 0.0f);
  }
  case qelclass::miscTerrainObject:
  case qelclass::turret:
  case qelclass::gate: {
    int32_t cap = damage.typeDamageLevel(object);
    if (objectClass == qelclass::miscTerrainObject) {
      // A kind outside 5 to 9 has no capacity: like any object without one, it reports 0.
      const int32_t kind = damage.miscKind(object);
      cap = isMiscKind(kind) ? damage.kindDamageLevel(object, kind) : 0;
    }
    const float share = damagedShare(object, cap);
    // With a level of 50 and damage 12.9, the damage is cut to 12, the share is 0.24 and the
    // health 0.76.
    return share < 0.0f ? 0.0f : 1.0f - share;
  }
  case qelclass::trainCar: {
    // Deliberately the damaged share, not the share left as for every other class: scripts
    // written against this answer test it as it stands.
    const float share = damagedShare(object, damage.typeDamageLevel(object));
    return share < 0.0f ? 0.0f : share;
  }
  default:
    return 0.0f;
  }
}

// Body locations are filled in index order before any armour, so armour gets only what is left.
// With 10 points and 7 missing in the body, 3 reach the armour.
void spendRepairPoints(GameObject* unit, float points) {
  QelDamage& damage = qelDamage();
  const int32_t bodies = damage.bodyCount(unit);
  for (int32_t location = 0; location < bodies && points > 0.0f; ++location) {
    if (damage.bodyState(unit, location) == destroyedState)
      continue;
    const float current = damage.body(unit, location);
    const float raised = raise(current, damage.maxBody(unit, location), points);
    // Writes only a real change, so full locations cause no setBody call.
    if (raised != current)
      damage.setBody(unit, location, raised);
  }
  const int32_t armors = damage.armorCount(unit);
  for (int32_t location = 0; location < armors && points > 0.0f; ++location) {
    if (armorOverDestroyedBody(unit, location))
      continue;
    const float current = damage.armor(unit, location);
    const float raised = raise(current, damage.maxArmor(unit, location), points);
    if (raised != current)
      damage.setArmor(unit, location, raised);
  }
}

// Gives the percentage over body and armour together: 20 of 40 body with 40 of 60 armour is 60.
// When every location is skipped the maximum stays 0 and so does the answer.
int32_t repairState(GameObject* unit) {
  QelDamage& damage = qelDamage();
  double current = 0.0;
  double maximum = 0.0;
  const int32_t bodies = damage.bodyCount(unit);
  for (int32_t location = 0; location < bodies; ++location) {
    if (damage.bodyState(unit, location) == destroyedState)
      continue;
    current += damage.body(unit, location);
    maximum += damage.maxBody(unit, location);
  }
  const int32_t armors = damage.armorCount(unit);
  for (int32_t location = 0; location < armors; ++location) {
    if (armorOverDestroyedBody(unit, location))
      continue;
    current += damage.armor(unit, location);
    maximum += damage.maxArmor(unit, location);
  }
  return maximum > 0.0 ? clampToInteger(100.0 * current / maximum) : 0;
}

} // namespace qeldamage
