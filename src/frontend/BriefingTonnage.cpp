// The briefing screen's force groups: each zone's tonnage, the drop-weight bar with the start
// button, and the deploy pane of the Ready Area units not yet in a slot.

#include <algorithm>
#include <cstdio>

#include "campaign/Logistics.h"
#include "frontend/BriefingScreen.h"
#include "frontend/LogViewParts.h"
#include "frontend/PortFill.h"
#include "frontend/RepairBlockShared.h"
#include "frontend/ScrollPane.h"
#include "frontend/VornBriefBlock.h"
#include "frontend/lPort.h"
#include "gui/aFont.h"
#include "gui/aTextFonts.h"

namespace {

// Adds up the tonnage of the units in each drop zone and paints the result: a label and sum for
// each zone, the drop-weight bar and the start button. calcTonnages and mpCalcTonnages both run
// zoneTonnages before drawTonnageBar, because the bar and startAllowed read the curDeployTonnage
// it leaves behind. setUpDeploy stands apart from the sums: it rebuilds deployList and fills the
// deploy pane with a fresh block for each ready unit that is not deployed.
constexpr int32_t zoneLabelY[dropZoneCount] = {24, 136, 248};
constexpr int32_t barWidth = 149, barHeight = 14;

void drawArtFile(lPort* port, const char* name, int32_t x, int32_t y) {
  auto* art = new lPort;
  if (art != nullptr && art->init(name) == 0)
    drawArt(art, port, x, y);
  freePort(art);
}

// A number right-aligned to x in a font of the table.
void writeRight(lPort* port, int32_t fontRow, int32_t right, int32_t y, int32_t value) {
  aFont* font = aTableFont(fontRow, fontSizePlain);
  if (font == nullptr || port == nullptr || port->frame() == nullptr)
    return;
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  font->writeString(port->frame(), right - font->width(text), y, text);
}

// The walking machine is asked first, so a slot counts one unit at most; an empty slot weighs
// nothing.
float slotTonnage(const DropSlot& slot) {
  if (slot.vorn != nullptr)
    return slot.vorn->curTonnage;
  if (slot.vehicle != nullptr)
    return slot.vehicle->curTonnage;
  return 0.0f;
}

// Labels and sums of the zones (each when `offeredOnly` finds its first slot offered) into
// curDeployTonnage.
void zoneTonnages(lPort* port, bool offeredOnly) {
  // Cleared before the null test, so without logistics the total is 0 and startAllowed refuses.
  curDeployTonnage = 0;
  if (globalLogPtr == nullptr)
    return;
  for (int32_t zone = 0; zone < dropZoneCount; ++zone) {
    const DropSlot* slots = &globalLogPtr->dropSlots[zone * dropZoneSlots];
    // Zone 0 is summed whatever its first slot says. A skipped zone gets no label and adds nothing
    // to the total.
    if (zone > 0 && offeredOnly && slots[0].enabled != 1)
      continue;
    char label[32];
    std::snprintf(label, sizeof label, "logart\\lsbdf0%d.tga", static_cast<int>(zone + 2));
    drawArtFile(port, label, 214, zoneLabelY[zone]);
    float sum = 0.0f;
    for (int32_t s = 0; s < dropZoneSlots; ++s)
      sum += slotTonnage(slots[s]);
    // The fraction is dropped for each zone before adding, so the total equals the sum of the
    // numbers shown: two zones of 50.5 tons count as 50 + 50 = 100, not 101.
    const int32_t tons = static_cast<int32_t>(sum);
    writeRight(port, fontRowBlack, 319, zoneLabelY[zone] + 4, tons);
    curDeployTonnage += tons;
  }
}

// The pointer is cleared after the delete, so a second setUpDeploy finds no stale block on the
// unit.
template <typename Unit> void deleteBlock(Unit* unit) {
  if (unit->furtherWidget == nullptr)
    return;
  unit->furtherWidget->destroy();
  delete unit->furtherWidget;
  unit->furtherWidget = nullptr;
}

template <typename Unit> void redrawBlock(Unit* unit) {
  if (auto* block = dynamic_cast<VornBriefBlock*>(unit->furtherWidget); block != nullptr)
    block->drawBackground();
}

} // namespace

// Hammer-down lifts the weight limit and the required units, but some tonnage must still be in the
// slots.
bool BriefingScreen::startAllowed() const {
  if (curDeployTonnage <= 0 || globalLogPtr == nullptr)
    return false;
  if (globalLogPtr->hammerDown != 0)
    return true;
  return curDeployTonnage <= maxDeployTonnage && globalLogPtr->requiredAssigned() != 0;
}

void BriefingScreen::calcTonnages() {
  if (multiplayer != 0 || (globalLogPtr != nullptr && globalLogPtr->multiplayerInitialised != 0)) {
    mpCalcTonnages();
    return;
  }
  zoneTonnages(lport(), true);
  drawTonnageBar();
}

void BriefingScreen::mpCalcTonnages() {
  zoneTonnages(lport(), false);
  drawTonnageBar();
}

