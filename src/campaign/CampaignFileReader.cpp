// Loading a campaign packet file (a new campaign's start file, a saved game, the start file
// after a mission) into the logistics state. Everything is read into a fresh state swapped
// into the controller; only when the whole load (the merge of a won mission's results
// included) has succeeded does the old state go, and only then do the side effects happen:
// the palette, the mission's briefing data, the rebuilt panes and the "After_" save. A file
// that cannot be read whole is refused with a code and the campaign stays as it was.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CheckedTableText.h"
#include "app/SystemConfig.h"
#include "app/aSystem.h"
#include "campaign/CampaignLoad.h"
#include "campaign/CampaignState.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsScreenHooks.h"
#include "campaign/PlainName.h"
#include "campaign/SaveName.h"
#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "gui/GuiGlobals.h"
#include "mission/Mission.h"
#include "mission/MissionHooks.h"
#include "world/MasterComponent.h"

namespace {

// Far more than any campaign holds; a count above it is damage, not a list to walk.
constexpr int32_t listCountLimit = 4096;
constexpr int32_t copiesLimit = 64;
constexpr int32_t componentBlockLimit = 256;
constexpr int32_t stockLimit = 32767;

int32_t bad(const char* text, const char* extra = nullptr) {
  return logisticsFail(logisticsBadFile, text, extra);
}

std::string numbered(const char* stem, int32_t n) {
  char name[48];
  std::snprintf(name, sizeof name, "%s%d", stem, n);
  return name;
}

// A pilot or unit block: the named profile, or the packet of this file.
struct ProfileRef {
  bool named = false;
  char profile[80] = {};
  uint32_t packetNum = 0;
  int32_t copies = 1;
};

int32_t readRef(VarEzaFile& text, const std::string& block, bool withCopies, ProfileRef& ref,
                const char* noBlock, const char* noData) {
  if (text.seekBlock(block.c_str()) != 0)
    return bad(noBlock, block.c_str());
  // A block with both keys is read from the named profile.
  if (text.readIdString("Profile", ref.profile, sizeof ref.profile) == 0) {
    if (!isPlainBaseName(ref.profile))
      return bad(noData, " (not a plain profile name)");
    ref.named = true;
  } else if (text.readIdULong("PacketNum", ref.packetNum) != 0) {
    return bad(noData, block.c_str());
  }
  if (withCopies) {
    if (text.readIdLong("NumAvailable", ref.copies) != 0)
      ref.copies = 1;
    if (ref.copies < 0 || ref.copies > copiesLimit)
      return bad(noData, " (NumAvailable out of range)");
  }
  return 0;
}

class CampaignReader {
public:
  CampaignReader(Logistics& log, PacketFile& file, VarEzaFile& text, int32_t missionLost,
                 int32_t savedGame)
      : log(log), file(file), text(text), missionLost(missionLost), savedGame(savedGame) {}

  int32_t readLists();
  int32_t readComponents();

private:
  int32_t warriors();
  int32_t vorns();
  int32_t vehicles();

