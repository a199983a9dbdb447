// The scenario start's pathfinding: the long-range map read from the terrain's file, the
// cell-search window sized for both kinds of search, the request queue, and the refusals that
// leave nothing behind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/GlobalMap.h"
#include "ai/GlobalMapBuildFile.h"
#include "ai/MoveMap.h"
#include "ai/Pathfinding.h"
#include "support/TestFiles.h"
#include "world/MoverRules.h"
#include "world/PathSearch.h"
#include "world/ScenarioMap.h"

namespace {

class PathfindingTest : public ::testing::Test {
protected:
  void SetUp() override {
    savedRange = SimpleMovePathRange;
    // A 20 x 20 map of open ground with a wall down column 10 (a gap in row 15).
    ASSERT_EQ(map.init(20, 20), 0);
    for (int32_t r = 0; r < 20; ++r)
      for (int32_t c = 0; c < 20; ++c) {
        _MapTile& tile = *map.tileAt(r, c);
        for (int32_t cell = 0; cell < 9; ++cell) {
          tile.setPassable(cell, c != 10 || r == 15 ? 1 : 0);
          tile.setLOS(cell, 1);
        }
      }
    std::fill(std::begin(OverlayWeightTable), std::end(OverlayWeightTable), 0);
    terrain = (folder.path / "plain").string();
    ASSERT_EQ(buildGlobalMapFile(map, (terrain + ".gmm").c_str()), 0);
    GameMap = &map;
  }
  void TearDown() override {
    endPathfinding();
    GameMap = nullptr;
    SimpleMovePathRange = savedRange;
  }
  static void expectStopped() {
    EXPECT_EQ(PathFindMap, nullptr);
    EXPECT_EQ(GlobalMoveMap, nullptr);
    EXPECT_EQ(PathManager, nullptr);
  }

  testsupport::TempFolder folder{"ironvale-pathfinding-"};
  ScenarioMap map;
  std::string terrain;
  int32_t savedRange = 0;
};

TEST_F(PathfindingTest, StartsTheThreeServicesWithAWindowForBothSearches) {
  struct Case {
    int32_t range, side; // SimpleMovePathRange and the window's side in tiles
  } cases[] = {{12, 25}, {2, 10}, {4, 10}, {5, 11}};
  for (const Case& c : cases) {
    SimpleMovePathRange = c.range;
    ASSERT_EQ(startPathfinding(terrain.c_str()), 0) << c.range;
    auto* window = dynamic_cast<MoveMap*>(PathFindMap);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->maxHeight, c.side) << c.range;
    EXPECT_EQ(window->maxWidth, c.side) << c.range;
    ASSERT_NE(activeGlobalMap(), nullptr);
    ASSERT_NE(PathManager, nullptr);
    // The wall splits the west sectors from the east ones; the gap joins them.
    const int32_t west = GlobalMoveMap->calcArea(5, 5), east = GlobalMoveMap->calcArea(5, 15);
    EXPECT_GE(west, 0);
    EXPECT_GE(east, 0);
    EXPECT_NE(west, east);
    EXPECT_EQ(GlobalMoveMap->calcArea(5, 10), -1);
    _GlobalPathStep steps[maxGlobalPathSteps];
    EXPECT_GT(GlobalMoveMap->calcPath(west, east, steps), 0);
    PathManager->update(); // nothing waiting
    endPathfinding();
    expectStopped();
  }
}

TEST_F(PathfindingTest, RefusalsKeepNothing) {
  std::vector<uint8_t> bytes(globalMapHeaderBytes + 64, 0xFF);
  folder.write("broken.gmm", bytes);
  ScenarioMap other;
  ASSERT_EQ(other.init(30, 30), 0);
  struct Case {
    const char* what;
    std::string terrain;
    ScenarioMap* gameMap;
    int32_t result;
  } cases[] = {
      {"no file", (folder.path / "missing").string(), &map, globalMapNoFile},
      {"not a long-range map", (folder.path / "broken").string(), &map, globalMapBadVersion},
      {"another map's file", terrain, &other, globalMapBadHeader},
      {"no game map", terrain, nullptr, pathfindingNoGameMap},
  };
  for (const Case& c : cases) {
    GameMap = c.gameMap;
    EXPECT_EQ(startPathfinding(c.terrain.c_str()), c.result) << c.what;
    expectStopped();
  }
  // A failed start also ends a running one.
  GameMap = &map;
  ASSERT_EQ(startPathfinding(terrain.c_str()), 0);
  EXPECT_NE(startPathfinding((folder.path / "missing").string().c_str()), 0);
  expectStopped();
}

} // namespace
