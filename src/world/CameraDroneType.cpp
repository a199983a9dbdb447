#include "world/EffectObjectTypes.h"

ObjectType* makeCameraDroneType() { return nullptr; }
void cameraDroneLaunched(GameObject*) {}
