// The walking-machine actor's fixed tables.

#include <array>
#include <initializer_list>

#include "render/SpriteTree.h"
#include "render/VornActor.h"

namespace {

using Cell = std::initializer_list<int8_t>;

// Row: current state; column: goal; cell: the gestures played in order (empty: no path).
constexpr std::array<int8_t, transitionTableSize> buildTransitions() {
  // State 2 to goal 4 reads {5, 10, 9}: three gestures, played left to right. The longest cells
  // hold six gestures, such as state 0 to goal 3, so transitionSteps must not be less than 6.
  const Cell rows[transitionStates][transitionStates] = {
      {{},
       {1, 2},
       {1, 2, 3, 4},
       {1, 2, 3, 4, 6, 7},
       {1, 2, 10, 9},
       {1, 2, 3, 11},
       {1, 2, 20, 2},
       {19, 15, 23},
       {18, 14, 24}},
      {{1, 0}, {}, {3, 4}, {3, 4, 6, 7}, {10, 9}, {3, 11}, {20, 2}, {19, 15, 23}, {18, 14, 24}},
      {{2, 1, 0}, {2}, {}, {6, 7}, {5, 10, 9}, {11}, {20, 2}, {15, 23}, {14, 24}},
      {{2, 1, 0}, {2}, {8, 4}, {}, {8, 10, 9}, {8, 11}, {20, 2}, {17, 15, 23}, {16, 14, 24}},
      {{2, 1, 0}, {2}, {2, 3, 4}, {2, 3, 4, 6, 7}, {}, {3, 11}, {20, 2}, {3, 15, 23}, {3, 14, 24}},
      {{2, 1, 0}, {2}, {4}, {6, 7}, {10, 9}, {}, {20, 2}, {15, 23}, {14, 24}},
      {{1, 0}, {}, {3, 4}, {3, 4, 6, 7}, {10, 9}, {3, 11}, {}, {}, {}},
      {{22, 1, 0},
       {22, 2},
       {22, 3, 4},
       {22, 3, 4, 6, 7},
       {22, 10, 9},
       {22, 3, 11},
       {22, 20, 2},
       {},
       {}},
      {{21, 22, 1, 0},
       {21, 22, 2},
       {21, 22, 3, 4},
       {21, 22, 3, 4, 6, 7},
       {21, 22, 10, 9},
       {21, 22, 3, 11},
       {21, 22, 20, 2},
       {},
       {}},
  };
  std::array<int8_t, transitionTableSize> table{};
  // Unused slots need -1 because 0 is a real gesture, as in {1, 0}. An empty cell therefore begins
  // with -1.
  for (auto& entry : table)
    entry = -1;
  for (int32_t s = 0; s < transitionStates; ++s)
    for (int32_t g = 0; g < transitionStates; ++g) {
      // The step count restarts for each cell, so state 2, goal 4 fills slots 0 to 2 of the block
      // at (2 * transitionStates + 4) * transitionSteps. Nothing here stops a cell longer than
      // transitionSteps from running into the next block.
      int32_t step = 0;
      for (int8_t gesture : rows[s][g])
        table[static_cast<size_t>((s * transitionStates + g) * transitionSteps + step++)] = gesture;
    }
  return table;
}

// Built at compile time, so the table is ready before any start-up code runs.
constexpr std::array<int8_t, transitionTableSize> builtInTransitions = buildTransitions();

} // namespace

const int8_t* const transitionArray = builtInTransitions.data();

const int32_t equivalentGestureArray[10] = {0, -1, 1, -1, 2, -1, -1, 3, -1, 0};

// Gestures 11 to 22 map to g - 4, so entry 20 (the jump) is track 16.
const int32_t hotSpotFinderArray[hotSpotGestures] = {0,  0,  0,  1,  2,  3,  4,  5,  6,  2,
                                                     3,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                                     16, 17, 18, 11, 10, 0,  19, 19};
