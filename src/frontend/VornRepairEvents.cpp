// The mouse on a walking machine's repair block: selection, the help line, the drags out of
// the block (a component, the pilot, the unit) and the repair sliders and buttons.

#include <algorithm>

#include "campaign/Logistics.h"
#include "frontend/InventoryInfo.h"
#include "frontend/InventoryRows.h"
#include "frontend/LogisticsView.h"
#include "frontend/RepairBlockShared.h"
#include "frontend/RepairBlocks.h"
#include "frontend/RepairDragIcon.h"
#include "frontend/RepairMath.h"
#include "frontend/RepairPaint.h"
#include "frontend/RepairScreen.h"
#include "frontend/ScrollPane.h"
#include "frontend/Ticker.h"
#include "frontend/lPort.h"
#include "frontend/lSound.h"
#include "gui/GuiInput.h"
#include "gui/aEvent.h"
#include "gui/aTextFonts.h"

namespace {

constexpr int32_t pickUpSound = 53;
constexpr int32_t refusedSound = 51;
// The pilot's voice packets: picked up, and back in the roster.
constexpr int32_t pilotPickUpSpeech = 10;
constexpr int32_t pilotReturnedSpeech = 2;
// These must equal the pane values used for drawing in VornRepairBlock.cpp, or clicks would miss
// the lines shown.
constexpr int32_t paneX = 309, paneY = 17, paneWidth = 98, paneHeight = 88;
// The unit's picture in the information area sits two pixels right of a row's.
constexpr int32_t unitPictureX = 11;

// Corners are relative to the block, and text is a number in the text table. The areas below do
// not overlap, so their order has no effect; a new one that overlaps would lose to an earlier
// match.
struct HelpArea {
  int32_t x0, y0, x1, y1, text;
};
// The help line by area of the block (inclusive); the pilot box's text depends on the pilot.
constexpr HelpArea helpAreas[] = {
    {1, 28, 105, 107, 53},   {114, 5, 121, 105, 55},  {136, 2, 209, 4, 56},
    {234, 3, 298, 17, 57},   {234, 23, 298, 37, 58},  {234, 55, 298, 62, 59},
    {234, 76, 298, 83, 60},  {234, 97, 298, 104, 61}, {308, 6, 404, 14, 62},
    {308, 17, 404, 104, 63}, {129, 6, 229, 107, 64},
};

// A negative number clears the help line, which happens when the mouse is over none of the areas.
void showHelp(int32_t number) {
  if (logisticsTicker == nullptr)
    return;
  if (number < 0) {
    logisticsTicker->setString(nullptr);
    return;
  }
  char text[256];
  repairpaint::tableText(number, text, sizeof text);
  logisticsTicker->setString(text);
}

// Compares screen coordinates, unlike inside, which gets positions relative to the block. Without
// an inventory pane no point counts as within it.
bool insideInventoryPane(const aEvent* event) {
  ScrollPane* pane =
      logView.repairScreen != nullptr ? logView.repairScreen->inventoryPane : nullptr;
  if (pane == nullptr)
    return false;
  return lPointInside(pane->globalX(), pane->globalY(), pane->width(), pane->height(), event->x,
                      event->y);
}

bool inside(int32_t x, int32_t y, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

void moveDragIcon(const aEvent* event) {
  repairDrag.iconX = event->x - 15;
  repairDrag.iconY = event->y - 15;
  repairdrag::moveIcon(event->x, event->y);
}

// Pieces are told apart by orderNumber, not by their place in the chain. A number that is not
// found counts as undamaged.
bool damagedPiece(const _LogInventoryItem* item, int32_t order) {
  for (const _LogInventoryStat* stat = item->firstStat; stat != nullptr; stat = stat->next)
    if (stat->orderNumber == order)
      return stat->hitValue != 0;
  return false;
}

void showComponentInfo(_LogInventoryItem* item) {
  const ComponentTexts texts = componentTexts(item->masterId);
  lPort* icon = componentIcon(item);
  InventoryInfo::showComponent(item, icon, texts.recycle, texts.damage, texts.range);
  // The icon belongs to this function and is gone once the information area has been filled.
  delete icon;
}

} // namespace

int32_t VornRepairBlock::listLineAt(int32_t y) const {
  const int32_t offset = componentPane != nullptr ? componentPane->getScrollOffset() : 0;
  return (y + offset - paneY) / (repairpaint::fontHeight(fontRowGreen) + 2);
}

// Over the list it shows the piece under the mouse, and left of the list the unit. A header line
// or the scroll bar leaves the information area as it was.
void VornRepairBlock::showInfoAt(int32_t x, int32_t y) {
  const int32_t stripX = paneX + paneWidth - scrollBarWidth;
  if (inside(x, y, paneX, paneY, stripX - 1, paneY + paneHeight - 1)) {
    int32_t order = 0;
    if (_LogInventoryItem* item = getItemFromScrollPane(listLineAt(y), &order); item != nullptr)
      showComponentInfo(item);
    return;
  }
  if (x < 0 || x >= paneX || y < 0 || y >= repairBlockHeight)
    return;
  // Rebuilt at every showing: repairs since the last one change the diagram and the bar.
  delete unitPicture;
  unitPicture = makeVornDiagram(unit);
  InventoryInfo::showVorn(unit, unitPicture, unitPictureX);
}

// A press starts a drag or runs a button, moves carry the drag on, and the release of the same
// button ends it. repairDrag holds the state between these calls.
void VornRepairBlock::handleEvent(aEvent* event) {
  if (event == nullptr || unit == nullptr || globalLogPtr == nullptr ||
      repairblock::purchaseScreenCurrent())
    return;
  const int32_t type = event->eventType;
  if (type == aEventKeyUp || type == aEventKeyDown) {
    // Keys go on to the parent only while nothing is being dragged, so a key cannot change the
    // screen in the middle of a drag.
    if (repairDrag.kind == RepairDragState::none && parent() != nullptr)
      parent()->handleEvent(event);
    return;
  }
  const int32_t x = event->x - globalX();
  const int32_t y = event->y - globalY();
  const bool dragging = repairDrag.kind != RepairDragState::none;

  if (type == aEventMouseMove) {
    if (!dragging) {
      // With a button held the help line stays as it is, but the information area still follows
      // the mouse.
      if (!event->leftButton && !event->rightButton) {
        int32_t help = -1;
        for (const HelpArea& area : helpAreas)
          if (inside(x, y, area.x0, area.y0, area.x1, area.y1)) {
            // Text 53 belongs to the pilot's box; 54 replaces it when a pilot is present.
            help = area.text == 53 && currentPilot() != nullptr ? 54 : area.text;
            break;
          }
        showHelp(help);
      }
      showInfoAt(x, y);
      return;
    }
    if (repairDrag.block != this)
      return;
    if (repairDrag.kind != RepairDragState::knob) {
      moveDragIcon(event);
      return;
    }
    // A deployed unit is withdrawn as soon as a knob drag moves, before anything on it is
    // repaired.
    if (unit->deployed)
      undeployVorn();
    const int32_t knob = std::min(x, sliderFullX);
    // Moves that leave the knob's position unchanged, such as purely vertical ones, skip the
    // repair and the repainting.
    if (knob == repairDrag.lastKnob)
      return;
    repairDrag.lastKnob = knob;
    if (repairDrag.slider == 0)
      moveArmorKnob(knob);
    else if (repairDrag.slider == 1)
      moveInternalKnob(knob);
    else
      moveEngineKnob(knob);
    // The rating must be recomputed before drawBR, which only reads the stored value.
    unit->calcBR();
    drawBR();
    drawSlider(nullptr, repairDrag.slider);
    drawDamageDiagram();
    setBar();
    return;
  }

  if (type == aEventLeftDown || type == aEventRightDown) {
    if (dragging)
      return;
    // Remembered because only the release of this same button ends the drag.
    repairDrag.rightButton = type == aEventRightDown;
    // The first press on an unselected unit only selects it; dragging or repairing needs a further
    // press.
    if (!repairblock::isSelectedVorn(unit)) {
      if (logView.repairScreen != nullptr)
        logView.repairScreen->selectVorn(unit);
      return;
    }
    const int32_t stripX = paneX + paneWidth - scrollBarWidth;
    if (componentPane != nullptr &&
        inside(x, y, stripX, paneY, paneX + paneWidth - 1, paneY + paneHeight - 1)) {
      // The pane scrolls its own picture, and drawInventory then copies the new part to the
      // screen.
      componentPane->handleEvent(event);
      drawInventory();
      return;
    }
    if (inside(x, y, paneX, paneY, stripX - 1, paneY + paneHeight - 1)) {
      int32_t order = 0;
      _LogInventoryItem* item = getItemFromScrollPane(listLineAt(y), &order);
      if (item == nullptr)
        return;
      // The item may leave the unit's list with its last piece: what the icon and the
      // information area show is read first.
      showComponentInfo(item);
      // Built before takeComponent, while the piece and its damage can still be read. If the
      // taking is refused, the picture is deleted here; otherwise it goes to the drag icon.
      lPort* picture = repairdrag::componentPicture(item->compIndex, damagedPiece(item, order));
      if (!takeComponent(item, order)) {
        delete picture;
        return;
      }
      repairDrag.kind = RepairDragState::component;
      lPlaySound(pickUpSound);
      guiGrab(this);
      repairdrag::startIcon(picture, event->x, event->y, true);
      moveDragIcon(event);
      redrawRepairBlock(this);
      return;
    }
    // A pilot who is not from the roster cannot be dragged alone. The press then falls through and
    // drags the whole unit.
    if (inside(x, y, 1, 29, 99, 108) && currentPilot() != nullptr && unit->pilotFromRoster) {
      repairDrag.kind = RepairDragState::pilot;
      repairDrag.block = this;
      playPilotVoice(currentPilot(), pilotPickUpSpeech);
      // The picture is requested with the Ready Area port and row while the pilot is still drawn
      // there, so clearPilot has to come after it.
      repairdrag::startIcon(
          repairdrag::pilotPicture(readyAreaPort(), repairblock::readyRowOf(unit)), event->x,
          event->y, false);
      clearPilot();
      guiGrab(this);
      moveDragIcon(event);
      return;
    }
    if (x < 231 && x >= 0) {
      repairDrag.kind = RepairDragState::unit;
      repairDrag.block = this;
      lPlaySound(pickUpSound);
      repairdrag::startIcon(repairdrag::vornPicture(unit), event->x, event->y, true);
      guiGrab(this);
      moveDragIcon(event);
      return;
    }
    // In a multiplayer game the sliders and buttons do nothing, while the drags above still work.
    if (repairblock::multiplayerGame())
      return;
    const int32_t knobs[3] = {armorKnob, internalKnob, engineKnob};
    static constexpr int32_t knobY[3] = {54, 75, 96};
    for (int32_t slider = 0; slider < 3; ++slider)
      if (inside(x, y, knobs[slider] - 2, knobY[slider], knobs[slider] + 6, knobY[slider] + 7)) {
        lPlaySound(pickUpSound);
        repairDrag.kind = RepairDragState::knob;
        repairDrag.slider = slider;
        repairDrag.lastKnob = knobs[slider];
        repairDrag.block = this;
        guiGrab(this);
        return;
      }
    // The flags are those set by the last drawButtons.
    if (inside(x, y, 234, 3, 299, 18) && replaceAllEnabled)
      replaceAll();
    else if (inside(x, y, 234, 23, 299, 38) && repairAllEnabled)
      repairAll();
    return;
  }

  if (type == aEventLeftUp || type == aEventRightUp) {
    if (!dragging || repairDrag.block != this)
      return;
    const bool right = type == aEventRightUp;
    if (right != repairDrag.rightButton)
      return;
    const int32_t kind = repairDrag.kind;
    // Releasing a right-button drag counts as a drop into the inventory wherever the mouse is.
    const bool intoInventory = insideInventoryPane(event) || right;
    guiRelease();
    repairdrag::endIcon();
    if (kind == RepairDragState::component) {
      // Runs before the reset below, because it still needs the drag state.
      dropComponent(intoInventory); // clears the drag
      return;
    }
    // The kind was copied above, so the state can be cleared before any redrawing or removal
    // starts.
    repairDrag = RepairDragState{};
    if (kind == RepairDragState::knob) {
      for (int32_t slider = 0; slider < 3; ++slider)
        drawSlider(nullptr, slider);
      setBar();
      // During the drag the buttons are left alone, so their flags catch up with the repairs only
      // here.
      drawButtons(nullptr);
    } else if (kind == RepairDragState::pilot) {
      // The pilot is fetched before removePilot, since the voice is played after the unit has
      // given him up.
      if (LogWarrior* pilot = currentPilot(); intoInventory && pilot != nullptr) {
        removePilot();
        playPilotVoice(pilot, pilotReturnedSpeech);
      } else
        lPlaySound(refusedSound);
      // Needed after a refused drop too, because picking the pilot up had blanked his box.
      redrawRepairBlock(this);
    } else if (kind == RepairDragState::unit) {
      if (intoInventory)
        removeFromReadyArea();
      else
        lPlaySound(refusedSound);
    }
  }
}
