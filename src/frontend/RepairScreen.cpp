/*
 * Builds the repair screen and keeps the pictures of its repair blocks in step with the selection
 * and the Ready Area list. At most one unit, a Vorn or a vehicle, is selected; a change of
 * selection repaints just the blocks it touches into the Ready Area's port, while a change of the
 * list rebuilds that pane. The block painting finds the pane through logView.repairScreen, not
 * through the object it was called on. The display step works on whichever logistics screen is
 * current, so it also serves screens other than this one.
 */
#include "frontend/RepairScreen.h"

#include <cstdio>
#include <ctime>

#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "draw/KitPane.h"
#include "frontend/LogInvScreen.h"
#include "frontend/LogViewParts.h"
#include "frontend/LogisticsView.h"
#include "frontend/PortFill.h"
#include "frontend/RepairBlocks.h"
#include "frontend/ScrollPane.h"
#include "frontend/lPort.h"
#include "gui/GuiGlobals.h"
#include "gui/aFont.h"
#include "gui/aTextFonts.h"
#include "gui/aTimerManager.h"

namespace {

// The text takes nine bytes with its end, as in "09:05:07"; a smaller buffer gets it cut short but
// still ended.
void localClock(char* text, int32_t size) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::snprintf(text, static_cast<size_t>(size), "%02d:%02d:%02d", local.tm_hour, local.tm_min,
                local.tm_sec);
}

// The cast picks the painter by block kind; a null widget fails both casts and nothing is drawn.
// Callers change the selection before they call.
void redraw(LogWidget* widget) {
  RepairScreen* screen = logView.repairScreen;
  lPort* port = screen != nullptr && screen->readyPane != nullptr
                    ? screen->readyPane->getDisplayPort()
                    : nullptr;
  if (port == nullptr)
    return;
  if (auto* block = dynamic_cast<VornRepairBlock*>(widget); block != nullptr)
    block->drawBackground(block->rowIndex, port);
  else if (auto* vehicleBlock = dynamic_cast<VehicleRepairBlock*>(widget); vehicleBlock != nullptr)
    vehicleBlock->drawBackground(vehicleBlock->rowIndex, port);
}

// A selection change refreshes the tabs whose rows depend on the selected unit.
void refreshTab() {
  const int32_t tab = globalLogPtr != nullptr ? globalLogPtr->currentInventoryTab : tabVorns;
  if (tab == tabPilots)
    LogInvScreen::setUpPilotInv(0, -1);
  else if (tab == tabComponents)
    LogInvScreen::setUpCompInv(0, -1);
}

// The Ready Area rebuilt for its new rows, at the same share of its height.
void relayReadyArea(RepairScreen* screen) {
  if (screen->readyPane == nullptr)
    return;
  // The share must be read before the rebuild, which may change the height it is a share of.
  const double kept = screen->readyPane->getScrollPercent();
  LogInvScreen::createVehiclePane();
  screen->readyPane->setScrollPos(kept);
}

} // namespace

// Replaceable at run time; display also accepts null and then draws an empty clock text.
LogClockSource logClockSource = localClock;

RepairScreen::~RepairScreen() { destroy(); }

int32_t RepairScreen::init() {
  selectedVorn = nullptr;
  selectedVehicle = nullptr;
  if (lObject::init(0, 0, 640, 480) != 0)
    return logisticsFail(logisticsNoMemory, "Unable to init repair screen");
  lPort* background = new lPort;
  const bool loaded = background != nullptr && background->init("logart\\lsrbk00.tga") == 0;
  if (loaded)
    drawArt(background, lport(), 0, 0);
  // The art is only a source for the copy, so it is released before the result is tested and both
  // outcomes free it.
  freePort(background);
  if (!loaded)
    return logisticsFail(logisticsBadFile, "Unable to init repair screen image");
  inventoryPane = makeLogScreenPane(this, 8, 107, 184, 269, nullptr);
  if (inventoryPane == nullptr)
    return logisticsFail(logisticsNoMemory, " Not enough memory for inventoryScroll ");
  readyPane = makeLogScreenPane(this, 211, 17, 426, 460, "logart\\lsrbk01.tga");
  if (readyPane == nullptr)
    return logisticsFail(logisticsNoMemory, " Not enough memory for vehicleScroll ");
  // Hides the panes too, so nothing shows when the screen joins the window.
  ShowGUIWindow(0);
  if (screenWindow != nullptr)
    screenWindow->addChild(this);
  return 0;
}

