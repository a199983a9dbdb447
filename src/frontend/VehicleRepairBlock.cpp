// A vehicle's repair block: the vehicle's picture, diagram, readiness and equipment, and the
// drag that takes it back out of the Ready Area.

#include "frontend/RepairBlocks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "frontend/InventoryRows.h"
#include "frontend/LogInvScreen.h"
#include "frontend/LogisticsView.h"
#include "frontend/RepairBlockShared.h"
#include "frontend/RepairDragIcon.h"
#include "frontend/RepairPaint.h"
#include "frontend/RepairScreen.h"
#include "frontend/ScrollPane.h"
#include "frontend/Ticker.h"
#include "frontend/lPort.h"
#include "frontend/lSound.h"
#include "gui/GuiInput.h"
#include "gui/aEvent.h"
#include "gui/aTextFonts.h"
#include "world/MasterComponent.h"

namespace paint = repairpaint;

namespace {

constexpr int32_t pickUpSound = 53;
constexpr int32_t dropSound = 52;
constexpr int32_t refusedSound = 51;

int16_t truncToShort(float value) {
  // Converting a float that does not fit the integer type is undefined in C++, so NaN and infinity
  // become 0 and the rest is clamped before the cast. For example 7.9 gives 7, -7.9 gives -7 and
  // 40000 gives 32767.
  if (!std::isfinite(value))
    return 0;
  return static_cast<int16_t>(std::clamp(std::trunc(value), -32768.0f, 32767.0f));
}

// Readiness: armour left on the four sides times the share of intact firepower.
float vehicleReadiness(const LogVehicle& vehicle) {
  float intact = 0.0f, total = 0.0f;
  for (const _LogInventoryItem* item = vehicle.components != nullptr ? vehicle.components->firstItem
                                                                     : nullptr;
       item != nullptr; item = item->next) {
    const MasterComponent* row = repairblock::masterOf(item);
    if (row == nullptr || (row->form != EnergyWeaponForm && row->form != BallisticWeaponForm &&
                           row->form != MissileWeaponForm))
      continue;
    // Written as a negated comparison so that NaN is skipped along with zero and negative values.
    // The division below therefore has a positive divisor.
    if (!(row->special3 > 0.0f))
      continue;
    // Both steps drop their fractions, so the order of the arithmetic matters. With special2 at 5,
    // special3 at 4 and range[2] at 11, the rate is 12.5 cut to 12, and the power is 12 * 11 / 24
    // = 5.5 cut to 5.
    const int16_t rate = truncToShort(row->special2 * 10.0f / row->special3);
    const int16_t power = truncToShort(static_cast<float>(rate) * row->range[2] * 0.041666668f);
    // Each stat entry of the item adds the weapon's power once to the total, and again to the
    // intact sum if it has no hits. Two entries with one of them hit give half the firepower.
    for (const _LogInventoryStat* stat = item->firstStat; stat != nullptr; stat = stat->next) {
      total += power;
      if (stat->hitValue == 0)
        intact += power;
    }
  }
  // A vehicle with no counted weapon power scores 1 here, so its armour alone decides the result
  // and nothing is divided by zero.
  float value = total != 0.0f ? intact / total : 1.0f;
  for (int32_t side = 0; side < 4; ++side) {
    // A side that has no armour by design counts as whole, which also avoids dividing by zero.
    // Armour above the maximum is capped, so a side cannot raise the score.
    const float share = vehicle.maxArmor[side] == 0
                            ? 1.0f
                            : std::min<float>(vehicle.curArmor[side], vehicle.maxArmor[side]) /
                                  static_cast<float>(vehicle.maxArmor[side]);
    // A bare side multiplies the score by 0.4, a half-armoured one by 0.7 and a full one by 1.
    // Four bare sides leave 0.4 to the fourth power, about 0.026, so lost armour alone does not
    // bring readiness to zero.
    value *= 0.4f + 0.6f * share;
  }
  return std::isfinite(value) ? value : 0.0f;
}

bool listedEquipment(uint8_t masterId) {
  // Items numbered below 13 or from 20 to 99 are left out of the block's equipment list.
  return (masterId >= 13 && masterId <= 19) || masterId >= 100;
}

} // namespace

