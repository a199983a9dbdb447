#pragma once
// The battle scene as a multiplayer game on one machine's loopback: one process hosts a
// session and waits for its players, the others join it; every machine says it is ready, the
// host prepares the mission, each machine starts the scenario and checks in, and the server's
// start message gives every machine the commanders' players and the pilots' random flags. Each
// process prints one start line (the same on every machine of the game), runs a fixed number
// of frames and leaves.

#include <cstdint>
#include <cstdio>
#include <string>

struct BattleSceneOptions;

struct NetBattleOptions {
  bool host = false;
  // Players the host waits for (1-6); a joiner waits for as many as the session shows it.
  int32_t players = 2;
  uint16_t port = 28760;
  // The side this machine plays: 0 Aurel Pact, 1 Kesh (-1: the host 0, a joiner 1).
  int32_t side = -1;
  // Where to look for the session (empty: the loopback broadcast).
  std::string address;
  // The whole game gives up after this many seconds.
  int32_t seconds = 60;
};

// Reads "--net host|join", "--players N", "--port P", "--side 0|1", "--address A" at argv[i]
// (the value at argv[i + 1]): the words taken (2), 0 when the word is none of these, -1 when its
// value is wrong.
int32_t parseNetBattleOption(int argc, char** argv, int i, NetBattleOptions& options);

// The start line: "start: roster U units (part ids); commander C player ID NAME ...; flags F".
std::string netBattleStartLine();

// 0 when the game started and ran its frames; non-zero (with a message on stderr) otherwise.
int32_t runNetBattle(const BattleSceneOptions& scene, const NetBattleOptions& options,
                     std::FILE* out);
