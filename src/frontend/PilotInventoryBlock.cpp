// A pilot's inventory row: portrait, callsign and rank. He is dragged onto the selected
// walking machine of the repair screen, or onto the purchase screen's offer pane to be
// dismissed. A unit names its pilot by his index in the assigned list, and reorderWarriors
// keeps every unit's pilot as the lists change, so the rows move no index of their own.

#include <cstdio>

#include "campaign/Logistics.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/InventoryDrag.h"
#include "frontend/InventoryInfo.h"
#include "frontend/InventoryRows.h"
#include "frontend/LogInvScreen.h"
#include "frontend/LogisticsView.h"
#include "frontend/PurchaseDlg.h"
#include "frontend/PurchaseRows.h"
#include "frontend/PurchaseScreen.h"
#include "frontend/RepairBlocks.h"
#include "frontend/RepairScreen.h"
#include "frontend/RowPaint.h"
#include "frontend/ScrollPane.h"
#include "frontend/lPort.h"
#include "frontend/lSound.h"
#include "gui/GuiInput.h"
#include "gui/aEvent.h"
#include "sound/SoundSystem.h"

using namespace InventoryDragSteps;

namespace {

constexpr int32_t rankTexts[4] = {112, 113, 114, 115};
constexpr int32_t riderText = 647;
constexpr int32_t dismissText = 95;
constexpr int32_t transferHelp = 46;
constexpr int32_t assignHelp = 51;
constexpr int32_t pickUpVoice = 10;
constexpr int32_t assignedVoice = 2;

int32_t pilotRowCounter = 0;

void backToRoster(LogWarrior* pilot) {
  pilot->assigned = 0;
  globalLogPtr->reorderWarriors();
  LogInvScreen::setUpPilotInv(0, 0);
}

// The Ready Area unit at a row of the repair screen's Ready Area pane (walking machines
// first), or null.
LogVorn* readyUnitAt(int32_t y) {
  RepairScreen* screen = logView.repairScreen;
  if (screen == nullptr || screen->readyPane == nullptr || globalLogPtr->readyVorns == nullptr)
    return nullptr;
  const int32_t row =
      (y - screen->readyPane->globalY() + screen->readyPane->getScrollOffset()) / repairBlockHeight;
  LogVorn* unit = nullptr;
  globalLogPtr->readyVorns->getVornInfo(row, &unit);
  return unit;
}

bool hasPilot(const LogVorn* unit) {
  return unit->pilotFromRoster ? unit->pilotIndex >= 0 : unit->pilot != nullptr;
}

void offerDismissal(LogWarrior* pilot) {
  PurchaseDlg* dialog = controllerWidgets.purchaseDialog;
  if (dialog == nullptr) {
    backToRoster(pilot);
    return;
  }
  globalPilotPtr = pilot;
  lPort* portrait = loadPortrait(pilot->pictureFile);
  offeredPrice = -pilotSalePrice(pilot);
  dialog->init(purchaseSellPilot, offeredPrice, 1, pilot->callsign, tableText(dismissText),
               portrait);
  delete portrait;
  dialog->setCallback(PilotSellCallback);
  dialog->activate();
}

} // namespace

void playPilotVoice(const LogWarrior* pilot, int32_t packet) {
  if (pilot != nullptr && pilot->audioFile != nullptr)
    playPurchasePilotSpeech(pilot->audioFile, packet);
}

LogVorn* pilotsUnit(const LogWarrior* pilot) {
  if (pilot == nullptr || globalLogPtr == nullptr || globalLogPtr->readyVorns == nullptr)
    return nullptr;
  const int32_t index = pilot->assigned && globalLogPtr->assignedWarriors != nullptr
                            ? globalLogPtr->assignedWarriors->getWarriorIndex(pilot)
                            : -1;
  for (LogVorn* unit = globalLogPtr->readyVorns->head; unit != nullptr; unit = unit->next)
    if (unit->pilotFromRoster ? index >= 0 && unit->pilotIndex == index : unit->pilot == pilot)
      return unit;
  return nullptr;
}

PilotInventoryBlock::~PilotInventoryBlock() { PilotInventoryBlock::destroy(); }

int32_t PilotInventoryBlock::init(LogWarrior* record) {
  pilot = record;
  unit = nullptr;
  const int32_t status = InventoryBlock::init(0, 0, rowParentPort());
  rowIndex = pilotRowCounter++;
  delete portrait;
  portrait = record != nullptr ? loadPortrait(record->pictureFile) : nullptr;
  return status;
}

