/*
 * Finds the cheapest path cost over a search window with a plain priority queue and no estimate of
 * the distance left. Cells are numbered row by row, and each one taken from the queue offers its
 * neighbours and jumps a new cost.
 */
#include "support/CellSearchReference.h"

#include <functional>
#include <queue>
#include <utility>
#include <vector>

#include "ai/MoveMap.h"

namespace {

// The bounds test comes first, so no cell outside the window is read.
bool enterable(MoveMap& window, int32_t r, int32_t c) {
  return window.inWindow(r, c) && window.cell(r, c).cost < moveCellBlocked;
}

bool flank(MoveMap& window, int32_t r, int32_t c) {
  return enterable(window, r, c) &&
         (window.cell(r, c).flags & (moveCellOccupied | moveCellWarned)) == 0;
}

} // namespace

int32_t referenceCellCost(MoveMap& window, const ReferenceSettings& settings) {
  const int32_t rows = window.cellHeight;
  const int32_t cols = window.cellWidth;
  if (!window.inWindow(window.startR, window.startC))
    return -1;
  std::vector<int64_t> best(static_cast<size_t>(rows) * cols, INT64_MAX);
  using Entry = std::pair<int64_t, int32_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  const int32_t start = window.startR * cols + window.startC;
  best[static_cast<size_t>(start)] = 0;
  open.push({0, start});
  // Neighbours in direction order: north, north-east ... north-west.
  const int32_t dr[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
  const int32_t dc[8] = {0, 1, 1, 1, 0, -1, -1, -1};
  while (!open.empty()) {
    const auto [g, at] = open.top();
    open.pop();
    // This entry is stale: a cheaper way to the cell was found after it was queued.
    if (g != best[static_cast<size_t>(at)])
      continue;
    const int32_t r = at / cols, c = at % cols;
    // Entries leave the queue cheapest first, so the first goal cell taken has the lowest cost.
    if ((window.cell(r, c).flags & moveCellGoal) != 0)
      return static_cast<int32_t>(g);
    for (int32_t k = 0; k < settings.numOffsets; ++k) {
      int32_t nr = 0, nc = 0;
      if (k < 8) {
        nr = r + dr[k];
        nc = c + dc[k];
        // Odd k are diagonals, with flanks at k - 1 and k + 1. For north-west, k = 7, these are
        // west and, by the wrap, north.
        if (k % 2 == 1 && !flank(window, r + dr[k - 1], c + dc[k - 1]) &&
            !flank(window, r + dr[(k + 1) % 8], c + dc[(k + 1) % 8]))
          continue;
      } else {
        nr = r + cellShift[k][0];
        nc = c + cellShift[k][1];
      }
      if (!enterable(window, nr, nc))
        continue;
      const int32_t cost = window.cell(nr, nc).cost;
      // A step pays for the cell it enters, so the start is free. Diagonals cost half as much
      // again, rounded down: 5 becomes 7.
      int64_t step = cost;
      if (k >= 8)
        step = settings.jumpOnBlocked ? settings.jumpCost : cost + settings.jumpCost;
      else if (k % 2 == 1)
        step = cost + cost / 2;
      const int32_t next = nr * cols + nc;
      if (g + step < best[static_cast<size_t>(next)]) {
        best[static_cast<size_t>(next)] = g + step;
        open.push({g + step, next});
      }
    }
  }
  return -1;
}