  Logistics& log;
  PacketFile& file;
  VarEzaFile& text;
  int32_t missionLost;
  int32_t savedGame;
};

int32_t CampaignReader::warriors() {
  int32_t free = 0, assigned = 0;
  int32_t result = readListCount(text, "Warriors", "NumWarriors", listCountLimit, free,
                                 " could not read warrior count ");
  if (result == 0)
    result = readListCount(text, "AssWarriors", "NumAssWarriors", listCountLimit, assigned,
                           " could not read Assigned warrior count ");
  if (result != 0)
    return result;
  // Written last to first: read in order, the roster sorts itself again and the assigned
  // list, built from the front, comes back in its order.
  for (int32_t i = 0; i < free + assigned; ++i) {
    ProfileRef ref;
    if ((result = readRef(text, numbered("Warrior", i), false, ref,
                          " could not find warrior block ", " could not find warrior Data ")) != 0)
      return result;
    if (ref.named) {
      result = log.roster->addWarrior(ref.profile, 1);
    } else {
      VarEzaFile profile;
      if ((result = openProfilePacket(file, ref.packetNum, profile,
                                      " could not find warrior Data ")) == 0)
        result = i < free ? log.roster->addWarrior(&profile, 1)
                          : log.assignedWarriors->addWarrior(&profile, 0);
    }
    if (result != 0)
      return result;
  }
  return 0;
}

int32_t CampaignReader::vorns() {
  int32_t free = 0, ready = 0;
  int32_t result =
      readListCount(text, "Vorns", "NumVorns", listCountLimit, free, " could not read vorn count ");
  if (result == 0)
    result = readListCount(text, "AssVorns", "NumAssVorns", listCountLimit, ready,
                           " could not read assigned vorn count ");
  if (result != 0)
    return result;
  // Written first to last: read from the last and put at the front, the lists come back in
  // their order (the owned lists are kept sorted by the screens, by more than one key).
  for (int32_t i = free + ready - 1; i >= 0; --i) {
    ProfileRef ref;
    if ((result = readRef(text, numbered("Vorn", i), true, ref, " could not find vorn block ",
                          " could not find Vorn Data ")) != 0)
      return result;
    const int32_t copies = i < free || ref.named ? ref.copies : 1;
    for (int32_t c = 0; c < copies; ++c) {
      if (ref.named) {
        result = log.ownedVorns->addVorn(ref.profile, 0, 1, 1);
      } else {
        VarEzaFile profile;
        if ((result = openProfilePacket(file, ref.packetNum, profile,
                                        " could not find Vorn Data ")) == 0)
          result = i < free ? log.ownedVorns->addVorn(&profile, 0, 0, 1)
                            : log.readyVorns->addVorn(&profile, 0, 0, 1);
      }
      if (result != 0)
        return result;
    }
  }
  return 0;
}

int32_t CampaignReader::vehicles() {
  int32_t free = 0, ready = 0;
  int32_t result = readListCount(text, "Vehicles", "NumVehicles", listCountLimit, free,
                                 " could not read vehicle count ");
  if (result == 0)
    result = readListCount(text, "AssVehicles", "NumAssVehicles", listCountLimit, ready,
                           " could not read vehicle count ");
  if (result != 0)
    return result;
  for (int32_t i = free + ready - 1; i >= 0; --i) {
    ProfileRef ref;
    if ((result = readRef(text, numbered("Vehicle", i), true, ref, " could not find Vehicle block ",
                          " could not find vehicle Data ")) != 0)
      return result;
    const int32_t copies = i < free || ref.named ? ref.copies : 1;
    for (int32_t c = 0; c < copies; ++c) {
      if (ref.named) {
        if ((result = log.ownedVehicles->addVehicle(ref.profile, 0, 1)) != 0)
          return result;
        continue;
      }
      VarEzaFile profile;
      if ((result =
               openProfilePacket(file, ref.packetNum, profile, " Vehicle Packet Not Found ")) != 0)
        return result;
      int32_t assignedFlag = 0;
      if (profile.seekBlock("General") != 0)
        return bad("Failed General Block in Vehicle");
      if (profile.readIdBoolean("Assigned", assignedFlag) != 0)
        assignedFlag = 0;
      LogVehicle* vehicle = nullptr;
      const bool toReady = i >= free || assignedFlag != 0;
      LogVehicleList* list = toReady ? log.readyVehicles : log.ownedVehicles;
      if ((result = list->addVehicle(&profile, 0, 0, 1, &vehicle)) != 0)
        return result;
      // Vehicles deployed before a lost mission or a save are back in the Ready Area.
      if (i >= free && (missionLost != 0 || savedGame != 0))
        vehicle->deployed = 0;
    }
  }
  return 0;
}

int32_t CampaignReader::readLists() {
  int32_t result = warriors();
  if (result == 0)
    result = vorns();
  if (result == 0)
    result = vehicles();
  return result;
}

int32_t CampaignReader::readComponents() {
  int32_t count = 0;
  int32_t result = readListCount(text, "Components", "NumComponents", componentBlockLimit, count,
                                 " could not read component count ");
  if (result != 0)
    return result;
  for (int32_t i = 0; i < count; ++i) {
    uint8_t masterId = 0;
    int32_t available = 0;
    if ((result = readComponentBlock(text, i, masterId, available)) != 0)
      return result;
    if (available < 0 || available > stockLimit)
      return bad("Could not find Component numAvailable", " (count out of range)");
    // An empty stock entry is no stock: only pieces make an entry.
    if (available == 0)
      continue;
    const MasterComponent* row = masterComponent(masterId);
    if (row == nullptr || !row->defined())
      return bad("Could not find Component Master ID", " (no such component)");
    if (log.inventory->getIndexFromMasterID(masterId) >= 0)
      return bad("Could not find Component Block", " (a component listed twice)");
    const auto amount = static_cast<int16_t>(available);
    _LogInventoryStat* stat = log.inventory->createStat(i, 0, 0, 0, amount, amount, statNotPlaced);
    if (stat == nullptr || log.inventory->addItem(masterId, stat, i) < 0)
      return logisticsFail(logisticsNoMemory, "Not enough memory for InventoryList");
    const int32_t index = log.inventory->getIndexFromMasterID(masterId);
    _LogInventoryItem* item = log.inventory->getItemInfo(index);
    if (item != nullptr)
      item->count = available;
    if ((result = log.inventory->loadDescription(index, nullptr)) != 0)
      return result;
  }
  return 0;
}

struct LoadOutcome {
  int32_t missionNumber = -1;
  bool merged = false;
  int32_t mergeFailure = 0;
};

// The whole load into the state now in the controller (a fresh one). 0 or the coded failure.
int32_t loadInto(Logistics& log, const std::string& path, int32_t missionLost, int32_t savedGame,
                 bool tryMerge, LoadOutcome& outcome) {
  PacketFile file;
  VarEzaFile text;
  int32_t result = openCampaignText(
      file, path, text, " campaign file NOT Valid! ", " could not find initial campaign file ",
      " could not open initial campaign file ", " could not find General Block in campaign file ");
  if (result != 0)
    return result;
  char purchase[ovtLineLimit + 2] = {};
  if (text.readIdString("purchaseFile", purchase, sizeof purchase) != 0 ||
      std::strlen(purchase) > purchaseFileNameSize - 1 || !isPlainBaseName(purchase))
    return bad(" cound not read purchasing file in campain file ");
  std::memcpy(log.purchaseFileName, purchase, purchaseFileNameSize);
  log.purchaseFileName[purchaseFileNameSize - 1] = '\0';

  outcome.missionNumber = -1;
  int32_t missionNumber = 0;
  if (text.readIdLong("MissionNumber", missionNumber) == 0) {
    if (missionNumber < 0 || missionNumber > listCountLimit)
      return bad(" could not read MissionNumber in campaign file ", " (out of range)");
    outcome.missionNumber = missionNumber;
    log.currentMissionIndex = missionNumber;
  }
  if (log.currentMissionIndex < 0)
    log.currentMissionIndex = 0; // a new campaign starts at its first mission

  if (text.seekBlock("ResourcePoints") != 0)
    return bad(" could not find Resource Points ");
  uint32_t points = 0;
  if (text.readIdULong("numPoints", points) != 0)
    return bad(" Could not find resource points in campaign file ");
  ResourcePoints = static_cast<int32_t>(points);

  CampaignReader reader(log, file, text, missionLost, savedGame);
  if ((result = reader.readLists()) != 0 || (result = reader.readComponents()) != 0)
    return result;

  if (missionLost == 0 && savedGame == 0) {
    log.assignedWarriors->heal(1.0f);
    log.roster->heal(2.0f);
  }
  if (tryMerge && outcome.missionNumber < 0 && missionLost == 0) {
    outcome.mergeFailure = mergeMissionResults(log, outcome.merged);
    if (outcome.mergeFailure != 0)
      return outcome.mergeFailure;
  }

  // The offer of the current mission from the costs file and this file's last packet.
  char* changeFile = nullptr;
  if ((result = log.setUpCampaignPurchasing(log.purchaseFileName, &file, &changeFile)) != 0)
    return result;
  if (outcome.merged && savedGame == 0 && changeFile != nullptr && changeFile[0] != '\0' &&
      isPlainBaseName(changeFile))
    result = log.setUpOldPurchasing(changeFile);
  logFree(changeFile);
  if (result != 0)
    return result;
  // Dead pilots leave the roster; the offer shows them as lost.
  for (int32_t i = log.roster->getWarriorCount() - 1; i >= 0; --i) {
    LogWarrior* pilot = nullptr;
    if (log.roster->getWarriorInfo(i, &pilot) != 0 || pilot == nullptr ||
        pilot->status != warriorDeadStatus)
      continue;
    if (log.pilotOffer != nullptr && pilot->descIndex >= 0)
      log.pilotOffer->setPilotStatus(pilot->descIndex, 2);
    log.roster->removeWarriorAtIndex(i);
  }
  return 0;
}

bool namesMultiplayerFile(const char* extension) {
  static const char mpk[] = ".mpk";
  if (std::strlen(extension) != sizeof mpk - 1)
    return false;
  for (size_t i = 0; i < sizeof mpk - 1; ++i)
    if (std::tolower(static_cast<unsigned char>(extension[i])) != mpk[i])
      return false;
  return true;
}

// The operation and mission numbers of a campaign scenario index, from the master mission
// file. 0 or the coded failure.
int32_t operationOf(int32_t scenario, int32_t& operation, int32_t& missionNumber) {
  VarEzaFile master;
  // The folder settings name it; without them the campaign's own master file.
  const std::string name = missionName.empty() ? std::string("Tarvessa1.ovt") : missionName;
  if (master.open((missionPath + name).c_str()) != 0)
    return logisticsFail(logisticsNoFile, " could not open master mission file ");
  if (master.seekBlock("OpInfo") != 0)
    return bad(" could not find operation information in master mission file ");
  if (master.readIdLong(numbered("Scenario", scenario).append("Operation").c_str(), operation) != 0)
    return bad(" could not find operation number in master mission file ");
  if (master.readIdLong(numbered("Scenario", scenario).append("Mission").c_str(), missionNumber) !=
      0)
    return bad(" could not find mission number in master mission file ");
  return 0;
}

// After the new state is in place: what the screens show and the automatic save. A failure
// here changes no state; it is returned.
int32_t afterLoad(Logistics& log, const LoadOutcome& outcome, int32_t savedGame) {
  if (application != nullptr)
    application->activatePaletteFromTGA((std::string(artPath) + "logart\\lsrupm05.tga").c_str());
  int32_t failure = 0;
  if (outcome.missionNumber >= 0 || !outcome.merged) {
    if (mission != nullptr && log.currentMissionIndex >= 0 &&
        static_cast<size_t>(log.currentMissionIndex) < mission->scenarioNames.size())
      mission->scenarioId = log.currentMissionIndex;
    if (mission != nullptr)
      log.getCurrentMission();
  }
  for (LogVorn* unit = log.readyVorns->head; unit != nullptr; unit = unit->next)
    unit->calcPilotModifier();
  log.refreshDropSlots();
  const int32_t shown = log.reIndexInventory();
  if (shown < 0)
    failure = shown;
  if (logisticsScreenHooks.rowsRenumbered != nullptr)
    for (int32_t tab : {tabVorns, tabPilots, tabVehicles})
      logisticsScreenHooks.rowsRenumbered(tab);

  // A won mission was merged: the game is saved as it now stands.
  if (outcome.merged && savedGame == 0) {
    const int32_t scenario = log.lastLogisticsMissionState >= 0 ? log.lastLogisticsMissionState
                                                                : log.currentMissionIndex - 1;
    int32_t operation = 0, number = 0;
    int32_t result = operationOf(scenario < 0 ? 0 : scenario, operation, number);
    if (result == 0) {
      const std::string wanted =
          formatCheckedTableText(890, "After_Op%i_Mis%i", {operation, number});
      char saveName[saveNameMaxLength + 1] = {};
      if (sanitizeSaveName(wanted.c_str(), saveName, sizeof saveName))
        result = log.saveCampaign(saveName);
    }
    // The state is in place; a save that could not be made is logged, not a failed load.
    if (result != 0)
      std::fprintf(stderr, "logistics: no automatic save after the mission: 0x%08X %s\n",
                   static_cast<uint32_t>(result), logisticsErrorText());
  }
  return failure;
}

} // namespace

