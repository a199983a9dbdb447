#pragma once
// What every route of the cell search must be: legal steps from the start (inside the window,
// enterable, a diagonal only beside an open flank), step costs adding up to the path's cost,
// distances falling to 0 at the end, at most 200 steps, and (when not cut at 200) the end on a
// goal cell, or for a door goal one cell past it through the door.

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "ai/MoveMap.h"
#include "world/MovePath.h"
#include "world/PathSearch.h"
#include "world/ScenarioMap.h"

namespace celltest {

inline bool openFlank(MoveMap& window, int32_t r, int32_t c) {
  return window.inWindow(r, c) && window.cell(r, c).cost < moveCellBlocked &&
         (window.cell(r, c).flags & (moveCellOccupied | moveCellWarned)) == 0;
}

// Empty when the route is sound, else what is wrong with it.
inline std::string routeFault(MoveMap& window, const MovePath& path) {
  std::ostringstream fault;
  const int32_t n = path.numSteps;
  if (n < 0 || n > maxMovePathSteps)
    return "step count " + std::to_string(n);
  const bool door = window.doorDirection != -1;
  int32_t r = window.startR, c = window.startC;
  int64_t sum = 0;
  for (int32_t i = 0; i < n; ++i) {
    const _MovePathStep& step = path.stepList[i];
    const int32_t k = step.direction;
    if (k >= window.numOffsets && !(door && i == n - 1 && k < 8))
      return "offset " + std::to_string(k) + " at step " + std::to_string(i);
    const int32_t nr = r + cellShift[k][0], nc = c + cellShift[k][1];
    if (step.tileRow * 3 + step.cellRow != window.ULcellR + nr ||
        step.tileCol * 3 + step.cellCol != window.ULcellC + nc)
      return "step " + std::to_string(i) + " is not where its offset leads";
    const bool doorStep = door && i == n - 1 && k == 2 * window.doorDirection &&
                          (window.cell(r, c).flags & moveCellGoal) != 0;
    if (door && i == n - 1 && n < maxMovePathSteps && !doorStep)
      return "the door step does not leave a door cell through the door";
    if (!doorStep) {
      if (!window.inWindow(nr, nc) || window.cell(nr, nc).cost >= moveCellBlocked)
        return "step " + std::to_string(i) + " enters a blocked cell";
      if (k < 8 && k % 2 == 1 &&
          !openFlank(window, r + cellShift[k - 1][0], c + cellShift[k - 1][1]) &&
          !openFlank(window, r + cellShift[(k + 1) % 8][0], c + cellShift[(k + 1) % 8][1]))
        return "step " + std::to_string(i) + " passes between two closed cells";
      const int32_t cost = window.cell(nr, nc).cost;
      sum += k >= 8  ? (JumpOnBlocked != 0 ? window.jumpCost : cost + window.jumpCost)
             : k % 2 ? cost + cost / 2
                     : cost;
    }
    if (i + 1 < n) {
      const float expected =
          path.stepList[i + 1].distanceToGoal + cellShiftDistance(path.stepList[i + 1].direction);
      if (std::fabs(step.distanceToGoal - expected) > 0.01f * (1.0f + expected))
        return "distance at step " + std::to_string(i);
    }
    r = nr;
    c = nc;
  }
  if (n > 0 && path.stepList[n - 1].distanceToGoal != 0.0f)
    return "the last distance is not 0";
  if (sum != path.cost) {
    fault << "step costs add to " << sum << ", the path says " << path.cost;
    return fault.str();
  }
  if (n > 0 && n < maxMovePathSteps && !door && (window.cell(r, c).flags & moveCellGoal) == 0)
    return "the route does not end on a goal";
  return "";
}

} // namespace celltest