// Draws the vehicle's block at `top` of the port; `briefing` shifts the diagram.
void drawVehicleBlock(LogVehicle* vehicle, lPort* target, int32_t top, bool briefing) {
  if (vehicle == nullptr || target == nullptr)
    return;
  // The box takes its last column and row rather than a width and height, hence the minus ones. It
  // is painted first because everything after it lies on top.
  paint::box(target, 0, top, repairBlockWidth - 1, top + repairBlockHeight - 1, 16);
  paint::artFile(target, briefing ? "lsbbkv00.tga" : "lsrupv00.tga", 0, top);
  char name[32];
  std::snprintf(name, sizeof name, "lscflv%02d.tga", vehicle->nameIndex);
  paint::artFile(target, name, 5, top + 4, true);
  const int32_t diagramX = briefing ? 292 : 285;
  std::snprintf(name, sizeof name, "vmask%02d.tga", vehicle->nameIndex);
  // The mask goes down before the body locations, which are drawn at the same corner and would
  // otherwise be covered by it.
  paint::artFile(target, name, diagramX, top + 8, true);
  for (int32_t location = 0; location < vehicleLocations; ++location)
    drawVehicleBodyLoc(vehicle, location, target, diagramX, top + 8);
  const float value = vehicleReadiness(*vehicle);
  // The bar grows to the right from the diagram's left edge, up to 74 pixels. In the Ready Area a
  // readiness of 0.5 ends it at 285 + 37 = 322. At zero the bar is skipped, because the box
  // includes its end column and would still show a sliver.
  const int32_t end = static_cast<int32_t>(static_cast<float>(diagramX) + 74.0f * value);
  if (value > 0.0f)
    paint::box(target, diagramX, top + 2, end, top + 5, repairblock::readinessColour(value));
  int32_t lineY = top + 22;
  const int32_t lineStep = paint::fontHeight(fontRowGreen) + 1;
  for (const _LogInventoryItem* item =
           vehicle->components != nullptr ? vehicle->components->firstItem : nullptr;
       item != nullptr; item = item->next)
    if (listedEquipment(item->masterId)) {
      paint::text(target, fontRowGreen, 142, lineY, item->name);
      // The line moves down only for items that were listed, so skipped equipment leaves no gaps.
      lineY += lineStep;
    }
  char title[96];
  repairblock::formatTonsTitle(83, "%.0f Ton %s Vehicle", vehicle->curTonnage,
                               repairblock::unitName(vehicle), title, sizeof title);
  paint::text(target, fontRowBlue, 6, top + 17, title);
  char speed[24];
  std::snprintf(speed, sizeof speed, "%d m/s", static_cast<int32_t>(vehicle->maxMoveSpeed));
  paint::text(target, fontRowBlue, 6, top + 41, speed);
  paint::text(target, fontRowBlue, 6, top + 59, repairblock::unitName(vehicle));
}

VehicleRepairBlock::~VehicleRepairBlock() { VehicleRepairBlock::destroy(); }

int32_t VehicleRepairBlock::init(LogVehicle* owner) {
  vehicle = owner;
  // A vehicle that is not found in the Ready Area reports a negative row, which is raised to 0.
  // Drawing with a real row number replaces this value.
  rowIndex = std::max(repairblock::readyRowOf(vehicle), 0);
  return lObject::init(0, 0, repairBlockWidth, repairBlockHeight, nullptr, readyAreaPort());
}

void VehicleRepairBlock::destroy() {
  // The block holds the mouse grab while it is dragged. The grab has to be given back here, or
  // input would go on being sent to a block that is gone.
  if (dragging)
    guiRelease();
  dragging = false;
  LogRow::destroy();
}