int32_t Logistics::loadCampaign(const char* name, const char* extension, int32_t missionLost,
                                int32_t loadingSavedGame) {
  if (name == nullptr || extension == nullptr || name[0] == '\0')
    return bad(" campaign file NOT Valid! ");
  if (namesMultiplayerFile(extension))
    return loadMultiplayerCampaign(*this, name, extension);
  const std::string path = campaignFilePath(name, extension);
  Logistics* savedGlobal = globalLogPtr;
  globalLogPtr = this;

  CampaignState state;
  if (!state.makeFresh(*this)) {
    globalLogPtr = savedGlobal;
    return logisticsFail(logisticsNoMemory, " Not enough memory for the campaign lists ");
  }
  swapCampaignState(*this, state);
  LoadOutcome outcome;
  int32_t result = loadInto(*this, path, missionLost, loadingSavedGame, true, outcome);
  int32_t mergeFailure = 0;
  if (result != 0 && outcome.mergeFailure != 0 && result == outcome.mergeFailure) {
    // A results file that cannot be merged leaves the start file's state, reported.
    mergeFailure = result;
    const std::string failureText = logisticsErrorText();
    swapCampaignState(*this, state); // the old state back in; the part-merged one aside
    state.release();
    if (!state.makeFresh(*this)) {
      globalLogPtr = savedGlobal;
      return logisticsFail(logisticsNoMemory, " Not enough memory for the campaign lists ");
    }
    swapCampaignState(*this, state);
    outcome = LoadOutcome{};
    result = loadInto(*this, path, missionLost, loadingSavedGame, false, outcome);
    if (result == 0)
      logisticsFail(mergeFailure, " could not merge the mission results: ", failureText.c_str());
  }
  if (result != 0) {
    swapCampaignState(*this, state); // the campaign as it was
    globalLogPtr = savedGlobal;
    return result;
  }
  state.release(); // the old campaign goes
  const int32_t after = afterLoad(*this, outcome, loadingSavedGame);
  globalLogPtr = savedGlobal;
  return mergeFailure != 0 ? mergeFailure : after;
}
