/*
 * Tests the way ahead of a unit and makes it hold, replan or go on. The state between calls is
 * orders.crashPause: below zero no hold is in force, at zero or above the path was paused here and
 * stays so until a call finds nothing in the way. The path is read past its pause, since a pause
 * hides the very steps the test needs.
 */
#include "units/UnitCrashAvoidance.h"

#include "units/UnitMoveParts.h"
#include "world/Control.h"
#include "world/ScenarioMap.h"
#include "world/WorldState.h"

int32_t avoidCrash(Mover& unit, int32_t nearestGate) {
  Pilot* pilot = unit.pilot;
  if (multiplayerClient() || pilot == nullptr)
    return 0;
  _MoveOrders& orders = pilot->moveOrders;
  MovePath* path = pilot->getMovePath();
  if (!unitMove::hasStepToGoPastPause(path) || orders.convoyPause > 999990.0f)
    return 0;

  // A diagonal step between two locked neighbours cannot be taken.
  bool diagonal = false;
  const _MovePathStep& step = path->stepList[path->curStep];
  if (step.direction <= 7 && (step.direction & 1) != 0 && GameMap != nullptr) {
    int32_t tileRow = 0, tileCol = 0, cellRow = 0, cellCol = 0;
    GameMap->worldToMapPos(unit.position, tileRow, tileCol, cellRow, cellCol);
    const int32_t left = (step.direction + 7) % 8;
    // Directions run in a ring of eight: for step 7, left is 6 and right wraps to 0.
    const int32_t right = (step.direction + 1) % 8;
    diagonal = unit.getAdjacentCellPathLocked(tileRow, tileCol, cellRow, cellCol, left) != 0 &&
               unit.getAdjacentCellPathLocked(tileRow, tileCol, cellRow, cellCol, right) != 0;
  }
  int32_t lockLasts = 0, blockLasts = 0;
  const bool locked = unit.getPathRangeLock(unit.crashAvoidPath, &lockLasts) != 0;
  const bool blocked = unit.getPathRangeBlocked(unit.crashAvoidPath, &blockLasts) != 0;
  const bool gate = path->crossesClosedGate(-1, 2) >= nearestGate;
  const bool any = diagonal || locked || blocked || gate;

  if (orders.crashPause >= 0.0f) {
    if (any)
      return 1;
    pilot->resumePath();
    orders.crashPause = -1.0f;
    return 0;
  }
  if (!any)
    return 0;
  // A lock or block reported as lasting calls for a new path and leaves crashPause negative, so
  // the next call tests afresh. Anything else, such as a closed gate alone, is waited out.
  if ((locked && lockLasts != 0) || (blocked && blockLasts != 0)) {
    pilot->rethinkPath(0);
  } else {
    pilot->pausePath();
    orders.crashPause = scenarioTime + unit.crashYieldTime;
  }
  if (unit.controlData != nullptr)
    unit.controlData->brake();
  return 1;
}
