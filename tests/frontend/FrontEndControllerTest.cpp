// The controller's front-end screens: the main menu and its sub-screens made from their screen
// files with the controller and gone with it, the switches to the main menu and the briefing,
// the briefing text of the current mission, and mission play's entries into the front end.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "LogScreensFixture.h"
#include "campaign/Logistics.h"
#include "frontend/BriefingScreen.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/FrontEndCallbacks.h"
#include "frontend/FrontEndMissionHooks.h"
#include "frontend/GenericScreen.h"
#include "frontend/LogRow.h"
#include "frontend/LogisticsView.h"
#include "frontend/ScrollPane.h"
#include "frontend/Ticker.h"
#include "gui/GuiGlobals.h"
#include "mission/MissionHooks.h"

namespace {

using screentest::LogScreens;

bool shown(aObject* screen) { return screen != nullptr && screen->IsShowing() != 0; }

TEST_F(LogScreens, TheFrontEndScreensComeFromTheirFilesAndGoWithTheController) {
  const int32_t rootChildren = screenWindow->numberOfChildren();
  ASSERT_NO_FATAL_FAILURE(start());
  for (JxSplashScreen* screen :
       {logView.mainScreen, logView.loadScreen, logView.saveScreen, logView.prefScreen}) {
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->parent(), screenWindow);
    EXPECT_FALSE(shown(screen));
  }
  ASSERT_NE(logView.briefingScreen, nullptr);
  EXPECT_FALSE(shown(logView.briefingScreen));
  EXPECT_EQ(logView.loadScreen->eventFunction(), LoadSaveScreenHandleEvent);
  EXPECT_EQ(logView.saveScreen->eventFunction(), LoadSaveScreenHandleEvent);
  EXPECT_EQ(logView.prefScreen->eventFunction(), PrefScreenHandleEvent);
  EXPECT_EQ(logView.mainScreen->eventFunction(), nullptr);
  // The main menu is current, hidden until mission play shows logistics, with the ticker.
  EXPECT_EQ(logView.currentScreen, logView.mainScreen);
  EXPECT_EQ(log.currentScreenId, logScreenMainMenu);
  EXPECT_EQ(logisticsTicker->parent(), logView.mainScreen);

  log.destroy();
  started = false;
  for (JxSplashScreen* screen :
       {logView.mainScreen, logView.loadScreen, logView.saveScreen, logView.prefScreen})
    EXPECT_EQ(screen, nullptr);
  EXPECT_EQ(logView.briefingScreen, nullptr);
  EXPECT_EQ(logView.currentScreen, nullptr);
  EXPECT_EQ(screenWindow->numberOfChildren(), rootChildren);
  EXPECT_EQ(log.heapFreeAtRelease, log.heapFreeAtStart);
}

TEST_F(LogScreens, AMissingOrBrokenScreenFileStopsTheStartWithItsText) {
  struct Case {
    const char* file;
    bool broken; // false: the file is removed; true: it has no elements
    const char* text;
  };
  const Case cases[] = {
      {"mainScreen.ovt", false, " No Splash Screen OVT File "},
      {"loadScreen.ovt", false, " No Load Screen OVT File "},
      {"saveScreen.ovt", false, " No Save Screen OVT File "},
      {"prefScreen.ovt", false, " No Save Screen OVT File "},
      {"mainScreen.ovt", true, " Unable to start splash screen "},
      {"loadScreen.ovt", true, " Unable to start load screen "},
      {"prefScreen.ovt", true, " Unable to start save screen "},
  };
  const int32_t rootChildren = screenWindow->numberOfChildren();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.broken ? " broken" : " missing"));
    const std::string path = art(c.file);
    const std::string kept = testsupport::readFile(path);
    ASSERT_FALSE(kept.empty());
    if (c.broken) {
      const std::string text = "VAReza \r\n[Other]\r\nl Value=1\r\nOVTend \r\n";
      writeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
    } else {
      std::filesystem::remove(path);
    }
    EXPECT_NE(log.init(), 0);
    // The build's text first, then the reader's reason.
    EXPECT_EQ(std::string(logisticsErrorText()).rfind(c.text, 0), 0u) << logisticsErrorText();
    EXPECT_EQ(logView.mainScreen, nullptr);
    EXPECT_EQ(logView.briefingScreen, nullptr);
    EXPECT_EQ(screenWindow->numberOfChildren(), rootChildren);
    writeFile(path, std::vector<uint8_t>(kept.begin(), kept.end()));
  }
  ASSERT_NO_FATAL_FAILURE(start());
}

