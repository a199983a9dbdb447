// The cell search's window: its cells, its place on the game map, the start and the goal, and
// the copy of the unit's costs of entering each cell.

#include "ai/MoveMap.h"

#include <algorithm>

#include "ai/PathLog.h"
#include "core/Failure.h"
#include "core/Heaps.h"
#include "world/MoverRules.h"
#include "world/ScenarioMap.h"

// Prepares the window that a cell search then runs in. Both forms of setUp go through prepare,
// which places the window, allocates cells if there are none and fills in their costs; then the
// start and goal are set, the goal cells are marked and, if asked for, standing units are added.
// That order matters, because the fill wipes earlier marks and the start and goal cells are
// counted from the window's corner. The ready flag is raised last, so a set-up that fails part way
// leaves no search able to run.
int32_t MaxHPrime = 1000;

// Drops any earlier window, then makes arrays for this size, which becomes the largest that
// prepare accepts. With 3 cells to a tile side, a window of 2 x 5 tiles has 6 x 15 cells; its rows
// lie 16 apart, so 96 places are allocated for 90 cells.
int32_t MoveMap::init(int32_t newHeight, int32_t newWidth) {
  destroy();
  if (newHeight <= 0 || newWidth <= 0 || newHeight > maxMapTiles || newWidth > maxMapTiles) {
    pathLog(" MoveMap: no window of %d x %d tiles", newHeight, newWidth);
    return -1;
  }
  const size_t count = static_cast<size_t>(newHeight) * newWidth * mapCellDim * mapCellDim;
  // Rows a power of two apart: a cell's place in the window is then its row and column packed
  // (row << strideShift | column), the form the search queues it in, with no multiply to find
  // it. The columns past the window's are never touched.
  strideShift = 0;
  while ((1 << strideShift) < mapCellDim * newWidth)
    ++strideShift;
  const size_t places = static_cast<size_t>(mapCellDim * newHeight) << strideShift;
  map = static_cast<MoveMapCell*>(systemMalloc(places * sizeof(MoveMapCell)));
  if (map == nullptr) {
    Fatal(0, "Not enough Memory for MoveMap");
    return -1;
  }
  // The memory comes raw from systemMalloc, so each place needs its starting values written, the
  // spare columns included.
  for (size_t i = 0; i < places; ++i)
    map[i] = MoveMapCell{};
  maxHeight = height = newHeight;
  maxWidth = width = newWidth;
  maxCellHeight = cellHeight = mapCellDim * newHeight;
  maxCellWidth = cellWidth = mapCellDim * newWidth;
  rowStride = 1 << strideShift;
  chain.assign(count + 1, 0);
  hPrimeByAxis.assign(static_cast<size_t>(maxCellHeight + maxCellWidth), 0);
  // Room for a last word of sixteen cells started in the last column.
  nearSteps.assign(places + 16, 0);
  // Bordered, with room for the words read past a row's last column.
  const auto bordered = static_cast<size_t>(maxCellHeight + 2) * (maxCellWidth + 2) + 32;
  stepBytes.assign(bordered, 0);
  clear();
  return 0;
}

// Resets only the cells of the present window and leaves their cost and g as they were. With no
// window the sizes are 0 and the loops do nothing.
void MoveMap::clear() {
  for (int32_t r = 0; r < cellHeight; ++r) {
    MoveMapCell* row = &cell(r, 0);
    for (int32_t c = 0; c < cellWidth; ++c) {
      row[c].parent = -1;
      row[c].flags = 0;
    }
  }
  goalPos = vector_3d();
  targetPos = vector_3d(-999999.0f, -999999.0f, -999999.0f);
}

void MoveMap::destroy() {
  systemFree(map);
  map = nullptr;
  // Zero sizes make inWindow refuse every cell once the array is gone.
  maxHeight = maxWidth = maxCellHeight = maxCellWidth = rowStride = 0;
  height = width = cellHeight = cellWidth = 0;
  ready = false;
}

// A row of -1 asks for the cell to be worked out from the position; otherwise r and c are taken as
// cells of the window. With the window's corner at cell row 30, tile row 12 and cell 1 within it
// give 12 x 3 + 1 - 30 = 7. The map and corner must be set first, as prepare does.
void MoveMap::setStart(vector_3d* position, int32_t r, int32_t c) {
  startPos = position != nullptr ? *position : vector_3d(-999999.0f, -999999.0f, -999999.0f);
  if (r == -1 && position != nullptr && gameMap != nullptr) {
    int32_t tileRow = 0, tileCol = 0, cellRow = 0, cellCol = 0;
    gameMap->worldToMapPos(*position, tileRow, tileCol, cellRow, cellCol);
    r = tileRow * mapCellDim + cellRow - ULcellR;
    c = tileCol * mapCellDim + cellCol - ULcellC;
  }
  startR = r;
  startC = c;
}

void MoveMap::setGoal(vector_3d position, int32_t r, int32_t c) {
  goalPos = position;
  if (r == -1 && gameMap != nullptr) {
    int32_t tileRow = 0, tileCol = 0, cellRow = 0, cellCol = 0;
    gameMap->worldToMapPos(position, tileRow, tileCol, cellRow, cellCol);
    r = tileRow * mapCellDim + cellRow - ULcellR;
    c = tileCol * mapCellDim + cellCol - ULcellC;
  }
  goalR = r;
  goalC = c;
  // Clears what an earlier door goal left, as the same object serves both kinds of search.
  goalDoor = -1;
  doorDirection = -1;
  GoalIsDoor = 0;
}

