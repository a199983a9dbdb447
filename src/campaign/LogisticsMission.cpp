// The current mission's briefing data: tonnage limit, briefing text, map and drop zones.

#include <cstring>
#include <string>

#include "app/SystemConfig.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsFiles.h"
#include "campaign/LogisticsHeap.h"
#include "campaign/LogisticsScreenHooks.h"
#include "core/VarEzaFile.h"
#include "mission/Mission.h"
#include "mission/MissionHooks.h"

namespace {

// Without the hook installed the game counts as single player.
bool multiplayerGame() { return missionHooks.multiplayer != nullptr && missionHooks.multiplayer(); }

// The base name of a file in the missions folder: no folder, drive or parent step.
bool plainName(const char* name) {
  // Two dots are refused anywhere in the name, so "a..b" fails as well as "..", while "brief.txt"
  // passes.
  if (name[0] == '\0' || std::strcmp(name, ".") == 0 || std::strstr(name, "..") != nullptr)
    return false;
  // The cast to unsigned keeps characters above 127 from counting as negative, and so as control
  // characters, where char is signed.
  for (const char* c = name; *c != '\0'; ++c)
    if (*c == '/' || *c == '\\' || *c == ':' || static_cast<unsigned char>(*c) < 32)
      return false;
  return true;
}

// Answers an empty name when there is no mission or its scenario id lies outside the list of
// names; getCurrentMission turns that into a failure.
std::string currentMissionName(const Logistics& log, bool multiplayer) {
  if (multiplayer)
    return log.multiplayerMissionName != nullptr ? log.multiplayerMissionName : "";
  if (mission == nullptr || mission->scenarioId < 0 ||
      static_cast<size_t>(mission->scenarioId) >= mission->scenarioNames.size())
    return {};
  return mission->scenarioNames[static_cast<size_t>(mission->scenarioId)];
}

// A zone's units leave their slots with it.
void clearZones(Logistics& log, bool multiplayer) {
  for (DropSlot& slot : log.dropSlots) {
    // The units are marked as not deployed before the slot is reset, because the reset drops the
    // pointers to them.
    if (slot.vorn != nullptr)
      slot.vorn->deployed = 0;
    if (slot.vehicle != nullptr)
      slot.vehicle->deployed = 0;
    // In multiplayer the flag is carried over the reset, since the mission block does not supply
    // it. In single player it starts at 0 and is filled from the block later.
    const int32_t enabled = multiplayer ? slot.enabled : 0;
    slot = DropSlot{};
    slot.enabled = enabled;
  }
  for (int32_t z = 0; z < missionZoneCount; ++z)
    log.zoneX[z] = log.zoneY[z] = 0.0f;
  for (SlotPlace& place : log.slotPlaces)
    place = SlotPlace{};
  log.numDropZones = 0;
}

} // namespace

// Empties the slots and zones, reads the mission's block into a local record, checks it and only
// then takes it. After a failure the slots and zones stay empty, while the tonnage limit, briefing
// name and map name are still those of the mission before.
int32_t Logistics::getCurrentMission() {
  const bool multiplayer = multiplayerGame();
  clearZones(*this, multiplayer);

  const std::string name = currentMissionName(*this, multiplayer);
  if (name.empty())
    return logisticsFail(logisticsNoFile, " No current mission ");
  VarEzaFile file;
  if (file.open((missionPath + name + ".ovt").c_str()) != 0)
    return logisticsFail(logisticsNoFile, " Could not open mission file ", name.c_str());

  MissionCampaignBlock block;
  if (const int32_t result =
          readMissionCampaignBlock(file, multiplayer, homeTeamPlayers, homeTeam, block);
      result != 0)
    return result;
  if (!plainName(block.briefingFileName))
    return logisticsFail(logisticsBadFile, " Bad BriefingFile variable in mission file ");
  // The copy is made before any member changes, so a full heap leaves the old map name in use.
  char* map = logCopyText(block.mapFileName, sizeof block.mapFileName);
  if (map == nullptr)
    return logisticsFail(logisticsNoMemory, " Not enough memory for the map file name ");

  maxDeployTonnage = block.maxTonnage;
  std::memcpy(briefingFileName, block.briefingFileName, sizeof briefingFileName);
  // The old text is freed only now that its replacement exists.
  logFree(mapFileName);
  mapFileName = map;
  numDropZones = block.numDropZones;
  for (int32_t z = 0; z < missionZoneCount; ++z) {
    zoneX[z] = block.zoneX[z];
    zoneY[z] = block.zoneY[z];
  }
  for (int32_t s = 0; s < missionSlotCount; ++s)
    slotPlaces[s] = {block.offsetX[s], block.offsetY[s], block.rotation[s]};
  // The drop slots are the home side's zones: the Kesh side's are the mission's 3 to 5.
  const int32_t firstZone = multiplayer && homeTeam == 1 ? dropZoneCount : 0;
  // Maps the side's own slots onto the mission's numbering. With four slots to a zone, slot 5 of
  // the home side 1 lies in zone 3 + 5 / 4 = 4 and takes place 4 * 4 + 1 = 17; for the other side
  // it is zone 1 and place 5.
  for (int32_t s = 0; s < dropSlotCount; ++s) {
    const int32_t zone = firstZone + s / dropZoneSlots;
    DropSlot& slot = dropSlots[s];
    if (!multiplayer)
      slot.enabled = block.slotEnabled[s];
    else if (zone >= numDropZones)
      slot.enabled = 0; // the player's share reaches past the side's zones: nowhere to stand
    // Places of zones the mission does not have are zero, because the block record starts out
    // zeroed, so a switched-off slot gets zero offsets and rotation.
    const SlotPlace& place = slotPlaces[zone * dropZoneSlots + s % dropZoneSlots];
    slot.offsetX = place.offsetX;
    slot.offsetY = place.offsetY;
    slot.rotation = place.rotation;
  }

  // The screen hooks run last, when the new mission's data is complete; each may be absent.
  if (logisticsScreenHooks.showBriefingText != nullptr)
    logisticsScreenHooks.showBriefingText(briefingFileName);
  if (logisticsScreenHooks.drawBriefingBackground != nullptr)
    logisticsScreenHooks.drawBriefingBackground();
  return 0;
}
