// A multiplayer mission packet (".MPK"): the costs, the mission to play, the home team's share
// of its points, and the optional quick start that puts pre-set forces into the local
// player's drop slots. The multiplayer state (teams, shares of slots) must exist first.

#include <cstdio>
#include <cstring>
#include <string>

#include "app/SystemConfig.h"
#include "campaign/CampaignLoad.h"
#include "campaign/CampaignState.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/MultiplayerDeployment.h"
#include "campaign/PlainName.h"
#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "mission/Mission.h"
#include "net/GameMessages.h"

namespace {

constexpr size_t quickStartNameSize = 255; // 254 characters

int32_t bad(const char* text, const char* extra = nullptr) {
  return logisticsFail(logisticsBadFile, text, extra);
}

// The hiring costs of the file's costs text ("purchase" unless PurchaseInfo names another).
int32_t readPilotCosts(Logistics& log, VarEzaFile& text) {
  char name[quickStartNameSize + 1] = "purchase";
  if (text.seekBlock("PurchaseInfo") == 0 &&
      text.readIdString("MainPurchaseFile", name, sizeof name) == 0 &&
      (std::strlen(name) >= purchaseFileNameSize || !isPlainBaseName(name)))
    return bad(" could not open purchasing file ", " (not a plain name)");
  VarEzaFile costs;
  if (costs.open((missionPath + name + ".ovt").c_str()) != 0)
    return logisticsFail(logisticsNoFile, " could not open purchasing file ", name);
  if (costs.seekBlock("PilotCosts") != 0)
    return bad("Could not find PilotCosts block in purchasing file");
  static const char* const ranks[4] = {"Green", "Regular", "Veteran", "Elite"};
  static const char* const missing[4] = {"Could not read Green pilot in purchasing file",
                                         "Could not read Regular pilot in purchasing file",
                                         "Could not read Veteran pilot in purchasing file",
                                         "Could not read Elite pilot in purchasing file."};
  int32_t hiring[4] = {};
  for (int32_t r = 0; r < 4; ++r)
    if (costs.readIdLong(ranks[r], hiring[r]) != 0)
      return bad(missing[r]);
  std::memcpy(log.pilotCost, hiring, sizeof hiring);
  return 0;
}

std::string slotKey(int32_t slot, const char* what) { return "Slot" + std::to_string(slot) + what; }

// One pre-set unit of slot `slot`: into the Ready Area (a walking machine with its pilot in the
// assigned list), and into the slot when the tonnage allows. 0 or the coded failure.
int32_t quickStartUnit(Logistics& log, VarEzaFile& text, int32_t slot, uint32_t type) {
  char profile[quickStartNameSize] = {};
  const bool vehicle = type > 2;
  if (text.readIdString(slotKey(slot, "UnitProfile").c_str(), profile, sizeof profile) != 0 ||
      !isPlainBaseName(profile))
    return bad(vehicle ? "could not read vehicle profile string in quickstart"
                       : "could not read vorn profile string in quickstart");
  LogPart* unit = nullptr;
  if (vehicle) {
    LogVehicle* added = nullptr;
    if (const int32_t result = log.readyVehicles->addVehicle(profile, 0, 0, &added); result != 0)
      return result;
    added->assigned = 1;
    unit = added;
  } else {
    char pilotName[quickStartNameSize] = {};
    if (text.readIdString(slotKey(slot, "PilotProfile").c_str(), pilotName, sizeof pilotName) !=
            0 ||
        !isPlainBaseName(pilotName))
      return bad("could not read pilot profile string in quickstart");
    LogVorn* added = nullptr;
    if (const int32_t result = log.readyVorns->addVorn(profile, 0, 0, 1, &added); result != 0)
      return result;
    LogWarrior* pilot = nullptr;
    if (const int32_t result = log.assignedWarriors->addWarrior(pilotName, 0, &pilot);
        result != 0) {
      log.readyVorns->removeVorn(added);
      return result;
    }
    // The new pilot stands first in the assigned list: every other unit's index moves on.
    const int32_t pilotIndex = log.assignedWarriors->getWarriorIndex(pilot);
    for (LogVorn* other = log.readyVorns->head; other != nullptr; other = other->next)
      if (other != added && other->pilotIndex >= pilotIndex)
        ++other->pilotIndex;
    pilot->assigned = 1;
    added->assigned = 1;
    added->pilotIndex = pilotIndex;
    unit = added;
  }
  // A unit over the limit stays in the Ready Area, undeployed (no limit with hammer-down).
  if (log.hammerDown == 0 && curDeployTonnage + unit->curTonnage > maxDeployTonnage)
    return 0;
  DropSlot& target = log.dropSlots[slot];
  if (target.vorn != nullptr || target.vehicle != nullptr)
    return 0;
  curDeployTonnage += static_cast<int32_t>(unit->curTonnage);
  if (vehicle) {
    target.vehicle = static_cast<LogVehicle*>(unit);
    target.vehicle->deployed = 1;
  } else {
    target.vorn = static_cast<LogVorn*>(unit);
    target.vorn->deployed = 1;
    LogWarrior* pilot = nullptr;
    if (log.assignedWarriors->getWarriorInfo(target.vorn->pilotIndex, &pilot) == 0 &&
        pilot != nullptr)
      pilot->deployed = 1;
  }
  log.refreshDropSlots();
  log.SendAddUnitMessage(unit, slot / dropZoneSlots, slot % dropZoneSlots);
  if (peerDeployHooks.ownUnitDeployed != nullptr)
    peerDeployHooks.ownUnitDeployed(unit, slot);
  return 0;
}

} // namespace

