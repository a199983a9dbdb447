// The start-up handshake from the briefing to the running mission (36 ready, 35 prepare, 15
// check-in, 20 start), the start and end messages the server sends, the move of the server to
// another machine, players leaving and the loss of the local player or the whole session.

#include <cstdio>
#include <cstring>
#include <string>

#include "net/KzDPPlayer.h"
#include "net/KzMessageHeader.h"
#include "net/MultiPlayer.h"
#include "net/MultiPlayerCodes.h"
#include "net/MultiPlayerGame.h"
#include "net/MultiPlayerSend.h"
#include "net/SessionManager.h"

namespace {

// A commander's player name is cut to what the scenario keeps.
constexpr size_t maxCommanderName = 255;

} // namespace

// Walks the session's players, not the table, so slots of numbers nobody holds don't matter: with
// players 0 and 2 active, slots 0 and 2 must hold exactly their ids and the other four are never
// looked at. An id left behind by an earlier holder of a number counts as not checked in.
bool MultiPlayer::allPlayersCheckedIn() const {
  if (sessionManager_ == nullptr) {
    return false;
  }
  bool anyone = false;
  for (const auto& player : sessionManager_->GetPlayers()) {
    if (player == nullptr || !player->active) {
      continue;
    }
    // A player without a number 0-5 has no slot it could fill.
    if (player->playerNumber < 0 || player->playerNumber > 5 ||
        checkInTable[static_cast<size_t>(player->playerNumber)] != player->id) {
      return false;
    }
    anyone = true;
  }
  // Without a single active player the answer is false, so an empty session cannot set off a
  // prepare or start message.
  return anyone;
}

// Every roster unit goes under computer control; one that refuses is logged and skipped.
void MultiPlayer::takeRosterUnderComputerControl() {
  for (int32_t i = 0; i < numMovers && i < mpMaxMovers; ++i) {
    Mover* unit = moverRoster[static_cast<size_t>(i)];
    if (unit == nullptr) {
      continue;
    }
    const int32_t code = game_.takeUnderComputerControl(unit);
    if (code != 0) {
      // A refusal doesn't stop the loop: the remaining units are still taken over.
      ++refusedComputerControl;
      std::fprintf(stderr, "MultiPlayer: roster unit %d refused computer control (%d)\n", i,
                   static_cast<int>(code));
    }
  }
}

void MultiPlayer::switchServers() {
  if (sessionManager_ != nullptr) {
    setServer(sessionManager_->serverId());
  }
}

// The id is stored as given, but whether this machine serves is decided by the session layer's own
// server id. The test against 0 keeps a machine without a player id from matching a session
// without a server.
void MultiPlayer::setServer(uint32_t id) {
  serverId = id;
  const bool nowServer =
      sessionManager_ != nullptr && sessionManager_->serverId() == localId() && localId() != 0;
  if (!nowServer) {
    server = false;
    return;
  }
  // The work below belongs to the change from client to server. A repeated call for a machine
  // already serving returns here, before it could announce itself again or wipe check-ins already
  // gathered.
  const bool wasServer = server;
  server = true;
  if (wasServer) {
    return;
  }
  sendChatToAllAndSelf(game_.text(888));
  // With the table emptied, allPlayersCheckedIn stays false until the active players' ids have
  // been entered again.
  checkInTable = {};
  if (scenarioStarted) {
    takeRosterUnderComputerControl();
  }
}

