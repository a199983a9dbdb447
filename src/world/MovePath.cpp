// A unit's path of cell steps and its questions about the steps ahead.

#include "world/MovePath.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/Heaps.h"
#include "world/MoveChunk.h"
#include "world/PathSearch.h"
#include "world/ScenarioMap.h"
#include "world/WorldState.h"

namespace {

// Closed gates of each side (the open ones sit between them).
bool isClosedGateOverlay(int32_t overlay) {
  return overlay == 68 || overlay == 70 || overlay == 72 || overlay == 74;
}

// With no map loaded this answers a default-built tile, so the overlay queries need no null check
// of their own.
_MapTile stepTile(const _MovePathStep& step) {
  return GameMap != nullptr ? GameMap->getTile(step.tileRow, step.tileCol) : _MapTile();
}

} // namespace

void MovePath::clear() {
  // The marks must come off before numSteps is zeroed, because unmark walks numSteps steps to find
  // the counts it has to take back.
  if (numSteps > 0)
    unmark();
  goal = vector_3d();
  numSteps = numStepsWhenNotPaused = curStep = cost = marked = 0;
  globalStep = -1;
}

void MovePath::setDestination(int32_t i, const vector_3d& position) {
  if (i >= 0 && i < maxMovePathSteps)
    stepList[i].destination = position;
}

float MovePath::getDistanceLeft(const vector_3d& position, int32_t i) {
  if (i == -1)
    i = curStep;
  if (i < 0 || i >= maxMovePathSteps)
    return 0.0f;
  const _MovePathStep& step = stepList[i];
  // Destinations lie at z = 0 while units stand on the terrain: the distance along the ground
  // is the horizontal one, as the steps' own distances are.
  const float dx = position.x - step.destination.x;
  const float dy = position.y - step.destination.y;
  // Horizontal distance in world units, converted to metres, plus the metres stored with the step.
  // A unit 30 units off in x and 40 in y is 50 units away, so the answer is 50 *
  // metersPerWorldUnit + distanceToGoal.
  return std::sqrt(dx * dx + dy * dy) * metersPerWorldUnit + step.distanceToGoal;
}

void MovePath::mark() {
  // The flag keeps a second call from counting the path twice, which a single unmark could not
  // undo.
  if (marked || GameMap == nullptr)
    return;
  const int32_t n = std::clamp(numSteps, 0, maxMovePathSteps);
  for (int32_t i = 0; i < n; ++i) {
    const _MovePathStep& step = stepList[i];
    // The grid counts steps, not paths: three steps on the same tile add 3 to that tile. Steps off
    // the map are skipped here and in unmark by the same test, so the additions and subtractions
    // match.
    if (GameMap->inBounds(step.tileRow, step.tileCol))
      ++GameMap->pathMap[static_cast<size_t>(step.tileRow) * GameMap->width + step.tileCol];
  }
  marked = 1;
}

void MovePath::unmark() {
  if (!marked || GameMap == nullptr)
    return;
  // Takes off one count per step, so stepList and numSteps must still be what they were when mark
  // ran; otherwise counts stay behind on the grid or come off the wrong tiles.
  const int32_t n = std::clamp(numSteps, 0, maxMovePathSteps);
  for (int32_t i = 0; i < n; ++i) {
    const _MovePathStep& step = stepList[i];
    if (GameMap->inBounds(step.tileRow, step.tileCol))
      --GameMap->pathMap[static_cast<size_t>(step.tileRow) * GameMap->width + step.tileCol];
  }
  marked = 0;
}

void MovePath::range(int32_t start, int32_t n, int32_t& first, int32_t& end,
                     int32_t* reachedEnd) const {
  // With curStep 5, 7 valid steps and start -1, n = 4 wants steps up to 9: it is cut to steps 5
  // and 6 and reachedEnd is 1. With n = 2 the range ends exactly at 7, which does not count as
  // cut.
  first = start == -1 ? curStep : start;
  const int32_t last = std::clamp(numStepsWhenNotPaused, 0, maxMovePathSteps);
  // Widened: a caller's large count must not wrap around.
  const int64_t wanted = static_cast<int64_t>(first) + std::max(n, 0);
  const bool cut = wanted > last;
  end = cut ? last : static_cast<int32_t>(wanted);
  // Raised only after the end is worked out, so a negative start shortens the range: start -3 with
  // n = 5 covers steps 0 and 1. A start beyond the last valid step leaves first above end, and the
  // callers' loops do not run.
  first = std::max(first, 0);
  if (reachedEnd != nullptr)
    *reachedEnd = cut ? 1 : 0;
}

