// The cell search's goals (a door's cells, the cells that lead out of an area) and the units
// that stand in the window.

#include <cstdlib>

#include "ai/MoveMap.h"
#include "ai/PathLog.h"
#include "world/BaseObject.h"
#include "world/GameObject.h"
#include "world/MovePath.h"
#include "world/ObjectQueue.h"
#include "world/Pilot.h"
#include "world/ScenarioMap.h"

// Marks, in a window already filled, the cells where a search may end, and charges cells held by
// standing units. The fill writes every cell whole, so marks made before it would be lost. The
// search turns the step bytes into neighbour bits once as it starts, so cost and occupancy changes
// must be in by then. Goals come before units, because a unit is left out of a cell that is
// already a goal.
MoveMapDoorSource moveMapDoorSource = globalMapDoor;

namespace {

// A unit that may stand in the routed unit's way.
GameObject* obstacle(BaseObject* entry) {
  auto* object = static_cast<GameObject*>(entry);
  if (entry->leaving || entry->objectClass == ZozazudidClass || object == MovingObject ||
      object == RamObject || object->isDisabled() != 0)
    return nullptr;
  return object;
}

template <typename Visit> void eachObstacle(Visit visit) {
  // Units of both sides count as obstacles, whatever the routed unit's own side; a missing list is
  // passed over.
  ObjectQueueNode* lists[2] = {aurelPactVornList, keshVornList};
  for (int32_t side = 0; side < 2; ++side) {
    if (lists[side] == nullptr)
      continue;
    for (BaseObject* entry = lists[side]->head; entry != nullptr; entry = entry->next)
      if (GameObject* object = obstacle(entry); object != nullptr)
        visit(object);
  }
}

} // namespace

int32_t MoveMap::markGoalCells(vector_3d target) {
  const int32_t length = door.length;
  // The length indexes the fixed array below, so anything outside 1 to 1023 yields no goals.
  if (length < 1 || length > 1023)
    return 0;
  bool usable[1023];
  for (int32_t j = 0; j < length; ++j)
    usable[j] = true;
  // A unit on the door's two-cell band takes the door cell beside it.
  const bool downRows = door.orientation == 1;
  eachObstacle([&](GameObject* object) {
    int32_t row = 0, col = 0;
    worldCoordToMapCell(object->getPosition(), row, col);
    // With orientation 1, a door from row 30 of length 5 and a unit at row 32, one column past the
    // door's, along is 2 and across 1, so the third door cell is lost.
    const int32_t along = downRows ? row - door.cellRow : col - door.cellCol;
    const int32_t across = downRows ? col - door.cellCol : row - door.cellRow;
    if (along >= 0 && along < length && (across == 0 || across == 1))
      usable[along] = false;
  });

  const int32_t half = length / 2;
  const bool vertical = doorDirection == 1 || doorDirection == 3;
  if (target.x > -999998.0f) {
    // A target just across the door: the goal is the door cell beside it.
    int32_t tileRow = 0, tileCol = 0, cellRow = 0, cellCol = 0;
    gameMap->worldToMapPos(target, tileRow, tileCol, cellRow, cellCol);
    const int32_t tr = tileRow * mapCellDim + cellRow - ULcellR;
    const int32_t tc = tileCol * mapCellDim + cellCol - ULcellC;
    // The column just across is goalC + 1 for side 0 and goalC - 1 for side 1. Only the goal flag
    // changes here, so the step byte stays valid.
    if (vertical && tc == goalC - 2 * goalSide + 1 && tr >= goalR - half &&
        tr < goalR - half + length && inWindow(tr, goalC)) {
      cell(tr, goalC).flags |= moveCellGoal;
      return 1;
    }
    if (!vertical && tr == (goalSide == 0 ? goalR + 1 : goalR - 1) && tc >= goalC - half &&
        tc < goalC - half + length && inWindow(goalR, tc)) {
      cell(goalR, tc).flags |= moveCellGoal;
      return 1;
    }
  }
  // Otherwise every free door cell, the middle preferred.
  int32_t count = 0;
  for (int32_t j = 0; j < length; ++j) {
    const int32_t r = vertical ? goalR - half + j : goalR;
    const int32_t c = vertical ? goalC : goalC - half + j;
    if (!usable[j] || !inWindow(r, c))
      continue;
    MoveMapCell& goal = cell(r, c);
    goal.flags |= moveCellGoal;
    // With length 5 and clearCost 4 the cells gain 4, 2, 0, 2 and 4.
    goal.cost += std::abs(j - half) * (clearCost / 2);
    if (goal.cost < 1)
      goal.cost = 1;
    // The surcharge may lift the cost to moveCellBlocked, and the neighbour bits are built from
    // the step byte, not the cost.
    markStepBytes(r, c);
    ++count;
  }
  return count;
}

int32_t MoveMap::markEscapeGoalCells(vector_3d position) {
  if (GlobalMoveMap == nullptr) {
    pathLog(" MoveMap: an escape search without the long-range map");
    return 0;
  }
  int32_t tileRow = 0, tileCol = 0;
  gameMap->worldToMapTilePos(position, tileRow, tileCol);
  const int32_t area = GlobalMoveMap->calcArea(tileRow, tileCol);
  int32_t count = 0;
  for (int32_t tr = 0; tr < height; ++tr)
    for (int32_t tc = 0; tc < width; ++tc) {
      if (!gameMap->inBounds(ULr + tr, ULc + tc))
        continue;
      const int32_t here = GlobalMoveMap->calcArea(ULr + tr, ULc + tc);
      // A tile counts if it lies in the position's own area or has a positive path cost to it.
      if (here != area && GlobalMoveMap->getPathCost(here, area) <= 0)
        continue;
      for (int32_t k = 0; k < mapCellDim * mapCellDim; ++k)
        cell(tr * mapCellDim + k / mapCellDim, tc * mapCellDim + k % mapCellDim).flags |=
            moveCellGoal;
      count += mapCellDim * mapCellDim;
    }
  return count;
}

void MoveMap::placeMovers(int32_t flag) {
  if (flag == 0)
    return;
  eachObstacle([&](GameObject* object) {
    int32_t row = 0, col = 0;
    worldCoordToMapCell(object->getPosition(), row, col);
    const int32_t r = row - ULcellR;
    const int32_t c = col - ULcellC;
    if (!inWindow(r, c) || (r == startR && c == startC))
      return;
    MoveMapCell& standing = cell(r, c);
    if ((standing.flags & moveCellGoal) != 0)
      return;
    // Only a unit that stands still blocks; one without a pilot stands.
    Pilot* pilot = object->getPilot();
    MovePath* path = pilot != nullptr ? pilot->getMovePath() : nullptr;
    if (path != nullptr && path->numSteps > 0)
      return;
    // This flag stops the cell serving as an open flank for diagonal steps; entering it still
    // depends on its cost alone.
    standing.flags |= moveCellOccupied;
    // A unit on a bridge leaves the bridge crossable, whichever side it is on.
    const int32_t tileRow = row / mapCellDim;
    const int32_t tileCol = col / mapCellDim;
    const bool onBridge = gameMap->inBounds(tileRow, tileCol) &&
                          isBridgeOverlay(gameMap->getTile(tileRow, tileCol).getOverlay());
    // Charges add up when several units stand in one cell.
    standing.cost += onBridge ? bridgeMoverCost : standingMoverCost;
    if (standing.cost < 1)
      standing.cost = 1;
    markStepBytes(r, c);
  });
}