// The player count drops even when the rest is skipped. After that the order matters: the old
// roles are noted before they are overwritten, and the new server is known before anything is sent
// to it.
void MultiPlayer::playerLeftGame(uint32_t id) {
  if (!lobbyGame) {
    --numLANPlayers;
  }
  if (game_.resultsHandoverStarted() || sessionManager_ == nullptr) {
    return;
  }
  // Name and number are copied out first because the chat, the planning screen and the dialog
  // below need them. An unknown id gives an empty name and number -1.
  const KzDPPlayer* leaving = sessionManager_->GetPlayer(id);
  const std::string shortName = leaving != nullptr ? leaving->shortName : std::string();
  const int32_t leavingNumber = leaving != nullptr ? leaving->playerNumber : -1;

  if (id == hostId) {
    hostId = sessionManager_->serverId();
    hostLeft = true;
    host = sessionManager_->isHost();
  }
  // Both must be read before server and serverId change below. They tell a fresh takeover from a
  // machine that was serving already, and a lost server from any other departure.
  const bool wasServer = server;
  const bool leavingWasServer = id == serverId;
  if (sessionManager_->serverId() == localId() && localId() != 0) {
    server = true;
    // The text's "%s" takes the name here: a table text never reaches a formatter.
    std::string chat = game_.text(898);
    if (const size_t at = chat.find("%s"); at != std::string::npos) {
      chat.replace(at, 2, shortName);
    }
    if (!wasServer) {
      chat += game_.text(899);
    }
    sendChatToAllAndSelf(chat);
  }
  // The check-in goes to the new server, so the server id is taken first.
  serverId = sessionManager_->serverId();
  // A check-in sent to the old server is not in the new one's table, so it is repeated. If this
  // machine is the new server, sendPlayerCheckIn handles it here without the network.
  if (leavingWasServer && planningStarted && preparing) {
    sendPlayerCheckIn();
  }

  // Outside a lobby game the count was already lowered above: with two players, 2 - 1 = 1 is below
  // 2, and the mission ends.
  const bool lastPlayer = lobbyGame ? playersInSession() == 2 : numLANPlayers < 2;
  if (lastPlayer) {
    game_.setMissionEndFlag();
  }

  if (!scenarioStarted) {
    if (planningStarted) {
      if (game_.logisticsExists()) {
        const bool teammate = leavingNumber >= 0 && leavingNumber <= 5 &&
                              teamPairs[static_cast<size_t>(leavingNumber)].second == homeGroup &&
                              homeGroup != 0;
        game_.lostPlayerInPlanning(id, teammate);
      }
      // If everyone remaining has already checked in, no further check-in would arrive to trigger
      // the start, so it is tested here as well.
      if (server && preparing && allPlayersCheckedIn()) {
        sendStartScenario(checkInTable, "");
      }
    } else if (game_.sessionOrLoadScreenCurrent()) {
      game_.showPlayerLeftDialog(shortName.c_str(), lobbyGame);
    }
  } else if (server && !wasServer) {
    // Only the machine that has just become server does this, and for the whole roster, not just
    // the leaver's units.
    takeRosterUnderComputerControl();
  }
}

void MultiPlayer::handleLocalPlayerRemoved() {
  // Read before leaveSession, while the session still has its connection. The branch below is
  // likewise chosen first, since leaveSession resets the flags it tests.
  LastConnectionType = sessionManager_ != nullptr ? sessionManager_->connectionType() : 0;
  if (preparing || scenarioStarted) {
    scenarioStarted = false;
    preparing = false;
    leaveSession();
    game_.endScenario();
  } else {
    planningStarted = false;
    game_.destroyMultiplayerLogistics();
    game_.showMainScreen();
    leaveSession();
  }
  game_.showLostConnectionDialog();
}

// During the start delay a loss is only noted, and startDelayEnded acts on it; more than
// mpMaxBadSessions of them end the program. At any other time it is handled at once.
void MultiPlayer::sessionLost() {
  if (game_.scenarioExists() && game_.inStartDelay()) {
    ++badSessionCounter;
    if (badSessionCounter > mpMaxBadSessions) {
      game_.endProgram();
      return;
    }
    // The session layer reports the loss once: it is acted on when the delay ends.
    sessionLostPending = true;
    return;
  }
  sessionLostPending = false;
  handleLocalPlayerRemoved();
}

void MultiPlayer::startDelayEnded() {
  if (sessionLostPending) {
    sessionLostPending = false;
    handleLocalPlayerRemoved();
  }
}

