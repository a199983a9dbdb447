#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ai/GlobalMap.h"
#include "ai/GlobalMapBuildFile.h"
#include "core/File.h"
#include "support/GlobalMapCheck.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"
#include "world/MoverRules.h"
#include "world/ScenarioMap.h"

namespace {

// Small game maps drawn tile by tile, every cell open, built with zero overlay costs (the
// builder's open cell then costs 10).
class GlobalMapBuildTest : public ::testing::Test {
protected:
  void SetUp() override {
    savedCosts.assign(OverlayWeightTable, OverlayWeightTable + overlayCostCount);
    std::fill(OverlayWeightTable, OverlayWeightTable + overlayCostCount, 0);
  }
  void TearDown() override { std::copy(savedCosts.begin(), savedCosts.end(), OverlayWeightTable); }

  void openMap(int32_t rows, int32_t columns) {
    ASSERT_EQ(game.init(rows, columns), 0);
    for (_MapTile& tile : game.tiles)
      for (int32_t cell = 0; cell < 9; ++cell)
        tile.setPassable(cell, 1);
  }
  _MapTile& tile(int32_t row, int32_t col) { return *game.tileAt(row, col); }
  void closeTile(int32_t row, int32_t col) {
    for (int32_t cell = 0; cell < 9; ++cell)
      tile(row, col).setPassable(cell, 0);
  }
  // Closes one absolute cell.
  void closeCell(int32_t cellRow, int32_t cellCol) {
    tile(cellRow / 3, cellCol / 3).setPassable((cellRow % 3) * 3 + cellCol % 3, 0);
  }
  // Builds and checks the graph.
  void build() {
    ASSERT_EQ(map.init(&game, 0, 0, -1, -1), 0);
    const std::vector<std::string> problems = testsupport::checkGlobalMap(map, game);
    for (const std::string& problem : problems)
      ADD_FAILURE() << problem;
  }
  int32_t areaOfTile(int32_t row, int32_t col) { return map.calcArea(row, col); }
  // The real doors between two areas as (first cell along the door, length), in door order.
  std::vector<std::pair<int32_t, int32_t>> doorsBetween(int32_t a, int32_t b) {
    std::vector<std::pair<int32_t, int32_t>> found;
    for (int32_t d = 0; d < map.numDoors; ++d) {
      const GlobalMapDoor& door = map.doors[d];
      if (door.area[0] == a && door.area[1] == b)
        found.push_back({door.direction[0] == 1 ? door.absRow(0) : door.absCol(0), door.length});
    }
    return found;
  }
  // The link cost from door `from` across the area on `side` to door `to`; -1 when not linked.
  int32_t linkCost(int32_t from, int32_t side, int32_t to) {
    for (int32_t k = 0; k < map.doors[from].numLinks[side]; ++k)
      if (const GlobalMapDoorLink* link = map.getDoorLink(from, side, k); link->doorIndex == to)
        return link->cost;
    return -1;
  }
  int32_t steps(int32_t from, int32_t to) {
    return map.pathCostTable[static_cast<size_t>(from) * map.numAreas + to];
  }

