// The MiscTerrainObject type class.

#include "world/StructureObjectTypes.h"

ObjectType* makeMiscTerrainObjectType() { return nullptr; }
