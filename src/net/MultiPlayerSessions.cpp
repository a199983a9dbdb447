// Sessions of the multiplayer object: its start-up state, the info file of the network start
// from the command line, connecting, creating and joining a session, the two sides' groups and
// the player setup (16) that puts a joining machine into them.

#include <algorithm>
#include <cstring>

#include "core/VarEzaFile.h"
#include "net/MultiPlayer.h"
#include "net/MultiPlayerCodes.h"
#include "net/MultiPlayerGame.h"
#include "net/SessionManager.h"

namespace {

constexpr size_t nameLimit = 79;

std::string cutName(const char* given, const std::string& stored) {
  const std::string name = given != nullptr && given[0] != '\0' ? std::string(given) : stored;
  return name.substr(0, nameLimit);
}

} // namespace

void MultiPlayer::initStartupParameters() {
  allPlayersGroup = aurelPactGroup = keshGroup = homeGroup = enemyGroup = 0;
  serverId = hostId = 0;
  localDelivery = server = host = hostLeft = false;
  checkInId = -1;
  homeTeam = -1;
  sessionName.clear();
  playerName.clear();
  teamPairs = {};
  clearGameState();
  weaponHits = {};
  numWeaponHits = 0;
  worldStates = {};
  numWorldStates = 0;
  worldStateTally = {};
  numLANPlayers = 1;
  setupRefused = 0;
  leavePending = false;
}

void MultiPlayer::resetForNewGame() {
  if (sessionManager_ != nullptr && homeGroup != 0) {
    sessionManager_->RemovePlayerFromGroup(homeGroup, localId());
  }
  homeTeam = -1;
  homeGroup = enemyGroup = 0;
  readyFlags = {};
  clearGameState();
}

void MultiPlayer::clearGameState() {
  checkInTable = {};
  battleReady = {};
  planningStarted = scenarioStarted = preparing = false;
  endResult = 0;
  localMovers = {};
  numLocalMovers = 0;
  moverRoster = {};
  numMovers = 0;
  playerMovers = {};
  turretRoster = {};
  numTurrets = 0;
  nextMoverUpdate = nextTurretUpdate = nextWorldStateUpdate = 0.0f;
  moverSequence = turretSequence = worldStateSequence = 0;
  moverUpdates = turretUpdates = {};
}

int32_t MultiPlayer::init(VarEzaFile& info) {
  MultiplayerInfo read;
  std::string missing;
  int32_t result = readMultiplayerInfo(info, lobbyGame, startupPacket, read, missing);
  if (result != 0) {
    infoKeyMissing = missing;
    return result;
  }
  server = read.server != 0;
  homeTeam = read.homeTeam;
  checkInId = read.checkInId;
  if (!lobbyGame) {
    numLANPlayers = read.numPlayers;
    sessionName = read.sessionName;
    playerName = read.playerName;
  }
  if (server) {
    // The host holds player number 0, which is its check-in slot and commander.
    if (read.checkInIdGiven && read.checkInId != 0) {
      return mpBadCheckInId;
    }
    intervals.mover = read.moverFrequency;
    intervals.worldState = read.worldStateFrequency;
  }
  if (sessionManager_ == nullptr) {
    return mpNoSession;
  }
  result = sessionManager_->SetupLobbyConnection(nullptr, nullptr);
  if (result == 0) {
    // A lobby connected this machine: the session exists already.
    server = host = sessionManager_->isHost();
    if (server) {
      checkInTable[static_cast<size_t>(checkInId < 0 ? 0 : checkInId)] = localId();
      createGroups();
    }
    return 0;
  }
  // No lobby: the protocol the file names must be one the session layer offers and connect.
  bool offered = false;
  sessionManager_->EnumerateConnections();
  for (const auto& connection : sessionManager_->GetConnections()) {
    offered = offered || static_cast<uint32_t>(connection->GetProtocolType()) == read.protocol;
  }
  if (!offered || sessionManager_->SetCurrentConnection(static_cast<int32_t>(read.protocol)) != 0) {
    return mpBadProtocol;
  }
  return result;
}

int32_t MultiPlayer::createGroups() {
  if (sessionManager_->CreateGroup(allPlayersGroup, "AllPlayerGroup", nullptr, 0, 0) != 0 ||
      sessionManager_->CreateGroup(aurelPactGroup, "AurelPactGroup", nullptr, 0, 0) != 0 ||
      sessionManager_->CreateGroup(keshGroup, "KeshGroup", nullptr, 0, 0) != 0) {
    return -1;
  }
  return 0;
}

void MultiPlayer::joinSideGroups() {
  if (homeTeam == 0) {
    homeGroup = aurelPactGroup;
    enemyGroup = keshGroup;
  } else if (homeTeam == 1) {
    homeGroup = keshGroup;
    enemyGroup = aurelPactGroup;
  }
  if (homeGroup != 0) {
    sessionManager_->AddPlayerToGroup(homeGroup, localId());
  }
  sessionManager_->AddPlayerToGroup(allPlayersGroup, localId());
}

int32_t MultiPlayer::connectIPX() {
  return sessionManager_ != nullptr ? sessionManager_->SetCurrentConnection(kzConnectionIPX) : -1;
}

int32_t MultiPlayer::connectInternet(const char* address) {
  return sessionManager_ != nullptr ? sessionManager_->ConnectTCP(address) : -1;
}

