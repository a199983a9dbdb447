#pragma once
// The battle scene: a battle file played to a winner (or a frame limit), printing the hash of
// the world every few frames and the winner last, so two runs can be compared line by line.

#include <cstdint>
#include <cstdio>
#include <string>

struct BattleSceneOptions {
  std::string folder;
  std::string file;
  uint32_t seed = 1;
  long frames = 3000;
  // Print "frame N hash H" every N frames (0: never).
  long hashEvery = 0;
};

// 0 when the battle started and ran; the start's code (with a message on stderr) otherwise.
int32_t runBattleScene(const BattleSceneOptions& options, std::FILE* out);
