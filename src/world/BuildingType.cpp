// The Building type class.

#include "world/StructureObjectTypes.h"

ObjectType* makeBuildingType() { return nullptr; }

float buildingSpreadBurnSeconds(GameObject*) { return 2.0f; }
