// A deploy block's drag and drop: picked up from the deploy pane (unless its engine is hit or
// a body location lost its internal structure) or out of a drop slot, carried with the left
// button or by a right click, and let go over a slot (placed within the drop weight, swapping
// out a unit already there) or anywhere else (back to the pane).

#include <cstdio>

#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsScreenHooks.h"
#include "frontend/BriefingScreen.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/DeploySlots.h"
#include "frontend/InventoryDrag.h"
#include "frontend/InventoryRows.h"
#include "frontend/LogisticsView.h"
#include "frontend/RepairBlockShared.h"
#include "frontend/RepairBlocks.h"
#include "frontend/RowPaint.h"
#include "frontend/ScrollPane.h"
#include "frontend/VornBriefBlock.h"
#include "frontend/lPort.h"
#include "frontend/lSound.h"
#include "gui/GuiInput.h"
#include "gui/aEvent.h"
#include "platform/Input.h"
#include "world/MasterComponent.h"

namespace {

constexpr int32_t placedSound = 52;
constexpr int32_t refusedSound = 51;
constexpr int32_t overLimitText = 76;
constexpr int32_t overLimitAnnouncer = 0;
constexpr int32_t engineHitText = 861;
constexpr int32_t noStructureText = 868;
constexpr int32_t slotHelpText = 33;
constexpr int32_t paneHelpText = 34;
// Blocks left of the drop slots sit in the deploy pane.
constexpr int32_t slotsLeft = 209;
constexpr int32_t iconDepth = 100;
constexpr uint8_t iconFrame = 234;
// The drag icon is centred on the mouse.
constexpr int32_t iconHalfWidth = 26, iconHalfHeight = 23;

BriefingScreen* screen() { return logView.briefingScreen; }

void showMessage(int32_t number) {
  char text[256];
  text[0] = '\0';
  cLoadString(number + languageOffset, text, sizeof text);
  if (logisticsScreenHooks.messageBox != nullptr)
    logisticsScreenHooks.messageBox(text);
  else
    showLogisticsMessage(text);
}

// Why a walking machine may not leave the pane: its engine is hit (861), or a body location
// has no internal structure left (868); 0 when it may.
int32_t deployRefusal(const LogVorn* unit) {
  if (unit == nullptr)
    return 0;
  for (const _LogInventoryItem* item = unit->components != nullptr ? unit->components->firstItem
                                                                   : nullptr;
       item != nullptr; item = item->next) {
    const MasterComponent* row = masterComponent(item->masterId);
    if (row == nullptr || row->form != EngineForm)
      continue;
    for (const _LogInventoryStat* stat = item->firstStat; stat != nullptr; stat = stat->next)
      if (stat->hitValue != 0)
        return engineHitText;
  }
  for (int32_t location = 0; location < vornBodyLocations; ++location)
    if (unit->internal[location][1] == 0)
      return noStructureText;
  return 0;
}

bool inside(const BriefingSlotRect& rect, int32_t x, int32_t y) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// The offered slot whose rectangle holds the point, in slot order; -1 when none.
int32_t offeredSlotAt(int32_t x, int32_t y) {
  for (int32_t slot = 0; slot < briefingSlotCount; ++slot)
    if (deployslots::offered(slot) && inside(briefingSlotRects[slot], x, y))
      return slot;
  return -1;
}

// The force group whose number key (1, 2 or 3) is held, or -1.
int32_t heldGroupKey() {
  for (int32_t zone = 0; zone < dropZoneCount; ++zone)
    if (inputKeyHeld(static_cast<uint8_t>('1' + zone)))
      return zone;
  return -1;
}

bool overDeployPane(int32_t x, int32_t y) {
  ScrollPane* pane = screen() != nullptr ? screen()->deployPane : nullptr;
  return pane != nullptr &&
         lPointInside(pane->globalX(), pane->globalY(), pane->width(), pane->height(), x, y);
}

void deleteDragIcon() {
  if (logView.dragIcon == nullptr)
    return;
  if (logView.dragIcon->parent() != nullptr)
    logView.dragIcon->parent()->removeChild(logView.dragIcon);
  logView.dragIcon->destroy();
  delete logView.dragIcon;
  logView.dragIcon = nullptr;
}

// The drag icon: the block's picture inside a one-pixel frame, where the block is.
void makeDragIcon(VornBriefBlock* block) {
  deleteDragIcon();
  auto* icon = new DragIcon;
  if (icon == nullptr)
    return;
  if (icon->init(block->globalX(), block->globalY(), briefBlockWidth, briefBlockHeight) != 0 ||
      icon->lport() == nullptr) {
    icon->destroy();
    delete icon;
    return;
  }
  lPort* port = icon->lport();
  lPort* picture = block->renderPicture();
  if (picture != nullptr)
    picture->copyTo(port->frame(), 0, 0, 0);
  delete picture;
  RowPaint::fill(port, 0, 0, briefBlockWidth - 1, 0, iconFrame);
  RowPaint::fill(port, 0, 0, 0, briefBlockHeight - 1, iconFrame);
  RowPaint::fill(port, 0, briefBlockHeight - 1, briefBlockWidth - 1, briefBlockHeight - 1,
                 iconFrame);
  RowPaint::fill(port, briefBlockWidth - 1, 0, briefBlockWidth - 1, briefBlockHeight - 1,
                 iconFrame);
  logView.dragIcon = icon;
}

void refreshScreen() {
  if (BriefingScreen* shown = screen(); shown != nullptr)
    shown->calcTonnages();
}

void sendAdd(LogPart* unit, int32_t slot) {
  const int32_t zone = slot / dropZoneSlots, place = slot % dropZoneSlots;
  if (unit->kind == logPartVorn)
    SendAddVornMessage(static_cast<LogVorn*>(unit), zone, place);
  else
    SendAddVehicleMessage(static_cast<LogVehicle*>(unit), zone, place);
}

} // namespace

