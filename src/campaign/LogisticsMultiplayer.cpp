// The multiplayer state of logistics: made when a multiplayer game moves into logistics, torn
// down when it returns to the menus or the session screen and with the controller.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/SystemConfig.h"
#include "campaign/LaunchFile.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsHeap.h"
#include "campaign/MultiplayerDeployment.h"
#include "core/File.h"

namespace {

// One offer list: a name a line (CR, LF or both end a line), each cut to its longest name.
// Empty lines carry no name. 0, or the coded failure naming the file.
int32_t readOfferList(const char* fileName, std::vector<std::string>& names) {
  names.clear();
  File file;
  const std::string text = std::string("File <") + fileName + "> not found";
  if (file.open((profilePath + fileName).c_str()) != 0)
    return logisticsFail(logisticsNoFile, text.c_str());
  const int32_t length = file.getLength();
  std::vector<char> bytes(length > 0 ? static_cast<size_t>(length) : 0);
  if (!bytes.empty() && file.read(bytes.data(), length) != length)
    return logisticsFail(logisticsBadFile, text.c_str());
  std::string line;
  const auto finish = [&] {
    if (!line.empty())
      names.push_back(line.substr(0, deployOfferNameSize));
    line.clear();
  };
  for (const char c : bytes) {
    if (c == '\r' || c == '\n')
      finish();
    else
      line += c;
  }
  finish();
  return 0;
}

template <typename T> int32_t makeTagged(T*& list, uint32_t id) {
  list = new T;
  if (list == nullptr)
    return logisticsFail(logisticsNoMemory, "Could not initialize multiplayer list");
  list->playerId = id;
  return 0;
}

// A launch record names a peer's unit; it goes with the unit.
void forgetPeerUnits(LaunchUnit (&table)[launchTableSlots]) {
  for (LaunchUnit& unit : table)
    unit = LaunchUnit{};
}

} // namespace

int32_t Logistics::initializeMultiplayer(const DeploySession& session) {
  if (multiplayerInitialised != 0)
    return 0;
  const auto fail = [this](int32_t code) {
    destroyMultiplayer();
    return code;
  };
  if (session.teammates.size() > static_cast<size_t>(deployTeamSize) ||
      session.opponents.size() > static_cast<size_t>(deployTeamSize))
    return logisticsFail(logisticsBadFile, "Too many players on a team.");
  int32_t localIndex = -1;
  for (size_t i = 0; i < session.teammates.size(); ++i)
    if (session.teammates[i].id == session.localId)
      localIndex = static_cast<int32_t>(i);
  if (!session.onTeam || localIndex < 0)
    return logisticsFail(logisticsBadFile, "Local player not in teammate list.");

  deployment = new MultiplayerDeployment;
  if (deployment == nullptr)
    return logisticsFail(logisticsNoMemory, "Could not initialize multiplayer logistics");
  deployment->session = session;
  // The markers of the controller's destroy run from here on.
  multiplayerInitialised = 1;
  int32_t result = 0;
  for (size_t i = 0; i < session.teammates.size(); ++i)
    if ((result = makeTagged(friendlyVorns[i], session.teammates[i].id)) != 0 ||
        (result = makeTagged(friendlyVehicles[i], session.teammates[i].id)) != 0)
      return fail(result);
  for (size_t j = 0; j < session.opponents.size(); ++j)
    if ((result = makeTagged(enemyVorns[j], session.opponents[j].id)) != 0 ||
        (result = makeTagged(enemyVehicles[j], session.opponents[j].id)) != 0)
      return fail(result);
  // Every machine reads the same three files in this order: deploy messages name units by
  // their positions in them.
  if ((result = readOfferList(deployOfferFiles[0], deployment->vornNames)) != 0 ||
      (result = readOfferList(deployOfferFiles[1], deployment->pilotNames)) != 0 ||
      (result = readOfferList(deployOfferFiles[2], deployment->vehicleNames)) != 0)
    return fail(result);
  SetupSlotsForMultiplayer(localIndex, static_cast<int32_t>(session.teammates.size()));
  // The mission's tonnage limit is shared among the home team; its side picks the briefing.
  homeTeamPlayers = static_cast<int32_t>(session.teammates.size());
  homeTeam = session.localIsKesh ? 1 : 0;
  multiplayerWarriors = new LogWarriorList;
  if (multiplayerWarriors == nullptr)
    return fail(logisticsFail(logisticsNoMemory, "Could not initialize multiplayer pilot list"));
  std::snprintf(purchaseFileName, sizeof purchaseFileName, "%s",
                session.techBase == 1 ? "qypur" : "keshpur");
  return 0;
}

