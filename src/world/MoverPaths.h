#pragma once
// What a unit's move goals, path searches and path locks share beyond the Mover slots: the
// move-goal request bits the pilot passes, the scoring grid of the move-goal search, the
// infantry's no-jump distance, and the report of path-lock sizes the units cannot lock.

#include <cstdint>

// Bits of calcMoveGoal's flags.
inline constexpr uint32_t moveGoalNotOwnCell = 0x8;
inline constexpr uint32_t moveGoalNoSearch = 0x20;
inline constexpr uint32_t moveGoalShortStep = 0x400;
inline constexpr uint32_t moveGoalExact = 0x800;

// The move-goal search scores 13 x 13 tiles around the goal's tile: the goal's tile and six
// on every side, 39 x 39 cells. One grid for every unit: a search runs to its end in one call.
inline constexpr int32_t goalMapTiles = 13;
inline constexpr int32_t goalMapSide = goalMapTiles * 3;
inline constexpr int32_t goalMapCandidates = 20;
extern int32_t goalMap[goalMapSide][goalMapSide];

// Infantry nearer its last target than this (metres) plans no jumps.
extern float ZozazudidTargetNoJumpDistance;

// Path locks 1, 3 or 5 cells across; any other size locks the one cell and is reported on the
// error stream (the unit profiles refuse such sizes). The number of such reports so far.
int32_t badPathLockReports();