void BriefingScreen::drawTonnageBar() {
  lPort* port = lport();
  drawArtFile(port, "logart\\lsbdf07.tga", 343, 319);
  const bool hammerDown = globalLogPtr != nullptr && globalLogPtr->hammerDown != 0;
  writeRight(port, hammerDown ? fontRowRed : fontRowYellowDrop, 473, 319, maxDeployTonnage);
  writeRight(port, curDeployTonnage > maxDeployTonnage ? fontRowRed : fontRowYellowDrop, 473, 329,
             curDeployTonnage);
  // No limit at all (0) leaves the bar empty, unless hammer-down lifts every limit.
  int32_t filled = 0;
  // With 60 of 80 tons the bar gets 60 * 149 / 80 = 111 pixels. The product is taken in 64 bits so
  // it can't overflow, and an overweight drop stops at the full 149.
  if (hammerDown)
    filled = barWidth;
  else if (maxDeployTonnage > 0 && curDeployTonnage > 0)
    filled = static_cast<int32_t>(std::min<int64_t>(
        int64_t(curDeployTonnage) * barWidth / int64_t(maxDeployTonnage), barWidth));
  // The size is cut to the fill art and to what the port has right of 347 and below 341, so the
  // row copies stay inside both buffers; a negative result copies nothing.
  if (filled > 0 && tonnageBarFill != nullptr && tonnageBarFill->bits() != nullptr && port &&
      port->bits() != nullptr) {
    const int32_t w = std::min({filled, tonnageBarFill->width(), port->width() - 347});
    const int32_t h = std::min({barHeight, tonnageBarFill->height(), port->height() - 341});
    for (int32_t y = 0; y < h; ++y)
      std::copy_n(tonnageBarFill->bits() + size_t(y) * size_t(tonnageBarFill->width()), w,
                  port->bits() + size_t(341 + y) * size_t(port->width()) + 347);
  }
  if (ready == 0)
    drawArtFile(port, startAllowed() ? "logart\\lsbdf00.tga" : "logart\\lsbdf00a.tga", 525, 328);
}

void BriefingScreen::setUpDeploy() {
  // The children come off the pane before deleteBlock frees any of them below.
  if (deployPane != nullptr)
    detachChildren(deployPane);
  delete[] deployList;
  deployList = nullptr;
  deployCount = 0;
  Logistics* log = globalLogPtr;
  if (log == nullptr || deployPane == nullptr)
    return;
  const int32_t vorns = log->readyVorns != nullptr ? std::max(log->readyVorns->count, 0) : 0;
  // There are never more entries than ready units; the extra one keeps the array from having zero
  // length.
  deployList = new int32_t[size_t(vorns) + 1];
  int32_t index = 0;
  // index counts skipped units too, since getVornInfo later looks the unit up by its position in
  // the whole ready list.
  for (LogVorn* unit = log->readyVorns != nullptr ? log->readyVorns->head : nullptr;
       unit != nullptr && index < vorns; unit = unit->next, ++index) {
    if (repairblock::pilotOf(unit) == nullptr)
      continue;
    if (unit->deployed != 0) {
      redrawBlock(unit);
      continue;
    }
    deleteBlock(unit);
    deployList[deployCount++] = index;
  }
  int32_t vehicles = 0;
  for (LogVehicle* vehicle = log->readyVehicles != nullptr ? log->readyVehicles->head : nullptr;
       vehicle != nullptr; vehicle = vehicle->next) {
    ++vehicles;
    if (vehicle->deployed != 0)
      redrawBlock(vehicle);
    else
      deleteBlock(vehicle);
  }
  const int32_t n = vehicles + deployCount;
  // Three blocks to a row, rounded up: 7 units need 3 rows and 156 pixels. Up to six keep the
  // pane's own height.
  const int32_t rows = n / 3 + (n % 3 != 0 ? 1 : 0);
  const int32_t height = n > 6 ? rows * 52 : deployPane->height();
  lPort* content = makeFilledPort(197, height, 16);
  deployPane->setDisplayPort(content, true, false);
  // i is the grid cell and runs on from the machines into the vehicles, so both share one grid.
  // Cell 4 lies at x = 1 * 56 + 4 = 60, y = 1 * 52 + 3 = 55.
  int32_t i = 0;
  for (int32_t k = 0; k < deployCount; ++k, ++i) {
    LogVorn* unit = nullptr;
    if (log->readyVorns->getVornInfo(deployList[k], &unit) != 0 || unit == nullptr)
      continue;
    auto* block = new VornBriefBlock;
    if (block != nullptr && block->init(unit, deployPane, i % 3 * 56 + 4, i / 3 * 52 + 3) != 0) {
      block->destroy();
      delete block;
    }
  }
  for (LogVehicle* vehicle = log->readyVehicles != nullptr ? log->readyVehicles->head : nullptr;
       vehicle != nullptr; vehicle = vehicle->next) {
    if (vehicle->deployed != 0)
      continue;
    auto* block = new VornBriefBlock;
    // A block that fails to initialise is freed here, but its cell stays used.
    if (block != nullptr && block->init(vehicle, deployPane, i % 3 * 56 + 4, i / 3 * 52 + 3) != 0) {
      block->destroy();
      delete block;
    }
    ++i;
  }
}
