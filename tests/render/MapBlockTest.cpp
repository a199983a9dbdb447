// Map blocks: the square of vertices around a camera, the filler block beyond the map, the
// overlay tiles and the ground height.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "render/MapBlockManager.h"
#include "render/TerrainLists.h"
#include "render/TerrainTestSupport.h"
#include "support/FailureCapture.h"

namespace {

using namespace terrain_test;

// These tests set up a terrain scene, move its camera or replace its game map, and compare the
// results with plain index arithmetic or heights worked out by hand. The map is 120 by 120
// vertices in 6 by 6 blocks of 20 by 20, so real blocks are 0 to 35 and 36 is the filler. Much of
// the state is global (the block manager, the screen position arrays, the used block list, the
// game map hook), so a frame's steps must run in order before the results are read. The first test
// checks the general square start against the fixed form at every map position.
TEST(SquareStart, GeneralFormEqualsTheStoredFormForSquaresOf30And31) {
  for (int32_t visible : {30, 31})
    for (int32_t row = 0; row < 120; ++row)
      for (int32_t column = 0; column < 120; ++column) {
        const SquareStart general = squareStart(row, column, visible);
        const SquareStart fixed = squareStartFixed(row, column, visible, 20);
        ASSERT_EQ(general.row, fixed.row) << visible << " at " << row << "," << column;
        ASSERT_EQ(general.column, fixed.column) << visible << " at " << row << "," << column;
      }
}

// The scene is a member, so each test gets a freshly built one and the terrain globals are used
// only while it lives.
class MapBlocks : public ::testing::Test {
protected:
  // A fatal failure here keeps the test body from running on a scene that was not built.
  void SetUp() override { ASSERT_EQ(scene.status, 0); }
  TerrainWindow& window() { return *scene.camera.terrainWindow; }
  Scene scene;
};

TEST_F(MapBlocks, FillerServesOutsideTheMap) {
  MapBlockManager& blocks = *Terrain::mapBlockManager;
  // Numbers below and above the range both lead to the filler, while 35, the last real block,
  // keeps its own storage.
  EXPECT_EQ(blocks.blockPtr(-1), blocks.blockPtr(36));
  EXPECT_EQ(blocks.blockPtr(1000), blocks.blockPtr(36));
  EXPECT_NE(blocks.blockPtr(35), blocks.blockPtr(36));
}

TEST_F(MapBlocks, FillerStandsOneLevelAboveTheBaseFromTheFirstFrame) {
  // The hook's lambda captures nothing, so the map and its tiles must be static for it to reach
  // them.
  static GameMapView map;
  static std::vector<uint32_t> tiles(2 * 120 * 120, 0);
  // The third number, 3, is the base level; the filler must therefore read 4 at the end.
  map = GameMapView{120, 120, 3, 120, tiles.data()};
  renderHooks.gameMap = [] { return static_cast<const GameMapView*>(&map); };
  scene.camera.position = vector_3d(-7680, 7680, 0); // the north-west corner
  sceneTurn = 1;
  window().update(0);
  const Vertex& first = window().vertexList[0];
  EXPECT_FALSE(first.onMap());
  EXPECT_EQ(first.data->elevation, 4);
}

// A camera at an east or west edge reaches columns -1 and blocksMapSide: such vertices are
// off the map; they neither store screen positions over real ones nor list their blocks.
TEST_F(MapBlocks, OffMapVerticesNeverStandForMapBlocks) {
  // The map reaches 7680 units from its centre each way, so these positions lie inside it but near
  // enough to an edge for the square of vertices to run over. The last one crosses two edges at
  // once.
  const float edges[][2] = {{7000, 0}, {-7000, 0}, {0, 7000}, {0, -7000}, {7600, 7600}};
  for (const auto& edge : edges) {
    SCOPED_TRACE(std::to_string(edge[0]) + "," + std::to_string(edge[1]));
    // A jump lands unclamped, as a changeTarget with jump does.
    scene.camera.position = vector_3d(edge[0], edge[1], 0);
    scene.camera.terrainUpdate = 1;
    ++sceneTurn;
    // The order matters: the vertices are placed first, then projected to the screen, and render
    // then draws from those results. The list is cleared just before it.
    land->update();
    window().update(0);
    land->projectTerrain(scene.camera.position, scene.camera.terrainAnchor100,
                         scene.camera.terrainAnchor50);
    clearList();
    scene.camera.render();
    std::set<int32_t> shown;
    for (int32_t i = 0; i < window().vertexCount; ++i) {
      const Vertex& v = window().vertexList[i];
      const int32_t mapRow = v.mapRow(), mapColumn = v.mapColumn();
      // Worked out from row and column alone, so that the vertex's own answer is checked against
      // something independent.
      const bool onMap = mapRow >= 0 && mapRow < 120 && mapColumn >= 0 && mapColumn < 120;
      ASSERT_EQ(v.onMap(), onMap) << mapRow << "," << mapColumn;
      if (!onMap)
        continue;
      // Row 45 and column 70 give 2 x 6 + 3, block 15.
      ASSERT_EQ(v.blockNumber, (mapRow / 20) * 6 + mapColumn / 20);
      // Each block owns a stretch of the screen arrays starting at its offset. An off-map vertex
      // writing there would replace a real position and break these comparisons.
      const int32_t at = Terrain::blockOffsets[v.blockNumber] + v.vertexNumber;
      ASSERT_EQ(Terrain::screenPosX[at], v.screenX);
      ASSERT_EQ(Terrain::screenPosY[at], v.screenY);
      if (!v.offScreen)
        shown.insert(v.blockNumber);
    }
    std::set<int32_t> listed;
    // The list ends at the first -1, or at its full length when no -1 is left.
    for (int32_t i = 0; i < blockListEntries && usedBlockList[i] != -1; ++i)
      listed.insert(usedBlockList[i]);
    // Comparing sets checks both directions: no block with a visible vertex is missing, and no
    // other block is listed.
    EXPECT_EQ(listed, shown);
  }
}

TEST_F(MapBlocks, OverlayTilesOnlyOnTheMap) {
  EXPECT_EQ(land->getOverlayTile(-1, 0), -1);
  EXPECT_EQ(land->getOverlayTile(36, 0), -1);
  // A block has 400 tiles, so 399 is the last valid number.
  EXPECT_EQ(land->getOverlayTile(0, 400), -1);
  EXPECT_EQ(land->getOverlayTile(0, -1), -1);
  const int32_t fillerBefore = Terrain::mapBlockManager->blockPtr(36)[5].overlayTile;
  // The filler is shared by everything outside the map, so a write to it, directly or through a
  // bad number, must change nothing.
  land->setOverlayTile(36, 5, 3);
  land->setOverlayTile(-1, 5, 3);
  land->setOverlayTile(0, 400, 3);
  EXPECT_EQ(Terrain::mapBlockManager->blockPtr(36)[5].overlayTile, fillerBefore);
  const int32_t before = land->getOverlayTile(7, 11);
  land->setOverlayTile(7, 11, 3);
  land->setOverlayTile(7, 11, 3);
  // Setting adds to the stored tile instead of replacing it, so 3 twice gives 6 more.
  EXPECT_EQ(land->getOverlayTile(7, 11), before + 6);
}

// Ground height over a game map whose cell at the map centre is set per case: tiles
// (59, 60) north-west, (59, 61) north-east, (60, 61) south-east, (60, 60) south-west.
class Heights : public MapBlocks {
protected:
  void SetUp() override {
    MapBlocks::SetUp();
    // Two words per cell: the first carries the height class from bit 7 up, the second the overlay
    // kind. The view keeps a pointer into this vector, so the vector must be filled before the
    // view is made.
    tiles.assign(2 * 120 * 120, 0);
    map = GameMapView{120, 120, 1, 120, tiles.data()};
    renderHooks.gameMap = [] { return static_cast<const GameMapView*>(&map); };
  }
  void cell(int32_t nw, int32_t ne, int32_t se, int32_t sw, int32_t overlayKind = 0) {
    set(59, 60, nw);
    set(59, 61, ne);
    set(60, 61, se);
    set(60, 60, sw);
    // The overlay belongs to the north-west tile, the one whose cell is being measured.
    tiles[(59 * 120 + 60) * 2 + 1] = static_cast<uint32_t>(overlayKind);
  }
  void set(int32_t row, int32_t column, int32_t heightClass) {
    tiles[(row * 120 + column) * 2] = static_cast<uint32_t>(heightClass) << 7;
  }
  // Takes dx eastwards and dy southwards from the cell's north-west corner. World y grows
  // northwards and the cell spans 0 to 128, hence 128 - dy.
  static float height(float dx, float dy) {
    return land->getTerrainElevation(vector_3d(dx, 128 - dy, 0));
  }

