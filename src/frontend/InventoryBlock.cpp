// The rows' common part, the drag icon and the records' row factories.

#include "campaign/InventoryList.h"
#include "campaign/LogVehicle.h"
#include "campaign/LogVorn.h"
#include "campaign/LogWarrior.h"
#include "campaign/Logistics.h"
#include "frontend/InventoryDrag.h"
#include "frontend/InventoryInfo.h"
#include "frontend/InventoryRows.h"
#include "frontend/LogisticsView.h"
#include "frontend/PurchaseScreen.h"
#include "frontend/RowPaint.h"
#include "frontend/lPort.h"
#include "gui/GuiInput.h"
#include "gui/aEvent.h"

namespace {
constexpr uint8_t iconFrameColour = 234;

lPort* purchaseScreenPort() {
  return logView.purchaseScreen != nullptr ? logView.purchaseScreen->lport() : nullptr;
}

// Builds a row and ties it to its record through init. A row whose init fails is torn down and
// deleted here, so callers get either a finished row or null.
template <typename Row, typename Record> Row* madeRow(Record* record) {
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

int32_t InventoryBlock::init(int32_t x, int32_t y, lPort* port) {
  return lObject::init(x, y, inventoryRowWidth, inventoryRowHeight, nullptr, port);
}

// Copies the background to this row's own band of the port: row 3 starts three row heights down.
void InventoryBlock::drawBackground(lPort* port) {
  if (port != nullptr && logView.rowBackground != nullptr)
    logView.rowBackground->copyTo(port->frame(), 0, rowIndex * inventoryRowHeight, 0);
}

void InventoryBlock::handleEvent(aEvent* event) {
  if (event == nullptr || globalLogPtr == nullptr || !hasRecord())
    return;
  RowDrag& drag = dragState();
  if (drag.busy()) {
    // Only the row that pickUp gave the mouse grab may move or drop the icon; other rows sharing
    // this drag state ignore events until it ends.
    if (guiInput.grab != this)
      return;
    if (event->eventType == aEventMouseMove)
      InventoryDragSteps::moveIcon(drag, event->x, event->y);
    else if (InventoryDragSteps::isDrop(drag, event))
      drop(event, drag.carrying);
    return;
  }
  switch (event->eventType) {
  case aEventLeftDown:
  case aEventRightDown:
    press(event, event->eventType == aEventRightDown);
    break;
  case aEventMouseMove:
    if (InventoryInfo::hoverShows(event)) {
      // With a button held the help text stays as it was, while the info is still shown.
      if (!event->leftButton && !event->rightButton)
        InventoryDragSteps::setHelp(helpText());
      showInfo();
    }
    break;
  case aEventKeyUp:
  case aEventKeyDown:
    // Rows do not use keys themselves; they pass them up to their parent.
    if (parentObject != nullptr)
      parentObject->handleEvent(event);
    break;
  default:
    break;
  }
}

// Runs the base teardown itself, so a plain delete is enough, as in pickUp. Since endDrag calls
// destroy before deleting, the teardown can run twice.
DragIcon::~DragIcon() { lObject::destroy(); }

// Fills the whole square with the frame colour, then all but a one-pixel border with the inside
// colour. The picture starts at 1, 1, so it can only overrun the right and bottom edges, and just
// those two are painted again.
void DragIcon::setPicture(lPort* picture) {
  if (ownPort == nullptr || ownPort->bits() == nullptr)
    return;
  RowPaint::fill(ownPort, 0, 0, dragIconSize - 1, dragIconSize - 1, iconFrameColour);
  RowPaint::fill(ownPort, 1, 1, dragIconSize - 2, dragIconSize - 2, 16);
  if (picture != nullptr)
    picture->copyTo(ownPort->frame(), 1, 1, 0);
  // The frame stays whole over a picture larger than the inside.
  RowPaint::fill(ownPort, 0, dragIconSize - 1, dragIconSize - 1, dragIconSize - 1, iconFrameColour);
  RowPaint::fill(ownPort, dragIconSize - 1, 0, dragIconSize - 1, dragIconSize - 1, iconFrameColour);
}

void DragIcon::display() {
  // A hidden icon paints nothing, even when its display is asked for directly.
  if (showingFlag != 0)
    lObject::display();
}

LogWidget* makeVornInventoryRow(LogVorn* unit) {
  VornInventoryBlock* row = unit != nullptr ? madeRow<VornInventoryBlock>(unit) : nullptr;
  return row;
}

LogWidget* makePilotInventoryRow(LogWarrior* pilot) {
  PilotInventoryBlock* row = pilot != nullptr ? madeRow<PilotInventoryBlock>(pilot) : nullptr;
  return row;
}

LogWidget* makeVehicleInventoryRow(LogVehicle* vehicle) {
  VehicleInventoryBlock* row =
      vehicle != nullptr ? madeRow<VehicleInventoryBlock>(vehicle) : nullptr;
  return row;
}

LogWidget* makeCompInventoryRow(_LogInventoryItem* item, int32_t rowIndex) {
  CompInventoryBlock* row = item != nullptr ? madeRow<CompInventoryBlock>(item) : nullptr;
  // Set only after init has run, so init cannot rely on the row's final index; drawBackground
  // later uses it to find the band.
  if (row != nullptr)
    row->rowIndex = rowIndex;
  return row;
}

// Null as long as there is no purchase screen, so callers have to test it.
lPort* rowParentPort() { return purchaseScreenPort(); }
