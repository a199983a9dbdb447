// The movement grid of the sample terrain (data/terrain/sample.dat): one tile per terrain
// vertex (120 x 120), base level 0 and each tile's height class the vertex's elevation level,
// so the game map's heights are the terrain's. On open ground every cell is passable and clear.
// Drawn on it: a wall of closed cells with a gap and a gate pair, a road from west to east,
// rough ground, a river crossed by the road on an east-west bridge (overlays 38-40), the lake,
// one tile whose fixed feature blocks sensors, a walled-in pocket that nothing can reach, and a
// line of rubble across one sector whose tiles keep only their centre cell open (the sector is
// one piece of ground tile by tile, yet no walk crosses it). And the seeds of the ".dat" fuzz
// target.

#include <cstdint>
#include <string>
#include <vector>

#include "DataFolder.h"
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
// The gate of alignment -1 (closed: 68) and of alignment 1 (closed: 72), side by side.
constexpr int32_t gateColumnA = 40, gateColumnB = 41;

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
  // The gates stand in the wall: open cells whose overlay decides who may pass.
  keepLevel(wallRow, gateColumnA, grassTile, true, true);
  at(wallRow, gateColumnA).word1 = 68;
  keepLevel(wallRow, gateColumnB, grassTile, true, true);
  at(wallRow, gateColumnB).word1 = 72;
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

} // namespace

void writeGameMapData(const std::string& folder) {
  makeFolder(folder + "/data/terrain");
  writeWholeFile(folder + "/data/terrain/sample.dat", datFile(sampleMap(), side, side));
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
