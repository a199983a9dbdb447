// The logistics view behind logisticsScreenHooks: it is made and deleted with the controller,
// and every record's rows and blocks come from the screens' factories.

#include <algorithm>
#include <string>

#include "app/SystemConfig.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsScreenHooks.h"
#include "frontend/BriefingScreen.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/FrontEndNet.h"
#include "frontend/GenericScreen.h"
#include "frontend/InventoryRows.h"
#include "frontend/LogChatWindow.h"
#include "frontend/LogInvScreen.h"
#include "frontend/LogViewParts.h"
#include "frontend/LogisticsView.h"
#include "frontend/PortFill.h"
#include "frontend/PurchaseRows.h"
#include "frontend/PurchaseScreen.h"
#include "frontend/RepairBlocks.h"
#include "frontend/RepairScreen.h"
#include "frontend/ScrollPane.h"
#include "frontend/Smuti.h"
#include "frontend/Ticker.h"
#include "frontend/lPort.h"

namespace {

// The briefing text's port: 179 pixels wide; the text is measured 17 pixels narrower than the
// mission pane and is at least the pane's 191 rows high.
constexpr int32_t briefingTextWidth = 179;
constexpr int32_t briefingTextMargin = 17;
constexpr int32_t briefingTextMinimumHeight = 191;

int32_t viewStarted() {
  if (const int32_t status = makeControllerWidgets(); status != 0)
    return status;
  if (const int32_t status = makeLogisticsView(); status != 0) {
    deleteControllerWidgets();
    return status;
  }
  // The main menu is current, hidden until mission play shows logistics; the ticker moves
  // onto it.
  logView.currentScreen = controllerWidgets.holder;
  if (logView.mainScreen != nullptr) {
    moveLogisticsTicker(controllerWidgets.ticker, logView.mainScreen);
    logView.currentScreen = logView.mainScreen;
  }
  showLogScreen(0, 0);
  // Keys typed in an earlier logistics phase do not count towards a sequence in this one.
  resetCheatCodes();
  return 0;
}

void viewEnding() {
  // The ticker leaves whichever screen holds it before any screen goes.
  deleteControllerWidgets();
  logView.currentScreen = nullptr;
  deleteLogisticsView();
}

void vornBlocks(LogVorn* unit) {
  unit->repairBlock = makeVornRepairBlock(unit);
  unit->inventoryRow = makeVornInventoryRow(unit);
  unit->briefingBox = makeBriefingBox(unit, nullptr);
}

void vehicleBlocks(LogVehicle* vehicle) {
  vehicle->repairBlock = makeVehicleRepairBlock(vehicle);
  vehicle->inventoryRow = makeVehicleInventoryRow(vehicle);
  vehicle->briefingBox = makeBriefingBox(nullptr, vehicle);
}

void pilotRow(LogWarrior* pilot) { pilot->inventoryRow = makePilotInventoryRow(pilot); }

void componentRows(_LogInventoryItem* item, int32_t rowIndex) {
  item->purchaseRow = makeCompPurchaseRow(item);
  item->inventoryRow = makeCompInventoryRow(item, rowIndex);
}

void vornOffer(PurVorn* model) { model->row = makeVornPurchaseRow(model); }
void vehicleOffer(PurVehicle* vehicle) { vehicle->row = makeVehiclePurchaseRow(vehicle); }
void pilotOffer(PurPilotData* pilot) { pilot->row = makePilotPurchaseRow(pilot); }

// The block leaves the Ready Area pane (and a selection) before its unit is deleted.
void removeBlock(LogWidget* block) {
  auto* widget = dynamic_cast<lObject*>(block);
  if (widget == nullptr)
    return;
  if (RepairScreen* screen = logView.repairScreen; screen != nullptr) {
    if (screen->selectedVorn != nullptr && screen->selectedVorn->repairBlock == block)
      screen->selectedVorn = nullptr;
    if (screen->selectedVehicle != nullptr && screen->selectedVehicle->repairBlock == block)
      screen->selectedVehicle = nullptr;
  }
  if (widget->parent() != nullptr)
    widget->parent()->removeChild(widget);
}

void renumbered(int32_t tab) {
  switch (tab) {
  case tabVorns:
    LogInvScreen::createVornInvBlock();
    break;
  case tabPilots:
    LogInvScreen::createPilotInvBlock();
    break;
  case tabComponents:
    LogInvScreen::createCompInvBlock();
    break;
  case tabVehicles:
    LogInvScreen::createVhclInvBlock();
    break;
  default:
    return;
  }
  // The tab shown gets its new port and rows at once.
  if (globalLogPtr != nullptr && globalLogPtr->currentInventoryTab == tab &&
      (logView.currentScreen == logView.purchaseScreen ||
       logView.currentScreen == logView.repairScreen) &&
      logView.currentScreen != nullptr) {
    switch (tab) {
    case tabVorns:
      LogInvScreen::setUpVornInv(0, 0);
      break;
    case tabPilots:
      LogInvScreen::setUpPilotInv(0, 0);
      break;
    case tabComponents:
      LogInvScreen::setUpCompInv(0, 0);
      break;
    default:
      LogInvScreen::setUpVhclInv(0, 0);
      break;
    }
  }
}

void pilotChanged(LogVorn* unit) {
  auto* block = dynamic_cast<VornRepairBlock*>(unit->repairBlock);
  lPort* port = logView.repairScreen != nullptr && logView.repairScreen->readyPane != nullptr
                    ? logView.repairScreen->readyPane->getDisplayPort()
                    : nullptr;
  // A pilot row records the unit it is put into; only the unit's own pilot keeps it.
  LogWarrior* pilot = nullptr;
  if (unit->pilotIndex >= 0 && globalLogPtr != nullptr && globalLogPtr->assignedWarriors != nullptr)
    globalLogPtr->assignedWarriors->getWarriorInfo(unit->pilotIndex, &pilot);
  for (LogWarriorList* list : {globalLogPtr != nullptr ? globalLogPtr->roster : nullptr,
                               globalLogPtr != nullptr ? globalLogPtr->assignedWarriors : nullptr})
    for (LogWarrior* p = list != nullptr ? list->head : nullptr; p != nullptr; p = p->next)
      if (auto* row = dynamic_cast<PilotInventoryBlock*>(p->inventoryRow); row != nullptr) {
        if (p == pilot)
          row->unit = unit;
        else if (row->unit == unit)
          row->unit = nullptr;
      }
  if (block == nullptr)
    return;
  if (pilot != nullptr && port != nullptr) {
    block->setPilotStats(port);
    block->setPilotHealth(port);
  } else if (pilot == nullptr) {
    block->clearPilot();
  }
}

void chatLine(aObject* window, const char* text, int32_t playerId, int32_t colour) {
  if (window != nullptr && window == logView.chatWindow)
    logView.chatWindow->processChatString(static_cast<uint32_t>(playerId), text, colour);
}

// The mission's briefing, rendered into a new mission text port of the briefing screen: the
// text measured at the pane's text width, at least as high as the pane, framed in colour 16.
void briefingText(const char* fileName) {
  BriefingScreen* screen = logView.briefingScreen;
  if (screen == nullptr || screen->missionPane == nullptr || fileName == nullptr)
    return;
  const std::string path = missionPath + fileName;
  const int32_t width = screen->missionPane->width() - briefingTextMargin;
  int32_t height = 0;
  // A briefing that cannot be read leaves the text shown before (its failure is recorded).
  if (width <= 0 || smuti.init(path.c_str(), nullptr, width, &height) != 0)
    return;
  height = std::max(height, briefingTextMinimumHeight);
  lPort* text = makeFilledPort(width, height, 255);
  lPort* port = makeFilledPort(briefingTextWidth, height + 10, 16);
  int32_t drawn = 0;
  if (text != nullptr && port != nullptr && smuti.init(path.c_str(), text, width, &drawn) == 0) {
    drawArt(text, port, 2, 2, 255);
    screen->setMissionTextPort(port);
    port = nullptr;
  }
  freePort(text);
  freePort(port);
}

void briefingBackground() {
  if (logView.briefingScreen != nullptr)
    logView.briefingScreen->drawBackground();
}

} // namespace

void installLogisticsViewHooks() {
  installControllerWidgetHooks();
  LogisticsScreenHooks& hooks = logisticsScreenHooks;
  hooks.controllerStarted = viewStarted;
  hooks.controllerEnding = viewEnding;
  hooks.makeVornBlocks = vornBlocks;
  hooks.makeVehicleBlocks = vehicleBlocks;
  hooks.makePilotRow = pilotRow;
  hooks.makeComponentRows = componentRows;
  hooks.makeVornOfferRow = vornOffer;
  hooks.makeVehicleOfferRow = vehicleOffer;
  hooks.makePilotOfferRow = pilotOffer;
  hooks.removeRepairBlock = removeBlock;
  hooks.rowsRenumbered = renumbered;
  hooks.pilotChanged = pilotChanged;
  hooks.showBriefingText = briefingText;
  hooks.drawBriefingBackground = briefingBackground;
  frontEndChatLine = chatLine;
}
