/*
 * Pairs class numbers with factories that each return a newly allocated type object, so the object
 * system can make a unit type knowing only its number.
 */
#include "units/UnitObjectTypes.h"

#include "units/BattleVornType.h"
#include "units/GroundVehicleType.h"
#include "units/ZozazudidType.h"

namespace {

ObjectType* makeBattleVornType() { return new BattleVornType; }
ObjectType* makeGroundVehicleType() { return new GroundVehicleType; }
ObjectType* makeZozazudidType() { return new ZozazudidType; }

} // namespace

void registerUnitObjectTypes() {
  registerObjectTypeClass(2, makeBattleVornType);
  registerObjectTypeClass(3, makeGroundVehicleType);
  registerObjectTypeClass(14, makeZozazudidType);
}
