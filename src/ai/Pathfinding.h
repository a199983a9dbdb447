#pragma once
// The scenario start's share for pathfinding: after the game map and the object map, the path
// request queue, the long-range map read from the terrain's ".gmm" file and the cell-search
// window, published through PathManager, GlobalMoveMap and PathFindMap; and their end.

#include <cstdint>

// The scenario start's texts for the two refusals.
inline constexpr const char* globalMapStartText = " Could not open global Map ";
inline constexpr const char* pathFindMapStartText = " no RAM for Path Find Map ";

// Refusals of startPathfinding beside the long-range map's own (GlobalMap.h).
inline constexpr int32_t pathfindingNoGameMap = static_cast<int32_t>(0xBADA1601u);
inline constexpr int32_t pathfindingNoWindow = static_cast<int32_t>(0xBADA1602u);

// `terrain` is the terrain's path without an extension ("<folder>/data/terrain/sample"). The
// window covers 2 x SimpleMovePathRange + 1 tiles and at least one sector of the long-range map
// (the sector searches use it too). 0, or a refusal: then nothing is kept and the pointers
// stay null.
int32_t startPathfinding(const char* terrain);
// Frees what startPathfinding made (also the shared open list) and clears the pointers.
void endPathfinding();
