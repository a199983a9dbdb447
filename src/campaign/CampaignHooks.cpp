// Mission play reaches the logistics controller through missionHooks. Starting the
// controller is left to the screens layer: mission play enters its logistics state as soon as
// a controller is made, and without the screens nothing would ever leave that state, so the
// game would stall there. Every other entry is safe headless and acts only while a controller
// exists.

#include <strings.h>

#include <cstring>
#include <string>

#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsHeap.h"
#include "campaign/LogisticsScreenHooks.h"
#include "campaign/MissionLogisticsBridge.h"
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

void showMessage(const char* text) {
  if (logisticsScreenHooks.messageBox != nullptr)
    logisticsScreenHooks.messageBox(text);
}

// A launch that fails stays in logistics with the reason shown.
int32_t prepareLaunch(const char* name, const char* copyName) {
  if (globalLogPtr == nullptr)
    return 0;
  clearLogisticsError();
  const int32_t result = globalLogPtr->prepareScenario(name, copyName);
  if (result != 0) {
    const std::string reason = logisticsErrorText();
    showMessage(reason.empty() ? " Could not prepare the mission " : reason.c_str());
  }
  return result;
}

int32_t writeMissionResults(const char* scenarioName) {
  return MissionLogisticsBridge().missionResultsStartingOvtWriter(scenarioName);
}

// The start file written at the launch ("start%d.pkk"): a won mission's results merge into it.
// One that does not load leaves the player at the main menu with the reason.
void loadStartFile(const char* file, int32_t failed) {
  if (globalLogPtr == nullptr || file == nullptr)
    return;
  std::string name = file;
  if (name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".pkk") == 0)
    name.resize(name.size() - 4);
  clearLogisticsError();
  if (globalLogPtr->loadCampaign(name.c_str(), ".pkk", failed, 0) == 0)
    return;
  const std::string reason = logisticsErrorText();
  showMessage(reason.empty() ? (" Could not load campaign file " + name).c_str() : reason.c_str());
  if (missionHooks.showMainMenu != nullptr)
    missionHooks.showMainMenu();
}

int32_t deployedTonnage() { return curDeployTonnage; }
int32_t deployLimit() { return maxDeployTonnage; }

} // namespace

void installCampaignHooks() {
  missionHooks.destroyLogistics = destroyController;
  missionHooks.logisticsExists = controllerExists;
  missionHooks.getCurrentMission = readCurrentMission;
  missionHooks.setMissionIndex = setMissionIndex;
  missionHooks.prepareScenario = prepareLaunch;
  missionHooks.writeResults = writeMissionResults;
  missionHooks.loadCampaign = loadStartFile;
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
  missionHooks.prepareScenario = nullptr;
  missionHooks.writeResults = nullptr;
  missionHooks.loadCampaign = nullptr;
  missionHooks.logisticsHeap = nullptr;
  missionHooks.curDeployTonnage = nullptr;
  missionHooks.maxDeployTonnage = nullptr;
}
