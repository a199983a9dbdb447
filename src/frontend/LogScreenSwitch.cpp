// Switching between the logistics screens (main menu, briefing, purchase, repair): the screen
// shown, its tab and panes, the screen buttons and the sliding change of the inventory area.

#include <algorithm>
#include <string>

#include "app/aSystem.h"
#include "campaign/Logistics.h"
#include "draw/KitPane.h"
#include "frontend/BriefingMultiplayer.h"
#include "frontend/BriefingScreen.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/GenericScreen.h"
#include "frontend/LogChatWindow.h"
#include "frontend/LogInvScreen.h"
#include "frontend/LogRow.h"
#include "frontend/LogViewParts.h"
#include "frontend/LogisticsView.h"
#include "frontend/PurchaseDlg.h"
#include "frontend/PurchaseScreen.h"
#include "frontend/RepairScreen.h"
#include "frontend/RowPaint.h"
#include "frontend/ScrollPane.h"
#include "frontend/Ticker.h"
#include "frontend/lPort.h"
#include "frontend/lSound.h"
#include "gui/GuiGlobals.h"
#include "gui/ScreenUpdate.h"
#include "gui/aTimerManager.h"
#include "platform/Clock.h"

void (*transitionFrameHook)(lPort* frame, int32_t offset) = nullptr;

