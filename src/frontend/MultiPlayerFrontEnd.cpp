// The logistics widgets' view of a multiplayer game, answered from the game's MultiPlayer while
// one exists: chat lines go to the whole session or to the local player's side, and names
// come from the session's player list. Without a game it sends nothing and knows no one.

#include "frontend/FrontEndNet.h"
#include "frontend/MultiPlayerFrontEndSession.h"
#include "net/KzDPPlayer.h"
#include "net/MultiPlayer.h"
#include "net/SessionManager.h"

namespace {

class MultiPlayerFrontEnd final : public FrontEndNet {
public:
  // The colour is the receivers' choice (by the sender's player number), so it is not sent.
  void sendChat(const char* text, bool teamOnly, int32_t) override {
    if (MPlayer == nullptr || text == nullptr)
      return;
    MPlayer->sendChat(teamOnly ? MPlayer->homeGroup : 0, text);
  }

  int32_t localPlayerId() override {
    return MPlayer != nullptr ? static_cast<int32_t>(MPlayer->localId()) : 0;
  }

  const char* playerName(int32_t playerId) override {
    if (MPlayer == nullptr || MPlayer->sessionManager() == nullptr)
      return nullptr;
    const KzDPPlayer* player =
        MPlayer->sessionManager()->GetPlayer(static_cast<uint32_t>(playerId));
    return player != nullptr ? player->shortName.c_str() : nullptr;
  }

  // ---- session (MultiPlayerFrontEndSession.cpp)
  bool isHost() override { return sessionIsHost(); }
  bool lobbyGame() override { return sessionLobbyGame(); }
  std::vector<uint32_t> sessionPlayers() override { return sessionPlayerIds(); }
  void setPlayerTeam(uint32_t playerId, int32_t oldTeam, int32_t team) override {
    sessionSetPlayerTeam(playerId, oldTeam, team);
  }
  bool bothTeamsHavePlayers() override { return sessionBothTeamsHavePlayers(); }
  bool playerReady(uint32_t playerId) override { return sessionPlayerReady(playerId); }
  void markLocalReady() override { sessionMarkLocalReady(); }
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
  void sendPing() override { sessionPing(); }
  void sendLatencyInfo() override { sessionLatencyInfo(); }
};

MultiPlayerFrontEnd multiPlayerFrontEnd;

} // namespace

void installMultiPlayerFrontEnd() { frontEndNet = &multiPlayerFrontEnd; }
