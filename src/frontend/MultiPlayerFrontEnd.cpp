// The logistics widgets' view of a multiplayer game, answered from the game's MultiPlayer while
// one exists: chat lines go to the whole session or to the local player's side, and names
// come from the session's player list. Without a game it sends nothing and knows no one.

#include <algorithm>
#include <memory>

#include "campaign/MultiPlayerLink.h"
#include "frontend/FrontEndNet.h"
#include "frontend/MultiPlayerFrontEndSession.h"
#include "net/KzDPPlayer.h"
#include "net/KzDPSession.h"
#include "net/MultiPlayer.h"
#include "net/SessionManager.h"

namespace {

// Holds no state of its own: each call looks at MPlayer afresh, so the object can be installed
// before a game exists and stay in place after it is deleted. Without a game, queries give empty,
// false, 0 or null answers, actions that return a status mostly give -1, and plain sends do
// nothing.
class MultiPlayerFrontEnd final : public FrontEndNet {
public:
  // The colour is the receivers' choice (by the sender's player number), so it is not sent.
  void sendChat(const char* text, bool teamOnly, int32_t) override {
    if (MPlayer == nullptr || text == nullptr)
      return;
    // Group 0 addresses the whole session; homeGroup limits the line to the local player's side.
    MPlayer->sendChat(teamOnly ? MPlayer->homeGroup : 0, text);
  }

  int32_t localPlayerId() override {
    return MPlayer != nullptr ? static_cast<int32_t>(MPlayer->localId()) : 0;
  }

  // The returned text belongs to the session's player record, so a caller that needs it beyond the
  // moment must copy it. Null means there is no game, no session manager or no such player.
  const char* playerName(int32_t playerId) override {
    if (MPlayer == nullptr || MPlayer->sessionManager() == nullptr)
      return nullptr;
    const KzDPPlayer* player =
        MPlayer->sessionManager()->GetPlayer(static_cast<uint32_t>(playerId));
    return player != nullptr ? player->shortName.c_str() : nullptr;
  }

  // ---- connect
  bool gameExists() override { return MPlayer != nullptr; }

  // An existing game is kept and reported as success, so calling this twice does not replace it.
  // If the sized init fails, the new game is deleted and MPlayer goes back to null, which makes
  // gameExists false and lets a later call start over.
  int32_t createGame() override {
    if (MPlayer != nullptr)
      return 0;
    MPlayer = new MultiPlayer(multiPlayerLink());
    MPlayer->init();
    // The sizes are the session layer's old buffer sizes; it sizes its own.
    const int32_t status = MPlayer->init(512000, 256, 100);
    if (status != 0) {
      delete MPlayer;
      MPlayer = nullptr;
    }
    return status;
  }

  int32_t connections() override {
    SessionManager* manager = session();
    if (manager == nullptr)
      return 0;
    // Each available transport adds its own flag, so one number can report several: TCP and modem
    // without IPX give connectionTcp | connectionModem.
    int32_t offered = 0;
    offered |= manager->isTCPAvailable() != 0 ? connectionTcp : 0;
    offered |= manager->isIPXAvailable() != 0 ? connectionIpx : 0;
    offered |= manager->isModemAvailable() != 0 ? connectionModem : 0;
    return offered;
  }

  int32_t connectTCP() override {
    SessionManager* manager = session();
    return manager != nullptr ? manager->ConnectTCP("") : -1;
  }

  // Returns copies, so the list stays usable when the session manager changes its own. No manager
  // or no list looks the same to the caller as no sessions found.
  std::vector<SessionSummary> listSessions() override {
    std::vector<SessionSummary> found;
    SessionManager* manager = session();
    if (manager == nullptr)
      return found;
    std::vector<std::unique_ptr<KzDPSession>>* sessions = manager->GetSessions();
    if (sessions == nullptr)
      return found;
    for (const auto& entry : *sessions)
      found.push_back(summary(*entry));
    return found;
  }

  // `out` is written only when the session is found; on false it keeps what the caller had in it.
  bool findSession(uint32_t id, SessionSummary& out) override {
    SessionManager* manager = session();
    const KzDPSession* found = manager != nullptr ? manager->FindMatchingSession(id) : nullptr;
    if (found == nullptr)
      return false;
    out = summary(*found);
    return true;
  }

  // The session layer learns a session's players only by joining it.
  std::vector<std::string> sessionPlayerNames(uint32_t) override { return {}; }

  int32_t hostSession(const char* name, const char* player, int32_t maxPlayers) override {
    return MPlayer != nullptr ? MPlayer->createSession(name, player, maxPlayers) : -1;
  }

