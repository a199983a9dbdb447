#include <gtest/gtest.h>

#include "render/Terrain.h"
#include "support/SampleData.h"
#include "world/ScenarioMap.h"
#include "world/WorldState.h"

namespace {

// The sample terrain: 6 x 6 blocks of 20 vertices, 128 m apart.
class SampleGameMapTest : public ::testing::Test {
protected:
  void SetUp() override {
    saved[0] = Terrain::verticesBlockSide;
    saved[1] = Terrain::blocksMapSide;
    savedMeters[0] = Terrain::metersPerVertex;
    savedMeters[1] = Terrain::metersPerVertexDivMAPCELL_DIM;
    savedMeters[2] = Terrain::metersMapSide;
    savedMeters[3] = Terrain::metersPerElevLevel;
    Terrain::verticesBlockSide = 20;
    Terrain::blocksMapSide = 6;
    Terrain::metersPerVertex = 128.0f;
    Terrain::metersPerVertexDivMAPCELL_DIM = 128.0f * 0.33333334f;
    Terrain::metersMapSide = 128.0f * 120.0f;
    resetWorldState();
    const auto path = testsupport::sampleDataFolder() / "data/terrain/sample.dat";
    ASSERT_EQ(startScenarioMaps(path.string().c_str()), 0);
  }
  void TearDown() override {
    endScenarioMaps();
    Terrain::verticesBlockSide = saved[0];
    Terrain::blocksMapSide = saved[1];
    Terrain::metersPerVertex = savedMeters[0];
    Terrain::metersPerVertexDivMAPCELL_DIM = savedMeters[1];
    Terrain::metersMapSide = savedMeters[2];
    Terrain::metersPerElevLevel = savedMeters[3];
  }
  static vector_3d centre(int32_t row, int32_t col) {
    vector_3d at;
    mapTileCellToWorldPos(row, col, 1, 1, at);
    return at;
  }

  int32_t saved[2] = {};
  float savedMeters[4] = {};
};

TEST_F(SampleGameMapTest, TheSampleGridHoldsWhatTheMissionsNeed) {
  EXPECT_EQ(GameMap->height, 120);
  EXPECT_EQ(GameMap->width, 120);
  // The wall along row 60 stops sight, except through its gap and over its gates.
  EXPECT_EQ(GameMap->lineOfSight(centre(55, 15), centre(65, 15)), 0);
  EXPECT_EQ(GameMap->lineOfSight(centre(55, 25), centre(65, 25)), 1);
  EXPECT_EQ(GameMap->cellPassable(centre(60, 15)), 0);
  EXPECT_EQ(GameMap->getTile(60, 40).getOverlay(), 68);
  EXPECT_EQ(GameMap->getTile(60, 41).getOverlay(), 72);
  // Each side passes its own gate, not the other's: the closed gates swap rows by side.
  EXPECT_EQ(GameMap->overlayWeight(60, 40, 1, 1, 0, 2), closedOverlayCost);
  // The river is closed but for the bridge under the road.
  EXPECT_EQ(GameMap->cellPassable(centre(30, 104)), 0);
  EXPECT_EQ(GameMap->cellPassable(centre(70, 104)), 1);
  for (int32_t k = 0; k < 4; ++k)
    EXPECT_TRUE(isBridgeOverlay(GameMap->getTile(69 + k, 104).getOverlay()));
  EXPECT_EQ(GameMap->getTile(70, 10).getOverlay(), 1);
  EXPECT_EQ(GameMap->getTile(85, 70).getOverlay(), 12);
  EXPECT_TRUE(GameMap->getTile(50, 50).getSensorBlocking());
  int32_t terrain = 0, objects = 0;
  GameMap->lineOfSensor(centre(50, 45), centre(50, 55), terrain, objects);
  EXPECT_EQ(objects, 1);
  // The heights are the terrain's levels: the plain at level 2, 8 m a level.
  Terrain::metersPerElevLevel = 8.0f;
  EXPECT_EQ(GameMap->getTile(60, 15).getHeightClass(), 2);
  EXPECT_FLOAT_EQ(GameMap->getTerrainElevation(centre(60, 15)), 16.0f);
}

} // namespace
