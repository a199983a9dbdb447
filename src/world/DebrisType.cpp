#include "world/EffectObjectTypes.h"

ObjectType* makeDebrisType() { return nullptr; }
