// Drawing one quad: fog and haze, overlays and mine markers; and the paused view.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/ByteFlag.h"
#include "draw/BlitTile.h"
#include "draw/FastShape.h"
#include "render/TerrainLists.h"
#include "render/TerrainTestSupport.h"
#include "render/TerrainTiles.h"

namespace {

using namespace terrain_test;

// Draws a single quad of a projected scene and compares the whole frame with one made by calling
// the tile or shape routine directly, so a stray pixel anywhere fails.
class QuadDraw : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(scene.status, 0);
    // The plain around vertex (75, 60): flat at level 2.
    scene.camera.setPosition(vector_3d(0, -1920, 0));
    // Must follow setPosition: the frame projects the terrain and gives the quad the screen
    // coordinates both pictures use.
    scene.frame();
    // Row 15, column 15 of a list with 30 quads to a row, which is index 465.
    quad = &scene.camera.terrainWindow->quadList[15 * 30 + 15];
    ASSERT_TRUE(quad->northWest->onMap());
    // Reset after the frame so that nothing it left behind reaches the tests; the visible bits
    // must then be attached again.
    terrainDrawState = TerrainDrawState{};
    terrainDrawState.visible = Terrain::terrainVisibleBits;
    terrainDrawState.hazeStep = -2;
  }
  // Marks the first corners in the order north-west, north-east, south-east, south-west and clears
  // the rest of the map, so see(1) leaves just the north-west one seen.
  void see(int32_t corners) {
    Terrain::terrainVisibleBits->resetAll(0);
    const Vertex* all[4] = {quad->northWest, quad->northEast, quad->southEast, quad->southWest};
    for (int32_t i = 0; i < corners; ++i)
      Terrain::terrainVisibleBits->setFlag(all[i]->mapRow(), all[i]->mapColumn(), 1);
  }
  void clear() { std::memset(scene.pixels.data(), 0, scene.pixels.size()); }
  // Draws the north-west vertex's tile at that vertex's screen position into a blank buffer of the
  // scene's size.
  std::vector<uint8_t> expectedTile(const uint8_t* table) {
    std::vector<uint8_t> pixels(scene.pixels.size(), 0);
    _window window{pixels.data(), Scene::width - 1, Scene::height - 1};
    _pane pane{&window, 0, 0, Scene::width - 1, Scene::height - 1};
    TerrainTileEntry* tile = Terrain::terrainTiles->lookup(quad->northWest->data->terrainTile);
    _VFX_nTile_draw(&pane, tile->data, tile->length, quad->northWest->screenX,
                    quad->northWest->screenY, table);
    return pixels;
  }
  std::vector<uint8_t> expectedShape(int32_t number) {
    std::vector<uint8_t> pixels(scene.pixels.size(), 0);
    _window window{pixels.data(), Scene::width - 1, Scene::height - 1};
    _pane pane{&window, 0, 0, Scene::width - 1, Scene::height - 1};
    TerrainTileEntry* shape = Terrain::terrainTiles->lookup(number);
    fastShapeDraw(&pane, shape->data, shape->length, 0, quad->northWest->screenX,
                  quad->northWest->screenY, nullptr);
    return pixels;
  }

  Scene scene;
  TerrainBlock* quad = nullptr;
};

