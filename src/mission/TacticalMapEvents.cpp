// The tactical map panel at run time: its input (map clicks, the text views' scroll arrows,
// the palette strip, the slide grip), the slide, the once-a-frame display with the help line,
// and the chat tab's blink.

#include <string>

#include "app/AppFonts.h"
#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "gui/EventRouter.h"
#include "gui/GuiClock.h"
#include "gui/GuiInput.h"
#include "gui/MouseCursor.h"
#include "gui/aButton.h"
#include "gui/aChatWindow.h"
#include "gui/aFont.h"
#include "gui/aTextScroll.h"
#include "gui/aTimerManager.h"
#include "mission/InterfaceObject.h"
#include "mission/TacticalMap.h"
#include "mission/TacticalMapControls.h"
#include "mission/TacticalMapLink.h"
#include "mission/TacticalMapParts.h"
#include "mission/VideoWindow.h"
#include "render/Camera.h"
#include "render/aMainWindow.h"
#include "world/WorldState.h"

namespace {

constexpr int32_t panelBackground = 16;
constexpr int32_t slowRedrawMs = 500;
constexpr int32_t chatBlinkMs = 500;
constexpr int32_t slideGripHeight = 27;
// Where the panel's right edge stops when it slides away: only the tab strip stays.
constexpr int32_t slideRightEdge = 2;
constexpr int32_t helpLeft = 21;
constexpr int32_t helpTop = 226;
constexpr int32_t helpRight = 135;
constexpr int32_t helpBottom = 232;
constexpr int32_t textPaletteTitle = 151;
constexpr int32_t soundSlide = 59;
constexpr int32_t soundChat = 17;
constexpr int32_t cursorArrow = 0;

bool inMapArea(int32_t x, int32_t y) {
  return x >= tacticalMapLeft && x < tacticalMapRight && y >= tacticalMapTop &&
         y < tacticalMapBottom;
}

Camera* mainCamera() {
  if (mainHolder == nullptr)
    return nullptr;
  aObject* pane = mainHolder->GetActivePane();
  return pane != nullptr ? pane->GetCamera() : nullptr;
}

int32_t scrollStartDelay() {
  return theInterface != nullptr ? theInterface->scrollStart : defaultScrollStart;
}

} // namespace

std::string tacticalText(int32_t number) {
  char text[256] = {};
  if (cLoadString(number + languageOffset, text, sizeof text) < 0)
    return {};
  return text;
}

bool tacticalOnly45Pixel() { return only45Pixel != 0; }

void tacticalSound(int32_t effect) { interfaceSound(effect); }

void TacticalMap::enter() { mouseInside = 1; }

void TacticalMap::leave() { mouseInside = 0; }

// Keeps the pointer, not a copy, so the text must stay alive until another is set. Null brings
// back the palette's title. The line itself is redrawn by the next display.
void TacticalMap::setHelpText(const char* text) {
  helpText = text;
  helpDirty = 1;
}

// Gives up the keyboard only if the chat window or a direct child of it holds it; another text
// field keeps its focus.
void TacticalMap::releaseChatFocus() {
  if (chatWindow != nullptr && guiInput.textFocus != nullptr &&
      (guiInput.textFocus == chatWindow || guiInput.textFocus->parent() == chatWindow))
    guiReleaseText();
}

// Picks the view that the arrows and the scroll bar act on. While a chat window exists, the
// salvage tab has none here.
aScrollTextObject* TacticalMap::scrolledView() {
  if (displayType == tacmapData || displayType == tacmapMission)
    return textView;
  if (displayType == tacmapSalvage && chatWindow == nullptr)
    return salvageView;
  return nullptr;
}

void TacticalMap::scrollTextStep(int32_t direction) {
  if (aScrollTextObject* view = scrolledView(); view != nullptr) {
    view->ReceiveClick(direction, 0);
    view->draw();
  }
}

// Reads the live mouse position because the scroll timers ask between mouse events. Moving off the
// arrow pauses the scrolling, and moving back while the button is held resumes it.
int32_t TacticalMap::arrowUnderPointer() {
  const int32_t px = AG_mouseX - globalX();
  const int32_t py = AG_mouseY - globalY();
  if (scrollArrowUp.contains(px, py))
    return -1;
  if (scrollArrowDown.contains(px, py))
    return 1;
  return 0;
}