namespace {

constexpr int32_t areaX = 211;
constexpr int32_t areaY = 16;
constexpr int32_t slideWidth = 427;
constexpr int32_t buttonX = 2;
constexpr int32_t buttonY[screenButtonCount] = {16, 16, 34, 52, 70};
constexpr int16_t purchaseBlinkTimer = 7;
constexpr int16_t repairBlinkTimer = 8;
constexpr int16_t briefingBlinkTimer = 5;
// Below the briefing map: the info box of the selected unit.
constexpr int32_t infoAreaX = 211;
constexpr int32_t infoAreaY = 367;
constexpr int32_t infoAreaWidth = 426;
constexpr int32_t infoAreaHeight = 110;

bool isLogScreen(int32_t id) {
  return id == logScreenPurchase || id == logScreenRepair || id == logScreenBriefing;
}

int32_t currentId() { return globalLogPtr != nullptr ? globalLogPtr->currentScreenId : 0; }

// A blink timer left running stops.
void stopBlinkTimer(aObject* screen, int16_t id, bool& running) {
  if (running && guiTimerManager != nullptr)
    guiTimerManager->RemoveTimer(screen, id);
  running = false;
}

void showTab(bool offers) {
  const int32_t tab = globalLogPtr != nullptr ? globalLogPtr->currentInventoryTab : tabVorns;
  switch (tab) {
  case tabPilots:
    LogInvScreen::setUpPilotInv(1, 1);
    if (offers)
      LogInvScreen::setUpPilotPurchase();
    break;
  case tabComponents:
    LogInvScreen::setUpCompInv(1, 1);
    if (offers)
      LogInvScreen::setUpCompPurchase();
    break;
  case tabVehicles:
    LogInvScreen::setUpVhclInv(1, 1);
    if (offers)
      LogInvScreen::setUpVehiclePurchase();
    break;
  default:
    LogInvScreen::setUpVornInv(1, 1);
    if (offers)
      LogInvScreen::setUpVornPurchase();
    break;
  }
}

// The right-hand pane of a screen: the offer pane or the Ready Area.
ScrollPane* areaPane(aObject* screen) {
  if (screen != nullptr && screen == logView.purchaseScreen)
    return logView.purchaseScreen->offerPane;
  if (screen != nullptr && screen == logView.repairScreen)
    return logView.repairScreen->readyPane;
  return nullptr;
}

// Hides the current screen and makes `screen` current with the ticker on it.
void becomeCurrent(lObject* screen, int32_t id) {
  if (logView.currentScreen != nullptr)
    logView.currentScreen->ShowGUIWindow(0);
  moveLogisticsTicker(controllerWidgets.ticker, screen);
  logView.currentScreen = screen;
  if (globalLogPtr != nullptr)
    globalLogPtr->currentScreenId = id;
}

// The first undeployed unit's box: the deploy list's first walking machine, else the first
// Ready Area vehicle outside the slots.
LogRow* firstDeployBox(const BriefingScreen& briefing) {
  const Logistics* log = globalLogPtr;
  if (briefing.deployCount > 0 && briefing.deployList != nullptr && log->readyVorns != nullptr) {
    int32_t position = 0;
    for (LogVorn* unit = log->readyVorns->head; unit != nullptr; unit = unit->next, ++position)
      if (position == briefing.deployList[0])
        return dynamic_cast<LogRow*>(unit->briefingBox);
  }
  if (log->readyVehicles != nullptr)
    for (LogVehicle* vehicle = log->readyVehicles->head; vehicle != nullptr;
         vehicle = vehicle->next)
      if (vehicle->deployed == 0)
        return dynamic_cast<LogRow*>(vehicle->briefingBox);
  return nullptr;
}

// The briefing screen as it comes up: the deploy pane rebuilt, the offered empty slots and the
// info area cleared, the mission page from its top, the tonnages, no chat in single player and
// the first undeployed unit's box.
void prepareBriefing(BriefingScreen& briefing) {
  briefing.setUpDeploy();
  for (int32_t slot = 0; slot < briefingSlotCount; ++slot) {
    const DropSlot& drop = globalLogPtr->dropSlots[slot];
    if (drop.enabled == 1 && drop.vorn == nullptr && drop.vehicle == nullptr)
      briefing.clearSlot(slot);
  }
  if (lPort* port = briefing.lport(); port != nullptr)
    RowPaint::fill(port, infoAreaX, infoAreaY, infoAreaX + infoAreaWidth - 1,
                   infoAreaY + infoAreaHeight - 1, 16);
  briefing.page = 0;
  briefing.setUpMission();
  for (ScrollPane* pane : {briefing.missionPane, briefing.deployPane})
    if (pane != nullptr)
      pane->setScrollPos(0.0);
  briefing.calcTonnages();
  if (globalLogPtr->multiplayerInitialised != 0) {
    // The teammates' units stand in their slots; the chat page comes first.
    redrawTeammateBlocks();
    takeChatOntoBriefing(briefing);
    briefing.setUpOperation();
  } else if (logView.chatWindow != nullptr) {
    logView.chatWindow->ShowGUIWindow(0);
  }
  briefing.showInfoBox(firstDeployBox(briefing));
}

int32_t setUpScreen(lObject* screen, int32_t id, int32_t animate) {
  if (screen == nullptr || globalLogPtr == nullptr)
    return 0;
  // The operation movie plays only while the briefing shows; the pointer may still show a
  // drag's or a wait's shape from the screen left.
  if (screen != logView.briefingScreen && logView.briefingScreen != nullptr)
    logView.briefingScreen->StopSmackerMovies();
  if (application != nullptr)
    application->SetCurrentCursor(0);
  const int32_t previous = currentId();
  aObject* oldScreen = logView.currentScreen;
  // The old view is the screen being left as it stands, before anything of it changes; from
  // anywhere but the purchase and repair screens it is the briefing's area.
  if (animate != 0 && logView.transitionOld != nullptr) {
    VFX_pane_wipe(logView.transitionOld->frame(), 16);
    const bool inventoryLeft = oldScreen != nullptr && (oldScreen == logView.purchaseScreen ||
                                                        oldScreen == logView.repairScreen);
    drawInventoryArea(inventoryLeft ? oldScreen : logView.briefingScreen, logView.transitionOld);
  }
  becomeCurrent(screen, id);
  if (screen == logView.briefingScreen) {
    drawScreenButtons();
    prepareBriefing(*logView.briefingScreen);
  } else if (screen == logView.purchaseScreen) {
    followChatSignal(true);
    logView.purchaseScreen->drawBackground();
    drawScreenButtons();
    showTab(true);
  } else {
    RepairScreen* repair = logView.repairScreen;
    followChatSignal(false);
    repair->drawBackground();
    drawScreenButtons();
    showTab(false);
    // The Ready Area holds a block for every unit readied so far (a loaded campaign brings
    // some), each over its row, at the scroll position it had.
    if (repair->readyPane != nullptr) {
      const double kept = repair->readyPane->getScrollPercent();
      LogInvScreen::createVehiclePane();
      repair->readyPane->setScrollPos(kept);
    }
    if (repair->selectedVorn == nullptr && repair->selectedVehicle == nullptr) {
      if (globalLogPtr->readyVorns != nullptr && globalLogPtr->readyVorns->head != nullptr)
        repair->selectVorn(globalLogPtr->readyVorns->head);
      else if (globalLogPtr->readyVehicles != nullptr &&
               globalLogPtr->readyVehicles->head != nullptr)
        repair->selectVehicle(globalLogPtr->readyVehicles->head);
    }
  }
  showLogScreen(1, isLogScreen(previous) ? 0 : 1);
  if (animate != 0 && logView.transitionNew != nullptr) {
    VFX_pane_wipe(logView.transitionNew->frame(), 16);
    drawInventoryArea(screen, logView.transitionNew);
    ScrollPane* pane = areaPane(screen);
    if (pane != nullptr)
      pane->ShowGUIWindow(0);
    const int32_t direction =
        id == logScreenBriefing || (id == logScreenPurchase && previous == logScreenRepair) ? 1 : 0;
    transition(logView.transitionOld, logView.transitionNew, direction);
    if (pane != nullptr)
      pane->ShowGUIWindow(1);
  }
  return 0;
}

} // namespace

