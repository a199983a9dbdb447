#pragma once
// The game's side of the multiplayer object: what MPlayer asks of the scenario, the mission
// controller and the program, and the mission hooks that let mission play ask about the
// multiplayer game. The scenario's commanders keep their players here, by commander number.

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "net/MultiPlayerGame.h"

class VarEzaFile;

class MultiPlayerLink : public MultiPlayerGame {
public:
  bool scenarioExists() override;
  bool inStartDelay() override;
  int32_t commanderCount() override;
  void setCommanderPlayer(int32_t commander, uint32_t playerId, const char* name) override;
  void endScenario() override;
  void setMissionEndFlag() override;
  void endProgram() override;
  void consoleLine(const char* text) override;
  std::string text(int32_t number) override;
  std::string savePath() override;
  void scenarioStarted(const char* text) override;
  // A roster unit's pilot's random flag (drawn when its profile was read) and the server's draw.
  int32_t pilotRandomFlag(Mover* unit) override;
  void setPilotRandomFlag(Mover* unit, int32_t flag) override;
  void setLocalIndex(Mover* unit, int32_t index) override;
  void setRosterIndex(Mover* unit, int32_t index) override;
  int32_t takeUnderComputerControl(Mover* unit) override;
  // 35: without logistics the program that runs the mission says what preparing means.
  void prepareScenario() override;

  // What 35 does here (null: nothing); set by the program that starts the scenario itself.
  void (*prepareHandler)() = nullptr;

  // The player of commander `commander` (0-5): its id (0 when none) and name.
  uint32_t commanderPlayerId(int32_t commander) const;
  const char* commanderPlayerName(int32_t commander) const;
  // Forgets the commanders' players (a new scenario).
  void clearCommanderPlayers();

  // ---- Multiplayer force deployment (l4deploy; MultiPlayerLinkDeploy.cpp).
  bool logisticsExists() override;
  void initializeMultiplayerLogistics() override;
  void destroyMultiplayerLogistics() override;
  void deployForce(uint32_t sender, const DeployForceMessage& message) override;
  void removeForce(uint32_t sender, const RemoveForceMessage& message) override;
  void lostPlayerInPlanning(uint32_t id, bool teammate) override;
  // The home team's techbase choice on the session screen (1: the "qypur" offer).
  int32_t homeTechBase = 0;

private:
  std::array<std::pair<uint32_t, std::string>, 6> commanderPlayers_{};
};

// The game's one, which MPlayer is made with.
MultiPlayerLink& multiPlayerLink();

// Fills the mission hooks' multiplayer entries from MPlayer (each answers "no multiplayer
// game" while MPlayer is null). The orders a client sends to the server and the server's
// updates stay empty until those messages exist.
void installMultiplayerHooks();

// The game-system block "Multiplayer": WarpFactor, the largest position error a client lets a
// unit have before it moves the unit onto its recorded cell. 0 or the file's code.
int32_t loadMultiplayerGameSystem(VarEzaFile* gameSystem);
