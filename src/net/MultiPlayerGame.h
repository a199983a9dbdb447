#pragma once
// What the multiplayer object asks of the game around it: the scenario and the mission
// controller, the units of its rosters, logistics, the session screen and the dialogs. The
// game's one (installed with MPlayer) reaches the real scenario; tests give each of several
// MultiPlayer instances a fake of their own. This base is "no game": nothing exists and every
// request does nothing, so a test overrides only what it watches.
//
// Units and turrets are only named here: the multiplayer layer stores and compares their
// pointers and never follows them.

#include <cstdint>
#include <string>

#include "net/GameMessages.h"

class GameObject;
class Mover;
class WorldStateChunk;
struct DeployForceMessage;
struct RemoveForceMessage;
enum class GameDrop : uint8_t;
struct PlayerOrderMessage;
struct PlayerMoverGroupMessage;
struct PlayerArtilleryMessage;

class MultiPlayerGame {
public:
  virtual ~MultiPlayerGame() = default;

  // ---- Scenario and mission controller.
  virtual bool scenarioExists() { return false; }
  // The scenario's start delay is running (session losses are counted, not acted on).
  virtual bool inStartDelay() { return false; }
  // The mission results hand-over has begun (EventsToMissionResultsScreen).
  virtual bool resultsHandoverStarted() { return false; }
  // The scenario's commanders; commander n belongs to the player numbered n.
  virtual int32_t commanderCount() { return 0; }
  // Gives commander `commander` its player's id and name (at most 255 characters).
  virtual void setCommanderPlayer(int32_t /*commander*/, uint32_t /*playerId*/,
                                  const char* /*name*/) {}
  // The start message has arrived: the text goes to the script debugger's console, if any.
  virtual void scenarioStarted(const char* /*text*/) {}
  // Mission::EndScenario: the mission being prepared or run ends (local player lost).
  virtual void endScenario() {}
  // The mission's end flag: the game ends for the last player.
  virtual void setMissionEndFlag() {}
  // Ends the program (a lobby game after a lost connection; too many session losses).
  virtual void endProgram() {}
  // A line on the script debugger's console (the default chat handler).
  virtual void consoleLine(const char* /*text*/) {}
  // A string-table text loaded by its plain number (888, 898, 899).
  virtual std::string text(int32_t /*number*/) { return {}; }
  // The save folder (37 and 38 read savePath + name + ".mpk").
  virtual std::string savePath() { return {}; }

  // ---- Units of the rosters.
  // Its pilot's random flag (0 or 1), -1 for a unit without a pilot.
  virtual int32_t pilotRandomFlag(Mover* /*unit*/) { return -1; }
  virtual void setPilotRandomFlag(Mover* /*unit*/, int32_t /*flag*/) {}
  // The indexes a unit or turret keeps of its place in the rosters.
  virtual void setLocalIndex(Mover* /*unit*/, int32_t /*index*/) {}
  virtual void setRosterIndex(Mover* /*unit*/, int32_t /*index*/) {}
  virtual void setTurretIndex(GameObject* /*turret*/, int32_t /*index*/) {}
  // The unit goes under computer control and its pilot's current order ends without resuming a
  // pending one: 0, or the code of a unit that refused (logged and skipped).
  virtual int32_t takeUnderComputerControl(Mover* /*unit*/) { return 0; }

  // ---- Logistics.
  virtual bool logisticsExists() { return false; }
  virtual void initializeMultiplayerLogistics() {}
  virtual void destroyMultiplayerLogistics() {}
  // 35: the mission is prepared and started (Logistics::handlePrepareScenarioMessage).
  virtual void prepareScenario() {}
  // 32 and 33, checked by the dispatcher (offer-list positions are logistics' own check).
  virtual void deployForce(uint32_t /*sender*/, const DeployForceMessage& /*message*/) {}
  virtual void removeForce(uint32_t /*sender*/, const RemoveForceMessage& /*message*/) {}
  // A player left during planning (Logistics::handleLostPlayer).
  virtual void lostPlayerInPlanning(uint32_t /*id*/, bool /*teammate*/) {}
  // A player's status light (2: ready).
  virtual void setStatusLight(uint32_t /*playerId*/, int32_t /*state*/) {}
  // The current logistics screen is the session screen or the load screen.
  virtual bool sessionOrLoadScreenCurrent() { return false; }
  // Back to the logistics main screen (id 1), multiplayer logistics ended.
  virtual void showMainScreen() {}

  // ---- Session screen (filled by the screens; until then nothing happens).
  virtual void loadMission(const char* /*name*/) {}
  virtual void fileReport(uint32_t /*sender*/, bool /*readable*/) {}
  // 40 on every machine: the session screen's timer removed, announcer 25, multiplayer
  // logistics initialised, "<packet>.MPK" loaded, the briefing shown.
  virtual void startFromSessionScreen(const char* /*packet*/) {}
  // Whether the session screen has this slot on this team (41's range).
  virtual bool sessionScreenHasSlot(int32_t /*team*/, int32_t /*slot*/) { return false; }
  virtual void assignPlayer(uint32_t /*playerId*/, int32_t /*team*/, int32_t /*slot*/) {}
  virtual void showSessionScreen() {}
  virtual void setTeamResourcePoints(int32_t /*team*/, int32_t /*points*/) {}
  virtual void setTeamTechBase(int32_t /*team*/, int32_t /*value*/) {}
  virtual void someoneCheckedIn(int32_t /*playerNumber*/) {}