void TacticalMap::handleEvent(aEvent* event) {
  if (event == nullptr)
    return;
  const int32_t px = event->x - globalX();
  const int32_t py = event->y - globalY();
  const int32_t type = event->eventType;
  const bool pointerEvent = type == aEventLeftDown || type == aEventLeftUp ||
                            type == aEventMouseMove || type == aEventRightDown ||
                            type == aEventRightUp;

  // Pointer events over a visible zoom button go straight to it and end here, so a click on zoom
  // does not also move the camera.
  if (displayType == tacmapMap && pointerEvent) {
    aToolButton* zoomButton = zoomInArea.contains(px, py)    ? zoomInButton
                              : zoomOutArea.contains(px, py) ? zoomOutButton
                                                             : nullptr;
    if (zoomButton != nullptr && zoomButton->IsShowing() != 0) {
      aDeliverEvent(zoomButton, event);
      return;
    }
  }

  switch (type) {
  case aEventLeftDown:
    // The press only marks the click; the camera moves on a release that is inside the map too.
    // Presses during a pause are not marked.
    if (displayType == tacmapMap && gamePaused == 0 && gameAsked == 0 && inMapArea(px, py))
      mapClickPending = 1;
    if (py < paletteClickTop) {
      if (aScrollTextObject* view = scrolledView(); view != nullptr) {
        const int32_t direction = scrollArrowUp.contains(px, py)     ? -1
                                  : scrollArrowDown.contains(px, py) ? 1
                                                                     : 0;
        if (direction != 0) {
          // The grab makes the release come here even when the pointer has left the panel;
          // otherwise the timers and the arrow mark would stay on.
          guiGrab(this);
          aObject* mark = direction < 0 ? scrollUpMark : scrollDownMark;
          if (mark != nullptr)
            mark->ShowGUIWindow(1);
          scrollTextStep(direction);
          guiAddTimer(this, scrollStartTimer, scrollStartDelay(), 0, 0, 0);
        } else if (scrollBar.contains(px, py)) {
          // A click on the bar passes direction 0 and a height measured from the view's own top.
          view->ReceiveClick(0, event->y - view->globalY());
          view->draw();
        }
      }
    } else {
      TogglePalette();
    }
    break;
  case aEventLeftUp:
    if (mapClickPending != 0 && displayType == tacmapMap && inMapArea(px, py)) {
      vector_3d point(static_cast<float>(px), static_cast<float>(py), 0.0f);
      tacMapToWorld(point, -1);
      if (Camera* camera = mainCamera(); camera != nullptr) {
        // The target is dropped before the position is set, so the camera is not left following a
        // unit away from the chosen point.
        camera->changeTarget(static_cast<BaseObject*>(nullptr), 0);
        camera->setPosition(point);
      }
    }
    // A release that gets this far ends both the map click and the scrolling, wherever the pointer
    // is.
    mapClickPending = 0;
    guiRemoveTimer(this, scrollStartTimer);
    guiRemoveTimer(this, scrollRepeatTimer);
    if (guiInput.grab == this) {
      // The slide grip juts out past the panel's right edge in the top 27 rows. A release there,
      // while this panel holds the mouse, toggles between hidden and shown.
      if (px > tacticalPanelWidth && py < slideGripHeight)
        HideMe(IsHidden() != 0 ? 0 : 1);
      guiRelease();
    }
    for (aObject* mark : {scrollUpMark, scrollDownMark})
      if (mark != nullptr)
        mark->ShowGUIWindow(0);
    break;
  case aEventTimer:
    if (event->data1 == chatBlinkTimer) {
      toggleChatBlink();
    } else if (event->data1 == scrollStartTimer || event->data1 == scrollRepeatTimer) {
      if (event->data1 == scrollStartTimer) {
        guiRemoveTimer(this, scrollStartTimer);
        // The first step came with the press. After the start delay this swaps the start timer for
        // a repeat at a fifth of it: a delay of 500 then steps every 100.
        guiAddTimer(this, scrollRepeatTimer, scrollStartDelay() / 5, 0, 0, 0);
      }
      if (const int32_t direction = arrowUnderPointer(); direction != 0)
        scrollTextStep(direction);
    }
    break;
  case tacticalMapZoomIn:
    TMCZoomIn();
    break;
  case tacticalMapZoomOut:
    TMCZoomOut();
    break;
  default:
    break;
  }
  aObject::handleEvent(event);
}

// Both blinkers go off before one goes on, so after a change of tab the other cannot stay lit. The
// timer calls this at each tick.
void TacticalMap::toggleChatBlink() {
  for (aObject* blinker : chatBlinkers)
    if (blinker != nullptr)
      blinker->ShowGUIWindow(0);
  chatBlinkOn = chatBlinkOn != 0 ? 0 : 1;
  if (chatBlinkOn != 0) {
    aObject* blinker = chatBlinkers[displayType == tacmapSalvage ? 1 : 0];
    if (blinker != nullptr)
      blinker->ShowGUIWindow(1);
  }
}

