// A unit's path: the range questions about the steps ahead, the path-count marks, rebuilding
// from a movement record and the distance left.

#include <climits>
#include <vector>

#include "GameMapFixture.h"
#include "world/MoveChunk.h"
#include "world/MovePath.h"
#include "world/PathSearch.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

// The long-range map as the path asks it: the area of a tile is row x 100 + column.
class TileAreas : public AreaPathSearch {
public:
  // Tile (1, 2), the bridge on the test path, therefore comes back as area 102, the number the
  // bridge column of the range table expects.
  int32_t calcArea(int32_t row, int32_t col) override { return row * 100 + col; }
  int32_t getPathCost(int32_t, int32_t) override { return 0; }
  int32_t calcPath(int32_t, int32_t, _GlobalPathStep*) override { return 0; }
  int32_t calcPath(const vector_3d&, const vector_3d&, _GlobalPathStep*) override { return 0; }
  void closeArea(int32_t) override {}
  void openDoor(int32_t) override {}
  void closeDoor(int32_t) override {}
  int32_t getSectorDim() override { return 10; }
  int32_t getAreaSector(int32_t, int32_t&, int32_t&) override { return -1; }
  vector_3d getDoorWorldPos(int32_t, int32_t, const int32_t*) override { return vector_3d(); }
};

class MovePathTest : public GameMapTest {
protected:
  // The base fixture is set up first; every tile then starts as open ground, so whatever blocks a
  // path was put there by the test itself.
  void SetUp() override {
    GameMapTest::SetUp();
    startMap(std::vector<_MapTile>(mapSide * mapSide, openTile()));
  }
  // The range test points this global at an object on its own stack, so it must not survive into
  // the next test.
  void TearDown() override {
    GlobalMoveMap = nullptr;
    GameMapTest::TearDown();
  }
  // Steps along absolute cell row `row` from column 0, one per column.
  static void walkRow(MovePath& path, int32_t row, int32_t count) {
    // The old path is cleared before its steps are overwritten, because clearing has to find the
    // tiles that the old steps had marked.
    path.clear();
    for (int32_t i = 0; i < count; ++i) {
      _MovePathStep& step = path.stepList[i];
      // An absolute cell splits into tile and cell by 3: row 4 is tile row 1, cell row 1, and step
      // 7 lies in tile column 2, cell column 1.
      step.tileRow = static_cast<int16_t>(row / 3);
      step.cellRow = static_cast<int16_t>(row % 3);
      step.tileCol = static_cast<int16_t>(i / 3);
      step.cellCol = static_cast<int16_t>(i % 3);
      mapTileCellToWorldPos(step.tileRow, step.tileCol, step.cellRow, step.cellCol,
                            step.destination);
      // Ten per step still to go, 0 at the last. With six steps, step 2 holds 30 and step 4 holds
      // 10, the remainders the distance test adds.
      step.distanceToGoal = static_cast<float>(count - 1 - i) * 10.0f;
    }
    path.init(count);
  }
  // The counts lie in one flat array, row after row, with one entry per tile rather than per cell.
  int32_t pathCount(int32_t row, int32_t col) {
    return GameMap->pathMap[static_cast<size_t>(row * mapSide + col)];
  }
};

