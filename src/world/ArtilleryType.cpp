// The Artillery type class.

#include "world/StructureObjectTypes.h"

ObjectType* makeArtilleryType() { return nullptr; }
