// Drawing one quad of a terrain window: its terrain tile, its overlay and its mine marker,
// through the fog of war of the player's side.

#include <algorithm>

#include "core/ByteFlag.h"
#include "draw/BlitTile.h"
#include "draw/FastShape.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementPrimitives.h"
#include "render/Palette.h"
#include "render/Terrain.h"
#include "render/TerrainLists.h"
#include "render/TerrainTiles.h"
#include "render/TerrainWindow.h"

namespace {

// Mine markers: one per slope shape of a quad (corners 0 to 2 levels above the lowest), and
// the marker of a field whose mines either side knows of.
constexpr int32_t firstMineMarker = 3793;
// Equal to firstMineMarker + 80, yet no slope yields it: at least one corner is the lowest and
// adds 0, so the highest computed marker is 3793 + 78 = 3871.
constexpr int32_t knownMinefieldMarker = 3873;
constexpr int32_t mineStateArmed = 2;
constexpr int32_t mineStateKnown = 3;

// Corners off the map, or any corner without a visibility map, count as unseen. onMap() guards the
// row and column lookup after it.
bool cornerVisible(const Vertex* v) {
  const ByteFlag* map = terrainDrawState.visible;
  return map != nullptr && v->onMap() && map->getFlag(v->mapRow(), v->mapColumn());
}

// The sign is tested before zoomOffset is added, so a negative number means no tile at any zoom.
TerrainTileEntry* lookupTile(int32_t number) {
  if (number < 0 || Terrain::terrainTiles == nullptr)
    return nullptr;
  return Terrain::terrainTiles->lookup(number + terrainDrawState.zoomOffset);
}

} // namespace

// Picks the colour table for both the terrain and the overlay pass. On false, neither output has
// been written.
bool TerrainBlock::fogAndHaze(int32_t haze, const uint8_t*& table, int32_t& visible) const {
  if (allOffScreen())
    return false;
  visible = 0;
  if (haze != hazeAllUnseen)
    visible = cornerVisible(northWest) + cornerVisible(northEast) + cornerVisible(southEast) +
              cornerVisible(southWest);
  if (visible == 4) {
    table = nullptr;
  } else if (visible == 0) {
    table = tileFogTable;
  } else {
    // The level moves by hazeStep per visible corner, and a negative haze may not climb past 0.
    // With haze -30 and hazeStep 12, one corner gives -18, two give -6, and three give 6, cut to
    // 0.
    int32_t level = haze + terrainDrawState.hazeStep * visible;
    if (haze < 0 && level > 0)
      level = 0;
    table = gamePalette != nullptr ? gamePalette->getHazePalette(level) : nullptr;
  }
  return true;
}

void TerrainBlock::draw(int32_t haze, int32_t) {
  const uint8_t* table = nullptr;
  int32_t visible = 0;
  if (!fogAndHaze(haze, table, visible))
    return;
  // The north-west corner supplies the tile number and position for the whole quad. The lookup
  // precedes the redraw test, so terrainTile is renewed even when nothing is painted.
  terrainTile = lookupTile(northWest->data->terrainTile);
  if (terrainTile == nullptr || globalPane == nullptr)
    return;
  if (northWest->redraw || northEast->redraw || southEast->redraw || southWest->redraw)
    _VFX_nTile_draw(globalPane, terrainTile->data, terrainTile->length, northWest->screenX,
                    northWest->screenY, table);
}

// False only when the tile exists but is not a shape table, which makes drawMines stop. A missing
// tile returns true, so later markers are still tried.
bool TerrainBlock::drawShapeTile(int32_t number, const uint8_t* table) {
  TerrainTileEntry* entry = lookupTile(number);
  if (entry == nullptr)
    return true;
  if (!isFastShapeTable(entry->data, entry->length))
    return false;
  if (globalPane != nullptr)
    fastShapeDraw(globalPane, entry->data, entry->length, 0, northWest->screenX, northWest->screenY,
                  table);
  return true;
}

void TerrainBlock::drawOverlay(int32_t haze, int32_t) {
  const uint8_t* table = nullptr;
  int32_t visible = 0;
  if (!fogAndHaze(haze, table, visible))
    return;
  // Stored before the early return so that 0 is recorded too; an off-screen quad keeps its earlier
  // value.
  visibleCorners = static_cast<uint8_t>(visible);
  if (visible == 0)
    return;
  overlayTile = lookupTile(northWest->data->overlayTile);
  if (overlayTile != nullptr) {
    if (!isFastShapeTable(overlayTile->data, overlayTile->length))
      return;
    if (globalPane != nullptr)
      fastShapeDraw(globalPane, overlayTile->data, overlayTile->length, 0, northWest->screenX,
                    northWest->screenY, table);
  }
  drawMines(table);
}

void TerrainBlock::drawMines(const uint8_t* table) {
  // Only a quad whose north-west corner is on the map has a game-map tile to read.
  if (!northWest->onMap())
    return;
  const GameMapView* map = Terrain::gameMap();
  const int32_t row = northWest->mapRow();
  const int32_t column = northWest->mapColumn();
  if (map == nullptr || !map->inside(row, column))
    return;
  // Each side has a two-bit mine state. A word of 0x7000 gives 2 (armed) for the first side and 3
  // (known) for the second.
  const uint32_t word = map->word(row, column, 1);
  const int32_t firstSide = static_cast<int32_t>((word >> 11) & 3);
  const int32_t secondSide = static_cast<int32_t>((word >> 13) & 3);

  const int32_t nw = northWest->data->elevation, ne = northEast->data->elevation;
  const int32_t se = southEast->data->elevation, sw = southWest->data->elevation;
  const int32_t lowest = std::min({nw, ne, se, sw});
  // The markers cover corners up to 2 levels above the lowest; a steeper quad uses the
  // steepest marker rather than running into the tiles beyond the 81 markers.
  auto step = [lowest](int32_t level) { return std::min(level - lowest, 2); };
  // Reads the steps as base-3 digits. Levels 5, 4, 4, 7 for nw, ne, se, sw give steps 1, 0, 0, 2
  // and marker 3793 + 27 + 2 = 3822.
  const int32_t marker = firstMineMarker + 27 * step(nw) + 9 * step(ne) + 3 * step(se) + step(sw);

  if (terrainDrawState.homeIsFirstTeam != 0 && firstSide == mineStateArmed &&
      !drawShapeTile(marker, table))
    return;
  // godMode adds the second side's mines to a first-team view, but does not show the first side's
  // to the other team.
  if ((terrainDrawState.homeIsFirstTeam == 0 || terrainDrawState.godMode != 0) &&
      secondSide == mineStateArmed && !drawShapeTile(marker, table))
    return;
  // Drawn whichever side the player is on, and once even if both states are known.
  if (firstSide == mineStateKnown || secondSide == mineStateKnown)
    drawShapeTile(knownMinefieldMarker, table);
}

void TerrainBlock::drawLine(int32_t colour, int32_t) {
  if (allOffScreen() || ElementList == nullptr)
    return;
  // Repeating the first corner closes the outline.
  const Vertex* corners[5] = {northWest, northEast, southEast, southWest, northWest};
  for (int32_t i = 0; i < 4; ++i) {
    const vector_2d from(static_cast<float>(corners[i]->screenX),
                         static_cast<float>(corners[i]->screenY));
    const vector_2d to(static_cast<float>(corners[i + 1]->screenX),
                       static_cast<float>(corners[i + 1]->screenY));
    ElementList->add(new LineElement(from, to, colour, nullptr, northWest->screenY));
  }
}
