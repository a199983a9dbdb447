// The sample terrain the data generator writes: what its map, tiles and camera file promise.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "draw/FastShape.h"
#include "render/MapBlockManager.h"
#include "render/TerrainLists.h"
#include "render/TerrainTestSupport.h"
#include "render/TerrainTiles.h"

namespace {

using namespace terrain_test;

// The map is 6 blocks a side of 20 x 20 vertices, so the first divisions pick the block and the
// remainders pick the vertex in it. Row 25, column 47 is block 1 * 6 + 2 = 8, vertex 5 * 20 + 7 =
// 107. Nothing is range checked here, so callers keep both arguments within 0 to 119.
int32_t level(int32_t row, int32_t column) {
  const int32_t block = (row / 20) * 6 + column / 20;
  return Terrain::mapBlockManager->blockPtr(block)[(row % 20) * 20 + column % 20].elevation;
}

TEST(TerrainSampleData, HillsStepAtMostTwoLevelsAndEveryTileExists) {
  Scene scene;
  ASSERT_EQ(scene.status, 0);
  int32_t highest = 0, water = 0;
  for (int32_t r = 0; r < 120; ++r)
    for (int32_t c = 0; c < 120; ++c) {
      highest = std::max(highest, level(r, c));
      // Comparing only with the next row and the next column still covers each neighbouring pair
      // once. The guards matter: row 120 would ask for block 36, past the last block 35, and
      // column 120 would land in the first block of the next row of blocks.
      if (r + 1 < 120) {
        ASSERT_LE(std::abs(level(r, c) - level(r + 1, c)), 2);
      }
      if (c + 1 < 120) {
        ASSERT_LE(std::abs(level(r, c) - level(r, c + 1)), 2);
      }
      const int32_t block = (r / 20) * 6 + c / 20;
      const PrecompVertex& v = Terrain::mapBlockManager->blockPtr(block)[(r % 20) * 20 + c % 20];
      ASSERT_NE(Terrain::terrainTiles->lookup(v.terrainTile), nullptr) << r << "," << c;
      // The same tile at half size has its number 4000 higher, so both halves of the set must hold
      // it.
      ASSERT_NE(Terrain::terrainTiles->lookup(v.terrainTile + 4000), nullptr) << r << "," << c;
      if (v.overlayTile >= 0) {
        ASSERT_NE(Terrain::terrainTiles->lookup(v.overlayTile), nullptr);
      }
      // The comparison adds 1 or 0, which makes this a count of vertices whose tile number is 243
      // or more.
      water += v.terrainTile >= 3 * 81;
    }
  EXPECT_EQ(highest, 12);
  EXPECT_GT(water, 100);
  // Water tiles are drawn in the cycling colours.
  const TerrainTileEntry* tile = Terrain::terrainTiles->lookup(3 * 81);
  ASSERT_NE(tile, nullptr);
  // Each row offset is read as two bytes, low byte first, so the bytes 0x10 and 0x02 give 528. The
  // loop below starts one past the first offset and stops before the next row.
  const uint32_t firstRow = tile->data[4] | tile->data[5] << 8;
  const uint32_t secondRow = tile->data[8] | tile->data[9] << 8;
  for (uint32_t i = firstRow + 1; i < secondRow; ++i)
    EXPECT_TRUE(tile->data[i] >= 216 && tile->data[i] <= 223);
}

TEST(TerrainSampleData, TileSetPreloadAndMarkers) {
  Scene scene;
  ASSERT_EQ(scene.status, 0);
  EXPECT_EQ(Terrain::terrainTiles->tileCount, 8000);
  // The preload list names the flat tile of each kind: their half-size tiles wait, unused.
  EXPECT_EQ(Terrain::terrainTiles->cache[4000].lastUse, -1);
  for (int32_t marker = 3793; marker <= 3873; ++marker) {
    const TerrainTileEntry* entry = Terrain::terrainTiles->lookup(marker);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(isFastShapeTable(entry->data, entry->length));
  }
}

TEST(TerrainSampleData, CameraZeroHasNoWindowOfItsOwn) {
  Scene scene;
  ASSERT_EQ(scene.status, 0);
  // The scene's window hook returns 0 without making a window, while activating the camera did
  // give it a terrain window.
  EXPECT_EQ(scene.camera.window, nullptr);
  EXPECT_EQ(scene.camera.zoom, 100);
  EXPECT_EQ(scene.camera.hazeLevel, 4);
  EXPECT_EQ(scene.camera.hazeStep, -2);
  EXPECT_EQ(scene.camera.ready, 1);
  EXPECT_NE(scene.camera.terrainWindow, nullptr);
}

TEST(TerrainWindows, EveryActiveCamerasWindowIsRefreshedEachFrame) {
  Scene scene;
  ASSERT_EQ(scene.status, 0);
  Camera second;
  ASSERT_EQ(scene.loadCamera(), 0);
  ASSERT_EQ(second.init(), 0);
  // This camera is initialised without a camera file, so its class and ready flag are set by hand
  // before it is activated.
  second.cameraClass = 0;
  second.ready = 1;
  ASSERT_EQ(second.activate(), 0);
  ASSERT_NE(second.terrainWindow, nullptr);
  second.setPosition(vector_3d(-3000, 1000, 0));
  second.update();
  land->update();
  const vector_2d corner = Terrain::mapBlockManager->topLeft(second.terrainWindow->windowIndex);
  EXPECT_FLOAT_EQ(second.terrainWindow->topLeftX, corner.x);
  EXPECT_LT(second.terrainWindow->topLeftX, -3000.0f);
  // The scene releases only its own camera's window. This one has to go while both the terrain and
  // the local camera still exist, and the camera is destroyed before the scene.
  land->killWindow(&second);
}

TEST(TerrainWindows, CameraWithoutTerrainWindowDrawsNoGround) {
  Scene scene;
  ASSERT_EQ(scene.status, 0);
  Camera camera;
  camera.cameraClass = 0;
  // A colour that differs from the scene's own 0xEE fill shows whether the middle pixel was
  // touched.
  std::fill(scene.pixels.begin(), scene.pixels.end(), 7);
  EXPECT_NO_THROW(camera.render());
  EXPECT_EQ(scene.at(320, 240), 7);
}

} // namespace
