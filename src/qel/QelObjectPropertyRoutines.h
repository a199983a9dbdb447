#pragma once
// The object routines that set an object's properties: sensors, tonnage, explosion values,
// capture flags, building animations and names, and what a side has seen of the terrain. Part
// of the object family's lookup (qelObjectRoutine).

#include <cstdint>

#include "qel/QelRun.h"

// The run function of one of these keys; null for any other key.
QelRunFunction qelObjectPropertyRoutine(int32_t key);
