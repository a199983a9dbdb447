// The developer's movement-grid overlay (full zoom only): for every on-screen vertex the 3 x 3
// movement cells of its game-map tile, outlined in the colour of what blocks them, and the
// doors of the global map.

#include <algorithm>
#include <cmath>

#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementPrimitives.h"
#include "render/Terrain.h"
#include "render/TerrainLists.h"
#include "render/TerrainMath.h"
#include "render/TerrainWindow.h"

namespace {

constexpr int32_t impassableColour = 253;
constexpr int32_t blocksSightColour = 252;
constexpr int32_t pathLockedColour = 254;
constexpr int32_t doorColour = 234;

// Each corner takes the ground height at its own point, so the outline follows the slope; without
// a land object all corners lie at height 0. ElementList is not checked here, so the caller must
// have done it.
void addOutline(const Camera& camera, float x0, float y0, float x1, float y1, int32_t colour) {
  const vector_3d corners[4] = {vector_3d(x0, y0, 0), vector_3d(x1, y0, 0), vector_3d(x1, y1, 0),
                                vector_3d(x0, y1, 0)};
  vector_2d screen[4];
  for (int32_t i = 0; i < 4; ++i) {
    vector_3d corner = corners[i];
    corner.z = land != nullptr ? land->getTerrainElevation(corner) : 0.0f;
    screen[i] = camera.worldToScreen(corner);
  }
  for (int32_t i = 0; i < 4; ++i)
    ElementList->add(
        new LineElement(screen[i], screen[(i + 1) % 4], colour, nullptr, movementGridDepth));
}

} // namespace

void TerrainWindow::drawMovementGrid() {
  const GameMapView* map = Terrain::gameMap();
  if (ElementList == nullptr || map == nullptr || map->rows <= 0 || map->columns <= 0)
    return;
  ElementList->openGroup(movementGridDepth, 1);
  const float m = Terrain::metersPerVertex;
  // The cells are also stepped by this shortened size, so neighbouring outlines touch and three of
  // them end 15 short of three full cells.
  const float cell = Terrain::metersPerVertexDivMAPCELL_DIM - 5.0f;
  const int32_t n = Terrain::visibleVerticesPerSide;
  const int32_t firstColumn = saturatedFloor(topLeftX / m) + Terrain::verticesMapSide;
  const int32_t firstRow = Terrain::verticesMapSide - saturatedFloor(topLeftY / m);
  for (int32_t i = 0; i < vertexCount; ++i) {
    const int32_t vr = i / n, vc = i % n;
    if (vertexList[i].offScreen)
      continue;
    // A vertex past the map's edge repeats the cells of the nearest edge tile. The clamp needs at
    // least one row and one column, which the check at the top ensures.
    const int32_t row = std::clamp(firstRow + vr, 0, map->rows - 1);
    const int32_t column = std::clamp(firstColumn + vc, 0, map->columns - 1);
    const uint32_t word0 = map->word(row, column, 0);
    const uint32_t word1 = map->word(row, column, 1);
    for (int32_t k = 0; k < 9; ++k) {
      const int32_t cellRow = k / 3, cellColumn = k % 3;
      int32_t colour = -1;
      // Two bits per cell, and a clear bit means blocked: cell 0 uses bits 14 and 15, cell 8 uses
      // bits 30 and 31. The sight bit matters only for a passable cell.
      if ((word0 & (1u << (14 + 2 * k))) == 0)
        colour = impassableColour;
      else if ((word0 & (1u << (15 + 2 * k))) == 0)
        colour = blocksSightColour;
      // One lock bit per cell, bits 15 to 23. Tested last, it replaces either colour above, so a
      // locked cell shows as locked even when it is impassable.
      if (k + 15 < 32 && (word1 & (1u << (15 + k))) != 0)
        colour = pathLockedColour;
      if (colour < 0)
        continue;
      const float x0 =
          topLeftX + static_cast<float>(vc) * m + static_cast<float>(cellColumn) * cell;
      const float y0 = topLeftY - static_cast<float>(vr) * m - static_cast<float>(cellRow) * cell;
      addOutline(*camera, x0, y0, x0 + cell, y0 - cell, colour);
    }
    for (int32_t d = 0; d < map->doorCount; ++d) {
      const GameMapDoor& door = map->doors[d];
      if (door.tileRow != row || door.tileColumn != column)
        continue;
      const float x0 =
          topLeftX + static_cast<float>(vc) * m + static_cast<float>(door.cellColumn) * cell;
      const float y0 =
          topLeftY - static_cast<float>(vr) * m - static_cast<float>(door.cellRow) * cell;
      // Direction 1 stretches the door over rows and direction 2 over columns; any other value
      // leaves one cell. Length 3 with direction 1 is one cell wide and three cells deep to the
      // south.
      const float alongRows = door.direction == 1 ? static_cast<float>(door.length) : 1.0f;
      const float alongColumns = door.direction == 2 ? static_cast<float>(door.length) : 1.0f;
      addOutline(*camera, x0, y0, x0 + cell * alongColumns, y0 - cell * alongRows, doorColour);
    }
  }
}