void RepairScreen::destroy() {
  // The timer refers to this object, so it goes before anything is torn down.
  if (blinkTimerRunning && guiTimerManager != nullptr)
    guiTimerManager->RemoveTimer(this, 8);
  blinkTimerRunning = false;
  if (parent() != nullptr)
    parent()->removeChild(this);
  if (readyPane != nullptr) {
    // The Ready Area port is the screen's own: it goes with the pane.
    detachChildren(readyPane);
    // The port's address is taken first and the pane let go of it before it is freed; otherwise
    // the pane would still point at freed memory.
    lPort* port = readyPane->getDisplayPort();
    readyPane->setDisplayPort(nullptr, false, true);
    freePort(port);
  }
  deleteLogScreenPane(inventoryPane);
  deleteLogScreenPane(readyPane);
  // lObject::destroy deletes the children it still finds, so those left are unhooked first.
  detachChildren(this);
  selectedVorn = nullptr;
  selectedVehicle = nullptr;
  lObject::destroy();
}

void RepairScreen::handleEvent(aEvent* event) {
  handleLogScreenEvent(this, LogScreenKind::repair, event);
}

// Four screens get the clock; the session screen gets it without the resource points.
void RepairScreen::display() {
  lObject::display();
  const int32_t id = globalLogPtr != nullptr ? globalLogPtr->currentScreenId : 0;
  if (id != logScreenRepair && id != logScreenPurchase && id != logScreenBriefing &&
      id != logScreenSession)
    return;
  lPort* port = logScreenPort(logView.currentScreen);
  if (port == nullptr)
    return;
  aFont* font = aTableFont(fontRowWhite, fontSizeMedium);
  if (id != logScreenSession) {
    drawArt(logView.blank61, port, 521, 2);
    char points[16];
    std::snprintf(points, sizeof points, "%d", static_cast<int>(ResourcePoints));
    // Right-aligned to x 580: a text 24 pixels wide starts at 556.
    if (font != nullptr)
      font->writeString(port->frame(), 580 - font->width(points), 4, points);
  }
  drawArt(logView.blank50, port, 588, 2);
  char clock[16] = {};
  if (logClockSource != nullptr)
    logClockSource(clock, sizeof clock);
  // Ends the text even when a replaced source filled all 16 bytes.
  clock[sizeof clock - 1] = '\0';
  if (font != nullptr)
    font->writeString(port->frame(), 596, 4, clock);
}

// The null checks let it run before init has made the panes.
void RepairScreen::ShowGUIWindow(int show) {
  lObject::ShowGUIWindow(show);
  if (inventoryPane != nullptr)
    inventoryPane->ShowGUIWindow(show);
  if (readyPane != nullptr)
    readyPane->ShowGUIWindow(show);
}

// The fresh background covers the selected Vorn's buttons, so they are drawn again after it.
// Unlike in init, an unreadable picture is no failure: the old pixels stay.
void RepairScreen::drawBackground() {
  lPort* background = new lPort;
  if (background != nullptr && background->init("logart\\lsrbk00.tga") == 0)
    drawArt(background, lport(), 0, 0);
  freePort(background);
  if (selectedVorn != nullptr)
    if (auto* block = dynamic_cast<VornRepairBlock*>(selectedVorn->repairBlock); block != nullptr)
      block->drawButtons(lport());
}

// Selecting a Vorn drops a selected vehicle, and null clears both. Both members hold their new
// values before any block they concern is painted. Picking the selected Vorn again repaints its
// block once, since the old block is skipped when it is the same.
void RepairScreen::selectVorn(LogVorn* unit) {
  LogVorn* old = selectedVorn;
  selectedVorn = unit;
  if (selectedVehicle != nullptr) {
    LogVehicle* vehicle = selectedVehicle;
    selectedVehicle = nullptr;
    redraw(vehicle->repairBlock);
  }
  if (unit != nullptr)
    redraw(unit->repairBlock);
  if (old != nullptr && old != unit)
    redraw(old->repairBlock);
  refreshTab();
}

// The mirror of selectVorn: a selected Vorn is dropped and its block repainted before the new and
// the old vehicle's.
void RepairScreen::selectVehicle(LogVehicle* vehicle) {
  LogVehicle* old = selectedVehicle;
  selectedVehicle = vehicle;
  if (selectedVorn != nullptr) {
    LogVorn* unit = selectedVorn;
    selectedVorn = nullptr;
    redraw(unit->repairBlock);
  }
  if (vehicle != nullptr)
    redraw(vehicle->repairBlock);
  if (old != nullptr && old != vehicle)
    redraw(old->repairBlock);
  refreshTab();
}

// The argument is unused, because the whole pane is rebuilt rather than one row added.
void RepairScreen::addVornToList(LogVorn*) { relayReadyArea(this); }
void RepairScreen::addVehicleToList(LogVehicle*) { relayReadyArea(this); }

// The selection is forgotten before the rebuild, without a repaint of the old block or a refresh
// of the tab.
void RepairScreen::removeVornFromList(LogVorn* unit) {
  if (unit == selectedVorn)
    selectedVorn = nullptr;
  relayReadyArea(this);
}

void RepairScreen::removeVehicleFromList(LogVehicle* vehicle) {
  if (vehicle == selectedVehicle)
    selectedVehicle = nullptr;
  relayReadyArea(this);
}
