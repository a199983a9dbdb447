// The battlefield's damage for the game routines: units' armour and body tables, weapon
// effectiveness and pilot wounds, structures' damage and capacities, and weapon hits handed
// to objects.

#include <cmath>

#include "ai/QelWorldFacets.h"
#include "ai/VornRider.h"
#include "world/BaseObject.h"
#include "world/MiscTerrainObject.h"
#include "world/Mover.h"
#include "world/SidesUnits.h"
#include "world/TrainCar.h"
#include "world/WeaponChunks.h"

namespace {

// The one place where the armour accessors check their input: null for an object that is no unit,
// for a unit without a table and for a location outside 0 to numArmorLocations - 1.
ArmorLocation* armorAt(GameObject* object, int32_t location) {
  Mover* unit = sides::asMover(object);
  if (unit == nullptr || unit->armorLocations == nullptr || location < 0 ||
      location >= unit->numArmorLocations)
    return nullptr;
  return &unit->armorLocations[location];
}

// The same checks as armorAt, made against the body table and its own count.
BodyLocation* bodyAt(GameObject* object, int32_t location) {
  Mover* unit = sides::asMover(object);
  if (unit == nullptr || unit->bodyLocations == nullptr || location < 0 ||
      location >= unit->numBodyLocations)
    return nullptr;
  return &unit->bodyLocations[location];
}

// Written as a negated test so that NaN gives 0 too. The fraction is dropped, so 2.9 becomes 2.
// The float limit is really 2147483648, and values from there on are capped because casting them
// to int32_t would be undefined.
int32_t toLevel(float value) {
  if (!(value > 0.0f))
    return 0;
  return value >= 2147483647.0f ? INT32_MAX : static_cast<int32_t>(value);
}

// Holds no state, so one instance serves all callers. Armour and body questions about something
// that is no unit get 0 and stores to it are dropped, while methods such as damage and isBuilding
// use the object directly and need a non-null pointer.
class WorldQelDamage final : public QelDamage {
public:
  int32_t armorCount(GameObject* object) override {
    Mover* unit = sides::asMover(object);
    return unit != nullptr && unit->armorLocations != nullptr ? unit->numArmorLocations : 0;
  }
  float armor(GameObject* object, int32_t location) override {
    ArmorLocation* at = armorAt(object, location);
    return at != nullptr ? at->armor : 0.0f;
  }
  int32_t maxArmor(GameObject* object, int32_t location) override {
    ArmorLocation* at = armorAt(object, location);
    return at != nullptr ? at->maxArmor : 0;
  }
  // The value is stored as given, without comparing it with maxArmor.
  void setArmor(GameObject* object, int32_t location, float value) override {
    if (ArmorLocation* at = armorAt(object, location))
      at->armor = value;
  }

  // A negative count reads as 0, so callers can loop up to the result.
  int32_t bodyCount(GameObject* object) override {
    Mover* unit = sides::asMover(object);
    return unit != nullptr && unit->bodyLocations != nullptr && unit->numBodyLocations > 0
               ? unit->numBodyLocations
               : 0;
  }
  float body(GameObject* object, int32_t location) override {
    BodyLocation* at = bodyAt(object, location);
    return at != nullptr ? at->curInternalStructure : 0.0f;
  }
  int32_t maxBody(GameObject* object, int32_t location) override {
    BodyLocation* at = bodyAt(object, location);
    return at != nullptr ? at->maxInternalStructure : 0;
  }
  int32_t bodyState(GameObject* object, int32_t location) override {
    BodyLocation* at = bodyAt(object, location);
    return at != nullptr ? at->damageState : 0;
  }
  void setBody(GameObject* object, int32_t location, float value) override {
    if (BodyLocation* at = bodyAt(object, location))
      at->curInternalStructure = value;
  }

  float weaponEffectiveness(GameObject* object) override {
    Mover* unit = sides::asMover(object);
    return unit != nullptr ? unit->curWeaponEffectiveness : 0.0f;
  }
  // The upper bound is the unit's start value, not a figure from its type.
  float maxWeaponEffectiveness(GameObject* object) override {
    Mover* unit = sides::asMover(object);
    return unit != nullptr ? unit->startWeaponEffectiveness : 0.0f;
  }

  float pilotWounds(VornRider* pilot) override { return pilot->getWounds(); }
  void setPilotWounds(VornRider* pilot, float wounds) override { pilot->wounds = wounds; }

  float damage(GameObject* object) override { return object->getDamage(); }
  bool isBuilding(GameObject* object) override { return object->isBuilding() != 0; }

  // The type test comes first, so a train car without a type also gives 0. Train cars report their
  // own damage points as they are; other objects have a float level that toLevel turns into an
  // integer.
  int32_t typeDamageLevel(GameObject* object) override {
    if (object->type == nullptr)
      return 0;
    if (object->objectClass == TrainCarClass)
      return static_cast<TrainCar*>(object)->getDamagePoints();
    return toLevel(object->getDamageLevel());
  }
  // The answer -1 marks an object of another class.
  int32_t miscKind(GameObject* object) override {
    return object->objectClass == MiscTerrainObjectClass
               ? static_cast<MiscTerrainObject*>(object)->kind
               : -1;
  }
  // The class test has to come before the cast of the type. The kind asked about is the caller's
  // and need not be the object's own.
  int32_t kindDamageLevel(GameObject* object, int32_t kind) override {
    if (object->objectClass != MiscTerrainObjectClass || object->type == nullptr)
      return 0;
    return toLevel(static_cast<MiscTerrainObjectType*>(object->type)->breakLevel(kind));
  }

  // The shot lives on the stack, so the pointer passed on is good only until this call returns.
  void takeWeaponHit(GameObject* object, const QelWeaponHit& hit, int32_t send) override {
    _WeaponShotInfo shot;
    shot.init(hit.attacker, hit.component, hit.damage, hit.location, hit.angle);
    object->handleWeaponHit(&shot, send);
  }
};

} // namespace

// Built on the first call and kept until the program ends; callers must not delete it.
QelDamage* worldQelDamage() {
  static WorldQelDamage damage;
  return &damage;
}
