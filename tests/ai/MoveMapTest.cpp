// The cell search's edge cases on small hand-drawn maps: flanks, the cost limit, goals on the
// start, outside the window and through doors, jumps, the window past the map's edge, units
// standing in the way, gates and mines with and without a routed unit, the bridge cells of
// the long-range map's builder, distances at both game scales, the debug dump.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "CellRouteCheck.h"
#include "ai/MoveMap.h"
#include "ai/PathLog.h"
#include "core/File.h"
#include "support/CellSearchReference.h"
#include "support/ProceduralWindows.h"
#include "support/TestFiles.h"
#include "world/BigGameObject.h"
#include "world/FakePilot.h"
#include "world/MoverRules.h"
#include "world/ObjectQueue.h"
#include "world/WorldState.h"

namespace {

constexpr int32_t side = 8; // tiles: 24 x 24 cells
const vector_3d nowhere(-999999.0f, -999999.0f, -999999.0f);

class MoveMapTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::vector<_MapTile> tiles(side * side, celltest::openMapTile());
    ASSERT_EQ(stage.start(tiles), 0);
    table = celltest::flatCostTable();
    ASSERT_EQ(window.init(side, side), 0);
  }
  void TearDown() override {
    JumpOnBlocked = 0;
    ClearBridgeTiles = 0;
    MovingObject = nullptr;
    aurelPactVornList = keshVornList = nullptr;
    moveMapDoorSource = globalMapDoor;
  }
  // A point search over the whole map (window at tile 0, 0) with clear cost 2.
  int32_t route(int32_t sr, int32_t sc, int32_t gr, int32_t gc, int32_t offsets = 8,
                int32_t jump = 0, uint32_t params = 0) {
    EXPECT_EQ(window.setUp(GameMap, 0, 0, side, side, nullptr, sr, sc, vector_3d(), gr, gc,
                           table.data(), 2, jump, offsets, params),
              0);
    const int32_t steps = window.calcPath(&path, nullptr, nullptr);
    EXPECT_EQ(celltest::routeFault(window, path), "");
    return steps;
  }
  // Draws cell costs from the map's north-west corner: a digit is the cost of entering the
  // cell, "#" a closed cell; every other cell costs `ground`. Each tile gets an overlay of its
  // own with those nine costs (clear cost 1).
  void paintCosts(const std::vector<std::string>& rows, int32_t ground) {
    // Overlays 1-35 for the drawn tiles, 36 (all ground) for the rest: no gate or bridge.
    int32_t next = 1;
    for (int32_t tr = 0; tr < side; ++tr)
      for (int32_t tc = 0; tc < side; ++tc) {
        const bool drawn = static_cast<size_t>(tr * 3) < rows.size() &&
                           static_cast<size_t>(tc * 3) < rows[0].size();
        const int32_t overlay = drawn && next < 36 ? next++ : 36;
        stage.tile(tr, tc).setOverlay(overlay);
        for (int32_t k = 0; k < 9; ++k) {
          const size_t r = static_cast<size_t>(tr * 3 + k / 3);
          const size_t c = static_cast<size_t>(tc * 3 + k % 3);
          const char mark = r < rows.size() && c < rows[r].size() ? rows[r][c] : '.';
          stage.setCell(tr * 3 + k / 3, tc * 3 + k % 3, mark != '#');
          table[static_cast<size_t>(overlay) * 9 + static_cast<size_t>(k)] =
              (mark >= '1' && mark <= '9' ? mark - '0' : ground) - 1;
        }
      }
  }
  void wallColumn(int32_t col) {
    for (int32_t r = 0; r < side * 3; ++r)
      stage.setCell(r, col, false);
  }

  celltest::MapStage stage{side};
  std::vector<int32_t> table;
  MoveMap window;
  MovePath path;
};