TEST_F(LogScreens, TheMainMenuAndTheBriefingTakeTurnsWithTheTicker) {
  ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
  ASSERT_EQ(log.getCurrentMission(), 0) << logisticsErrorText();
  // The mission's briefing was rendered into a new text port of the briefing screen.
  BriefingScreen* briefing = logView.briefingScreen;
  ASSERT_NE(briefing->missionTextPort, nullptr);
  EXPECT_EQ(briefing->missionTextPort->width(), 179);
  EXPECT_GE(briefing->missionTextPort->height(), 201);

  ASSERT_EQ(setUpBriefingScreen(0), 0);
  EXPECT_EQ(log.currentScreenId, logScreenBriefing);
  EXPECT_EQ(logView.currentScreen, briefing);
  EXPECT_TRUE(shown(briefing));
  EXPECT_FALSE(shown(logView.mainScreen));
  EXPECT_EQ(logisticsTicker->parent(), briefing);
  EXPECT_EQ(briefing->page, 2);
  // Both Ready Area machines have pilots and wait in the deploy pane; the first one's box
  // shows below the map.
  ASSERT_EQ(briefing->deployCount, 2);
  EXPECT_EQ(briefing->shownInfoBox, dynamic_cast<LogRow*>(log.readyVorns->head->briefingBox));

  // To the main menu: the screen left becomes the previous one, unless asked to keep it.
  ASSERT_EQ(setUpMainScreen(0), 0);
  EXPECT_EQ(log.currentScreenId, logScreenMainMenu);
  EXPECT_EQ(log.previousScreenId, logScreenBriefing);
  EXPECT_TRUE(shown(logView.mainScreen));
  EXPECT_FALSE(shown(briefing));
  EXPECT_EQ(logisticsTicker->parent(), logView.mainScreen);
  ASSERT_EQ(setUpPurchaseScreen(0), 0);
  log.currentScreenId = logScreenLoad;
  ASSERT_EQ(setUpMainScreen(1), 0);
  EXPECT_EQ(log.previousScreenId, logScreenBriefing);
  ASSERT_EQ(setUpMainScreen(0), 0);
  EXPECT_EQ(log.previousScreenId, logScreenMainMenu);
}

std::vector<std::pair<std::vector<uint8_t>, int32_t>> slides;
void recordSlide(lPort* port, int32_t offset) {
  slides.emplace_back(
      std::vector<uint8_t>(port->bits(), port->bits() + size_t(port->width()) * port->height()),
      offset);
}

// From the purchase screen the briefing's area slides in: the old view moves out to the left
// over the new one.
TEST_F(LogScreens, TheBriefingsAreaSlidesInFromThePurchaseScreen) {
  ASSERT_NO_FATAL_FAILURE(startSampleCampaign());
  ASSERT_EQ(setUpPurchaseScreen(0), 0);
  slides.clear();
  transitionFrameHook = recordSlide;
  ASSERT_EQ(setUpBriefingScreen(1), 0);
  EXPECT_EQ(log.currentScreenId, logScreenBriefing);
  ASSERT_GE(slides.size(), 2u);
  const uint8_t* oldView = logView.transitionOld->bits();
  const uint8_t* newView = logView.transitionNew->bits();
  // The briefing's own area is the new view.
  const uint8_t* screen = logView.briefingScreen->lport()->bits();
  for (int32_t y = 0; y < 462; y += 50)
    EXPECT_EQ(newView[size_t(y) * 427 + 100], screen[size_t(y + 16) * 640 + 311]) << y;
  for (const auto& [pixels, offset] : slides) {
    SCOPED_TRACE(offset);
    for (int32_t y = 0; y < 462; y += 50) {
      const size_t row = size_t(y) * 427;
      EXPECT_EQ(pixels[row], oldView[row + size_t(offset)]);
      if (offset > 0) {
        EXPECT_EQ(pixels[row + 426], newView[row + 426]);
      }
    }
  }
}

TEST_F(LogScreens, MissionPlayMakesTheControllerAndShowsItsScreens) {
  const MissionHooks saved = missionHooks;
  installFrontEndMissionHooks();
  ASSERT_NE(missionHooks.createLogistics, nullptr);
  ASSERT_TRUE(missionHooks.createLogistics());
  Logistics* made = globalLogPtr;
  ASSERT_NE(made, nullptr);
  // A second call keeps the one there is.
  EXPECT_TRUE(missionHooks.createLogistics());
  EXPECT_EQ(globalLogPtr, made);

  // The main menu is current and hidden until the logistics state shows it.
  EXPECT_TRUE(missionHooks.currentScreenIsMainMenu());
  EXPECT_FALSE(shown(logView.mainScreen));
  missionHooks.showCurrentScreen();
  EXPECT_TRUE(shown(logView.mainScreen));

  made->currentMissionIndex = 0;
  ASSERT_EQ(made->loadCampaign("start0", ".pkk", 0, 0), 0) << logisticsErrorText();
  missionHooks.showBriefing();
  EXPECT_EQ(made->currentScreenId, logScreenBriefing);
  EXPECT_TRUE(shown(logView.briefingScreen));
  EXPECT_FALSE(missionHooks.currentScreenIsMainMenu());

  // Back to the main menu, hidden, for the next frame of the logistics state to show.
  missionHooks.showMainMenu();
  EXPECT_TRUE(missionHooks.currentScreenIsMainMenu());
  EXPECT_EQ(logView.currentScreen, logView.mainScreen);
  EXPECT_FALSE(shown(logView.mainScreen));
  EXPECT_FALSE(shown(logView.briefingScreen));
  missionHooks.showCurrentScreen();
  EXPECT_TRUE(shown(logView.mainScreen));

  made->destroy();
  delete made;
  EXPECT_EQ(globalLogPtr, nullptr);
  // Without a controller the entries do nothing.
  EXPECT_FALSE(missionHooks.currentScreenIsMainMenu());
  missionHooks.showCurrentScreen();
  missionHooks.showMainMenu();
  missionHooks.showBriefing();
  missionHooks = saved;
}

} // namespace
