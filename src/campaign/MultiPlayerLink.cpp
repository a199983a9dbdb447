// The game's answers to the multiplayer object, and the mission hooks' multiplayer entries.

#include "campaign/MultiPlayerLink.h"

#include <cstdio>

#include "ai/PilotHooks.h"
#include "ai/VornRider.h"
#include "app/Strings.h"
#include "app/Subsystems.h"
#include "app/SystemConfig.h"
#include "app/aSystem.h"
#include "core/VarEzaFile.h"
#include "mission/Mission.h"
#include "mission/MissionHooks.h"
#include "mission/Scenario.h"
#include "net/MultiPlayer.h"
#include "qel/QelError.h"
#include "qel/QelFacets.h"
#include "qel/QelMultiplayer.h"
#include "units/BattleVorn.h"
#include "world/Commander.h"
#include "world/Mover.h"
#include "world/WorldState.h"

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

void MultiPlayerLink::scenarioStarted(const char* text) {
  // The server sends an empty text; a line is shown only when there is something to say.
  if (text != nullptr && text[0] != '\0')
    consoleLine(text);
}

namespace {

VornRider* pilotOf(Mover* unit) {
  return unit != nullptr ? dynamic_cast<VornRider*>(unit->getPilot()) : nullptr;
}

} // namespace

int32_t MultiPlayerLink::pilotRandomFlag(Mover* unit) {
  const VornRider* pilot = pilotOf(unit);
  return pilot != nullptr ? (pilot->willEject != 0 ? 1 : 0) : -1;
}

void MultiPlayerLink::setPilotRandomFlag(Mover* unit, int32_t flag) {
  if (VornRider* pilot = pilotOf(unit))
    pilot->willEject = flag != 0 ? 1 : 0;
}

void MultiPlayerLink::setLocalIndex(Mover* unit, int32_t index) {
  if (unit != nullptr)
    unit->setLocalMoverIndex(index);
}

void MultiPlayerLink::setRosterIndex(Mover* unit, int32_t index) {
  if (unit != nullptr)
    unit->setNetRosterIndex(index);
}

int32_t MultiPlayerLink::takeUnderComputerControl(Mover* unit) {
  if (unit == nullptr)
    return 0;
  const int32_t result = unit->setControl(2, static_cast<uint32_t>(-1), -1);
  if (result != 0)
    return result;
  // The order a player gave ends; a pending one is not taken up.
  if (Pilot* pilot = unit->getPilot())
    pilot->clearCurTacOrder(0);
  return 0;
}

void MultiPlayerLink::prepareScenario() {
  if (prepareHandler != nullptr)
    prepareHandler();
}

namespace {

// What the scenario scripts ask of the multiplayer game.
class ScriptMultiplayer : public QelMultiplayer {
public:
  bool isGame() override { return MPlayer != nullptr; }
  bool isServer() override { return MPlayer != nullptr && MPlayer->server; }
  // A code or parameter the record cannot carry is the script's error.
  void addMissionScriptMessageChunk(int32_t code, int32_t param) override {
    if (MPlayer != nullptr && MPlayer->addMissionScriptMessageChunk(code, param) != 0)
      runtimeError(reValueOutOfRange);
  }
};

} // namespace

int32_t loadMultiplayerGameSystem(VarEzaFile* gameSystem) {
  if (gameSystem == nullptr)
    return -1;
  float warp = 0.0f;
  if (const int32_t result = gameSystem->seekBlock("Multiplayer"); result != 0)
    return result;
  if (const int32_t result = gameSystem->readIdFloat("WarpFactor", warp); result != 0)
    return result;
  WarpFactor = warp;
  return 0;
}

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
  missionHooks.leaveSession = [] {
    if (MPlayer != nullptr) {
      MPlayer->leaveSession();
    }
  };
  missionHooks.playerName = [](int32_t number) -> const char* {
    return MPlayer != nullptr ? multiPlayerLink().commanderPlayerName(number) : nullptr;
  };
  // A unit of the starting scenario: the common roster, its commander's (a commander outside
  // 0-5 has none: the unit stays in the common roster only) and the local player's.
  missionHooks.addToRosters = [](Mover* unit, int32_t commander) -> int32_t {
    if (MPlayer == nullptr)
      return 0;
    if (const int32_t result = MPlayer->addToMoverRoster(unit); result != 0)
      return result;
    if (commander < 0 || commander > 5)
      return 0;
    if (const int32_t result = MPlayer->addToPlayerMoverRoster(commander, unit); result != 0)
      return result;
    if (commander == MPlayer->playerNumberOf(MPlayer->localId()))
      return MPlayer->addToLocalMovers(unit);
    return 0;
  };
  missionHooks.sendPlayerCheckIn = [] {
    if (MPlayer != nullptr)
      MPlayer->sendPlayerCheckIn();
  };
  missionHooks.startDelayEnded = [] {
    if (MPlayer != nullptr)
      MPlayer->startDelayEnded();
  };

  worldHooks.multiplayer = [] { return MPlayer != nullptr ? int32_t{1} : int32_t{0}; };
  worldHooks.isServer = [] {
    return MPlayer != nullptr && MPlayer->server ? int32_t{1} : int32_t{0};
  };
  worldHooks.moverRosterCount = [] { return MPlayer != nullptr ? MPlayer->numMovers : int32_t{0}; };
  worldHooks.moverRosterEntry = [](int32_t index) -> Mover* {
    if (MPlayer == nullptr || index < 0 || index >= MPlayer->numMovers || index >= mpMaxMovers)
      return nullptr;
    return MPlayer->moverRoster[static_cast<size_t>(index)];
  };
  worldHooks.playerMover = [](int32_t player, int32_t index) -> Mover* {
    if (MPlayer == nullptr || player < 0 || player > 5 || index < 0 || index >= mpMaxLocalMovers)
      return nullptr;
    return MPlayer->playerMovers[static_cast<size_t>(player)][static_cast<size_t>(index)];
  };
  // A map with more turrets than the messages can name leaves the rest unnamed (logged).
  worldHooks.addToTurretRoster = [](GameObject* turret) {
    if (MPlayer != nullptr && MPlayer->addToTurretRoster(turret) != 0)
      std::fprintf(stderr, "MultiPlayer: a turret beyond the roster's %d is not sent\n",
                   static_cast<int>(mpMaxTurrets));
  };
  missionHooks.loadMultiplayerGameSystem = loadMultiplayerGameSystem;
  installOrderHooks();
  static ScriptMultiplayer scripts;
  setQelMultiplayer(&scripts);
  // No lobby service exists, so nothing ever launches the program from one: there is no
  // multiplayer object to keep at start-up.
  subsystemHooks.createLobbyMultiplayer = [] { return false; };
  subsystemHooks.destroyMultiplayer = [] {
    if (MPlayer == nullptr)
      return;
    MPlayer->destroy();
    delete MPlayer;
    MPlayer = nullptr;
  };
  installWorldUpdateHooks();
}