  ScenarioMap game;
  GlobalMap map;
  std::vector<int32_t> savedCosts;
};

TEST_F(GlobalMapBuildTest, OpenSectorsAreOneAreaEachJoinedByWholeEdgeDoors) {
  openMap(10, 10);
  build();
  EXPECT_EQ(map.numAreas, 1);
  EXPECT_EQ(map.numDoors, 0);
  EXPECT_EQ(map.areas[0].bridgeKind, 0);
  EXPECT_EQ(map.smallAreaMap.size(), 100u); // under 256 areas: a byte per tile

  openMap(20, 20);
  build();
  ASSERT_EQ(map.numAreas, 4);
  EXPECT_EQ(map.sectorRows, 2);
  EXPECT_EQ(map.sectorCols, 2);
  const int32_t nw = areaOfTile(0, 0), ne = areaOfTile(0, 19), sw = areaOfTile(19, 0),
                se = areaOfTile(19, 19);
  EXPECT_EQ(areaOfTile(9, 9), nw);
  using Doors = std::vector<std::pair<int32_t, int32_t>>;
  EXPECT_EQ(doorsBetween(nw, ne), (Doors{{0, 30}}));
  EXPECT_EQ(doorsBetween(nw, sw), (Doors{{0, 30}}));
  EXPECT_EQ(doorsBetween(ne, se), (Doors{{30, 30}}));
  EXPECT_EQ(doorsBetween(sw, se), (Doors{{30, 30}}));
  EXPECT_EQ(map.numDoors, 4);
  // Crossing the north-west sector from the middle of its east door (cell 15, 29) to the
  // middle of its south door (29, 15): 14 diagonal steps of 10 + 5.
  int32_t east = -1, south = -1;
  for (int32_t d = 0; d < map.numDoors; ++d)
    if (map.doors[d].area[0] == nw)
      (map.doors[d].direction[0] == 1 ? east : south) = d;
  ASSERT_GE(east, 0);
  ASSERT_GE(south, 0);
  EXPECT_EQ(linkCost(east, 0, south), 14 * 15);
  EXPECT_EQ(linkCost(south, 0, east), 14 * 15);
  // Door steps: a neighbour is its door and the goal; the far corner one door more.
  EXPECT_EQ(steps(nw, ne), 2);
  EXPECT_EQ(steps(nw, se), 3);
  EXPECT_EQ(steps(se, nw), 3);
  EXPECT_EQ(steps(nw, nw), 0);
}

// Along the edge between two sectors, one door per unbroken run of cell pairs open on both
// sides; no door where either side is closed.
TEST_F(GlobalMapBuildTest, DoorsAreTheOpenRunsOfAnEdge) {
  using Doors = std::vector<std::pair<int32_t, int32_t>>;
  struct Case {
    const char* name;
    std::vector<int32_t> closedWest; // cell rows closed in cell column 29
    std::vector<int32_t> closedEast; // cell rows closed in cell column 30
    Doors doors;
  } const cases[] = {
      {"whole edge", {}, {}, {{0, 30}}},
      {"one cell closed on the west", {5}, {}, {{0, 5}, {6, 24}}},
      {"one cell closed on the east", {}, {29}, {{0, 29}}},
      {"closed on alternate sides", {10, 11, 12}, {20}, {{0, 10}, {13, 7}, {21, 9}}},
      {"one side closed all along",
       {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
        15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29},
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openMap(20, 20);
    for (const int32_t row : c.closedWest)
      closeCell(row, 29);
    for (const int32_t row : c.closedEast)
      closeCell(row, 30);
    build();
    EXPECT_EQ(doorsBetween(areaOfTile(0, 0), areaOfTile(0, 19)), c.doors);
  }
}

// A river along tile row 5 crossed at column 3 by a north-south bridge of three tiles: the
// bridge is an area of its own with doors only to the north and the south bank, and the link
// across it runs down the deck's middle cells, cleared for the builder.
TEST_F(GlobalMapBuildTest, BridgeAreasOpenOnlyAlongTheirLength) {
  openMap(20, 20);
  for (int32_t c = 0; c < 20; ++c)
    closeTile(5, c);
  for (int32_t r = 4; r <= 6; ++r) {
    for (int32_t cell = 0; cell < 9; ++cell)
      tile(r, 3).setPassable(cell, 1);
    tile(r, 3).setOverlay(37);
  }
  // Deck cells cost 40 apart from the builder's clearing, which takes the middle column to 1.
  for (int32_t cell = 0; cell < 9; ++cell)
    OverlayWeightTable[OverlayWeightIndex[37] + (cell / 3) * 3 + cell % 3] = 30;
  const std::vector<int32_t> costsBefore(OverlayWeightTable, OverlayWeightTable + overlayCostCount);
  build();
  const int32_t bridge = areaOfTile(5, 3);
  ASSERT_GE(bridge, 0);
  EXPECT_EQ(areaOfTile(4, 3), bridge);
  EXPECT_EQ(areaOfTile(6, 3), bridge);
  EXPECT_EQ(map.areas[bridge].bridgeKind, 1);
  const int32_t north = areaOfTile(0, 0), south = areaOfTile(9, 0);
  EXPECT_NE(north, south);
  EXPECT_EQ(areaOfTile(4, 2), north);
  ASSERT_EQ(map.areas[bridge].numDoors, 2);
  int32_t northDoor = -1, southDoor = -1;
  for (int32_t k = 0; k < 2; ++k) {
    const GlobalMapDoorInfo& info = map.doorInfos[map.areas[bridge].firstDoorInfo + k];
    const GlobalMapDoor& door = map.doors[info.doorIndex];
    EXPECT_EQ(door.direction[0], 2) << "bridge door " << info.doorIndex;
    EXPECT_EQ(door.length, 3);
    (info.doorSide == 1 ? northDoor : southDoor) = info.doorIndex;
  }
  ASSERT_GE(northDoor, 0);
  ASSERT_GE(southDoor, 0);
  EXPECT_EQ(map.doors[northDoor].area[0], north);
  EXPECT_EQ(map.doors[southDoor].area[1], south);
  // From cell (12, 10) down the deck's middle column to (20, 10): eight cleared cells.
  EXPECT_EQ(linkCost(northDoor, 1, southDoor), 8);
  // The shared cost table is as it was.
  EXPECT_TRUE(std::equal(costsBefore.begin(), costsBefore.end(), OverlayWeightTable));
  EXPECT_EQ(steps(north, south), 3);
}

// Rubble across a whole sector (tile row 5, only each centre cell open): the sector is one
// area tile by tile, but no walk crosses it, so the links between its halves are no way.
TEST_F(GlobalMapBuildTest, DoorsThatCannotBeJoinedInsideTheirAreaLinkAtNoWayCost) {
  openMap(20, 20);
  for (int32_t c = 0; c < 10; ++c) {
    closeTile(5, c);
    tile(5, c).setPassable(4, 1);
  }
  build();
  const int32_t cut = areaOfTile(0, 0);
  EXPECT_EQ(areaOfTile(9, 0), cut);
  using Doors = std::vector<std::pair<int32_t, int32_t>>;
  const int32_t east = areaOfTile(0, 19);
  EXPECT_EQ(doorsBetween(cut, east), (Doors{{0, 15}, {18, 12}}));
  int32_t northEast = -1, southEast = -1, south = -1;
  for (int32_t d = 0; d < map.numDoors; ++d) {
    const GlobalMapDoor& door = map.doors[d];
    if (door.area[0] != cut)
      continue;
    if (door.direction[0] == 2)
      south = d;
    else
      (door.absRow(0) == 0 ? northEast : southEast) = d;
  }
  ASSERT_GE(northEast, 0);
  ASSERT_GE(southEast, 0);
  ASSERT_GE(south, 0);
  EXPECT_EQ(linkCost(northEast, 0, south), globalMapNoWayCost);
  EXPECT_EQ(linkCost(northEast, 0, southEast), globalMapNoWayCost);
  EXPECT_LT(linkCost(southEast, 0, south), globalMapNoWayCost);
  EXPECT_GT(linkCost(southEast, 0, south), 0);
}

// Ground walled in on every side is an area without doors: no route to or from it.
TEST_F(GlobalMapBuildTest, AWalledInPocketHasNoRoutes) {
  openMap(20, 20);
  for (int32_t k = 2; k <= 6; ++k) {
    closeTile(2, k);
    closeTile(6, k);
    closeTile(k, 2);
    closeTile(k, 6);
  }
  build();
  const int32_t pocket = areaOfTile(4, 4), outside = areaOfTile(0, 0);
  ASSERT_GE(pocket, 0);
  EXPECT_NE(pocket, outside);
  EXPECT_EQ(areaOfTile(2, 4), -1);
  EXPECT_EQ(map.areas[pocket].numDoors, 0);
  for (int32_t other = 0; other < map.numAreas; ++other) {
    EXPECT_EQ(steps(pocket, other), 0);
    EXPECT_EQ(steps(other, pocket), 0);
  }
  EXPECT_EQ(steps(outside, areaOfTile(19, 19)), 3);
}

// Maps the builder cannot cut, or whose graph does not fit the file, are refused with a code
// and a line that says why; nothing is kept.
TEST_F(GlobalMapBuildTest, LimitsAreRefused) {
  struct Case {
    const char* name;
    int32_t rows, columns;
    bool checkerboard;  // every other tile closed: one area per open tile
    bool brokenBorders; // the middle cell of every tile's east column closed on sector edges
    int32_t result;
  } const cases[] = {
      {"not square", 20, 30, false, false, globalMapBuildNotSquare},
      {"side not a multiple of 10", 25, 25, false, false, globalMapBuildBadSide},
      {"more than 10000 areas", 240, 240, true, false, globalMapBuildTooManyAreas},
      {"more than 5000 doors", 240, 240, false, true, globalMapBuildTooManyDoors},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openMap(c.rows, c.columns);
    for (int32_t r = 0; r < c.rows; ++r)
      for (int32_t col = 0; col < c.columns; ++col) {
        if (c.checkerboard && (r + col) % 2 == 1)
          closeTile(r, col);
        if (c.brokenBorders && col % 10 == 9)
          tile(r, col).setPassable(5, 0);
      }
    EXPECT_EQ(map.init(&game, 0, 0, -1, -1), c.result);
    EXPECT_EQ(map.numAreas, 0);
    EXPECT_EQ(map.numDoors, 0);
    EXPECT_TRUE(map.doors.empty());
    EXPECT_STRNE(globalMapBuildErrorText(c.result), globalMapBuildErrorText(-1));
  }
}

// The sample terrain's long-range map (written by the data generator through the same builder)
// passes the graph check, and holds every kind of piece: bridge areas, a pocket without doors,
// links of no way, and both area map widths' worth of data that reads back.
TEST(SampleGlobalMapTest, TheSampleMapIsSoundAndHoldsEveryPiece) {
  const auto terrain = testsupport::sampleDataFolder() / "data/terrain";
  ScenarioMap game;
  ASSERT_EQ(readGameMapForBuild((terrain / "sample.dat").string().c_str(), game), 0);
  File file;
  ASSERT_EQ(file.open((terrain / "sample.gmm").string().c_str()), 0);
  GlobalMap map;
  ASSERT_EQ(map.init(&file, &game), 0);
  for (const std::string& problem : testsupport::checkGlobalMap(map, game))
    ADD_FAILURE() << problem;
  // The road's bridge deck over the river: two east-west bridge areas.
  const int32_t deck = map.calcArea(70, 104);
  ASSERT_GE(deck, 0);
  EXPECT_EQ(map.areas[deck].bridgeKind, 2);
  EXPECT_GT(map.areas[deck].numDoors, 0);
  // The walled-in pocket.
  const int32_t pocket = map.calcArea(24, 24);
  ASSERT_GE(pocket, 0);
  EXPECT_EQ(map.areas[pocket].numDoors, 0);
  // The rubble's sector links its two halves at no-way cost.
  int32_t noWay = 0;
  for (const GlobalMapDoorLink& link : map.doorLinks)
    noWay += link.cost == globalMapNoWayCost;
  EXPECT_GT(noWay, 0);
  // West of the river to east of it, over the bridge.
  EXPECT_GT(map.getPathCost(map.calcArea(70, 95), map.calcArea(70, 115)), 0);
}

} // namespace
