// The terrain tiles: the stored layout stays inside its bytes, tiles of neighbouring quads
// meet without gap or overlap on any slope, each triangle is lit on its own, and only water
// uses the water cycle.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "model/PaletteRules.h"
#include "model/TerrainArt.h"

namespace {

uint32_t word(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Calls visit(x, y, colour) for every stored pixel, relative to the hot spot; fails on a row
// outside the tile's bytes or its width.
template <typename Visit> void forEachPixel(const std::vector<uint8_t>& tile, Visit visit) {
  ASSERT_GE(tile.size(), 8u);
  const int32_t hotX = tile[0], hotY = tile[1], rows = tile[2], width = tile[3];
  ASSERT_GE(tile.size(), 4u + 4u * (rows + 1));
  for (int32_t r = 0; r < rows; ++r) {
    const uint32_t start = word(tile, 4 + 4 * static_cast<size_t>(r));
    const uint32_t end = word(tile, 8 + 4 * static_cast<size_t>(r));
    ASSERT_LT(start, end);
    ASSERT_LE(end, tile.size());
    const int32_t column = tile[start];
    ASSERT_LE(column + static_cast<int32_t>(end - start - 1), width);
    for (uint32_t i = start + 1; i < end; ++i)
      visit(column + static_cast<int32_t>(i - start - 1) - hotX, r - hotY, tile[i]);
  }
}

TEST(TerrainTiles, EveryKindAndSlopeStaysInsideAndKeepsThePaletteRules) {
  for (const TileGeometry& g : {fullSizeTiles, halfSizeTiles})
    for (int32_t kind = 0; kind < terrainKinds; ++kind)
      for (int32_t code = 0; code < slopeShapes; ++code) {
        const auto tile = terrainTile(static_cast<TerrainKind>(kind), code, g);
        const bool water = kind == static_cast<int32_t>(TerrainKind::water);
        int32_t pixels = 0;
        forEachPixel(tile, [&](int32_t x, int32_t y, uint8_t colour) {
          ++pixels;
          EXPECT_TRUE(quadCovers(code, g, x, y));
          EXPECT_FALSE(forbiddenOpaque(colour, water)) << kind << "/" << code;
          if (water) {
            EXPECT_TRUE(colour >= waterCycleStart && colour < waterCycleStart + waterCycleLength);
          }
        });
        EXPECT_GT(pixels, g.dx * g.dy / 2);
      }
}

TEST(TerrainTiles, NeighbouringTilesMeetWithoutGapOrOverlap) {
  // A 5 x 5 vertex patch, levels 0..2, each tile placed where the drawing steps its vertex:
  // vertex (r, c) at (dx (c - r), dy (c + r) - level e).
  const int32_t levels[5][5] = {
      {0, 1, 2, 1, 0}, {2, 0, 1, 2, 2}, {1, 2, 0, 0, 1}, {0, 1, 2, 1, 0}, {2, 2, 1, 0, 1}};
  for (const TileGeometry& g : {fullSizeTiles, halfSizeTiles}) {
    std::map<std::pair<int32_t, int32_t>, int32_t> count;
    std::map<std::pair<int32_t, int32_t>, bool> inner;
    for (int32_t r = 0; r < 4; ++r)
      for (int32_t c = 0; c < 4; ++c) {
        const int32_t nw = levels[r][c], ne = levels[r][c + 1], se = levels[r + 1][c + 1],
                      sw = levels[r + 1][c];
        const int32_t low = std::min({nw, ne, se, sw});
        const int32_t code = 27 * (nw - low) + 9 * (ne - low) + 3 * (se - low) + (sw - low);
        const int32_t px = g.dx * (c - r), py = g.dy * (c + r) - nw * g.e;
        forEachPixel(terrainTile(TerrainKind::grass, code, g), [&](int32_t x, int32_t y, uint8_t) {
          ++count[{px + x, py + y}];
        });
        // The quads away from the patch's edge must be covered wholly by their neighbours.
        if (r >= 1 && r <= 2 && c >= 1 && c <= 2)
          for (int32_t y = -3 * g.e; y <= 2 * g.dy + 3 * g.e; ++y)
            for (int32_t x = -g.dx; x <= g.dx; ++x)
              if (quadCovers(code, g, x, y))
                inner[{px + x, py + y}] = true;
      }
    for (const auto& [at, n] : count)
      EXPECT_EQ(n, 1) << at.first << "," << at.second;
    for (const auto& [at, yes] : inner)
      EXPECT_EQ(count[at], 1) << at.first << "," << at.second;
    EXPECT_GT(inner.size(), 4u * g.dx * g.dy);
  }
}

TEST(TerrainTiles, EachTriangleIsLitOnItsOwn) {
  // North-west corner raised: the two triangles tilt differently; flat: both the same.
  for (const int32_t code : {0, 54}) {
    double sum[2] = {0, 0};
    int32_t n[2] = {0, 0};
    const TileGeometry& g = fullSizeTiles;
    forEachPixel(terrainTile(TerrainKind::rock, code, g), [&](int32_t x, int32_t, uint8_t colour) {
      // The north-west to south-east diagonal is the vertical through the hot spot.
      const int32_t half = x > 0 ? 0 : 1;
      sum[half] += colour;
      ++n[half];
    });
    const double difference = sum[0] / n[0] - sum[1] / n[1];
    if (code == 0)
      EXPECT_NEAR(difference, 0.0, 0.5);
    else
      EXPECT_GT(std::abs(difference), 1.0);
  }
}

} // namespace
