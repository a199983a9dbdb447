// The event handling every purchase row shares: the help line, a press that picks the offer up
// (left: the icon follows the mouse; right: it stays and the release buys at once), the drop
// on the inventory pane that asks for the purchase, and the refusals.

#include <algorithm>
#include <string>

#include "campaign/Logistics.h"
#include "draw/KitPane.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/InventoryRows.h"
#include "frontend/LogisticsView.h"
#include "frontend/PurchaseRowArt.h"
#include "frontend/PurchaseRows.h"
#include "frontend/PurchaseScreen.h"
#include "frontend/ScrollPane.h"
#include "frontend/Ticker.h"
#include "frontend/lPort.h"
#include "frontend/lSound.h"
#include "gui/GuiInput.h"
#include "gui/MouseCursor.h"
#include "gui/aEvent.h"

// Indexed by row kind rather than by row: all rows of one kind share an entry, so while one of
// them is dragged a press on another row of that kind is ignored until the release clears both
// flags.
PurchaseDrag purchaseDrags[purchaseRowKinds];

namespace {

constexpr int32_t dragHelpText = 48;
constexpr int32_t pointsShortText = 77;
constexpr int32_t refuseSound = 51;
constexpr int32_t acceptSound = 52;
constexpr int32_t pickUpSound = 53;
constexpr uint8_t dragFrameColour = 234;
constexpr int32_t dragIconSize = 32;

bool onRepairScreen() {
  return globalLogPtr != nullptr && globalLogPtr->currentScreenId == logScreenRepair;
}

// A drop lands inside a pane when it is strictly within it, left of its scroll bar.
bool insidePane(ScrollPane* pane, int32_t x, int32_t y) {
  // A missing pane counts as a miss, so a drop is then treated as landing outside it.
  if (pane == nullptr)
    return false;
  // The edges are 64-bit so that adding the width or height cannot overflow. Both comparisons are
  // strict: a pane with its global top at 107 and a height of 269 takes y from 108 to 375.
  const int64_t left = pane->globalX(), top = pane->globalY();
  return x > left && x < left + pane->width() - scrollBarWidth && y > top &&
         y < top + pane->height();
}

// Works through a reference to the view's own pointer, so the last line clears the shared one. The
// icon leaves its parent before it is deleted, otherwise the parent would keep a dangling child.
void removeDragIcon() {
  DragIcon*& icon = logView.dragIcon;
  if (icon == nullptr)
    return;
  if (icon->parent() != nullptr)
    icon->parent()->removeChild(icon);
  icon->destroy();
  delete icon;
  icon = nullptr;
}

// The 32 x 32 icon: the part of the offer port at (6, top), framed, on the purchase screen.
void makeDragIcon(lPort* source, int32_t top, int32_t x, int32_t y) {
  // An icon left from an earlier drag goes first, so the view holds one at most.
  removeDragIcon();
  auto* icon = new DragIcon;
  if (icon == nullptr)
    return;
  // A drag survives without its icon: the pointer stays null, the move handler tests for that, and
  // the release still decides about the purchase.
  if (icon->init(x, y, dragIconSize, dragIconSize) != 0 || icon->lport() == nullptr) {
    icon->destroy();
    delete icon;
    return;
  }
  _pane* pane = icon->lport()->frame();
  VFX_pane_wipe(pane, rowBackColour);
  // The top counts from the start of the whole offer port, not of the row: row 2 with an icon top
  // of 33 copies from y = 112 x 2 + 33 = 257. Without a source the icon stays a plain framed
  // square.
  if (source != nullptr && source->frame() != nullptr)
    VFX_pane_copy(source->frame(), 6, top, pane, 0, 0, kitOpaque);
  icon->FillBox(0, 0, dragIconSize - 1, 0, dragFrameColour);
  icon->FillBox(0, dragIconSize - 1, dragIconSize - 1, dragIconSize - 1, dragFrameColour);
  icon->FillBox(0, 0, 0, dragIconSize - 1, dragFrameColour);
  icon->FillBox(dragIconSize - 1, 0, dragIconSize - 1, dragIconSize - 1, dragFrameColour);
  logView.dragIcon = icon;
  if (PurchaseScreen* screen = logView.purchaseScreen) {
    screen->addChild(icon);
    icon->moveTo(x, y, 1);
  }
  icon->ShowGUIWindow(1);
  icon->setDepth(100);
  icon->bringToFront(1);
}

} // namespace

int32_t PurchaseRow::helpTextAt(int32_t, int32_t) const { return dragHelpText; }

void PurchaseRow::playPickUpSound() const { lPlaySound(pickUpSound); }

lPort* PurchaseRow::offerPort() const {
  // The ports are stored by tab, whose order need not match the row kinds. The entries must
  // therefore follow the order of PurchaseRowKind.
  static constexpr int32_t tabOfKind[purchaseRowKinds] = {tabVorns, tabVehicles, tabComponents,
                                                          tabPilots};
  PurchaseScreen* screen = logView.purchaseScreen;
  return screen != nullptr ? screen->offerPorts[tabOfKind[kind()]] : nullptr;
}

