// Infantry collisions with units, buildings and trees, and its destruction.

#include "units/ZozazudidType.h"

int32_t ZozazudidType::handleCollision(GameObject*, GameObject*) { return 0; }
int32_t ZozazudidType::handleDestruction(GameObject* unit, GameObject* attacker) {
  return ObjectType::handleDestruction(unit, attacker);
}
