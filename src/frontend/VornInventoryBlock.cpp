// A walking machine's inventory row: name, tonnage, damage diagram and battle-rating bar; it
// is dragged into the Ready Area of the repair screen or onto the purchase screen's offer pane
// to sell.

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
constexpr uint8_t ratingColour = 228;
// A rating of 18,010 fills the bar's 26 pixels.
constexpr double ratingScale = 0.0000555247084952804;
constexpr int32_t ratingBarBottom = 27;
constexpr int32_t ratingBarLength = 26;

constexpr int32_t tonsTextVorn = 78;
constexpr int32_t sellHelp = 45;
constexpr int32_t readyHelp = 49;

} // namespace

// The caller owns the port it gets back. A null unit still gives a blank diagram, and null comes
// back only when the port could not be made, so drawBackground tests the result before copying it.
lPort* makeVornDiagram(LogVorn* unit) {
  lPort* diagram = RowPaint::makePort(diagramWidth, diagramHeight, diagramBack);
  if (diagram == nullptr || unit == nullptr)
    return diagram;
  for (int32_t location = 0; location < vornBodyLocations; ++location)
    drawVornBodyLoc(unit, location, diagram, 2, 0);
  // Scales the rating to a height in pixels and cuts the fraction: 10,000 gives 14.4, so 14, and
  // the bar's top is 27 - 14 = 13. The clamp keeps odd ratings inside the diagram, and a height of
  // 0 draws nothing.
  int32_t bar = int32_t(double(unit->battleRating) * ratingScale * ratingBarLength);
  bar = bar < 0 ? 0 : bar > ratingBarBottom ? ratingBarBottom : bar;
  if (bar > 0)
    RowPaint::fill(diagram, 0, ratingBarBottom - bar, 1, ratingBarBottom, ratingColour);
  return diagram;
}

VornInventoryBlock::~VornInventoryBlock() { VornInventoryBlock::destroy(); }

int32_t VornInventoryBlock::init(LogVorn* record) {
  unit = record;
  const int32_t status = InventoryBlock::init(0, 0, rowParentPort());
  // The row's place is the record's nameIndex, which drawBackground multiplies by the row height.
  // A null record falls back to row 0 but is never drawn.
  rowIndex = record != nullptr ? record->nameIndex : 0;
  return status;
}

void VornInventoryBlock::destroy() {
  deleteDiagram();
  // The record is only borrowed: it is let go here, not deleted, unlike the diagram.
  unit = nullptr;
  InventoryBlock::destroy();
}

// The diagram is a cached picture of the unit's damage and rating. After either changes it has to
// be dropped here, as drawBackground builds a new one only when there is none.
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
  // The format itself comes from the text table, so that entry has to take a floating-point value
  // and then a string, in this order.
  std::snprintf(text, sizeof text, tableText(tonsTextVorn), double(unit->curTonnage),
                unit->weightClass != nullptr ? unit->weightClass : "");
  RowPaint::secondLine(port, 38, y + 21, text);
  if (diagram == nullptr)
    diagram = makeVornDiagram(unit);
  if (diagram != nullptr)
    diagram->copyTo(port->frame(), 5, y + 2, 0);
}

bool VornInventoryBlock::hasRecord() const { return unit != nullptr; }

RowDrag& VornInventoryBlock::dragState() { return vornDrag; }

void VornInventoryBlock::press(aEvent* event, bool carry) {
  UnitRows::press(this, vornDrag, unit, diagram, event, carry);
}

int32_t VornInventoryBlock::helpText() const { return purchaseShown() ? sellHelp : readyHelp; }

void VornInventoryBlock::showInfo() { InventoryInfo::showVorn(unit, diagram); }

void VornInventoryBlock::drop(aEvent* event, bool carried) {
  UnitRows::drop(vornDrag, unit, diagram, event, carried);
}
