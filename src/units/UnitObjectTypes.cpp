#include "units/UnitObjectTypes.h"

#include "units/BattleVornType.h"

namespace {

ObjectType* makeBattleVornType() { return new BattleVornType; }

} // namespace

void registerUnitObjectTypes() { registerObjectTypeClass(2, makeBattleVornType); }