TEST(MoveMapTables, OffsetsReverseAndFlanksAgree) {
  for (int32_t k = 0; k < moveStepOffsets; ++k) {
    EXPECT_EQ(reverseShift[reverseShift[k]], k) << k;
    EXPECT_EQ(cellShift[reverseShift[k]][0], -cellShift[k][0]) << k;
    EXPECT_EQ(cellShift[reverseShift[k]][1], -cellShift[k][1]) << k;
  }
  for (int32_t d = 1; d < 8; d += 2)
    for (int32_t axis = 0; axis < 2; ++axis)
      EXPECT_EQ(cellShift[StepAdjDir[d]][axis] + cellShift[StepAdjDir[d + 1]][axis],
                cellShift[d][axis])
          << d;
  EXPECT_EQ(cellShift[24][0], -3);
  EXPECT_EQ(cellShift[24][1], 2);
  EXPECT_EQ(cellShift[103][0], -12);
  EXPECT_EQ(cellShift[103][1], -12);
}

TEST_F(MoveMapTest, ADiagonalNeedsOneOpenFlank) {
  struct Case {
    bool northOpen, eastOpen;
    int32_t steps, cost;
  } cases[] = {
      {true, true, 1, 3},
      {false, true, 1, 3},
      {true, false, 1, 3},
      {false, false, 3, 9}, // around through two more diagonals
  };
  for (const Case& c : cases) {
    stage.setCell(9, 10, c.northOpen);
    stage.setCell(10, 11, c.eastOpen);
    EXPECT_EQ(route(10, 10, 9, 11), c.steps) << c.northOpen << c.eastOpen;
    EXPECT_EQ(path.cost, c.cost) << c.northOpen << c.eastOpen;
  }
}

TEST_F(MoveMapTest, ACellOf9999IsEnterableAnd10000IsNot) {
  // A corridor along cell row 4 (tile row 1), its middle tile dear.
  for (int32_t r = 0; r < side * 3; ++r)
    for (int32_t c = 0; c < side * 3; ++c)
      stage.setCell(r, c, r == 4);
  stage.tile(1, 3).setOverlay(5);
  for (int32_t extra : {9997, 9998}) {
    table[5 * 9 + 4] = extra; // the corridor's cell in that tile
    const int32_t steps = route(4, 0, 4, 20);
    SCOPED_TRACE(extra);
    EXPECT_EQ(window.cell(4, 10).cost, 2 + extra);
    EXPECT_EQ(steps, extra == 9997 ? 20 : 0);
    if (steps > 0) {
      EXPECT_EQ(path.cost, 19 * 2 + 9999);
    }
  }
}

TEST_F(MoveMapTest, CostOneCellsLetTheHeuristicOverestimate) {
  // A road of cost 1 dips south on diagonals; the straight row is dearer but looks nearer to
  // the heuristic, which counts each diagonal as two steps.
  paintCosts({"S1211211211", ".1.......1.", "..1.....1..", "...1...1...", "....111...."}, 5);
  const int32_t steps = [&] {
    EXPECT_EQ(window.setUp(GameMap, 0, 0, side, side, nullptr, 0, 0, vector_3d(), 0, 10,
                           table.data(), 1, 0, 8, 0),
              0);
    return window.calcPath(&path, nullptr, nullptr);
  }();
  const int32_t best = referenceCellCost(window, {});
  EXPECT_GT(steps, 0);
  EXPECT_EQ(celltest::routeFault(window, path), "");
  // The road costs 10; the search stops on the row at 13, within twice the optimum.
  EXPECT_EQ(best, 10);
  EXPECT_EQ(path.cost, 13);
  EXPECT_EQ(path.numSteps, 10);
}

TEST_F(MoveMapTest, AStartOnTheGoalIsNoRouteAndAGoalOutsideIsRefused) {
  EXPECT_EQ(route(5, 5, 5, 5), 0);
  EXPECT_EQ(path.numSteps, 0);
  const int32_t logged = pathLogCount();
  EXPECT_EQ(route(5, 5, 5, side * 3), 0);
  EXPECT_EQ(route(5, 5, -3, 3), 0);
  EXPECT_EQ(pathLogCount(), logged + 2);
  // A blocked goal is simply never reached.
  stage.setCell(7, 7, false);
  EXPECT_EQ(route(5, 5, 7, 7), 0);
  EXPECT_EQ(pathLogCount(), logged + 2);
}

