// What the walking-machine and vehicle rows share: the press, the drop into the Ready Area,
// the sale on the purchase screen.

#include "frontend/InventoryUnitRows.h"

#include <cstdio>

#include "campaign/Logistics.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/InventoryDrag.h"
#include "frontend/InventoryRows.h"
#include "frontend/LogInvScreen.h"
#include "frontend/LogisticsView.h"
#include "frontend/PurchaseDlg.h"
#include "frontend/PurchaseScreen.h"
#include "frontend/RepairScreen.h"
#include "frontend/lSound.h"
#include "gui/aEvent.h"

using namespace InventoryDragSteps;

namespace {
constexpr int32_t tonsTextVorn = 78;
constexpr int32_t readyAreaFull = 645;
} // namespace

namespace UnitRows {

void assign(LogVorn* unit, int32_t assigned) {
  unit->assigned = assigned;
  globalLogPtr->reorderVorns();
}

void assign(LogVehicle* vehicle, int32_t assigned) {
  vehicle->assigned = assigned;
  globalLogPtr->reorderVehicles();
}

// The pointer's type alone picks the tab; the record is never read.
void showTab(const LogVorn*) { LogInvScreen::setUpVornInv(0, 0); }
void showTab(const LogVehicle*) { LogInvScreen::setUpVhclInv(0, 0); }

void joinReadyArea(LogVorn* unit) {
  logView.repairScreen->addVornToList(unit);
  logView.repairScreen->selectVorn(unit);
}

void joinReadyArea(LogVehicle* vehicle) {
  // The slots follow their vehicles (reorderVehicles recomputes them), so no slot index is
  // moved here for the vehicle that now heads the list.
  logView.repairScreen->addVehicleToList(vehicle);
  logView.repairScreen->selectVehicle(vehicle);
}

void offerSale(LogVorn* unit, lPort* picture) {
  PurchaseDlg* dialog = controllerWidgets.purchaseDialog;
  // Without a dialog no callback would ever settle the unit, and one dragged with the left button
  // would stay assigned.
  if (dialog == nullptr) {
    backToOwned(unit);
    return;
  }
  // The format comes from the string table and must take a double and then a string. A missing
  // weight class becomes an empty string.
  char title[128];
  std::snprintf(title, sizeof title, tableText(tonsTextVorn), double(unit->curTonnage),
                unit->weightClass != nullptr ? unit->weightClass : "");
  // The record and the price are set before the dialog opens because the callback reads both. A
  // unit worth 1500 is offered at -1500, and the callback negates that again to credit 1500.
  globalVornPtr = unit;
  offeredPrice = -vornSalePrice(unit);
  dialog->init(purchaseSellVorn, offeredPrice, 1, unit->displayName, title, picture);
  dialog->setCallback(VornSellCallback);
  dialog->activate();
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

int32_t tabOf(const LogVorn*) { return tabVorns; }
int32_t tabOf(const LogVehicle*) { return tabVehicles; }

template <typename Unit>
void press(aObject* row, RowDrag& drag, Unit* unit, lPort* const& picture, const aEvent* event,
           bool carry) {
  lPlaySound(pickUpSound);
  // A left drag moves the unit to the Ready Area's list already at the press, so each way a drop
  // can end must either keep that or undo it. A carry leaves the lists alone until its release.
  if (!carry) {
    assign(unit, 1);
    showTab(unit);
  }
  pickUp(row, drag, carry, picture, event->x, event->y);
}

template <typename Unit>
void drop(RowDrag& drag, Unit* unit, lPort* const& picture, const aEvent* event, bool carried) {
  // The drag ends before anything else, so the mouse is free and the flags are clear by the time a
  // dialog or message opens.
  endDrag(drag);
  if (repairShown()) {
    redrawTab(tabOf(unit));
    if (carried || insidePane(logView.repairScreen->readyPane, event->x, event->y)) {
      // Assigned before the count, so the newcomer is included: with 14 already there the count is
      // 15 and it gets in, with 15 it is 16 and the unit goes back. After a left drag the flag is
      // already set.
      assign(unit, 1);
      if (readyAreaCount() <= readyAreaLimit) {
        lPlaySound(acceptDropSound);
        joinReadyArea(unit);
        showTab(unit);
      } else {
        lPlaySound(refuseDropSound);
        backToOwned(unit);
        showLogisticsMessage(tableText(readyAreaFull));
      }
      return;
    }
    // Both outcomes return the unit to the owned list; just the sound tells a drop on the
    // inventory from a miss.
    lPlaySound(overInventory(event->x, event->y) ? acceptDropSound : refuseDropSound);
    backToOwned(unit);
    return;
  }
  if (purchaseShown() &&
      (carried || insidePane(logView.purchaseScreen->offerPane, event->x, event->y))) {
    lPlaySound(acceptDropSound);
    // A required unit is never offered for sale. It returns to the owned list, though the
    // accepting sound has played.
    if (unit->required)
      backToOwned(unit);
    else
      offerSale(unit, picture);
    return;
  }
  // Reached when a left drag misses the offer pane or neither screen is shown; this takes back the
  // assignment made at the press.
  backToOwned(unit);
}

// The template bodies live in this source file, so both kinds are instantiated here for the rows
// to link against. A further kind needs its own pair of lines as well as its overloads.
template void press(aObject*, RowDrag&, LogVorn*, lPort* const&, const aEvent*, bool);
template void press(aObject*, RowDrag&, LogVehicle*, lPort* const&, const aEvent*, bool);
template void drop(RowDrag&, LogVorn*, lPort* const&, const aEvent*, bool);
template void drop(RowDrag&, LogVehicle*, lPort* const&, const aEvent*, bool);

} // namespace UnitRows
