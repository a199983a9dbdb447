// The game routines of damage, health and repair: damage against capacities, armour sums,
// pilot wounds, weapon hits handed to objects, health percentages and field repair.

#include <algorithm>
#include <cmath>
#include <vector>

#include "qel/QelClampToInteger.h"
#include "qel/QelDamageRules.h"
#include "qel/QelFacets.h"
#include "qel/QelIds.h"
#include "qel/QelObjectClasses.h"
#include "qel/QelRoutineFamilies.h"

using namespace qelids;

namespace {

// The wound table in QelDamageRules.cpp has entries for 0 to 6 only, so this limit and the one
// there belong together.
constexpr int32_t maxWounds = 6;
// The most damage one weapon hit carries.
constexpr float maxHitDamage = 255.0f;

// The send flag a hit goes with: 0 in a single-player game, 1 on a multiplayer server; a
// multiplayer client leaves hits to the server (-1).
int32_t hitSendFlag() {
  QelMultiplayer& multiplayer = qelMultiplayer();
  if (!multiplayer.isGame())
    return 0;
  return multiplayer.isServer() ? 1 : -1;
}

// Because of the cut after each location, fractions never add up: two locations of 10.6 give 10,
// then 20, not 21.
void getArmorPoints(const QelRunArgs& args, StackItem& result) {
  GameObject* unit = asMover(byPart(args.integer(0)));
  int32_t sum = 0;
  if (unit != nullptr) {
    QelDamage& damage = qelDamage();
    const int32_t count = damage.armorCount(unit);
    // Each location joins the running sum, which is cut to an integer each time.
    for (int32_t location = 0; location < count; ++location)
      sum = clampToInteger(static_cast<double>(sum) + damage.armor(unit, location));
  }
  result.integer = sum;
}

// Sums in 64 bits and limits once at the end, so many large maxima cannot overflow on the way.
void getMaxArmor(const QelRunArgs& args, StackItem& result) {
  GameObject* unit = asMover(byPart(args.integer(0)));
  int64_t sum = 0;
  if (unit != nullptr) {
    QelDamage& damage = qelDamage();
    const int32_t count = damage.armorCount(unit);
    for (int32_t location = 0; location < count; ++location)
      sum += damage.maxArmor(unit, location);
  }
  result.integer = clampToInteger(static_cast<double>(sum));
}

// Null means either that the id is no unit or that the unit has no pilot; the wound routines treat
// both alike.
VornRider* pilotOfUnit(int32_t id) {
  GameObject* unit = asMover(byPart(id));
  return unit != nullptr ? qelObjects().pilotOf(unit) : nullptr;
}

// A missing pilot reads as 0, the same answer as an unwounded one.
void getPilotWounds(const QelRunArgs& args, StackItem& result) {
  VornRider* pilot = pilotOfUnit(args.integer(0));
  result.real = pilot != nullptr ? qelDamage().pilotWounds(pilot) : 0.0f;
}

void setPilotWounds(const QelRunArgs& args, StackItem&) {
  if (VornRider* pilot = pilotOfUnit(args.integer(0)))
    qelDamage().setPilotWounds(pilot,
                               static_cast<float>(std::clamp(args.integer(1), 0, maxWounds)));
}

// byPart may find nothing; takesDamageRoutines refuses null itself, so no separate test is needed.
GameObject* damageableObject(int32_t id) {
  GameObject* object = byPart(id);
  return qeldamage::takesDamageRoutines(object) ? object : nullptr;
}

void getObjectDamagePoints(const QelRunArgs& args, StackItem& result) {
  GameObject* object = damageableObject(args.integer(0));
  result.integer = object != nullptr ? clampToInteger(qelDamage().damage(object)) : 0;
}

// 0 can mean an unsuitable object or one without a capacity.
void getObjectMaxDamage(const QelRunArgs& args, StackItem& result) {
  GameObject* object = damageableObject(args.integer(0));
  result.integer = object != nullptr ? qeldamage::capacity(object) : 0;
}

void getObjectDamage(const QelRunArgs& args, StackItem& result) {
  GameObject* object = damageableObject(args.integer(0));
  if (object == nullptr) {
    result.integer = 0;
    return;
  }
  const double damage = qelDamage().damage(object);
  const int32_t cap = qeldamage::capacity(object);
  // Without a capacity the damage is scaled as if the capacity were 1. The percentage is rounded
  // down and not capped at 100: 50 of 120 gives 41, while 150 of 120 gives 125.
  const double percent = cap > 0 ? 100.0 * damage / cap : damage * 100.0;
  result.integer = clampToInteger(std::floor(percent));
}

// Can only raise damage, never lower it, because it works by dealing hits. Percentages above 100
// count as 100; zero, negative values and multiplayer clients leave the object alone.
void setObjectDamage(const QelRunArgs& args, StackItem&) {
  GameObject* object = damageableObject(args.integer(0));
  const int32_t percent = std::min(args.integer(1), 100);
  const int32_t send = hitSendFlag();
  if (object == nullptr || percent <= 0 || send < 0)
    return;
  const int32_t cap = qeldamage::capacity(object);
  if (cap <= 0)
    return;
  QelDamage& damage = qelDamage();
  const double missing = static_cast<double>(cap) * percent / 100.0 - damage.damage(object);
  // Written as a negated test so that a NaN also ends here, before the conversion to an integer
  // below.
  if (!(missing > 0.0))
    return;
  // One hit carries at most 255: a larger raise goes as full hits and one for the rest.
  const int64_t fullHits = static_cast<int64_t>(missing / maxHitDamage);
  // With capacity 1000, 80 percent and 100 damage already taken, 700 is missing: two full hits
  // make 510 and the rest is 190.
  const double rest = missing - static_cast<double>(fullHits) * maxHitDamage;
  QelWeaponHit hit;
  hit.damage = maxHitDamage;
  for (int64_t i = 0; i < fullHits; ++i)
    damage.takeWeaponHit(object, hit, send);
  if (rest > 0.0) {
    hit.damage = static_cast<float>(rest);
    damage.takeWeaponHit(object, hit, send);
  }
}

// Answers -1 without an attacker, -2 without a target, the number of units for a list and 1 for a
// single object. The attacker is checked first, so -1 wins when both are missing.
void damageObject(const QelRunArgs& args, StackItem& result) {
  GameObject* attacker = single(args.integer(1));
  if (attacker == nullptr) {
    result.integer = -1;
    return;
  }
  const float amount = args.real(3);
  QelWeaponHit hit;
  hit.attacker = attacker;
  hit.component = args.integer(2);
  // NaN is handled before the clamp because std::clamp would hand it through unchanged.
  hit.damage = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, maxHitDamage);
  hit.location = args.integer(4);
  hit.angle = args.real(6);
  const int32_t send = hitSendFlag();
  QelDamage& damage = qelDamage();
  std::vector<GameObject*> targets;
  if (unitList(args.integer(0), targets)) {
    // A multiplayer client deals no hit but still gets the count, so the script's answer does not
    // depend on the machine it runs on.
    if (send >= 0)
      for (GameObject* unit : targets)
        damage.takeWeaponHit(unit, hit, send);
    result.integer = static_cast<int32_t>(targets.size());
    return;
  }
  GameObject* target = single(args.integer(0));
  if (target == nullptr) {
    result.integer = -2;
    return;
  }
  if (send >= 0)
    damage.takeWeaponHit(target, hit, send);
  result.integer = 1;
}

