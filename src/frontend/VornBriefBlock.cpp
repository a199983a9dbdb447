// A deploy block's life and picture: made in the deploy pane or a drop slot, linked with its
// unit, drawn from the unit's state each time (callsign, damage diagram, portrait, readiness
// and health for a walking machine; name and armour diagram for a vehicle).

#include "frontend/VornBriefBlock.h"

#include <algorithm>
#include <cmath>

#include "campaign/Logistics.h"
#include "campaign/MultiplayerDeployment.h"
#include "frontend/BriefingScreen.h"
#include "frontend/DeploySlots.h"
#include "frontend/InventoryRows.h"
#include "frontend/LogisticsView.h"
#include "frontend/RepairBlockShared.h"
#include "frontend/RepairPaint.h"
#include "frontend/RowPaint.h"
#include "frontend/ScrollPane.h"
#include "frontend/lPort.h"
#include "gui/GuiInput.h"
#include "gui/aFont.h"
#include "gui/aTextFonts.h"
#include "mission/MissionHooks.h"

namespace paint = repairpaint;

BriefDragState briefDrag;

namespace {

constexpr uint8_t raisedLight = 50;
constexpr uint8_t raisedDark = 21;
constexpr uint8_t readinessTrack = 18;
constexpr uint8_t healthLost = 16;
constexpr int32_t readinessLeft = 3;
constexpr int32_t readinessLength = 23;
constexpr int32_t barTop = 11, barBottom = 12;
constexpr int32_t nameY = 3;

// A text centred on the block in the green font.
void centredText(lPort* port, const char* text) {
  const aFont* font = aTableFont(fontRowGreen, fontSizePlain);
  if (font == nullptr || text == nullptr || port == nullptr || port->frame() == nullptr)
    return;
  // A name 30 pixels wide starts at (52 - 30) / 2 = 11. One wider than the block would start at a
  // negative position, so it is held at the left edge and runs off the right side instead.
  const int32_t x = (briefBlockWidth - font->width(text)) / 2;
  font->writeString(port->frame(), std::max(x, 0), nameY, text, -1);
}

// The unit must not be null, but it may have no pilot, in which case the callsign and the health
// bar are left out.
void drawVorn(lPort* work, LogVorn* vorn) {
  paint::artFile(work, "lscupm00.tga", 0, 0);
  LogWarrior* pilot = repairblock::pilotOf(vorn);
  if (pilot != nullptr)
    centredText(work, pilot->callsign);
  for (int32_t location = 0; location < vornBodyLocations; ++location)
    drawVornBodyLoc(vorn, location, work, 2, 14);
  lPort* portrait = repairblock::loadPortrait(pilot, vorn->pilotIndex);
  paint::picture(work, portrait, 28, 14);
  // The portrait is loaded afresh for each drawing and belongs to this function, so it is deleted
  // as soon as it has been copied.
  delete portrait;
  paint::box(work, readinessLeft, barTop, readinessLeft + 22, barBottom, readinessTrack);
  const float readiness = vorn->calcStatus();
  if (std::isfinite(readiness) && readiness != 0.0f) {
    // The length uses the clamped value while the colour is chosen from the raw one. A readiness
    // of 0.5 gives 11.5, cut to 11, so the bar runs from 3 to 14. NaN, infinity and zero leave
    // just the empty track.
    const float shown = std::clamp(readiness, 0.0f, 1.0f);
    const int32_t end = static_cast<int32_t>(shown * readinessLength) + readinessLeft;
    paint::box(work, readinessLeft, barTop, end, barBottom,
               repairblock::readinessColour(readiness));
  }
  if (pilot != nullptr && pilot->health < warriorFullHealth) {
    const float health = std::isfinite(pilot->health) ? std::max(pilot->health, 0.0f) : 0.0f;
    // Lost health is painted over from the right, ending at column 47. A health of 2 covers
    // columns 37 to 47 and a health of 0 covers 31 to 47. A non-finite value is treated as 0.
    paint::box(work, static_cast<int32_t>(health * 3.0f) + 31, barTop, 47, barBottom, healthLost);
  }
}

void drawVehicle(lPort* work, LogVehicle* vehicle) {
  paint::artFile(work, "lscupv00.tga", 0, 0);
  centredText(work, repairblock::unitName(vehicle));
  for (int32_t location = 0; location < vehicleLocations; ++location)
    drawVehicleBodyLoc(vehicle, location, work, 13, 14);
}

} // namespace