  // Static for the sake of the hook's lambda, which captures nothing; SetUp refills both for each
  // test.
  static inline GameMapView map;
  static inline std::vector<uint32_t> tiles;
};

TEST_F(Heights, Table) {
  struct Case {
    const char* what;
    int32_t nw, ne, se, sw, overlay;
    float dx, dy, expected;
  };
  // A corner stands at 8 x (class + base level 1), so class 3 is 32. With the south side at class
  // 2, a point a quarter of the way down gets 8 + 16 / 4 = 12. With only the north-east corner
  // raised, (96, 32) gets 8 + 16 x 0.75 - 16 x 0.25 = 16. The two overlay rows do not interpolate:
  // they give 40 over ground at 32, and 48, the height of the class 5 corner.
  const Case cases[] = {
      {"flat", 3, 3, 3, 3, 0, 40, 90, 32},
      {"flat, other corner", 3, 3, 3, 3, 0, 127, 1, 32},
      {"flat with overlay 38", 3, 3, 3, 3, 38, 40, 90, 40},
      {"uneven with overlay 40", 3, 5, 3, 3, 40, 10, 10, 48},
      {"south side raised, south-west triangle", 0, 0, 2, 2, 0, 10, 32, 8 + 4},
      {"south side raised, north-east triangle", 0, 0, 2, 2, 0, 100, 32, 8 + 4},
      {"east corner raised, on the diagonal", 0, 2, 0, 0, 0, 64, 64, 8},
      {"east corner raised, north-east triangle", 0, 2, 0, 0, 0, 96, 32, 8 + 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cell(c.nw, c.ne, c.se, c.sw, c.overlay);
    EXPECT_NEAR(height(c.dx, c.dy), c.expected, 1e-3);
  }
}

TEST_F(Heights, OutsideTheGameMapIsGroundZero) {
  EXPECT_EQ(land->getTerrainElevation(vector_3d(9000, 0, 0)), 0.0f);
  // The last row has no row south of it to supply the lower corners, so it counts as outside.
  // Level ground elsewhere on this map would give 8.
  EXPECT_EQ(land->getTerrainElevation(vector_3d(0, -7680 + 1, 0)), 0.0f); // the last row
}

TEST_F(Heights, DiagonalPointTakesTheSouthWestTriangle) {
  cell(0, 4, 0, 0);
  // The south-west triangle (north-west, south-west, south-east corners) is level.
  const vector_3d normal = land->getTerrainNormal(vector_3d(64, 128 - 64, 0));
  EXPECT_NEAR(normal.z, 1.0f, 1e-6);
  // Here dx exceeds dy, so the point lies in the north-east triangle, which rises 32 units over
  // 128 both eastwards and northwards; its normal has a z of about 0.94.
  const vector_3d tilted = land->getTerrainNormal(vector_3d(70, 128 - 60, 0));
  EXPECT_LT(tilted.z, 0.99f);
  EXPECT_NEAR(land->getTerrainAngle(vector_3d(64, 128 - 64, 0), nullptr), 0.0f, 1e-3);
}

} // namespace
