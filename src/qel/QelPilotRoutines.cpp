// The game routines of the pilot, its contacts and its unit's weapons.

#include "qel/QelRoutineFamilies.h"

QelRunFunction qelPilotRoutine(int32_t) { return nullptr; }
