// The main menu's own buttons: a new campaign, the save, load and preferences screens, the
// opening movie again, back to the logistics screens, quit; and the Cancel of its sub-screens.

#include "app/SystemConfig.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "frontend/BriefingScreen.h"
#include "frontend/FileScrollPane.h"
#include "frontend/FrontEndCallbacks.h"
#include "frontend/GenericScreen.h"
#include "frontend/LogisticsView.h"
#include "frontend/MenuActions.h"
#include "mission/Mission.h"
#include "mission/MissionServices.h"

int32_t whackTimer = 0;

namespace {

constexpr int32_t newCampaignAnnouncement = 25;

bool campaignLoaded() { return globalLogPtr != nullptr && globalLogPtr->currentMissionIndex != -1; }

void hideMainScreen() {
  if (logView.mainScreen != nullptr)
    logView.mainScreen->ShowGUIWindow(0);
}

// The unit box shown under the briefing map belongs to the campaign being replaced.
void forgetBriefingBox() {
  if (logView.briefingScreen != nullptr)
    logView.briefingScreen->showInfoBox(nullptr);
}

void clearSelection(JxSplashScreen* screen) {
  if (screen != nullptr && screen->fileList != nullptr)
    screen->fileList->setSelectedFile(-1);
}

} // namespace

void NewCampaign() {
  menuStopMusic();
  menuPlayAnnouncer(newCampaignAnnouncement);
  if (globalLogPtr == nullptr)
    return;
  forgetBriefingBox();
  if (globalLogPtr->loadCampaign("start0", ".pkk", 0, 0) != 0) {
    menuNotice(logisticsErrorText(), 0, nullptr);
    return;
  }
  setUpBriefingScreen(0);
  hideMainScreen();
}

void SaveScreen() {
  if (!campaignLoaded())
    return;
  showMenuSubScreen(logView.saveScreen, logScreenSave);
  clearSelection(logView.saveScreen);
}

void LoadScreen() {
  showMenuSubScreen(logView.loadScreen, logScreenLoad);
  clearSelection(logView.loadScreen);
}

void ReplayCinema() {
  if (mission != nullptr) {
    mission->smackerMovieId = 0;
    mission->gameState = startSmacker;
  }
  nextGameState = startSmacker;
  hideMainScreen();
  menuStopMusic();
}

void ReturnToGame() {
  if (!campaignLoaded())
    return;
  returnToLogisticsScreen();
  hideMainScreen();
}

void GameOverMan() {
  if (missionServices.postQuit != nullptr)
    missionServices.postQuit();
  menuStopMusic();
}

void Cancel() {
  if (globalLogPtr == nullptr || globalLogPtr->currentScreenId == logScreenMainMenu)
    return;
  whackTimer = 1;
  // The screen used before the main menu stays the one ReturnToGame goes back to.
  setUpMainScreen(1);
}