// healthFactor answers 0 for null, so an unknown id reads as 0 percent.
void getUnitStatus(const QelRunArgs& args, StackItem& result) {
  result.real = 100.0f * qeldamage::healthFactor(byPart(args.integer(0)));
}

// Other classes are ignored without a sign to the script, as the routine sets no result.
void repair(const QelRunArgs& args, StackItem&) {
  GameObject* unit = byPart(args.integer(0));
  if (unit != nullptr && qelObjects().objectClass(unit) == qelclass::walkingMachine)
    qeldamage::spendRepairPoints(unit, args.real(1));
}

void getRepairState(const QelRunArgs& args, StackItem& result) {
  GameObject* unit = asMover(byPart(args.integer(0)));
  result.integer = unit != nullptr ? qeldamage::repairState(unit) : 0;
}

} // namespace

// Returns null for a key that belongs to no routine here; the keys have gaps, so a range test
// cannot replace the switch.
QelRunFunction qelDamageRoutine(int32_t key) {
  switch (key) {
  case 101:
    return damageObject;
  case 145:
    return getArmorPoints;
  case 146:
    return getMaxArmor;
  case 148:
    return getPilotWounds;
  case 149:
    return setPilotWounds;
  case 151:
    return getObjectDamagePoints;
  case 152:
    return getObjectMaxDamage;
  case 153:
    return getObjectDamage;
  case 154:
    return setObjectDamage;
  case 189:
    return getUnitStatus;
  case 190:
    return repair;
  case 192:
    return getRepairState;
  default:
    return nullptr;
  }
}
