#pragma once
// The part of the logistics state a campaign file replaces, held aside: a load fills a fresh
// set while it is swapped into the controller (the readers reach the controller through
// globalLogPtr) and swaps the old set back when anything fails, so a refused file leaves the
// campaign exactly as it was.

#include <cstdint>

#include "campaign/Logistics.h"

struct CampaignState {
  LogWarriorList* roster = nullptr;
  LogWarriorList* assignedWarriors = nullptr;
  LogVornList* ownedVorns = nullptr;
  LogVornList* readyVorns = nullptr;
  LogVehicleList* ownedVehicles = nullptr;
  LogVehicleList* readyVehicles = nullptr;
  InventoryList* inventory = nullptr;
  InventoryList* purchaseInventory = nullptr;
  PurVornList* vornOffer = nullptr;
  PurVehicleList* vehicleOffer = nullptr;
  PurPilotList* pilotOffer = nullptr;
  char* campaignMovieName = nullptr;
  char* operationMovieName = nullptr;
  DropSlot dropSlots[dropSlotCount];
  int32_t resourcePoints = 0;
  int32_t currentMissionIndex = -1;
  char purchaseFileName[purchaseFileNameSize] = {};
  int32_t nextPilotId = 1;
  int32_t armorRepairCost = 0, internalRepairCost = 0, engineRepairCost = 0;
  int32_t pilotCost[4] = {};
  int32_t operationNumber = 0;
  int32_t movieAutoPlay = 0;

  CampaignState() = default;
  CampaignState(const CampaignState&) = delete;
  CampaignState& operator=(const CampaignState&) = delete;
  // Frees whatever set it holds.
  ~CampaignState() { release(); }

  // Empty lists on the logistics heap; the controller's scalars and drop zones (without their
  // units) as a start. False without room.
  bool makeFresh(const Logistics& log);
  void release();
};

// Exchanges the set held with the controller's.
void swapCampaignState(Logistics& log, CampaignState& state);
