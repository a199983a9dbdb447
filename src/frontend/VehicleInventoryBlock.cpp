// A vehicle's inventory row: like a walking machine's, without the rating bar. Vehicles go to
// the Ready Area as their repair blocks and are sold on the purchase screen.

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
constexpr int32_t tonsTextVehicle = 83;
constexpr int32_t sellHelp = 45;
constexpr int32_t readyHelp = 71;
constexpr int32_t readyAreaFull = 645;

void backToOwned(LogVehicle* vehicle) {
  vehicle->assigned = 0;
  globalLogPtr->reorderVehicles();
  LogInvScreen::setUpVhclInv(0, 0);
}

void offerSale(LogVehicle* vehicle, lPort* picture) {
  PurchaseDlg* dialog = controllerWidgets.purchaseDialog;
  if (dialog == nullptr) {
    backToOwned(vehicle);
    return;
  }
  globalVehicle = vehicle;
  offeredPrice = -vehicleSalePrice(vehicle);
  dialog->init(purchaseSellVehicle, offeredPrice, 1, vehicle->displayName, nullptr, picture);
  dialog->setCallback(VehicleSellCallback);
  dialog->activate();
}

} // namespace

VehicleInventoryBlock::~VehicleInventoryBlock() { VehicleInventoryBlock::destroy(); }

int32_t VehicleInventoryBlock::init(LogVehicle* record) {
  vehicle = record;
  const int32_t status = InventoryBlock::init(0, 0, rowParentPort());
  rowIndex = record != nullptr ? record->nameIndex : 0;
  return status;
}

void VehicleInventoryBlock::destroy() {
  delete diagram;
  diagram = nullptr;
  vehicle = nullptr;
  InventoryBlock::destroy();
}

void VehicleInventoryBlock::drawBackground() {
  lPort* port = RowPaint::rowPort(tabVehicles, rowIndex);
  if (port == nullptr || vehicle == nullptr)
    return;
  const int32_t y = rowIndex * inventoryRowHeight;
  InventoryBlock::drawBackground(port);
  RowPaint::firstLine(port, 38, y + 7, vehicle->displayName);
  char text[128];
  std::snprintf(text, sizeof text, tableText(tonsTextVehicle), double(vehicle->curTonnage),
                vehicle->weightClass != nullptr ? vehicle->weightClass : "");
  RowPaint::secondLine(port, 38, y + 21, text);
  if (diagram == nullptr) {
    diagram = RowPaint::makePort(diagramWidth, diagramHeight, diagramBack);
    if (diagram != nullptr)
      for (int32_t location = 0; location < vehicleLocations; ++location)
        drawVehicleBodyLoc(vehicle, location, diagram, 0, 0);
  }
  if (diagram != nullptr)
    diagram->copyTo(port->frame(), 5, y + 2, 0);
}

void VehicleInventoryBlock::handleEvent(aEvent* event) {
  if (event == nullptr || vehicle == nullptr || globalLogPtr == nullptr)
    return;
  if (vehicleDrag.busy()) {
    if (guiInput.grab != this)
      return;
    if (event->eventType == aEventMouseMove)
      moveIcon(vehicleDrag, event->x, event->y);
    else if (isDrop(vehicleDrag, event))
      drop(event, vehicleDrag.carrying);
    return;
  }
  switch (event->eventType) {
  case aEventLeftDown:
  case aEventRightDown: {
    const bool carry = event->eventType == aEventRightDown;
    lPlaySound(pickUpSound);
    if (!carry) {
      vehicle->assigned = 1;
      globalLogPtr->reorderVehicles();
      LogInvScreen::setUpVhclInv(0, 0);
    }
    pickUp(this, vehicleDrag, carry, diagram, event->x, event->y);
    break;
  }
  case aEventMouseMove:
    if (InventoryInfo::hoverShows(event)) {
      if (!event->leftButton && !event->rightButton)
        setHelp(purchaseShown() ? sellHelp : readyHelp);
      InventoryInfo::showVehicle(vehicle, diagram);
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

void VehicleInventoryBlock::drop(aEvent* event, bool carried) {
  endDrag(vehicleDrag);
  LogVehicle* dropped = vehicle;
  if (repairShown()) {
    RepairScreen* screen = logView.repairScreen;
    redrawTab(tabVehicles);
    if (carried || insidePane(screen->readyPane, event->x, event->y)) {
      // The slots follow their vehicles (reorderVehicles recomputes them), so no slot index is
      // moved here for the vehicle that now heads the list.
      dropped->assigned = 1;
      globalLogPtr->reorderVehicles();
      if (readyAreaCount() <= readyAreaLimit) {
        lPlaySound(acceptDropSound);
        screen->addVehicleToList(dropped);
        screen->selectVehicle(dropped);
        LogInvScreen::setUpVhclInv(0, 0);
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
