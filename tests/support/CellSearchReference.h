#pragma once
// A plain Dijkstra over a cell search's filled window with the same moves (eight neighbours,
// a diagonal only beside an open flank, standing units' cells closed as flanks, jumps at their
// costs), for checking the A* search's answers and timing it against.

#include <cstdint>

class MoveMap;

struct ReferenceSettings {
  int32_t numOffsets = 8;
  int32_t jumpCost = 0;
  bool jumpOnBlocked = false;
};

// The cheapest cost from the window's start cell to any of its goal cells, -1 when none can
// be reached. Reads the window as set up (costs and flags); changes nothing.
int32_t referenceCellCost(MoveMap& window, const ReferenceSettings& settings);
