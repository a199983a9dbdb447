// The walking machine's move record: built from the pilot's path for the other players, a
// received one turned into the path the copy walks, refused words that leave the map, and the
// one-frame correction that puts a copy that strayed beyond the warp distance on its cell.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SampleMapScope.h"
#include "VornMoveFixture.h"
#include "units/BattleVornFireRules.h"
#include "world/MoveChunk.h"
#include "world/ScenarioMap.h"

namespace unitstest {
namespace {

using worldtest::FakePilot;

std::vector<std::string> logged;
void keepLine(const char* line) { logged.emplace_back(line); }

class VornMoveRecordTest : public VornMoveTest {
protected:
  void SetUp() override {
    VornMoveTest::SetUp();
    map = std::make_unique<SampleMapScope>(3.34f);
    ASSERT_TRUE(map->started());
  }
  void TearDown() override {
    map.reset();
    VornMoveTest::TearDown();
  }

  // A path through the cells, each step knowing its tile and cell.
  MovePath* cellPath(FakePilot& driver, const std::vector<vector_3d>& cells) {
    MovePath* path = layPath(driver, {});
    path->init(static_cast<int32_t>(cells.size()));
    for (size_t i = 0; i < cells.size(); ++i) {
      const int32_t step = static_cast<int32_t>(i);
      path->setDestination(step, cells[i]);
      int32_t where[4] = {};
      worldCoordToMapCoord(cells[i], where[0], where[1], where[2], where[3]);
      path->stepList[i].tileRow = static_cast<int16_t>(where[0]);
      path->stepList[i].tileCol = static_cast<int16_t>(where[1]);
      path->stepList[i].cellRow = static_cast<int16_t>(where[2]);
      path->stepList[i].cellCol = static_cast<int16_t>(where[3]);
      path->stepList[i].direction = 0;
    }
    path->curStep = 0;
    driver.moveOrders.paths[0] = path;
    return path;
  }

