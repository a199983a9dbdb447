#pragma once
// The game's side of the multiplayer object: what MPlayer asks of the scenario, the mission
// controller and the program, and the mission hooks that let mission play ask about the
// multiplayer game. The scenario's commanders keep their players here, by commander number.

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "campaign/HeldDeployMessages.h"
#include "net/MultiPlayerGame.h"
#include "net/OrderMessages.h"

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

  // ---- Orders (22-24: MultiPlayerLinkOrders.cpp).
  // The server carries out a client's order and strike; every machine forms a client's lance.
  GameDrop checkPlayerOrder(int32_t player, const PlayerOrderMessage& message) override;
  void playerOrder(int32_t player, const PlayerOrderMessage& message) override;
  GameDrop checkPlayerMoverGroup(int32_t player, const PlayerMoverGroupMessage& message) override;
  void playerMoverGroup(int32_t player, const PlayerMoverGroupMessage& message) override;
  GameDrop checkPlayerArtillery(int32_t player, const PlayerArtilleryMessage& message) override;
  void playerArtillery(int32_t player, const PlayerArtilleryMessage& message) override;

  // ---- Unit and turret updates (25-29: MultiPlayerLinkUnitUpdates.cpp).
  uint32_t buildMoveWord(Mover* unit) override;
  uint32_t buildStatusWord(Mover* unit) override;
  GameDrop checkMoveWord(Mover* unit, uint32_t word) override;
  GameDrop checkStatusWord(Mover* unit, uint32_t word) override;
  void applyMoveWord(Mover* unit, uint32_t word) override;
  void applyStatusWord(Mover* unit, uint32_t word, int32_t skipped) override;
  int32_t turretTargetIndex(GameObject* turret) override;
  void setTurretTarget(GameObject* turret, Mover* target) override;
  int32_t grabUnitFire(Mover* unit, uint32_t* words, int32_t max) override;
  int32_t grabTurretFire(GameObject* turret, uint32_t* words, int32_t max) override;
  int32_t unitFireRoom(Mover* unit) override;
  int32_t turretFireRoom(GameObject* turret) override;
  GameDrop checkUnitFire(Mover* unit, uint32_t word) override;
  GameDrop checkTurretFire(GameObject* turret, uint32_t word) override;
  void addUnitFire(Mover* unit, const uint32_t* words, int32_t n) override;
  void addTurretFire(GameObject* turret, const uint32_t* words, int32_t n) override;
  int32_t grabCriticalHits(Mover* unit, uint8_t* out) override;
  int32_t grabRadio(Mover* unit, uint8_t* out) override;
  int32_t criticalHitRoom(Mover* unit) override;
  int32_t radioRoom(Mover* unit) override;
  void addCriticalHits(Mover* unit, const uint8_t* bytes, int32_t n) override;
  void addRadio(Mover* unit, const uint8_t* bytes, int32_t n) override;

  // ---- Weapon hits and world state (30, 31: MultiPlayerLinkWorld.cpp).
  float scenarioTime() override;
  // A hit lands on its roster unit or map object as a shot without attacker; a refit record
  // refits its unit with the carried points.
  bool applyWeaponHit(uint32_t word) override;
  // Mines into the map tile (with their explosion), fires on burnable objects, strikes at a
  // map cell, script messages to the scenario, kills to a roster unit's pilot.
  bool applyWorldState(const WorldStateChunk& record) override;

  // ---- Session screen and status lights (MultiPlayerLinkSession.cpp): forwarded
  // to sessionScreenHooks, which the front end fills.
  bool logisticsExists() override;
  void setStatusLight(uint32_t playerId, int32_t state) override;
  bool sessionOrLoadScreenCurrent() override;
  void loadMission(const char* name) override;
  void fileReport(uint32_t sender, bool readable) override;
  void startFromSessionScreen(const char* packet) override;
  bool sessionScreenHasSlot(int32_t team, int32_t slot) override;
  void assignPlayer(uint32_t playerId, int32_t team, int32_t slot) override;
  void showSessionScreen() override;
  void setTeamResourcePoints(int32_t team, int32_t points) override;
  void setTeamTechBase(int32_t team, int32_t value) override;
  void someoneCheckedIn(int32_t playerNumber) override;
  void showPlayerLeftDialog(const char* shortName, bool lobby) override;
  void showLostConnectionDialog() override;

  // What 35 does here (null: nothing); set by the program that starts the scenario itself.
  void (*prepareHandler)() = nullptr;

  // The player of commander `commander` (0-5): its id (0 when none) and name.
  uint32_t commanderPlayerId(int32_t commander) const;
  const char* commanderPlayerName(int32_t commander) const;
  // Forgets the commanders' players (a new scenario).
  void clearCommanderPlayers();

  // ---- Multiplayer force deployment (MultiPlayerLinkDeploy.cpp).
  void initializeMultiplayerLogistics() override;
  void destroyMultiplayerLogistics() override;
  void deployForce(uint32_t sender, const DeployForceMessage& message) override;
  void removeForce(uint32_t sender, const RemoveForceMessage& message) override;
  void lostPlayerInPlanning(uint32_t id, bool teammate) override;
  // The home team's techbase choice on the session screen (1: the "qypur" offer).
  int32_t homeTechBase = 0;
  // Peers' deploy and remove messages that came before this machine's start made the
  // multiplayer state; the start hands them on.
  HeldDeployMessages heldDeployMessages;