VornBriefBlock::~VornBriefBlock() {
  VornBriefBlock::destroy();
  // destroy has already cleared vorn and vehicle, so the link is found through the separate linked
  // pointers. It is cleared only if it still names this block, since the unit may have been given
  // a newer one.
  if (linkedVorn != nullptr && linkedVorn->furtherWidget == this)
    linkedVorn->furtherWidget = nullptr;
  if (linkedVehicle != nullptr && linkedVehicle->furtherWidget == this)
    linkedVehicle->furtherWidget = nullptr;
}

int32_t VornBriefBlock::place(ScrollPane* pane, int32_t x, int32_t y) {
  paneX = x;
  paneY = y;
  lPort* port = pane != nullptr ? pane->getDisplayPort() : nullptr;
  // A failure returns before the block joins the pane, leaving the caller to discard it.
  if (const int32_t status = lObject::init(x, y, briefBlockWidth, briefBlockHeight, nullptr, port);
      status != 0)
    return status;
  if (pane != nullptr)
    pane->addChild(this);
  // Drawing has to follow addChild, because drawBackground looks up its target through the parent.
  // With a null pane there is no parent yet and nothing appears; blockOf adds such a block to the
  // screen and draws it itself.
  drawBackground();
  return 0;
}

int32_t VornBriefBlock::init(LogVorn* unit, ScrollPane* pane, int32_t x, int32_t y) {
  vorn = linkedVorn = unit;
  // The link is made before place can fail, so a failed init leaves the unit pointing at this
  // block until discardBriefBlock undoes it.
  if (unit != nullptr)
    unit->furtherWidget = this;
  return place(pane, x, y);
}

int32_t VornBriefBlock::init(LogVehicle* unit, ScrollPane* pane, int32_t x, int32_t y) {
  vehicle = linkedVehicle = unit;
  if (unit != nullptr)
    unit->furtherWidget = this;
  return place(pane, x, y);
}

void VornBriefBlock::destroy() {
  // A block deleted in the middle of its drag takes the drag with it.
  if (guiInput.grab == this) {
    guiRelease();
    briefDrag = BriefDragState{};
  }
  vorn = nullptr;
  vehicle = nullptr;
  LogRow::destroy();
}

LogPart* VornBriefBlock::unit() const {
  if (vorn != nullptr)
    return vorn;
  return vehicle;
}

lPort* VornBriefBlock::renderPicture() {
  if (unit() == nullptr)
    return nullptr;
  // The picture is built in a port of its own, which the caller must delete.
  lPort* work = RowPaint::makePort(briefBlockWidth, briefBlockHeight, 16);
  if (work == nullptr)
    return nullptr;
  if (vorn != nullptr)
    drawVorn(work, vorn);
  else
    drawVehicle(work, vehicle);
  // Another player's unit is only looked at.
  if (!deployslots::isLocal(unit()))
    RowPaint::recolour(work, 0, 0, briefBlockWidth, briefBlockHeight, logisticsFadeTable());
  if (logView.briefingScreen != nullptr && parent() == logView.briefingScreen) {
    paint::hline(work, 0, briefBlockWidth - 1, 0, raisedLight);
    paint::vline(work, 0, 0, briefBlockHeight - 1, raisedLight);
    paint::hline(work, 0, briefBlockWidth - 1, briefBlockHeight - 1, raisedDark);
    paint::vline(work, briefBlockWidth - 1, 0, briefBlockHeight - 1, raisedDark);
  }
  return work;
}

void VornBriefBlock::drawBackground() {
  aObject* holder = parent();
  if (holder == nullptr)
    return;
  lPort* target = nullptr;
  int32_t x = 0, y = 0;
  BriefingScreen* screen = logView.briefingScreen;
  // The parent decides where the block draws. On the briefing screen it uses its own position. In
  // the pane it uses paneX and paneY, which are places in the pane's content and stay the same
  // when the pane scrolls, unlike the position joinPane gives it with the scroll offset taken off.
  if (screen != nullptr && holder == screen) {
    target = screen->lport();
    x = this->x();
    y = this->y();
  } else if (auto* pane = dynamic_cast<ScrollPane*>(holder); pane != nullptr) {
    // The pane's content may have been replaced since the block was made.
    target = pane->getDisplayPort();
    x = paneX;
    y = paneY;
  }
  if (target == nullptr)
    return;
  lPort* picture = renderPicture();
  paint::picture(target, picture, x, y);
  delete picture;
}

