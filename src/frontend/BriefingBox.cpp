// The unit box of the briefing screen: the repair block's drawing in the briefing layout,
// darkened, with a component list of its own that scrolls.

#include "frontend/RepairBlocks.h"

#include <algorithm>

#include "campaign/LogVorn.h"
#include "frontend/LogisticsView.h"
#include "frontend/RepairBlockShared.h"
#include "frontend/RepairPaint.h"
#include "frontend/ScrollPane.h"
#include "frontend/lPort.h"
#include "gui/aEvent.h"

namespace paint = repairpaint;

namespace {

constexpr int32_t boxX = 211, boxY = 367, boxWidth = 427, boxHeight = 111;
// Relative to the box, so on the screen the list starts at (211 + 323, 367 + 17) = (534, 384), the
// place draw() copies it to.
constexpr int32_t listX = 323, listY = 17, listWidth = 98, listHeight = 88;

// The visible part of a pane's list and its slider, copied to (x, y) of the port.
void copyVisibleList(ScrollPane* pane, lPort* target, int32_t x, int32_t y, int32_t sliderX) {
  lPort* list = pane != nullptr ? pane->getDisplayPort() : nullptr;
  if (list == nullptr || list->bits() == nullptr || target == nullptr)
    return;
  const int32_t offset = pane->getScrollOffset();
  const int32_t width = std::min(list->width(), listWidth - scrollBarWidth);
  // Near the end of the list fewer rows remain: a list 200 high scrolled by 150 gives 50 rows, and
  // the target's background stays below them.
  const int32_t rows = std::min(listHeight, list->height() - offset);
  for (int32_t row = 0; row < rows; ++row)
    for (int32_t col = 0; col < width; ++col)
      paint::pixel(target, x + col, y + row,
                   list->bits()[size_t(offset + row) * size_t(list->width()) + size_t(col)]);
  paint::picture(target, pane->getSliderPort(), sliderX, y);
}

} // namespace

BriefingBox::~BriefingBox() { BriefingBox::destroy(); }

int32_t BriefingBox::init(LogVorn* owner, LogVehicle* ownVehicle) {
  unit = owner;
  vehicle = ownVehicle;
  if (int32_t status = lObject::init(boxX, boxY, boxWidth, boxHeight, nullptr, screenPort);
      status != 0)
    return status;
  // A box without a unit has no component list; componentPane stays null, and draw() and
  // handleEvent() test for that.
  if (unit == nullptr)
    return 0;
  componentPane = new ScrollPane;
  if (componentPane == nullptr || componentPane->init(listX, listY, listWidth, listHeight) != 0)
    return aObjectNoMemory;
  // The block works on this pane, but the box keeps ownership and deletes it in destroy().
  if (auto* block = dynamic_cast<VornRepairBlock*>(unit->repairBlock); block != nullptr)
    block->setInventory(componentPane);
  return 0;
}

void BriefingBox::destroy() {
  delete componentPane;
  // Cleared because the destructor calls destroy() again after an explicit call, and the pane must
  // not be deleted twice.
  componentPane = nullptr;
  LogRow::destroy();
}

void BriefingBox::drawBackground() {
  if (screenPort == nullptr)
    return;
  lPort* work = new lPort;
  if (work == nullptr)
    return;
  if (work->init(boxWidth, boxHeight, true) != 0) {
    delete work;
    return;
  }
  paint::box(work, 0, 0, boxWidth - 1, boxHeight - 1, 16);
  if (unit != nullptr) {
    if (auto* block = dynamic_cast<VornRepairBlock*>(unit->repairBlock); block != nullptr)
      block->drawBackground(-1, work);
    copyVisibleList(componentPane, work, listX, listY, 408);
    drawRepairTonnageBar(work, 0, true, unit);
  } else if (vehicle != nullptr) {
    drawVehicleBlock(vehicle, work, 0, true);
  }
  // Darkening comes after all the painting, so list and slider are darkened with the rest, and
  // before the copy, so the screen around the box is untouched.
  repairblock::darkenRow(work, 0, boxWidth, boxHeight);
  paint::picture(screenPort, work, boxX, boxY);
  delete work;
}

// Repaints just the list area, for example after a scroll. The work port starts at the list's
// corner, so the slider goes to 85 here and to 323 + 85 = 408 in drawBackground().
void BriefingBox::draw() {
  if (unit == nullptr || screenPort == nullptr || componentPane == nullptr)
    return;
  lPort* work = new lPort;
  if (work == nullptr)
    return;
  if (work->init(listWidth, listHeight, true) == 0) {
    paint::box(work, 0, 0, listWidth - 1, listHeight - 1, 16);
    copyVisibleList(componentPane, work, 0, 0, 85);
    repairblock::darkenRow(work, 0, listWidth, listHeight);
    paint::picture(screenPort, work, 534, 384);
  }
  delete work;
}

void BriefingBox::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  // Keys belong to the screen that holds the box, so they go to the parent and never reach the
  // list.
  if (event->eventType == aEventKeyUp || event->eventType == aEventKeyDown) {
    if (parent() != nullptr)
      parent()->handleEvent(event);
    return;
  }
  if (componentPane != nullptr)
    componentPane->handleEvent(event);
}
