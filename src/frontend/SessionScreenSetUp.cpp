// The session screen's place among the logistics screens: made when a multiplayer game first
// reaches it (a single-player game never loads its art), current as screen id 8, and deleted
// with the other screens when logistics ends.

#include "campaign/Logistics.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/LogChatWindow.h"
#include "frontend/LogisticsView.h"
#include "frontend/MPPlayerLights.h"
#include "frontend/SessionScreen.h"
#include "frontend/Ticker.h"
#include "gui/aObject.h"

void (*sessionEndMultiplayerHook)() = nullptr;

namespace {

int32_t makeSessionScreen() {
  if (sessionScreen != nullptr)
    return 0;
  auto* screen = new SessionScreen;
  if (screen == nullptr)
    return -1;
  if (const int32_t status = screen->init(0, 0, 640, 480); status != 0) {
    delete screen;
    return status;
  }
  if (screenWindow != nullptr)
    screenWindow->addChild(screen);
  sessionScreen = screen;
  return 0;
}

int32_t showSessionScreen(bool returning) {
  if (sessionEndMultiplayerHook != nullptr)
    sessionEndMultiplayerHook();
  if (makeSessionScreen() != 0)
    return 0;
  if (logView.currentScreen != nullptr && logView.currentScreen != sessionScreen)
    logView.currentScreen->ShowGUIWindow(0);
  moveLogisticsTicker(controllerWidgets.ticker, sessionScreen);
  // The chat window stands at the left of the screen, under the switch buttons.
  if (LogChatWindow* chat = logView.chatWindow; chat != nullptr) {
    if (chat->parent() != sessionScreen) {
      if (chat->parent() != nullptr)
        chat->parent()->removeChild(chat);
      sessionScreen->addChild(chat);
    }
    chat->moveTo(2, 66, -1);
    chat->ShowGUIWindow(1);
  }
  logView.currentScreen = sessionScreen;
  if (globalLogPtr != nullptr)
    globalLogPtr->currentScreenId = logScreenSession;
  showLogScreen(1, 1);
  sessionScreen->activate(returning);
  return 0;
}

} // namespace

int32_t setUpSessionScreen() { return showSessionScreen(false); }
int32_t returnToSessionScreen() { return showSessionScreen(true); }

void deleteSessionScreen() {
  if (sessionScreen != nullptr) {
    SessionScreen* screen = sessionScreen;
    if (logView.currentScreen == screen)
      logView.currentScreen = nullptr;
    if (screen->parent() != nullptr)
      screen->parent()->removeChild(screen);
    screen->destroy();
    delete screen;
    sessionScreen = nullptr;
  }
  if (playerLights != nullptr) {
    if (playerLights->parent() != nullptr)
      playerLights->parent()->removeChild(playerLights);
    playerLights->destroy();
    delete playerLights;
    playerLights = nullptr;
  }
}