TEST_F(MoveMapTest, ARouteOver200StepsKeepsTheStepsNearestTheStart) {
  // A corridor winding east and west along every other cell row: about 280 cells long.
  for (int32_t r = 0; r < side * 3; ++r)
    for (int32_t c = 0; c < side * 3; ++c)
      stage.setCell(r, c,
                    r % 2 == 0 || (r % 4 == 1 && c == side * 3 - 1) || (r % 4 == 3 && c == 0));
  const int32_t logged = pathLogCount();
  ASSERT_EQ(route(0, 0, 22, 23), maxMovePathSteps);
  EXPECT_EQ(pathLogCount(), logged + 1);
  // The kept part starts at the start (checked step by step) and ends on its own last cell.
  const _MovePathStep& last = path.stepList[maxMovePathSteps - 1];
  const int32_t lastRow = last.tileRow * 3 + last.cellRow;
  const int32_t lastCol = last.tileCol * 3 + last.cellCol;
  EXPECT_EQ(path.cost, window.cell(lastRow, lastCol).g);
  EXPECT_EQ(last.distanceToGoal, 0.0f);
  EXPECT_GT(window.cell(22, 23).g, path.cost);
}

TEST_F(MoveMapTest, AJumpOverAWallCostsExactlyTheJumpCostWhenJumpingOnBlocked) {
  wallColumn(11);
  EXPECT_EQ(route(6, 10, 6, 12), 0); // no jumps: the wall is whole
  JumpOnBlocked = 1;
  EXPECT_EQ(route(6, 10, 6, 12, 16, 7), 1);
  EXPECT_EQ(path.stepList[0].direction, 10); // east, two cells
  EXPECT_EQ(path.cost, 7);
  JumpOnBlocked = 0;
  EXPECT_EQ(route(6, 10, 6, 12, 16, 7), 1);
  EXPECT_EQ(path.cost, 2 + 7); // the cell's cost and the jump's
}

TEST_F(MoveMapTest, AWindowPastTheEdgeIsBlockedThereInEverySearch) {
  // The first search fills every cell as open ground.
  EXPECT_EQ(route(0, 0, 20, 20), 20);
  // The next window starts at tile 5, 5: its last two tiles each way lie off the map.
  ASSERT_EQ(window.setUp(GameMap, 5, 5, side, side, nullptr, 0, 0, vector_3d(), 8, 8, table.data(),
                         2, 0, 8, 0),
            0);
  for (int32_t r = 0; r < side * 3; ++r)
    for (int32_t c = 0; c < side * 3; ++c)
      EXPECT_EQ(window.cell(r, c).cost, r < 9 && c < 9 ? 2 : moveCellBlocked) << r << "," << c;
  EXPECT_EQ(window.calcPath(&path, nullptr, nullptr), 8);
  ASSERT_EQ(window.setUp(GameMap, 5, 5, side, side, nullptr, 0, 0, vector_3d(), 12, 3, table.data(),
                         2, 0, 8, 0),
            0);
  EXPECT_EQ(window.calcPath(&path, nullptr, nullptr), 0);
}

TEST_F(MoveMapTest, AWindowLargerThanTheCellsIsRefused) {
  MoveMap small;
  ASSERT_EQ(small.init(3, 3), 0);
  const int32_t logged = pathLogCount();
  EXPECT_EQ(small.setUp(GameMap, 0, 0, 4, 4, nullptr, 1, 1, vector_3d(), 11, 11, table.data(), 2, 0,
                        8, 0),
            -1);
  EXPECT_EQ(small.calcPath(&path, nullptr, nullptr), 0);
  EXPECT_EQ(pathLogCount(), logged + 1);
  // The same window fits.
  EXPECT_EQ(
      small.setUp(GameMap, 0, 0, 3, 3, nullptr, 1, 1, vector_3d(), 8, 8, table.data(), 2, 0, 8, 0),
      0);
  EXPECT_EQ(small.calcPath(&path, nullptr, nullptr), 7);
}

