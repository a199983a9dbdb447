// The Turret type class.

#include "world/StructureObjectTypes.h"

ObjectType* makeTurretType() { return nullptr; }
