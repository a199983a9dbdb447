#pragma once
// The mission's pilot table as scripts number it: pilots 1 to n in the order of the scenario's
// pilot blocks.

#include <cstdint>

class VornRider;

// Pilot `index` (1 to n); null for any other index.
VornRider* qelTablePilot(int32_t index);
// A pilot's number in the table; 0 for none or a pilot outside it.
int32_t qelPilotNumber(const VornRider* pilot);