TEST_F(MoveMapTest, DistancesAreMetresAtEitherGameScale) {
  for (float scale : {1.0f, 3.34f}) {
    worldUnitsPerMeter = scale;
    metersPerWorldUnit = 1.0f / scale;
    vector_3d goal;
    ASSERT_EQ(route(4, 4, 4, 7), 3);
    const float cell = MetersPerCell / scale;
    EXPECT_NEAR(path.stepList[0].distanceToGoal, 2 * cell, 0.01f) << scale;
    EXPECT_NEAR(path.stepList[1].distanceToGoal, cell, 0.01f) << scale;
    EXPECT_EQ(path.stepList[2].distanceToGoal, 0.0f);
    ASSERT_EQ(route(4, 4, 7, 7), 3);
    EXPECT_NEAR(path.stepList[0].distanceToGoal, 2 * 1.41421f * cell, 0.01f) << scale;
    // The goal's centre in world units: the map's own conversion.
    mapCellToWorldPos(7, 7, goal);
    EXPECT_EQ(path.stepList[2].destination.x, goal.x);
    EXPECT_EQ(path.stepList[2].destination.y, goal.y);
  }
}

TEST_F(MoveMapTest, TheBuildersBridgeCellsAreClearedOnACopy) {
  std::vector<int32_t> saved(OverlayWeightTable, OverlayWeightTable + overlayCostCount);
  std::fill(OverlayWeightTable, OverlayWeightTable + overlayCostCount, 0);
  for (int32_t k = 0; k < 9; ++k)
    OverlayWeightTable[37 * 9 + k] = 10000; // a bridge tile closed to walking
  stage.tile(2, 2).setOverlay(37);
  const std::vector<int32_t> before(OverlayWeightTable, OverlayWeightTable + overlayCostCount);
  for (int32_t clear : {1, 0}) {
    ClearBridgeTiles = clear;
    ASSERT_EQ(window.setUp(GameMap, 0, 0, side, side, nullptr, 0, 0, vector_3d(), 1, 1, nullptr, 2,
                           0, 8, 0),
              0);
    window.calcPath(&path, nullptr, nullptr);
    for (int32_t k = 0; k < 9; ++k) {
      const bool middle = k % 3 == 1;
      EXPECT_EQ(window.cell(6 + k / 3, 6 + k % 3).cost, clear != 0 && middle ? 2 : 2 + 10000)
          << clear << " cell " << k;
    }
    EXPECT_TRUE(std::equal(before.begin(), before.end(), OverlayWeightTable));
  }
  std::copy(saved.begin(), saved.end(), OverlayWeightTable);
}

TEST_F(MoveMapTest, GatesAndMinesCountOnlyForARoutedUnit) {
  for (int32_t k = 0; k < 9; ++k) {
    table[67 * 9 + k] = 5;
    table[71 * 9 + k] = 7;
  }
  BigGameObject unit;
  struct Case {
    bool routed;
    int32_t alignment;
    int32_t overlay;
    uint32_t word1Bits; // mine warning and mine state bits
    int32_t centreCost; // clear cost 2
  } cases[] = {
      {false, 0, 67, 0, 2 + 5},              // no unit: the gate as it is
      {true, 1, 67, 0, 2 + 5},               // open to this side
      {true, -1, 67, 0, 2 + 7},              // the other side's form of the gate
      {true, 0, 67, 0, 2 + 20000},           // closed to a side of 0
      {false, 0, 0, 2u << 25, 2},            // no unit: no mine terms
      {true, -1, 0, 2u << 25, 2 + (2 << 2)}, // warning level 2 for alignment -1
      {true, 1, 0, 2u << 25, 2},             // the other side's warning
      {true, 1, 0, 1u << 27, 2 + (2 << 1)},  // warning 1 for the other side
      {true, -1, 0, 3u << 11, 1},            // mines (state 3) make it cheaper, not below 1
  };
  for (const Case& c : cases) {
    stage.tile(2, 2).setOverlay(c.overlay);
    stage.tile(2, 2).word1 = (stage.tile(2, 2).word1 & 0x7Fu) | c.word1Bits;
    unit.setAlignment(c.alignment);
    MovingObject = c.routed ? &unit : nullptr;
    ASSERT_EQ(window.setUp(GameMap, 0, 0, side, side, nullptr, 0, 0, vector_3d(), 1, 1,
                           table.data(), 2, 0, 8, 0),
              0);
    EXPECT_EQ(window.cell(7, 7).cost, c.centreCost)
        << c.routed << " " << c.alignment << " " << c.overlay << " " << c.word1Bits;
  }
}

