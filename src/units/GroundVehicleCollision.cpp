// Ground vehicle collisions with units, buildings, trees and train cars, and its destruction.

#include "units/GroundVehicleType.h"

int32_t GroundVehicleType::handleCollision(GameObject*, GameObject*) { return 0; }
int32_t GroundVehicleType::handleDestruction(GameObject* unit, GameObject* attacker) {
  return ObjectType::handleDestruction(unit, attacker);
}
