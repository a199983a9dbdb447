// The modem, serial-cable and outside-service routines. The session layer offers none of these
// connections, so the connect screen keeps their buttons gray; a screen file may still name
// them, and then they change pages and otherwise find nothing to connect through.
#include "campaign/Logistics.h"
#include "frontend/ConnectScreens.h"
#include "frontend/FrontEndCallbacks.h"
#include "frontend/GenericScreen.h"
#include "frontend/LogisticsView.h"
#include "frontend/MenuActions.h"
#include "frontend/lTextObject.h"
#include "gui/GuiInput.h"

namespace {

constexpr int32_t textLeaveForService = 850;
constexpr int32_t textNoService = 851;

void show(JxSplashScreen* screen, int32_t id, int32_t block, int32_t focusIndex) {
  if (screen == nullptr)
    return;
  if (logView.currentScreen != nullptr && logView.currentScreen != screen)
    logView.currentScreen->ShowGUIWindow(0);
  logView.currentScreen = screen;
  screen->ShowGUIWindow(1);
  if (globalLogPtr != nullptr)
    globalLogPtr->currentScreenId = id;
  if (block >= 0)
    screen->showBlock(block);
  if (aObject* field = dynamic_cast<lTextObject*>(screen->element(focusIndex)); field != nullptr)
    guiSetText(field);
}

} // namespace

void ShowModemScreen() { show(logView.modemScreen, logScreenModem, 0, modemPlayerName); }

void ShowSerialScreen() { show(logView.serialScreen, logScreenSerial, -1, serialPlayerName); }

void GetNumber() {
  if (logView.modemScreen != nullptr)
    logView.modemScreen->showBlock(1);
  show(logView.modemScreen, logScreenModem, -1, modemPhoneNumber);
}

// No launcher program exists: the question's OK leads to the notice that it was not found.
void ShowInternet() { menuQuestion(menuText(textLeaveForService), DoExitToMplayer, nullptr); }

void DoExitToMplayer() { menuNotice(menuText(textNoService), 0, nullptr); }

// No modem is ever found and no serial port opened: nothing to answer, dial or host through.
void WaitForCall() {}
void Dial() {}
void CancelDial() { whackTimer = 1; }
void CreateSerialSession() {}
void SerialJoinButtonPressed() { whackTimer = 1; }
