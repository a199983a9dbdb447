/*
 * Builds tile maps from a kind, a side and a seed, and installs tiles as the global game map for a
 * test. A map starts fully open; the kind then closes cells through a canvas that addresses the
 * grid by cell, or lays overlays on whole tiles. A separate stage object saves the terrain and
 * scale globals, sets the terrain ones for a map of its side, and puts all of them back when
 * destroyed.
 */
#include "support/ProceduralWindows.h"

#include <algorithm>
#include <random>

#include "render/Terrain.h"
#include "world/MoverRules.h"
#include "world/WorldState.h"

namespace celltest {

namespace {

constexpr float tileMeters = 128.0f;

// Cell-level drawing on a tile grid.
struct Canvas {
  ProceduralMap& map;
  int32_t cells() const { return map.side * mapCellDim; }
  _MapTile& tileOf(int32_t r, int32_t c) {
    return map.tiles[static_cast<size_t>(r / mapCellDim) * map.side + c / mapCellDim];
  }
  // Cells off the grid are ignored, so the drawing code may overshoot the edge. With 3 cells to a
  // tile side, cell (7, 4) is cell 4 of tile (2, 1).
  void set(int32_t r, int32_t c, bool open) {
    if (r >= 0 && c >= 0 && r < cells() && c < cells())
      tileOf(r, c).setPassable((r % mapCellDim) * mapCellDim + c % mapCellDim, open ? 1 : 0);
  }
};

void roughGround(ProceduralMap& map) {
  for (_MapTile& tile : map.tiles)
    tile.setOverlay(roughOverlay);
}

void roads(ProceduralMap& map, std::mt19937& random) {
  // A few straight roads of tiles, across and down.
  for (int32_t n = 0; n < 3; ++n) {
    // Rows and columns are drawn independently and may repeat, so there can be fewer than three of
    // each.
    const int32_t row = static_cast<int32_t>(random() % map.side);
    const int32_t col = static_cast<int32_t>(random() % map.side);
    for (int32_t k = 0; k < map.side; ++k) {
      map.tiles[static_cast<size_t>(row) * map.side + k].setOverlay(roadOverlay);
      map.tiles[static_cast<size_t>(k) * map.side + col].setOverlay(roadOverlay);
    }
  }
}

void maze(Canvas& canvas, std::mt19937& random) {
  // Corridors one cell wide between walls: rooms on odd cells, carved depth first.
  const int32_t n = canvas.cells();
  for (int32_t r = 0; r < n; ++r)
    for (int32_t c = 0; c < n; ++c)
      canvas.set(r, c, false);
  // Room r sits at cell 2r + 1, leaving a wall cell between rooms and around the edge. A side of
  // 10 tiles has 30 cells and 14 rooms each way, the last at cell 27.
  const int32_t rooms = (n - 1) / 2;
  std::vector<bool> seen(static_cast<size_t>(rooms) * rooms, false);
  std::vector<std::pair<int32_t, int32_t>> stack = {{0, 0}};
  seen[0] = true;
  canvas.set(1, 1, true);
  const int32_t dr[4] = {-1, 0, 1, 0}, dc[4] = {0, 1, 0, -1};
  while (!stack.empty()) {
    auto [r, c] = stack.back();
    int32_t options[4], count = 0;
    for (int32_t d = 0; d < 4; ++d) {
      const int32_t nr = r + dr[d], nc = c + dc[d];
      if (nr >= 0 && nc >= 0 && nr < rooms && nc < rooms &&
          !seen[static_cast<size_t>(nr) * rooms + nc])
        options[count++] = d;
    }
    // No unseen neighbour is left, so the walk backs up to the previous room. Leaving here also
    // keeps the modulo below from dividing by zero.
    if (count == 0) {
      stack.pop_back();
      continue;
    }
    const int32_t d = options[random() % count];
    const int32_t nr = r + dr[d], nc = c + dc[d];
    seen[static_cast<size_t>(nr) * rooms + nc] = true;
    // Opens the wall cell between, then the new room: from room (0, 0) to (0, 1) that is cells (1,
    // 2) and (1, 3). Each room is carved into once, so exactly one path joins any two.
    canvas.set(2 * r + 1 + dr[d], 2 * c + 1 + dc[d], true);
    canvas.set(2 * nr + 1, 2 * nc + 1, true);
    stack.push_back({nr, nc});
  }
}

void rooms(Canvas& canvas, std::mt19937& random) {
  // Walls every 9 cells each way with one or two doorways in each wall piece.
  const int32_t n = canvas.cells();
  for (int32_t line = 8; line < n; line += 9)
    for (int32_t k = 0; k < n; ++k) {
      canvas.set(line, k, false);
      canvas.set(k, line, false);
    }
  for (int32_t line = 8; line < n; line += 9)
    for (int32_t piece = 0; piece < n; piece += 9) {
      const int32_t gaps = 1 + static_cast<int32_t>(random() % 2);
      for (int32_t g = 0; g < gaps; ++g) {
        // An offset of 0 to 7 keeps the doorway off the crossing at offset 8, where it would open
        // onto another wall. Two draws may coincide and leave one doorway.
        const int32_t at = piece + static_cast<int32_t>(random() % 8);
        canvas.set(line, at, true);
        canvas.set(at, line, true);
      }
    }
}

} // namespace

const char* kindName(WindowKind kind) {
  switch (kind) {
  case WindowKind::open:
    return "open";
  case WindowKind::blocks10:
    return "blocks10";
  case WindowKind::blocks25:
    return "blocks25";
  case WindowKind::blocks40:
    return "blocks40";
  case WindowKind::rooms:
    return "rooms";
  case WindowKind::maze:
    return "maze";
  case WindowKind::road:
    return "road";
  case WindowKind::cheapRoad:
    return "cheapRoad";
  }
  return "?";
}

_MapTile openMapTile() {
  _MapTile tile;
  for (int32_t cell = 0; cell < 9; ++cell) {
    tile.setPassable(cell, 1);
    tile.setLOS(cell, 1);
  }
  return tile;
}

std::vector<int32_t> flatCostTable() {
  return std::vector<int32_t>(static_cast<size_t>(overlayTypeCount) * 9, 0);
}

// The generator is the only source of chance, and its sequence is fixed by the C++ standard, so
// equal arguments give equal maps.
ProceduralMap makeProceduralMap(WindowKind kind, int32_t side, uint32_t seed) {
  std::mt19937 random(seed);
  ProceduralMap map;
  map.side = side;
  map.tiles.assign(static_cast<size_t>(side) * side, openMapTile());
  map.costTable = flatCostTable();
  for (int32_t k = 0; k < 9; ++k) {
    map.costTable[roughOverlay * 9 + k] = 3;
    map.costTable[roadOverlay * 9 + k] = kind == WindowKind::cheapRoad ? -1 : 0;
  }
  Canvas canvas{map};
  const int32_t n = canvas.cells();
  int32_t blocked = 0;
  switch (kind) {
  case WindowKind::blocks10:
    blocked = 10;
    break;
  case WindowKind::blocks25:
    blocked = 25;
    break;
  case WindowKind::blocks40:
    blocked = 40;
    break;
  case WindowKind::rooms:
    rooms(canvas, random);
    break;
  case WindowKind::maze:
    maze(canvas, random);
    break;
  case WindowKind::road:
  case WindowKind::cheapRoad:
    roughGround(map);
    roads(map, random);
    break;
  case WindowKind::open:
    break;
  }
  if (blocked > 0) {
    // One draw per cell whatever the share, so with the same side and seed every cell closed at 10
    // percent is closed at 25 and 40 too.
    for (int32_t r = 0; r < n; ++r)
      for (int32_t c = 0; c < n; ++c)
        if (static_cast<int32_t>(random() % 100) < blocked)
          canvas.set(r, c, false);
    // Some dearer ground among the blocks.
    for (_MapTile& tile : map.tiles)
      if (random() % 4 == 0)
        tile.setOverlay(roughOverlay);
  }
  return map;
}

MapStage::MapStage(int32_t mapSide) : side(mapSide) {
  savedVerticesBlockSide = Terrain::verticesBlockSide;
  savedBlocksMapSide = Terrain::blocksMapSide;
  savedMetersPerVertex = Terrain::metersPerVertex;
  savedCellMeters = Terrain::metersPerVertexDivMAPCELL_DIM;
  savedMapSide = Terrain::metersMapSide;
  // This and the next two are not changed here but are saved as well, so changes made to them
  // during the stage are undone.
  savedUnitsPerMeter = worldUnitsPerMeter;
  savedMetersPerUnit = metersPerWorldUnit;
  savedMetersPerCell = MetersPerCell;
  Terrain::verticesBlockSide = mapSide;
  Terrain::blocksMapSide = 1;
  Terrain::metersPerVertex = tileMeters;
  Terrain::metersPerVertexDivMAPCELL_DIM = tileMeters * 0.33333334f;
  Terrain::metersMapSide = tileMeters * static_cast<float>(mapSide);
}

MapStage::~MapStage() {
  delete GameMap;
  GameMap = nullptr;
  Terrain::verticesBlockSide = savedVerticesBlockSide;
  Terrain::blocksMapSide = savedBlocksMapSide;
  Terrain::metersPerVertex = savedMetersPerVertex;
  Terrain::metersPerVertexDivMAPCELL_DIM = savedCellMeters;
  Terrain::metersMapSide = savedMapSide;
  worldUnitsPerMeter = savedUnitsPerMeter;
  metersPerWorldUnit = savedMetersPerUnit;
  MetersPerCell = savedMetersPerCell;
}

// Can be called again: the earlier map is deleted first, so pointers into it go stale. Returns
// what the map's init returns.
int32_t MapStage::start(const std::vector<_MapTile>& tiles) {
  delete GameMap;
  GameMap = new ScenarioMap;
  return GameMap->init(side, side, 0, tiles);
}

void MapStage::setCell(int32_t row, int32_t col, bool open) {
  tile(row / mapCellDim, col / mapCellDim)
      .setPassable((row % mapCellDim) * mapCellDim + col % mapCellDim, open ? 1 : 0);
}

} // namespace celltest
