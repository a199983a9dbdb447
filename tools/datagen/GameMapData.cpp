// The movement grid of the sample terrain (data/terrain/sample.dat): one tile per terrain
// vertex (120 x 120), base level 0 and each tile's height class the vertex's elevation level,
// so the game map's heights are the terrain's. On open ground every cell is passable and clear.
// Drawn on it: a wall of closed cells with a gap and a gate pair, a road from west to east,
// rough ground, a river crossed by the road on an east-west bridge (overlays 38-40), the lake,
// one tile whose fixed feature blocks sensors, a walled-in pocket that nothing can reach, and a
// line of rubble across one sector whose tiles keep only their centre cell open (the sector is
// one piece of ground tile by tile, yet no walk crosses it). And the seeds of the ".dat" fuzz
// target.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ai/GlobalMapBuildFile.h"
#include "world/MoverRules.h"
#include "world/ScenarioMap.h"

#include "DataFolder.h"
#include "GateMapTiles.h"
#include "Generators.h"

namespace {

constexpr int32_t side = 120;

// Tile types: the terrain kinds, and the river bed.
constexpr uint32_t grassTile = 0, sandTile = 1, rockTile = 2, waterTile = 3, riverTile = 4;
constexpr uint32_t roadOverlay = 1, roughOverlay = 12;
constexpr int32_t wallRow = 60, wallWest = 10, wallEast = 50, wallGapWest = 24, wallGapEast = 26;
constexpr int32_t roadRow = 70, riverColumn = 104, sensorRow = 50, sensorColumn = 50;
constexpr int32_t roughTop = 80, roughBottom = 89, roughWest = 60, roughEast = 75;
// The pocket: a ring of rock around a patch of open ground, inside one sector.
constexpr int32_t pocketTop = 21, pocketBottom = 27, pocketWest = 21, pocketEast = 27;
// The rubble: one tile row across a whole sector (columns 30-39).
constexpr int32_t rubbleRow = 35, rubbleWest = 30, rubbleEast = 39;

struct Tile {
  uint32_t word0 = 0;
  uint32_t word1 = 0;
};

uint32_t cellBits(bool passable, bool clear) {
  uint32_t bits = 0;
  for (int32_t cell = 0; cell < 9; ++cell)
    bits |= (passable ? 1u : 0u) << (14 + 2 * cell) | (clear ? 1u : 0u) << (15 + 2 * cell);
  return bits;
}

Tile ground(uint32_t type, int32_t level, bool passable, bool clear) {
  Tile tile;
  tile.word0 = type | (static_cast<uint32_t>(level) & 0x3F) << 7 | cellBits(passable, clear);
  return tile;
}

std::vector<Tile> sampleMap() {
  const std::vector<int32_t> levels = sampleTerrainLevels();
  std::vector<Tile> tiles(static_cast<size_t>(side * side));
  for (int32_t r = 0; r < side; ++r)
    for (int32_t c = 0; c < side; ++c) {
      const int32_t level = levels[static_cast<size_t>(r * side + c)];
      Tile& tile = tiles[static_cast<size_t>(r * side + c)];
      if (level == 0)
        tile = ground(waterTile, level, false, true);
      else if (level >= 9)
        tile = ground(rockTile, level, true, true);
      else if (level <= 1)
        tile = ground(sandTile, level, true, true);
      else
        tile = ground(grassTile, level, true, true);
    }
  auto at = [&](int32_t r, int32_t c) -> Tile& { return tiles[static_cast<size_t>(r * side + c)]; };
  auto keepLevel = [&](int32_t r, int32_t c, uint32_t type, bool passable, bool clear) {
    at(r, c) = ground(type, levels[static_cast<size_t>(r * side + c)], passable, clear);
  };
  for (int32_t c = wallWest; c <= wallEast; ++c)
    if (c < wallGapWest || c > wallGapEast)
      keepLevel(wallRow, c, rockTile, false, false);
  // The gates stand in the wall and past its end: open cells whose overlay decides who may
  // pass; the gate objects rewrite them as they open and shut.
  for (const SampleGateTile& gate : sampleGateTiles) {
    keepLevel(gate.row, gate.column, grassTile, true, true);
    at(gate.row, gate.column).word1 = gate.closedOverlay;
  }
  for (int32_t r = roughTop; r <= roughBottom; ++r)
    for (int32_t c = roughWest; c <= roughEast; ++c)
      at(r, c).word1 = roughOverlay;
  for (int32_t r = 0; r < side; ++r)
    keepLevel(r, riverColumn, riverTile, false, true);
  for (int32_t c = 0; c < side; ++c)
    if (c != riverColumn && (at(roadRow, c).word0 & 0x7F) != waterTile)
      at(roadRow, c).word1 = roadOverlay;
  // The bridge: four tiles of the river around the road; the two middle ones are the
  // east-west deck (overlay 39), the ends its closed abutments.
  constexpr uint32_t bridgeOverlays[4] = {38, 39, 39, 40};
  for (int32_t k = 0; k < 4; ++k) {
    const int32_t r = roadRow - 1 + k;
    keepLevel(r, riverColumn, riverTile, k == 1 || k == 2, true);
    at(r, riverColumn).word1 = bridgeOverlays[k];
  }
  for (int32_t r = pocketTop; r <= pocketBottom; ++r)
    for (int32_t c = pocketWest; c <= pocketEast; ++c)
      if (r == pocketTop || r == pocketBottom || c == pocketWest || c == pocketEast)
        keepLevel(r, c, rockTile, false, false);
  for (int32_t c = rubbleWest; c <= rubbleEast; ++c) {
    keepLevel(rubbleRow, c, rockTile, false, true);
    at(rubbleRow, c).word0 |= 1u << (14 + 2 * 4);
  }
  at(sensorRow, sensorColumn).word1 |= 1u << 24;
  return tiles;
}

void putLong(std::vector<uint8_t>& out, uint32_t value) {
  for (int32_t i = 0; i < 4; ++i)
    out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

std::vector<uint8_t> datFile(const std::vector<Tile>& tiles, int32_t rows, int32_t columns) {
  std::vector<uint8_t> out;
  putLong(out, static_cast<uint32_t>(rows));
  putLong(out, static_cast<uint32_t>(columns));
  putLong(out, 0);
  for (const Tile& tile : tiles) {
    putLong(out, tile.word0);
    putLong(out, tile.word1);
  }
  return out;
}

// The long-range map of a grid, built with the sample overlay costs as the game will read them.
void writeGlobalMap(const std::vector<Tile>& tiles, int32_t mapSide, const std::string& path) {
  ScenarioMap map;
  if (map.init(mapSide, mapSide) != 0) {
    std::fprintf(stderr, "datagen: bad game map size %d\n", mapSide);
    std::exit(1);
  }
  for (size_t t = 0; t < tiles.size() && t < map.tiles.size(); ++t) {
    map.tiles[t].word0 = tiles[t].word0;
    map.tiles[t].word1 = tiles[t].word1;
  }
  const std::vector<int32_t> costs = sampleOverlayCosts();
  std::copy(costs.begin(), costs.end(), OverlayWeightTable);
  const int32_t result = buildGlobalMapFile(map, path.c_str());
  if (result != 0) {
    std::fprintf(stderr, "datagen: %s: %s\n", path.c_str(), globalMapBuildErrorText(result));
    std::exit(1);
  }
}

// A small grid for the long-range map's fuzz seeds: 20 x 20 open tiles, a river along row 5
// crossed by a north-south bridge, and a sector cut by rubble.
std::vector<Tile> smallMap() {
  std::vector<Tile> tiles(400, ground(grassTile, 2, true, true));
  for (int32_t c = 0; c < 20; ++c)
    tiles[static_cast<size_t>(5 * 20 + c)] = ground(riverTile, 0, false, true);
  for (int32_t r = 4; r <= 6; ++r) {
    tiles[static_cast<size_t>(r * 20 + 3)] = ground(riverTile, 0, true, true);
    tiles[static_cast<size_t>(r * 20 + 3)].word1 = 37;
  }
  for (int32_t c = 10; c < 20; ++c) {
    Tile& rubble = tiles[static_cast<size_t>(14 * 20 + c)];
    rubble = ground(rockTile, 2, false, true);
    rubble.word0 |= 1u << (14 + 2 * 4);
  }
  return tiles;
}

} // namespace

void writeGameMapData(const std::string& folder) {
  makeFolder(folder + "/data/terrain");
  const std::vector<Tile> tiles = sampleMap();
  writeWholeFile(folder + "/data/terrain/sample.dat", datFile(tiles, side, side));
  writeGlobalMap(tiles, side, folder + "/data/terrain/sample.gmm");
}

void writeGlobalMapFuzzSeeds(const std::string& seeds) {
  const std::string target = seeds + "/GlobalMap";
  makeFolder(target);
  writeGlobalMap(smallMap(), 20, target + "/small.gmm");
  writeWholeFile(target + "/small.dat", datFile(smallMap(), 20, 20));
  writeGlobalMap(sampleMap(), side, target + "/sample.gmm");
}

void writeGameMapFuzzSeeds(const std::string& seeds) {
  const std::string target = seeds + "/GameMap";
  makeFolder(target);
  const std::vector<uint8_t> whole = datFile(sampleMap(), side, side);
  writeWholeFile(target + "/sample.dat", whole);
  // Damaged copies: cut short, a header that claims more rows, an overlay past the last one.
  writeWholeFile(target + "/short.dat", std::vector<uint8_t>(whole.begin(), whole.begin() + 4000));
  std::vector<uint8_t> rows = whole;
  rows[0] = 121;
  writeWholeFile(target + "/rows.dat", rows);
  std::vector<uint8_t> overlay = whole;
  overlay[12 + 4] = 90;
  writeWholeFile(target + "/overlay.dat", overlay);
}
