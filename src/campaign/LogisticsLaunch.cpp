// The launch of a campaign mission: the game is saved automatically, the deployed units and
// their pilots are written as temporary profiles, the bridge is written, and the start file of
// the next campaign step keeps the state the mission's end reloads. Any failure stops the
// launch with its coded error; nothing half-made is handed to the mission.

#include <cstdio>
#include <string>

#include "app/CheckedTableText.h"
#include "app/SystemConfig.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/MissionLogisticsBridge.h"
#include "campaign/SaveName.h"
#include "campaign/ScenarioBridge.h"
#include "core/VarEzaFile.h"
#include "mission/MissionHooks.h"

namespace {

bool multiplayerGame() { return missionHooks.multiplayer != nullptr && missionHooks.multiplayer(); }

inline constexpr int32_t beforeMissionText = 891;

// The operation and mission numbers the master mission file gives the scenario index.
int32_t operationOf(int32_t index, int32_t& operation, int32_t& number) {
  VarEzaFile master;
  if (master.open((missionPath + ::missionName).c_str()) != 0)
    return logisticsFail(logisticsNoFile, " could not open master mission file ");
  if (master.seekBlock("OpInfo") != 0)
    return logisticsFail(logisticsBadFile,
                         " could not find operation information in master mission file ");
  char key[48];
  std::snprintf(key, sizeof key, "Scenario%iOperation", index);
  if (master.readIdLong(key, operation) != 0)
    return logisticsFail(logisticsBadFile,
                         " could not find operation number in master mission file ");
  std::snprintf(key, sizeof key, "Scenario%iMission", index);
  if (master.readIdLong(key, number) != 0)
    return logisticsFail(logisticsBadFile,
                         " could not find mission number in master mission file ");
  return 0;
}

int32_t saveBeforeLaunch(Logistics& log) {
  int32_t operation = 0, number = 0;
  if (const int32_t result = operationOf(log.currentMissionIndex, operation, number); result != 0)
    return result;
  const std::string text =
      formatCheckedTableText(beforeMissionText, "Before_Op%i_Mis%i", {operation, number});
  char name[saveNameMaxLength + 1] = {};
  // A table text that leaves nothing usable falls back to the built-in name.
  if (!sanitizeSaveName(text.c_str(), name, sizeof name))
    std::snprintf(name, sizeof name, "Before_Op%i_Mis%i", operation, number);
  return log.saveCampaign(name);
}

// A failing writer that did not say why still stops the launch with a code and a text.
int32_t writerFailed(int32_t result, const char* text, const char* name) {
  if (logisticsErrorCode() != 0 && logisticsErrorCode() == result)
    return result;
  return logisticsFail(result != 0 && result != -1 ? result : logisticsNoFile, text, name);
}

// Every filled slot in slot order: "vorn%04d" (and "warr%04d" for a walking machine's pilot),
// k counting the filled slots.
int32_t writeTemporaryProfiles(Logistics& log) {
  MissionLogisticsBridge writer;
  int32_t k = 0;
  for (DropSlot& slot : log.dropSlots) {
    char unitName[16], pilotName[16];
    std::snprintf(unitName, sizeof unitName, "vorn%04d", k);
    std::snprintf(pilotName, sizeof pilotName, "warr%04d", k);
    if (slot.vorn != nullptr) {
      LogWarrior* pilot = slot.vorn->pilot;
      if (slot.vorn->pilotFromRoster != 0)
        log.assignedWarriors->getWarriorInfo(slot.vorn->pilotIndex, &pilot);
      if (pilot == nullptr)
        return logisticsFail(logisticsBadFile, " Could not get pilot for vorn ",
                             slot.vorn->profileFileName);
      if (const int32_t r = writer.logisticsVornProfileWriter(unitName, slot.vorn, false); r != 0)
        return writerFailed(r, " Could not write unit profile ", unitName);
      if (const int32_t r = writer.logisticsWarriorProfileWriter(pilotName, pilot); r != 0)
        return writerFailed(r, " Could not write pilot profile ", pilotName);
      ++k;
    } else if (slot.vehicle != nullptr) {
      if (const int32_t r = writer.logisticsVehicleProfileWriter(unitName, slot.vehicle, false);
          r != 0)
        return writerFailed(r, " Could not write vehicle profile ", unitName);
      ++k;
    }
  }
  return 0;
}

} // namespace

int32_t Logistics::prepareScenario(const char* missionName, const char* bridgeName) {
  lastLogisticsMissionState = currentMissionIndex;
  if (multiplayerGame())
    return prepareMultiplayerScenario(missionName, bridgeName);
  clearLogisticsError();
  refreshDropSlots();

  int32_t result = 0;
  if ((result = saveBeforeLaunch(*this)) != 0 || (result = writeTemporaryProfiles(*this)) != 0)
    return result;
  int32_t lent = 0;
  result = writeScenarioBridge(*this, missionName, bridgeName, lent);
  // The lent units are the mission's, not the player's: the start file never holds them.
  removeLentUnits(*this);
  if (result != 0)
    return result;

  char startName[32];
  std::snprintf(startName, sizeof startName, "start%d", currentMissionIndex + 1);
  if ((result = MissionLogisticsBridge().logisticsStartingOvtWriter(startName)) != 0)
    return writerFailed(result, " Could not save logistics data ", startName);
  return 0;
}
