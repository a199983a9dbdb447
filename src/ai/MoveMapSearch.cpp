// The cell search: A* from the start cell to the nearest goal cell of the filled window, with
// improvements of cells already closed passed on to the cells that hang from them.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "ai/MoveMap.h"
#include "ai/PathLog.h"
#include "ai/Unrolled.h"
#include "world/MovePath.h"
#include "world/ScenarioMap.h"

namespace {

// The escape search spreads evenly by cost: every cell has this heuristic.
constexpr int32_t escapeHPrime = 10;

bool isDiagonal(int32_t offset) { return offset < 8 && IsDiagonalStep[offset] != 0; }

// The eight neighbours as constants (the first group of cellShift): north, then clockwise.
// Odd directions are the diagonals, flanked by the directions either side.
constexpr int32_t nearRow[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr int32_t nearCol[8] = {0, 1, 1, 1, 0, -1, -1, -1};

} // namespace

int32_t MoveMap::hPrime(int32_t r, int32_t c) const {
  return escaping ? escapeHPrime : std::abs(r - goalR) + std::abs(c - goalC);
}

int32_t MoveMap::stepCost(int32_t offset, int32_t cost) const {
  if (offset >= 8)
    return JumpOnBlocked != 0 ? jumpCost : cost + jumpCost;
  if (isDiagonal(offset))
    return cost + cost / 2;
  return cost;
}

int32_t MoveMap::adjacentCellOpen(int32_t r, int32_t c, int32_t offset) {
  if (offset < 0 || offset >= moveStepOffsets)
    return 0;
  const int32_t nr = r + cellShift[offset][0];
  const int32_t nc = c + cellShift[offset][1];
  if (!inWindow(nr, nc))
    return 0;
  const MoveMapCell& next = cell(nr, nc);
  return (next.flags & (moveCellOccupied | moveCellWarned)) == 0 && next.cost < moveCellBlocked ? 1
                                                                                                : 0;
}

// A diagonal step passes between its two orthogonal neighbours: one of them must be open.
bool MoveMap::flankOpen(int32_t r, int32_t c, int32_t offset) {
  return !isDiagonal(offset) || adjacentCellOpen(r, c, StepAdjDir[offset]) != 0 ||
         adjacentCellOpen(r, c, StepAdjDir[offset + 1]) != 0;
}

// The cell's g improved to cost + parentG: an open cell moves up the list, a closed one passes
// the improvement on. The entry cost stays as the fill made it; g carries the improvement.
void MoveMap::propogateCost(int32_t r, int32_t c, int32_t cost, int32_t parentG) {
  if (cost <= 0 || parentG < 0) {
    pathLog(" MoveMap.propogateCost: bad cost %d or g %d", cost, parentG);
    return;
  }
  MoveMapCell& here = cell(r, c);
  if (cost + parentG >= here.g)
    return;
  here.g = cost + parentG;
  if ((here.flags & moveCellOpen) != 0) {
    openList.push(here.g + hPrime(r, c), place(r, c));
  } else if ((here.flags & moveCellClosed) != 0) {
    spreadFrom(r, c);
  }
}

void MoveMap::spreadFrom(int32_t r, int32_t c) {
  const int32_t g = cell(r, c).g;
  // The running search's step bits say which neighbours may be entered; jumps are tested.
  const uint32_t near = nearSteps[static_cast<size_t>(place(r, c))];
  for (int32_t k = 0; k < numOffsets; ++k) {
    if (k < 8 ? ((near >> k) & 1u) == 0 : !flankOpen(r, c, k))
      continue;
    const int32_t nr = r + cellShift[k][0];
    const int32_t nc = c + cellShift[k][1];
    if (!inWindow(nr, nc))
      continue;
    MoveMapCell& next = cell(nr, nc);
    // An open or closed cell passed the heuristic cut-off when it was reached.
    if (next.cost >= moveCellBlocked || (next.flags & (moveCellOpen | moveCellClosed)) == 0)
      continue;
    const int32_t step = stepCost(k, next.cost);
    if (next.parent == reverseShift[k]) {
      propogateCost(nr, nc, step, g);
    } else if (step + g < next.g) {
      propogateCost(nr, nc, step, g);
      next.parent = reverseShift[k];
    }
  }
}

int32_t MoveMap::calcPath(MovePath* path, vector_3d* goalWorldPos, int32_t* goalCell) {
  return search(false, path, goalWorldPos, goalCell);
}

int32_t MoveMap::calcEscapePath(MovePath* path, vector_3d* goalWorldPos, int32_t* goalCell) {
  return search(true, path, goalWorldPos, goalCell);
}

int32_t MoveMap::search(bool escape, MovePath* path, vector_3d* goalWorldPos, int32_t* goalCell) {
  const auto began = std::chrono::steady_clock::now();
  if (path != nullptr)
    path->clear();
  if (!ready || path == nullptr)
    return 0;
  if (!escape && doorDirection == -1 && !inWindow(goalR, goalC)) {
    vector_3d at;
    mapCellToWorldPos(ULcellR + goalR, ULcellC + goalC, at);
    pathLog(" Bad Move Goal: %d [%d(%d), %d(%d)], (%.2f, %.2f, %.2f)", DebugMovePathType, goalR,
            cellHeight, goalC, cellWidth, static_cast<double>(at.x), static_cast<double>(at.y),
            0.0);
    return 0;
  }
  if (!inWindow(startR, startC)) {
    pathLog(" MoveMap: start cell [%d, %d] outside the window", startR, startC);
    return 0;
  }
  // A single blocked goal cell can never be entered: no route, without searching the window.
  if (!escape && doorDirection == -1 && cell(goalR, goalC).cost >= moveCellBlocked &&
      (startR != goalR || startC != goalC)) {
    calcTime = 0.0f;
    return 0;
  }
  const int32_t h0 = std::abs(startR - goalR) + std::abs(startC - goalC);
  if (escape) {
    MaxHPrime = 500;
  } else {
    MaxHPrime = static_cast<int16_t>(std::floor(2.5 * h0));
    if (MaxHPrime < 500)
      MaxHPrime = 500;
  }
  escaping = escape;
  closedImprovements = 0;
  openList.reset(cellHeight << strideShift);

  MoveMapCell& first = cell(startR, startC);
  first.g = 0;
  first.parent = -1;
  openList.push(hPrime(startR, startC), place(startR, startC));
  first.flags |= moveCellOpen;

  // Loop constants kept local: stores into cells could otherwise alias them.
  const int32_t offsets = numOffsets < moveStepOffsets ? numOffsets : moveStepOffsets;
  int32_t delta[moveStepOffsets] = {};
  int32_t reach = 1;
  for (int32_t k = 0; k < offsets; ++k) {
    delta[k] = cellShift[k][0] * rowStride + cellShift[k][1];
    reach = std::max({reach, std::abs(cellShift[k][0]), std::abs(cellShift[k][1])});
  }
  const int32_t maxH = MaxHPrime;
  const int32_t gr = goalR;
  const int32_t gc = goalC;
  const int32_t rows = cellHeight;
  const int32_t cols = cellWidth;
  MoveMapCell* const cells = map;
  markNearSteps(offsets);
  const uint8_t* const steps = nearSteps.data();
  // The heuristic split by axis, so a neighbour's is two loads at fixed offsets: the cell
  // (r, c) has rowH[r] + colH[c].
  int32_t* const rowH = hPrimeByAxis.data();
  int32_t* const colH = rowH + rows;
  for (int32_t k = 0; k < rows; ++k)
    rowH[k] = escape ? escapeHPrime : std::abs(k - gr);
  for (int32_t k = 0; k < cols; ++k)
    colH[k] = escape ? 0 : std::abs(k - gc);
  // When every cell of the window lies nearer the goal than the cut-off, no step is cut.
  const bool anyCutOff =
      std::max(rowH[0], rowH[rows - 1]) + std::max(colH[0], colH[cols - 1]) >= maxH;
  // With an open cell's cost at least 1 every entry cost is (each surcharge keeps it so), and
  // no neighbour step needs its cost checked; jumps may still cost nothing.
  const bool anyPositive = clearCost >= 1;

  int32_t found = 0;
  // The loop, with both settings as constants for the common search (no cut-off, costs at
  // least 1), and once reading them: their tests then vanish from every neighbour step. The
  // common search has a copy of its own for the usual window's row step.
  auto expand = [&]<bool Common, int32_t FixedShift>() __attribute__((always_inline)) {
    const bool cutOff = Common ? false : anyCutOff;
    const bool positive = Common ? true : anyPositive;
    // The window's rows apart, fixed for the usual window: every neighbour is then a constant
    // offset from the cell and a queued cell unpacks with constants.
    const int32_t shift = FixedShift > 0 ? FixedShift : strideShift;
    const int32_t stride = 1 << shift;
    const int32_t columnMask = stride - 1;
    int32_t key = 0;
    int32_t at = 0;
    while (openList.pop(key, at)) {
      const int32_t r = at >> shift;
      const int32_t c = at & columnMask;
      MoveMapCell& here = cells[at];
      // The heuristic of a cell (dr, dc) away from this one, in the window.
      const int32_t* const rowHere = rowH + r;
      const int32_t* const colHere = colH + c;
      auto heuristic = [&](int32_t dr, int32_t dc) __attribute__((always_inline)) {
        return rowHere[dr] + colHere[dc];
      };
      // A cell whose key was lowered was queued again: the older entry is stale. A cell's g
      // only falls, and each queuing lowers it, so only its newest entry matches it: after
      // that entry closes the cell, g can only fall further and no entry matches again.
      if (here.g + heuristic(0, 0) != key)
        continue;
      here.flags = (here.flags & ~moveCellOpen) | moveCellClosed;
      // This cell's g, read again only after a spread, the one step that can lower it.
      int32_t hereG = here.g;
      if ((here.flags & moveCellGoal) != 0) {
        found = writePath(r, c, path, goalWorldPos, goalCell);
        break;
      }
      MoveMapCell* const from = &here;
      // A step onto next, which may be entered. Whether it is taken is one branch on a new or
      // better g. The cut-off and the cost check are the same for the whole search and mostly
      // fall away.
      auto relax = [&](int32_t dr, int32_t dc, int32_t back, int32_t step, MoveMapCell & next)
          __attribute__((always_inline)) {
        // A cell not yet reached has the highest g, so one test covers new and better cells.
        const int32_t newG = hereG + step;
        const bool wanted = (!cutOff || heuristic(dr, dc) < maxH) && (positive || step > 0);
        if (!(wanted & (newG < next.g))) {
          if (!positive && step <= 0 && (!cutOff || heuristic(dr, dc) < maxH))
            pathLog(" MoveMap.propogateCost: bad cost 3 (%d)", step);
          return;
        }
        next.g = newG;
        next.parent = back;
        if ((next.flags & moveCellClosed) == 0) {
          openList.push(newG + heuristic(dr, dc), at + dr * stride + dc);
          next.flags |= moveCellOpen;
        } else {
          ++closedImprovements;
          spreadFrom(r + dr, c + dc);
          hereG = here.g;
        }
      };
      // A jump may cost nothing (a failed assertion, logged): every test is made.
      auto relaxJump = [&](int32_t dr, int32_t dc, int32_t back, int32_t step, MoveMapCell& next,
                           bool enterable) {
        const int32_t h = heuristic(dr, dc);
        const bool wanted = enterable & (h < maxH);
        if (wanted & (step <= 0))
          pathLog(" MoveMap.propogateCost: bad cost 3 (%d)", step);
        if (!(wanted & (step > 0) & (hereG + step < next.g)))
          return;
        next.g = hereG + step;
        next.parent = back;
        if ((next.flags & moveCellClosed) == 0) {
          openList.push(next.g + h, at + dr * stride + dc);
          next.flags |= moveCellOpen;
        } else {
          ++closedImprovements;
          spreadFrom(r + dr, c + dc);
          hereG = here.g;
        }
      };
      // The eight neighbours, each its own copy of the step so its tests fold to constants and
      // its branches are predicted per direction. The cell's bits say which may be entered (in
      // the window, not blocked, a diagonal with an open flank, within the offsets in use): the
      // others are not read at all.
      const uint32_t open = steps[at];
      forEachIndex<8>([&]<int32_t K>() __attribute__((always_inline)) {
        if (((open >> K) & 1u) == 0)
          return;
        MoveMapCell& next = from[nearRow[K] * stride + nearCol[K]];
        const int32_t cost = next.cost;
        // With costs of at least 1 half a cost is a shift.
        const int32_t half =
            positive ? static_cast<int32_t>(static_cast<uint32_t>(cost) >> 1) : cost / 2;
        relax(nearRow[K], nearCol[K], (K + 4) % 8, K % 2 == 1 ? cost + half : cost, next);
      });
      if (offsets <= 8)
        continue;
      // Away from the window's edges no jump can leave it, so the edge tests are skipped.
      const bool inside = r >= reach && r < rows - reach && c >= reach && c < cols - reach;
      auto inWindowAt = [&](int32_t dr, int32_t dc) __attribute__((always_inline)) {
        return inside || (r + dr >= 0 && r + dr < rows && c + dc >= 0 && c + dc < cols);
      };
      for (int32_t k = 8; k < offsets; ++k) {
        if (!inWindowAt(cellShift[k][0], cellShift[k][1]))
          continue;
        MoveMapCell& next = from[delta[k]];
        relaxJump(cellShift[k][0], cellShift[k][1], reverseShift[k], stepCost(k, next.cost), next,
                  next.cost < moveCellBlocked);
      }
    }
  };
  // Units search in windows of 15 x 15 tiles, 45 cells a side: rows 64 apart.
  constexpr int32_t usualShift = 6;
  if (!anyCutOff && anyPositive && strideShift == usualShift)
    expand.template operator()<true, usualShift>();
  else if (!anyCutOff && anyPositive)
    expand.template operator()<true, 0>();
  else
    expand.template operator()<false, 0>();
  calcTime = std::chrono::duration<float>(std::chrono::steady_clock::now() - began).count();
  return found;
}
