// The map view's objectives over the fixture world: their blink, and their areas painted once
// into the visibility map, sized in map vertices whatever the zoom, unplaced ones left out; and
// the mission clock under the map.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "TacticalMapViewFixture.h"
#include "app/AppFonts.h"
#include "app/MainLoop.h"
#include "draw/KitPane.h"
#include "gui/aPort.h"
#include "mission/Scenario.h"
#include "mission/ScenarioFile.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

class TacticalMapViewObjects : public TacticalMapViewFixture {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(TacticalMapViewFixture::SetUp());
    // Three open objectives: a placed one of radius 256 (2 vertices), a placed one without
    // an area, and one the script has not placed yet (-99, -99, -99) of radius 500.
    ScenarioObjectiveBlock blocks[3];
    blocks[0].radius = 256.0f;
    blocks[2].radius = 500.0f;
    world.objectives.reset(blocks, 3);
    world.objectives.setObjectivePos(0, placed.x, placed.y, 0.0f);
    world.objectives.setObjectivePos(1, -1000.0f, 1000.0f, 0.0f);
    scenario = &world;
    team.init(0, 4);
    team.setObjectives(0, 3);
    homeTeam = aurelPactTeam = &team;
    frameLength = 0.0f;
    tacFrameLength = 0.0f;
  }
  void TearDown() override {
    homeTeam = aurelPactTeam = nullptr;
    scenario = nullptr;
    TacticalMapViewFixture::TearDown();
  }

  // The objective's cell: column 44, row 37.
  const vector_3d placed{1800.0f, -1000.0f, 0.0f};
  static constexpr int32_t column = 44, row = 37;
  Scenario world;
  Team team;

  uint8_t cell(int32_t r, int32_t c) const { return visibility.cells()[r * paddedSide + c]; }
  int32_t cellsOf(uint8_t value) const {
    int32_t count = 0;
    for (int32_t r = 0; r < side; ++r)
      for (int32_t c = 0; c < paddedSide; ++c)
        count += cell(r, c) == value;
    return count;
  }
};

TEST_F(TacticalMapViewObjects, AreasGoIntoTheVisibilityMapOnceInVerticesAtAnyZoom) {
  for (int32_t zoom : {1, 8}) {
    SCOPED_TRACE(zoom);
    visibility.resetAll(0);
    makePanel();
    panel->zoom = zoom;
    panel->computeMapScale();
    onNow = 1;
    panel->drawObjects();
    EXPECT_EQ(panel->objectiveCirclesDone, 1);
    // Radius 2 in cells: 21 cells of value 20 around the objective's cell, whatever the zoom.
    EXPECT_EQ(cellsOf(20), 21);
    EXPECT_EQ(cell(row, column), 20);
    EXPECT_EQ(cell(row, column + 2), 20);
    EXPECT_EQ(cell(row, column + 3), 0);
    EXPECT_EQ(cell(row + 2, column + 2), 0);
    // The unplaced objective would have landed near the map's centre (row 30, column 29).
    EXPECT_EQ(cell(30, 29), 0);
    // To the terrain a 20 is no seen cell: only 0xFF is.
    EXPECT_FALSE(visibility.getFlag(row, column));
    // Once per panel: the terrain clears the map, the areas do not come back.
    visibility.resetAll(0);
    panel->drawObjects();
    EXPECT_EQ(cellsOf(20), 0);
    dropPanel();
  }
}

TEST_F(TacticalMapViewObjects, MarkersBlinkOnAndOffAfterMoreThanAFifthOfASecond) {
  makePanel();
  vector_3d at = placed;
  panel->worldToTacMap(at, 1);
  const int32_t x = int32_t(at.x), y = int32_t(at.y);
  aPort* port = panel->port();
  ASSERT_NE(port, nullptr);
  auto pixel = [&] { return port->bits()[size_t(y) * size_t(port->width()) + size_t(x)]; };
  onNow = 0;
  frameLength = 0.15f;
  // 0.15 s gathered: no change; 0.30 s: the markers turn on, and so on every second frame.
  const int32_t shown[] = {0, 1, 1, 0, 0, 1};
  for (int32_t expected : shown) {
    VFX_pane_wipe(port->frame(), 16);
    panel->drawObjects();
    EXPECT_EQ(onNow, expected);
    EXPECT_EQ(pixel(), expected != 0 ? 31 : 16);
  }
}

} // namespace

namespace {

class TacticalMapTimerLine : public TacticalMapViewObjects {
protected:
  static void SetUpTestSuite() { loadSampleFonts(1); }
  static void TearDownTestSuite() { freeSampleFonts(); }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(TacticalMapViewObjects::SetUp());
    whiteFont = fonts->table[fontRowWhite][0];
    redFont = fonts->table[fontRowRed][0];
  }
  void TearDown() override {
    whiteFont = redFont = nullptr;
    TacticalMapViewObjects::TearDown();
  }
  // The colours of the timer line's text area.
  std::set<uint8_t> lineColours() {
    std::set<uint8_t> colours;
    aPort* port = panel->port();
    for (int32_t y = 170; y <= 178; ++y)
      for (int32_t x = 55; x <= 136; ++x)
        colours.insert(port->bits()[size_t(y) * size_t(port->width()) + size_t(x)]);
    return colours;
  }
};

TEST_F(TacticalMapTimerLine, ClockRedrawsOnceASecondAndTurnsRedWhenTimeIsUp) {
  makePanel();
  world.timeLimit = 600;
  actualTime = 75.0f;
  panel->drawMapView();
  const std::set<uint8_t> running = lineColours();
  EXPECT_TRUE(running.count(18)); // the wiped line
  EXPECT_GT(running.size(), 1u);  // and the white clock on it
  // Within the same second the line is left alone.
  VFX_pane_wipe(panel->port()->frame(), 16);
  actualTime = 75.6f;
  panel->drawMapView();
  EXPECT_EQ(lineColours(), std::set<uint8_t>{16});
  // The time is up: "00:00" in red.
  actualTime = 601.0f;
  panel->drawMapView();
  const std::set<uint8_t> over = lineColours();
  EXPECT_TRUE(over.count(18));
  EXPECT_GT(over.size(), 1u);
  EXPECT_NE(over, running);
}

} // namespace