int32_t MultiPlayer::createSession(const char* name, const char* player, int32_t maxPlayers) {
  if (sessionManager_ == nullptr) {
    return -1;
  }
  KzDPSession description;
  description.SetName(cutName(name, sessionName));
  description.maxPlayers = static_cast<uint32_t>(maxPlayers < 1 ? 1 : maxPlayers);
  const std::string playerText = cutName(player, playerName);
  if (sessionManager_->HostSession(description, playerText.c_str()) != 0) {
    return -1;
  }
  const KzDPPlayer* local = sessionManager_->localPlayer();
  const int32_t number = local != nullptr ? local->playerNumber : 0;
  if (checkInId != -1 && checkInId != number) {
    sessionManager_->LeaveSession();
    return mpBadCheckInId;
  }
  server = host = true;
  serverId = hostId = localId();
  if (createGroups() != 0) {
    sessionManager_->LeaveSession();
    return -1;
  }
  joinSideGroups();
  checkInId = number;
  initUpdateFrequencies();
  return 0;
}

int32_t MultiPlayer::joinSession(const char* name, const char* player) {
  if (sessionManager_ == nullptr) {
    return -1;
  }
  std::vector<std::unique_ptr<KzDPSession>>* sessions = sessionManager_->GetSessions();
  if (sessions == nullptr) {
    return -1;
  }
  const std::string wanted = cutName(name, sessionName);
  for (const auto& session : *sessions) {
    if (session->GetName() != wanted) {
      continue;
    }
    const std::string playerText = cutName(player, playerName);
    if (sessionManager_->JoinSession(session->instance, playerText.c_str()) != 0) {
      return -2;
    }
    serverId = sessionManager_->serverId();
    // The session reports only the players created after this one joined: those already in it
    // are counted here, or a late joiner would think itself the last player too soon.
    if (!lobbyGame) {
      numLANPlayers = std::max<int32_t>(1, playersInSession());
    }
    return 0;
  }
  return -1;
}

int32_t MultiPlayer::setupLobbyGame() {
  if (sessionManager_ == nullptr) {
    return mpNoSession;
  }
  // No lobby or outside service exists: the session layer says so with its unavailable code,
  // and this machine stays a direct-connect game.
  const int32_t result = sessionManager_->SetupLobbyConnection(nullptr, nullptr);
  if (result != 0) {
    return result;
  }
  lobbyGame = true;
  server = host = sessionManager_->isHost();
  if (server) {
    createGroups();
  }
  return 0;
}

void MultiPlayer::leaveSession() {
  if (sessionManager_ != nullptr) {
    sessionManager_->LeaveSession();
  }
  initStartupParameters();
}

void MultiPlayer::processReceiveList() {
  if (sessionManager_ == nullptr) {
    return;
  }
  sessionManager_->ProcessMessages();
  // A setup this machine refused inside the pass is acted on once the pass has ended.
  if (leavePending) {
    const int32_t refused = setupRefused;
    leaveSession();
    setupRefused = refused;
  }
}

int32_t MultiPlayer::numPlayers() const { return lobbyGame ? playersInSession() : numLANPlayers; }

int32_t MultiPlayer::playersInSession() const {
  if (sessionManager_ == nullptr) {
    return 0;
  }
  int32_t count = 0;
  for (const auto& player : sessionManager_->GetPlayers()) {
    count += player->active ? 1 : 0;
  }
  return count;
}

bool MultiPlayer::playersOnHomeTeam(std::vector<KzDPPlayer*>& list) {
  list.clear();
  return sessionManager_ != nullptr && homeGroup != 0 &&
         sessionManager_->GetPlayerListForGroup(homeGroup, list);
}

bool MultiPlayer::playersOnEnemyTeam(std::vector<KzDPPlayer*>& list) {
  list.clear();
  return sessionManager_ != nullptr && enemyGroup != 0 &&
         sessionManager_->GetPlayerListForGroup(enemyGroup, list);
}

bool MultiPlayer::isMyTeammate(uint32_t id) {
  std::vector<KzDPPlayer*> list;
  if (id == 0 || !playersOnHomeTeam(list)) {
    return false;
  }
  for (const KzDPPlayer* player : list) {
    if (player->id == id) {
      return true;
    }
  }
  return false;
}

void MultiPlayer::initUpdateFrequencies() {
  const int32_t type = sessionManager_ != nullptr ? sessionManager_->connectionType() : -1;
  const bool fast = !lobbyGame && (type == kzConnectionTCP || type == kzConnectionIPX);
  intervals = readUpdateIntervals(prefsPath.c_str(), fast);
}

void MultiPlayer::handleAppPlayerSetup(uint32_t, const PlayerSetupMessage& message) {
  if (sessionManager_ == nullptr) {
    return;
  }
  const int32_t number = playerNumberOf(localId());
  // The check-in slot and commander number are this machine's player number: an info file
  // naming another would let it act for someone else.
  if (checkInId != -1 && checkInId != number) {
    setupRefused = mpBadCheckInId;
    leavePending = true;
    return;
  }
  if (number < 0) {
    return;
  }
  checkInId = number;
  initUpdateFrequencies();
  serverId = hostId = sessionManager_->serverId();
  allPlayersGroup = message.allPlayersGroup;
  aurelPactGroup = message.aurelPactGroup;
  keshGroup = message.keshGroup;
  joinSideGroups();
}
