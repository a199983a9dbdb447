#include "units/UnitObjectTypes.h"

#include "units/BattleVornType.h"
#include "units/ZozazudidType.h"

namespace {

ObjectType* makeBattleVornType() { return new BattleVornType; }
ObjectType* makeZozazudidType() { return new ZozazudidType; }

} // namespace

void registerUnitObjectTypes() {
  registerObjectTypeClass(2, makeBattleVornType);
  registerObjectTypeClass(14, makeZozazudidType);
}
