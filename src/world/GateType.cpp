#include "world/StructureObjectTypes.h"

ObjectType* makeGateType() { return nullptr; }
