// Jump destinations for a group: the free cells of the 3 x 3 tiles around the goal, taken one
// mover after another along a spiral out from the goal cell.

#include <cstdint>

#include "world/BigGameObject.h"
#include "world/MoverGroup.h"
#include "world/ObjectQueue.h"
#include "world/ScenarioMap.h"

namespace {

inline constexpr int32_t windowSide = 3 * mapCellDim;
inline constexpr int32_t spiralSteps = 81;

struct Step {
  int8_t row;
  int8_t col;
};

// Unit steps: k rows up and k columns right for odd k, k rows down and k columns left for even
// k, k = 1..8, then eight rows up and a last step of nothing: every cell of a 9 x 9 window
// around its centre.
struct Spiral {
  Step steps[spiralSteps] = {};
  constexpr Spiral() {
    int32_t n = 0;
    for (int32_t k = 1; k <= 8; ++k) {
      const int8_t sign = (k % 2) != 0 ? -1 : 1;
      for (int32_t i = 0; i < k; ++i)
        steps[n++] = Step{sign, 0};
      for (int32_t i = 0; i < k; ++i)
        steps[n++] = Step{0, static_cast<int8_t>(-sign)};
    }
    for (int32_t i = 0; i < 8; ++i)
      steps[n++] = Step{-1, 0};
    steps[n++] = Step{0, 0};
  }
};

constexpr Spiral CellSpiralIncrement;
static_assert(CellSpiralIncrement.steps[0].row == -1 && CellSpiralIncrement.steps[1].col == 1);

// Bridges keep units to their deck: the side columns (37, 55), the end rows (39, 57) or the
// whole tile (38, 40, 56, 58) are taken.
void takeBridgeCells(int32_t overlay, int32_t (&window)[windowSide][windowSide], int32_t top,
                     int32_t left) {
  for (int32_t r = 0; r < mapCellDim; ++r)
    for (int32_t c = 0; c < mapCellDim; ++c) {
      bool take = false;
      if (overlay == 37 || overlay == 55)
        take = c != 1;
      else if (overlay == 39 || overlay == 57)
        take = r != 1;
      else if (overlay == 38 || overlay == 40 || overlay == 56 || overlay == 58)
        take = true;
      if (take)
        window[top + r][left + c] = -1;
    }
}

void takeUnitCells(ObjectQueueNode* list, GameObject* leaveOut, int32_t firstRow, int32_t firstCol,
                   int32_t (&window)[windowSide][windowSide]) {
  if (list == nullptr)
    return;
  for (BaseObject* entry = list->head; entry != nullptr; entry = entry->next) {
    auto* object = static_cast<GameObject*>(entry);
    if (entry->leaving || entry->objectClass == ZozazudidClass || object == leaveOut ||
        object->isDisabled() != 0)
      continue;
    int32_t cellRow = 0, cellCol = 0;
    worldCoordToMapCell(object->getPosition(), cellRow, cellCol);
    const int32_t r = cellRow - firstRow;
    const int32_t c = cellCol - firstCol;
    if (r >= 0 && r < windowSide && c >= 0 && c < windowSide)
      window[r][c] = -1;
  }
}

} // namespace

int32_t CalcJumpGoals(vector_3d goal, int32_t count, vector_3d* out, GameObject* leaveOut) {
  int32_t tileRow = 0, tileCol = 0, cellRow = 0, cellCol = 0;
  worldCoordToMapCoord(goal, tileRow, tileCol, cellRow, cellCol);
  // 0 free, -1 taken, n > 0 taken by mover n.
  int32_t window[windowSide][windowSide] = {};
  for (int32_t tr = 0; tr < 3; ++tr)
    for (int32_t tc = 0; tc < 3; ++tc) {
      const int32_t row = tileRow - 1 + tr;
      const int32_t col = tileCol - 1 + tc;
      const int32_t top = tr * mapCellDim;
      const int32_t left = tc * mapCellDim;
      if (GameMap == nullptr || !GameMap->inBounds(row, col)) {
        for (int32_t r = 0; r < mapCellDim; ++r)
          for (int32_t c = 0; c < mapCellDim; ++c)
            window[top + r][left + c] = -1;
        continue;
      }
      const _MapTile tile = GameMap->getTile(row, col);
      for (int32_t k = 0; k < mapCellDim * mapCellDim; ++k)
        if (tile.getPassable(k) == 0)
          window[top + k / mapCellDim][left + k % mapCellDim] = -1;
      if (isBridgeOverlay(tile.getOverlay()))
        takeBridgeCells(tile.getOverlay(), window, top, left);
    }
  const int32_t firstRow = (tileRow - 1) * mapCellDim;
  const int32_t firstCol = (tileCol - 1) * mapCellDim;
  takeUnitCells(keshVornList, leaveOut, firstRow, firstCol, window);
  takeUnitCells(aurelPactVornList, leaveOut, firstRow, firstCol, window);

  int32_t found = 0;
  for (int32_t m = 0; m < count; ++m) {
    int32_t r = mapCellDim + cellRow;
    int32_t c = mapCellDim + cellCol;
    bool placed = false;
    for (int32_t s = 0; s <= spiralSteps && !placed; ++s) {
      if (s > 0) {
        r += CellSpiralIncrement.steps[s - 1].row;
        c += CellSpiralIncrement.steps[s - 1].col;
      }
      if (r < 0 || r >= windowSide || c < 0 || c >= windowSide || window[r][c] != 0)
        continue;
      window[r][c] = m + 1;
      mapCellToWorldPos(firstRow + r, firstCol + c, out[m]);
      placed = true;
    }
    if (placed)
      ++found;
    else
      out[m] = vector_3d(-99999.0f, -99999.0f, -99999.0f);
  }
  return found;
}