// A unit whose pilot has a path of `moving` steps (none: no pilot).
class Standing : public BigGameObject {
public:
  Pilot* getPilot() override { return hasPilot ? &pilot : nullptr; }
  bool hasPilot = false;
  worldtest::FakePilot pilot;
  MovePath path;
};

// The units are placed after the window is filled: the search must see the cells they close,
// both as cells to enter and as the flank of a diagonal step.
TEST_F(MoveMapTest, TheSearchGoesAroundAStandingUnitAndNotPastItsCorner) {
  // From (4, 4) to (3, 5) is one diagonal step beside (3, 4), which is closed, and (4, 5).
  stage.setCell(3, 4, false);
  EXPECT_EQ(route(4, 4, 3, 5, 8, 0, pathMarkMovers), 1);
  Standing unit;
  vector_3d at;
  mapCellToWorldPos(4, 5, at);
  unit.setPosition(at);
  ObjectQueueNode list("VORN");
  list.head = &unit;
  aurelPactVornList = &list;
  const int32_t steps = route(4, 4, 3, 5, 8, 0, pathMarkMovers);
  EXPECT_GT(steps, 1);
  for (int32_t k = 0; k < steps; ++k) {
    const _MovePathStep& step = path.stepList[k];
    EXPECT_FALSE(step.tileRow * 3 + step.cellRow == 4 && step.tileCol * 3 + step.cellCol == 5)
        << "step " << k << " enters the unit's cell";
  }
  // Without the units marked the corner is open again.
  EXPECT_EQ(route(4, 4, 3, 5), 1);
  list.head = nullptr;
}

TEST_F(MoveMapTest, StandingUnitsCloseTheirCellsAndLeaveBridgesCrossable) {
  stage.tile(3, 3).setOverlay(38);
  struct Case {
    bool kesh, onBridge, hasPilot;
    int32_t pilotSteps;
    int32_t added; // to the cell's cost; -1: not marked
  } cases[] = {
      {false, false, false, 0, standingMoverCost}, {true, false, false, 0, standingMoverCost},
      {false, true, false, 0, bridgeMoverCost},    {true, true, false, 0, bridgeMoverCost},
      {false, false, true, 0, standingMoverCost},  {false, false, true, 4, -1},
  };
  for (const Case& c : cases) {
    Standing unit;
    unit.hasPilot = c.hasPilot;
    unit.path.numSteps = c.pilotSteps;
    unit.pilot.movePath = &unit.path;
    vector_3d at;
    mapCellToWorldPos(c.onBridge ? 10 : 4, c.onBridge ? 10 : 4, at);
    unit.setPosition(at);
    ObjectQueueNode list("VORN");
    list.head = &unit;
    (c.kesh ? keshVornList : aurelPactVornList) = &list;
    ASSERT_EQ(window.setUp(GameMap, 0, 0, side, side, nullptr, 0, 0, vector_3d(), 20, 20,
                           table.data(), 2, 0, 8, pathMarkMovers),
              0);
    const MoveMapCell& cell = c.onBridge ? window.cell(10, 10) : window.cell(4, 4);
    SCOPED_TRACE(testing::Message() << c.kesh << c.onBridge << c.hasPilot << c.pilotSteps);
    EXPECT_EQ(cell.cost, 2 + std::max(c.added, 0));
    EXPECT_EQ((cell.flags & moveCellOccupied) != 0, c.added >= 0);
    // The routed unit itself never stands in its own way.
    MovingObject = &unit;
    window.setUp(GameMap, 0, 0, side, side, nullptr, 0, 0, vector_3d(), 20, 20, table.data(), 2, 0,
                 8, pathMarkMovers);
    EXPECT_EQ(cell.flags & moveCellOccupied, 0u);
    MovingObject = nullptr;
    aurelPactVornList = keshVornList = nullptr;
    list.head = nullptr;
  }
}

