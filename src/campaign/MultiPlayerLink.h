#pragma once
// The game's side of the multiplayer object: what MPlayer asks of the scenario, the mission
// controller and the program, and the mission hooks that let mission play ask about the
// multiplayer game. The scenario's commanders keep their players here, by commander number.

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "net/MultiPlayerGame.h"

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

  // The player of commander `commander` (0-5): its id (0 when none) and name.
  uint32_t commanderPlayerId(int32_t commander) const;
  const char* commanderPlayerName(int32_t commander) const;
  // Forgets the commanders' players (a new scenario).
  void clearCommanderPlayers();

private:
  std::array<std::pair<uint32_t, std::string>, 6> commanderPlayers_{};
};

// The game's one, which MPlayer is made with.
MultiPlayerLink& multiPlayerLink();

// Fills the mission hooks' multiplayer entries from MPlayer (each answers "no multiplayer
// game" while MPlayer is null). The orders a client sends to the server and the server's
// updates stay empty until those messages exist.
void installMultiplayerHooks();
