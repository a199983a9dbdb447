// The game routines of the mission: time, objectives, sound, salvage, strikes and structures.

#include "qel/QelRoutineFamilies.h"

QelRunFunction qelMissionRoutine(int32_t) { return nullptr; }
