// Placeholder definitions until the purchase rows are built (removed by their owner).
#include "frontend/PurchaseRows.h"

// Gives the purchase rows and their callbacks bodies that ignore their arguments, and starts the
// four shared pointers at null. The row inits return 0 but keep nothing of the unit, pilot or item
// passed in, while destroy is handed on to LogRow. No row is made here, since the four make
// functions return null.
VornPurchaseBlock* globalVornPurchaseBlock = nullptr;
VehiclePurchaseBlock* globalVehicleBlockPtr = nullptr;
PilotPurchaseBlock* globalPilotPurchaseBlock = nullptr;
_LogInventoryItem* globalItemPtr = nullptr;

VornPurchaseBlock::~VornPurchaseBlock() {}
int32_t VornPurchaseBlock::init(PurVorn*) { return 0; }
void VornPurchaseBlock::destroy() { LogRow::destroy(); }
void VornPurchaseBlock::handleEvent(aEvent*) {}
void VornPurchaseBlock::drawBackground(int32_t) {}

VehiclePurchaseBlock::~VehiclePurchaseBlock() {}
int32_t VehiclePurchaseBlock::init(PurVehicle*) { return 0; }
void VehiclePurchaseBlock::destroy() { LogRow::destroy(); }
void VehiclePurchaseBlock::handleEvent(aEvent*) {}
void VehiclePurchaseBlock::drawBackground(int32_t) {}

CompPurchaseBlock::~CompPurchaseBlock() {}
int32_t CompPurchaseBlock::init(_LogInventoryItem*) { return 0; }
void CompPurchaseBlock::destroy() { LogRow::destroy(); }
void CompPurchaseBlock::handleEvent(aEvent*) {}
void CompPurchaseBlock::drawBackground(int32_t) {}

PilotPurchaseBlock::~PilotPurchaseBlock() {}
int32_t PilotPurchaseBlock::init(PurPilotData*) { return 0; }
void PilotPurchaseBlock::destroy() { LogRow::destroy(); }
void PilotPurchaseBlock::handleEvent(aEvent*) {}
void PilotPurchaseBlock::drawBackground(int32_t) {}

// Null means no row was made, so there is nothing to free and a caller has to test the result
// before using it as a widget.
LogWidget* makeVornPurchaseRow(PurVorn*) { return nullptr; }
LogWidget* makeVehiclePurchaseRow(PurVehicle*) { return nullptr; }
LogWidget* makePilotPurchaseRow(PurPilotData*) { return nullptr; }
LogWidget* makeCompPurchaseRow(_LogInventoryItem*) { return nullptr; }

// The answer is 0 whatever has been bought; no state is read.
int32_t checkMaxUnits() { return 0; }
void checkNumUnits() {}
void VornPurchaseCallback(int32_t, int32_t) {}
void VehiclePurchaseCallback(int32_t, int32_t) {}
void CompPurchaseCallback(int32_t, int32_t) {}
void PilotPurchaseCallback(int32_t, int32_t) {}
