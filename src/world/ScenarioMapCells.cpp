// Overlay movement costs and the temporary closing of the cells under units.

#include <algorithm>
#include <cmath>

#include "render/Terrain.h"
#include "world/GameObject.h"
#include "world/MoverRules.h"
#include "world/ObjectQueue.h"
#include "world/ObjectType.h"
#include "world/ScenarioMap.h"
#include "world/WorldState.h"

// Works from plain numbers; getOverlayWeight passes in a unit's alignment and weight class. A tile
// or cell index out of range costs closedOverlayCost.
int32_t ScenarioMap::overlayWeight(int32_t tileRow, int32_t tileCol, int32_t cellRow,
                                   int32_t cellCol, int32_t alignment, int32_t weightClass) const {
  if (!inBounds(tileRow, tileCol) || cellRow < 0 || cellRow >= mapCellDim || cellCol < 0 ||
      cellCol >= mapCellDim)
    return closedOverlayCost;
  int32_t overlay = tiles[static_cast<size_t>(tileRow) * width + tileCol].getOverlay();
  if (overlay == 0)
    return 0;
  // A weight class the table has no row for, or an overlay past the costed ones, is closed.
  if (weightClass < 0 || weightClass >= overlayWeightClasses || overlay >= overlayTypeCount)
    return closedOverlayCost;
  if (isGateOverlay(overlay)) {
    // Only the two sides have gate rows of their own; anything else finds every gate closed.
    const int32_t row = alignment == -1 ? 0 : alignment == 1 ? 2 : 1;
    // Gate columns start at overlay 67: overlay 69 seen by alignment 1 reads row 2, column 2. The
    // entry replaces the overlay number and is then priced like any other.
    overlay = GateOverlayTable[row][overlay - 67];
    if (overlay == -1)
      return closedOverlayCost;
  }
  // Each weight class has a block of overlayTypeCount x 9 costs, and OverlayWeightIndex gives the
  // overlay's offset inside it. Cell row 1, column 2 adds 5.
  return OverlayWeightTable[weightClass * overlayTypeCount * 9 + OverlayWeightIndex[overlay] +
                            cellRow * mapCellDim + cellCol];
}

void ScenarioMap::spreadState(int32_t cellRow, int32_t cellCol, int32_t depth) {
  const int32_t cellRows = mapCellDim * height, cellCols = mapCellDim * width;
  if (cellRow < 0 || cellRow >= cellRows || cellCol < 0 || cellCol >= cellCols || depth <= 0)
    return;
  // Depth d closes the square of side 2d - 1 around the cell, clipped to the map: a loop over
  // that square instead of eight recursive calls per level.
  const int64_t reach = static_cast<int64_t>(depth) - 1;
  // Cell row 1 at depth 3 has reach 2, so rows 0 to 3 are closed. The 64-bit sums keep a huge
  // depth from overflowing.
  const int32_t top = static_cast<int32_t>(std::max<int64_t>(0, cellRow - reach));
  const int32_t bottom = static_cast<int32_t>(std::min<int64_t>(cellRows - 1, cellRow + reach));
  const int32_t left = static_cast<int32_t>(std::max<int64_t>(0, cellCol - reach));
  const int32_t right = static_cast<int32_t>(std::min<int64_t>(cellCols - 1, cellCol + reach));
  for (int32_t r = top; r <= bottom; ++r)
    for (int32_t c = left; c <= right; ++c) {
      const int32_t tileRow = r / mapCellDim, tileCol = c / mapCellDim;
      _MapTile& tile = tiles[static_cast<size_t>(tileRow) * width + tileCol];
      // Word 0 is saved before bit 13 is set, so restoring it also clears the mark. The mark keeps
      // a tile shared by two units from being saved again with cells already closed.
      if (PreserveMapTiles != 0 && !tile.getPreserved()) {
        PreservedTile saved;
        saved.row = static_cast<int16_t>(tileRow);
        saved.col = static_cast<int16_t>(tileCol);
        saved.word0 = tile.word0;
        preserved.push_back(saved);
        numPreserved = static_cast<int32_t>(preserved.size());
        tile.word0 |= 1u << 13;
      }
      // Absolute cell row 7, column 5 is cell 5 of tile row 2, column 1.
      tile.setPassable((r % mapCellDim) * mapCellDim + c % mapCellDim, 0);
    }
}