TEST_F(QuadDraw, FogAndHaze) {
  struct Case {
    const char* what;
    int32_t haze, step, visible;
    int32_t level; // the haze table expected; 99: filled with colour 16; 0: as stored
  };
  // With some corners seen, the level is haze + seen x step: 4 - 2 = 2 for one corner and 4 - 6 =
  // -2 for three. A negative haze does not rise above 0, so -3 + 2 x 2 = 1 becomes 0. Four seen
  // corners drop the haze, none seen gives the fog table, and hazeAllUnseen gives fog even over
  // four seen corners.
  const Case cases[] = {
      {"all four seen, whatever the haze", 4, -2, 4, 0},
      {"one seen", 4, -2, 1, 2},
      {"three seen", 4, -2, 3, -2},
      {"negative haze, positive sum", -3, 2, 2, 0},
      {"none seen", 4, -2, 0, 99},
      {"everything unseen", hazeAllUnseen, -2, 4, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    see(c.visible);
    terrainDrawState.hazeStep = c.step;
    clear();
    quad->draw(c.haze, 1);
    const uint8_t* table = c.level == 99 ? tileFogTable : gamePalette->getHazePalette(c.level);
    EXPECT_EQ(scene.pixels, expectedTile(table));
  }
}

TEST_F(QuadDraw, UnseenQuadGetsNoOverlayAndNoMarker) {
  // The overlay is present throughout, so the two blank frames come from visibility; the last call
  // shows that the same overlay does draw.
  quad->northWest->data->overlayTile = 324;
  see(0);
  clear();
  quad->drawOverlay(4, 1);
  EXPECT_EQ(scene.pixels, std::vector<uint8_t>(scene.pixels.size(), 0));
  see(4);
  quad->drawOverlay(hazeAllUnseen, 1);
  EXPECT_EQ(scene.pixels, std::vector<uint8_t>(scene.pixels.size(), 0));
  quad->drawOverlay(4, 1);
  EXPECT_EQ(scene.pixels, expectedShape(324));
}

// Mines on the game-map tile of the quad's north-west corner.
class Mines : public QuadDraw {
protected:
  void SetUp() override {
    QuadDraw::SetUp();
    // Two words a tile. The assignment wipes the mines of an earlier test and must come before the
    // map takes the data pointer.
    tiles.assign(2 * 120 * 120, 0);
    map = GameMapView{120, 120, 0, 120, tiles.data()};
    renderHooks.gameMap = [] { return static_cast<const GameMapView*>(&map); };
    // Without an overlay, whatever gets drawn is the marker.
    quad->northWest->data->overlayTile = -1;
    see(4);
  }
  void mines(int32_t first, int32_t second) {
    // The mine states sit in the tile's second word, two bits a side: the first side's from bit
    // 11, the second's from bit 13. State 2 for the first side is 4096. Values above 3 would spill
    // into neighbouring bits, and the assignment replaces the whole word.
    tiles[(quad->northWest->mapRow() * 120 + quad->northWest->mapColumn()) * 2 + 1] =
        static_cast<uint32_t>(first << 11 | second << 13);
  }
  // Changes the elevations without projecting again, so the quad keeps its screen position and the
  // expected marker lands on the same spot.
  void levels(int32_t nw, int32_t ne, int32_t se, int32_t sw) {
    quad->northWest->data->elevation = static_cast<uint8_t>(nw);
    quad->northEast->data->elevation = static_cast<uint8_t>(ne);
    quad->southEast->data->elevation = static_cast<uint8_t>(se);
    quad->southWest->data->elevation = static_cast<uint8_t>(sw);
  }
  // Static because the hook's lambda captures nothing and can reach just objects that need no
  // fixture pointer.
  static inline GameMapView map;
  static inline std::vector<uint32_t> tiles;
};

TEST_F(Mines, MarkerFollowsTheSlopeAndTheSides) {
  struct Case {
    const char* what;
    int32_t first, second, firstTeam, god;
    int32_t nw, ne, se, sw;
    int32_t marker; // -1: nothing drawn
  };
  // The marker is 3793 plus an offset from the corners' heights above the lowest one, each held to
  // 2. Corners 3, 2, 4, 2 give 1, 0, 2, 0; the north-west weighs 27 and the south-east 3, so the
  // offset is 27 + 6. A height of 9 over 2 counts as 2, giving 54. State 2 shows to its own side
  // or in god mode, state 3 to both sides from picture 3873.
  const Case cases[] = {
      {"flat, first side's mines, first side plays", 2, 0, 1, 0, 2, 2, 2, 2, 3793},
      {"first side's mines, second side plays", 2, 0, 0, 0, 2, 2, 2, 2, -1},
      {"second side's mines, second side plays", 0, 2, 0, 0, 2, 2, 2, 2, 3793},
      {"second side's mines, first side plays", 0, 2, 1, 0, 2, 2, 2, 2, -1},
      {"second side's mines, god mode", 0, 2, 1, 1, 2, 2, 2, 2, 3793},
      {"sloped", 2, 0, 1, 0, 3, 2, 4, 2, 3793 + 27 + 6},
      {"steeper than the markers: clamped to 2", 2, 0, 1, 0, 9, 2, 2, 2, 3793 + 54},
      {"known field", 3, 0, 1, 0, 2, 2, 2, 2, 3873},
      {"known field to the other side", 0, 3, 1, 0, 2, 2, 2, 2, 3873},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mines(c.first, c.second);
    levels(c.nw, c.ne, c.se, c.sw);
    terrainDrawState.homeIsFirstTeam = c.firstTeam;
    terrainDrawState.godMode = c.god;
    clear();
    quad->drawOverlay(4, 1);
    if (c.marker < 0)
      EXPECT_EQ(scene.pixels, std::vector<uint8_t>(scene.pixels.size(), 0));
    else
      EXPECT_EQ(scene.pixels, expectedShape(c.marker));
  }
}

TEST(MinesOffTheMap, QuadWithItsNorthWestCornerOffTheMapReadsNoTile) {
  Scene scene;
  ASSERT_EQ(scene.status, 0);
  // Every word carries the first side's mine state, so no tile of the map is without a mine that
  // could be drawn.
  static std::vector<uint32_t> tiles(2 * 120 * 120, 2u << 11);
  static GameMapView map{120, 120, 0, 120, tiles.data()};
  renderHooks.gameMap = [] { return static_cast<const GameMapView*>(&map); };
  renderHooks.alwaysRevealed = [] { return 1; };
  // All is marked seen, since an unseen quad would skip its overlay and the mine lookup with it.
  Terrain::terrainVisibleBits->resetAll(1);
  // A view jumped to the north-west corner: its first quads start off the map.
  scene.camera.position = vector_3d(-7680, 7680, 0);
  // The position was assigned directly, so the window update and the projection are run by hand
  // before rendering.
  scene.camera.terrainWindow->update(0);
  land->projectTerrain(scene.camera.position, scene.camera.terrainAnchor100,
                       scene.camera.terrainAnchor50);
  // What is checked is that rendering throws nothing; no pixels are compared.
  EXPECT_NO_THROW(scene.camera.render());
}

TEST(PausedView, DarkensTheCameraPaneOnceAndShowsTheSign) {
  Scene scene;
  ASSERT_EQ(scene.status, 0);
  // Both ends are included, which makes the pane 320 x 240 inside the larger window.
  _pane pane{&scene.window, 100, 50, 419, 289};
  globalPane = &pane;
  renderHooks.alwaysRevealed = [] { return 1; };
  Terrain::terrainVisibleBits->resetAll(1);
  scene.frame();
  const std::vector<uint8_t> plain = scene.pixels;
  gamePaused = 1;
  // The same view as the frame before, with the pause flag as the one change, so the differences
  // between the two pictures come from pausing.
  scene.frame();
  const uint8_t* darken = gamePalette->getHazePalette(-7);
  ASSERT_NE(darken, nullptr);
  // The sign (96 x 64) sits at the pane's centre.
  const int32_t signLeft = 100 + 159 - 48, signTop = 50 + 119 - 32;
  // By the sums above, the sign covers x 211 to 306 and y 137 to 200.
  int32_t signPixels = 0;
  for (int32_t y = 0; y < Scene::height; ++y)
    for (int32_t x = 0; x < Scene::width; ++x) {
      const uint8_t before = plain[static_cast<size_t>(y * Scene::width + x)];
      const uint8_t after = scene.at(x, y);
      const bool inPane = x >= 100 && x <= 419 && y >= 50 && y <= 289;
      const bool inSign = x >= signLeft && x < signLeft + 96 && y >= signTop && y < signTop + 64;
      if (inSign) {
        // Adds 1 for a pixel in either of the sign's two colours. The total must reach 96 x 64 =
        // 6,144, so no background may show through.
        signPixels += after == 41 || after == 14;
        continue;
      }
      // Inside the pane a pixel must be its old colour passed through the table a single time; a
      // second pass would give darken[darken[before]]. Outside the pane it must not change.
      ASSERT_EQ(after, inPane ? darken[before] : before) << x << "," << y;
    }
  EXPECT_EQ(signPixels, 96 * 64);
}

} // namespace
