#pragma once
// The battle scene as a multiplayer game on one machine's loopback: one process hosts a
// session and waits for its players, the others join it; every machine says it is ready, the
// host prepares the mission, each machine starts the scenario and checks in, and the server's
// start message gives every machine the commanders' players and the pilots' random flags. Each
// process prints one start line (the same on every machine of the game) and plays
// (NetBattlePlay.h): the server runs a fixed number of frames and ends the mission with 21 (or
// the script ends it first), the clients play until 21 arrives; every machine prints the
// checkpoints and the final hash and leaves.

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/NetSession.h"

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
  // Frames are paced to the clock at this share of the game's 15 a second (0: unpaced).
  double timeScale = 1.0;
  // A checkpoint every K-th frame whose world-state time came due (--checkpoint-every K).
  int32_t checkpointEvery = 4;
  // Stop at this checkpoint and exit without leaving (--quit-at K; -1 never).
  int32_t quitAt = -1;
  // A seeded order every N frames (--orders N; 0 none).
  int32_t orderEvery = 0;
  // Faults on the application datagrams this machine sends (--loss SEED[,LOSS,DUP,REORDER]).
  NetSendFaults faults;
  // A player silent this long is gone (--timeout MS).
  int64_t timeoutMilliseconds = 10000;
};

// The result the server ends the mission with when its frames run out.
inline constexpr uint32_t netBattleFramesOut = 4;

// Reads "--net host|join", "--players N", "--port P", "--side 0|1", "--address A",
// "--time-scale X", "--checkpoint-every K", "--quit-at K", "--orders N",
// "--loss SEED[,LOSS,DUP,REORDER]", "--timeout MS" at argv[i]
// (the value at argv[i + 1]): the words taken (2), 0 when the word is none of these, -1 when its
// value is wrong.
int32_t parseNetBattleOption(int argc, char** argv, int i, NetBattleOptions& options);

// The start line: "start: roster U units (part ids); commander C player ID NAME ...; flags F".
std::string netBattleStartLine();

// 0 when the game started and ran its frames; non-zero (with a message on stderr) otherwise.
int32_t runNetBattle(const BattleSceneOptions& scene, const NetBattleOptions& options,
                     std::FILE* out);
