// Drop slots, the deployment check and the multiplayer share of slots.

#include "campaign/LogListLinks.h"
#include "campaign/Logistics.h"
#include "mission/MissionHooks.h"

namespace {

template <typename List> auto* headOf(List* list) { return list != nullptr ? list->head : nullptr; }

} // namespace

// The record pointer is a slot's identity and the index is derived from it. If another unit is
// pushed in front of a slot's unit at index 0, the slot keeps its unit and its index becomes 1.
void Logistics::refreshDropSlots() {
  for (DropSlot& slot : dropSlots) {
    // A slot filled by index alone (a saved game) takes the unit now at that index.
    if (slot.vorn == nullptr && slot.vornIndex >= 0)
      slot.vorn = logRecordAt(headOf(readyVorns), slot.vornIndex);
    if (slot.vehicle == nullptr && slot.vehicleIndex >= 0)
      slot.vehicle = logRecordAt(headOf(readyVehicles), slot.vehicleIndex);

    slot.vornIndex = slot.vorn != nullptr ? logRecordIndex(headOf(readyVorns), slot.vorn) : -1;
    // The unit is no longer in the Ready Area, so its deployed flag is cleared while the slot
    // still points to it, and then the slot is emptied.
    if (slot.vornIndex < 0 && slot.vorn != nullptr) {
      slot.vorn->deployed = 0;
      slot.vorn = nullptr;
    }
    slot.vehicleIndex =
        slot.vehicle != nullptr ? logRecordIndex(headOf(readyVehicles), slot.vehicle) : -1;
    if (slot.vehicleIndex < 0 && slot.vehicle != nullptr) {
      slot.vehicle->deployed = 0;
      slot.vehicle = nullptr;
    }
  }
}

// Compares addresses only and leaves the unit's own deployed flag alone. Index and pointer are
// cleared together; an index left behind would make refreshDropSlots fill the slot with whichever
// unit stands there now.
void Logistics::forgetDeployed(const LogPart* unit) {
  for (DropSlot& slot : dropSlots) {
    if (slot.vorn != nullptr && slot.vorn == unit) {
      slot.vorn = nullptr;
      slot.vornIndex = -1;
    }
    if (slot.vehicle != nullptr && slot.vehicle == unit) {
      slot.vehicle = nullptr;
      slot.vehicleIndex = -1;
    }
  }
}

// Returns 1 when the deployment may go ahead and 0 at the first unmet requirement. Multiplayer
// passes without looking at the lists.
int32_t Logistics::requiredAssigned() {
  if (missionHooks.multiplayer != nullptr && missionHooks.multiplayer())
    return 1;
  const LogVorn* ready = readyVorns != nullptr ? readyVorns->head : nullptr;
  for (const LogVorn* owned = ownedVorns != nullptr ? ownedVorns->head : nullptr; owned != nullptr;
       owned = owned->next) {
    if (!owned->required)
      continue;
    bool stands = false;
    // A required machine still among the owned ones is satisfied by a deployed Ready Area machine
    // of the same chassis, not necessarily the same record.
    for (const LogVorn* r = ready; r != nullptr && !stands; r = r->next)
      stands = r->chassis == owned->chassis && r->deployed;
    if (!stands)
      return 0;
  }
  for (const LogVorn* r = ready; r != nullptr; r = r->next)
    if (r->required && !r->deployed)
      return 0;
  const LogVehicle* readyVehicle = readyVehicles != nullptr ? readyVehicles->head : nullptr;
  for (const LogVehicle* owned = ownedVehicles != nullptr ? ownedVehicles->head : nullptr;
       owned != nullptr; owned = owned->next) {
    if (!owned->required)
      continue;
    bool stands = false;
    for (const LogVehicle* r = readyVehicle; r != nullptr && !stands; r = r->next)
      stands = r->chassis == owned->chassis;
    if (!stands)
      return 0;
  }
  for (const LogVehicle* r = readyVehicle; r != nullptr; r = r->next)
    if (r->required && !r->deployed)
      return 0;
  return 1;
}

void Logistics::SetupSlotsForMultiplayer(int32_t myIndex, int32_t teammates) {
  // Whole division leaves the remainder to nobody: 10 slots among 3 players would give 3 each,
  // player 1 getting slots 3 to 5 and slot 9 staying disabled. With no teammates or a negative
  // index, no slot is enabled.
  const int32_t share = teammates > 0 ? dropSlotCount / teammates : 0;
  for (int32_t s = 0; s < dropSlotCount; ++s)
    dropSlots[s].enabled =
        share > 0 && myIndex >= 0 && s >= myIndex * share && s < myIndex * share + share ? 1 : 0;
}
