// The offers' rows are made as the offer lists are filled: each record keeps its row and
// deletes it with itself.

#include "campaign/LogisticsScreenHooks.h"
#include "campaign/PurchaseOffers.h"
#include "frontend/PurchaseRows.h"

namespace {

// Builds a row of one kind for its record. A row whose init fails is destroyed and deleted here,
// so callers get either a usable row or null, never a half-made one.
template <typename Row, typename Record> LogWidget* makeRow(Record* record) {
  auto* row = new Row;
  if (row == nullptr)
    return nullptr;
  if (row->init(record) != 0) {
    row->destroy();
    delete row;
    return nullptr;
  }
  return row;
}

} // namespace

LogWidget* makeVornPurchaseRow(PurVorn* model) { return makeRow<VornPurchaseBlock>(model); }

LogWidget* makeVehiclePurchaseRow(PurVehicle* vehicle) {
  return makeRow<VehiclePurchaseBlock>(vehicle);
}

LogWidget* makePilotPurchaseRow(PurPilotData* pilot) { return makeRow<PilotPurchaseBlock>(pilot); }

LogWidget* makeCompPurchaseRow(_LogInventoryItem* item) { return makeRow<CompPurchaseBlock>(item); }

// Has to run before the offer lists are filled, since rows are made through these hooks. Each hook
// stores the maker's result unchecked: after a failure the record's row is null, and whoever uses
// the record must test for it.
void installPurchaseRowHooks() {
  logisticsScreenHooks.makeVornOfferRow = [](PurVorn* model) {
    model->row = makeVornPurchaseRow(model);
  };
  logisticsScreenHooks.makeVehicleOfferRow = [](PurVehicle* vehicle) {
    vehicle->row = makeVehiclePurchaseRow(vehicle);
  };
  logisticsScreenHooks.makePilotOfferRow = [](PurPilotData* pilot) {
    pilot->row = makePilotPurchaseRow(pilot);
  };
}
