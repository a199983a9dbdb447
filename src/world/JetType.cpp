#include "world/EffectObjectTypes.h"

ObjectType* makeJetType() { return nullptr; }