private:
  std::array<std::pair<uint32_t, std::string>, 6> commanderPlayers_{};
};

// The session screen's and the lights' entries of the game. Null entries do
// nothing (and answer "no").
struct SessionScreenHooks {
  void (*loadMission)(const char* name) = nullptr;
  void (*fileReport)(uint32_t sender, bool readable) = nullptr;
  void (*startFromSessionScreen)(const char* packet) = nullptr;
  void (*assignPlayer)(uint32_t playerId, int32_t team, int32_t slot) = nullptr;
  void (*showSessionScreen)() = nullptr;
  void (*setTeamResourcePoints)(int32_t team, int32_t points) = nullptr;
  void (*setTeamTechBase)(int32_t team, int32_t value) = nullptr;
  void (*someoneCheckedIn)() = nullptr;
  void (*setStatusLight)(uint32_t playerId, int32_t state) = nullptr;
  bool (*sessionOrLoadScreenCurrent)() = nullptr;
  // "<name> has left the game. ..." (text 863, or 869 in a lobby game), closing after 15 s.
  void (*showPlayerLeftDialog)(const char* shortName, bool lobby) = nullptr;
  // Text 873; its OK runs lostConnectionDialogExit.
  void (*showLostConnectionDialog)() = nullptr;
};
extern SessionScreenHooks sessionScreenHooks;

// The game's one, which MPlayer is made with.
MultiPlayerLink& multiPlayerLink();

// Fills the mission hooks' multiplayer entries from MPlayer (each answers "no multiplayer
// game" while MPlayer is null). The orders a client sends to the server and the server's
// updates stay empty until those messages exist.
void installMultiplayerHooks();
// The battlefield's records for the clients (weapon hits, mines, fires, strikes, kills), queued
// only by the server of a started multiplayer scenario; the end of the scenario sends the
// pending world-state group before the result (MultiPlayerLinkWorld.cpp).
void installWorldUpdateHooks();
// Its part for the orders a client sends (sendPlayerOrder, sendPlayerMoverGroup,
// sendPlayerArtillery).
void installOrderHooks();

// The game-system block "Multiplayer": WarpFactor, the largest position error a client lets a
// unit have before it moves the unit onto its recorded cell. 0 or the file's code.
int32_t loadMultiplayerGameSystem(VarEzaFile* gameSystem);
