#pragma once
// The range scene of the battle runner: on a started battlefield (rules, objects, component
// list, map), a light walking machine fires every ready weapon at a heavy one standing in
// front of it, frame by frame at a fixed frame length, until the target is destroyed. Each
// shot and each change of the target's armour and structure is written to the log, so two
// runs with the same seed can be compared line by line.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// One frame's account of the damage the target took.
struct RangeHit {
  int32_t frame = 0;
  float damage = 0.0f;
  float armourLost = 0.0f;
  float structureLost = 0.0f;
  float vented = 0.0f;
  float discarded = 0.0f;
};

struct RangeOutcome {
  bool destroyed = false;
  int32_t frames = 0;
  int32_t shots = 0;
  int32_t hits = 0;
  std::vector<RangeHit> damage;
  std::vector<std::string> log;
  // Why the scene could not run (empty when it ran), and the failing code.
  std::string failure;
  int32_t code = 0;
};

// Runs at most `frames` frames; every log line is also written to `out` when given.
RangeOutcome runRangeScene(const std::string& folder, long frames, float frameLength,
                           std::FILE* out);
