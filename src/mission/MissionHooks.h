#pragma once
// What mission play asks of the layers above it (campaign and logistics, multiplayer) and of
// the sound system. Each entry may stay null: null means no campaign (nothing to prepare,
// load or write), a single-player game, and silence.

#include <cstdint>

#include "core/Vector3d.h"

class Mover;
class VarEzaFile;
class UserHeap;
class MoverGroup;
class TacticalOrder;

struct MissionHooks {
  // Logistics.
  // Creates and initialises the logistics controller; false when it cannot be made.
  bool (*createLogistics)() = nullptr;
  // Destroys it, empties its lists and frees it; nothing when none exists.
  void (*destroyLogistics)() = nullptr;
  bool (*logisticsExists)() = nullptr;
  // Loads the current mission's briefing data.
  void (*getCurrentMission)() = nullptr;
  // Sets the logistics mission index.
  void (*setMissionIndex)(int32_t index) = nullptr;
  // Writes the hand-over copy of the scenario file as `copyName` in the temporary folder (and
  // everything else the launch saves); 0, or the code of the failure that stops the launch
  // (logistics has reported it and stays).
  int32_t (*prepareScenario)(const char* name, const char* copyName) = nullptr;
  // Loads the campaign state from the packet file ("start%d.pkk"); `failed` marks the last
  // mission as lost.
  void (*loadCampaign)(const char* file, int32_t failed) = nullptr;
  // Writes the results file of the ended mission under its scenario list name; 0 or a code.
  int32_t (*writeResults)(const char* scenarioName) = nullptr;
  // The logistics screens: show the current one when hidden; whether the current one is the
  // main menu; make the main menu (id 1) current, hidden; prepare and show the briefing.
  void (*showCurrentScreen)() = nullptr;
  bool (*currentScreenIsMainMenu)() = nullptr;
  void (*showMainMenu)() = nullptr;
  void (*showBriefing)() = nullptr;
  // The multiplayer mission's name chosen in logistics (null when none).
  const char* (*multiplayerMissionName)() = nullptr;
  // The logistics heap while a logistics controller exists (the screens' pilot speech is
  // loaded into it); null when none.
  UserHeap* (*logisticsHeap)() = nullptr;
  // The tonnage of the deployed units and the mission's limit (bonus objective).
  int32_t (*curDeployTonnage)() = nullptr;
  int32_t (*maxDeployTonnage)() = nullptr;

  // Multiplayer.
  bool (*multiplayer)() = nullptr;   // MPlayer exists
  bool (*sessionExists)() = nullptr; // its session manager exists
  bool (*isServer)() = nullptr;
  bool (*gameStarted)() = nullptr;       // the start message has arrived
  bool (*lobbyGame)() = nullptr;         // isMPlayerGame: a lobby launched the game
  int32_t (*homeTeamIndex)() = nullptr;  // 0 Aurel Pact, 1 Kesh
  int32_t (*localCheckInId)() = nullptr; // the local player's number
  // One receive pass.
  void (*receive)() = nullptr;
  // Sets up a lobby-launched game; false on failure.
  bool (*setupLobbyGame)() = nullptr;
  // After a failed lobby set-up: the dialog that the connection failed (its OK goes back to
  // the lobby) over the main menu.
  void (*showLobbyFailure)() = nullptr;
  void (*sendEndScenario)(uint32_t result) = nullptr;
  void (*updateClients)() = nullptr;
  void (*leaveSession)() = nullptr;
  // Ends the multiplayer game after its scenario: back to the main menu, the multiplayer
  // object destroyed (or the program ended for a lobby game).
  void (*endGame)() = nullptr;
  // The name of player `number` when it is in the game, else null.
  const char* (*playerName)(int32_t number) = nullptr;
  // The scenario start: a unit of the scenario joins the multiplayer rosters (the common one,
  // commander `commander`'s, and the local player's when the commander is that player); 0, or
  // the code of a full roster, which stops the start.
  int32_t (*addToRosters)(Mover* unit, int32_t commander) = nullptr;
  // The scenario stands on this machine: its check-in goes to the server.
  void (*sendPlayerCheckIn)() = nullptr;
  // The scenario's start delay is over (a loss of the session during it is acted on now).
  void (*startDelayEnded)() = nullptr;
  // Reads the game-system file's multiplayer rules; 0 or a code, which stops the start.
  int32_t (*loadMultiplayerGameSystem)(VarEzaFile* gameSystem) = nullptr;
  // A client's orders to the server: one player order for the listed units and lances; a
  // support strike (player number, strike type, point, whole seconds); a lance the player
  // formed (lance 0-3, its movers, the point's index).
  void (*sendPlayerOrder)(int32_t origin, const TacticalOrder& order, int32_t sortFlag,
                          int32_t unitCount, const int32_t* unitIds, int32_t lanceCount,
                          MoverGroup* const* lances) = nullptr;
  void (*sendPlayerArtillery)(int32_t player, int32_t strikeType, const vector_3d& point,
                              int32_t seconds) = nullptr;
  void (*sendPlayerMoverGroup)(int32_t lance, int32_t count, Mover* const* movers,
                               int32_t pointIndex) = nullptr;

  // Sound.
  // The announcer's bite n (playRerovSample); effect n without position (playDigitalSample).
  void (*playAnnouncer)(int32_t bite) = nullptr;
  void (*playEffect)(int32_t effect) = nullptr;
  void (*update)() = nullptr;
  void (*purge)() = nullptr;
  void (*startStaticNoise)() = nullptr;
  void (*stopStaticNoise)() = nullptr;
  void (*playTune)(int32_t tune, bool looped) = nullptr;
  void (*stopMusic)() = nullptr;
};

extern MissionHooks missionHooks;
