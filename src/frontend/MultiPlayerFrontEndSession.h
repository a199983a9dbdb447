#pragma once
// The session screen's calls of the front end's network view, over the game's MultiPlayer
// (each does nothing and knows nothing while MPlayer is null).

#include <cstdint>
#include <vector>

bool sessionLobbyGame();
std::vector<uint32_t> sessionPlayerIds();
void sessionSetPlayerTeam(uint32_t playerId, int32_t oldTeam, int32_t team);
bool sessionBothTeamsHavePlayers();
bool sessionPlayerReady(uint32_t playerId);
void sessionMarkLocalReady();
void sessionLatencyInfo();
// The OK of the lost-connection box (MultiPlayer::lostConnectionDialogExit).
void sessionLostConnectionExit();
