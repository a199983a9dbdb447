// Mission play reaches the logistics controller through missionHooks. Starting the
// controller is left to the screens layer: mission play enters its logistics state as soon as
// a controller is made, and without the screens nothing would ever leave that state, so the
// game would stall there. Every other entry is safe headless and acts only while a controller
// exists.

#include "campaign/Logistics.h"
#include "campaign/LogisticsHeap.h"
#include "mission/MissionHooks.h"

namespace {

void destroyController() {
  Logistics* log = globalLogPtr;
  if (log == nullptr)
    return;
  log->destroy();
  delete log;
  globalLogPtr = nullptr;
}

bool controllerExists() { return globalLogPtr != nullptr; }

void readCurrentMission() {
  if (globalLogPtr != nullptr)
    globalLogPtr->getCurrentMission();
}

void setMissionIndex(int32_t index) {
  if (globalLogPtr != nullptr)
    globalLogPtr->currentMissionIndex = index;
}

UserHeap* heapWhileLogistics() { return globalLogPtr != nullptr ? logisticsHeap() : nullptr; }

int32_t deployedTonnage() { return curDeployTonnage; }
int32_t deployLimit() { return maxDeployTonnage; }

} // namespace

void installCampaignHooks() {
  missionHooks.destroyLogistics = destroyController;
  missionHooks.logisticsExists = controllerExists;
  missionHooks.getCurrentMission = readCurrentMission;
  missionHooks.setMissionIndex = setMissionIndex;
  missionHooks.logisticsHeap = heapWhileLogistics;
  missionHooks.curDeployTonnage = deployedTonnage;
  missionHooks.maxDeployTonnage = deployLimit;
}

void removeCampaignHooks() {
  missionHooks.createLogistics = nullptr;
  missionHooks.destroyLogistics = nullptr;
  missionHooks.logisticsExists = nullptr;
  missionHooks.getCurrentMission = nullptr;
  missionHooks.setMissionIndex = nullptr;
  missionHooks.logisticsHeap = nullptr;
  missionHooks.curDeployTonnage = nullptr;
  missionHooks.maxDeployTonnage = nullptr;
}
