#pragma once
// The controller's side of deployment as the deploy blocks change it: which drop slot holds
// which Ready Area unit, the units' and pilots' deployed marks and the deployed tonnage. A
// slot names its unit and the unit's Ready Area list position; every change here keeps the
// three in step, so after each one every filled slot names a Ready Area unit marked deployed
// and curDeployTonnage is the sum of the slot units' tonnages.

#include <cstdint>

struct LogPart;
struct LogVorn;
struct LogVehicle;

namespace deployslots {

// The slot holding the unit, found by the unit (never by a screen position); -1 when none.
int32_t slotOf(const LogPart* unit);
// The mission offers the slot (0 to 11).
bool offered(int32_t slot);
// The unit in the slot (walking machine first), or null.
LogPart* occupant(int32_t slot);
// The first free offered slot of zone 0 to 2, or of all zones in slot order for -1; -1 when
// none is left.
int32_t firstFree(int32_t zone);
// The unit may join the drop slots: the tonnage stays within the mission's limit, or the
// hammer-down flag lifts the limit.
bool fits(const LogPart* unit);
// Whole tons of a unit as the drop weight counts them.
int32_t tonsOf(const LogPart* unit);
// The unit (and a walking machine's pilot) marked deployed or not.
void markDeployed(LogPart* unit, int32_t value);
// Puts the unit into the free slot: the slot names it and its list position, it is marked
// deployed and the tonnage recounted.
void fill(int32_t slot, LogPart* unit);
// Empties the slot: its unit (returned, null when empty) loses its deployed marks and the
// tonnage is recounted.
LogPart* empty(int32_t slot);
// curDeployTonnage from the units in the slots.
void recountTonnage();
// The unit belongs to the local player's Ready Area lists.
bool isLocal(const LogPart* unit);

} // namespace deployslots
