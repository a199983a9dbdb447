// The first sample mission played through the mission controller as `ironvale -mission 1`
// plays it, headless: the direct-mode campaign file's segment starts the real scenario, the
// frame callbacks run it until its script decides, the results screen comes up and is closed
// through the controller, and the controller ends in its quit state with the scenario gone.
// Only the scenario's start is replaced, so that it runs on a private copy of the sample data
// with a fixed frame length and seed.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "../support/FailureCapture.h"
#include "../support/GuiFixture.h"
#include "../support/SampleData.h"
#include "../support/TestFiles.h"
#include "SampleScenarioOptions.h"
#include "app/CommandLine.h"
#include "app/SystemConfig.h"
#include "gui/EventRouter.h"
#include "gui/GuiGlobals.h"
#include "gui/aTextScroll.h"
#include "mission/Mission.h"
#include "mission/MissionResultsScreen.h"
#include "mission/MissionServices.h"
#include "mission/Scenario.h"
#include "mission/TacticalMap.h"
#include "mission/TacticalMapLink.h"
#include "platform/Input.h"
#include "render/RenderHooks.h"
#include "render/aMainWindow.h"
#include "render/viewWindow.h"
#include "world/WorldState.h"

namespace {

std::string& sampleFolder() {
  static std::string folder;
  return folder;
}

int32_t startSampleScenario(const char* name) {
  const ScenarioOptions options = sampleScenarioOptions(sampleFolder());
  scenario = new Scenario;
  scenario->timeLimit = -1;
  return scenario->init(name, nullptr, options);
}

class SampleMissionTest : public guitest::GuiFixture {
protected:
  static void SetUpTestSuite() { loadSampleFonts(); }
  static void TearDownTestSuite() { freeSampleFonts(); }

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GuiFixture::SetUp());
    openArt();
    openFontFolder();
    useFonts(fonts->table);
    ASSERT_EQ(testsupport::writeSampleData(folder.path), 0);
    sampleFolder() = folder.path.string();
    savedServices = missionServices;
    savedMissionPath = missionPath;
    missionPath = (folder.path / "data" / "missions").string() + "/";
    windowStatusFolder = folder.path.string();
    savedArtPath = artPath;
    const std::string art = (folder.path / "data" / "art").string() + "/";
    std::strcpy(artPath, art.c_str());
    // The cameras open their view windows as the application's start-up lets them.
    installViewWindowHooks();
    installMissionServices();
    missionServices.startScenario = startSampleScenario;
  }

  void TearDown() override {
    if (mission != nullptr) {
      if (mission->resultsScreen != nullptr) {
        MissionResultsScreen* screen = mission->resultsScreen;
        mission->resultsScreen = nullptr;
        missionServices.closeResultsScreen(screen);
      }
      mission->destroy();
      delete mission;
      mission = nullptr;
    }
    missionServices = savedServices;
    missionPath = savedMissionPath;
    std::strcpy(artPath, savedArtPath.c_str());
    windowStatusFolder.clear();
    sampleFolder().clear();
    globalGameSegment = 0;
    cheatsOn = 0;
    gameOver = 0;
    scenarioResult = 0;
    nextGameState = 0;
    removeViewWindowHooks();
    drainMessages();
    GuiFixture::TearDown();
  }

  // One frame of the main loop while the controller runs: its callback, then the scenario's
  // while one is running.
  void frame() {
    RunMission();
    if (mission->gameState == scenarioRunning && scenarioCallback != nullptr)
      playScenario();
  }

  // Takes every waiting message; how many of them were the close message.
  static int32_t drainMessages() {
    int32_t quits = 0;
    InputMessage message;
    while (inputNextMessage(&message))
      quits += message.message == msgQuit ? 1 : 0;
    return quits;
  }

  // Frames until the controller reaches `state`; false when `limit` frames were not enough.
  bool runUntil(uint32_t state, int32_t limit) {
    for (int32_t i = 0; i < limit && mission->gameState != state; ++i)
      frame();
    return mission->gameState == state;
  }

  testsupport::TempFolder folder{"ironvale-sample-mission-"};
  MissionServices savedServices{};
  std::string savedMissionPath;
  std::string savedArtPath;
};

