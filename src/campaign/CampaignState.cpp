/*
 * Holds the campaign state that is not in use while a load runs, so that a load can be undone. The
 * caller calls makeFresh to build empty lists, swaps them into the controller with
 * swapCampaignState and fills them there. After success this object holds the old set, and after a
 * failure a second swap brings the old set back. Either way release then frees whichever set was
 * left here. A field added to the set has to be handled in makeFresh and swapCampaignState, and
 * also in release when it owns memory.
 */
#include "campaign/CampaignState.h"

#include <cstring>
#include <utility>

#include "campaign/LogisticsHeap.h"

// Releasing first lets an object be used again without leaking its lists, and leaves the offers
// and movie names null. When a list cannot be made, those already made stay held until release or
// the destructor frees them.
bool CampaignState::makeFresh(const Logistics& log) {
  release();
  roster = new LogWarriorList;
  assignedWarriors = new LogWarriorList;
  ownedVorns = new LogVornList;
  readyVorns = new LogVornList;
  ownedVehicles = new LogVehicleList;
  readyVehicles = new LogVehicleList;
  inventory = new InventoryList;
  purchaseInventory = new InventoryList;
  for (int32_t s = 0; s < dropSlotCount; ++s) {
    // The whole slot is copied because settings such as `enabled` must outlive the swap: the quick
    // start reads them. The unit pointers are cleared because they point into the old lists.
    dropSlots[s] = log.dropSlots[s];
    dropSlots[s].vorn = nullptr;
    dropSlots[s].vehicle = nullptr;
    dropSlots[s].vornIndex = dropSlots[s].vehicleIndex = -1;
  }
  resourcePoints = ResourcePoints;
  currentMissionIndex = log.currentMissionIndex;
  std::memcpy(purchaseFileName, log.purchaseFileName, sizeof purchaseFileName);
  nextPilotId = log.nextPilotId;
  armorRepairCost = log.armorRepairCost;
  internalRepairCost = log.internalRepairCost;
  engineRepairCost = log.engineRepairCost;
  std::memcpy(pilotCost, log.pilotCost, sizeof pilotCost);
  operationNumber = log.operationNumber;
  movieAutoPlay = log.movieAutoPlay;
  return roster != nullptr && assignedWarriors != nullptr && ownedVorns != nullptr &&
         readyVorns != nullptr && ownedVehicles != nullptr && readyVehicles != nullptr &&
         inventory != nullptr && purchaseInventory != nullptr;
}

void CampaignState::release() {
  // Units before the pilots their pilot modifiers were read from; nothing names them now.
  for (DropSlot& slot : dropSlots)
    slot.vorn = nullptr, slot.vehicle = nullptr;
  delete ownedVorns;
  delete readyVorns;
  delete ownedVehicles;
  delete readyVehicles;
  delete roster;
  delete assignedWarriors;
  delete inventory;
  delete purchaseInventory;
  delete vornOffer;
  delete vehicleOffer;
  delete pilotOffer;
  logFree(campaignMovieName);
  logFree(operationMovieName);
  // Nulling the pointers makes a second release harmless, such as the destructor's after an
  // explicit call.
  roster = assignedWarriors = nullptr;
  ownedVorns = readyVorns = nullptr;
  ownedVehicles = readyVehicles = nullptr;
  inventory = purchaseInventory = nullptr;
  vornOffer = nullptr;
  vehicleOffer = nullptr;
  pilotOffer = nullptr;
  campaignMovieName = operationMovieName = nullptr;
}

// The exchange is its own inverse, so calling it twice restores both sides. curDeployTonnage is
// not part of the set; the multiplayer load saves and restores it separately.
void swapCampaignState(Logistics& log, CampaignState& state) {
  using std::swap;
  swap(log.roster, state.roster);
  swap(log.assignedWarriors, state.assignedWarriors);
  swap(log.ownedVorns, state.ownedVorns);
  swap(log.readyVorns, state.readyVorns);
  swap(log.ownedVehicles, state.ownedVehicles);
  swap(log.readyVehicles, state.readyVehicles);
  swap(log.inventory, state.inventory);
  swap(log.purchaseInventory, state.purchaseInventory);
  swap(log.vornOffer, state.vornOffer);
  swap(log.vehicleOffer, state.vehicleOffer);
  swap(log.pilotOffer, state.pilotOffer);
  swap(log.campaignMovieName, state.campaignMovieName);
  swap(log.operationMovieName, state.operationMovieName);
  for (int32_t s = 0; s < dropSlotCount; ++s)
    swap(log.dropSlots[s], state.dropSlots[s]);
  swap(ResourcePoints, state.resourcePoints);
  swap(log.currentMissionIndex, state.currentMissionIndex);
  for (int32_t i = 0; i < purchaseFileNameSize; ++i)
    swap(log.purchaseFileName[i], state.purchaseFileName[i]);
  swap(log.nextPilotId, state.nextPilotId);
  swap(log.armorRepairCost, state.armorRepairCost);
  swap(log.internalRepairCost, state.internalRepairCost);
  swap(log.engineRepairCost, state.engineRepairCost);
  for (int32_t i = 0; i < 4; ++i)
    swap(log.pilotCost[i], state.pilotCost[i]);
  swap(log.operationNumber, state.operationNumber);
  swap(log.movieAutoPlay, state.movieAutoPlay);
}
