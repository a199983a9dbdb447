// A walking machine's inventory row: name, tonnage, damage diagram and battle-rating bar; it
// is dragged into the Ready Area of the repair screen or onto the purchase screen's offer pane
// to sell.

#include <cstdio>

#include "campaign/Logistics.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/InventoryDrag.h"
#include "frontend/InventoryInfo.h"
#include "frontend/InventoryRows.h"
#include "frontend/LogInvScreen.h"
#include "frontend/LogisticsView.h"
#include "frontend/PurchaseDlg.h"
#include "frontend/PurchaseScreen.h"
#include "frontend/RepairScreen.h"
#include "frontend/RowPaint.h"
#include "frontend/lPort.h"
#include "frontend/lSound.h"
#include "gui/GuiInput.h"
#include "gui/aEvent.h"

using namespace InventoryDragSteps;

namespace {

constexpr int32_t diagramWidth = 28;
constexpr int32_t diagramHeight = 30;
constexpr uint8_t diagramBack = 16;
constexpr uint8_t ratingColour = 228;
// A rating of 18,010 fills the bar's 26 pixels.
constexpr double ratingScale = 0.0000555247084952804;
constexpr int32_t ratingBarBottom = 27;
constexpr int32_t ratingBarLength = 26;

constexpr int32_t tonsTextVorn = 78;
constexpr int32_t sellHelp = 45;
constexpr int32_t readyHelp = 49;
constexpr int32_t readyAreaFull = 645;

void backToOwned(LogVorn* unit) {
  unit->assigned = 0;
  globalLogPtr->reorderVorns();
  LogInvScreen::setUpVornInv(0, 0);
}

void offerSale(LogVorn* unit, lPort* picture) {
  PurchaseDlg* dialog = controllerWidgets.purchaseDialog;
  if (dialog == nullptr) {
    backToOwned(unit);
    return;
  }
  char title[128];
  std::snprintf(title, sizeof title, tableText(tonsTextVorn), double(unit->curTonnage),
                unit->weightClass != nullptr ? unit->weightClass : "");
  globalVornPtr = unit;
  offeredPrice = -vornSalePrice(unit);
  dialog->init(purchaseSellVorn, offeredPrice, 1, unit->displayName, title, picture);
  dialog->setCallback(VornSellCallback);
  dialog->activate();
}

} // namespace

VornInventoryBlock::~VornInventoryBlock() { VornInventoryBlock::destroy(); }

int32_t VornInventoryBlock::init(LogVorn* record) {
  unit = record;
  const int32_t status = InventoryBlock::init(0, 0, rowParentPort());
  rowIndex = record != nullptr ? record->nameIndex : 0;
  return status;
}

void VornInventoryBlock::destroy() {
  deleteDiagram();
  unit = nullptr;
  InventoryBlock::destroy();
}

void VornInventoryBlock::deleteDiagram() {
  delete diagram;
  diagram = nullptr;
}

void VornInventoryBlock::drawBackground() {
  lPort* port = RowPaint::rowPort(tabVorns, rowIndex);
  if (port == nullptr || unit == nullptr)
    return;
  const int32_t y = rowIndex * inventoryRowHeight;
  InventoryBlock::drawBackground(port);
  RowPaint::firstLine(port, 38, y + 7, unit->displayName);
  char text[128];
  std::snprintf(text, sizeof text, tableText(tonsTextVorn), double(unit->curTonnage),
                unit->weightClass != nullptr ? unit->weightClass : "");
  RowPaint::secondLine(port, 38, y + 21, text);
  if (diagram == nullptr) {
    diagram = RowPaint::makePort(diagramWidth, diagramHeight, diagramBack);
    if (diagram != nullptr) {
      for (int32_t location = 0; location < vornBodyLocations; ++location)
        drawVornBodyLoc(unit, location, diagram, 2, 0);
      int32_t bar = int32_t(double(unit->battleRating) * ratingScale * ratingBarLength);
      bar = bar < 0 ? 0 : bar > ratingBarBottom ? ratingBarBottom : bar;
      if (bar > 0)
        RowPaint::fill(diagram, 0, ratingBarBottom - bar, 1, ratingBarBottom, ratingColour);
    }
  }
  if (diagram != nullptr)
    diagram->copyTo(port->frame(), 5, y + 2, 0);
}

void VornInventoryBlock::handleEvent(aEvent* event) {
  if (event == nullptr || unit == nullptr || globalLogPtr == nullptr)
    return;
  if (vornDrag.busy()) {
    if (guiInput.grab != this)
      return;
    if (event->eventType == aEventMouseMove)
      moveIcon(vornDrag, event->x, event->y);
    else if (isDrop(vornDrag, event))
      drop(event, vornDrag.carrying);
    return;
  }
  switch (event->eventType) {
  case aEventLeftDown:
  case aEventRightDown: {
    const bool carry = event->eventType == aEventRightDown;
    lPlaySound(pickUpSound);
    // A left drag readies the unit at once; a carry decides at its release.
    if (!carry) {
      unit->assigned = 1;
      globalLogPtr->reorderVorns();
      LogInvScreen::setUpVornInv(0, 0);
    }
    pickUp(this, vornDrag, carry, diagram, event->x, event->y);
    break;
  }
  case aEventMouseMove:
    if (InventoryInfo::hoverShows(event)) {
      if (!event->leftButton && !event->rightButton)
        setHelp(purchaseShown() ? sellHelp : readyHelp);
      InventoryInfo::showVorn(unit, diagram);
    }
    break;
  case aEventKeyUp:
  case aEventKeyDown:
    if (parentObject != nullptr)
      parentObject->handleEvent(event);
    break;
  default:
    break;
  }
}

void VornInventoryBlock::drop(aEvent* event, bool carried) {
  endDrag(vornDrag);
  LogVorn* dropped = unit;
  if (repairShown()) {
    RepairScreen* screen = logView.repairScreen;
    redrawTab(tabVorns);
    if (carried || insidePane(screen->readyPane, event->x, event->y)) {
      dropped->assigned = 1;
      globalLogPtr->reorderVorns();
      if (readyAreaCount() <= readyAreaLimit) {
        lPlaySound(acceptDropSound);
        screen->addVornToList(dropped);
        screen->selectVorn(dropped);
        LogInvScreen::setUpVornInv(0, 0);
      } else {
        lPlaySound(refuseDropSound);
        backToOwned(dropped);
        showLogisticsMessage(tableText(readyAreaFull));
      }
      return;
    }
    lPlaySound(overInventory(event->x, event->y) ? acceptDropSound : refuseDropSound);
    backToOwned(dropped);
    return;
  }
  if (purchaseShown() &&
      (carried || insidePane(logView.purchaseScreen->offerPane, event->x, event->y))) {
    lPlaySound(acceptDropSound);
    if (dropped->required)
      backToOwned(dropped);
    else
      offerSale(dropped, diagram);
    return;
  }
  backToOwned(dropped);
}
