#pragma once
// The look ahead along a unit's path that stops it short of a crash, shared by the walking
// machine and the ground vehicle: both read the same Mover and Pilot fields.

#include <cstdint>

class Mover;

// Pauses the path, or has the pilot think a new one, when the next steps are locked, blocked
// by another unit, a diagonal between two locked cells, or cross a closed gate at index
// `nearestGate` or later of the two steps ahead (the vehicle stops only before a gate beyond
// the next step). A pause lasts the unit's yield time and ends once the way is clear. 1 while
// the unit holds back.
int32_t avoidCrash(Mover& unit, int32_t nearestGate);