lPort* logScreenPort(aObject* screen) {
  if (screen == nullptr)
    return nullptr;
  if (screen == logView.purchaseScreen)
    return logView.purchaseScreen->lport();
  if (screen == logView.repairScreen)
    return logView.repairScreen->lport();
  if (screen == controllerWidgets.holder)
    return controllerWidgets.holder->lport();
  if (screen == logView.briefingScreen)
    return logView.briefingScreen->lport();
  for (JxSplashScreen* menu : {logView.mainScreen, logView.loadScreen, logView.saveScreen,
                               logView.prefScreen, logView.connectScreen, logView.lanScreen,
                               logView.modemScreen, logView.serialScreen, logView.readyRoomScreen})
    if (menu != nullptr && screen == menu)
      return menu->lport();
  return nullptr;
}

void drawInventoryArea(aObject* screen, lPort* target) {
  lPort* port = logScreenPort(screen);
  if (port == nullptr || target == nullptr)
    return;
  VFX_pane_copy(port->frame(), areaX, areaY, target->frame(), 0, 0, kitOpaque);
  ScrollPane* pane = areaPane(screen);
  if (pane == nullptr)
    return;
  const int32_t x = pane->x() - areaX;
  const int32_t y = pane->y() - areaY;
  if (lPort* art = pane->backgroundArt(); art != nullptr)
    VFX_pane_copy(art->frame(), 0, 0, target->frame(), x, y, 255);
  if (lPort* content = pane->getDisplayPort(); content != nullptr) {
    // Only the pane's window of the content: a copy runs to the source's bottom edge.
    lPort* window = new lPort;
    if (window != nullptr &&
        window->init(pane->width() - scrollBarWidth, pane->height(), true) == 0) {
      VFX_pane_copy(content->frame(), 0, pane->getScrollOffset(), window->frame(), 0, 0, kitOpaque);
      VFX_pane_copy(window->frame(), 0, 0, target->frame(), x, y, 255);
    }
    if (window != nullptr) {
      window->destroy();
      delete window;
    }
  }
}

void showLogScreen(int32_t show, int32_t activatePalette) {
  if (activatePalette != 0 && application != nullptr)
    application->activatePaletteFromTGA((std::string(artPath) + "logart\\lsrupm05.tga").c_str());
  if (logView.currentScreen != nullptr)
    logView.currentScreen->ShowGUIWindow(show);
}

int32_t setUpPurchaseScreen(int32_t animate) {
  return setUpScreen(logView.purchaseScreen, logScreenPurchase, animate);
}

int32_t setUpRepairScreen(int32_t animate) {
  return setUpScreen(logView.repairScreen, logScreenRepair, animate);
}

int32_t setUpBriefingScreen(int32_t animate) {
  return setUpScreen(logView.briefingScreen, logScreenBriefing, animate);
}

int32_t setUpMainScreen(int32_t keepPrevious) {
  if (logView.mainScreen == nullptr || globalLogPtr == nullptr)
    return 0;
  if (keepPrevious == 0)
    globalLogPtr->previousScreenId = globalLogPtr->currentScreenId;
  becomeCurrent(logView.mainScreen, logScreenMainMenu);
  showLogScreen(1, 1);
  // Whatever ran for a multiplayer game's planning stops with it.
  if (BriefingScreen* briefing = logView.briefingScreen; briefing != nullptr) {
    if (briefing->blinkTimerRunning != 0 && guiTimerManager != nullptr)
      guiTimerManager->RemoveTimer(briefing, briefingBlinkTimer);
    briefing->blinkTimerRunning = 0;
    briefing->planningCountdown = 0;
    briefing->multiplayer = 0;
  }
  if (logView.purchaseScreen != nullptr)
    stopBlinkTimer(logView.purchaseScreen, purchaseBlinkTimer,
                   logView.purchaseScreen->blinkTimerRunning);
  if (logView.repairScreen != nullptr)
    stopBlinkTimer(logView.repairScreen, repairBlinkTimer, logView.repairScreen->blinkTimerRunning);
  if (controllerWidgets.purchaseDialog != nullptr)
    controllerWidgets.purchaseDialog->ShowGUIWindow(0);
  if (logView.chatWindow != nullptr)
    logView.chatWindow->reset();
  return 0;
}