  std::unique_ptr<SampleMapScope> map;
  FakePilot pilot;
};

TEST_F(VornMoveRecordTest, TheRecordOfAWalkBecomesTheCopysPathAndWordsOffTheMapAreRefused) {
  BattleVorn* unit = walker(pilot);
  ASSERT_NE(unit, nullptr);
  std::vector<vector_3d> cells;
  for (int32_t i = 0; i < 4; ++i) {
    vector_3d at;
    mapTileCellToWorldPos(30, 30 + (i + 1) / 3, 1, (1 + i) % 3, at);
    cells.push_back(at);
  }
  mapTileCellToWorldPos(30, 30, 1, 0, unit->position);
  cellPath(pilot, cells);
  pilot.moveRun = 1;
  EXPECT_EQ(unit->buildMoveChunk(), 0);
  const uint32_t word = unit->moveChunk.data;
  EXPECT_EQ(unit->moveChunk.numSteps, 4);
  EXPECT_EQ(unit->moveChunk.run, 1);

  // The copy on another machine walks the record, heading for the last entry it stands by.
  FakePilot copyPilot;
  BattleVorn* copy = walker(copyPilot);
  ASSERT_NE(copy, nullptr);
  MovePath* copyPath = layPath(copyPilot, {});
  copy->position = cells[1];
  EXPECT_EQ(copy->handleMoveChunk(word), 0);
  EXPECT_EQ(copy->newMoveChunk, 1);
  EXPECT_EQ(copy->moveChunk.run, 1);
  ASSERT_EQ(copyPath->numSteps, 4);
  for (int32_t i = 1; i < 4; ++i) {
    EXPECT_NEAR(copyPath->stepList[i].destination.x, cells[i - 1].x, 0.01f) << i;
    EXPECT_NEAR(copyPath->stepList[i].destination.y, cells[i - 1].y, 0.01f) << i;
  }
  EXPECT_EQ(copyPath->curStep, 3);
  copy->position = vector_3d(-5000.0f, -5000.0f, 0.0f);
  EXPECT_EQ(copy->handleMoveChunk(word), 0);
  EXPECT_EQ(copyPath->curStep, 0);

  // Words the map cannot hold are refused whole: the record, its mark and the path stay.
  struct Refused {
    const char* what;
    uint32_t word;
  };
  const Refused refused[] = {
      {"start beyond the map's rows", 1000u << 22 | 5u << 12},
      {"start beyond the map's columns", 5u << 22 | 1000u << 12},
      {"second entry north off the top row", 0u << 22 | 5u << 12 | 1u << 10 | 0u << 6},
      {"last entry off the top row", 0u << 22 | 5u << 12 | 3u << 10 | 4u << 6 | 0u << 3 | 0u},
  };
  for (const Refused& r : refused) {
    copy->newMoveChunk = 0;
    EXPECT_NE(copy->handleMoveChunk(r.word), 0) << r.what;
    EXPECT_EQ(copy->newMoveChunk, 0) << r.what;
    EXPECT_EQ(copy->moveChunk.data, word) << r.what;
    EXPECT_EQ(copyPath->numSteps, 4) << r.what;
  }

  // Without a path the record is the machine's own cell.
  pilot.moveOrders.paths[0] = nullptr;
  pilot.movePath = nullptr;
  EXPECT_EQ(unit->buildMoveChunk(), 0);
  EXPECT_EQ(unit->moveChunk.numSteps, 1);
  int32_t own[4] = {};
  worldCoordToMapCoord(unit->position, own[0], own[1], own[2], own[3]);
  for (int32_t k = 0; k < 4; ++k)
    EXPECT_EQ(unit->moveChunk.stepPos[0][k], own[k]) << k;
}

TEST_F(VornMoveRecordTest, ACopyBeyondTheWarpDistanceIsPutOnTheRecordsCellOnce) {
  BattleVorn* unit = walker(pilot);
  ASSERT_NE(unit, nullptr);
  ASSERT_FLOAT_EQ(WarpFactor, 50.0f);
  const FireLogSink savedSink = setFireLogSink(keepLine);
  vector_3d cell;
  mapTileCellToWorldPos(4, 4, 1, 1, cell);
  struct Case {
    float away; // world units east of the cell's centre
    int32_t jumpReported;
    bool warps;
  };
  const Case cases[] = {
      {60.0f, 0, true},
      {-51.0f, 0, true},
      {40.0f, 0, false},
      {49.9f, 0, false},
      // The owner reports a jump: the machine flies its own arc there.
      {60.0f, 1, false},
  };
  for (const Case& c : cases) {
    unit->position = vector_3d(cell.x + c.away, cell.y + 3.0f, 0.0f);
    unit->moveChunk.build(unit, cell);
    unit->statusChunk.jumpOrder = c.jumpReported;
    unit->newMoveChunk = 1;
    vector_3d step(2.0f, 1.0f, 0.0f);
    unit->applyMoveRecord(step);
    EXPECT_FLOAT_EQ(step.x, c.warps ? -c.away : 2.0f) << c.away;
    EXPECT_FLOAT_EQ(step.y, c.warps ? -3.0f : 1.0f) << c.away;
    EXPECT_EQ(unit->newMoveChunk, 0) << c.away;
    // Once only: the next frame has no new record to go by.
    step = vector_3d(2.0f, 1.0f, 0.0f);
    unit->applyMoveRecord(step);
    EXPECT_FLOAT_EQ(step.x, 2.0f) << c.away;
  }
  unit->statusChunk.jumpOrder = 0;
  EXPECT_TRUE(logged.empty());

  // A record naming no cell on the map (set other than by a receipt, which refuses it) moves
  // nothing and is logged.
  unit->moveChunk.data = 1023u << 22 | 1023u << 12;
  unit->moveChunk.unpack(unit);
  unit->newMoveChunk = 1;
  vector_3d step(2.0f, 1.0f, 0.0f);
  unit->applyMoveRecord(step);
  EXPECT_FLOAT_EQ(step.x, 2.0f);
  EXPECT_EQ(unit->newMoveChunk, 0);
  EXPECT_EQ(logged.size(), 1u);
  setFireLogSink(savedSink);
  logged.clear();
}

} // namespace
} // namespace unitstest
