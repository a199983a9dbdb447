// The cell search's window: its cells, its place on the game map, the start and the goal, and
// the copy of the unit's costs of entering each cell.

#include "ai/MoveMap.h"

#include <algorithm>
#include <cstring>

#include "ai/PathLog.h"
#include "core/Failure.h"
#include "core/Heaps.h"
#include "world/Mover.h"
#include "world/MoverRules.h"
#include "world/ScenarioMap.h"

int32_t MaxHPrime = 1000;

namespace {

constexpr int32_t overlayCells = 9;
constexpr int32_t costTableSize = overlayTypeCount * overlayCells;
// The bridges whose middle column the long-range map's builder may cross.
constexpr int32_t clearedBridges[4] = {37, 39, 55, 57};
constexpr int32_t bridgeMiddleCells[3] = {1, 4, 7};

int32_t atLeastOne(int32_t cost) { return cost < 1 ? 1 : cost; }

// Mine warning level of a tile for a unit of this alignment (0 none, up to 3).
int32_t mineWarning(const _MapTile& tile, int32_t alignment) {
  return static_cast<int32_t>((tile.word1 >> (alignment == -1 ? 25 : 27)) & 3u);
}

} // namespace

int32_t MoveMap::init(int32_t newHeight, int32_t newWidth) {
  destroy();
  if (newHeight <= 0 || newWidth <= 0 || newHeight > maxMapTiles || newWidth > maxMapTiles) {
    pathLog(" MoveMap: no window of %d x %d tiles", newHeight, newWidth);
    return -1;
  }
  const size_t count = static_cast<size_t>(newHeight) * newWidth * mapCellDim * mapCellDim;
  map = static_cast<MoveMapCell*>(systemMalloc(count * sizeof(MoveMapCell)));
  if (map == nullptr) {
    Fatal(0, "Not enough Memory for MoveMap");
    return -1;
  }
  for (size_t i = 0; i < count; ++i)
    map[i] = MoveMapCell{};
  maxHeight = height = newHeight;
  maxWidth = width = newWidth;
  maxCellHeight = cellHeight = mapCellDim * newHeight;
  maxCellWidth = cellWidth = mapCellDim * newWidth;
  rowStride = maxCellWidth;
  chain.assign(count + 1, 0);
  clear();
  return 0;
}

void MoveMap::clear() {
  for (int32_t r = 0; r < cellHeight; ++r) {
    MoveMapCell* row = &cell(r, 0);
    for (int32_t c = 0; c < cellWidth; ++c) {
      row[c].parent = -1;
      row[c].flags = 0;
      row[c].hPrime = -1;
    }
  }
  goalPos = vector_3d();
  targetPos = vector_3d(-999999.0f, -999999.0f, -999999.0f);
}

void MoveMap::destroy() {
  systemFree(map);
  map = nullptr;
  maxHeight = maxWidth = maxCellHeight = maxCellWidth = rowStride = 0;
  height = width = cellHeight = cellWidth = 0;
  ready = false;
}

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
  goalSide = area == door.area[1] ? 1 : 0;
  if (door.orientation == 1)
    doorDirection = goalSide == 0 ? 1 : 3;
  else
    doorDirection = goalSide == 0 ? 2 : 0;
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
                      int32_t offsets) {
  ready = false;
  gameMap = onMap;
  if (onMap == nullptr) {
    pathLog(" MoveMap: a search without a game map");
    return false;
  }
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
    height = newHeight;
    width = newWidth;
    cellHeight = mapCellDim * height;
    cellWidth = mapCellDim * width;
    clear();
  }
  ULr = newULr;
  ULc = newULc;
  ULcellR = mapCellDim * ULr;
  ULcellC = mapCellDim * ULc;
  costTable = table != nullptr ? table : OverlayWeightTable;
  clearCost = clear_;
  jumpCost = jump;
  numOffsets = std::clamp(offsets, 1, moveStepOffsets);
  return true;
}