void VornBriefBlock::handleEvent(aEvent* event) {
  if (event == nullptr || unit() == nullptr)
    return;
  const int32_t type = event->eventType;
  const bool held = guiInput.grab == this;
  if (!held) {
    if (type == aEventKeyDown || type == aEventKeyUp) {
      if (parent() != nullptr)
        parent()->handleEvent(event);
      return;
    }
    const int32_t left = globalX(), top = globalY();
    if (event->x < left || event->x > left + width() + 1 || event->y < top ||
        event->y > top + height() + 1)
      return;
  }
  switch (type) {
  case aEventLeftDown:
  case aEventRightDown:
    press(event, type == aEventRightDown);
    break;
  case aEventMouseMove:
    if (held && briefDrag.leftDrag) {
      if (logView.dragIcon != nullptr)
        logView.dragIcon->moveTo(event->x - iconHalfWidth, event->y - iconHalfHeight, 0);
    } else if (!held && guiInput.grab == nullptr && event->leftButton == 0 &&
               event->rightButton == 0 && !briefDrag.leftDrag && !briefDrag.pickUp) {
      InventoryDragSteps::setHelp(globalX() < slotsLeft ? paneHelpText : slotHelpText);
    }
    break;
  case aEventLeftUp:
  case aEventRightUp:
    release(event);
    break;
  default:
    break;
  }
}

void VornBriefBlock::press(aEvent*, bool rightButton) {
  // One drag at a time, and a carry is not turned into a drag (nor the other way).
  if (guiInput.grab != nullptr || briefDrag.leftDrag || briefDrag.pickUp)
    return;
  BriefingScreen* shown = screen();
  LogPart* shownUnit = unit();
  LogWidget* box = vorn != nullptr ? vorn->briefingBox : vehicle->briefingBox;
  if (shown != nullptr)
    shown->showInfoBox(dynamic_cast<LogRow*>(box));
  if (shown == nullptr || !deployslots::isLocal(shownUnit) || shown->ready != 0)
    return;

  briefDrag.fromSlot = parent() == shown;
  lPlaySound(pickUpSound);
  if (!briefDrag.fromSlot) {
    if (const int32_t refusal = deployRefusal(vorn); refusal != 0) {
      briefDrag = BriefDragState{};
      showMessage(refusal);
      // Last: the rebuilt pane may replace this block.
      shown->setUpDeploy();
      return;
    }
  }
  guiGrab(this);
  briefDrag.leftDrag = !rightButton;
  briefDrag.pickUp = rightButton;
  briefDrag.iconX = globalX();
  briefDrag.iconY = globalY();
  makeDragIcon(this);

  if (briefDrag.fromSlot) {
    // The slot is found by the unit: a press on the block's edge may lie outside the slot.
    const int32_t slot = deployslots::slotOf(shownUnit);
    if (slot >= 0) {
      shown->clearSlot(slot);
      deployslots::empty(slot);
      shown->calcTonnages();
      SendRemoveForceMessage(slot / dropZoneSlots, slot % dropZoneSlots);
    }
  } else {
    // Carried, the unit counts as deployed until it is let go.
    deployslots::markDeployed(shownUnit, 1);
    if (parent() != nullptr)
      parent()->removeChild(this);
    shown->setUpDeploy();
  }
  if (DragIcon* icon = logView.dragIcon; icon != nullptr) {
    shown->addChild(icon);
    icon->ShowGUIWindow(1);
    icon->setDepth(iconDepth);
    icon->bringToFront(1);
  }
}

