#include "world/StructureObjectTypes.h"

ObjectType* makeTreeType() { return nullptr; }