void MoveMap::fill(bool pointForm, uint32_t params) {
  // The builder crosses bridges' middle cells: on a copy, so the mission's table is untouched.
  int32_t bridgeCleared[costTableSize];
  const int32_t* table = costTable;
  if (ClearBridgeTiles != 0) {
    std::memcpy(bridgeCleared, costTable, sizeof(bridgeCleared));
    for (int32_t overlay : clearedBridges)
      for (int32_t k : bridgeMiddleCells)
        bridgeCleared[overlay * overlayCells + k] -= moveCellBlocked;
    table = bridgeCleared;
  }
  // The builder routes no unit: gates count as they are and mines not at all.
  GameObject* unit = MovingObject;
  const int32_t alignment = unit != nullptr ? unit->getAlignment() : 0;
  auto* vehicle = dynamic_cast<Mover*>(unit);
  const bool sweeps = pointForm && vehicle != nullptr && vehicle->isMineSweeper() != 0;
  const bool laysMines = pointForm && vehicle != nullptr && vehicle->isLayingMines() != 0;
  const int32_t lockCost = (params & pathLockSurcharge) == 0 ? 0
                           : pointForm                       ? 8 * clearCost
                                                             : clearCost;

  for (int32_t tr = 0; tr < height; ++tr)
    for (int32_t tc = 0; tc < width; ++tc) {
      const int32_t row = ULr + tr;
      const int32_t col = ULc + tc;
      MoveMapCell* first = &cell(tr * mapCellDim, tc * mapCellDim);
      auto at = [&](int32_t k) -> MoveMapCell& {
        return first[(k / mapCellDim) * rowStride + k % mapCellDim];
      };
      if (!gameMap->inBounds(row, col)) {
        // Past the map's edge: blocked in every search, whatever the last one left.
        for (int32_t k = 0; k < overlayCells; ++k)
          at(k).cost = moveCellBlocked;
        continue;
      }
      const _MapTile tile = gameMap->getTile(row, col);
      int32_t overlay = tile.getOverlay();
      bool closedGate = false;
      if (unit != nullptr && isGateOverlay(overlay)) {
        const int32_t side = std::clamp(alignment, -1, 1) + 1;
        overlay = GateOverlayTable[side][overlay - 67];
        closedGate = overlay == -1;
      }
      const int32_t warning = unit != nullptr ? mineWarning(tile, alignment) : 0;
      const int32_t mines = unit == nullptr || !pointForm || sweeps ? 0
                            : alignment == -1                       ? tile.getAurelPactMineState()
                                                                    : tile.getKeshMineState();
      for (int32_t k = 0; k < overlayCells; ++k) {
        MoveMapCell& target = at(k);
        int32_t cost = tile.getPassable(k) != 0 ? clearCost : moveCellBlocked;
        if (closedGate)
          cost = atLeastOne(cost + closedOverlayCost);
        else if (overlay > 0 && overlay < overlayTypeCount)
          cost = atLeastOne(cost + table[overlay * overlayCells + k]);
        if (lockCost != 0 && tile.getCellPathLocked(k / mapCellDim, k % mapCellDim) != 0)
          cost = atLeastOne(cost + lockCost);
        if (warning > 0) {
          target.flags |= moveCellWarned;
          if (!sweeps)
            cost = atLeastOne(cost + (clearCost << warning));
        }
        if (mines == 1 || mines == 3)
          cost = atLeastOne(cost - 2 * (clearCost << mines));
        if (laysMines && k == 4)
          cost = atLeastOne(cost - 16 * clearCost);
        target.cost = cost;
      }
    }
}

int32_t MoveMap::setUp(ScenarioMap* onMap, int32_t newULr, int32_t newULc, int32_t newHeight,
                       int32_t newWidth, vector_3d* start, int32_t sr, int32_t sc, vector_3d goal,
                       int32_t gr, int32_t gc, const int32_t* table, int32_t clear_, int32_t jump,
                       int32_t offsets, uint32_t params) {
  if (!prepare(onMap, newULr, newULc, newHeight, newWidth, table, clear_, jump, offsets))
    return -1;
  setStart(start, sr, sc);
  setGoal(goal, gr, gc);
  fill(true, params);
  if (FindingEscapePath != 0)
    markEscapeGoalCells(goal);
  else if (inWindow(goalR, goalC))
    cell(goalR, goalC).flags |= moveCellGoal;
  if ((params & pathMarkMovers) != 0)
    placeMovers(1);
  ready = true;
  return 0;
}

int32_t MoveMap::setUp(ScenarioMap* onMap, int32_t newULr, int32_t newULc, int32_t newHeight,
                       int32_t newWidth, vector_3d* start, int32_t sr, int32_t sc, int32_t goalArea,
                       int32_t goalDoorIndex, vector_3d target, const int32_t* table,
                       int32_t clear_, int32_t jump, int32_t offsets, uint32_t params) {
  if (!prepare(onMap, newULr, newULc, newHeight, newWidth, table, clear_, jump, offsets))
    return -1;
  setStart(start, sr, sc);
  if (setGoal(goalArea, goalDoorIndex) != 0)
    return -1;
  fill(false, params);
  if (markGoalCells(target) == 0)
    return -1;
  if ((params & pathMarkMovers) != 0)
    placeMovers(1);
  ready = true;
  return 0;
}
