// The purchase and repair screens on a campaign: the logistics controller with its screens on
// the data folder, a new campaign from "start0" (or a saved game), the purchase screen shown.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ViewerScreen.h"
#include "app/AppFonts.h"
#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsScreenHooks.h"
#include "frontend/LogViewParts.h"
#include "frontend/LogisticsView.h"
#include "gui/EventRouter.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiInput.h"
#include "gui/ScreenUpdate.h"
#include "gui/aTimerManager.h"
#include "mission/Mission.h"
#include "mission/ScenarioFolders.h"
#include "platform/Clock.h"

namespace {

// The loop sleeps 16 ms a frame, so letters come at least 160 ms apart and each click's effect is
// drawn before the next.
constexpr int64_t scriptedKeyFrames = 10;

// A click through the input service, as the player's.
void click(int32_t x, int32_t y) {
  // The pointer moves first, so that press and release arrive with it already over the button. All
  // three are queued within one frame.
  inputInjectMouseMotion(x, y);
  inputInjectMouseButton(inputLeftButton, true, x, y);
  inputInjectMouseButton(inputLeftButton, false, x, y);
}

// IRONVALE_VIEWER_KEYS: one letter every scriptedKeyFrames frames; R clicks the repair button,
// P the purchase button, and M, I, C, V the four inventory tabs.
void pressScriptedKey(int64_t frame) {
  // The environment is read once, at the first call; an unset variable turns the script off.
  static const char* keys = std::getenv("IRONVALE_VIEWER_KEYS");
  if (keys == nullptr || frame % scriptedKeyFrames != 0)
    return;
  // Frames count from 1, so frame 10 gives index 0 and frame 20 index 1. Frame 0 would wrap to a
  // huge index, which the length test below rejects.
  const size_t index = static_cast<size_t>(frame / scriptedKeyFrames - 1);
  if (index >= std::strlen(keys))
    return;
  switch (keys[index]) {
  case 'R':
    click(100, 78);
    break;
  case 'P':
    click(100, 60);
    break;
  case 'M':
    click(200, 120);
    break;
  case 'I':
    click(200, 200);
    break;
  case 'C':
    click(200, 300);
    break;
  case 'V':
    click(200, 350);
    break;
  default:
    break;
  }
}

// Prints the controller's last error with the given text and returns 1, so that callers can use
// the result as their exit status.
int failed(const char* what) {
  std::fprintf(stderr, "viewer: %s: 0x%08X %s\n", what, static_cast<uint32_t>(logisticsErrorCode()),
               logisticsErrorText());
  return 1;
}

// Starts the controller, loads the campaign, runs the screen and checks the heap afterwards. A
// campaign that fails to load still goes through destroy, so only the loop is skipped.
int runScreens(Logistics& log, const char* save) {
  if (log.init() != 0)
    return failed("the logistics controller cannot start");
  log.currentMissionIndex = 0;
  const int32_t loaded = save != nullptr ? log.loadCampaign(save, ".sav", 0, 1)
                                         : log.loadCampaign("start0", ".pkk", 0, 0);
  int status = 0;
  if (loaded != 0) {
    status =
        failed(save != nullptr ? "the saved game cannot be loaded" : "start0 cannot be loaded");
  } else {
    setUpPurchaseScreen(0);
    // Negative for no limit; otherwise the loop ends once that many frames are drawn.
    const int64_t lastFrame = viewerExitAfterFrames();
    bool quit = false;
    for (int64_t frame = 1; !quit; ++frame) {
      pressScriptedKey(frame);
      InputMessage message;
      while (!quit && inputNextMessage(&message))
        quit = viewerQuitMessage(message);
      UpdateDisplay(0, 0, 0, 0, 0);
      CheckMouse();
      TimerCallback();
      if (lastFrame >= 0 && frame >= lastFrame)
        break;
      clockSleep(16);
    }
    // Printed before destroy, while readyVorns can still be read.
    std::printf("viewer: screen %d, %d walking machines in the Ready Area\n",
                static_cast<int>(log.currentScreenId), static_cast<int>(log.readyVorns->count));
  }
  log.destroy();
  // The free counts are compared after destroy. 1000 bytes free at the start and 960 at release
  // are reported as 40 bytes left. An earlier failure keeps its own status and skips this test.
  if (status == 0 && log.heapFreeAtRelease != log.heapFreeAtStart) {
    std::fprintf(stderr, "viewer: %u bytes left on the logistics heap\n",
                 log.heapFreeAtStart - log.heapFreeAtRelease);
    status = 1;
  }
  return status;
}

} // namespace

int runLogisticsScreensView(const char* save) {
  if (!openViewerScreen("Ironvale logistics"))
    return 1;
  loadFonts();
  // The controller's files in the data folder the viewer runs from.
  useDataFolder(".");
  std::snprintf(artPath, sizeof artPath, "./data/art/");
  savePath = "./data/save/";
  saveTempPath = savePath + "temp/";
  // A size set elsewhere is kept; the default is one byte under 16 MiB.
  if (LogisticsHeapSize == 0)
    LogisticsHeapSize = 16777215;
  LoadStringTable("./data/strings.txt");
  guiTimerManager = new aTimerManager;
  guiTimerManager->Init();
  Mission play;
  play.scenarioNames = {"sample1", "sample2", "sample3"};
  play.scenarioId = 0;
  // The global points at a local object. It is cleared below, before play goes out of scope, and
  // stays set while runScreens uses and destroys the controller.
  mission = &play;
  play.loadComponentMasterList();
  installLogisticsViewHooks();

  Logistics log;
  const int status = runScreens(log, save);

  // Takes the view's hooks out again before the fonts, strings and screen are released.
  logisticsScreenHooks = LogisticsScreenHooks{};
  mission = nullptr;
  guiTimerManager->destroy();
  delete guiTimerManager;
  guiTimerManager = nullptr;
  releaseFonts();
  UnloadStringTable();
  closeViewerScreen();
  return status;
}
