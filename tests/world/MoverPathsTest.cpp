/*
 * Checks how a unit picks a goal, asks for a path, locks the cells ahead, steps aside when stuck
 * and notes that it is on a bridge. Two fakes stand in for the cell search and the long-range map:
 * the first records its arguments and gives back preset answers, so the tests judge the request
 * and not a route. The fixture builds an open map with an object map on top and places one unit
 * with a fake pilot. Positions are written as absolute cell rows and columns and split by 3 into
 * tile and cell. The tests aim global pointers at their own locals, so these must be cleared
 * before the next test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "FakePilot.h"
#include "TestMover.h"
#include "render/Terrain.h"
#include "world/MovePath.h"
#include "world/MoverPaths.h"
#include "world/MoverRules.h"
#include "world/ObjectMap.h"
#include "world/PathSearch.h"
#include "world/ScenarioMap.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

// A 30 x 30-tile map of 32 m vertices: cells of 10.67 world units.
constexpr int32_t side = 30;
constexpr float vertex = 32.0f;
// A tile is three cells wide, which is why rows and columns are divided by 3 throughout.
constexpr float cell = vertex / 3.0f;

// What the cell search was asked, and what it answers.
class FakeCellSearch : public CellPathSearch {
public:
  // One record serves both forms of setUp. Fields that a form is not given stay at -1, and
  // doorGoal tells which form was called.
  struct SetUp {
    int32_t ULr = -1, ULc = -1, height = -1, width = -1, startR = -1, startC = -1;
    int32_t goalR = -1, goalC = -1, area = -1, door = -1;
    const int32_t* costTable = nullptr;
    int32_t clearCost = -1, jumpCost = -1, numOffsets = -1;
    uint32_t params = 0;
    int32_t jumpOnBlocked = -1, findingEscape = -1;
    bool doorGoal = false;
  };
  int32_t setUp(ScenarioMap*, int32_t ULr, int32_t ULc, int32_t height, int32_t width, vector_3d*,
                int32_t startR, int32_t startC, vector_3d, int32_t goalR, int32_t goalC,
                const int32_t* costTable, int32_t clearCost, int32_t jumpCost, int32_t numOffsets,
                uint32_t params) override {
    // The values follow the field order of the struct, so a new field there must be added at the
    // same place in both lists. The two globals at the end are copied now because the unit sets
    // them for the set-up alone and has them back at 0 afterwards.
    last = {ULr,
            ULc,
            height,
            width,
            startR,
            startC,
            goalR,
            goalC,
            -1,
            -1,
            costTable,
            clearCost,
            jumpCost,
            numOffsets,
            params,
            JumpOnBlocked,
            FindingEscapePath,
            false};
    ++setUps;
    return setUpAnswer;
  }
  int32_t setUp(ScenarioMap*, int32_t ULr, int32_t ULc, int32_t height, int32_t width, vector_3d*,
                int32_t startR, int32_t startC, int32_t goalArea, int32_t goalDoor, vector_3d,
                const int32_t* costTable, int32_t clearCost, int32_t jumpCost, int32_t numOffsets,
                uint32_t params) override {
    // This form aims at a door of an area, so the goal cell is recorded as -1 and the area and
    // door take the values given.
    last = {ULr,
            ULc,
            height,
            width,
            startR,
            startC,
            -1,
            -1,
            goalArea,
            goalDoor,
            costTable,
            clearCost,
            jumpCost,
            numOffsets,
            params,
            JumpOnBlocked,
            FindingEscapePath,
            true};
    ++setUps;
    return setUpAnswer;
  }
  int32_t calcPath(MovePath*, vector_3d* goalWorldPos, int32_t* goalCell) override {
    ++searches;
    // The pointers are kept just to be compared: a test can tell whether the unit passed on the
    // caller's own array or something else.
    lastGoalCell = goalCell;
    lastGoalPos = goalWorldPos;
    return pathAnswer;
  }
  int32_t calcEscapePath(MovePath*, vector_3d* goalWorldPos, int32_t*) override {
    ++escapes;
    // A fixed position that a test can recognise when the unit hands the escape goal on to its
    // caller.
    if (goalWorldPos != nullptr)
      *goalWorldPos = vector_3d(1.0f, 2.0f, 3.0f);
    return pathAnswer;
  }

  SetUp last;
  int32_t setUps = 0, searches = 0, escapes = 0;
  int32_t* lastGoalCell = nullptr;
  vector_3d* lastGoalPos = nullptr;
  // A path answer of 7 differs from both failure answers, 0 and -999, so it proves that the
  // search's result was passed through. It has nothing to do with area 7 below.
  int32_t setUpAnswer = 0, pathAnswer = 7;
};

// A long-range map of square sectors that only answers the sector questions.
class FakeAreaSearch : public AreaPathSearch {
public:
  int32_t calcArea(int32_t, int32_t) override { return 0; }
  int32_t getPathCost(int32_t, int32_t) override { return 0; }
  int32_t calcPath(int32_t, int32_t, _GlobalPathStep*) override { return 0; }
  int32_t calcPath(const vector_3d&, const vector_3d&, _GlobalPathStep*) override { return 0; }
  void closeArea(int32_t) override {}
  void openDoor(int32_t) override {}
  void closeDoor(int32_t) override {}
  int32_t getSectorDim() override { return dim; }
  int32_t getAreaSector(int32_t area, int32_t& row, int32_t& col) override {
    // One area is known, and it lies in sector (1, 2). With sectors of ten tiles its window starts
    // at tile (10, 20). For other areas the row and column are left untouched.
    if (area != knownArea)
      return -1;
    row = 1;
    col = 2;
    return 0;
  }
  vector_3d getDoorWorldPos(int32_t, int32_t, const int32_t*) override { return vector_3d(); }
  int32_t dim = 10;
  int32_t knownArea = 7;
};

// A unit whose jumps and jumping are set by the test.
class PathMover : public TestMover {
public:
  float getJumpRange(int32_t* range, int32_t* cost) override {
    *range = jumpRange;
    *cost = jumpCost;
    return 0.0f;
  }
  int32_t isJumping(vector_3d*) override { return jumping; }
  // This jumpRange hides the one TestMover has; the unit's code gets at it through getJumpRange
  // above.
  int32_t jumpRange = 12, jumpCost = 30, jumping = 0;
};

class MoverPathsTest : public MoverTest {
protected:
  void SetUp() override {
    MoverTest::SetUp();
    // The terrain size comes before the map, and the map before the object map, which is
    // initialised from it.
    setTerrainSize(1, side, vertex);
    startOpenMap();
    GameObjectMap = new ObjectMap;
    GameObjectMap->init(GameMap);
    resetMoverRules();
    // All ground costs nothing to begin with, so any weight a test finds is one it set. Each
    // overlay type owns nine entries in a row, one per cell of a tile: type 12 starts at 108.
    std::fill(std::begin(OverlayWeightTable), std::end(OverlayWeightTable), 0);
    for (int32_t t = 0; t < overlayTypeCount; ++t)
      OverlayWeightIndex[t] = 9 * t;
    // Five tiles to each side of the start tile make the window of 11 that the path test expects.
    SimpleMovePathRange = 5;
    unit.pilot = &pilot;
    pilot.vehicle = &unit;
    unit.maxSpeed = 9.0f;
  }
  void TearDown() override {
    // The unit is a member and lives longer than the object map, so it is taken out before the map
    // is deleted.
    GameObjectMap->removeObject(&unit);
    delete GameObjectMap;
    GameObjectMap = nullptr;
    // These may still point at search objects on the stack of the test that has just ended.
    PathFindMap = nullptr;
    GlobalMoveMap = nullptr;
    JumpOnBlocked = FindingEscapePath = 0;
    MoverTest::TearDown();
  }
  static void scale(float unitsPerMetre) {
    // The two factors are kept as each other's reciprocal; changing one alone would make
    // conversions there and back disagree.
    worldUnitsPerMeter = unitsPerMetre;
    metersPerWorldUnit = 1.0f / unitsPerMetre;
  }
  // Centre of an absolute cell, z = 0.
  static vector_3d at(int32_t row, int32_t col) {
    vector_3d centre;
    mapCellToWorldPos(row, col, centre);
    return centre;
  }
  // Cell (31, 31) is in tile (10, 10), and its number within the tile is 1 x 3 + 1 = 4.
  static _MapTile& tileOf(int32_t row, int32_t col) { return *GameMap->tileAt(row / 3, col / 3); }
  static void close(int32_t row, int32_t col) {
    tileOf(row, col).setPassable((row % 3) * 3 + col % 3, 0);
  }
  static int32_t locked(int32_t row, int32_t col) {
    return GameMap->getCellPathLocked(row / 3, col / 3, row % 3, col % 3);
  }
  static std::set<std::pair<int32_t, int32_t>> lockedCells() {
    // Goes over all 90 x 90 cells instead of the expected ones, so a lock set in the wrong place
    // shows up too.
    std::set<std::pair<int32_t, int32_t>> cells;
    for (int32_t r = 0; r < side * 3; ++r)
      for (int32_t c = 0; c < side * 3; ++c)
        if (locked(r, c) != 0)
          cells.insert({r, c});
    return cells;
  }
  void place(int32_t row, int32_t col) {
    unit.position = at(row, col);
    // A unit that is not on the object map yet has no object position and has to be added; after
    // that it is only moved.
    if (unit.getObjPosition() == nullptr)
      GameObjectMap->addObject(&unit);
    else
      GameObjectMap->updateObject(&unit);
  }
  // A straight path east from the cell after (row, col).
  static void eastPath(MovePath& path, int32_t row, int32_t col, int32_t steps) {
    path.clear();
    for (int32_t i = 0; i < steps; ++i) {
      _MovePathStep& step = path.stepList[i];
      // The first step is the cell next to the unit, so the unit's own cell is not part of the
      // path. The steps get no destination, as the lock tests need just the tile and cell.
      const int32_t c = col + 1 + i;
      step.tileRow = static_cast<int16_t>(row / 3);
      step.cellRow = static_cast<int16_t>(row % 3);
      step.tileCol = static_cast<int16_t>(c / 3);
      step.cellCol = static_cast<int16_t>(c % 3);
    }
    path.init(steps);
  }

  PathMover unit;
  FakePilot pilot;
};

TEST_F(MoverPathsTest, OffsetGoalsWalkBackToPassableGround) {
  // The expected places are in world units and the same at both scales, so a walk that mixed up
  // metres and world units would fail at 3.34.
  for (float s : {1.0f, 3.34f}) {
    scale(s);
    // A building: tile (10, 10) closed; the goal a fifth of a cell east of its centre.
    for (int32_t cellIndex = 0; cellIndex < 9; ++cellIndex)
      GameMap->tileAt(10, 10)->setPassable(cellIndex, 0);
    // The closed tile covers rows and columns 30 to 32. The start lies to its west, so the walk
    // back from the goal leaves the block on that side.
    const vector_3d start = at(31, 10), inside = at(31, 31) + vector_3d(0.2f * cell, 0, 0);
    const vector_3d open = at(31, 40);
    // The goal is 3.2 cells beyond the map's east edge.
    const vector_3d offEast(Terrain::metersMapSide * 0.5f + 3.2f * cell, at(31, 80).y, 0.0f);
    struct Case {
      const char* what;
      vector_3d start, goal;
      vector_3d expected; // x and y; NaN x: only "on passable ground inside the map"
    } cases[] = {
        {"open goal", start, open, open},
        {"same place", start, vector_3d(start.x, start.y, 50.0f), start},
        // The block's west edge is 1.7 cells from the goal: the first passable half-cell
        // sample is the 4th, the answer one step beyond it.
        {"inside a building", start, inside, inside - vector_3d(2.5f * cell, 0, 0)},
        {"off the east edge", at(31, 80), offEast, vector_3d(NAN, 0, 0)},
    };
    for (const Case& c : cases) {
      vector_3d result(-1, -1, -1);
      EXPECT_EQ(unit.calcOffsetMoveGoal(c.start, c.goal, result), 0);
      // Here a range is enough: east of the centre of column 88, short of the edge after column
      // 89, and on passable ground. The goal is drawn in to the rim of the map, not far inland.
      if (std::isnan(c.expected.x)) {
        EXPECT_LT(result.x, Terrain::metersMapSide * 0.5f) << c.what;
        EXPECT_GT(result.x, at(31, 88).x) << c.what;
        EXPECT_EQ(GameMap->cellPassable(result), 1) << c.what;
      } else {
        EXPECT_NEAR(result.x, c.expected.x, 0.01f) << c.what << " at " << s;
        EXPECT_NEAR(result.y, c.expected.y, 0.01f) << c.what << " at " << s;
      }
    }
  }
}

TEST_F(MoverPathsTest, RequestFlagsShortCutTheGoalSearch) {
  // Tile (4, 4) raised: the short step's point lies on it; the offset vector's ground is flat.
  const float savedLevel = Terrain::metersPerElevLevel;
  Terrain::metersPerElevLevel = 8.0f;
  // The four corner points of tile (4, 4) are raised alike. The short step ends just on that
  // tile's east edge, so the points at column 5 must be high for the ground there to be high.
  GameMap->tileAt(4, 4)->word0 |= 20u << 7;
  GameMap->tileAt(4, 5)->word0 |= 20u << 7;
  GameMap->tileAt(5, 4)->word0 |= 20u << 7;
  GameMap->tileAt(5, 5)->word0 |= 20u << 7;
  place(13, 10);
  unit.position.z = 5.0f;
  const vector_3d own = unit.position, goal = at(13, 70);
  vector_3d result(-1, -2, -3);
  // With this flag the goal is copied as it is, without looking at the ground.
  EXPECT_EQ(unit.calcMoveGoal(nullptr, goal, 0, 0, 0, 0, result, moveGoalNoSearch), 0);
  EXPECT_EQ(result.x, goal.x);
  result = vector_3d(-1, -2, -3);
  // Just the height differs from the unit's place, so there is no direction along the ground to
  // step in. The answer keeps the -1 it was filled with.
  unit.calcMoveGoal(nullptr, vector_3d(own.x, own.y, 99.0f), 0, 0, 0, 0, result, moveGoalShortStep);
  EXPECT_EQ(result.x, -1.0f) << "a short step toward its own place leaves the answer";
  unit.calcMoveGoal(nullptr, goal, 0, 0, 0, 0, result, moveGoalShortStep);
  // A short step is one and a half vertices long, 48 units, measured toward the goal and not to
  // it.
  const vector_3d point(own.x + 1.5f * vertex, own.y, 0.0f);
  EXPECT_NEAR(result.x, point.x, 0.01f);
  EXPECT_NEAR(result.y, own.y, 0.01f);
  const float ground = GameMap->getTerrainElevation(point);
  EXPECT_GT(ground, 0.0f);
  // Makes sure the next check can tell the two apart: a height looked up at the offset from the
  // unit, instead of at the point itself, would be a different one.
  EXPECT_NE(ground, GameMap->getTerrainElevation(point - own));
  EXPECT_NEAR(result.z, own.z + ground, 0.01f);
  // No target: the goal itself (open ground).
  unit.calcMoveGoal(nullptr, goal, 0, 0, 0, 0, result, 0);
  EXPECT_NEAR(result.x, goal.x, 0.01f);
  Terrain::metersPerElevLevel = savedLevel;
}

TEST_F(MoverPathsTest, AnAttackerKeepsItsRangeAndALineOfFire) {
  BigGameObject target;
  const int32_t goalRow = 46, goalCol = 46;
  target.setPosition(at(goalRow, goalCol));
  pilot.orderCode = 16;
  pilot.attackRangeCode = 0;
  struct Case {
    const char* what;
    float scale;
    uint32_t flags;
    bool wall;
    int32_t row, col; // the chosen cell
  } cases[] = {
      // The ring 7 - 3 = 4 cells out; its cell nearest the unit (10 cells west) wins.
      {"ring of 4", 1.0f, 0, false, goalRow, goalCol - 4},
      {"ring of 4, scale 3.34", 3.34f, 0, false, goalRow, goalCol - 4},
      {"exact order: ring of 7", 1.0f, moveGoalExact, false, goalRow, goalCol - 7},
      {"exact order, scale 3.34", 3.34f, moveGoalExact, false, goalRow, goalCol - 7},
      // A cell that blocks fire two cells west of the goal: the best cell has no line of
      // fire; of the two next ones of equal score the later in row order is taken.
      {"blocked best cell", 1.0f, 0, true, goalRow + 1, goalCol - 3},
  };
  for (const Case& c : cases) {
    scale(c.scale);
    // The attack distance is given in metres, so the cell is converted first. Seven and a half
    // cells leave half a cell of margin, so rounding at either scale cannot turn the ring of 7
    // into 6 or 8.
    const float cellMetres = cell * metersPerWorldUnit;
    pilot.attackDistance = 7.5f * cellMetres;
    // Written for every case, so a wall left by an earlier case is opened again.
    tileOf(goalRow, goalCol - 2).setLOS(((goalRow) % 3) * 3 + (goalCol - 2) % 3, c.wall ? 0 : 1);
    place(goalRow, goalCol - 10);
    vector_3d result;
    unit.calcMoveGoal(&target, target.getPosition(), 0, 0, 0, 0, result, c.flags);
    const vector_3d expected = at(c.row, c.col);
    EXPECT_NEAR(result.x, expected.x, 0.01f) << c.what;
    EXPECT_NEAR(result.y, expected.y, 0.01f) << c.what;
    // The ring scores 500 less the distance to the unit.
    const int32_t ring = (c.flags & moveGoalExact) != 0 ? 7 : 4;
    // The window starts six tiles, or 18 cells, before the target's tile, and the target is cell 1
    // of that tile, hence 19. The ring of 4 is six cells from the unit and scores 494, the ring of
    // 7 scores 497. With the wall the best cell keeps its 494: the line of fire decides the
    // choice, not the score.
    EXPECT_EQ(goalMap[18 + 1][18 + 1 - ring], 500 - (10 - ring)) << c.what;
  }
}

TEST_F(MoverPathsTest, TheGroundAndTheMapEdgeScoreTheGoalWindow) {
  BigGameObject target;
  target.setPosition(at(4, 4)); // tile (1, 1): the window reaches five tiles off the map
  pilot.orderCode = 10;
  pilot.attackRangeCode = 0;
  pilot.attackDistance = -1.0f; // the default ring of 2
  // Weight class 0 with 675 entries per class, overlay type 12 with nine per type, then cell 4,
  // the middle of the tile. On tile (2, 2) that is the absolute cell (7, 7).
  OverlayWeightTable[0 * 675 + 12 * 9 + 4] = 300;
  GameMap->tileAt(2, 2)->setOverlay(12);
  close(7, 8);
  place(4, 10);
  vector_3d result;
  unit.calcMoveGoal(&target, target.getPosition(), 0, 0, 0, 0, result, 0);
  // Window origin is tile (-5, -5): window cell (r, c) is absolute (r - 15, c - 15).
  auto score = [](int32_t row, int32_t col) { return goalMap[row + 15][col + 15]; };
  // The distance is counted in rows plus columns, here 3 + 3 = 6, and is taken off every score, so
  // of two equal cells the nearer one wins.
  const int32_t ownDistanceOpen = std::abs(7 - 4) + std::abs(7 - 10);
  // The ring of 2 around the goal.
  EXPECT_EQ(score(4, 6), 500 - 4);
  EXPECT_EQ(score(5, 5), 500 + 100 - (1 + 5)) << "the ring and the goal block";
  // Row -1 is off the map. The window still holds a score for it, so low that such a cell loses to
  // ground on the map.
  EXPECT_EQ(score(-1, 4), -10000 - (5 + 6));
  EXPECT_EQ(score(7, 7), -300 - ownDistanceOpen);
  // Cell (7, 6) is one column farther from the unit and so scores one less for distance, which
  // explains the + 1.
  EXPECT_EQ(score(7, 7) - score(7, 6), -300 + 1) << "the overlay's centre cell costs 300";
  EXPECT_EQ(score(7, 8) - score(6, 8), -10000 - 1) << "a closed cell";
  // The chosen cell is open ground on the map.
  EXPECT_EQ(GameMap->cellPassable(result), 1);
}

TEST_F(MoverPathsTest, PathSearchesGetTheUnitsWindowCostAndJumps) {
  FakeCellSearch search;
  FakeAreaSearch areas;
  PathFindMap = &search;
  GlobalMoveMap = &areas;
  MovePath path;
  const vector_3d start = at(2 * 3 + 1, 5 * 3 + 2), goal = at(12, 27);
  int32_t out[2] = {0, 0};
  struct Case {
    const char* what;
    float scale, speed;
    // The cost is the time to cross one cell, times 50, with the fraction cut off: 59.3 becomes
    // 59, and 17.7 becomes 17 at scale 3.34. At 1000 m/s it is 0.53 and falls to 0, which is
    // treated like standing still: no set-up and an answer of 0.
    int32_t cost; // 0: no search
  } speeds[] = {
      {"9 m/s at scale 1", 1.0f, 9.0f, 59}, // 10.67 m / 9 m/s x 50
      {"9 m/s at scale 3.34", 3.34f, 9.0f, 17},
      {"standing", 1.0f, 0.0f, 0},
      {"below one", 1.0f, 1000.0f, 0},
  };
  for (const Case& c : speeds) {
    scale(c.scale);
    unit.maxSpeed = c.speed;
    // Counted afresh for each case, so one set-up means this call made it.
    search.setUps = 0;
    const int32_t answer = unit.calcMovePath(&path, 1, start, goal, out, 0x40);
    EXPECT_EQ(answer, c.cost == 0 ? 0 : 7) << c.what;
    EXPECT_EQ(search.setUps, c.cost == 0 ? 0 : 1) << c.what;
    if (c.cost != 0) {
      EXPECT_EQ(search.last.clearCost, c.cost) << c.what;
    }
  }
  scale(1.0f);
  unit.maxSpeed = 9.0f;
  // The cost table handed to the search should then begin two classes in, at 2 x 675.
  unit.setOverlayWeightClass(2);
  // Mode 1: the square of 11 tiles, clamped at the north and west edges; no out pointer.
  unit.calcMovePath(&path, 1, start, goal, out, 0x40);
  // The start is in tile (2, 5). Five tiles back gives row -3, moved to 0, and column 0. The
  // height stays 11 after the move, and with the window at the map's corner the start cell keeps
  // its absolute numbers.
  EXPECT_EQ(search.last.ULr, 0);
  EXPECT_EQ(search.last.ULc, 0);
  EXPECT_EQ(search.last.height, 11);
  EXPECT_EQ(search.last.width, 11);
  EXPECT_EQ(search.last.startR, 7);
  EXPECT_EQ(search.last.startC, 17);
  EXPECT_EQ(search.last.goalR, 12);
  EXPECT_EQ(search.last.goalC, 27);
  EXPECT_EQ(search.last.costTable, &OverlayWeightTable[2 * 675]);
  EXPECT_EQ(search.last.params, 0x40u);
  EXPECT_NE(search.lastGoalCell, out);
  EXPECT_EQ(DebugMovePathType, 1);
  // Another mode: the long-range sector of the start, the caller's out pointer.
  const vector_3d far = at(12 * 3 + 1, 25 * 3);
  unit.calcMovePath(&path, 2, far, goal, out, 0);
  EXPECT_EQ(search.last.ULr, 10);
  EXPECT_EQ(search.last.ULc, 20);
  EXPECT_EQ(search.last.height, 10);
  EXPECT_EQ(search.last.startR, 2 * 3 + 1);
  EXPECT_EQ(search.last.startC, 5 * 3);
  EXPECT_EQ(search.lastGoalCell, out);
  EXPECT_EQ(DebugMovePathType, 2);
  // The area form: the area's sector; refused set-ups and unknown areas answer -999.
  vector_3d goalOut;
  // The fake puts area 7 in sector (1, 2), so the window again starts at (10, 20). The goal
  // position and cell pointers go to the search as the caller gave them.
  EXPECT_EQ(unit.calcMovePath(&path, far, 7, 3, goal, &goalOut, out, 0), 7);
  EXPECT_TRUE(search.last.doorGoal);
  EXPECT_EQ(search.last.ULr, 10);
  EXPECT_EQ(search.last.ULc, 20);
  EXPECT_EQ(search.last.area, 7);
  EXPECT_EQ(search.last.door, 3);
  EXPECT_EQ(search.lastGoalPos, &goalOut);
  EXPECT_EQ(unit.calcMovePath(&path, far, 8, 3, goal, &goalOut, out, 0), -999);
  // A window the search cannot set up is never searched.
  search.setUpAnswer = -1;
  const int32_t searched = search.searches;
  // The two forms report a refused set-up differently, -999 for the area form and 0 for the other.
  // In both cases the search counter must stand still.
  EXPECT_EQ(unit.calcMovePath(&path, far, 7, 3, goal, &goalOut, out, 0), -999);
  EXPECT_EQ(unit.calcMovePath(&path, 1, start, goal, out, 0), 0);
  EXPECT_EQ(search.searches, searched);
  search.setUpAnswer = 0;
  // Without the long-range map there are no sectors to take a window from, so both forms fail
  // before asking for a set-up.
  GlobalMoveMap = nullptr;
  EXPECT_EQ(unit.calcMovePath(&path, 2, far, goal, out, 0), 0);
  EXPECT_EQ(unit.calcMovePath(&path, far, 7, 3, goal, &goalOut, out, 0), -999);
  // The escape search: FindingEscapePath only around the set-up, the goal found handed out.
  vector_3d escape;
  EXPECT_EQ(unit.calcEscapePath(&path, start, goal, out, 0, escape), 7);
  EXPECT_EQ(search.last.findingEscape, 1);
  EXPECT_EQ(FindingEscapePath, 0);
  EXPECT_EQ(escape.z, 3.0f);
  unit.maxSpeed = 0.0f;
  // A unit that cannot move gets no escape search, and the goal is overwritten with -999999, so
  // the position found by the earlier call does not linger in it.
  EXPECT_EQ(unit.calcEscapePath(&path, start, goal, out, 0, escape), 0);
  EXPECT_EQ(escape.x, -999999.0f);
}

TEST_F(MoverPathsTest, JumpsDependOnTheTeamAndInfantryTargets) {
  FakeCellSearch search;
  PathFindMap = &search;
  MovePath path;
  // From the unit at column 20 one target is 5 cells off and the other 60.
  BigGameObject near, far;
  near.setPosition(at(20, 25));
  far.setPosition(at(20, 80));
  place(20, 20);
  // Range 8 at cost 0 is the fixed pair; 12 and 30 come from the unit's own getJumpRange. The last
  // row has the fixed pair and still jumps when blocked, so that flag is decided separately from
  // the range.
  struct Case {
    const char* what;
    int32_t objectClass, homeTeam;
    GameObject* lastTarget;
    int32_t range, cost, jumpOnBlocked;
  } cases[] = {
      {"home team", MoverClass, 1, nullptr, 8, 0, 0},
      {"computer's unit", MoverClass, 0, nullptr, 12, 30, 0},
      {"infantry near its target", ZozazudidClass, 0, &near, 8, 0, 0},
      {"infantry far from its target", ZozazudidClass, 0, &far, 12, 30, 1},
      {"infantry without a target", ZozazudidClass, 1, nullptr, 8, 0, 1},
  };
  for (const Case& c : cases) {
    scale(1.0f);
    unit.objectClass = c.objectClass;
    pilot.homeTeam = c.homeTeam;
    pilot.lastTarget = c.lastTarget;
    unit.calcMovePath(&path, 1, unit.position, at(22, 22), nullptr, 0);
    EXPECT_EQ(search.last.numOffsets, c.range) << c.what;
    EXPECT_EQ(search.last.jumpCost, c.cost) << c.what;
    EXPECT_EQ(search.last.jumpOnBlocked, c.jumpOnBlocked) << c.what;
    // The global is set for the set-up alone; if it stayed on, the next unit's search would
    // inherit it.
    EXPECT_EQ(JumpOnBlocked, 0) << c.what;
  }
  unit.objectClass = MoverClass;
}

TEST_F(MoverPathsTest, PathLocksCoverTheirDiameterOnTheMap) {
  using Cells = std::set<std::pair<int32_t, int32_t>>;
  // Cells before row or column 0 are left out, but the far edge is not checked, which is why the
  // case at the far corner builds its own set.
  auto square = [](int32_t row, int32_t col, int32_t reach) {
    Cells cells;
    for (int32_t r = row - reach; r <= row + reach; ++r)
      for (int32_t c = col - reach; c <= col + reach; ++c)
        if (r >= 0 && c >= 0)
          cells.insert({r, c});
    return cells;
  };
  // The counter is global and may already hold reports from earlier, so differences are compared.
  const int32_t reportsBefore = badPathLockReports();
  struct Case {
    const char* what;
    int32_t tileRow, tileCol, cellRow, cellCol, diameter;
    Cells expected;
    int32_t reports;
  } cases[] = {
      {"one cell", 5, 5, 1, 1, 1, {{16, 16}}, 0},
      // Cell (0, 0) of tile (5, 5) also locks (2, 2) of tile (4, 4), (2, 0) and (2, 1) of the
      // tile above and (0, 2) and (1, 2) of the tile to the left.
      {"3 across a tile corner", 5, 5, 0, 0, 3, square(15, 15, 1), 0},
      {"5 across", 5, 5, 1, 1, 5, square(16, 16, 2), 0},
      {"3 at the map corner", 0, 0, 0, 0, 3, square(0, 0, 1), 0},
      {"5 at the far corner", side - 1, side - 1, 2, 2, 5,
       [] {
         // Five across around the last cell, (89, 89), would reach to 91; what remains on the map
         // is the block from 87 to 89.
         Cells cells;
         for (int32_t r = 3 * side - 3; r < 3 * side; ++r)
           for (int32_t c = 3 * side - 3; c < 3 * side; ++c)
             cells.insert({r, c});
         return cells;
       }(),
       0},
      {"an unknown size locks one cell", 5, 5, 1, 1, 4, {{16, 16}}, 1},
  };
  for (const Case& c : cases) {
    const int32_t before = badPathLockReports();
    unit.setPathLock(c.tileRow, c.tileCol, c.cellRow, c.cellCol, 1, c.diameter);
    EXPECT_EQ(lockedCells(), c.expected) << c.what;
    EXPECT_EQ(badPathLockReports() - before, c.reports) << c.what;
    // Releasing takes the same diameter as locking, and no cell may stay locked.
    unit.setPathLock(c.tileRow, c.tileCol, c.cellRow, c.cellCol, 0, c.diameter);
    EXPECT_TRUE(lockedCells().empty()) << c.what;
  }
  // The unknown size is reported twice, once when locking and once when releasing.
  EXPECT_EQ(badPathLockReports() - reportsBefore, 2);
  // The neighbour question crosses tile edges the same way.
  GameMap->setCellPathLocked(4, 4, 2, 2, 1);
  // Direction 7 is north-west: from (15, 15) to (14, 14), the last cell of tile (4, 4). Direction
  // 0 leads to (14, 15), which is free. A neighbour off the map counts as not locked.
  EXPECT_EQ(unit.getAdjacentCellPathLocked(5, 5, 0, 0, 7), 1);
  EXPECT_EQ(unit.getAdjacentCellPathLocked(5, 5, 0, 0, 0), 0);
  EXPECT_EQ(unit.getAdjacentCellPathLocked(0, 0, 0, 0, 7), 0) << "off the map";
}

TEST_F(MoverPathsTest, RangeLocksHoldTheNextStepsOfThePath) {
  MovePath path;
  pilot.movePath = &path;
  struct Case {
    const char* what;
    // The number held is the smallest of the depth, 10 and the steps left: from step 2 of 5 with
    // depth 8 it is 3. A step that is already locked ends the run with -1, but the steps before it
    // stay held.
    int32_t steps, curStep, depth, lockedStep; // lockedStep: a step already locked, or -1
    int32_t answer, held;
  } cases[] = {
      {"depth 3", 15, 0, 3, -1, 0, 3},
      {"from the current step", 15, 4, 3, -1, 0, 3},
      {"never more than 10", 15, 0, 12, -1, 0, 10},
      {"cut at the last step", 5, 2, 8, -1, 0, 3},
      {"stops at a lock", 15, 0, 6, 3, -1, 3},
      {"empty path", 0, 0, 6, -1, 0, 0},
  };
  for (const Case& c : cases) {
    eastPath(path, 40, 10, c.steps);
    path.curStep = c.curStep;
    if (c.lockedStep >= 0)
      GameMap->setCellPathLocked(40 / 3, (11 + c.lockedStep) / 3, 40 % 3, (11 + c.lockedStep) % 3,
                                 1);
    EXPECT_EQ(unit.setPathRangeLock(1, c.depth), c.answer) << c.what;
    EXPECT_EQ(unit.numRangeLocks, c.held) << c.what;
    // The lock the test set itself is still on the map, so it is counted on top of the unit's own.
    EXPECT_EQ(static_cast<int32_t>(lockedCells().size()), c.held + (c.lockedStep >= 0 ? 1 : 0))
        << c.what;
    for (int32_t i = 0; i < c.held; ++i)
      EXPECT_EQ(locked(40, 11 + c.curStep + i), 1) << c.what << " step " << i;
    // Locking again first releases the old list; lock 0 releases it.
    unit.setPathRangeLock(0, 0);
    EXPECT_EQ(unit.numRangeLocks, 0);
    // Releasing gives back just the cells on the unit's own list; this lock was not on it, so the
    // test has to remove it.
    if (c.lockedStep >= 0)
      GameMap->setCellPathLocked(40 / 3, (11 + c.lockedStep) / 3, 40 % 3, (11 + c.lockedStep) % 3,
                                 0);
    EXPECT_TRUE(lockedCells().empty()) << c.what;
  }
  // Without a path there is nothing to lock or to ask about, and all three calls answer 0.
  pilot.movePath = nullptr;
  EXPECT_EQ(unit.setPathRangeLock(1, 3), 0);
  EXPECT_EQ(unit.getPathRangeLock(3, nullptr), 0);
  EXPECT_EQ(unit.getPathRangeBlocked(3, nullptr), 0);
}

TEST_F(MoverPathsTest, UpdatingLocksFollowsYieldingAndJumps) {
  MovePath path;
  pilot.movePath = &path;
  place(40, 10);
  // A depth of 2 plus the unit's own cell makes the 3 cells expected for a unit that walks on.
  unit.rangeLockDepth = 2;
  struct Case {
    const char* what;
    // A negative time means the unit is not yielding. Yielding gives up the steps ahead but keeps
    // the ground it stands on, and a jumping machine holds nothing at all.
    float yieldTime;
    int32_t objectClass, jumping;
    size_t lockedCount;
  } cases[] = {
      {"walking on", -1.0f, MoverClass, 0, 3},
      {"yielding: only its own cell", 12.0f, MoverClass, 0, 1},
      {"a walking machine in a jump", -1.0f, BattleVornClass, 1, 0},
      {"a walking machine on the ground", -1.0f, BattleVornClass, 0, 3},
  };
  for (const Case& c : cases) {
    eastPath(path, 40, 10, 6);
    pilot.yieldTime = c.yieldTime;
    unit.objectClass = c.objectClass;
    unit.jumping = c.jumping;
    unit.updatePathLock(1);
    EXPECT_EQ(lockedCells().size(), c.lockedCount) << c.what;
    // The jump is over before the release, so each case gives up its locks as a unit on the
    // ground.
    unit.jumping = 0;
    unit.updatePathLock(0);
    EXPECT_TRUE(lockedCells().empty()) << c.what;
  }
  unit.objectClass = MoverClass;
}

TEST_F(MoverPathsTest, BounceMovesToTheFirstFreeNeighbour) {
  place(40, 40);
  const vector_3d home = unit.position;
  // North, north-east and east are locked, impassable or priced out; south-east is free.
  GameMap->setCellPathLocked(39 / 3, 40 / 3, 39 % 3, 40 % 3, 1);
  // The neighbours are tried clockwise from north, and each of the first three is ruled out in a
  // different way, so all three checks are needed to reach the fourth.
  close(39, 41);
  tileOf(40, 41).setOverlay(20);
  // Type 20, cell 1 x 3 + 2: entry 185. The overlay covers the whole tile, including the free cell
  // (41, 41), but the price is set for the east cell alone.
  OverlayWeightTable[20 * 9 + (40 % 3) * 3 + 41 % 3] = 10000;
  GameMap->setCellPathLocked(40 / 3, 40 / 3, 40 % 3, 40 % 3, 1); // its own cell
  // The answer is the direction taken: 3 is south-east, from (40, 40) to (41, 41).
  EXPECT_EQ(unit.bounceToAdjCell(), 3);
  EXPECT_NEAR(unit.position.x, at(41, 41).x, 0.01f);
  EXPECT_NEAR(unit.position.y, at(41, 41).y, 0.01f);
  // The object map must follow the move, or the unit would still be looked up in its old cell.
  EXPECT_EQ(unit.getObjPosition()->cellR, 41);
  EXPECT_EQ(unit.getObjPosition()->cellC, 41);
  EXPECT_EQ(pilot.pathPauses, 1);
  EXPECT_EQ(locked(40, 40), 0) << "the old lock is released";
  EXPECT_EQ(locked(41, 41), 1) << "and taken again at the new place";
  // Every neighbour locked or closed: nothing moves.
  for (int32_t dir = 0; dir < 8; ++dir) {
    const int32_t r = 41 + rowShift[dir], c = 41 + colShift[dir];
    // Closed and locked cells alternate around the new place, so every direction is ruled out by
    // one check or the other.
    if (dir % 2 == 0)
      close(r, c);
    else
      GameMap->setCellPathLocked(r / 3, c / 3, r % 3, c % 3, 1);
  }
  const vector_3d before = unit.position;
  EXPECT_EQ(unit.bounceToAdjCell(), -1);
  EXPECT_EQ(unit.position.x, before.x);
  // Still the one pause from the first move: a bounce that finds no room must not stop the path
  // again.
  EXPECT_EQ(pilot.pathPauses, 1);
  EXPECT_NE(home.x, before.x);
}

TEST_F(MoverPathsTest, BridgesStartTheHustleClock) {
  scenarioTime = 42.0f;
  struct Case {
    int32_t overlay;
    float hustle;
  } cases[] = {{0, -999.0f}, {37, 42.0f}, {40, 42.0f}, {41, -999.0f}, {55, 42.0f}, {58, 42.0f}};
  // 37 and 40 start the clock and 41 does not; 55 and 58 do as well. Cell (10, 10) is in tile (3,
  // 3), and the clock goes back to -999 each time, so a value left by the last overlay cannot
  // pass.
  for (const Case& c : cases) {
    unit.hustleTime = -999.0f;
    GameMap->tileAt(3, 3)->setOverlay(c.overlay);
    place(10, 10);
    unit.updateHustleTime();
    EXPECT_EQ(unit.hustleTime, c.hustle) << c.overlay;
  }
}

} // namespace
} // namespace worldtest