  // ---- Dialogs.
  // "<name> has left the game. ..." (863, or 869 in a lobby game), closing after 15 s.
  virtual void showPlayerLeftDialog(const char* /*shortName*/, bool /*lobby*/) {}
  // Text 873; its OK runs MultiPlayer::lostConnectionDialogExit.
  virtual void showLostConnectionDialog() {}

  // ---- Orders (22-24). What the server does with a client's order, lance and
  // strike, checked against the local world.
  // Each check answers why the local world refuses the message of player `player` (0-5, the
  // sender's number), or GameDrop::None; it changes nothing. The matching call then carries it
  // out. "No game" refuses everything as not in the world.
  virtual GameDrop checkPlayerOrder(int32_t /*player*/, const PlayerOrderMessage& /*message*/);
  virtual void playerOrder(int32_t /*player*/, const PlayerOrderMessage& /*message*/) {}
  virtual GameDrop checkPlayerMoverGroup(int32_t /*player*/,
                                         const PlayerMoverGroupMessage& /*message*/);
  virtual void playerMoverGroup(int32_t /*player*/, const PlayerMoverGroupMessage& /*message*/) {}
  virtual GameDrop checkPlayerArtillery(int32_t /*player*/,
                                        const PlayerArtilleryMessage& /*message*/);
  virtual void playerArtillery(int32_t /*player*/, const PlayerArtilleryMessage& /*message*/) {}

  // ---- Unit and turret updates (25-29). The words the server's units build
  // and what a client's units take, checked against the local world.
  // The server's words of a roster unit: where it moves (built now) and how it stands.
  virtual uint32_t buildMoveWord(Mover* /*unit*/) { return 0; }
  virtual uint32_t buildStatusWord(Mover* /*unit*/) { return 0; }
  // A client's checks of a received word for this unit: GameDrop::None when it may be applied
  // (every entry of a move word on the map; a status word through the unit kind's checked
  // unpack), else why not.
  virtual GameDrop checkMoveWord(Mover* /*unit*/, uint32_t /*word*/) { return GameDrop::World; }
  virtual GameDrop checkStatusWord(Mover* /*unit*/, uint32_t /*word*/) { return GameDrop::World; }
  virtual void applyMoveWord(Mover* /*unit*/, uint32_t /*word*/) {}
  // `skipped`: the updates lost since the last one applied.
  virtual void applyStatusWord(Mover* /*unit*/, uint32_t /*word*/, int32_t /*skipped*/) {}
  // The roster unit a turret aims at (its roster index), -1 for none or for something that is
  // not a unit.
  virtual int32_t turretTargetIndex(GameObject* /*turret*/) { return -1; }
  // A client's turret aims at this roster unit (null: at nothing).
  virtual void setTurretTarget(GameObject* /*turret*/, Mover* /*target*/) {}
  // The server's pending weapon-fire records of a unit or turret: up to `max` words moved out
  // (the rest stays queued, in order); the count.
  virtual int32_t grabUnitFire(Mover* /*unit*/, uint32_t* /*words*/, int32_t /*max*/) { return 0; }
  virtual int32_t grabTurretFire(GameObject* /*turret*/, uint32_t* /*words*/, int32_t /*max*/) {
    return 0;
  }
  // A client's receive queues: the records they still take, whether a record names one of the
  // shooter's weapons and a target the world has (None) or why not, and the add.
  virtual int32_t unitFireRoom(Mover* /*unit*/) { return 0; }
  virtual int32_t turretFireRoom(GameObject* /*turret*/) { return 0; }
  virtual GameDrop checkUnitFire(Mover* /*unit*/, uint32_t /*word*/) { return GameDrop::World; }
  virtual GameDrop checkTurretFire(GameObject* /*turret*/, uint32_t /*word*/) {
    return GameDrop::World;
  }
  virtual void addUnitFire(Mover* /*unit*/, const uint32_t* /*words*/, int32_t /*n*/) {}
  virtual void addTurretFire(GameObject* /*turret*/, const uint32_t* /*words*/, int32_t /*n*/) {}
  // The server's critical-hit and radio bytes of a unit, moved out (the queues empty); the
  // count. `out` has room for a full queue.
  virtual int32_t grabCriticalHits(Mover* /*unit*/, uint8_t* /*out*/) { return 0; }
  virtual int32_t grabRadio(Mover* /*unit*/, uint8_t* /*out*/) { return 0; }
  // A client's receive queues of critical hits and radio lines.
  virtual int32_t criticalHitRoom(Mover* /*unit*/) { return 0; }
  virtual int32_t radioRoom(Mover* /*unit*/) { return 0; }
  virtual void addCriticalHits(Mover* /*unit*/, const uint8_t* /*bytes*/, int32_t /*n*/) {}
  virtual void addRadio(Mover* /*unit*/, const uint8_t* /*bytes*/, int32_t /*n*/) {}

  // ---- Weapon hits and world state (30, 31). What a client applies, checked
  // against the local world, and the scenario's clock the schedule runs on.
  // The running scenario's time in seconds (the server's update schedule).
  virtual float scenarioTime() { return 0.0f; }
  // A weapon-hit word whose fields passed the receiver's range checks: the hit or refit lands
  // on its target. False when the target is not in the local world (the word is dropped).
  virtual bool applyWeaponHit(uint32_t /*word*/) { return false; }
  // A world-state record (unpacked, kill-stat roster index checked): false when what it names
  // is not in the local world (a cell off the map, no such burnable object, no such pilot).
  virtual bool applyWorldState(const WorldStateChunk& /*record*/) { return false; }
};
