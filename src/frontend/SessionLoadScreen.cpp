// The session screen's choice of mission: the load screen lists the save folder's mission
// packets, its action button loads the chosen one on the session screen and its cancel button
// goes back there; both give the load screen back its saved games and its own buttons.

#include "campaign/Logistics.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/FileScrollPane.h"
#include "frontend/FrontEndCallbacks.h"
#include "frontend/GenericScreen.h"
#include "frontend/LogisticsView.h"
#include "frontend/MenuActions.h"
#include "frontend/SessionScreen.h"
#include "frontend/Ticker.h"
#include "frontend/lButton.h"

#include <string>

namespace {

void show(lObject* screen, int32_t id) {
  if (logView.currentScreen != nullptr && logView.currentScreen != screen)
    logView.currentScreen->ShowGUIWindow(0);
  moveLogisticsTicker(controllerWidgets.ticker, screen);
  logView.currentScreen = screen;
  if (globalLogPtr != nullptr)
    globalLogPtr->currentScreenId = id;
  showLogScreen(1, 1);
}

void setButtons(GenericScreen* load, aCallbackFunction action, aCallbackFunction cancel) {
  if (load->actionButton != nullptr && load->actionButton->callback() != nullptr)
    load->actionButton->callback()->setExec(action);
  if (load->cancelButton != nullptr && load->cancelButton->callback() != nullptr)
    load->cancelButton->callback()->setExec(cancel);
}

} // namespace

void CancelToSession() {
  GenericScreen* load = logView.loadScreen;
  if (load != nullptr) {
    setButtons(load, LoadGame, Cancel);
    if (load->fileList != nullptr) {
      load->fileList->setMultiplayer(false);
      load->fileList->drawFiles();
    }
  }
  if (sessionScreen != nullptr) {
    show(sessionScreen, logScreenSession);
    sessionScreen->draw();
  }
}

void LoadMPGame() {
  GenericScreen* load = logView.loadScreen;
  const char* entry = load != nullptr ? selectedEntry(load->fileList) : nullptr;
  if (entry == nullptr || selectedDamaged(load->fileList) || sessionScreen == nullptr)
    return;
  const std::string name = entry;
  CancelToSession();
  sessionScreen->loadMission(name.c_str());
}

void LoadMissionCallback() {
  GenericScreen* load = logView.loadScreen;
  if (load == nullptr || load->fileList == nullptr)
    return;
  load->fileList->setMultiplayer(true);
  load->fileList->drawFiles();
  setButtons(load, LoadMPGame, CancelToSession);
  show(load, logScreenLoad);
}