TEST_F(SampleMissionTest, TheFirstSegmentPlaysSampleOneToItsScriptedEndAndQuits) {
  try {
    globalGameSegment = 1;
    mission = new Mission;
    ASSERT_EQ(mission->init(), 0);
    ASSERT_EQ(mission->init("Tarvessa1"), 0);
    EXPECT_EQ(mission->gameState, uint32_t(startScenarioState));

    frame();
    ASSERT_EQ(mission->gameState, uint32_t(scenarioRunning));
    ASSERT_NE(scenario, nullptr);
    EXPECT_EQ(scenario->scenarioName, "sample1");
    ASSERT_NE(mission->resultsScreen, nullptr);
    // The battlefield is seen through the main holder's panes on the screen.
    ASSERT_NE(mainHolder, nullptr);
    EXPECT_EQ(mainHolder->parent(), screenWindow);

    // The script decides once the Kesh side is out of the fight.
    ASSERT_TRUE(runUntil(resultsShowing, 3000)) << "turn " << turn;
    EXPECT_EQ(scenarioResult, 4u);
    EXPECT_NE(scenario, nullptr);
    EXPECT_EQ(EventsToMissionResultsScreen, 1);

    // The screen's button asks for the close; the controller carries it out next frame, and
    // the screen's end takes the scenario down. Direct mode then closes the program.
    mission->closeResultsRequested = true;
    ASSERT_TRUE(runUntil(quitGame, 2));
    EXPECT_EQ(mission->resultsScreen, nullptr);
    EXPECT_EQ(scenario, nullptr);
    EXPECT_EQ(scenarioCallback, nullptr);
    EXPECT_TRUE(mainHolder == nullptr || mainHolder->parent() == nullptr);
    EXPECT_EQ(mission->scenarioId, -1);
    EXPECT_EQ(EventsToMissionResultsScreen, 0);
    EXPECT_GT(totalScenarioTime, 0.0f);
    // The quit state asks the main loop to end with the close message, every frame.
    drainMessages();
    frame();
    EXPECT_EQ(mission->gameState, uint32_t(quitGame));
    EXPECT_EQ(drainMessages(), 1);
  } catch (const FailureRaised& failure) {
    FAIL() << failure.what();
  }
}

// With the program's tactical map hooks the terrain makes the panel: the interface and the
// results screen reach it, and it goes with the scenario.
TEST_F(SampleMissionTest, TheFirstSegmentMakesTheTacticalMapPanelAndTakesItDownAgain) {
  installTacticalMapHooks();
  try {
    globalGameSegment = 1;
    mission = new Mission;
    ASSERT_EQ(mission->init(), 0);
    ASSERT_EQ(mission->init("Tarvessa1"), 0);
    frame();
    ASSERT_EQ(mission->gameState, uint32_t(scenarioRunning));
    TacticalMap* panel = terrainTacticalMap;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parent(), screenWindow);
    EXPECT_FALSE(tacticalMapLink().IsHidden());
    EXPECT_FALSE(missionServices.tacticalMapHidden());
    frame();

    ASSERT_TRUE(runUntil(resultsShowing, 3000)) << "turn " << turn;
    aScrollTextObject* salvage = panel->salvageView;
    ASSERT_NE(salvage, nullptr);
    EXPECT_EQ(salvage->parent(), mission->resultsScreen) << "lent to the results screen";

    mission->closeResultsRequested = true;
    ASSERT_TRUE(runUntil(quitGame, 2));
    EXPECT_EQ(terrainTacticalMap, nullptr);
    EXPECT_TRUE(tacticalMapLink().IsHidden()) << "back to no panel";
  } catch (const FailureRaised& failure) {
    ADD_FAILURE() << failure.what();
  }
  renderHooks.createTacticalMap = nullptr;
  renderHooks.destroyTacticalMap = nullptr;
}

} // namespace
