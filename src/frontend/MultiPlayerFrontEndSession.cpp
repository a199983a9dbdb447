// The session screen's calls, answered from the game's MultiPlayer while one exists.

#include "frontend/MultiPlayerFrontEndSession.h"

#include "net/KzDPPlayer.h"
#include "net/MultiPlayer.h"
#include "net/SessionManager.h"

namespace {

// Team 1 is the AurelPact side (home team 0), team 2 the Kesh side.
uint32_t teamGroup(const MultiPlayer& game, int32_t team) {
  return team == 1 ? game.aurelPactGroup : (team == 2 ? game.keshGroup : 0);
}

} // namespace

bool sessionLobbyGame() { return MPlayer != nullptr && MPlayer->lobbyGame; }

std::vector<uint32_t> sessionPlayerIds() {
  std::vector<uint32_t> ids;
  if (MPlayer == nullptr || MPlayer->sessionManager() == nullptr)
    return ids;
  for (const auto& player : MPlayer->sessionManager()->GetPlayers())
    if (player->active && ids.size() < 6)
      ids.push_back(player->id);
  return ids;
}

void sessionSetPlayerTeam(uint32_t playerId, int32_t oldTeam, int32_t team) {
  if (MPlayer == nullptr || MPlayer->sessionManager() == nullptr)
    return;
  SessionManager& manager = *MPlayer->sessionManager();
  if (const uint32_t group = teamGroup(*MPlayer, oldTeam); group != 0)
    manager.RemovePlayerFromGroup(group, playerId);
  const uint32_t group = teamGroup(*MPlayer, team);
  // The session layer tells only the other machines of a group change; the team table the
  // deployment is built from must follow here too, or the host would miss its own team.
  if (group != 0 && manager.AddPlayerToGroup(group, playerId) != 0)
    MPlayer->handleSysAddPlayerToGroup(group, playerId);
  if (group != 0 && playerId == MPlayer->localId()) {
    MPlayer->homeTeam = team - 1;
    MPlayer->homeGroup = group;
    MPlayer->enemyGroup = teamGroup(*MPlayer, team == 1 ? 2 : 1);
  }
}

bool sessionBothTeamsHavePlayers() {
  if (MPlayer == nullptr)
    return false;
  std::vector<KzDPPlayer*> home;
  std::vector<KzDPPlayer*> enemy;
  return MPlayer->playersOnHomeTeam(home) && !home.empty() && MPlayer->playersOnEnemyTeam(enemy) &&
         !enemy.empty();
}

bool sessionPlayerReady(uint32_t playerId) {
  if (MPlayer == nullptr)
    return false;
  const int32_t number = MPlayer->playerNumberOf(playerId);
  return number >= 0 && MPlayer->readyFlags[static_cast<size_t>(number)] != 0;
}

void sessionMarkLocalReady() {
  if (MPlayer == nullptr)
    return;
  const int32_t number = MPlayer->playerNumberOf(MPlayer->localId());
  if (number >= 0)
    MPlayer->readyFlags[static_cast<size_t>(number)] = 1;
}

void sessionLatencyInfo() {
  if (MPlayer != nullptr && MPlayer->sessionManager() != nullptr)
    MPlayer->sessionManager()->SendLatencyInfo();
}

void sessionLostConnectionExit() {
  if (MPlayer != nullptr)
    MPlayer->lostConnectionDialogExit();
}
