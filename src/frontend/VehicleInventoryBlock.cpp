// A vehicle's inventory row: like a walking machine's, without the rating bar. Vehicles go to
// the Ready Area as their repair blocks and are sold on the purchase screen.

#include <cstdio>

#include "campaign/Logistics.h"
#include "frontend/InventoryDrag.h"
#include "frontend/InventoryInfo.h"
#include "frontend/InventoryRows.h"
#include "frontend/InventoryUnitRows.h"
#include "frontend/RowPaint.h"
#include "frontend/lPort.h"
#include "gui/aEvent.h"

using namespace InventoryDragSteps;

namespace {

constexpr int32_t diagramWidth = 28;
constexpr int32_t diagramHeight = 30;
constexpr uint8_t diagramBack = 16;
constexpr int32_t tonsTextVehicle = 83;
constexpr int32_t sellHelp = 45;
constexpr int32_t readyHelp = 71;

} // namespace

VehicleInventoryBlock::~VehicleInventoryBlock() { VehicleInventoryBlock::destroy(); }

int32_t VehicleInventoryBlock::init(LogVehicle* record) {
  vehicle = record;
  // The row number is taken from the record's nameIndex after the base class is set up. A null
  // record gives row 0, but drawBackground returns before drawing anything while there is no
  // vehicle.
  const int32_t status = InventoryBlock::init(0, 0, rowParentPort());
  rowIndex = record != nullptr ? record->nameIndex : 0;
  return status;
}

void VehicleInventoryBlock::destroy() {
  // The diagram port belongs to this block, while the vehicle record is merely forgotten. Clearing
  // the pointer matters because the destructor runs destroy again, and the second delete then
  // meets null.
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
  // The format comes from the string table and must take a double followed by a string. A null
  // weight class is replaced by an empty string, since %s may not be given null.
  std::snprintf(text, sizeof text, tableText(tonsTextVehicle), double(vehicle->curTonnage),
                vehicle->weightClass != nullptr ? vehicle->weightClass : "");
  RowPaint::secondLine(port, 38, y + 21, text);
  // The damage picture is built at the first draw and reused by later ones. The press, drop and
  // info calls are handed this same port, so they receive null if the row has not been drawn yet.
  if (diagram == nullptr) {
    diagram = RowPaint::makePort(diagramWidth, diagramHeight, diagramBack);
    if (diagram != nullptr)
      for (int32_t location = 0; location < vehicleLocations; ++location)
        drawVehicleBodyLoc(vehicle, location, diagram, 0, 0);
  }
  if (diagram != nullptr)
    diagram->copyTo(port->frame(), 5, y + 2, 0);
}

bool VehicleInventoryBlock::hasRecord() const { return vehicle != nullptr; }

RowDrag& VehicleInventoryBlock::dragState() { return vehicleDrag; }

void VehicleInventoryBlock::press(aEvent* event, bool carry) {
  // Pressing and dropping must name the same drag record that dragState returns, because the drop
  // has to read what the press stored.
  UnitRows::press(this, vehicleDrag, vehicle, diagram, event, carry);
}

int32_t VehicleInventoryBlock::helpText() const { return purchaseShown() ? sellHelp : readyHelp; }

void VehicleInventoryBlock::showInfo() { InventoryInfo::showVehicle(vehicle, diagram); }

void VehicleInventoryBlock::drop(aEvent* event, bool carried) {
  UnitRows::drop(vehicleDrag, vehicle, diagram, event, carried);
}