void MovePath::lock(int32_t start, int32_t n, int32_t value) {
  if (GameMap == nullptr)
    return;
  int32_t first = 0, end = 0;
  // A call meant to undo an earlier one has to name the same steps; with start -1 the range shifts
  // whenever curStep moves.
  range(start, n, first, end, nullptr);
  for (int32_t i = first; i < end; ++i) {
    const _MovePathStep& step = stepList[i];
    GameMap->setCellPathLocked(step.tileRow, step.tileCol, step.cellRow, step.cellCol, value);
  }
}

int32_t MovePath::isLocked(int32_t start, int32_t n, int32_t* reachedEnd) {
  int32_t first = 0, end = 0;
  // Runs before the map check so that reachedEnd is filled in even when there is no map.
  range(start, n, first, end, reachedEnd);
  if (GameMap == nullptr)
    return 0;
  for (int32_t i = first; i < end; ++i) {
    const _MovePathStep& step = stepList[i];
    if (GameMap->getCellPathLocked(step.tileRow, step.tileCol, step.cellRow, step.cellCol))
      return 1;
  }
  return 0;
}

int32_t MovePath::isBlocked(int32_t start, int32_t n, int32_t* reachedEnd) {
  int32_t first = 0, end = 0;
  range(start, n, first, end, reachedEnd);
  for (int32_t i = first; i < end; ++i) {
    const _MovePathStep& step = stepList[i];
    // Used only once the row and column have each been tested. The combined index alone would not
    // reveal a bad pair: row 0 with column mapCellDim gives the same number as row 1, column 0.
    const int32_t cell = step.cellRow * mapCellDim + step.cellCol;
    // Off the map, or outside its tile, the step cannot be walked.
    if (GameMap == nullptr || !GameMap->inBounds(step.tileRow, step.tileCol) || step.cellRow < 0 ||
        step.cellRow >= mapCellDim || step.cellCol < 0 || step.cellCol >= mapCellDim)
      return 1;
    if (!stepTile(step).getPassable(cell))
      return 1;
  }
  return 0;
}

int32_t MovePath::crossesBridge(int32_t start, int32_t n) {
  int32_t first = 0, end = 0;
  range(start, n, first, end, nullptr);
  for (int32_t i = first; i < end; ++i) {
    const _MovePathStep& step = stepList[i];
    // Unlike the two queries below, this answers an area, not a step index. The search ends at the
    // first bridge step, and -1 also comes back when there is no GlobalMoveMap to ask.
    if (isBridgeOverlay(stepTile(step).getOverlay()))
      return GlobalMoveMap != nullptr ? GlobalMoveMap->calcArea(step.tileRow, step.tileCol) : -1;
  }
  return -1;
}

int32_t MovePath::crossesTile(int32_t start, int32_t n, int32_t tileRow, int32_t tileCol) {
  int32_t first = 0, end = 0;
  range(start, n, first, end, nullptr);
  for (int32_t i = first; i < end; ++i)
    if (stepList[i].tileRow == tileRow && stepList[i].tileCol == tileCol)
      return i;
  return -1;
}

int32_t MovePath::crossesClosedGate(int32_t start, int32_t n) {
  int32_t first = 0, end = 0;
  range(start, n, first, end, nullptr);
  for (int32_t i = first; i < end; ++i)
    if (isClosedGateOverlay(stepTile(stepList[i]).getOverlay()))
      return i;
  return -1;
}

void MovePath::setMoveChunk(const MoveChunk& chunk) {
  // The clamp keeps the loop inside the record's stepPos whatever count it carries.
  const int32_t n = std::clamp(chunk.numSteps, 0, MOVECHUNK_NUM_STEPS);
  for (int32_t i = 0; i < n; ++i) {
    _MovePathStep& step = stepList[i];
    step.tileRow = static_cast<int16_t>(chunk.stepPos[i][0]);
    step.tileCol = static_cast<int16_t>(chunk.stepPos[i][1]);
    step.cellRow = static_cast<int16_t>(chunk.stepPos[i][2]);
    step.cellCol = static_cast<int16_t>(chunk.stepPos[i][3]);
    mapTileCellToWorldPos(step.tileRow, step.tileCol, step.cellRow, step.cellCol, step.destination);
    // The record holds no distances, so getDistanceLeft on such a path gives just the distance to
    // the step asked about, not to the path's end.
    step.distanceToGoal = 0.0f;
    step.direction = 0;
  }
  numSteps = numStepsWhenNotPaused = n;
  curStep = 0;
  goal = n > 0 ? stepList[n - 1].destination : vector_3d();
  target = vector_3d(0.0f, 0.0f, 0.0f);
  // This resets the flag without touching the path-count grid, so a marked path has to be unmarked
  // before it is rebuilt.
  marked = 0;
  cost = -1;
  globalStep = -1;
}

void* MovePath::operator new(size_t size) {
  if (void* block = systemMalloc(size))
    return block;
  // A new expression does not test the result of a throwing operator new for null, so failure has
  // to leave as an exception.
  throw std::bad_alloc();
}

void MovePath::operator delete(void* pointer) { systemFree(pointer); }
