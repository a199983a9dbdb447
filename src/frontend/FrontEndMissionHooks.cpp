#include "frontend/FrontEndMissionHooks.h"

#include <string>

#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "core/Failure.h"
#include "frontend/LogisticsView.h"
#include "gui/aObject.h"
#include "mission/MissionHooks.h"

namespace {

// The controller and its screens, the main menu current and hidden. Logistics cannot run with
// a piece missing: a failed start stops the program with the controller's code and text.
bool createController() {
  if (globalLogPtr != nullptr)
    return true;
  auto* log = new Logistics;
  if (log == nullptr) {
    Fatal(static_cast<uint32_t>(logisticsNoMemory), " Could not start logistics phase ");
    return false;
  }
  if (const int32_t status = log->init(); status != 0) {
    std::string reason = logisticsErrorText();
    if (reason.empty())
      reason = " Could not start logistics phase ";
    delete log;
    Fatal(static_cast<uint32_t>(status), reason.c_str());
    return false;
  }
  return true;
}

void showCurrentScreen() {
  if (globalLogPtr == nullptr || logView.currentScreen == nullptr)
    return;
  if (logView.currentScreen->IsShowing() == 0)
    showLogScreen(1, 1);
}

bool mainMenuCurrent() {
  return globalLogPtr != nullptr && globalLogPtr->currentScreenId == logScreenMainMenu;
}

// The main menu current and hidden: the logistics state shows it on its next frame.
void mainMenu() {
  if (globalLogPtr == nullptr)
    return;
  setUpMainScreen(0);
  showLogScreen(0, 0);
}

void briefing() {
  if (globalLogPtr != nullptr)
    setUpBriefingScreen(0);
}

} // namespace

void installFrontEndMissionHooks() {
  missionHooks.createLogistics = createController;
  missionHooks.showCurrentScreen = showCurrentScreen;
  missionHooks.currentScreenIsMainMenu = mainMenuCurrent;
  missionHooks.showMainMenu = mainMenu;
  missionHooks.showBriefing = briefing;
}
