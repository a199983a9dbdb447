#include "world/StructureObjectTypes.h"

ObjectType* makeTerrainObjectType() { return nullptr; }
