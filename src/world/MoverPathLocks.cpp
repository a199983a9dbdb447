// Path locks: the cells a unit stands on and the next cells of its path are marked on the game
// map so that other units plan around them; the bridge hustle clock; stepping aside into a
// free neighbouring cell.

#include <cstdio>

#include "world/MovePath.h"
#include "world/Mover.h"
#include "world/MoverPaths.h"
#include "world/ObjectMap.h"
#include "world/Pilot.h"
#include "world/ScenarioMap.h"
#include "world/WorldState.h"

namespace {

int32_t badDiameters = 0;

// Locks or frees one cell given by absolute cell coordinates; cells off the map are skipped.
void lockCell(int32_t row, int32_t col, int32_t lock) {
  if (row < 0 || col < 0)
    return;
  GameMap->setCellPathLocked(row / 3, col / 3, row % 3, col % 3, lock != 0 ? 1 : 0);
}

} // namespace

int32_t badPathLockReports() { return badDiameters; }

void Mover::setPathLock(int32_t tileRow, int32_t tileCol, int32_t cellRow, int32_t cellCol,
                        int32_t lock, int32_t diameter) {
  if (GameMap == nullptr)
    return;
  if (diameter != 1 && diameter != 3 && diameter != 5) {
    // The unit profiles refuse other sizes; one that slips through still holds its own cell.
    ++badDiameters;
    std::fprintf(stderr, " Bad PathLock Diameter %d: locking one cell\n", diameter);
    diameter = 1;
  }
  const int32_t row = tileRow * 3 + cellRow, col = tileCol * 3 + cellCol;
  const int32_t reach = diameter / 2;
  for (int32_t r = row - reach; r <= row + reach; ++r)
    for (int32_t c = col - reach; c <= col + reach; ++c)
      lockCell(r, c, lock);
}

int32_t Mover::getAdjacentCellPathLocked(int32_t tileRow, int32_t tileCol, int32_t cellRow,
                                         int32_t cellCol, int32_t dir) {
  if (GameMap == nullptr || dir < 0 || dir > 7)
    return 0;
  const int32_t row = tileRow * 3 + cellRow + rowShift[dir];
  const int32_t col = tileCol * 3 + cellCol + colShift[dir];
  if (row < 0 || col < 0)
    return 0;
  return GameMap->getCellPathLocked(row / 3, col / 3, row % 3, col % 3);
}

void Mover::updatePathLock(int32_t lock) {
  vector_3d jumpGoal;
  if (objectClass == BattleVornClass && isJumping(&jumpGoal) != 0)
    return;
  if (objectMapRecord != nullptr)
    setPathLock(objectMapRecord->tileRow, objectMapRecord->tileCol, objectMapRecord->cellRow,
                objectMapRecord->cellCol, lock, pathLockDiameter);
  if (lock == 0 || pilot == nullptr || pilot->getYieldTime() <= -1.0f)
    setPathRangeLock(lock, rangeLockDepth);
}

int32_t Mover::getPathRangeLock(int32_t n, int32_t* out) {
  MovePath* path = pilot != nullptr ? pilot->getMovePath() : nullptr;
  return path != nullptr ? path->isLocked(-1, n, out) : 0;
}

int32_t Mover::getPathRangeBlocked(int32_t n, int32_t* out) {
  MovePath* path = pilot != nullptr ? pilot->getMovePath() : nullptr;
  return path != nullptr ? path->isBlocked(-1, n, out) : 0;
}

int32_t Mover::setPathRangeLock(int32_t lock, int32_t depth) {
  if (GameMap == nullptr)
    return 0;
  for (int32_t i = 0; i < numRangeLocks && i < maxRangeLocks; ++i)
    GameMap->setCellPathLocked(rangeLocks[i][0], rangeLocks[i][1], rangeLocks[i][2],
                               rangeLocks[i][3], 0);
  numRangeLocks = 0;
  if (lock == 0)
    return 0;
  MovePath* path = pilot != nullptr ? pilot->getMovePath() : nullptr;
  if (path == nullptr || path->numSteps <= 0)
    return 0;
  const int32_t last = path->numSteps < maxMovePathSteps ? path->numSteps : maxMovePathSteps;
  for (int32_t i = path->curStep < 0 ? 0 : path->curStep;
       i < path->curStep + depth && i < last && numRangeLocks < maxRangeLocks; ++i) {
    const _MovePathStep& step = path->stepList[i];
    if (GameMap->getCellPathLocked(step.tileRow, step.tileCol, step.cellRow, step.cellCol) != 0)
      return -1;
    GameMap->setCellPathLocked(step.tileRow, step.tileCol, step.cellRow, step.cellCol, 1);
    int32_t* entry = rangeLocks[numRangeLocks++];
    entry[0] = step.tileRow;
    entry[1] = step.tileCol;
    entry[2] = step.cellRow;
    entry[3] = step.cellCol;
  }
  return 0;
}

void Mover::updateHustleTime() {
  if (GameMap == nullptr)
    return;
  int32_t tileRow, tileCol;
  GameMap->worldToMapTilePos(getPosition(), tileRow, tileCol);
  if (GameMap->inBounds(tileRow, tileCol) &&
      isBridgeOverlay(GameMap->getTile(tileRow, tileCol).getOverlay()))
    hustleTime = scenarioTime;
}

int32_t Mover::bounceToAdjCell() {
  if (GameMap == nullptr || objectMapRecord == nullptr)
    return -1;
  const _ObjectPosition& at = *objectMapRecord;
  const int32_t row = at.tileRow * 3 + at.cellRow, col = at.tileCol * 3 + at.cellCol;
  int32_t chosen = -1;
  for (int32_t dir = 0; dir < 8 && chosen < 0; ++dir) {
    const int32_t r = row + rowShift[dir], c = col + colShift[dir];
    if (r < 0 || c < 0 || !GameMap->inBounds(r / 3, c / 3))
      continue;
    const int32_t tr = r / 3, tc = c / 3, cr = r % 3, cc = c % 3;
    if (GameMap->getCellPathLocked(tr, tc, cr, cc) == 0 &&
        GameMap->getOverlayWeight(tr, tc, cr, cc, this) < 10000 &&
        GameMap->getTile(tr, tc).getPassable(cr * 3 + cc) != 0)
      chosen = dir;
  }
  if (chosen < 0)
    return -1;
  const int32_t wasLocked =
      GameMap->getCellPathLocked(at.tileRow, at.tileCol, at.cellRow, at.cellCol);
  if (wasLocked != 0)
    updatePathLock(0);
  vector_3d centre;
  mapCellToWorldPos(row + rowShift[chosen], col + colShift[chosen], centre);
  centre.z = 0.0f;
  setPosition(centre);
  if (GameObjectMap != nullptr)
    GameObjectMap->updateObject(this, 0);
  if (pilot != nullptr)
    pilot->pausePath();
  if (wasLocked != 0)
    updatePathLock(1);
  return chosen;
}