TEST_F(MovePathTest, RangeQueriesLookAtTheirStepsOnly) {
  // Ten steps along cell row 4 (tile row 1): columns 0-2 tile 0, 3-5 tile 1, 6-8 tile 2, 9 tile
  // 3. Step 4 is walled, step 7 locked; tile 2 is a bridge, tile 3 a closed gate, tile 1 an
  // open one.
  wall(1, 1, 4);
  GameMap->setCellPathLocked(1, 2, 1, 1, 1);
  tile(1, 2).setOverlay(38);
  tile(1, 3).setOverlay(70);
  tile(1, 1).setOverlay(69);
  TileAreas areas;
  GlobalMoveMap = &areas;
  MovePath path;
  walkRow(path, 4, 10);
  // A start of -1 means the current step. With 2 here, {-1, 2} looks at steps 2 and 3 and misses
  // the wall on step 4, while {-1, 3} just takes it in.
  path.curStep = 2;

  // The end counts as reached when the range runs past the last step: {8, 5} does, {9, 1} stops
  // exactly on step 9 and does not. The last three columns hold the first hit or -1. The INT_MAX
  // rows would overflow if start and count were simply added, and a start of -5 must not be read
  // as the current step.
  const struct {
    int32_t start, n;
    int32_t locked, reachedEnd, blocked, bridge, gate, onTile1;
  } cases[] = {
      {-1, 2, 0, 0, 0, -1, -1, 3},       {-1, 3, 0, 0, 1, -1, -1, 3},
      {0, 4, 0, 0, 0, -1, -1, 3},        {5, 2, 0, 0, 0, 102, -1, 5},
      {5, 3, 1, 0, 0, 102, -1, 5},       {8, 5, 0, 1, 0, 102, 9, -1},
      {9, 1, 0, 0, 0, -1, 9, -1},        {10, 1, 0, 1, 0, -1, -1, -1},
      {0, 0, 0, 0, 0, -1, -1, -1},       {-1, INT_MAX, 1, 1, 1, 102, 9, 3},
      {INT_MAX, 5, 0, 1, 0, -1, -1, -1}, {-5, 3, 0, 0, 0, -1, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << ", " << c.n);
    // No query answers -7, so a call that forgot to write its out value would show, even where 0
    // is expected.
    int32_t reachedEnd = -7;
    EXPECT_EQ(path.isLocked(c.start, c.n, &reachedEnd), c.locked);
    EXPECT_EQ(reachedEnd, c.reachedEnd);
    reachedEnd = -7;
    EXPECT_EQ(path.isBlocked(c.start, c.n, &reachedEnd), c.blocked);
    EXPECT_EQ(reachedEnd, c.reachedEnd);
    EXPECT_EQ(path.crossesBridge(c.start, c.n), c.bridge);
    EXPECT_EQ(path.crossesClosedGate(c.start, c.n), c.gate);
    EXPECT_EQ(path.crossesTile(c.start, c.n, 1, 1), c.onTile1);
  }

  // Without the long-range map a bridge has no area; the valid steps bound every query.
  GlobalMoveMap = nullptr;
  EXPECT_EQ(path.crossesBridge(0, 10), -1);
  // The path still has ten steps, but this count is the limit the queries use. The wall on step 4
  // falls just outside steps 0 to 3, so nothing is blocked and the end is reported.
  path.numStepsWhenNotPaused = 4;
  int32_t reachedEnd = 0;
  EXPECT_EQ(path.isBlocked(0, 10, &reachedEnd), 0);
  EXPECT_EQ(reachedEnd, 1);
}

TEST_F(MovePathTest, LocksAndPathCountsComeOffAgain) {
  MovePath path;
  walkRow(path, 7, 5);
  // The current step is 0 here, so steps 0 to 2 get locked. Step 2 is cell (1, 2) of tile (2, 0),
  // which is looked up in the map directly below.
  path.lock(-1, 3, 1);
  EXPECT_EQ(path.isLocked(0, 3, nullptr), 1);
  EXPECT_EQ(path.isLocked(3, 2, nullptr), 0);
  EXPECT_EQ(GameMap->getCellPathLocked(2, 0, 1, 2), 1);
  path.lock(0, 3, 0);
  EXPECT_EQ(path.isLocked(0, 5, nullptr), 0);

  // Five steps over tiles (2, 0) and (2, 1): three and two.
  path.mark();
  // The second call must change nothing: a path that is already marked would otherwise count 6 and
  // 4, and a single clear could not bring the tiles back to 0.
  path.mark();
  EXPECT_EQ(pathCount(2, 0), 3);
  EXPECT_EQ(pathCount(2, 1), 2);
  path.target = vector_3d(1.0f, 2.0f, 3.0f);
  path.globalStep = 4;
  // Clearing takes the marks off the map as well as dropping the steps, but it leaves the target
  // as it was.
  path.clear();
  EXPECT_EQ(pathCount(2, 0), 0);
  EXPECT_EQ(pathCount(2, 1), 0);
  EXPECT_EQ(path.numSteps, 0);
  EXPECT_EQ(path.marked, 0);
  EXPECT_EQ(path.globalStep, -1);
  EXPECT_EQ(path.target.y, 2.0f);
}