void discardBriefBlock(VornBriefBlock* block) {
  if (block == nullptr)
    return;
  // The links must be cleared before destroy, which forgets the unit. Each is checked first so
  // that a newer block's link survives. Deletion is put off with deleteLater because the block may
  // be in the middle of handling an event.
  if (block->vorn != nullptr && block->vorn->furtherWidget == block)
    block->vorn->furtherWidget = nullptr;
  if (block->vehicle != nullptr && block->vehicle->furtherWidget == block)
    block->vehicle->furtherWidget = nullptr;
  if (block->parent() != nullptr)
    block->parent()->removeChild(block);
  block->destroy();
  block->deleteLater();
}

void takeUnitOutOfSlot(int32_t slot) {
  // The unit is fetched before the slot is emptied, as it could not be found through the slot
  // afterwards. Dividing the slot number by dropZoneSlots gives the force group, and the remainder
  // gives the place within it.
  LogPart* unit = deployslots::occupant(slot);
  if (unit == nullptr)
    return;
  if (logView.briefingScreen != nullptr)
    logView.briefingScreen->clearSlot(slot);
  deployslots::empty(slot);
  SendRemoveForceMessage(slot / dropZoneSlots, slot % dropZoneSlots);
  LogWidget* widget = unit->kind == logPartVorn ? static_cast<LogVorn*>(unit)->furtherWidget
                                                : static_cast<LogVehicle*>(unit)->furtherWidget;
  // If the linked widget is missing or of another type the cast gives null, which
  // discardBriefBlock ignores.
  discardBriefBlock(dynamic_cast<VornBriefBlock*>(widget));
}

namespace {

template <typename Unit> VornBriefBlock* blockOf(Unit* unit) {
  if (unit == nullptr)
    return nullptr;
  // A unit that already has a block gets the same one back, wherever it sits, so repeated calls do
  // not make duplicates.
  if (auto* block = dynamic_cast<VornBriefBlock*>(unit->furtherWidget); block != nullptr)
    return block;
  BriefingScreen* screen = logView.briefingScreen;
  auto* block = new VornBriefBlock;
  if (block == nullptr)
    return nullptr;
  const int32_t slot = deployslots::slotOf(unit);
  int32_t status = 0;
  if (slot >= 0 && screen != nullptr) {
    const BriefingSlotRect& rect = briefingSlotRects[slot];
    // A null pane keeps init from adding or drawing the block, because a slot's block belongs to
    // the briefing screen and is added to it just below.
    status = block->init(unit, nullptr, rect.left, rect.top);
    if (status == 0) {
      screen->addChild(block);
      block->drawBackground();
    }
  } else {
    ScrollPane* pane = screen != nullptr ? screen->deployPane : nullptr;
    const int32_t index = pane != nullptr ? pane->numberOfChildren() : 0;
    // The child count is read before the block joins, so it is the number of the next free place
    // in a grid three wide. Index 4 is the second column of the second row, at 1 * 56 + 4 = 60 and
    // 1 * 52 + 3 = 55. joinPane uses the same sums, so the two must be changed together.
    status = block->init(unit, pane, index % 3 * 56 + 4, index / 3 * 52 + 3);
  }
  if (status != 0) {
    // Discarding also removes the unit's link to the failed block, so the next call tries again
    // instead of returning it.
    discardBriefBlock(block);
    return nullptr;
  }
  return block;
}

} // namespace

VornBriefBlock* briefBlockOf(LogVorn* unit) { return blockOf(unit); }
VornBriefBlock* briefBlockOf(LogVehicle* vehicle) { return blockOf(vehicle); }

void SendAddVornMessage(LogVorn* unit, int32_t zone, int32_t slot) {
  if (globalLogPtr != nullptr)
    globalLogPtr->SendAddUnitMessage(unit, zone, slot);
}
void SendAddVehicleMessage(LogVehicle* vehicle, int32_t zone, int32_t slot) {
  if (globalLogPtr != nullptr)
    globalLogPtr->SendAddUnitMessage(vehicle, zone, slot);
}
// This wrapper differs from the function it calls only in its capital letter and in taking no
// controller. With no controller the message is dropped.
void SendRemoveForceMessage(int32_t zone, int32_t slot) {
  if (globalLogPtr != nullptr)
    sendRemoveForceMessage(*globalLogPtr, zone, slot);
}

void playDeployAnnouncer(int32_t sample) {
  if (missionHooks.playAnnouncer != nullptr)
    missionHooks.playAnnouncer(sample);
}
