// The game from its start, as a new player clicks through it: the main menu, a new campaign's
// briefing, a unit bought on the purchase screen, readied with a pilot on the repair screen,
// deployed on the briefing, and the mission started. The whole program runs on the sample data
// under the dummy drivers; every click and drag goes through the input service, and the frame
// the player sees at each step is compared with its golden picture.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/GameLayers.h"
#include "app/Strings.h"
#include "app/Subsystems.h"
#include "app/aSystem.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsScreenHooks.h"
#include "frontend/BriefingScreen.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/FrontEndCallbacks.h"
#include "frontend/FrontEndNet.h"
#include "frontend/GenericScreen.h"
#include "frontend/LogisticsView.h"
#include "frontend/PurchaseDlg.h"
#include "frontend/PurchaseScreen.h"
#include "frontend/RepairScreen.h"
#include "frontend/ScrollPane.h"
#include "frontend/VornBriefBlock.h"
#include "frontend/lButton.h"
#include "gui/EventRouter.h"
#include "gui/GuiClock.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiInput.h"
#include "gui/ScreenUpdate.h"
#include "mission/Mission.h"
#include "mission/MissionHooks.h"
#include "mission/MissionServices.h"
#include "platform/Display.h"
#include "platform/Input.h"
#include "platform/MessageBox.h"
#include "support/GoldenText.h"
#include "support/SampleData.h"
#include "world/MasterComponent.h"
#include "world/WorldState.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> boxes;

// The GUI's clock moves 50 ms a frame: the screens' timers fire on the same frame every run,
// however slowly the machine runs the test.
int64_t guiNow = 0;
int64_t frameClock() { return guiNow; }

int32_t recordBox(const MessageBoxRequest& request) {
  boxes.push_back(request.text);
  return request.defaultButton;
}

// The presented frame, every fourth pixel of every fourth row.
std::string frameImage() { return testsupport::sampledFrameText(screenDisplay()->lastFrame()); }

