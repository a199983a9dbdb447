/*
 * Moves units in and out of globalLogPtr's drop slots and keeps the deployed marks and
 * curDeployTonnage in line with them. fill checks neither the weight nor whether the slot is free,
 * so firstFree and fits have to be asked before it; empty undoes what it did. Both changing calls
 * end in recountTonnage, which sums the slots afresh instead of adjusting the old total.
 */
#include "frontend/DeploySlots.h"

#include <cmath>

#include "campaign/Logistics.h"

namespace deployslots {

namespace {

// The kind tag alone decides the static_cast, so a part must carry the kind of its real type.
LogVorn* asVorn(LogPart* unit) {
  return unit != nullptr && unit->kind == logPartVorn ? static_cast<LogVorn*>(unit) : nullptr;
}

LogVehicle* asVehicle(LogPart* unit) {
  return unit != nullptr && unit->kind == logPartVehicle ? static_cast<LogVehicle*>(unit) : nullptr;
}

bool validSlot(int32_t slot) { return slot >= 0 && slot < dropSlotCount; }

} // namespace

int32_t slotOf(const LogPart* unit) {
  if (unit == nullptr || globalLogPtr == nullptr)
    return -1;
  for (int32_t s = 0; s < dropSlotCount; ++s) {
    const DropSlot& slot = globalLogPtr->dropSlots[s];
    if (slot.vorn == unit || slot.vehicle == unit)
      return s;
  }
  return -1;
}

bool offered(int32_t slot) {
  return validSlot(slot) && globalLogPtr != nullptr && globalLogPtr->dropSlots[slot].enabled != 0;
}

LogPart* occupant(int32_t slot) {
  if (!validSlot(slot) || globalLogPtr == nullptr)
    return nullptr;
  const DropSlot& drop = globalLogPtr->dropSlots[slot];
  if (drop.vorn != nullptr)
    return drop.vorn;
  return drop.vehicle;
}

// A negative zone searches all slots; otherwise the range is the zone's own, so with four slots
// per zone, zone 1 covers slots 4 to 7.
int32_t firstFree(int32_t zone) {
  const int32_t first = zone < 0 ? 0 : zone * dropZoneSlots;
  const int32_t end = zone < 0 ? dropSlotCount : first + dropZoneSlots;
  if (zone >= dropZoneCount)
    return -1;
  for (int32_t s = first; s < end; ++s)
    if (offered(s) && occupant(s) == nullptr)
      return s;
  return -1;
}

int32_t tonsOf(const LogPart* unit) {
  if (unit == nullptr || !std::isfinite(unit->curTonnage))
    return 0;
  // Tonnages are whole numbers in the profiles; a stray fraction does not count.
  const float tons = unit->curTonnage;
  // The bounds are tested before the cast because converting an out-of-range float to an integer
  // is undefined; 55.9 gives 55 and -3 gives 0.
  return tons <= 0.0f ? 0 : tons >= 1.0e6f ? 1000000 : static_cast<int32_t>(tons);
}

bool fits(const LogPart* unit) {
  if (globalLogPtr != nullptr && globalLogPtr->hammerDown != 0)
    return true;
  // Added in 64 bits so that the sum cannot overflow. Reaching the limit exactly is allowed: 180
  // deployed plus 55 fits a limit of 235, but not 234.
  return int64_t(curDeployTonnage) + tonsOf(unit) <= int64_t(maxDeployTonnage);
}

void markDeployed(LogPart* unit, int32_t value) {
  if (LogVehicle* vehicle = asVehicle(unit); vehicle != nullptr) {
    vehicle->deployed = value;
    return;
  }
  LogVorn* vorn = asVorn(unit);
  if (vorn == nullptr)
    return;
  vorn->deployed = value;
  // A roster pilot is reached by index through assignedWarriors, any other through the machine's
  // own pointer.
  if (!vorn->pilotFromRoster) {
    if (vorn->pilot != nullptr)
      vorn->pilot->deployed = value;
  } else if (vorn->pilotIndex >= 0 && globalLogPtr != nullptr &&
             globalLogPtr->assignedWarriors != nullptr) {
    globalLogPtr->assignedWarriors->setDeployed(vorn->pilotIndex, value);
  }
}

void fill(int32_t slot, LogPart* unit) {
  if (!validSlot(slot) || globalLogPtr == nullptr || unit == nullptr)
    return;
  Logistics& log = *globalLogPtr;
  DropSlot& drop = log.dropSlots[slot];
  if (LogVorn* vorn = asVorn(unit); vorn != nullptr) {
    drop.vorn = vorn;
    drop.vornIndex = log.readyVorns != nullptr ? log.readyVorns->getVornIndex(vorn) : -1;
  } else if (LogVehicle* vehicle = asVehicle(unit); vehicle != nullptr) {
    drop.vehicle = vehicle;
    drop.vehicleIndex =
        log.readyVehicles != nullptr ? log.readyVehicles->getVehicleIndex(vehicle) : -1;
  }
  markDeployed(unit, 1);
  recountTonnage();
}

LogPart* empty(int32_t slot) {
  if (!validSlot(slot) || globalLogPtr == nullptr)
    return nullptr;
  DropSlot& drop = globalLogPtr->dropSlots[slot];
  // Read before the pointers are cleared; for an empty slot it is null, which markDeployed
  // accepts.
  LogPart* unit = occupant(slot);
  drop.vorn = nullptr;
  drop.vornIndex = -1;
  drop.vehicle = nullptr;
  drop.vehicleIndex = -1;
  markDeployed(unit, 0);
  recountTonnage();
  return unit;
}

void recountTonnage() {
  int64_t sum = 0;
  for (int32_t s = 0; s < dropSlotCount; ++s)
    sum += tonsOf(occupant(s));
  curDeployTonnage = sum > INT32_MAX ? INT32_MAX : static_cast<int32_t>(sum);
}

bool isLocal(const LogPart* unit) {
  if (unit == nullptr || globalLogPtr == nullptr)
    return false;
  const Logistics& log = *globalLogPtr;
  if (unit->kind == logPartVorn)
    return log.readyVorns != nullptr &&
           log.readyVorns->getVornIndex(static_cast<const LogVorn*>(unit)) >= 0;
  return log.readyVehicles != nullptr &&
         log.readyVehicles->getVehicleIndex(static_cast<const LogVehicle*>(unit)) >= 0;
}

} // namespace deployslots