void Logistics::destroyMultiplayer() {
  if (multiplayerInitialised == 0)
    return;
  logFree(multiplayerMissionName);
  multiplayerMissionName = nullptr;
  // The launch records of peers' units go before the units do.
  forgetPeerUnits(launchSession.remoteHome);
  forgetPeerUnits(launchSession.remoteEnemy);
  releasePeerPilots();
  for (int32_t i = 0; i < multiplayerListCount; ++i) {
    delete friendlyVorns[i];
    delete enemyVorns[i];
    delete friendlyVehicles[i];
    delete enemyVehicles[i];
    friendlyVorns[i] = enemyVorns[i] = nullptr;
    friendlyVehicles[i] = enemyVehicles[i] = nullptr;
  }
  delete multiplayerWarriors;
  multiplayerWarriors = nullptr;
  delete deployment;
  deployment = nullptr;
  multiplayerInitialised = 0;
}

int32_t Logistics::setMultiplayerMissionName(const char* name) {
  logFree(multiplayerMissionName);
  multiplayerMissionName = logCopyText(name != nullptr ? name : "", 31);
  return multiplayerMissionName != nullptr
             ? 0
             : logisticsFail(logisticsNoMemory, "Could not keep the multiplayer mission name");
}

LogVehicleList* Logistics::FindMPVehicleList(uint32_t playerId, int32_t isTeammate) {
  LogVehicleList* const* lists = isTeammate != 0 ? friendlyVehicles : enemyVehicles;
  for (int32_t i = 0; i < multiplayerListCount; ++i)
    if (lists[i] != nullptr && lists[i]->playerId == playerId)
      return lists[i];
  std::fprintf(stderr, "Logistics: could not find a list to add vehicle to (player %u)\n",
               static_cast<unsigned>(playerId));
  return nullptr;
}

LogVornList* Logistics::FindMPVornList(uint32_t playerId, int32_t isTeammate, int32_t* outIndex) {
  if (outIndex != nullptr)
    *outIndex = -1;
  LogVornList* const* lists = isTeammate != 0 ? friendlyVorns : enemyVorns;
  for (int32_t i = 0; i < multiplayerListCount; ++i)
    if (lists[i] != nullptr && lists[i]->playerId == playerId) {
      if (outIndex != nullptr)
        *outIndex = i;
      return lists[i];
    }
  // No list for the sender: the diagnosis is kept in the state folder and the message dropped
  // by the caller; the game goes on.
  const DeployPlayer* player = deployment != nullptr ? deployment->playerOf(playerId) : nullptr;
  const std::string path = savePath + "novornlist.log";
  if (std::FILE* log = std::fopen(path.c_str(), "wb")) {
    std::fprintf(log, "Deploying vorn - isTeammate = %d\n", static_cast<int>(isTeammate));
    std::fprintf(log, "Player is %swith id: %u\n", player != nullptr ? player->name.c_str() : "",
                 static_cast<unsigned>(playerId));
    const auto id = [](const auto* list) {
      return list != nullptr ? std::to_string(list->playerId) : std::string("NULL List!");
    };
    for (int32_t i = 0; i < multiplayerListCount; ++i) {
      std::fprintf(log, "Sanity Check!!!\n");
      std::fprintf(log, "Friendly List DPID %d = %s\n", static_cast<int>(i),
                   id(friendlyVorns[i]).c_str());
      std::fprintf(log, "Enemy List DPID %d = %s\n", static_cast<int>(i),
                   id(enemyVorns[i]).c_str());
    }
    std::fclose(log);
  }
  std::fprintf(stderr,
               "Logistics: Could not find a List to add vorn to; see novornlist.log (player %u)\n",
               static_cast<unsigned>(playerId));
  return nullptr;
}
