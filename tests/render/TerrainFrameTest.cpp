// Whole frames of the sample terrain against golden pictures: 640 x 480 frames as 8-bit TGA
// files and a small pane as text, under tests/render/golden. IRONVALE_UPDATE_GOLDEN=1 writes
// the current frames as the new goldens.

#include <gtest/gtest.h>

#include "GoldenFrame.h"
#include "render/TerrainTestSupport.h"
#include "support/GoldenText.h"

namespace {

using namespace terrain_test;

// The stand-in game map of the sample with mines on three tiles and blocked cells on two.
class Frames : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(scene.status, 0);
    const GameMapView* standIn = Terrain::gameMap();
    tiles.assign(standIn->tiles, standIn->tiles + 2 * 120 * 120);
    map = *standIn;
    map.tiles = tiles.data();
    auto word = [](int32_t row, int32_t column, int32_t which) -> uint32_t& {
      return tiles[static_cast<size_t>((row * 120 + column) * 2 + which)];
    };
    word(75, 61, 1) |= 2u << 11;          // armed, the first side's
    word(76, 59, 1) |= 3u << 13;          // a field both know of
    word(74, 60, 0) &= ~(1u << 14);       // cell 0 impassable
    word(74, 60, 0) &= ~(1u << (15 + 8)); // cell 4 blocks sight
    word(75, 59, 1) |= 1u << (15 + 2);    // cell 2 locked
    renderHooks.gameMap = [] { return static_cast<const GameMapView*>(&map); };
    scene.camera.setPosition(vector_3d(0, -1920, 0));
  }
  void sensors() {
    scene.frame([this] { land->markRadiusSeen(scene.camera.position, 0, 360.0f, 350.0f, 1); });
  }
  Scene scene;
  static inline GameMapView map;
  static inline std::vector<uint32_t> tiles;
};

TEST_F(Frames, FullSizeWithFogOverlaysMinesAndGrid) {
  drawTerrainGrid = 1;
  sensors();
  EXPECT_TRUE(matchesGoldenFrame(scene, "terrain_full"));
}

TEST_F(Frames, ZoomedOutWithFog) {
  scene.camera.zoom = cameraZoomedOut;
  sensors();
  EXPECT_TRUE(matchesGoldenFrame(scene, "terrain_zoomed_out"));
}

TEST_F(Frames, Paused) {
  scene.camera.zoom = cameraZoomedOut;
  gamePaused = 1;
  sensors();
  EXPECT_TRUE(matchesGoldenFrame(scene, "terrain_paused"));
}

// A view of 48 x 32 pixels on the hill's slope, zoomed out, as text.
TEST(SmallPane, HillSlopeZoomedOut) {
  Scene scene;
  ASSERT_EQ(scene.status, 0);
  _pane small{&scene.window, 0, 0, 47, 31};
  globalPane = &small;
  scene.camera.zoom = cameraZoomedOut;
  scene.camera.setPosition(vector_3d(2000, 3000, 0));
  scene.frame([&] { land->markRadiusSeen(scene.camera.position, 0, 360.0f, 260.0f, 1); });
  std::string text;
  for (int32_t y = 0; y <= 31; ++y) {
    for (int32_t x = 0; x <= 47; ++x) {
      static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
      const uint8_t p = scene.at(x, y);
      text += p < 62 ? digits[p] : (p == 255 ? '#' : static_cast<char>('!' + (p % 14)));
    }
    text += '\n';
  }
  EXPECT_TRUE(testsupport::matchesGoldenText("render/golden", "terrain_small_pane", text));
}

} // namespace
