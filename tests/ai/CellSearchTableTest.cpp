// The cell search against a plain Dijkstra on the same filled windows: procedural maps of
// every kind, with and without jumps, seeded start and goal pairs, windows that reach past the
// map's edge; point, door and escape goals.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "CellRouteCheck.h"
#include "ai/MoveMap.h"
#include "support/CellSearchReference.h"
#include "support/ProceduralWindows.h"
#include "world/MovePath.h"

namespace {

using celltest::WindowKind;

// The tests draw a window's upper left tile from 0 to 8, so a window of 15 tiles ends at tile 22
// at the furthest, while the map's last tile is 19.
constexpr int32_t mapSide = 20;
constexpr int32_t windowTiles = 15;
constexpr int32_t windowCells = windowTiles * 3;

// One row of the point-goal table. The offsets, jump cost and jump rule go both to the search and
// to the reference, since their costs can only be compared under equal rules.
struct Case {
  WindowKind kind;
  int32_t numOffsets;
  int32_t jumpCost;
  bool jumpOnBlocked;
  // Every enterable cell costs 2 or more and jumps at least their Manhattan length: the
  // heuristic never overestimates and the costs are equal; else at most twice the optimum.
  bool exact;
};

// Rows with 8 offsets carry no jump cost; those with 16 or 24 add jumps. Only the two cheapRoad
// rows are inexact, so a new kind with cells cheaper than 2 must be marked false as well.
const Case cases[] = {
    {WindowKind::open, 8, 0, false, true},        {WindowKind::blocks10, 8, 0, false, true},
    {WindowKind::blocks25, 8, 0, false, true},    {WindowKind::blocks40, 8, 0, false, true},
    {WindowKind::rooms, 8, 0, false, true},       {WindowKind::maze, 8, 0, false, true},
    {WindowKind::road, 8, 0, false, true},        {WindowKind::cheapRoad, 8, 0, false, false},
    {WindowKind::blocks25, 16, 4, false, true},   {WindowKind::blocks40, 16, 4, true, true},
    {WindowKind::rooms, 24, 6, true, true},       {WindowKind::maze, 16, 4, true, true},
    {WindowKind::cheapRoad, 16, 4, false, false},
};

// Copies the entry costs of the cells now in use, row by row, so that two calls on the same window
// compare cell for cell.
std::vector<int32_t> costs(MoveMap& window) {
  std::vector<int32_t> out;
  for (int32_t r = 0; r < window.cellHeight; ++r)
    for (int32_t c = 0; c < window.cellWidth; ++c)
      out.push_back(window.cell(r, c).cost);
  return out;
}

class CellSearchTable : public ::testing::Test {
protected:
  // The searches read these globals, so they go back to their defaults even when an ASSERT ends a
  // test early. GlobalMoveMap would otherwise still point at the escape test's local ColumnAreas
  // after its scope ends.
  void TearDown() override {
    JumpOnBlocked = 0;
    FindingEscapePath = 0;
    GlobalMoveMap = nullptr;
    moveMapDoorSource = globalMapDoor;
  }
  celltest::MapStage stage{mapSide};
  MoveMap window;
  MovePath path;
};

TEST_F(CellSearchTable, PointGoalsMatchTheReference) {
  // The window is initialised once at its full size and then refilled by setUp for each pair, so
  // anything a search leaves behind would show up in the next result.
  ASSERT_EQ(window.init(windowTiles, windowTiles), 0);
  int32_t searches = 0, found = 0, improvements = 0;
  for (const Case& test : cases)
    for (uint32_t seed = 1; seed <= 3; ++seed) {
      const celltest::ProceduralMap map = celltest::makeProceduralMap(test.kind, mapSide, seed);
      ASSERT_EQ(stage.start(map.tiles), 0);
      JumpOnBlocked = test.jumpOnBlocked ? 1 : 0;
      // The seed mixes map seed and kind but not the offsets, so blocks25 is searched with 8 and
      // with 16 offsets on the same maps and between the same pairs. Each draw below has its own
      // statement, which keeps their order fixed.
      std::mt19937 random(seed * 7919u + static_cast<uint32_t>(test.kind));
      for (int32_t pair = 0; pair < 8; ++pair) {
        // Windows past the south and east edges too (the map has 20 tiles, the window 15).
        const int32_t ulr = static_cast<int32_t>(random() % 9);
        const int32_t ulc = static_cast<int32_t>(random() % 9);
        const int32_t sr = static_cast<int32_t>(random() % windowCells);
        const int32_t sc = static_cast<int32_t>(random() % windowCells);
        const int32_t gr = static_cast<int32_t>(random() % windowCells);
        const int32_t gc = static_cast<int32_t>(random() % windowCells);
        SCOPED_TRACE(testing::Message()
                     << celltest::kindName(test.kind) << " offsets " << test.numOffsets << " seed "
                     << seed << " pair " << pair << " window " << ulr << "," << ulc << " start "
                     << sr << "," << sc << " goal " << gr << "," << gc);
        ASSERT_EQ(window.setUp(GameMap, ulr, ulc, windowTiles, windowTiles, nullptr, sr, sc,
                               vector_3d(), gr, gc, map.costTable.data(), map.clearCost,
                               test.jumpCost, test.numOffsets, 0),
                  0);
        // The reference is worked out on the freshly filled window, before calcPath writes its own
        // values into the cells.
        const int32_t best =
            referenceCellCost(window, {test.numOffsets, test.jumpCost, test.jumpOnBlocked});
        const std::vector<int32_t> before = costs(window);
        int32_t goalCell[2] = {-1, -1};
        const int32_t steps = window.calcPath(&path, nullptr, goalCell);
        ++searches;
        improvements += window.closedImprovements;
        // Same reachability: the cut-off of 500 never prunes in 45 cells.
        ASSERT_EQ(steps > 0, best > 0);
        EXPECT_EQ(costs(window), before) << "entry costs changed by the search";
        if (steps == 0)
          continue;
        ++found;
        // The cost is read from the goal cell itself, so it covers the whole route even when the
        // stored step list is full.
        const int32_t cost = window.cell(gr, gc).g;
        if (test.exact) {
          EXPECT_EQ(cost, best);
        } else {
          EXPECT_GE(cost, best);
          EXPECT_LE(cost, 2 * best);
        }
        EXPECT_EQ(celltest::routeFault(window, path), "");
        // A list with maxMovePathSteps entries may stop short of the goal, so the path's own cost
        // and end cell are compared only below that limit.
        if (steps < maxMovePathSteps) {
          EXPECT_EQ(path.cost, cost);
          EXPECT_EQ(goalCell[0], gr);
          EXPECT_EQ(goalCell[1], gc);
        }
      }
    }
  // The table reaches most goals, and closed cells were improved and passed on (the entry
  // costs above stayed as filled all the same).
  EXPECT_GT(found, searches / 3);
  EXPECT_GT(improvements, 0);
}

// Windows smaller than the cells were made for, of widths that are no multiple of eight cells,
// and fewer step offsets than the eight neighbours: the same answers as the reference.
TEST_F(CellSearchTable, SmallerWindowsAndFewerOffsetsMatchTheReference) {
  ASSERT_EQ(window.init(windowTiles, windowTiles), 0);
  const struct {
    int32_t tilesHigh, tilesWide, numOffsets;
  } shapes[] = {{7, 5, 8}, {15, 11, 8}, {4, 15, 8}, {15, 1, 8}, {9, 9, 4}, {12, 13, 6}, {6, 7, 3}};
  int32_t found = 0;
  for (WindowKind kind : {WindowKind::blocks25, WindowKind::rooms, WindowKind::maze})
    for (const auto& shape : shapes) {
      const celltest::ProceduralMap map = celltest::makeProceduralMap(kind, mapSide, 2);
      ASSERT_EQ(stage.start(map.tiles), 0);
      // A full window first, so the smaller one follows a larger search.
      ASSERT_EQ(window.setUp(GameMap, 0, 0, windowTiles, windowTiles, nullptr, 0, 0, vector_3d(),
                             44, 44, map.costTable.data(), map.clearCost, 0, 8, 0),
                0);
      window.calcPath(&path, nullptr, nullptr);
      // Seeding by shape alone gives each of the three map kinds the same pairs: 7 x 5 tiles seeds
      // with 7 * 31 + 5 = 222.
      std::mt19937 random(static_cast<uint32_t>(shape.tilesHigh * 31 + shape.tilesWide));
      const int32_t rows = 3 * shape.tilesHigh, cols = 3 * shape.tilesWide;
      for (int32_t pair = 0; pair < 6; ++pair) {
        const int32_t ulr = static_cast<int32_t>(random() % 9);
        const int32_t ulc = static_cast<int32_t>(random() % 9);
        // Start and goal are drawn inside the small window, not the full one: 15 x 1 tiles leave
        // rows 0 to 44 but only columns 0 to 2.
        const int32_t sr = static_cast<int32_t>(random() % rows);
        const int32_t sc = static_cast<int32_t>(random() % cols);
        const int32_t gr = static_cast<int32_t>(random() % rows);
        const int32_t gc = static_cast<int32_t>(random() % cols);
        SCOPED_TRACE(testing::Message()
                     << celltest::kindName(kind) << " window " << shape.tilesHigh << "x"
                     << shape.tilesWide << " offsets " << shape.numOffsets << " at " << ulr << ","
                     << ulc << " start " << sr << "," << sc << " goal " << gr << "," << gc);
        ASSERT_EQ(window.setUp(GameMap, ulr, ulc, shape.tilesHigh, shape.tilesWide, nullptr, sr, sc,
                               vector_3d(), gr, gc, map.costTable.data(), map.clearCost, 0,
                               shape.numOffsets, 0),
                  0);
        const int32_t best = referenceCellCost(window, {shape.numOffsets, 0, false});
        const int32_t steps = window.calcPath(&path, nullptr, nullptr);
        ASSERT_EQ(steps > 0, best > 0);
        if (steps == 0)
          continue;
        ++found;
        // Equality is right here because these three kinds are exact in the table above and no
        // jumps are allowed.
        EXPECT_EQ(window.cell(gr, gc).g, best);
        EXPECT_EQ(celltest::routeFault(window, path), "");
      }
    }
  EXPECT_GT(found, 20);
}

// Areas by tile column: 0-4 area 0, 5-9 area 1, 10-14 area 2, from 15 area 3; only areas 2
// and 3 are joined, so an escape toward area 3 ends at column 10.
class ColumnAreas : public AreaPathSearch {
public:
  // Column 12 gives 12 / 5 = 2 and column 17 gives 3; the cap keeps columns from 20 on, past the
  // map's edge, in area 3 too.
  int32_t calcArea(int32_t, int32_t col) override { return col / 5 < 3 ? col / 5 : 3; }
  int32_t getPathCost(int32_t a, int32_t b) override {
    return (a == 2 && b == 3) || (a == 3 && b == 2) ? 1 : 0;
  }
  int32_t calcPath(int32_t, int32_t, _GlobalPathStep*) override { return 0; }
  int32_t calcPath(const vector_3d&, const vector_3d&, _GlobalPathStep*) override { return 0; }
  void closeArea(int32_t) override {}
  void openDoor(int32_t) override {}
  void closeDoor(int32_t) override {}
  int32_t getSectorDim() override { return 5; }
  int32_t getAreaSector(int32_t, int32_t&, int32_t&) override { return -1; }
  vector_3d getDoorWorldPos(int32_t, int32_t, const int32_t*) override { return {}; }
};

TEST_F(CellSearchTable, EscapeSearchesEqualTheReference) {
  ColumnAreas areas;
  GlobalMoveMap = &areas;
  FindingEscapePath = 1;
  ASSERT_EQ(window.init(windowTiles, windowTiles), 0);
  int32_t found = 0;
  for (WindowKind kind : {WindowKind::blocks25, WindowKind::rooms, WindowKind::cheapRoad})
    for (uint32_t seed = 1; seed <= 3; ++seed) {
      const celltest::ProceduralMap map = celltest::makeProceduralMap(kind, mapSide, seed);
      ASSERT_EQ(stage.start(map.tiles), 0);
      std::mt19937 random(seed);
      for (int32_t pair = 0; pair < 6; ++pair) {
        const int32_t sr = static_cast<int32_t>(random() % windowCells);
        // Cell columns 0 to 29 are tile columns 0 to 9, so each start lies in area 0 or 1 and the
        // route has to cross into area 2.
        const int32_t sc = static_cast<int32_t>(random() % 30);
        SCOPED_TRACE(testing::Message() << celltest::kindName(kind) << " seed " << seed << " start "
                                        << sr << "," << sc);
        vector_3d goal;
        // Tile column 17 lies in area 3 and outside the window, which ends at column 14, so the
        // search can't reach the goal itself and must end in an area joined to it.
        mapTileCellToWorldPos(3, 17, 1, 1, goal);
        ASSERT_EQ(window.setUp(GameMap, 0, 0, windowTiles, windowTiles, nullptr, sr, sc, goal, 0, 0,
                               map.costTable.data(), map.clearCost, 0, 8, 0),
                  0);
        // The empty braces take the reference's default options, which must agree with the 8
        // offsets and zero jump cost passed to setUp.
        const int32_t best = referenceCellCost(window, {});
        const int32_t steps = window.calcEscapePath(&path, nullptr, nullptr);
        ASSERT_EQ(steps > 0, best > 0);
        if (steps == 0)
          continue;
        ++found;
        // The cost must be equal even on cheapRoad, where point goals are only held to twice the
        // optimum.
        EXPECT_EQ(path.cost, best);
        EXPECT_EQ(celltest::routeFault(window, path), "");
        EXPECT_EQ(path.stepList[steps - 1].tileCol, 10);
      }
    }
  EXPECT_GT(found, 20);
}

// One door down the rows at absolute column 3 x 6 + 0 (area 0 west, area 1 east).
MoveMapDoor testDoor;
// Offers a single door: index 0 copies out testDoor and other indices return -1. The door is a
// global because this function has no other way to reach the test's data.
int32_t testDoorSource(int32_t index, MoveMapDoor& out) {
  if (index != 0)
    return -1;
  out = testDoor;
  return 0;
}

TEST_F(CellSearchTable, DoorGoalsStayWithinTwiceTheOptimumAndHalfTheDoor) {
  moveMapDoorSource = testDoorSource;
  ASSERT_EQ(window.init(windowTiles, windowTiles), 0);
  int32_t found = 0;
  for (WindowKind kind :
       {WindowKind::open, WindowKind::blocks25, WindowKind::road, WindowKind::cheapRoad})
    for (uint32_t seed = 1; seed <= 3; ++seed) {
      celltest::ProceduralMap map = celltest::makeProceduralMap(kind, mapSide, seed);
      ASSERT_EQ(stage.start(map.tiles), 0);
      std::mt19937 random(seed + 100);
      // The door starts at row 0 to 19 and is 1 to 20 cells long, so its last row is 38 at most
      // and stays inside the window's 45. Braces evaluate left to right, which fixes the order of
      // the two draws.
      testDoor = {static_cast<int32_t>(random() % 20),
                  20,
                  1 + static_cast<int32_t>(random() % 20),
                  {0, 1},
                  1};
      // Both the door's column 20 and column 21 to its east are set after stage.start has loaded
      // the map and before setUp fills the window from it.
      for (int32_t j = 0; j < testDoor.length; ++j) {
        stage.setCell(testDoor.cellRow + j, testDoor.cellCol, true);
        stage.setCell(testDoor.cellRow + j, testDoor.cellCol + 1, true);
      }
      for (int32_t pair = 0; pair < 6; ++pair) {
        const int32_t sr = static_cast<int32_t>(random() % windowCells);
        // Columns 0 to 19 are all west of the door, so each route has to pass through it.
        const int32_t sc = static_cast<int32_t>(random() % 20);
        SCOPED_TRACE(testing::Message()
                     << celltest::kindName(kind) << " seed " << seed << " start " << sr << "," << sc
                     << " door rows " << testDoor.cellRow << "+" << testDoor.length);
        ASSERT_EQ(window.setUp(GameMap, 0, 0, windowTiles, windowTiles, nullptr, sr, sc, 0, 0,
                               vector_3d(-999999.0f, -999999.0f, -999999.0f), map.costTable.data(),
                               map.clearCost, 0, 8, 0),
                  0);
        const int32_t best = referenceCellCost(window, {});
        int32_t goalCell[2] = {-1, -1};
        const int32_t steps = window.calcPath(&path, nullptr, goalCell);
        // A best cost of 0 counts as a route here, unlike for point goals: a start beside the door
        // still has the step through it to take.
        ASSERT_EQ(steps > 0, best >= 0);
        if (steps == 0)
          continue;
        ++found;
        // The division drops the remainder: with a best cost of 10 and a door of 7 cells the limit
        // is 20 + 3 = 23.
        EXPECT_LE(path.cost, 2 * best + testDoor.length / 2);
        EXPECT_EQ(celltest::routeFault(window, path), "");
        // The last step stands one cell east of the door, in area 1.
        EXPECT_EQ(goalCell[1], testDoor.cellCol + 1);
        EXPECT_GE(goalCell[0], testDoor.cellRow);
        EXPECT_LT(goalCell[0], testDoor.cellRow + testDoor.length);
        // Direction 2 is the step east, from the door's column 20 to column 21.
        EXPECT_EQ(path.stepList[steps - 1].direction, 2);
      }
    }
  EXPECT_GT(found, 30);
}

} // namespace
