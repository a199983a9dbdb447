/*
 * Holds the single definition of the shared attacker pointer, null at start.
 */
#include "units/UnitDamage.h"

GameObject* BadGuy = nullptr;
