// Placeholder definitions until the controller's screens are built (removed by their owner).
#include "frontend/LogChatWindow.h"
#include "frontend/LogInvScreen.h"
#include "frontend/LogisticsView.h"
#include "frontend/PurchaseScreen.h"
#include "frontend/RepairScreen.h"

// Defines the shared logView and gives the controller, inventory, purchase, repair and chat
// functions bodies that do almost no work of their own. Set-up and init functions return 0 without
// building anything, and event and drawing calls are mostly dropped. The destroy and ShowGUIWindow
// overrides pass straight to lObject, so these windows are hidden, shown and torn down as plain
// lObjects. The LogChatWindow members are also defined in LogChatWindow.cpp, so one program can
// link just one of the two.
LogisticsView logView;
int32_t makeLogisticsView() { return 0; }
void deleteLogisticsView() {}
// Fills an identity table: entry 200 holds 200, so a lookup through it leaves a colour index
// unchanged. The array is static, so the returned pointer stays valid after the call, and repeated
// calls write the same values.
const uint8_t* logisticsFadeTable() {
  static uint8_t table[256];
  for (int32_t i = 0; i < 256; ++i)
    table[i] = static_cast<uint8_t>(i);
  return table;
}
void showLogScreen(int32_t, int32_t) {}
int32_t setUpPurchaseScreen(int32_t) { return 0; }
int32_t setUpRepairScreen(int32_t) { return 0; }
int32_t setUpBriefingScreen(int32_t) { return 0; }
int32_t setUpMainScreen(int32_t) { return 0; }
void drawScreenButtons() {}
void transition(lPort*, lPort*, int32_t) {}
void darken(int32_t, const uint8_t*, lPort*) {}

namespace LogInvScreen {
void createVornInvBlock() {}
void createVhclInvBlock() {}
void createPilotInvBlock() {}
void createCompInvBlock() {}
void setUpVornInv(int32_t, int32_t) {}
void setUpPilotInv(int32_t, int32_t) {}
void setUpCompInv(int32_t, int32_t) {}
void setUpVhclInv(int32_t, int32_t) {}
void drawBlankInvInfoBlock(int32_t) {}
void setUpVornPurchase() {}
void setUpVehiclePurchase() {}
void setUpPilotPurchase() {}
void setUpCompPurchase() {}
void createPurVehiclePane(int32_t) {}
void reIndexComponents() {}
void removePilot(int32_t) {}
void createVehiclePane() {}
} // namespace LogInvScreen

PurchaseScreen::~PurchaseScreen() {}
int32_t PurchaseScreen::init() { return 0; }
// The qualified call reaches the base version directly; an unqualified one would call this
// override again without end.
void PurchaseScreen::destroy() { lObject::destroy(); }
void PurchaseScreen::handleEvent(aEvent*) {}
void PurchaseScreen::ShowGUIWindow(int show) { lObject::ShowGUIWindow(show); }
void PurchaseScreen::drawBackground() {}

LogClockSource logClockSource = nullptr;
RepairScreen::~RepairScreen() {}
int32_t RepairScreen::init() { return 0; }
void RepairScreen::destroy() { lObject::destroy(); }
void RepairScreen::handleEvent(aEvent*) {}
void RepairScreen::display() { lObject::display(); }
void RepairScreen::ShowGUIWindow(int show) { lObject::ShowGUIWindow(show); }
void RepairScreen::drawBackground() {}
void RepairScreen::selectVorn(LogVorn*) {}
void RepairScreen::selectVehicle(LogVehicle*) {}
void RepairScreen::addVornToList(LogVorn*) {}
void RepairScreen::addVehicleToList(LogVehicle*) {}
void RepairScreen::removeVornFromList(LogVorn*) {}
void RepairScreen::removeVehicleFromList(LogVehicle*) {}

LogChatWindow::~LogChatWindow() {}
// Returns 0 without calling lObject::init, so success here does not mean the window has been given
// its size.
int32_t LogChatWindow::init(int32_t, int32_t, int32_t, int32_t, int32_t) { return 0; }
void LogChatWindow::destroy() { lObject::destroy(); }
void LogChatWindow::handleEvent(aEvent*) {}
void LogChatWindow::ShowGUIWindow(int show) { lObject::ShowGUIWindow(show); }
void LogChatWindow::handleNetworkMessage(uint32_t, const uint8_t*, int32_t) {}
void LogChatWindow::processChatString(uint32_t, const char*, int32_t) {}
void LogChatWindow::resize(int32_t) {}
void LogChatWindow::reset() {}
