#pragma once
// The repair-bay check behind `getfixed`: whether a unit may drive into a bay and have it
// repaired, and the order that sends it there.

#include <cstdint>

// Codes: 0 the unit's pilot took the order, -1 it refused it (or the unit has no pilot);
// 1 the bay has no refit points left, 2 the bay serves the other kind of unit, 3 the bay serves
// this unit already, 4 another unit, 5 the unit is being serviced already, 6 it needs no refit,
// 7 the unit is no walking machine or ground vehicle, 8 the bay is no repair bay, 9 the bay is
// of another side.
int32_t qelGetFixed(int32_t unitId, int32_t bayId, uint32_t flags);