// A door down the rows at absolute column 12 (area 4 west, area 5 east), rows 6 to 10.
int32_t fiveCellDoor(int32_t index, MoveMapDoor& out) {
  if (index != 3)
    return -1;
  out = {6, 12, 5, {4, 5}, 1};
  return 0;
}

TEST_F(MoveMapTest, DoorGoalsEndOneCellThroughTheDoor) {
  moveMapDoorSource = fiveCellDoor;
  wallColumn(13);
  for (int32_t r = 6; r < 11; ++r)
    stage.setCell(r, 13, true);
  struct Case {
    int32_t area, startR, startC;
    int32_t lastRow, lastCol, lastDirection, steps;
  } cases[] = {
      {4, 8, 4, 8, 13, 2, 9},  // from the west to the middle, out east
      {5, 8, 20, 8, 12, 6, 8}, // from the east, out west
      {4, 8, 12, 8, 13, 2, 1}, // already on the middle door cell: the single step through
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area * 100 + c.startC);
    ASSERT_EQ(window.setUp(GameMap, 0, 0, side, side, nullptr, c.startR, c.startC, c.area, 3,
                           nowhere, table.data(), 2, 0, 8, 0),
              0);
    EXPECT_EQ(GoalIsDoor, 1);
    int32_t goalCell[2] = {-1, -1};
    vector_3d goal;
    ASSERT_EQ(window.calcPath(&path, &goal, goalCell), c.steps);
    EXPECT_EQ(celltest::routeFault(window, path), "");
    EXPECT_EQ(goalCell[0], c.lastRow);
    EXPECT_EQ(goalCell[1], c.lastCol);
    EXPECT_EQ(path.stepList[c.steps - 1].direction, c.lastDirection);
    EXPECT_EQ(path.stepList[c.steps - 1].distanceToGoal, 0.0f);
    EXPECT_EQ(goal.x, path.goal.x);
    vector_3d centre;
    mapCellToWorldPos(c.lastRow, c.lastCol, centre);
    EXPECT_EQ(goal.x, centre.x);
    EXPECT_EQ(goal.y, centre.y);
  }
  // A target just across the door makes the door cell beside it the only goal.
  vector_3d across;
  mapCellToWorldPos(7, 13, across);
  ASSERT_EQ(window.setUp(GameMap, 0, 0, side, side, nullptr, 8, 4, 4, 3, across, table.data(), 2, 0,
                         8, 0),
            0);
  int32_t goals = 0;
  for (int32_t r = 6; r < 11; ++r)
    goals += (window.cell(r, 12).flags & moveCellGoal) != 0 ? 1 : 0;
  EXPECT_EQ(goals, 1);
  EXPECT_NE(window.cell(7, 12).flags & moveCellGoal, 0u);
  // Unknown doors are refused.
  EXPECT_EQ(window.setUp(GameMap, 0, 0, side, side, nullptr, 8, 4, 4, 9, nowhere, table.data(), 2,
                         0, 8, 0),
            -1);
  EXPECT_EQ(window.calcPath(&path, nullptr, nullptr), 0);
}

TEST_F(MoveMapTest, UnitsOnTheDoorTakeItsCellsAndAFullDoorIsNoGoal) {
  moveMapDoorSource = fiveCellDoor;
  std::vector<BigGameObject> units(5);
  ObjectQueueNode list("VORN");
  for (int32_t j = 0; j < 5; ++j) {
    vector_3d at;
    // Units on either column of the two-cell band.
    mapCellToWorldPos(6 + j, j % 2 == 0 ? 12 : 13, at);
    units[static_cast<size_t>(j)].setPosition(at);
    if (j > 0)
      units[static_cast<size_t>(j - 1)].next = &units[static_cast<size_t>(j)];
  }
  list.head = &units[1]; // four of the five cells taken
  keshVornList = &list;
  ASSERT_EQ(window.setUp(GameMap, 0, 0, side, side, nullptr, 8, 4, 4, 3, nowhere, table.data(), 2,
                         0, 8, 0),
            0);
  for (int32_t r = 6; r < 11; ++r)
    EXPECT_EQ((window.cell(r, 12).flags & moveCellGoal) != 0, r == 6) << r;
  // The far door cell costs more: the middle is preferred.
  EXPECT_EQ(window.cell(6, 12).cost, 2 + 2 * (2 / 2));
  list.head = &units[0];
  EXPECT_EQ(window.setUp(GameMap, 0, 0, side, side, nullptr, 8, 4, 4, 3, nowhere, table.data(), 2,
                         0, 8, 0),
            -1);
  for (BigGameObject& unit : units)
    unit.next = nullptr;
  list.head = nullptr;
}