class ClickThrough : public ::testing::Test {
protected:
  void SetUp() override {
    const std::string unique =
        std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    root = fs::path(::testing::TempDir()) / ("ironvale-clickthrough-" + unique);
    ASSERT_EQ(testsupport::writeSampleData(root / "game"), 0);
    for (const char* name :
         {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
      const fs::path folder = root / "user" / name;
      fs::create_directories(folder);
      fs::permissions(folder, fs::perms::owner_all);
      setenv(name, folder.c_str(), 1);
    }
    previous = fs::current_path();
    fs::current_path(root / "game");
    savedSubsystems = subsystemHooks;
    savedGui = guiHooks;
    savedMission = missionHooks;
    savedServices = missionServices;
    savedScreens = logisticsScreenHooks;
    savedWorld = worldHooks;
    savedChatLine = frontEndChatLine;
    // The screens' clock shows a fixed time, so every frame is the same on every run.
    savedWallClock = logClockSource;
    logClockSource = [](char* text, int32_t size) {
      std::snprintf(text, size_t(size), "12:34:56");
    };
    guiNow = 0;
    savedGuiClock = setGuiClock(frameClock);
    boxes.clear();
    previousResponder = setMessageBoxResponder(recordBox);
    LoadStringTable();
    applicationActive = -1;
    application = &app;
    registerGameLayers();
    ASSERT_EQ(app.start("", startScreenWidth, startScreenHeight), 0);
    started = true;
  }

  void TearDown() override {
    // The mission's component list lives on the program's heap, which stop releases.
    freeMasterComponentList();
    if (started)
      app.stop();
    application = nullptr;
    subsystemHooks = savedSubsystems;
    guiHooks = savedGui;
    missionHooks = savedMission;
    missionServices = savedServices;
    logisticsScreenHooks = savedScreens;
    worldHooks = savedWorld;
    frontEndChatLine = savedChatLine;
    logClockSource = savedWallClock;
    setGuiClock(savedGuiClock);
    setMessageBoxResponder(previousResponder);
    UnloadStringTable();
    if (!previous.empty())
      fs::current_path(previous);
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  // One pass of the main loop: the input, the per-frame callbacks, the display.
  void frame() {
    InputMessage message;
    while (inputNextMessage(&message))
      screenWindowMessage(message);
    app.runCallbacks();
    UpdateDisplay(0, 0, 0, 0, 0);
    guiNow += 50;
  }
  // Frames until `done` holds (at most `limit`); whether it did.
  bool framesUntil(const std::function<bool()>& done, int32_t limit = 400) {
    for (int32_t n = 0; n < limit; ++n) {
      if (done())
        return true;
      frame();
    }
    return done();
  }
  void frames(int32_t count) {
    for (int32_t n = 0; n < count; ++n)
      frame();
  }

  // The player's mouse: a click, a drag with the left button held, each frame by frame.
  void click(int32_t x, int32_t y) {
    inputInjectMouseMotion(x, y);
    frame();
    inputInjectMouseButton(inputLeftButton, true, x, y);
    frame();
    inputInjectMouseButton(inputLeftButton, false, x, y);
    frames(2);
  }
  void drag(int32_t x, int32_t y, int32_t toX, int32_t toY) {
    inputInjectMouseMotion(x, y);
    frame();
    inputInjectMouseButton(inputLeftButton, true, x, y);
    frame();
    inputInjectMouseMotion((x + toX) / 2, (y + toY) / 2);
    frame();
    inputInjectMouseMotion(toX, toY);
    frame();
    inputInjectMouseButton(inputLeftButton, false, toX, toY);
    frames(2);
  }
  // The middle of a widget on the screen.
  static void middle(aObject* widget, int32_t& x, int32_t& y) {
    x = widget->globalX() + widget->width() / 2;
    y = widget->globalY() + widget->height() / 2;
  }

  ::testing::AssertionResult frameMatches(const char* name) {
    frame();
    return testsupport::matchesGoldenText("frontend/golden", std::string("clickthrough_") + name,
                                          frameImage());
  }

  static int32_t screenId() { return globalLogPtr != nullptr ? globalLogPtr->currentScreenId : -1; }

  fs::path root;
  fs::path previous;
  aSystem app;
  bool started = false;

private:
  aSubsystemHooks savedSubsystems;
  aGuiHooks savedGui;
  MissionHooks savedMission;
  MissionServices savedServices;
  LogisticsScreenHooks savedScreens;
  WorldHooks savedWorld;
  void (*savedChatLine)(aObject*, const char*, int32_t, int32_t) = nullptr;
  MessageBoxResponder previousResponder = nullptr;
  LogClockSource savedWallClock = nullptr;
  GuiClockSource savedGuiClock = nullptr;
};

// The main menu's button that runs `routine`.
lButton* menuButton(aCallbackFunction routine) {
  JxSplashScreen* menu = logView.mainScreen;
  for (int32_t i = 1; menu != nullptr && i < menu->numElements; ++i) {
    auto* button = dynamic_cast<lButton*>(menu->element(i));
    if (button != nullptr && button->callback() != nullptr &&
        button->callback()->function() == routine)
      return button;
  }
  return nullptr;
}

TEST_F(ClickThrough, FromTheMainMenuIntoTheFirstMission) {
  // The opening movies need the full screen; in a window the campaign goes straight to the
  // logistics phase, whose first screen is the main menu.
  ASSERT_NE(mission, nullptr);
  ASSERT_TRUE(framesUntil([] {
    return mission->gameState == logisticsPhase && logView.mainScreen != nullptr &&
           logView.mainScreen->IsShowing() != 0;
  }));
  ASSERT_NE(globalLogPtr, nullptr);
  EXPECT_EQ(screenId(), logScreenMainMenu);
  EXPECT_EQ(globalLogPtr->currentMissionIndex, -1);
  EXPECT_TRUE(frameMatches("main_menu"));

  // New Campaign: the sample campaign's first mission on the briefing.
  lButton* newCampaign = menuButton(NewCampaign);
  ASSERT_NE(newCampaign, nullptr);
  int32_t x = 0, y = 0;
  middle(newCampaign, x, y);
  click(x, y);
  ASSERT_EQ(screenId(), logScreenBriefing);
  EXPECT_GE(globalLogPtr->currentMissionIndex, 0);
  EXPECT_NE(logView.mainScreen->IsShowing(), 1);
  EXPECT_TRUE(frameMatches("briefing"));

  // The purchase screen's button, then the first walking machine offered dragged onto the
  // inventory and bought with the dialog's OK.
  ResourcePoints = 10000000;
  click(100, 60);
  ASSERT_EQ(screenId(), logScreenPurchase);
  ASSERT_NE(globalLogPtr->vornOffer->head, nullptr);
  auto* offerRow = dynamic_cast<aObject*>(globalLogPtr->vornOffer->head->row);
  ASSERT_NE(offerRow, nullptr);
  const int32_t owned = globalLogPtr->ownedVorns->count;
  int32_t tx = 0, ty = 0;
  middle(logView.purchaseScreen->inventoryPane, tx, ty);
  drag(offerRow->globalX() + 30, offerRow->globalY() + 30, tx, ty);
  PurchaseDlg* dialog = controllerWidgets.purchaseDialog;
  ASSERT_NE(dialog->IsShowing(), 0);
  click(dialog->globalX() + 70, dialog->globalY() + 136);
  ASSERT_EQ(globalLogPtr->ownedVorns->count, owned + 1);
  LogVorn* bought = globalLogPtr->ownedVorns->head;
  for (LogVorn* unit = globalLogPtr->ownedVorns->head; unit != nullptr; unit = unit->next)
    if (unit->pilotIndex < 0 && unit->assigned == 0)
      bought = unit;
  EXPECT_TRUE(frameMatches("purchase"));

  // The repair screen: the new unit into the Ready Area, then a pilot of the roster into it.
  click(100, 78);
  ASSERT_EQ(screenId(), logScreenRepair);
  auto* unitRow = dynamic_cast<aObject*>(bought->inventoryRow);
  ASSERT_NE(unitRow, nullptr);
  middle(logView.repairScreen->readyPane, tx, ty);
  const int32_t ready = globalLogPtr->readyVorns->count;
  drag(unitRow->globalX() + 20, unitRow->globalY() + 20, tx, ty);
  ASSERT_EQ(globalLogPtr->readyVorns->count, ready + 1);
  EXPECT_EQ(logView.repairScreen->selectedVorn, bought);
  // The pilots' tab, then the first roster pilot onto the selected unit's block.
  click(200, 200);
  ASSERT_NE(globalLogPtr->roster->head, nullptr);
  auto* pilotRow = dynamic_cast<aObject*>(globalLogPtr->roster->head->inventoryRow);
  ASSERT_NE(pilotRow, nullptr);
  auto* block = dynamic_cast<aObject*>(bought->repairBlock);
  ASSERT_NE(block, nullptr);
  drag(pilotRow->globalX() + 20, pilotRow->globalY() + 10, block->globalX() + 20,
       block->globalY() + 20);
  ASSERT_GE(bought->pilotIndex, 0);
  EXPECT_TRUE(frameMatches("repair"));

  // Back to the briefing: the unit waits in the deploy pane, and goes into the first slot.
  click(100, 42);
  ASSERT_EQ(screenId(), logScreenBriefing);
  auto* deployBlock = dynamic_cast<aObject*>(bought->furtherWidget);
  ASSERT_NE(deployBlock, nullptr);
  EXPECT_TRUE(frameMatches("briefing_ready"));
  const BriefingSlotRect& slot = briefingSlotRects[0];
  drag(deployBlock->globalX() + 20, deployBlock->globalY() + 20, (slot.left + slot.right) / 2,
       (slot.top + slot.bottom) / 2);
  ASSERT_EQ(globalLogPtr->dropSlots[0].vorn, bought);
  EXPECT_EQ(bought->deployed, 1);
  EXPECT_TRUE(frameMatches("deployed"));

  // Start: the logistics controller goes and the first mission runs.
  ASSERT_TRUE(logView.briefingScreen->startAllowed());
  click(570, 338);
  ASSERT_TRUE(framesUntil([] { return mission->gameState == scenarioRunning; }, 50));
  EXPECT_EQ(globalLogPtr, nullptr);
  EXPECT_NE(missionServices.scenarioExists, nullptr);
  EXPECT_TRUE(missionServices.scenarioExists());
  frames(3);
  EXPECT_TRUE(frameMatches("mission"));
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

} // namespace