// The object may have deleted itself when this returns, so a caller must not touch it afterwards.
// MPlayer is cleared first and so never points at freed memory.
void MultiPlayer::lostConnectionDialogExit() {
  if (lobbyGame) {
    game_.endProgram();
    return;
  }
  destroy();
  if (MPlayer == this) {
    MPlayer = nullptr;
    delete this;
  }
}

void MultiPlayer::handleSysCreatePlayer(uint32_t id) {
  if (!lobbyGame) {
    ++numLANPlayers;
  }
  // The newcomer cannot know the group ids the host created; it joins its side when this setup
  // arrives.
  if (server) {
    sendPlayerSetup(id);
  }
}

void MultiPlayer::handleSysAddPlayerToGroup(uint32_t groupId, uint32_t playerId) {
  const KzDPPlayer* player =
      sessionManager_ != nullptr ? sessionManager_->GetPlayer(playerId) : nullptr;
  if (player == nullptr || player->playerNumber < 0 || player->playerNumber > 5) {
    return;
  }
  teamPairs[static_cast<size_t>(player->playerNumber)] = {playerId, groupId};
}

// ---- Senders.

void MultiPlayer::sendChatToAllAndSelf(const std::string& text) {
  // sendChat takes no copy argument, so the flag is raised around the call and then put back as it
  // was.
  const bool saved = localDelivery;
  localDelivery = true;
  sendChat(0, text.c_str());
  localDelivery = saved;
}

int32_t MultiPlayer::sendPlayerCheckIn() {
  if (sessionManager_ == nullptr) {
    return mpNoSession;
  }
  const int32_t number = playerNumberOf(localId());
  if (number < 0) {
    return mpNoSession;
  }
  PlayerCheckInMessage message;
  message.checkInId = static_cast<uint8_t>(number);
  // An unset team of -1 goes out as 0; cast directly it would become 255.
  message.homeTeam = static_cast<uint8_t>(homeTeam == 1 ? 1 : 0);
  if (server) {
    // The server checks itself in without a network send.
    uint8_t bytes[kzMessageCapacity];
    const uint32_t size = message.encode(bytes, sizeof(bytes));
    if (size == 0) {
      return mpMessageTooLarge;
    }
    deliverLocally(bytes, size);
    return 0;
  }
  return sendEncoded(serverId, message, LocalCopy::No);
}

int32_t MultiPlayer::sendPlayerSetup(uint32_t to) {
  PlayerSetupMessage message;
  message.allPlayersGroup = allPlayersGroup;
  message.aurelPactGroup = aurelPactGroup;
  message.keshGroup = keshGroup;
  return sendEncoded(to, message, LocalCopy::No);
}

int32_t MultiPlayer::sendPlayerCheckInReceipt(int32_t slot) {
  CheckInReceiptMessage message;
  message.slot = slot;
  return sendEncoded(serverId, message, LocalCopy::No);
}

int32_t MultiPlayer::sendStartPlanning() {
  // The sender's own planningStarted is set by its local copy reaching the handler, not here.
  return sendEncoded(0, StartPlanningMessage{}, LocalCopy::Yes);
}

int32_t MultiPlayer::sendStartScenario(const std::array<uint32_t, 6>& table, const char* text) {
  StartScenarioMessage message;
  message.checkInTable = table;
  // Flags travel by roster position, so they fit only if sender and receiver built their rosters
  // in the same order.
  for (int32_t i = 0; i < numMovers && i < StartScenarioMessage::rosterSlots; ++i) {
    Mover* unit = moverRoster[static_cast<size_t>(i)];
    // A unit without a pilot sends 0.
    const int32_t flag = unit != nullptr ? game_.pilotRandomFlag(unit) : -1;
    message.unitFlags[static_cast<size_t>(i)] = static_cast<uint8_t>(flag > 0 ? 1 : 0);
  }
  message.text = text != nullptr ? text : "";
  return sendEncoded(0, message, LocalCopy::Yes);
}

int32_t MultiPlayer::sendEndScenario(uint32_t result) {
  EndScenarioMessage message;
  message.result = result;
  return sendEncoded(0, message, LocalCopy::No);
}