void VornBriefBlock::release(aEvent* event) {
  const int32_t type = event->eventType;
  if (guiInput.grab != this)
    return;
  // A left release ends a drag, a right release a carry; the other button is ignored.
  if (type == aEventLeftUp && !briefDrag.leftDrag)
    return;
  if (type == aEventRightUp && !briefDrag.pickUp)
    return;
  const bool leftDrag = briefDrag.leftDrag;
  guiRelease();
  briefDrag.leftDrag = briefDrag.pickUp = false;
  deleteDragIcon();

  int32_t slot = -1;
  if (leftDrag)
    slot = offeredSlotAt(event->x, event->y);
  else if (!briefDrag.fromSlot)
    slot = deployslots::firstFree(heldGroupKey());
  if (slot < 0) {
    notPlaced(event->x, event->y);
    return;
  }
  if (deployslots::occupant(slot) != nullptr)
    takeUnitOutOfSlot(slot);
  place(slot, event->x, event->y);
}

void VornBriefBlock::place(int32_t slot, int32_t mouseX, int32_t mouseY) {
  LogPart* placed = unit();
  BriefingScreen* shown = screen();
  if (!deployslots::fits(placed) || shown == nullptr) {
    showMessage(overLimitText);
    playDeployAnnouncer(overLimitAnnouncer);
    if (shown != nullptr)
      shown->drawTonnageBar();
    notPlaced(mouseX, mouseY);
    return;
  }
  sendAdd(placed, slot);
  lPlaySound(placedSound);
  deployslots::fill(slot, placed);
  joinSlot(slot);
  refreshScreen();
  shown->setUpDeploy();
}

void VornBriefBlock::notPlaced(int32_t mouseX, int32_t mouseY) {
  lPlaySound(briefDrag.fromSlot || overDeployPane(mouseX, mouseY) ? placedSound : refusedSound);
  briefDrag.fromSlot = false;
  deployslots::markDeployed(unit(), 0);
  joinPane();
  refreshScreen();
  // Last: the rebuilt pane may replace this block.
  if (BriefingScreen* shown = screen(); shown != nullptr)
    shown->setUpDeploy();
}

void VornBriefBlock::joinPane() {
  BriefingScreen* shown = screen();
  ScrollPane* pane = shown != nullptr ? shown->deployPane : nullptr;
  if (parent() != nullptr)
    parent()->removeChild(this);
  if (pane == nullptr)
    return;
  // At the pane's next free place until the pane is laid out again.
  const int32_t index = pane->numberOfChildren();
  paneX = index % 3 * 56 + 4;
  paneY = index / 3 * 52 + 3;
  parentPort = pane->getDisplayPort();
  pane->addChild(this);
  moveTo(paneX, paneY - pane->getScrollOffset(), 1);
  drawBackground();
}

void VornBriefBlock::joinSlot(int32_t slot) {
  BriefingScreen* shown = screen();
  if (parent() != nullptr)
    parent()->removeChild(this);
  if (shown == nullptr)
    return;
  briefDrag.fromSlot = false;
  parentPort = shown->lport();
  shown->addChild(this);
  moveTo(briefingSlotRects[slot].left, briefingSlotRects[slot].top, 1);
  drawBackground();
}