int32_t ScenarioMap::placeObject(const vector_3d& position, float radius) {
  int32_t cellRow, cellCol;
  worldCoordToMapCell(position, cellRow, cellCol);
  // The radius becomes a depth in whole cells, rounded down: 0.5 or less closes nothing, 0.7 is
  // raised to 1 and closes one cell, 2.6 gives depth 2 and a 3 x 3 square.
  float cells = radius / (MetersPerCell * metersPerWorldUnit);
  if (cells > 0.5f && cells < 1.0f)
    cells = 1.0f;
  // No square wider than the map: a huge or undefined radius closes at most everything.
  const float limit = static_cast<float>(maxMapCells);
  const int32_t depth = cells >= 0.0f ? static_cast<int32_t>(std::min(cells, limit)) : 0;
  spreadState(cellRow, cellCol, depth);
  return 0;
}

int32_t ScenarioMap::placeObjects(ObjectQueueNode* list) {
  if (list == nullptr)
    return 0;
  for (BaseObject* at = list->head; at != nullptr; at = at->next) {
    auto* object = static_cast<GameObject*>(at);
    if (object->getUseMe() != 0 && object->getObjectType() != nullptr)
      placeObject(object->getPosition(), object->getExtentRadius());
  }
  return 0;
}

// Cells closed here stay closed until restorePreservedMap. The flag is up only for these two
// lists; a closing made while it is 0 saves no copy of the tile.
void ScenarioMap::updateMovingObjects() {
  PreserveMapTiles = 1;
  placeObjects(keshVornList);
  placeObjects(aurelPactVornList);
  PreserveMapTiles = 0;
}

// Puts back the whole of word 0, so height or sight changes made to a saved tile in the meantime
// are lost too, while changes to word 1 stay.
void ScenarioMap::restorePreservedMap() {
  for (const PreservedTile& saved : preserved)
    if (inBounds(saved.row, saved.col))
      tiles[static_cast<size_t>(saved.row) * width + saved.col].word0 = saved.word0;
  preserved.clear();
  numPreserved = 0;
}

bool walkToPassable(const vector_3d& position, const vector_3d& target, uint32_t flags,
                    vector_3d& answer) {
  answer = vector_3d(position.x, position.y, 0.0f);
  const bool outward = (flags & 2u) != 0;
  const vector_3d start = outward ? vector_3d(position.x, position.y, 0.0f) : target;
  const vector_3d end = outward ? target : vector_3d(position.x, position.y, 0.0f);
  vector_3d direction = end - start;
  const float total = direction.magnitude();
  const float half = MetersPerCell * 0.5f;
  // The negated comparisons also catch a value that is not a number, before the division by total.
  if (!(total > 0.0f) || !std::isfinite(total) || !(half > 0.0f))
    return false;
  const vector_3d step = direction * (half / total);
  auto passable = [](const vector_3d& at) {
    return GameMap != nullptr && GameMap->cellPassable(at) != 0;
  };
  // Outward the walk stops before the first closed cell; inward before the first open one.
  answer = start;
  if (passable(start) != outward)
    return true;
  vector_3d sample = start;
  // The answer trails the newest sample by one. If passability never changes and the target is 2.5
  // steps away, samples 1, 2 and 3 are taken and the answer is sample 2.
  for (int64_t k = 1; k < (1 << 20) && (sample - start).magnitude() < total; ++k) {
    answer = sample;
    sample = start + step * static_cast<float>(k);
    if (passable(sample) != outward)
      break;
  }
  return true;
}

vector_3d relativePositionToPoint(const vector_3d& position, float angle, float distance,
                                  uint32_t flags) {
  const float radians = angle * 0.0174532925199f;
  const float reach = distance * worldUnitsPerMeter;
  // Angle 0 points toward smaller y and angle 90 toward smaller x.
  const vector_3d target(position.x - reach * std::sin(radians),
                         position.y - reach * std::cos(radians), 0.0f);
  vector_3d answer;
  if (!walkToPassable(position, target, flags, answer))
    return answer;
  // Clamped one vertex spacing inside the map edge before the height is read, so z belongs to the
  // final x and y.
  const float bound = MetersMapSideDivTwo - Terrain::metersPerVertex;
  answer.x = std::clamp(answer.x, -bound, bound);
  answer.y = std::clamp(answer.y, -bound, bound);
  answer.z = GameMap != nullptr ? GameMap->getTerrainElevation(answer) : 0.0f;
  return answer;
}