int32_t MoveMap::setGoal(int32_t area, int32_t doorIndex) {
  goalPos = vector_3d(-999999.0f, -999999.0f, -999999.0f);
  goalDoor = doorIndex;
  GoalIsDoor = 1;
  if (moveMapDoorSource == nullptr || moveMapDoorSource(doorIndex, door) != 0) {
    pathLog(" MoveMap: no door %d for a door goal", doorIndex);
    return -1;
  }
  if (door.orientation != 1 && door.orientation != 2) {
    pathLog(" MoveMap: Bad Area Door Direction in setGoal() (door %d, %d)", doorIndex,
            door.orientation);
    return -1;
  }
  if (door.length < 1 || door.length > 1023) {
    pathLog(" MoveMap: door %d has %d cells", doorIndex, door.length);
    return -1;
  }
  // The side also picks the cell: side 0 stands on the door's own row or column, side 1 on the
  // next one. The direction points from there across the door, out of the area.
  goalSide = area == door.area[1] ? 1 : 0;
  if (door.orientation == 1)
    doorDirection = goalSide == 0 ? 1 : 3;
  else
    doorDirection = goalSide == 0 ? 2 : 0;
  // The goal is the middle of the door's run. A door of orientation 1 at cell (40, 50), 5 cells
  // long, in a window cornered at (30, 30), gives (12, 20) facing east for side 0 and (12, 21)
  // facing west for side 1.
  const int32_t half = door.length / 2;
  if (doorDirection == 0 || doorDirection == 2) {
    goalR = door.cellRow + goalSide - ULcellR;
    goalC = door.cellCol + half - ULcellC;
  } else {
    goalR = door.cellRow + half - ULcellR;
    goalC = door.cellCol + goalSide - ULcellC;
  }
  return 0;
}

bool MoveMap::prepare(ScenarioMap* onMap, int32_t newULr, int32_t newULc, int32_t newHeight,
                      int32_t newWidth, const int32_t* table, int32_t clear_, int32_t jump,
                      int32_t offsets, bool pointForm, uint32_t params) {
  // Lowered first, so that a failure below cannot leave the last set-up's window open to a search.
  ready = false;
  gameMap = onMap;
  if (onMap == nullptr) {
    pathLog(" MoveMap: a search without a game map");
    return false;
  }
  // Without an earlier init, the first window asked for sets the limit for those that follow.
  if (map == nullptr) {
    if (init(newHeight, newWidth) != 0)
      return false;
  } else {
    // The cells were made for the largest window the mission uses; a larger one finds nothing
    // rather than run past them.
    if (newHeight <= 0 || newWidth <= 0 || newHeight > maxHeight || newWidth > maxWidth) {
      pathLog(" MoveMap: window of %d x %d tiles, made for %d x %d", newHeight, newWidth, maxHeight,
              maxWidth);
      return false;
    }
    // Only the used size changes. The row spacing stays as allocated, so a smaller window uses the
    // front of each row.
    height = newHeight;
    width = newWidth;
    cellHeight = mapCellDim * height;
    cellWidth = mapCellDim * width;
    goalPos = vector_3d();
    targetPos = vector_3d(-999999.0f, -999999.0f, -999999.0f);
  }
  ULr = newULr;
  ULc = newULc;
  ULcellR = mapCellDim * ULr;
  ULcellC = mapCellDim * ULc;
  costTable = table != nullptr ? table : OverlayWeightTable;
  clearCost = clear_;
  jumpCost = jump;
  // Keeps the count within the step tables: 0 becomes 1, and 200 becomes 104.
  numOffsets = std::clamp(offsets, 1, moveStepOffsets);
  // The fill also forgets the last search, so no cell is visited twice per set-up.
  fill(pointForm, params);
  return true;
}

// Set-up for a goal at a point. An ordinary goal outside the window is left unmarked, yet the
// set-up still succeeds.
int32_t MoveMap::setUp(ScenarioMap* onMap, int32_t newULr, int32_t newULc, int32_t newHeight,
                       int32_t newWidth, vector_3d* start, int32_t sr, int32_t sc, vector_3d goal,
                       int32_t gr, int32_t gc, const int32_t* table, int32_t clear_, int32_t jump,
                       int32_t offsets, uint32_t params) {
  if (!prepare(onMap, newULr, newULc, newHeight, newWidth, table, clear_, jump, offsets, true,
               params))
    return -1;
  setStart(start, sr, sc);
  setGoal(goal, gr, gc);
  if (FindingEscapePath != 0)
    markEscapeGoalCells(goal);
  else if (inWindow(goalR, goalC))
    cell(goalR, goalC).flags |= moveCellGoal;
  // Comes after the fill, which would otherwise overwrite what the standing units change in the
  // cells.
  if ((params & pathMarkMovers) != 0)
    placeMovers(1);
  ready = true;
  return 0;
}

// Set-up for a goal at a door. Unlike the point form, it fails when the door cannot be used or
// when markGoalCells returns 0.
int32_t MoveMap::setUp(ScenarioMap* onMap, int32_t newULr, int32_t newULc, int32_t newHeight,
                       int32_t newWidth, vector_3d* start, int32_t sr, int32_t sc, int32_t goalArea,
                       int32_t goalDoorIndex, vector_3d target, const int32_t* table,
                       int32_t clear_, int32_t jump, int32_t offsets, uint32_t params) {
  if (!prepare(onMap, newULr, newULc, newHeight, newWidth, table, clear_, jump, offsets, false,
               params))
    return -1;
  setStart(start, sr, sc);
  if (setGoal(goalArea, goalDoorIndex) != 0)
    return -1;
  if (markGoalCells(target) == 0)
    return -1;
  if ((params & pathMarkMovers) != 0)
    placeMovers(1);
  ready = true;
  return 0;
}
