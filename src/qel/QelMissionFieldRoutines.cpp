// The mission routines that act on the battlefield.

#include "qel/QelRoutineFamilies.h"

QelRunFunction qelMissionFieldRoutine(int32_t) { return nullptr; }
