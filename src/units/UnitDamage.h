#pragma once
// What every unit's damage handling shares: the last attacker, kept with the world's state so
// camera drones can name theirs too.

#include "world/WorldState.h"
