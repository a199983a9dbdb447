#pragma once
// The scan of a unit's map block for the static objects it runs into, shared by the walking
// machine and the ground vehicle once each has decided that it moves.

#include <cstdint>

class GameObject;

// Proposes a collision with every building, tree or terrain object of the unit's block that
// stands on its vertex and collides. 0 when the unit is off the map's blocks or its block has
// no list, else 1.
int32_t collideWithBlockObjects(GameObject& unit);