void VehicleRepairBlock::drawBackground(int32_t row, lPort* port) {
  // A row of zero or more draws into the Ready Area at that row and remembers it. A negative row
  // draws the briefing layout at the top of the caller's port and leaves rowIndex alone, with no
  // selection frame or darkening.
  lPort* target = row >= 0 ? readyAreaPort() : port;
  if (target == nullptr)
    return;
  const int32_t top = row >= 0 ? row * repairBlockHeight : 0;
  if (row >= 0)
    rowIndex = row;
  drawVehicleBlock(vehicle, target, top, row < 0);
  if (row < 0)
    return;
  if (repairblock::isSelectedVehicle(vehicle))
    repairblock::frameRow(target, top, repairBlockWidth, repairBlockHeight);
  else
    repairblock::darkenRow(target, top, repairBlockWidth, repairBlockHeight);
}

void VehicleRepairBlock::removeFromReadyArea() {
  if (vehicle == nullptr || globalLogPtr == nullptr)
    return;
  Logistics& log = *globalLogPtr;
  // Slots name their vehicle; the reorder renumbers the others' indexes, so none is moved by
  // hand here.
  for (DropSlot& slot : log.dropSlots)
    if (slot.vehicle == vehicle) {
      slot.vehicle = nullptr;
      slot.vehicleIndex = -1;
    }
  // The marks are cleared before reorderVehicles, so the reorder already sees this vehicle as
  // neither deployed nor assigned. The inventory is set up again last, once the slots, the
  // selection and the repair list have let go of the vehicle.
  vehicle->deployed = 0;
  vehicle->assigned = 0;
  if (logView.repairScreen != nullptr && logView.repairScreen->selectedVehicle == vehicle)
    logView.repairScreen->selectedVehicle = nullptr;
  log.reorderVehicles();
  if (logView.repairScreen != nullptr)
    logView.repairScreen->removeVehicleFromList(vehicle);
  LogInvScreen::setUpVhclInv(0, 1);
}

void VehicleRepairBlock::handleEvent(aEvent* event) {
  if (event == nullptr || vehicle == nullptr || globalLogPtr == nullptr ||
      repairblock::purchaseScreenCurrent())
    return;
  const int32_t type = event->eventType;
  if (type == aEventKeyUp || type == aEventKeyDown) {
    // Keys go on to the parent, except during a drag, when they are swallowed.
    if (!dragging && parent() != nullptr)
      parent()->handleEvent(event);
    return;
  }
  if (type == aEventLeftDown || type == aEventRightDown) {
    if (dragging)
      return;
    // The first press on an unselected vehicle only selects it. It takes another press, once it is
    // selected, to pick it up.
    if (!repairblock::isSelectedVehicle(vehicle)) {
      if (logView.repairScreen != nullptr)
        logView.repairScreen->selectVehicle(vehicle);
      return;
    }
    dragging = true;
    // The button that began the drag is remembered, because only the release of that same button
    // ends it.
    rightButton = type == aEventRightDown;
    lPlaySound(pickUpSound);
    repairdrag::startIcon(repairdrag::vehiclePicture(vehicle), event->x, event->y, true);
    guiGrab(this);
    return;
  }
  if (type == aEventMouseMove) {
    if (!dragging)
      return;
    repairdrag::moveIcon(event->x, event->y);
    if (logisticsTicker != nullptr) {
      char text[160];
      paint::tableText(52, text, sizeof text);
      logisticsTicker->setString(text);
    }
    return;
  }
  if (type == aEventLeftUp || type == aEventRightUp) {
    const bool right = type == aEventRightUp;
    if (!dragging || right != rightButton)
      return;
    // The drag is ended completely before its outcome is carried out. If the removal leads to this
    // block being destroyed, destroy then finds no drag and does not release the mouse a second
    // time.
    dragging = false;
    guiRelease();
    repairdrag::endIcon();
    ScrollPane* pane =
        logView.repairScreen != nullptr ? logView.repairScreen->inventoryPane : nullptr;
    // A right-button carry counts as dropped on the inventory wherever the mouse is. A left drag
    // must end over the inventory pane, and without a pane it is refused and the vehicle stays in
    // the Ready Area.
    const bool inside =
        right || (pane != nullptr && lPointInside(pane->globalX(), pane->globalY(), pane->width(),
                                                  pane->height(), event->x, event->y));
    if (inside) {
      lPlaySound(dropSound);
      removeFromReadyArea();
    } else
      lPlaySound(refusedSound);
  }
}