TEST_F(MoveMapTest, TheDebugDumpShowsTheSearch) {
  stage.setCell(5, 6, false);
  ASSERT_EQ(route(5, 4, 5, 8), 4);
  testsupport::TempFolder folder("ironvale-movemap-");
  const std::string name = (folder.path / "movemap.dbg").string();
  File file;
  ASSERT_EQ(file.create(name.c_str()), 0);
  window.writeDebug(&file);
  file.close();
  const std::string text = testsupport::readFile(name);
  EXPECT_EQ(text.rfind("Time = ", 0), 0u);
  EXPECT_NE(text.find("Start = (5, 4)\nGoal = (5, 8)\nPARENT:\n"), std::string::npos);
  EXPECT_NE(text.find("MAP:\n"), std::string::npos);
  // Row 5 of the grid: the start, the closed cell, the goal on the route; four route cells.
  const size_t pathAt = text.find("PATH:\n");
  ASSERT_NE(pathAt, std::string::npos);
  size_t line = pathAt + 6;
  for (int32_t r = 0; r < 5; ++r)
    line = text.find('\n', line) + 1;
  EXPECT_EQ(text.substr(line + 4, 5),
            "S" + text.substr(line + 5, 1) + "#" + text.substr(line + 7, 1) + "*");
  EXPECT_EQ(std::count(text.begin() + static_cast<std::ptrdiff_t>(pathAt), text.end(), '*'), 4);
  EXPECT_EQ(std::count(text.begin(), text.end(), '-'), 3 * 7);
}

} // namespace

namespace {

TEST(MoveMapOpenList, AWindowOfMoreCellsThanTheClassicListIsSearchedWhole) {
  // 30 x 30 tiles: 8100 cells, all queued by a search for a goal it cannot reach.
  constexpr int32_t big = 30;
  celltest::MapStage stage(big);
  ASSERT_EQ(stage.start(std::vector<_MapTile>(big * big, celltest::openMapTile())), 0);
  // The corner cell walled off by its three neighbours.
  stage.setCell(88, 88, false);
  stage.setCell(88, 89, false);
  stage.setCell(89, 88, false);
  std::vector<int32_t> table = celltest::flatCostTable();
  MoveMap window;
  ASSERT_EQ(window.init(big, big), 0);
  const int32_t logged = pathLogCount();
  ASSERT_EQ(window.setUp(GameMap, 0, 0, big, big, nullptr, 0, 0, vector_3d(), 89, 89, table.data(),
                         1, 0, 8, 0),
            0);
  MovePath path;
  EXPECT_EQ(window.calcPath(&path, nullptr, nullptr), 0);
  EXPECT_EQ(pathLogCount(), logged);
  int32_t closed = 0;
  for (int32_t r = 0; r < big * 3; ++r)
    for (int32_t c = 0; c < big * 3; ++c)
      closed += (window.cell(r, c).flags & moveCellClosed) != 0 ? 1 : 0;
  EXPECT_EQ(closed, big * 3 * big * 3 - 4);
  // And the next search on it still finds its way.
  ASSERT_EQ(window.setUp(GameMap, 0, 0, big, big, nullptr, 0, 0, vector_3d(), 87, 89, table.data(),
                         1, 0, 8, 0),
            0);
  EXPECT_EQ(window.calcPath(&path, nullptr, nullptr), 89);
}

} // namespace