TEST_F(MovePathTest, ARecordBecomesAPathOfCellCentres) {
  MoveChunk chunk;
  // The record starts at cell row 12, column 5 and then goes one cell south-east and one east.
  // That gives (12, 5), (13, 6) and (13, 7), written below as tile row, tile column, cell row and
  // cell column.
  chunk.data = 12u << 22 | 5u << 12 | 2u << 10 | 3u << 6 | 2u << 3;
  chunk.unpack(nullptr);
  ASSERT_EQ(MoveChunkUnpackErr, 0);
  MovePath path;
  // A longer path that is already under way is put in first, so the checks show that the record
  // replaces the step counts and sets the current step back to 0.
  walkRow(path, 0, 20);
  path.curStep = 7;
  path.setMoveChunk(chunk);
  EXPECT_EQ(path.numSteps, 3);
  EXPECT_EQ(path.numStepsWhenNotPaused, 3);
  EXPECT_EQ(path.curStep, 0);
  EXPECT_EQ(path.cost, -1);
  EXPECT_EQ(path.globalStep, -1);
  const int32_t cells[3][4] = {{4, 1, 0, 2}, {4, 2, 1, 0}, {4, 2, 1, 1}};
  for (int32_t i = 0; i < 3; ++i) {
    const _MovePathStep& step = path.stepList[i];
    EXPECT_EQ(step.tileRow, cells[i][0]);
    EXPECT_EQ(step.tileCol, cells[i][1]);
    EXPECT_EQ(step.cellRow, cells[i][2]);
    EXPECT_EQ(step.cellCol, cells[i][3]);
    const vector_3d centre = cellCentre(cells[i][0], cells[i][1], cells[i][2], cells[i][3]);
    EXPECT_EQ(step.destination.x, centre.x);
    EXPECT_EQ(step.destination.y, centre.y);
    EXPECT_EQ(step.destination.z, 0.0f);
    EXPECT_EQ(step.distanceToGoal, 0.0f);
  }
  EXPECT_EQ(path.goal.x, path.stepList[2].destination.x);
  EXPECT_EQ(path.goal.y, path.stepList[2].destination.y);
  // Asks for one step more than the path has; the missing fourth must not count as blocked.
  EXPECT_EQ(path.isBlocked(-1, 4, nullptr), 0);
}

TEST_F(MovePathTest, DistanceLeftIsTheGroundDistanceInMetresPlusTheRest) {
  MovePath path;
  walkRow(path, 1, 6);
  path.curStep = 2;
  for (const float gameScale : {1.0f, 3.34f}) {
    SCOPED_TRACE(gameScale);
    worldUnitsPerMeter = gameScale;
    metersPerWorldUnit = 1.0f / gameScale;
    // 3 and 4 world units away across, high above the terrain's zero.
    const vector_3d at = path.stepList[2].destination + vector_3d(3.0f, 4.0f, 50.0f);
    // The height of 50 is left out: 3 and 4 across make 5 world units, which are divided by the
    // scale. The 30 stored in step 2 is already in metres and is added undivided, so scale 3.34
    // gives about 31.5.
    EXPECT_FLOAT_EQ(path.getDistanceLeft(at, -1), 5.0f / gameScale + 30.0f);
    const vector_3d near4 = path.stepList[4].destination + vector_3d(6.0f, -8.0f, 0.0f);
    EXPECT_FLOAT_EQ(path.getDistanceLeft(near4, 4), 10.0f / gameScale + 10.0f);
  }
  // A current step at the maximum has no step to measure to, so the answer is 0.
  path.curStep = maxMovePathSteps;
  EXPECT_EQ(path.getDistanceLeft(vector_3d(), -1), 0.0f);
}

} // namespace
} // namespace worldtest
