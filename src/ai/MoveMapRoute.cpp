// The cell search's route: the found cells followed back from the goal to the start and
// written into a MovePath, at most its step limit long.

#include "ai/MoveMap.h"
#include "ai/PathLog.h"
#include "world/MovePath.h"
#include "world/ScenarioMap.h"

int32_t MoveMap::writePath(int32_t goalRow, int32_t goalCol, MovePath* path,
                           vector_3d* goalWorldPos, int32_t* goalCell) {
  // The route's cells, goal first, found by following the parents back to the start, each kept
  // as its place in the window.
  int32_t count = 0;
  const int32_t limit = cellHeight * cellWidth;
  const int32_t columnMask = rowStride - 1;
  const int32_t startAt = place(startR, startC);
  for (int32_t at = place(goalRow, goalCol); at != startAt;) {
    const int32_t parent = map[static_cast<size_t>(at)].parent;
    if (parent < 0 || count >= limit) {
      pathLog(" MoveMap: broken route at [%d, %d]", at >> strideShift, at & columnMask);
      return 0;
    }
    chain[static_cast<size_t>(count++)] = at;
    at += cellShift[parent][0] * rowStride + cellShift[parent][1];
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
      const int32_t r = at >> strideShift;
      const int32_t c = at & columnMask;
      MoveMapCell& on = map[static_cast<size_t>(at)];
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
