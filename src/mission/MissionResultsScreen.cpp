// The results screen's window: its making (init), its closing (destroy), what it does each
// display pass and with its input, and the two sort orders of its pilot and score tables.

#include "mission/MissionResultsScreen.h"

#include <algorithm>

#include "app/CommandLine.h"
#include "core/Failure.h"
#include "draw/KitPolygon.h"
#include "gui/CursorThread.h"
#include "gui/EventRouter.h"
#include "gui/GuiInput.h"
#include "gui/aButton.h"
#include "gui/aPort.h"
#include "gui/aTextScroll.h"
#include "gui/aTimerManager.h"
#include "mission/Mission.h"
#include "mission/MissionHooks.h"
#include "mission/Scenario.h"
#include "render/Palette.h"

// EventsToMissionResultsScreen itself is the window tree's (gui/EventRouter.cpp): the event
// router reads it to keep keys from the interface while the screen is up.

namespace {

constexpr int32_t screenX = 40;
constexpr int32_t screenY = 15;
constexpr int32_t screenWidth = 560;
constexpr int32_t screenHeight = 444;
// The darkening table the screen behind is put through.
constexpr int32_t darkenLevel = -7;

constexpr int16_t scrollStartTimer = 4;
constexpr int16_t scrollRepeatTimer = 5;
constexpr int16_t autoCloseTimer = 10;
// The command interface's "Scroll Start" delay, in milliseconds. The interface does not read
// its settings file yet; until it does the screen waits this long before repeating.
constexpr int32_t scrollStartDelayMs = 500;
constexpr int32_t scrollRepeatDivisor = 5;
constexpr int32_t trackTop = 361;
constexpr int32_t arrowSize = 11;

const char* const initFailed = " error initializing mission results screen ";
const char* const portFailed = " error initializing mission results screen port ";
const char* const noMemory = " not enough memory to init mission results screen ";
const char* const displayFailed = " error initializing mission results screen display ";
const char* const elementsFailed = " error initializing mission results screen display elements ";

bool inside(const RECT& r, int32_t x, int32_t y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

aPort* loadPort(const char* file, const char* failure) {
  auto* port = new aPort;
  Assert(port != nullptr, 0, noMemory);
  if (port == nullptr)
    return nullptr;
  Assert(port->init(file) == 0, 0, failure);
  return port;
}

aObject* makeArrow(aObject* window, const char* file, int32_t x, int32_t y) {
  auto* arrow = new aObject;
  Assert(arrow != nullptr, 0, noMemory);
  if (arrow == nullptr)
    return nullptr;
  arrow->init(x, y, arrowSize, arrowSize);
  Assert(arrow->port() != nullptr && arrow->port()->init(file) == 0, 0, elementsFailed);
  arrow->ShowGUIWindow(0);
  window->addChild(arrow);
  return arrow;
}

// Takes a child out of the window, destroys and deletes it, and clears the pointer.
template <typename T> void dropChild(aObject* window, T*& child) {
  if (child == nullptr)
    return;
  if (aObject::isLive(child)) {
    window->removeChild(child);
    child->destroy();
    delete child;
  }
  child = nullptr;
}

bool isMultiplayerGame() {
  return missionHooks.multiplayer != nullptr && missionHooks.multiplayer();
}

} // namespace

int32_t MissionResultsScreen::init() {
  multiplayer = isMultiplayerGame() ? 1 : 0;
  Assert(aObject::init(screenX, screenY, screenWidth, screenHeight) == 0, 0, initFailed);
  // The pictures go into the window's own port, not its background: the reveal writes into
  // the same port, and a redraw of the tree must not paint the background over it.
  Assert(port() != nullptr && port()->init(multiplayer != 0 ? "mrm_bkgd.tga" : "mr_bkgd.tga") == 0,
         0, portFailed);

  resultArt = loadPort("mr_ms00.tga", displayFailed);

  moveOnButton = new aButton;
  Assert(moveOnButton != nullptr, 0, noMemory);
  if (moveOnButton != nullptr) {
    moveOnButton->init(444, 6, 107, 18);
    moveOnButton->setUpPicture("mr_ms01.tga");
    moveOnButton->setDownPicture("mr_ms02.tga");
    addChild(moveOnButton);
    moveOnButton->setEventRoutine(moveOnButtonHandleEvent);
    moveOnButton->SetTransparent(-1);
    moveOnButton->draw();
  }

  if (multiplayer != 0) {
    pilotSwitch = new aToolButton;
    Assert(pilotSwitch != nullptr, 0, noMemory);
    if (pilotSwitch != nullptr) {
      pilotSwitch->init(228, 30, 328, 11);
      pilotSwitch->setUpPicture("mrm_bkgd00.tga");
      pilotSwitch->setDownPicture("mrm_bkgd01.tga");
      pilotSwitch->pushed = 0;
      pilotSwitch->draw();
      addChild(pilotSwitch);
      pilotSwitch->setEventRoutine(PilotSwitchHandleEvent);
    }
  }

  doneMark = loadPort("guimr08.tga", elementsFailed);
  failedMark = loadPort("guimr07.tga", elementsFailed);

  nextRevealTick = 0;
  if (multiplayer == 0) {
    upArrowRect = RECT{207, 347, 218, 358};
    downArrowRect = RECT{207, 423, 218, 434};
    trackRect = RECT{207, 361, 218, 420};
    upArrow = makeArrow(this, "mfddbg04.tga", upArrowRect.left, upArrowRect.top);
    downArrow = makeArrow(this, "mfddbg05.tga", downArrowRect.left, downArrowRect.top);
  }
  return 0;
}

void MissionResultsScreen::lendSalvageView(aScrollTextObject* view, aObject* panel) {
  salvageView = view;
  salvageLender = panel;
}

MissionResultsScreen::~MissionResultsScreen() { MissionResultsScreen::destroy(); }

void MissionResultsScreen::destroy() {
  EventsToMissionResultsScreen = 0;
  std::vector<PilotResult>().swap(pilotResults);
  delete doneMark;
  doneMark = nullptr;
  delete failedMark;
  failedMark = nullptr;
  delete resultArt;
  resultArt = nullptr;
  dropChild(this, moveOnButton);
  dropChild(this, upArrow);
  dropChild(this, downArrow);
  dropChild(this, pilotSwitch);
  if (salvageView != nullptr && aObject::isLive(salvageView)) {
    removeChild(salvageView);
    if (salvageLender != nullptr && aObject::isLive(salvageLender)) {
      salvageLender->addChild(salvageView);
      salvageView->ShowGUIWindow(0);
    } else if (salvageLender == nullptr) {
      salvageView->destroy();
      delete salvageView;
    }
  }
  salvageView = nullptr;
  salvageLender = nullptr;
  scrollDirection = 0;
  aObject::destroy();

  // Destroy may run again (the destructor calls it): the scenario ends once, and only by a
  // screen that was shown (one made at a scenario's start and deleted unused ends nothing).
  if (!activated || scenarioEnded != 0 || scenario == nullptr)
    return;
  scenarioEnded = 1;
  if (mission != nullptr) {
    mission->EndScenario();
    moveOnAfterResults(*mission);
  }
}

void moveOnAfterResults(Mission& controller) {
  if (globalGameSegment == 0) {
    if (gameOver == 0) {
      controller.gameState = logisticsPhase;
    } else if (InDemo != 0) {
      nextGameState = featureScreenState;
      controller.smackerMovieId = 2;
      controller.gameState = featureScreenState;
    } else {
      nextGameState = startSmacker;
      controller.smackerMovieId = 3;
      controller.gameState = startSmacker;
    }
  }
  gamePaused = 0;
}

void MissionResultsScreen::display() {
  // The whole frame behind is darkened. Every pass composes the frame anew from the windows'
  // ports (a black backdrop covers the root), so each pass darkens fresh pixels once and the
  // screen looks the same after any number of passes.
  const uint8_t* darken =
      gamePalette != nullptr ? gamePalette->getHazePalette(darkenLevel) : nullptr;
  if (screenPort != nullptr && screenPort->frame() != nullptr && darken != nullptr) {
    const int32_t right = screenPort->width() - 1;
    const int32_t bottom = screenPort->height() - 1;
    const KitVertex corners[4] = {{0, 0, 0, 0, 0, 0},
                                  {right, 0, 0, 0, 0, 0},
                                  {right, bottom, 0, 0, 0, 0},
                                  {0, bottom, 0, 0, 0, 0}};
    VFX_translate_polygon(screenPort->frame(), 4, corners, darken);
  }

  if (multiplayer == 0) {
    // One step per due tick; skipped objective records and finished steps hand on at once,
    // and with Escape every remaining step runs now. The guard only bounds a table gone wrong.
    for (int32_t guard = 0; guard < 4096 && nextRevealTick != 0; ++guard) {
      const bool due = static_cast<int32_t>(MouseTicks.load() - nextRevealTick) >= 0;
      if (!due && skipReveal == 0)
        break;
      runRevealStep();
    }
  }
  aObject::display();
}

void MissionResultsScreen::scrollSalvage(int32_t direction) {
  if (salvageView != nullptr)
    salvageView->ReceiveClick(direction, 0);
}

void MissionResultsScreen::releaseScroll() {
  guiRemoveTimer(this, scrollStartTimer);
  guiRemoveTimer(this, scrollRepeatTimer);
  if (guiInput.grab == this)
    guiRelease();
  if (upArrow != nullptr)
    upArrow->ShowGUIWindow(0);
  if (downArrow != nullptr)
    downArrow->ShowGUIWindow(0);
  scrollDirection = 0;
}

void MissionResultsScreen::handleLeftDown(aEvent* event) {
  const int32_t x = event->x - globalX();
  const int32_t y = event->y - globalY();
  int32_t direction = 0;
  aObject* mark = nullptr;
  if (inside(upArrowRect, x, y)) {
    direction = -1;
    mark = upArrow;
  } else if (inside(downArrowRect, x, y)) {
    direction = 1;
    mark = downArrow;
  } else if (inside(trackRect, x, y)) {
    if (salvageView != nullptr)
      salvageView->ReceiveClick(0, y - trackTop);
    return;
  } else {
    return;
  }
  guiGrab(this);
  if (mark != nullptr)
    mark->ShowGUIWindow(-1);
  scrollDirection = direction;
  guiAddTimer(this, scrollStartTimer, scrollStartDelayMs, 0, 0, 0);
  scrollSalvage(direction);
}

void MissionResultsScreen::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  aObject::handleEvent(event);
  switch (event->eventType) {
  case aEventLeftDown:
    if (multiplayer == 0)
      handleLeftDown(event);
    break;
  case aEventLeftUp:
    releaseScroll();
    break;
  case aEventKeyDown:
    if (event->keyCode == 27)
      skipReveal = 1;
    break;
  case aEventTimer:
    if (event->data1 == scrollStartTimer) {
      guiRemoveTimer(this, scrollStartTimer);
      guiAddTimer(this, scrollRepeatTimer, scrollStartDelayMs / scrollRepeatDivisor, 0, 0, 0);
    }
    if (event->data1 == scrollStartTimer || event->data1 == scrollRepeatTimer) {
      const int32_t x = AG_mouseX.load() - globalX();
      const int32_t y = AG_mouseY.load() - globalY();
      const RECT& arrow = scrollDirection < 0 ? upArrowRect : downArrowRect;
      if (scrollDirection != 0 && inside(arrow, x, y))
        scrollSalvage(scrollDirection);
    } else if (event->data1 == autoCloseTimer) {
      // Closing deletes this window: the controller does it next frame, outside this handler.
      if (mission != nullptr)
        mission->closeResultsRequested = true;
    }
    break;
  default:
    break;
  }
}

void moveOnButtonHandleEvent(aObject*, aEvent* event) {
  // The controller destroys and deletes the screen (and so this button) next frame.
  if (event != nullptr && event->eventType == aEventLeftUp && mission != nullptr)
    mission->closeResultsRequested = true;
}

void PilotSwitchHandleEvent(aObject* button, aEvent* event) {
  if (event == nullptr || event->eventType != aEventLeftDown || button == nullptr)
    return;
  auto* screen = dynamic_cast<MissionResultsScreen*>(button->parent());
  auto* toggle = dynamic_cast<aToolButton*>(button);
  if (screen == nullptr || toggle == nullptr)
    return;
  // The toggle has already flipped: off shows the home side, on the other side.
  screen->drawMPPilots(toggle->pushed != 0 ? 0 : 1);
}

int ComparePilots(const PilotResult& a, const PilotResult& b) {
  if (a.sortKey == b.sortKey)
    return 0;
  return a.sortKey < b.sortKey ? -1 : 1;
}

int CompareCommanders(const CommanderScore& a, const CommanderScore& b) {
  if (a.score == b.score)
    return 0;
  return a.score < b.score ? 1 : -1;
}
