// The cell search: A* from the start cell to the nearest goal cell of the filled window, with
// improvements of cells already closed passed on to the cells that hang from them, and the
// route written into a MovePath.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "ai/MoveMap.h"
#include "ai/PathLog.h"
#include "world/MovePath.h"
#include "world/ScenarioMap.h"

namespace {

// The escape search spreads evenly by cost: every cell has this heuristic.
constexpr int32_t escapeHPrime = 10;

// A cell as the open list holds it: row and column packed, so no division unpacks them.
int32_t queued(int32_t r, int32_t c) { return (r << 16) | c; }

bool isDiagonal(int32_t offset) { return offset < 8 && IsDiagonalStep[offset] != 0; }

} // namespace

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
  here.fPrime = here.g + here.hPrime;
  if ((here.flags & moveCellOpen) != 0) {
    openList.push(here.fPrime, queued(r, c));
  } else if ((here.flags & moveCellClosed) != 0) {
    spreadFrom(r, c);
  }
}

void MoveMap::spreadFrom(int32_t r, int32_t c) {
  const int32_t g = cell(r, c).g;
  for (int32_t k = 0; k < numOffsets; ++k) {
    if (!flankOpen(r, c, k))
      continue;
    const int32_t nr = r + cellShift[k][0];
    const int32_t nc = c + cellShift[k][1];
    if (!inWindow(nr, nc))
      continue;
    MoveMapCell& next = cell(nr, nc);
    if (next.cost >= moveCellBlocked || (next.flags & (moveCellOpen | moveCellClosed)) == 0 ||
        next.hPrime < 0 || next.hPrime >= MaxHPrime)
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
  closedImprovements = 0;
  openList.reset(cellHeight * cellWidth);

  MoveMapCell& first = cell(startR, startC);
  first.g = 0;
  first.hPrime = escape ? escapeHPrime : h0;
  first.fPrime = first.hPrime;
  first.parent = -1;
  openList.push(first.fPrime, queued(startR, startC));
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

  int32_t found = 0;
  int32_t key = 0;
  int32_t at = 0;
  while (openList.pop(key, at)) {
    const int32_t r = at >> 16;
    const int32_t c = at & 0xffff;
    MoveMapCell& here = cell(r, c);
    // A cell whose key was lowered was queued again: the older entry is stale.
    if ((here.flags & moveCellOpen) == 0 || here.fPrime != key)
      continue;
    here.flags = (here.flags & ~moveCellOpen) | moveCellClosed;
    if ((here.flags & moveCellGoal) != 0) {
      found = writePath(r, c, path, goalWorldPos, goalCell);
      break;
    }
    // Away from the window's edges no step can leave it, so the edge tests are skipped.
    const bool inside = r >= reach && r < cellHeight - reach && c >= reach && c < cellWidth - reach;
    MoveMapCell* const from = &here;
    // The four orthogonal neighbours as flanks of the diagonals, looked at once.
    bool flank[8] = {};
    for (int32_t k = 0; k < 8; k += 2) {
      if (!inside && !inWindow(r + cellShift[k][0], c + cellShift[k][1]))
        continue;
      const MoveMapCell& side = from[delta[k]];
      flank[k] =
          (side.flags & (moveCellOccupied | moveCellWarned)) == 0 && side.cost < moveCellBlocked;
    }
    // Each neighbour gets its own copy of this (the loops are unrolled), so its branches are
    // predicted per direction.
    auto relax = [&](int32_t k, int32_t step, MoveMapCell & next) __attribute__((always_inline)) {
      const int32_t nr = r + cellShift[k][0];
      const int32_t nc = c + cellShift[k][1];
      if (next.hPrime < 0)
        next.hPrime = escape ? escapeHPrime : std::abs(nr - gr) + std::abs(nc - gc);
      if (next.hPrime >= maxH)
        return;
      if (step <= 0) {
        pathLog(" MoveMap.propogateCost: bad cost 3 (%d)", step);
        return;
      }
      // Read afresh: a spread from a closed neighbour may have lowered it.
      const int32_t newG = here.g + step;
      const uint32_t state = next.flags & (moveCellOpen | moveCellClosed);
      if (state == 0) {
        next.g = newG;
        next.parent = reverseShift[k];
        next.fPrime = newG + next.hPrime;
        openList.push(next.fPrime, queued(nr, nc));
        next.flags |= moveCellOpen;
      } else if (newG < next.g) {
        next.parent = reverseShift[k];
        next.g = newG;
        next.fPrime = newG + next.hPrime;
        if ((state & moveCellOpen) != 0) {
          openList.push(next.fPrime, queued(nr, nc));
        } else {
          ++closedImprovements;
          spreadFrom(nr, nc);
        }
      }
    };
    for (int32_t k = 0; k < 8 && k < offsets; ++k) {
      if (IsDiagonalStep[k] != 0 && !flank[StepAdjDir[k]] && !flank[StepAdjDir[k + 1]])
        continue;
      if (!inside && !inWindow(r + cellShift[k][0], c + cellShift[k][1]))
        continue;
      MoveMapCell& next = from[delta[k]];
      const int32_t cost = next.cost;
      if (cost >= moveCellBlocked)
        continue;
      relax(k, IsDiagonalStep[k] != 0 ? cost + cost / 2 : cost, next);
    }
    for (int32_t k = 8; k < offsets; ++k) {
      if (!inside && !inWindow(r + cellShift[k][0], c + cellShift[k][1]))
        continue;
      MoveMapCell& next = from[delta[k]];
      if (next.cost >= moveCellBlocked)
        continue;
      relax(k, stepCost(k, next.cost), next);
    }
  }
  calcTime = std::chrono::duration<float>(std::chrono::steady_clock::now() - began).count();
  return found;
}

int32_t MoveMap::writePath(int32_t goalRow, int32_t goalCol, MovePath* path,
                           vector_3d* goalWorldPos, int32_t* goalCell) {
  // The route's cells, goal first, found by following the parents back to the start.
  int32_t count = 0;
  const int32_t limit = cellHeight * cellWidth;
  for (int32_t r = goalRow, c = goalCol; r != startR || c != startC;) {
    const int32_t parent = cell(r, c).parent;
    if (parent < 0 || count >= limit) {
      pathLog(" MoveMap: broken route at [%d, %d]", r, c);
      return 0;
    }
    chain[static_cast<size_t>(count++)] = id(r, c);
    r += cellShift[parent][0];
    c += cellShift[parent][1];
  }
  const bool doorGoal = doorDirection != -1;
  const int32_t total = count + (doorGoal ? 1 : 0);
  if (total == 0)
    return 0;
  // A longer route keeps the steps nearest the start; the pilot plans on from the last.
  const int32_t steps = total < maxMovePathSteps ? total : maxMovePathSteps;
  if (steps < total)
    pathLog(" MoveMap: a route of %d steps kept to its first %d", total, steps);

  path->init(steps);
  path->curStep = 0;
  path->target = targetPos;
  int32_t lastR = goalRow, lastC = goalCol;
  for (int32_t i = 0; i < steps; ++i) {
    _MovePathStep& step = path->stepList[i];
    int32_t absR = 0, absC = 0;
    if (i < count) {
      const int32_t at = chain[static_cast<size_t>(count - 1 - i)];
      const int32_t r = at / cellWidth;
      const int32_t c = at % cellWidth;
      MoveMapCell& on = cell(r, c);
      on.flags |= moveCellOnPath;
      step.direction = static_cast<uint8_t>(reverseShift[on.parent]);
      absR = ULcellR + r;
      absC = ULcellC + c;
      lastR = r;
      lastC = c;
    } else {
      // Through the door into the next area.
      step.direction = static_cast<uint8_t>(2 * doorDirection);
      absR = ULcellR + goalRow + adjTile[doorDirection][0];
      absC = ULcellC + goalCol + adjTile[doorDirection][1];
    }
    step.tileRow = static_cast<int16_t>(absR / mapCellDim);
    step.tileCol = static_cast<int16_t>(absC / mapCellDim);
    step.cellRow = static_cast<int16_t>(absR % mapCellDim);
    step.cellCol = static_cast<int16_t>(absC % mapCellDim);
    mapCellToWorldPos(absR, absC, step.destination);
  }
  path->stepList[steps - 1].distanceToGoal = 0.0f;
  for (int32_t i = steps - 2; i >= 0; --i)
    path->stepList[i].distanceToGoal =
        path->stepList[i + 1].distanceToGoal + cellShiftDistance(path->stepList[i + 1].direction);
  path->cost = cell(lastR, lastC).g;

  const _MovePathStep& end = path->stepList[steps - 1];
  if (doorGoal && steps == total) {
    path->goal = end.destination;
    if (goalCell != nullptr) {
      goalCell[0] = end.tileRow * mapCellDim + end.cellRow;
      goalCell[1] = end.tileCol * mapCellDim + end.cellCol;
    }
    if (goalWorldPos != nullptr)
      *goalWorldPos = end.destination;
    return steps;
  }
  if (goalCell != nullptr) {
    // The door form names absolute cells, the point form local ones.
    goalCell[0] = doorGoal ? ULcellR + lastR : lastR;
    goalCell[1] = doorGoal ? ULcellC + lastC : lastC;
  }
  if (goalWorldPos != nullptr || steps < total) {
    path->goal = end.destination;
    if (goalWorldPos != nullptr)
      *goalWorldPos = end.destination;
  } else {
    path->goal = goalPos;
  }
  return steps;
}
