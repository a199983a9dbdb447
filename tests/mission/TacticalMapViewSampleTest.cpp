// The map view drawn over the first sample mission after a few seconds of play: the overview
// picture, the fog of the player's side, the main camera's frame, two open objectives (one
// placed, one not yet), the contacts and sensor rings, the player's units (one selected), a
// strike and the mission clock. Both phases of the blink are kept.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "InterfaceFixture.h"
#include "SampleMapPanel.h"
#include "app/AppFonts.h"
#include "app/MainLoop.h"
#include "core/ByteFlag.h"
#include "draw/KitPane.h"
#include "gui/aPort.h"
#include "mission/Scenario.h"
#include "render/Terrain.h"
#include "support/GoldenText.h"
#include "world/Artillery.h"
#include "world/Mover.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

class TacticalMapViewSample : public InterfaceFixture {
protected:
  static void SetUpTestSuite() { loadSampleFonts(1); }
  static void TearDownTestSuite() { freeSampleFonts(); }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(InterfaceFixture::SetUp());
    whiteFont = fonts->table[fontRowWhite][0];
    redFont = fonts->table[fontRowRed][0];
  }
  void TearDown() override {
    whiteFont = redFont = nullptr;
    InterfaceFixture::TearDown();
  }
  // Rows of the panel's port from the map area's top to the timer line, as runs of colours.
  static std::string areaText(aPort* port) {
    std::string text;
    for (int32_t y = tacticalMapTop; y <= 178; ++y) {
      char head[16];
      std::snprintf(head, sizeof head, "%3d:", y);
      text += head;
      const uint8_t* row = port->bits() + size_t(y) * size_t(port->width());
      for (int32_t x = tacticalMapLeft; x < tacticalMapRight;) {
        int32_t run = 1;
        while (x + run < tacticalMapRight && row[x + run] == row[x])
          ++run;
        char token[16];
        std::snprintf(token, sizeof token, " %02x*%d", row[x], run);
        text += token;
        x += run;
      }
      text += "\n";
    }
    return text;
  }
};

TEST_F(TacticalMapViewSample, MapViewMatchesGoldenFrames) {
  for (int32_t frame = 0; frame < 30; ++frame)
    running->run();
  ASSERT_NE(homeTeam, nullptr);
  ScenarioObjectives& objectives = running->objectivesTable();
  ASSERT_GE(homeTeam->objectiveCount, 1);
  const int32_t first = homeTeam->firstObjective;
  objectives.record(first).radius = 300.0f;
  objectives.setObjectivePos(first, 1200.0f, -900.0f, 0.0f);
  running->timeLimit = 600;
  actualTime = 75.4f;
  const std::vector<Mover*> own = ownUnits();
  ASSERT_FALSE(own.empty());
  iface->SelectVorn(own[0]->partId);
  // A large strike of the player's side, on its way.
  GameObject* ownStrike = CallArtillery(0, 1, vector_3d(-600.0f, 1500.0f, 0.0f), 20, 0);
  ASSERT_NE(ownStrike, nullptr);
  for (int32_t frame = 0; frame < 2; ++frame)
    running->run();

  SampleMapPanel map;
  aPort* port = map.panel->port();
  ASSERT_NE(port, nullptr);
  frameLength = 0.0f;
  tacFrameLength = 0.0f;
  std::string text;
  for (int32_t phase : {1, 0}) {
    onNow = phase;
    VFX_pane_wipe(port->frame(), 16);
    map.panel->lastTimerDraw = -1.0;
    map.panel->drawMapView();
    text += phase != 0 ? "objectives shown\n" : "strikes shown\n";
    text += areaText(port);
  }
  EXPECT_TRUE(testsupport::matchesGoldenText("mission/golden", "map_view", text));
  // The objective's area went into the visibility map once, as value 20: not a seen cell.
  EXPECT_EQ(map.panel->objectiveCirclesDone, 1);
  const ByteFlag* seen =
      homeTeam == keshTeam ? Terrain::KeshVisibleBits : Terrain::terrainVisibleBits;
  const int32_t column = int32_t((1200.0f - Terrain::mapTopLeft3d100.x) / Terrain::metersPerVertex);
  const int32_t row = int32_t((Terrain::mapTopLeft3d100.y + 900.0f) / Terrain::metersPerVertex);
  EXPECT_EQ(seen->cells()[size_t(row) * size_t(seen->columns()) + size_t(column)], 20);
  EXPECT_FALSE(seen->getFlag(row, column));
}

} // namespace
