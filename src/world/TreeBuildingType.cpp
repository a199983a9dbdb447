#include "world/StructureObjectTypes.h"

ObjectType* makeTreeBuildingType() { return nullptr; }
