#pragma once
// The door search's open list (the cell search keeps its own, see CellOpenList.h). It is
// made on first use and grows to what a search can queue, so an insert never overflows: each
// node is queued at most once per search.

#include <cstdint>

#include "core/PriorityQueue.h"

// Keys are never below this (the queue's guard node).
inline constexpr int32_t pathOpenListMinKey = -2000000;

// The shared list, emptied, with room for at least `nodes` entries; null when it cannot be had
// (reported through Fatal " Unable to create MoveMap::openList ").
PriorityQueue* pathOpenList(int32_t nodes);
// Frees it (the scenario end).
void freePathOpenList();
