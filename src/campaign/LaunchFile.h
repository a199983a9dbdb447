#pragma once
// The multiplayer launch file: every machine writes its own copy from the same deployment
// when the server starts the mission. The writer works over an explicit input (the two teams'
// drop-slot tables, the players, colours and zones) so that it does not depend on where the
// session keeps them; gatherLaunchInput builds it from the logistics state.
//
// Pilots are numbered in part order on every machine (walking machines' pilots first, in the
// order their parts are written, then one crew pilot after each vehicle's part), so server
// and client files differ only in ControlType and in which parts are PlayerPart.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Logistics;

inline constexpr int32_t launchTableSlots = 12;
inline constexpr int32_t launchZones = 6; // the Qy side's 0 to 2, the Kesh side's 3 to 5

struct LaunchUnit {
  int32_t kind = 0; // 0 empty, 1 walking machine, 2 vehicle
  uint32_t objectNumber = 0;
  bool local = false;       // the local player's own unit
  int32_t commanderId = -1; // its owner's check-in id
  std::string pilotProfile; // a walking machine's pilot profile name
  // Identifies the unit to the profile writer (e.g. the logistics record); not read here.
  void* source = nullptr;
};

struct LaunchPlayer {
  int32_t commanderId = 0;
  bool kesh = false;
};

struct LaunchInput {
  bool server = false;
  bool localIsKesh = false;
  // Players in the session's order.
  std::vector<LaunchPlayer> players;
  // The local player's team's records and the other team's, index zone * 4 + slot.
  LaunchUnit homeTable[launchTableSlots];
  LaunchUnit enemyTable[launchTableSlots];
  float zoneX[launchZones] = {}, zoneY[launchZones] = {};
  float slotX[launchZones][4] = {}, slotY[launchZones][4] = {}, slotRotation[launchZones][4] = {};
  int32_t colours[6] = {}; // the Qy side's players 0 to 2, the Kesh side's 3 to 5
  // Writes the unit's profile as saveTempPath + name + ".ovt"; 0 or a coded failure.
  std::function<int32_t(const LaunchUnit& unit, const char* name)> writeProfile;
};

// Puts the local player's units into its team's table: a record a peer already filled keeps
// that unit and the local one is refused (logged), never a fatal error.
void bindLocalUnits(LaunchInput& input, const LaunchUnit (&local)[launchTableSlots]);

// Writes `launchFile` (spelled path) from the mission file `missionFile`: 0, or the coded
// failure through logisticsFail with no file left behind (the previous one stays). A unit in
// a drop zone the mission does not have is left out (logged).
int32_t writeLaunchFile(const LaunchInput& input, const char* missionFile, const char* launchFile);

// The session's side of the launch, set by the multiplayer flow before it starts a mission.
struct LaunchSession {
  bool server = false;
  int32_t localCommanderId = 0;
  bool localIsKesh = false;
  std::vector<LaunchPlayer> players;
  LaunchUnit remoteHome[launchTableSlots]; // teammates' units as the peers announced them
  LaunchUnit remoteEnemy[launchTableSlots];
};
extern LaunchSession launchSession;

// The input from the logistics state (drop slots, Ready Area, assigned pilots, zones,
// colours) and the session.
LaunchInput gatherLaunchInput(const Logistics& log, const LaunchSession& session);
