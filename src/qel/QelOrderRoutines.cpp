// The game routines of orders.

#include "qel/QelRoutineFamilies.h"

QelRunFunction qelOrderRoutine(int32_t) { return nullptr; }