int32_t Logistics::loadQuickStart(VarEzaFile& text) {
  curDeployTonnage = 0;
  hammerDown = text.seekBlock("HammerDown1") == 0 ? 1 : 0;
  const bool homeIsKesh = deployment != nullptr && deployment->session.localIsKesh;
  const std::string side = "Side" + std::to_string(homeIsKesh ? 0 : 1) + "Units";
  if (text.seekBlock(side.c_str()) != 0)
    return bad("Could not find SideUnit block in quickstart");
  // Only the local player's share of slots: the same rule as a peer's deployment.
  for (int32_t slot = 0; slot < dropSlotCount; ++slot) {
    if (dropSlots[slot].enabled == 0)
      continue;
    uint32_t data = 0, type = 0;
    if (text.readIdULong(slotKey(slot, "UnitData").c_str(), data) != 0)
      return bad("could not read unitData in quickstart");
    if (data == 0)
      continue;
    if (text.readIdULong(slotKey(slot, "Type").c_str(), type) != 0)
      return bad("could not read unitType in quickstart");
    if (const int32_t result = quickStartUnit(*this, text, slot, type); result != 0)
      return result;
  }
  return 0;
}

void Logistics::SendAddUnitMessage(const LogPart* unit, int32_t zone, int32_t slot) {
  if (multiplayerInitialised == 0 || peerDeployHooks.send == nullptr)
    return;
  DeployForceMessage message;
  if (buildDeployMessage(*this, unit, zone, slot, message))
    peerDeployHooks.send(message);
}

namespace {

int32_t loadMultiplayerInto(Logistics& log, const std::string& path) {
  PacketFile file;
  VarEzaFile text;
  int32_t result = openCampaignText(
      file, path, text, " campaign file NOT Valid! ", " could not find initial campaign file ",
      " could not open initial campaign file ", " could not find General Block in campaign file ");
  if (result != 0 || (result = readPilotCosts(log, text)) != 0)
    return result;
  if (text.seekBlock("Multiplayer") != 0)
    return bad("This is not a multiplayer file!");
  char name[quickStartNameSize] = {};
  if (text.readIdString("MissionName", name, sizeof name) != 0 || std::strlen(name) > 31 ||
      !isPlainBaseName(name))
    return bad("No mission file in save game file!");
  uint32_t planning = log.defaultPlanningTime;
  text.readIdULong("PlanningTime", planning);
  if ((result = log.setMultiplayerMissionName(name)) != 0)
    return result;
  log.planningTime = planning;
  // The home team's points are shared among its players (at least one).
  const bool homeIsKesh = log.deployment->session.localIsKesh;
  const int32_t players = static_cast<int32_t>(log.deployment->session.teammates.size());
  ResourcePoints = log.teamResourcePoints[homeIsKesh ? 1 : 0] / (players > 1 ? players : 1);
  if (text.seekBlock("MPQuickStart") == 0) {
    if ((result = log.getCurrentMission()) != 0 || (result = log.loadQuickStart(text)) != 0)
      return result;
  } else if ((result = log.getCurrentMission()) != 0) {
    return result;
  }
  return log.setUpMPPurchasing(log.purchaseFileName);
}

} // namespace

int32_t loadMultiplayerCampaign(Logistics& log, const char* name, const char* extension) {
  if (log.multiplayerInitialised == 0 || log.deployment == nullptr)
    return bad("This is not a multiplayer file!", " (no multiplayer game)");
  // Only a plain base name opens, and only in the save folder.
  if (!isPlainBaseName(name))
    return bad(" campaign file NOT Valid! ", " (not a plain name)");
  const std::string path = campaignFilePath(name, extension);
  Logistics* savedGlobal = globalLogPtr;
  globalLogPtr = &log;
  CampaignState state;
  if (!state.makeFresh(log)) {
    globalLogPtr = savedGlobal;
    return logisticsFail(logisticsNoMemory, " Not enough memory for the campaign lists ");
  }
  swapCampaignState(log, state);
  const int32_t savedTonnage = curDeployTonnage;
  const int32_t result = loadMultiplayerInto(log, path);
  if (result != 0) {
    // The state as it was; what the failed load made goes.
    curDeployTonnage = savedTonnage;
    swapCampaignState(log, state);
  }
  state.release();
  globalLogPtr = savedGlobal;
  return result;
}
