#pragma once
// The paths scene of the battle runner: on a started battlefield with pathfinding, a sample
// walking machine plans between fixed points of the sample map: its move goal, its local path
// (the square around it) and its long route over the areas and doors of the long-range map,
// each leg searched inside its area. Every route is printed as cells and costs, so two runs can
// be compared line by line.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct PathsOutcome {
  std::vector<std::string> log;
  // Routes found (local paths and long routes with every leg walked).
  int32_t localRoutes = 0;
  int32_t longRoutes = 0;
  // Why the scene could not run (empty when it ran), and the failing code.
  std::string failure;
  int32_t code = 0;
};

PathsOutcome runPathsScene(const std::string& folder, std::FILE* out);