int32_t MultiPlayer::sendPrepareScenario() {
  return sendEncoded(0, PrepareScenarioMessage{}, LocalCopy::Yes);
}

int32_t MultiPlayer::sendReadyForBattle() {
  const int32_t number = playerNumberOf(localId());
  if (number < 0) {
    return mpNoSession;
  }
  ReadyForBattleMessage message;
  message.checkInId = static_cast<uint8_t>(number);
  message.homeTeam = static_cast<uint8_t>(homeTeam == 1 ? 1 : 0);
  return sendEncoded(0, message, LocalCopy::Yes);
}

// ---- Handlers (the dispatcher has checked form, sender and ranges).

void MultiPlayer::handleAppPlayerCheckIn(uint32_t sender, const PlayerCheckInMessage& message) {
  if (message.checkInId > 5) {
    return;
  }
  // A second check-in of the same player overwrites its slot.
  checkInTable[message.checkInId] = sender;
  // The last missing check-in starts the battle; one arriving after the start only updates its
  // slot.
  if (server && !scenarioStarted && allPlayersCheckedIn()) {
    sendStartScenario(checkInTable, "");
  }
}

void MultiPlayer::handleAppPlayerCheckInReceipt(uint32_t, const CheckInReceiptMessage&) {
  // Nothing in the game acts on a receipt; the dispatcher has counted it.
}

void MultiPlayer::handleAppStartPlanning(uint32_t) { planningStarted = true; }

void MultiPlayer::handleAppStartScenario(uint32_t, const StartScenarioMessage& message) {
  if (sessionManager_ != nullptr) {
    const int32_t commanders = game_.commanderCount();
    for (int32_t commander = 0; commander < commanders && commander <= 5; ++commander) {
      // A commander whose number no player holds keeps no player.
      for (const auto& player : sessionManager_->GetPlayers()) {
        if (player != nullptr && player->active && player->playerNumber == commander) {
          const std::string name = player->shortName.substr(0, maxCommanderName);
          game_.setCommanderPlayer(commander, player->id, name.c_str());
          break;
        }
      }
    }
  }
  // Flags beyond the roster are ignored; a unit without a pilot takes none.
  for (int32_t i = 0; i < numMovers && i < StartScenarioMessage::rosterSlots; ++i) {
    Mover* unit = moverRoster[static_cast<size_t>(i)];
    if (unit != nullptr && game_.pilotRandomFlag(unit) >= 0) {
      game_.setPilotRandomFlag(unit, message.unitFlags[static_cast<size_t>(i)] & 1);
    }
  }
  // Both flags change before the game is told, so whatever it asks of this object already sees a
  // running scenario.
  scenarioStarted = true;
  preparing = false;
  game_.scenarioStarted(message.text.c_str());
}

void MultiPlayer::handleAppEndScenario(uint32_t, const EndScenarioMessage& message) {
  // A result of 0 leaves an earlier one standing; 0 is also what clearGameState sets.
  if (message.result != 0) {
    endResult = message.result;
  }
}

void MultiPlayer::handleAppPrepareScenario(uint32_t) {
  // The ready messages filled this same table on the host. Left in place, they would make the
  // first check-in look like the last.
  checkInTable = {};
  preparing = true;
  game_.prepareScenario();
}

void MultiPlayer::handleAppReadyForBattle(uint32_t sender, const ReadyForBattleMessage& message) {
  game_.setStatusLight(sender, mpLightReady);
  if (const int32_t number = playerNumberOf(sender); number >= 0)
    battleReady[static_cast<size_t>(number)] = true;
  // Every machine shows the light and notes the player as ready, but only the host collects the
  // slots and moves on to the prepare step.
  if (!host || message.checkInId > 5) {
    return;
  }
  checkInTable[message.checkInId] = sender;
  // The local copy of the prepare message sets preparing, so a repeated ready message doesn't send
  // it twice.
  if (!preparing && !scenarioStarted && allPlayersCheckedIn()) {
    sendPrepareScenario();
  }
}
