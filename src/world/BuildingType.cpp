// The Building type class.

#include "world/StructureObjectTypes.h"

ObjectType* makeBuildingType() { return nullptr; }