void drawScreenButtons() {
  const int32_t id = currentId();
  if (!isLogScreen(id))
    return;
  lPort* port = logScreenPort(logView.currentScreen);
  if (port == nullptr)
    return;
  const bool multiplayer = globalLogPtr != nullptr && globalLogPtr->multiplayerInitialised != 0;
  const int32_t buttons[4] = {multiplayer ? buttonExit : buttonMainMenu, buttonBriefing,
                              buttonPurchase, buttonRepair};
  for (int32_t button : buttons)
    drawArt(logView.screenButtons[button][buttonNormal], port, buttonX, buttonY[button]);
  const int32_t own = id == logScreenPurchase ? buttonPurchase
                      : id == logScreenRepair ? buttonRepair
                                              : buttonBriefing;
  drawArt(logView.screenButtons[own][buttonSelected], port, buttonX, buttonY[own]);
}

void transition(lPort* oldView, lPort* newView, int32_t direction) {
  auto* screen = static_cast<lObject*>(logView.currentScreen);
  if (oldView == nullptr || newView == nullptr || screen == nullptr)
    return;
  auto* slide = new lObject;
  if (slide == nullptr)
    return;
  if (slide->init(areaX, areaY, oldView->width(), oldView->height()) != 0) {
    slide->destroy();
    delete slide;
    return;
  }
  screen->addChild(slide);
  slide->ShowGUIWindow(1);
  slide->setDepth(100);
  slide->bringToFront(1);
  lPlaySound(54);
  const double frequency = static_cast<double>(clockFrequency());
  double t = 0.0;
  while (t < 0.25) {
    const uint64_t start = clockCounter();
    const auto offset = static_cast<int32_t>(t * 4.0 * slideWidth);
    const _pane* frame = slide->lport()->frame();
    if (direction != 0) {
      VFX_pane_copy(newView->frame(), 0, 0, frame, 0, 0, kitOpaque);
      VFX_pane_copy(oldView->frame(), offset, 0, frame, 0, 0, kitOpaque);
    } else {
      VFX_pane_copy(oldView->frame(), 0, 0, frame, 0, 0, kitOpaque);
      VFX_pane_copy(newView->frame(), slideWidth - offset, 0, frame, 0, 0, kitOpaque);
    }
    if (transitionFrameHook != nullptr)
      transitionFrameHook(slide->lport(), offset);
    UpdateDisplay(0, 0, 0, 0, 0);
    uint64_t elapsed = clockCounter() - start;
    // A clock that did not move in a whole frame is waited on, so the slide always ends.
    if (elapsed == 0) {
      clockSleep(1);
      elapsed = clockCounter() - start;
    }
    t += static_cast<double>(elapsed) / frequency;
  }
  screen->removeChild(slide);
  slide->destroy();
  delete slide;
}

void darken(int32_t band, const uint8_t* colourTable, lPort* port) {
  int32_t width = 0;
  int32_t height = 0;
  if (port != nullptr) {
    width = port->width();
    height = port->height();
  } else if (logView.repairScreen != nullptr && logView.repairScreen->readyPane != nullptr) {
    port = logView.repairScreen->readyPane->getDisplayPort();
    width = 413;
    height = 112;
  }
  if (port == nullptr || colourTable == nullptr || port->bits() == nullptr || band < 0)
    return;
  // Only the part of the band inside the port changes.
  const int64_t top = static_cast<int64_t>(band) * height;
  const int64_t bottom = std::min<int64_t>(top + height, port->height());
  const int32_t right = std::min(width, port->width());
  uint8_t* bits = port->bits();
  for (int64_t row = top; row < bottom; ++row)
    for (int32_t column = 0; column < right; ++column) {
      uint8_t& pixel = bits[row * port->width() + column];
      pixel = colourTable[pixel];
    }
}
