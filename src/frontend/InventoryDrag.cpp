/*
 * Holds the drag steps that inventory rows share. The pickUp step grabs the mouse for a row, sets
 * one of the drag's two flags and hangs an icon on the current screen; moveIcon follows the mouse,
 * isDrop recognises the release that ends the drag, and endDrag undoes it all. The state is
 * global: four RowDrag objects and a single logView.dragIcon. The other helpers cover hit tests,
 * table texts, the points balance and the count of ready units.
 */
#include "frontend/InventoryDrag.h"

#include <cstdio>
#include <limits>

#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "campaign/Logistics.h"
#include "frontend/InventoryRows.h"
#include "frontend/LogisticsView.h"
#include "frontend/PurchaseScreen.h"
#include "frontend/RepairScreen.h"
#include "frontend/ScrollPane.h"
#include "frontend/Ticker.h"
#include "frontend/lPort.h"
#include "gui/GuiInput.h"
#include "gui/aEvent.h"
#include "mission/MissionHooks.h"

LogVorn* globalVornPtr = nullptr;
LogWarrior* globalPilotPtr = nullptr;
LogVehicle* globalVehicle = nullptr;
_LogInventoryItem* globalCompPtr = nullptr;
int32_t offeredPrice = 0;
RowDrag vornDrag, pilotDrag, compDrag, vehicleDrag;

namespace InventoryDragSteps {

namespace {
// Where a press on the row's picture puts the icon: centred on the mouse.
constexpr int32_t iconHalf = 15;
constexpr int32_t iconPriority = 100;
} // namespace

bool purchaseShown() {
  return globalLogPtr != nullptr && globalLogPtr->currentScreenId == logScreenPurchase;
}

bool repairShown() {
  return globalLogPtr != nullptr && globalLogPtr->currentScreenId == logScreenRepair;
}

// Null on any screen other than purchase and repair; pickUp then leaves the icon without a parent.
lObject* currentScreen() {
  if (purchaseShown())
    return logView.purchaseScreen;
  if (repairShown())
    return logView.repairScreen;
  return nullptr;
}

bool insidePane(ScrollPane* pane, int32_t x, int32_t y) {
  if (pane == nullptr)
    return false;
  const int32_t left = pane->globalX();
  const int32_t top = pane->globalY();
  // The borders themselves are outside, and so is the scroll bar at the right. With left 100,
  // width 200 and a bar 16 wide, x from 101 to 283 counts as inside.
  return left < x && x < left + pane->width() - scrollBarWidth && top < y &&
         y < top + pane->height();
}

bool overInventory(int32_t x, int32_t y) {
  if (purchaseShown() && logView.purchaseScreen != nullptr)
    return insidePane(logView.purchaseScreen->inventoryPane, x, y);
  if (repairShown() && logView.repairScreen != nullptr)
    return insidePane(logView.repairScreen->inventoryPane, x, y);
  return false;
}

void pickUp(aObject* row, RowDrag& drag, bool carry, lPort* picture, int32_t mouseX,
            int32_t mouseY) {
  // The grab and flags are set before the icon is made, so a drag goes on without a picture if the
  // icon fails; the later steps therefore test the icon for null.
  guiGrab(row);
  drag.dragging = !carry;
  drag.carrying = carry;
  // There is one icon for all drags, so one left from an earlier drag goes before the new one is
  // made.
  delete logView.dragIcon;
  logView.dragIcon = nullptr;
  auto* icon = new DragIcon;
  if (icon == nullptr)
    return;
  if (icon->init(mouseX - iconHalf, mouseY - iconHalf, dragIconSize, dragIconSize) != 0) {
    delete icon;
    return;
  }
  icon->setPicture(picture);
  if (lObject* screen = currentScreen(); screen != nullptr)
    screen->addChild(icon);
  icon->moveTo(mouseX - iconHalf, mouseY - iconHalf, 0);
  icon->ShowGUIWindow(1);
  icon->setDepth(iconPriority);
  icon->bringToFront(1);
  logView.dragIcon = icon;
}

void moveIcon(const RowDrag& drag, int32_t mouseX, int32_t mouseY) {
  // A carried possession's icon stays where it was made.
  if (drag.dragging && logView.dragIcon != nullptr)
    logView.dragIcon->moveTo(mouseX - iconHalf, mouseY - iconHalf, 0);
}

bool isDrop(const RowDrag& drag, const aEvent* event) {
  // Each flag has its own ending: a left release ends dragging, a right release ends carrying, and
  // the other button's release does nothing.
  return (drag.dragging && event->eventType == aEventLeftUp) ||
         (drag.carrying && event->eventType == aEventRightUp);
}

void endDrag(RowDrag& drag) {
  guiRelease();
  // Both flags have to go, or the rows sharing this state would still take the drag for a running
  // one.
  drag.dragging = drag.carrying = false;
  if (logView.dragIcon != nullptr) {
    logView.dragIcon->destroy();
    delete logView.dragIcon;
    logView.dragIcon = nullptr;
  }
}

void setHelp(int32_t number) {
  if (logisticsTicker != nullptr)
    logisticsTicker->setString(tableText(number));
}

void redrawTab(int32_t tab) {
  RepairScreen* screen = logView.repairScreen;
  // Draws nothing for a tab outside 0 to 3, without a repair screen or without that tab's picture.
  if (tab < 0 || tab > 3 || screen == nullptr || logView.tabPictures[tab] == nullptr)
    return;
  if (lPort* port = screen->lport(); port != nullptr)
    logView.tabPictures[tab]->copyTo(port->frame(), 2, 394, 0);
}

const char* tableText(int32_t number, bool plain) {
  // Callers use the text before asking for another; a few are kept so one call's texts can
  // be used together.
  static char texts[4][256];
  static int32_t next = 0;
  char* text = texts[next];
  // Four buffers are used in turn, so the fifth call overwrites the text returned by the first; a
  // text needed for longer has to be copied.
  next = (next + 1) % 4;
  // Emptied first, so that old text from an earlier call cannot show through if the load writes
  // nothing.
  text[0] = '\0';
  cLoadString(number + (plain ? 0 : languageOffset), text, sizeof texts[0]);
  return text;
}

bool multiplayerGame() {
  // An unset hook counts as a single-player game.
  return missionHooks.multiplayer != nullptr && missionHooks.multiplayer() != 0;
}

void creditPoints(int64_t points) {
  // Added in 64 bits and then held to the 32-bit range: 2147483000 plus 1000 stops at 2147483647
  // instead of wrapping to a negative balance. Negative points lower the balance, with the same
  // guard at the bottom.
  const int64_t sum = int64_t(ResourcePoints) + points;
  ResourcePoints = sum > std::numeric_limits<int32_t>::max()   ? std::numeric_limits<int32_t>::max()
                   : sum < std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::min()
                                                               : int32_t(sum);
}

int32_t readyAreaCount() {
  // Missing logistics or a missing list counts as zero units, so the sum can be asked for at any
  // time.
  if (globalLogPtr == nullptr)
    return 0;
  const int32_t vorns =
      globalLogPtr->readyVorns != nullptr ? globalLogPtr->readyVorns->getVornCount() : 0;
  const int32_t vehicles =
      globalLogPtr->readyVehicles != nullptr ? globalLogPtr->readyVehicles->getVehicleCount() : 0;
  return vorns + vehicles;
}

} // namespace InventoryDragSteps
