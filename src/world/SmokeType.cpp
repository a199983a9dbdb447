#include "world/EffectObjectTypes.h"

ObjectType* makeSmokeType() { return nullptr; }