// A price equal to the points is still covered. The refusal is sounded and shown here, so a caller
// only has to stop on false.
bool PurchaseRow::affordable(int32_t price) const {
  if (price <= ResourcePoints)
    return true;
  lPlaySound(refuseSound);
  showLogisticsMessage(tableText(pointsShortText).c_str());
  return false;
}

void PurchaseRow::press(aEvent* event, bool right) {
  PurchaseDrag& drag = purchaseDrags[kind()];
  // One drag of a kind at a time, with one button.
  if (drag.left || drag.right)
    return;
  const bool units = kind() == purchaseRowVorn || kind() == purchaseRowVehicle;
  // This comes before the variant buttons get their chance, so at the unit limit a press on one of
  // them is refused too.
  if (units && checkMaxUnits() != 0)
    return;
  // Events carry screen coordinates; the hooks below expect them relative to the row's corner.
  const int32_t x = event->x - globalX();
  const int32_t y = event->y - globalY();
  if (pressTaken(x, y))
    return;
  // A refused press returns before a drag flag is set, so the release that follows it finds
  // nothing to drop. Pilots are refused silently.
  if (!canPickUp(x, y)) {
    if (kind() != purchaseRowPilot)
      lPlaySound(refuseSound);
    return;
  }
  (right ? drag.right : drag.left) = true;
  playPickUpSound();
  if (kind() != purchaseRowPilot && kind() != purchaseRowComponent)
    showCursor(0);
  // With the grab, the release comes back to this row even when the mouse is over the inventory
  // pane by then.
  guiGrab(this);
  // Half the icon's 32 pixels, which centres it on the pointer: a press at x 300 puts the icon at
  // 284 to 315.
  drag.x = event->x - 16;
  drag.y = event->y - 16;
  makeDragIcon(offerPort(), purchaseRowHeight * rowIndex + iconTop(), drag.x, drag.y);
}

void PurchaseRow::release(aEvent* event, bool right) {
  PurchaseDrag& drag = purchaseDrags[kind()];
  // Only the button that picked the offer up drops it: a refused press buys nothing.
  if (right ? !drag.right : !drag.left)
    return;
  if (guiInput.grab != nullptr) {
    showCursor(1);
    guiRelease();
  }
  // The drag is ended completely before the purchase is requested, so the dialog opens with no
  // flag set and no icon left on the screen.
  drag.left = drag.right = false;
  removeDragIcon();
  PurchaseScreen* screen = logView.purchaseScreen;
  // A right-button release buys wherever it lands; a left one has to land in the inventory pane.
  if (right || (screen != nullptr && insidePane(screen->inventoryPane, event->x, event->y))) {
    requestPurchase();
    return;
  }
  // Putting the offer back on the offer pane is a quiet cancel with the accepting sound; a drop
  // elsewhere gets the refusing one.
  const bool overOffers = screen != nullptr && insidePane(screen->offerPane, event->x, event->y);
  lPlaySound(overOffers ? acceptSound : refuseSound);
}

void PurchaseRow::handleEvent(aEvent* event) {
  if (event == nullptr || onRepairScreen())
    return;
  PurchaseDrag& drag = purchaseDrags[kind()];
  const int32_t type = event->eventType;
  // Keys are handed to the parent, but swallowed while a drag of this kind is in progress.
  if (type == aEventKeyDown || type == aEventKeyUp) {
    if (!drag.left && !drag.right && parent() != nullptr)
      aDeliverEvent(parent(), event);
    return;
  }
  // Walking-machine rows renew the help on other mouse events as well as on moves; the other kinds
  // do so on moves only. A held button leaves the line alone.
  const bool helpEvent = kind() == purchaseRowVorn || type == aEventMouseMove;
  if (helpEvent && !drag.left && event->leftButton == 0 && event->rightButton == 0 &&
      logisticsTicker != nullptr)
    logisticsTicker->setString(
        tableText(helpTextAt(event->x - globalX(), event->y - globalY())).c_str());

  // The button that started a drag owns it: while one flag is set, the other button's press and
  // release are dropped.
  switch (type) {
  case aEventLeftDown:
    if (!drag.right)
      press(event, false);
    return;
  case aEventRightDown:
    if (!drag.left)
      press(event, true);
    return;
  case aEventMouseMove:
    // Only a left drag moves the icon; after a right press it stays where it was made.
    if (drag.left && logView.dragIcon != nullptr) {
      drag.x = event->x - 15;
      drag.y = event->y - 15;
      logView.dragIcon->moveTo(drag.x, drag.y, 1);
    }
    return;
  case aEventLeftUp:
    if (!drag.right)
      release(event, false);
    return;
  case aEventRightUp:
    if (!drag.left)
      release(event, true);
    return;
  default:
    return;
  }
}