void PilotInventoryBlock::destroy() {
  delete portrait;
  portrait = nullptr;
  unit = nullptr;
  pilot = nullptr;
  InventoryBlock::destroy();
}

void PilotInventoryBlock::drawBackground() {
  lPort* port = RowPaint::rowPort(tabPilots, rowIndex);
  if (port == nullptr || pilot == nullptr)
    return;
  lPort* work = RowPaint::makePort(inventoryRowWidth, inventoryRowHeight, 16);
  if (work == nullptr)
    return;
  if (logView.rowBackground != nullptr)
    logView.rowBackground->copyTo(work->frame(), 0, 0, 0);
  if (portrait != nullptr)
    portrait->copyTo(work->frame(), 3, 2, 0);
  RowPaint::firstLine(work, 38, 7, pilot->callsign);
  if (pilot->rank >= 0 && pilot->rank < 4) {
    char text[128];
    std::snprintf(text, sizeof text, "%s %s", tableText(rankTexts[pilot->rank]),
                  tableText(riderText, true));
    RowPaint::secondLine(work, 38, 21, text);
  }
  // On the repair screen only a unit without a pilot takes one.
  if (repairShown()) {
    const LogVorn* selected =
        logView.repairScreen != nullptr ? logView.repairScreen->selectedVorn : nullptr;
    if (selected == nullptr || hasPilot(selected))
      RowPaint::recolour(work, 0, 0, inventoryRowWidth, inventoryRowHeight, logisticsFadeTable());
  }
  work->copyTo(port->frame(), 0, rowIndex * inventoryRowHeight, 0);
  delete work;
}

bool PilotInventoryBlock::hasRecord() const { return pilot != nullptr; }

RowDrag& PilotInventoryBlock::dragState() { return pilotDrag; }

void PilotInventoryBlock::press(aEvent* event, bool carry) {
  // A pilot sitting in a unit stays there.
  if (pilotsUnit(pilot) != nullptr)
    return;
  if (soundSystem != nullptr && pilot->audioFile != nullptr)
    playPilotVoice(pilot, pickUpVoice);
  else
    lPlaySound(pickUpSound);
  if (!carry) {
    pilot->assigned = 1;
    globalLogPtr->reorderWarriors();
  }
  pickUp(this, pilotDrag, carry, portrait, event->x, event->y);
}

int32_t PilotInventoryBlock::helpText() const {
  return purchaseShown() ? transferHelp : assignHelp;
}

void PilotInventoryBlock::showInfo() { InventoryInfo::showPilot(pilot, portrait); }

void PilotInventoryBlock::drop(aEvent* event, bool carried) {
  endDrag(pilotDrag);
  LogWarrior* dropped = pilot;
  if (repairShown()) {
    RepairScreen* screen = logView.repairScreen;
    redrawTab(tabPilots);
    LogVorn* target = nullptr;
    if (carried)
      target = screen->selectedVorn;
    else if (insidePane(screen->readyPane, event->x, event->y)) {
      LogVorn* under = readyUnitAt(event->y);
      target = under != nullptr && under == screen->selectedVorn ? under : nullptr;
    }
    // A unit that has its pilot keeps him; the newcomer would be left assigned to no unit.
    if (target != nullptr && !hasPilot(target)) {
      if (!dropped->assigned) {
        dropped->assigned = 1;
        globalLogPtr->reorderWarriors();
      }
      // His row is his place in the assigned list as it stands now.
      const int32_t row = globalLogPtr->assignedWarriors->getWarriorIndex(dropped);
      globalLogPtr->setPilot(globalLogPtr->readyVorns->getVornIndex(target), row);
      unit = target;
      LogInvScreen::setUpPilotInv(0, 0);
      playPilotVoice(dropped, assignedVoice);
      return;
    }
    lPlaySound(overInventory(event->x, event->y) ? acceptDropSound : refuseDropSound);
    backToRoster(dropped);
    return;
  }
  if (purchaseShown() &&
      (carried || insidePane(logView.purchaseScreen->offerPane, event->x, event->y))) {
    lPlaySound(acceptDropSound);
    offerDismissal(dropped);
    return;
  }
  backToRoster(dropped);
}
