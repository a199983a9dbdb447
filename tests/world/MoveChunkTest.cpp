// A unit's movement record: what build takes from the unit's two paths, the trip through the
// packed word, and the words that lead off the map.

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "FakePilot.h"
#include "TestMover.h"
#include "support/FailureCapture.h"
#include "world/ChunkDebug.h"
#include "world/MoveChunk.h"
#include "world/MovePath.h"
#include "world/ScenarioMap.h"

namespace worldtest {
namespace {

// Counts cells across the whole map. A tile is 3 by 3 cells, so row 31 is tile row 10, cell row 1.
struct Cell {
  int32_t row;
  int32_t col;
};

// A step of the search: 0-7 neighbour offsets, 8 and above jumps.
struct Step {
  Cell cell;
  uint8_t direction = 0;
};

// Splits whole-map cells into the tile and cell parts a path step stores; column 31 becomes tile
// 10, cell 1. The current step may equal the number of steps, which stands for a used-up path.
void fillPath(MovePath& path, const std::vector<Step>& steps, int32_t curStep,
              int32_t globalStep = -1) {
  path.clear();
  for (size_t i = 0; i < steps.size(); ++i) {
    _MovePathStep& step = path.stepList[i];
    step.tileRow = static_cast<int16_t>(steps[i].cell.row / 3);
    step.tileCol = static_cast<int16_t>(steps[i].cell.col / 3);
    step.cellRow = static_cast<int16_t>(steps[i].cell.row % 3);
    step.cellCol = static_cast<int16_t>(steps[i].cell.col % 3);
    step.direction = steps[i].direction;
  }
  path.init(static_cast<int32_t>(steps.size()));
  path.curStep = curStep;
  path.globalStep = globalStep;
}

// The reverse of fillPath for a record: an entry holds tile row, tile column, cell row and cell
// column, in that order.
std::vector<Cell> entries(const MoveChunk& chunk) {
  std::vector<Cell> cells;
  for (int32_t i = 0; i < chunk.numSteps; ++i)
    cells.push_back({chunk.stepPos[i][0] * 3 + chunk.stepPos[i][2],
                     chunk.stepPos[i][1] * 3 + chunk.stepPos[i][3]});
  return cells;
}

bool operator==(const Cell& a, const Cell& b) { return a.row == b.row && a.col == b.col; }

// Lets a failed comparison print the cells as coordinates.
std::ostream& operator<<(std::ostream& out, const Cell& c) {
  return out << "(" << c.row << ", " << c.col << ")";
}

class MoveChunkTest : public MoverTest {
protected:
  void SetUp() override {
    MoverTest::SetUp();
    startOpenMap();
    // Sends the dump of differing or bad records to the test's own folder, where readDump looks
    // for it.
    setChunkDebugFolder(folder.path.string().c_str());
    unit = makeMover(BattleVornClass);
    unit->pilot = &pilot;
    pilot.vehicle = unit;
  }
  void TearDown() override {
    // The pilot belongs to the fixture, so the unit lets go of it before the base fixture takes
    // the unit down.
    unit->pilot = nullptr;
    setChunkDebugFolder(nullptr);
    MoverTest::TearDown();
  }
  void standOn(Cell cell) {
    mapTileCellToWorldPos(cell.row / 3, cell.col / 3, cell.row % 3, cell.col % 3, unit->position);
  }
  std::string readDump() {
    std::ifstream in(folder.path / "mvchunk.dbg");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The record survives pack and unpack unchanged.
  void expectRoundTrip(MoveChunk& chunk) {
    chunk.pack(unit);
    MoveChunk back;
    // Only the packed word is copied, so whatever the second record holds after unpack came
    // through those 32 bits.
    back.data = chunk.data;
    back.unpack(unit);
    EXPECT_EQ(MoveChunkUnpackErr, 0);
    EXPECT_EQ(back.equalTo(unit, chunk), 1);
  }

  TestMover* unit = nullptr;
  FakePilot pilot;
};

TEST(MoveChunkTables, NeighboursFollowTheRowAndColumnShifts) {
  for (int32_t cell = 0; cell < 9; ++cell)
    for (int32_t dir = 0; dir < 8; ++dir) {
      // From tile (5, 5): the neighbour's absolute cell is one shift away.
      const int32_t row = 15 + cell / 3, col = 15 + cell % 3;
      // The four numbers are the tile shift in row and column and then the new cell. From cell 0
      // in direction 0, row 15 becomes 14, which is tile 4, cell 2: a shift of -1 and a cell row
      // of 2.
      const int32_t* adj = adjCellTable[cell][dir];
      EXPECT_EQ((5 + adj[0]) * 3 + adj[2], row + rowShift[dir]) << cell << " " << dir;
      EXPECT_EQ((5 + adj[1]) * 3 + adj[3], col + colShift[dir]) << cell << " " << dir;
      // The way back from a shift to its direction; adding 1 turns shifts of -1 to 1 into indexes
      // 0 to 2.
      EXPECT_EQ(deltaDir[rowShift[dir] + 1][colShift[dir] + 1], dir);
    }
}

// A record holds up to four entries, each a neighbour of the one before. Entry 0 is the unit's own
// cell, unless the path's next step is no neighbour of it; then the record starts at that step. A
// step onto the unit's own cell is not repeated. Entries stop before a jump or a gap, and go on
// into the next path only if its global step follows the first path's.
TEST_F(MoveChunkTest, BuildTakesTheStepsItCanCarry) {
  const Cell at{30, 30};
  const struct {
    const char* name;
    std::vector<Step> path;
    int32_t curStep;
    int32_t globalStep;
    std::vector<Step> next;
    int32_t nextGlobalStep;
    std::vector<Cell> expected;
    std::vector<int32_t> directions;
  } cases[] = {
      {"standing still", {}, 0, -1, {}, -1, {at}, {}},
      {"walking east",
       {{{30, 31}}, {{30, 32}}, {{30, 33}}, {{30, 34}}},
       0,
       -1,
       {},
       -1,
       {at, {30, 31}, {30, 32}, {30, 33}},
       {2, 2, 2}},
      {"standing on the next step",
       {{{30, 30}}, {{29, 30}}, {{28, 31}}, {{27, 32}}},
       0,
       -1,
       {},
       -1,
       {at, {29, 30}, {28, 31}, {27, 32}},
       {0, 1, 1}},
      {"next step no neighbour",
       {{{35, 35}}, {{36, 36}}},
       0,
       -1,
       {},
       -1,
       {{35, 35}, {36, 36}},
       {3}},
      {"from the current step",
       {{{30, 31}}, {{31, 31}}, {{32, 31}}},
       1,
       -1,
       {},
       -1,
       {at, {31, 31}, {32, 31}},
       {3, 4}},
      {"past the end", {{{30, 31}}}, 1, -1, {}, -1, {at}, {}},
      {"stops before a jump",
       {{{30, 31}}, {{30, 35}, 9}, {{30, 36}}},
       0,
       -1,
       {},
       -1,
       {at, {30, 31}},
       {2}},
      {"stops before a gap", {{{31, 29}}, {{33, 29}}}, 0, -1, {}, -1, {at, {31, 29}}, {5}},
      {"jump as the next step", {{{30, 31}, 8}}, 0, -1, {}, -1, {at}, {}},
      {"next leg continues",
       {{{30, 29}}},
       0,
       2,
       {{{30, 28}}, {{30, 27}}, {{30, 26}}},
       3,
       {at, {30, 29}, {30, 28}, {30, 27}},
       {6, 6, 6}},
      {"next leg is not the following one",
       {{{30, 29}}},
       0,
       2,
       {{{30, 28}}},
       4,
       {at, {30, 29}},
       {6}},
      {"no leg before the first", {{{30, 29}}}, 0, -1, {{{30, 28}}}, 0, {at, {30, 29}}, {6}},
      {"next leg from a used-up path", {{{30, 29}}}, 1, 0, {{{31, 30}}}, 1, {at, {31, 30}}, {4}},
      {"a full path leaves the next leg",
       {{{30, 31}}, {{30, 32}}, {{30, 33}}},
       0,
       0,
       {{{30, 34}}},
       1,
       {at, {30, 31}, {30, 32}, {30, 33}},
       {2, 2, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    standOn(at);
    MovePath path, next;
    fillPath(path, c.path, c.curStep, c.globalStep);
    // The next leg starts at its first step, and its global step decides whether it is taken: 3
    // follows 2, but 4 does not, nor does 0 follow -1.
    fillPath(next, c.next, 0, c.nextGlobalStep);
    MoveChunk chunk;
    chunk.build(unit, &path, &next);
    EXPECT_EQ(entries(chunk), c.expected);
    // Directions lie between entries, so there is one fewer; a standing unit has one entry and no
    // direction.
    std::vector<int32_t> directions(chunk.stepRelPos, chunk.stepRelPos + chunk.numSteps - 1);
    EXPECT_EQ(directions, c.directions);
    expectRoundTrip(chunk);
  }
}

TEST_F(MoveChunkTest, RunFollowsThePilotsMoveOrders) {
  standOn({3, 3});
  MoveChunk chunk;
  chunk.build(unit, nullptr, nullptr);
  EXPECT_EQ(chunk.run, 0);
  pilot.moveRun = 1;
  chunk.build(unit, nullptr, nullptr);
  EXPECT_EQ(chunk.run, 1);
  expectRoundTrip(chunk);
  // Without a pilot there are no move orders to ask, and the unit counts as walking.
  unit->pilot = nullptr;
  chunk.build(unit, nullptr, nullptr);
  EXPECT_EQ(chunk.run, 0);
}

TEST_F(MoveChunkTest, TheFarCornerRoundTripsAndWordsOffTheMapAreRefused) {
  // The word's fields for entry 0 at (row, col) with four entries, run set, the directions.
  const auto word = [](int32_t row, int32_t col, int32_t d0, int32_t d1, int32_t d2) {
    // From the top: ten bits of row, ten of column, two for the number of entries less one, the
    // run bit and three directions of three bits. The 3 at bit 10 therefore means four entries.
    return static_cast<uint32_t>(row) << 22 | static_cast<uint32_t>(col) << 12 | 3u << 10 |
           1u << 9 | static_cast<uint32_t>(d0) << 6 | static_cast<uint32_t>(d1) << 3 |
           static_cast<uint32_t>(d2);
  };
  // Unpacking walks the directions from entry 0. From (719, 719), 7, 0 and 6 lead to (718, 718),
  // (717, 718) and (717, 717). A step off the map ends the walk and keeps the entries before it,
  // so (0, 5) going east and then north keeps two. With entry 0 itself off the map, at 720 or
  // above, none are kept.
  const struct {
    uint32_t data;
    int32_t err;
    std::vector<Cell> expected;
  } cases[] = {
      {word(719, 719, 7, 0, 6), 0, {{719, 719}, {718, 718}, {717, 718}, {717, 717}}},
      {word(0, 0, 3, 4, 2), 0, {{0, 0}, {1, 1}, {2, 1}, {2, 2}}},
      // Across tile edges both ways.
      {word(2, 3, 5, 1, 3), 0, {{2, 3}, {3, 2}, {2, 3}, {3, 4}}},
      // North-east from the far corner leaves the map: entry 0 is kept.
      {word(719, 719, 1, 2, 3), moveChunkOffMap, {{719, 719}}},
      {word(0, 5, 2, 0, 0), moveChunkOffMap, {{0, 5}, {0, 6}}},
      {word(720, 3, 0, 0, 0), moveChunkOffMap, {}},
      {word(3, 1023, 0, 0, 0), moveChunkOffMap, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    MoveChunk chunk;
    chunk.data = c.data;
    chunk.unpack(unit);
    EXPECT_EQ(MoveChunkUnpackErr, c.err);
    EXPECT_EQ(entries(chunk), c.expected);
    // The run bit is read even from a word that is refused.
    EXPECT_EQ(chunk.run, 1);
    if (c.err == 0) {
      MoveChunk again = chunk;
      // Cleared so that the match below can come only from pack building the word anew.
      again.data = 0;
      again.pack(unit);
      EXPECT_EQ(again.data, c.data);
    }
  }
}

TEST_F(MoveChunkTest, AStandingUnitPacksOneEntry) {
  standOn({100, 200});
  MoveChunk chunk;
  chunk.build(unit, unit->position);
  chunk.pack(unit);
  // With one entry, no run and no directions the lower twelve bits are zero, leaving just the row
  // and the column.
  EXPECT_EQ(chunk.data, 100u << 22 | 200u << 12);
  MoveChunk back;
  back.data = chunk.data;
  back.unpack(unit);
  EXPECT_EQ(back.numSteps, 1);
  EXPECT_EQ(entries(back), (std::vector<Cell>{{100, 200}}));
}

TEST_F(MoveChunkTest, DifferencesAndBadRecordsWriteTheDump) {
  standOn({10, 10});
  MoveChunk a, b;
  a.build(unit, unit->position);
  b.build(unit, unit->position);
  EXPECT_EQ(a.equalTo(unit, b), 1);
  // The two records now differ in nothing but this flag, which is enough to make them unequal and
  // write the dump.
  b.run = 1;
  EXPECT_EQ(a.equalTo(unit, b), 0);
  std::string dump = readDump();
  EXPECT_NE(dump.find("Mover = Test Mover ("), std::string::npos) << dump;
  // Cell (10, 10) is tile (3, 3), cell (1, 1).
  EXPECT_NE(dump.find("Mover Obj Pos = [3, 3, 1, 1]\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\nCHUNK1\nstepPos[0] = (3, 3, 1, 1)\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("run = F\n\nCHUNK2\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("run = T\n"), std::string::npos) << dump;

  // Only a record of 1-4 neighbour entries on the map is packed; the others are reported.
  MoveChunk bad = a;
  bad.numSteps = 0;
  EXPECT_THROW(bad.pack(unit), FailureRaised);
  bad = a;
  bad.numSteps = 2;
  // A direction has to lie in 0 to 7, the range its three bits can carry.
  bad.stepRelPos[0] = -2;
  EXPECT_THROW(bad.pack(unit), FailureRaised);
  // The dump is read after the exception, so pack has to write it before it raises the failure.
  EXPECT_NE(readDump().find("stepRelPos = -2, 0, 0\n"), std::string::npos);
}

} // namespace
} // namespace worldtest
