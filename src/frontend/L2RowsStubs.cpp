// Placeholder definitions until the inventory rows are built (removed by their owner).
#include "frontend/InventoryRows.h"

// Gives the inventory rows empty behaviour around one working path: destroy on each of the four
// row types goes to InventoryBlock::destroy. init returns 0 without looking at the unit or item,
// drawing and events are ignored, and the make functions return null, so no row comes from here.
int32_t InventoryBlock::init(int32_t, int32_t, lPort*) { return 0; }
void InventoryBlock::drawBackground(lPort*) {}

VornInventoryBlock::~VornInventoryBlock() {}
int32_t VornInventoryBlock::init(LogVorn*) { return 0; }
void VornInventoryBlock::destroy() { InventoryBlock::destroy(); }
void VornInventoryBlock::handleEvent(aEvent*) {}
// Takes no port, so this is a separate function from InventoryBlock::drawBackground(lPort*) and
// does not override it.
void VornInventoryBlock::drawBackground() {}
void VornInventoryBlock::deleteDiagram() {}

PilotInventoryBlock::~PilotInventoryBlock() {}
int32_t PilotInventoryBlock::init(LogWarrior*) { return 0; }
void PilotInventoryBlock::destroy() { InventoryBlock::destroy(); }
void PilotInventoryBlock::handleEvent(aEvent*) {}
void PilotInventoryBlock::drawBackground() {}

VehicleInventoryBlock::~VehicleInventoryBlock() {}
int32_t VehicleInventoryBlock::init(LogVehicle*) { return 0; }
void VehicleInventoryBlock::destroy() { InventoryBlock::destroy(); }
void VehicleInventoryBlock::handleEvent(aEvent*) {}
void VehicleInventoryBlock::drawBackground() {}

CompInventoryBlock::~CompInventoryBlock() {}
int32_t CompInventoryBlock::init(_LogInventoryItem*) { return 0; }
void CompInventoryBlock::destroy() { InventoryBlock::destroy(); }
void CompInventoryBlock::handleEvent(aEvent*) {}
void CompInventoryBlock::drawBackground() {}

DragIcon::~DragIcon() {}
void DragIcon::display() {}

// A null row owns nothing; the caller must test for it before adding it to a list.
LogWidget* makeVornInventoryRow(LogVorn*) { return nullptr; }
LogWidget* makePilotInventoryRow(LogWarrior*) { return nullptr; }
LogWidget* makeVehicleInventoryRow(LogVehicle*) { return nullptr; }
LogWidget* makeCompInventoryRow(_LogInventoryItem*, int32_t) { return nullptr; }

// Leaves the port as it was, so whatever the caller drew there before stays visible.
void drawVornBodyLoc(LogVorn*, int32_t, lPort*, int32_t, int32_t) {}
void drawVehicleBodyLoc(LogVehicle*, int32_t, lPort*, int32_t, int32_t) {}

void VornSellCallback(int32_t, int32_t) {}
void PilotSellCallback(int32_t, int32_t) {}
void CompSellCallback(int32_t, int32_t) {}
void VehicleSellCallback(int32_t, int32_t) {}
