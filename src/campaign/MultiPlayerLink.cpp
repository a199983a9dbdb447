// The game's answers to the multiplayer object, and the mission hooks' multiplayer entries.

#include "campaign/MultiPlayerLink.h"

#include <cstdio>

#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "app/aSystem.h"
#include "mission/Mission.h"
#include "mission/MissionHooks.h"
#include "mission/Scenario.h"
#include "net/MultiPlayer.h"
#include "world/Commander.h"

namespace {

// A commander's player name as the scenario keeps it.
constexpr size_t maxPlayerName = 255;

bool validCommander(int32_t commander) { return commander >= 0 && commander < 6; }

} // namespace

bool MultiPlayerLink::scenarioExists() { return scenario != nullptr; }

bool MultiPlayerLink::inStartDelay() { return scenario != nullptr && scenario->inStartDelay != 0; }

int32_t MultiPlayerLink::commanderCount() {
  return NumCommanders < 0 ? 0 : (NumCommanders > maxCommanders ? maxCommanders : NumCommanders);
}

void MultiPlayerLink::setCommanderPlayer(int32_t commander, uint32_t playerId, const char* name) {
  if (!validCommander(commander)) {
    return;
  }
  std::string kept = name != nullptr ? name : "";
  if (kept.size() > maxPlayerName) {
    kept.resize(maxPlayerName);
  }
  commanderPlayers_[static_cast<size_t>(commander)] = {playerId, std::move(kept)};
}

uint32_t MultiPlayerLink::commanderPlayerId(int32_t commander) const {
  return validCommander(commander) ? commanderPlayers_[static_cast<size_t>(commander)].first : 0;
}

const char* MultiPlayerLink::commanderPlayerName(int32_t commander) const {
  if (!validCommander(commander) || commanderPlayers_[static_cast<size_t>(commander)].first == 0) {
    return nullptr;
  }
  return commanderPlayers_[static_cast<size_t>(commander)].second.c_str();
}

void MultiPlayerLink::clearCommanderPlayers() { commanderPlayers_ = {}; }

void MultiPlayerLink::endScenario() {
  if (mission != nullptr) {
    mission->EndScenario();
  }
}

void MultiPlayerLink::setMissionEndFlag() {
  if (mission != nullptr) {
    mission->endMissionFlag = 1;
  }
}

void MultiPlayerLink::endProgram() { killTheGame(); }

void MultiPlayerLink::consoleLine(const char* text) {
  std::printf("%s\n", text != nullptr ? text : "");
}

std::string MultiPlayerLink::text(int32_t number) {
  // The multiplayer texts are loaded by their plain numbers, without the language offset.
  char buffer[512] = {};
  cLoadString(number, buffer, static_cast<int32_t>(sizeof(buffer)));
  return buffer;
}

std::string MultiPlayerLink::savePath() { return ::savePath; }

MultiPlayerLink& multiPlayerLink() {
  static MultiPlayerLink link;
  return link;
}

void installMultiplayerHooks() {
  missionHooks.multiplayer = [] { return MPlayer != nullptr; };
  missionHooks.sessionExists = [] {
    return MPlayer != nullptr && MPlayer->sessionManager() != nullptr;
  };
  missionHooks.isServer = [] { return MPlayer != nullptr && MPlayer->server; };
  missionHooks.gameStarted = [] { return MPlayer != nullptr && MPlayer->scenarioStarted; };
  missionHooks.lobbyGame = [] { return MPlayer != nullptr && MPlayer->lobbyGame; };
  missionHooks.homeTeamIndex = [] {
    return MPlayer != nullptr && MPlayer->homeTeam == 1 ? int32_t{1} : int32_t{0};
  };
  missionHooks.localCheckInId = [] {
    return MPlayer != nullptr ? MPlayer->playerNumberOf(MPlayer->localId()) : int32_t{-1};
  };
  missionHooks.receive = [] {
    if (MPlayer != nullptr) {
      MPlayer->processReceiveList();
    }
  };
  // No lobby exists: the set-up always fails and the caller shows the lobby failure.
  missionHooks.setupLobbyGame = [] { return MPlayer != nullptr && MPlayer->setupLobbyGame() == 0; };
  missionHooks.sendEndScenario = [](uint32_t result) {
    if (MPlayer != nullptr && MPlayer->server) {
      MPlayer->sendEndScenario(result);
    }
  };
  missionHooks.leaveSession = [] {
    if (MPlayer != nullptr) {
      MPlayer->leaveSession();
    }
  };
  missionHooks.playerName = [](int32_t number) -> const char* {
    return MPlayer != nullptr ? multiPlayerLink().commanderPlayerName(number) : nullptr;
  };
}
