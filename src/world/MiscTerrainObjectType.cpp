// The MiscTerrainObject type class.

#include "world/StructureObjectTypes.h"

ObjectType* makeMiscTerrainObjectType() { return nullptr; }

void forestEdgeFireEnded(GameObject*) {}
int32_t miscTerrainPlacementError() { return 0; }
