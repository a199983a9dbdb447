#include "world/EffectObjectTypes.h"

ObjectType* makeLightType() { return nullptr; }
