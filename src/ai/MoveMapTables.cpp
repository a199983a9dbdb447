// The cell search's fixed step tables.

#include <cmath>

#include "ai/MoveMap.h"
#include "world/WorldState.h"

// By groups of eight directions (north first, clockwise): distances 1, 2 and 3, the knight-like
// jumps, then distances 4 to 12.
const int32_t cellShift[moveStepOffsets][2] = {
    {-1, 0},  {-1, 1},   {0, 1},  {1, 1},   {1, 0},  {1, -1},   {0, -1},  {-1, -1},
    {-2, 0},  {-2, 2},   {0, 2},  {2, 2},   {2, 0},  {2, -2},   {0, -2},  {-2, -2},
    {-3, 0},  {-3, 3},   {0, 3},  {3, 3},   {3, 0},  {3, -3},   {0, -3},  {-3, -3},
    {-3, 2},  {-2, 3},   {2, 3},  {3, 2},   {3, -2}, {2, -3},   {-2, -3}, {-3, -2},
    {-4, 0},  {-4, 4},   {0, 4},  {4, 4},   {4, 0},  {4, -4},   {0, -4},  {-4, -4},
    {-5, 0},  {-5, 5},   {0, 5},  {5, 5},   {5, 0},  {5, -5},   {0, -5},  {-5, -5},
    {-6, 0},  {-6, 6},   {0, 6},  {6, 6},   {6, 0},  {6, -6},   {0, -6},  {-6, -6},
    {-7, 0},  {-7, 7},   {0, 7},  {7, 7},   {7, 0},  {7, -7},   {0, -7},  {-7, -7},
    {-8, 0},  {-8, 8},   {0, 8},  {8, 8},   {8, 0},  {8, -8},   {0, -8},  {-8, -8},
    {-9, 0},  {-9, 9},   {0, 9},  {9, 9},   {9, 0},  {9, -9},   {0, -9},  {-9, -9},
    {-10, 0}, {-10, 10}, {0, 10}, {10, 10}, {10, 0}, {10, -10}, {0, -10}, {-10, -10},
    {-11, 0}, {-11, 11}, {0, 11}, {11, 11}, {11, 0}, {11, -11}, {0, -11}, {-11, -11},
    {-12, 0}, {-12, 12}, {0, 12}, {12, 12}, {12, 0}, {12, -12}, {0, -12}, {-12, -12}};
// Within each group, direction k and k + 4 (modulo 8) are opposite.
const int32_t reverseShift[moveStepOffsets] = {
    4,  5,  6,  7,  0,  1,  2,  3,  12, 13, 14, 15, 8,   9,   10,  11,  20, 21, 22, 23, 16,
    17, 18, 19, 28, 29, 30, 31, 24, 25, 26, 27, 36, 37,  38,  39,  32,  33, 34, 35, 44, 45,
    46, 47, 40, 41, 42, 43, 52, 53, 54, 55, 48, 49, 50,  51,  60,  61,  62, 63, 56, 57, 58,
    59, 68, 69, 70, 71, 64, 65, 66, 67, 76, 77, 78, 79,  72,  73,  74,  75, 84, 85, 86, 87,
    80, 81, 82, 83, 92, 93, 94, 95, 88, 89, 90, 91, 100, 101, 102, 103, 96, 97, 98, 99};
// Only the eight one-cell steps are listed and the language zero-fills the rest, so a longer
// diagonal such as entry 9, {-2, 2}, reads 0 here.
const int32_t IsDiagonalStep[moveStepOffsets] = {0, 1, 0, 1, 0, 1, 0, 1};
// For a diagonal direction k, entries k and k + 1 are the straight directions on either side of
// it: 3 gives 2 and 4. The ninth entry lets 7 read 6 and 0 without wrapping the index.
const int32_t StepAdjDir[9] = {0, 0, 2, 2, 4, 4, 6, 6, 0};
// Row and column shifts to the north, east, south and west neighbours, in the order of cellShift's
// entries 0, 2, 4 and 6.
const int32_t adjTile[4][2] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};

// Straight-line length of a step, looked up by its cellShift index: entry 24, {-3, 2}, is
// sqrt(13), about 3.61 cells, times the two scales. An index outside the table gives 0.
float cellShiftDistance(int32_t offset) {
  // Cached for the cell size and game scale they were computed at: tests and missions change
  // either between searches.
  static float lengths[moveStepOffsets] = {};
  // A positive cell size or scale never equals -1, so the first call with a valid index fills the
  // table.
  static float forCell = -1.0f;
  static float forScale = -1.0f;
  if (offset < 0 || offset >= moveStepOffsets)
    return 0.0f;
  if (forCell != MetersPerCell || forScale != metersPerWorldUnit) {
    for (int32_t k = 0; k < moveStepOffsets; ++k) {
      const auto dr = static_cast<float>(cellShift[k][0]);
      const auto dc = static_cast<float>(cellShift[k][1]);
      lengths[k] = std::sqrt(dr * dr + dc * dc) * MetersPerCell * metersPerWorldUnit;
    }
    // Without these two the test above would keep failing and recompute the whole table on each
    // call.
    forCell = MetersPerCell;
    forScale = metersPerWorldUnit;
  }
  return lengths[offset];
}
