#include "world/StructureObjectTypes.h"

ObjectType* makeTrainCarType() { return nullptr; }