void TacticalMap::handleChatMessage(uint32_t sender, const void* message, size_t length) {
  if (chatWindow != nullptr)
    chatWindow->handleNetworkMessage(sender, message, length);
  // Blinks only when the player cannot see the chat: the panel is hidden or another tab is up.
  // Clearing chatBlinkOn first makes the toggle light the blinker at once, and the unique timer
  // keeps several messages from stacking up timers.
  if (IsHidden() != 0 || displayType != tacmapSalvage) {
    guiAddUniqueChatTimer();
    chatBlinkOn = 0;
    toggleChatBlink();
  }
  tacticalSound(soundChat);
}

void TacticalMap::guiAddUniqueChatTimer() {
  if (guiTimerManager != nullptr)
    guiTimerManager->AddUniqueTimer(this, chatBlinkTimer, chatBlinkMs, 0, 0, 0);
}

// Only sets up the slide; runSlide moves the panel at the next display. Calls are ignored while a
// slide is waiting, since slideStep is worked out from the present position. Showing also stops
// the chat blink, even if the panel was already out.
void TacticalMap::HideMe(int hide) {
  if (slideStep != 0)
    return;
  if (hide != 0) {
    if (videoWindow != nullptr && videoWindow->star() != nullptr)
      videoWindow->SetStar(nullptr);
  } else {
    guiRemoveTimer(this, chatBlinkTimer);
    for (aObject* blinker : chatBlinkers)
      if (blinker != nullptr)
        blinker->ShowGUIWindow(0);
    chatBlinkOn = 0;
  }
  if ((hide != 0) == (hiddenFlag != 0))
    return;
  if (turn > 1)
    tacticalSound(soundSlide);
  const int32_t gx = globalX();
  if (hide != 0) {
    // The way back needs this position, so it is stored before the panel moves.
    homeX = gx;
    homeY = globalY();
    homeBeforeSlideX = homeX;
    homeBeforeSlideY = homeY;
    // Puts the right edge at x 2: a panel 150 wide at x 0 gets -148. On the way back homeX - gx is
    // 0 - (-148), so it moves 148 to the right.
    slideStep = slideRightEdge - width() - gx;
    hiddenFlag = -1;
  } else {
    slideStep = homeX - gx;
    hiddenFlag = 0;
  }
}

void TacticalMap::runSlide() {
  if (slideStep == 0)
    return;
  // One step to the end: the panel's right edge at x 2, or back home.
  moveTo(x() + slideStep, y(), -1);
  slideStep = 0;
}

void TacticalMap::display() {
  if (showingFlag == 0)
    return;
  // Read before runSlide sets slideStep to 0. It lets the frame in which the panel slides away
  // still draw, although hiddenFlag is already set.
  const bool moving = slideStep != 0;
  runSlide();
  if (hiddenFlag == 0 || moving) {
    const uint32_t now = static_cast<uint32_t>(guiMilliseconds());
    // The unsigned difference stays right when the millisecond counter wraps: from 100 before the
    // wrap to 100 after it gives 200.
    const bool slowDue = now - lastSlowRedraw >= static_cast<uint32_t>(slowRedrawMs);
    if (displayType == tacmapMap) {
      drawMapView();
    } else if (displayType == tacmapSalvage && chatWindow == nullptr) {
      // The salvage, data and mission views are redrawn twice a second and share one time stamp,
      // while the map is drawn on each display.
      if (slowDue) {
        lastSlowRedraw = now;
        UpdateSalvage();
      }
    } else if (displayType == tacmapData || displayType == tacmapMission) {
      if (slowDue) {
        lastSlowRedraw = now;
        draw();
      }
    }
    if (helpDirty != 0) {
      FillBox(helpLeft, helpTop, helpRight, helpBottom, panelBackground);
      const std::string title = helpText == nullptr ? tacticalText(textPaletteTitle) : "";
      if (blueFont != nullptr && port() != nullptr)
        blueFont->writeString(port()->frame(), helpLeft, helpTop,
                              helpText != nullptr ? helpText : title.c_str(), -1);
      helpDirty = 0;
    }
    // Comes after the view and the help line, since those draw into the port and this copy brings
    // them to the panel's pane.
    if (objectPort != nullptr && objectPane != nullptr)
      objectPort->copyTo(objectPane, 0, 0, transparentFlag);
  }
  // Set again on each display while the pointer is inside. Without an interface object, a locked
  // cursor is left as it is.
  if (mouseInside != 0) {
    if (theInterface != nullptr)
      theInterface->setCursor(cursorArrow);
    else if (cursorLocked == 0)
      SetCurrentCursor(static_cast<CursorType>(cursorArrow));
  }
  // Children come after the panel's own picture so that they lie on top of it. They are displayed
  // even while the panel is slid away, which keeps the tab strip on the screen.
  for (int32_t i = 0; i < childCount; ++i)
    childList[i]->display();
}