  int32_t joinSession(uint32_t id, const char* player) override {
    SessionManager* manager = session();
    if (manager == nullptr || MPlayer == nullptr)
      return -1;
    // The game's own fields are filled in only after the join succeeds, so a refused join leaves
    // them as they were. Whatever the failure code, the caller sees -1.
    if (manager->JoinSession(id, player) != 0)
      return -1;
    MPlayer->serverId = manager->serverId();
    MPlayer->playerName = player != nullptr ? player : "";
    // The local player counts even if the session's list is still empty: 0 becomes 1, while 4
    // stays 4.
    MPlayer->numLANPlayers = std::max<int32_t>(1, MPlayer->playersInSession());
    return 0;
  }

  bool inSession() override {
    SessionManager* manager = session();
    return manager != nullptr && manager->currentSession() != nullptr;
  }

  bool isHost() override { return MPlayer != nullptr && MPlayer->host; }

  std::vector<SessionPlayer> currentPlayers() override {
    std::vector<SessionPlayer> players;
    SessionManager* manager = session();
    if (manager == nullptr)
      return players;
    // Messages already received are handled before the list is read, so the answer reflects them.
    // MPlayer needs no check here, since session() returns a manager only when a game exists.
    MPlayer->processReceiveList();
    for (const auto& player : manager->GetPlayers())
      if (player->active)
        players.push_back({player->shortName, player->averageLatency});
    return players;
  }

  void sendPing() override {
    if (SessionManager* manager = session(); manager != nullptr)
      manager->SendPing();
  }

  int32_t lockSession() override {
    SessionManager* manager = session();
    return manager != nullptr ? manager->LockSession() : -1;
  }

  void leaveSession() override {
    if (MPlayer != nullptr)
      MPlayer->leaveSession();
  }

  // ---- briefing
  int32_t sendReadyForBattle() override {
    return MPlayer != nullptr ? MPlayer->sendReadyForBattle() : -1;
  }

  // ---- session (MultiPlayerFrontEndSession.cpp)
  bool lobbyGame() override { return sessionLobbyGame(); }
  std::vector<uint32_t> sessionPlayers() override { return sessionPlayerIds(); }
  void setPlayerTeam(uint32_t playerId, int32_t oldTeam, int32_t team) override {
    sessionSetPlayerTeam(playerId, oldTeam, team);
  }
  bool bothTeamsHavePlayers() override { return sessionBothTeamsHavePlayers(); }
  bool playerReady(uint32_t playerId) override { return sessionPlayerReady(playerId); }
  void markLocalReady() override { sessionMarkLocalReady(); }
  // This send and those below return nothing, so without a game the message is dropped and the
  // caller is not told.
  void sendJoinTeam(uint32_t playerId, int32_t team, int32_t slot) override {
    if (MPlayer != nullptr)
      MPlayer->sendJoinTeam(playerId, team, slot);
  }
  void sendResourcePoints(int32_t team, int32_t points) override {
    if (MPlayer != nullptr)
      MPlayer->sendResourcePoints(team, points);
  }
  void sendTechBase(int32_t team, int32_t value) override {
    if (MPlayer != nullptr)
      MPlayer->sendTechBase(team, value);
  }
  void sendLoadMission(const char* name) override {
    if (MPlayer != nullptr)
      MPlayer->sendLoadMission(name);
  }
  void sendFileInquiry(const char* name) override {
    if (MPlayer != nullptr)
      MPlayer->sendFileInquiry(name);
  }
  void sendStart(const char* packet) override {
    if (MPlayer != nullptr)
      MPlayer->sendStart(packet);
  }
  void sendSwitchScreen() override {
    if (MPlayer != nullptr)
      MPlayer->sendSwitchScreen(1);
  }
  void sendPlayerReady() override {
    if (MPlayer != nullptr)
      MPlayer->sendPlayerReady();
  }
  void sendLatencyInfo() override { sessionLatencyInfo(); }

private:
  // Folds the two null cases, no game and no manager, into one pointer that callers test once.
  static SessionManager* session() {
    return MPlayer != nullptr ? MPlayer->sessionManager() : nullptr;
  }

  // The values follow the member order of SessionSummary: id, name, current players, maximum. The
  // id is the session's instance, the number a caller later hands back to findSession or
  // joinSession.
  static SessionSummary summary(const KzDPSession& session) {
    return {session.instance, session.GetName(), int32_t(session.currentPlayers),
            int32_t(session.maxPlayers)};
  }
};

MultiPlayerFrontEnd multiPlayerFrontEnd;

} // namespace

// frontEndNet gets the address of an object with static storage, so it must not be deleted through
// that pointer. Installing again merely sets the same address.
void installMultiPlayerFrontEnd() { frontEndNet = &multiPlayerFrontEnd; }
