#pragma once
// The multiplayer settings: the three update intervals of prefs.cfg's block "Multiplayer" and
// the multiplayer info file of the network start from the command line.

#include <cstdint>
#include <string>

class VarEzaFile;

// Seconds between the server's unit updates, turret updates and world-state groups.
struct UpdateIntervals {
  float mover = 0.33f;
  float turret = 1.0f;
  float worldState = 0.75f;
};

// The defaults: a TCP/IP or IPX connection of a game no lobby launched gets 0.2, 0.5 and 0.33;
// every other game 0.33, 1.0 and 0.75.
UpdateIntervals defaultUpdateIntervals(bool fastConnection);

// Reads "MoverUpdateFrequency", "TurretUpdateFrequency" and "WorldStateUpdateFrequency" of
// block "Multiplayer" from the preferences file at `prefsPath`. A missing file, block or key, a
// value that is not finite or lies outside 0 to 5 gives that value's default.
UpdateIntervals readUpdateIntervals(const char* prefsPath, bool fastConnection);

// The info file's block "Multiplayer".
struct MultiplayerInfo {
  int32_t server = 0;     // "Server" (required)
  int32_t numPlayers = 1; // "NumPlayers" (required outside a lobby game)
  int32_t checkInId = -1; // "CheckInId": missing (or a start-up packet given): 0 on the
                          // server, -1 elsewhere
  bool checkInIdGiven = false;
  int32_t homeTeam = -1;            // "HomeTeam" (required): 0 AurelPact, 1 Kesh
  float moverFrequency = 0.0f;      // required on the server
  float worldStateFrequency = 0.0f; // required on the server
  uint32_t protocol = 0;            // "Protocol" (required outside a lobby game)
  std::string sessionName;          // at most 79 characters (required outside a lobby game)
  std::string playerName;           // at most 79 characters (required outside a lobby game)
};

// Reads the block the file is positioned at. 0, or mpInfoKeyMissing with `missing` naming the
// first required key absent, or mpBadInfoValue with `missing` naming a key whose value the game
// cannot use (NumPlayers outside 1-6, HomeTeam outside 0-1, CheckInId outside -1 to 5). The
// server's two frequencies fall back to the fast defaults when not finite or outside 0-5.
int32_t readMultiplayerInfo(VarEzaFile& file, bool lobby, bool startupPacket, MultiplayerInfo& info,
                            std::string& missing);
