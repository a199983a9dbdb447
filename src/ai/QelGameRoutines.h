#pragma once
// The mission's pilot table as the battle's own code numbers pilots for scripts.

#include <cstdint>

class Pilot;
class VornRider;

// Pilot `index` (1 to count) of the mission's pilot table, null for any other index.
VornRider* qelPilot(int32_t index);
// A pilot's id as scripts see it: its number in the pilot table, 0 for a pilot outside it.
int32_t scriptPilotId(const Pilot* pilot);
