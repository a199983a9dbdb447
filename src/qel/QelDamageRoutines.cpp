// The game routines of damage, health and repair.

#include "qel/QelRoutineFamilies.h"

QelRunFunction qelDamageRoutine(int32_t) { return nullptr; }
