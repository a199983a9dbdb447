/*
 * Turns window messages and polled mouse state into aEvent records and delivers each to at most
 * one target object. translateMessage and CheckMouse fill the records and handleEvent routes them,
 * steered by the text focus, grab, modal and hover pointers in guiInput. The order inside
 * handleEvent matters: hot keys and the interface see a key before the modal test can drop it, and
 * focus and hover are settled before delivery. Each of those steps can delete objects, so the
 * target is checked again after calls that may have removed it.
 */
#include "gui/EventRouter.h"

#include "gui/EventRouterKeys.h"
#include "gui/GuiInput.h"
#include "gui/aEvent.h"
#include "gui/aObject.h"
#include "platform/Input.h"

int32_t leftMouseButtonDown = 0;
int32_t rightMouseButtonDown = 0;
int32_t oldMouseX = -1;
int32_t oldMouseY = -1;
uint8_t keySetting = 0;
uint8_t CheatKey[cheatKeySize] = {};
int32_t CheatPointer = 0;
// Starts set, so messages are translated even before anything reports the window active.
int32_t applicationActive = -1;

int32_t cheatsOn = 0;
int32_t gamePaused = 0;
int32_t gameAsked = 0;
int32_t EventsToMissionResultsScreen = 0;
aObject* featureScreen = nullptr;
int32_t featureScreenDone = 0;
int32_t forceGatesClosed = 0;
int32_t CantTouchThis = 0;
int32_t BunnyStrikesOn = 0;
int32_t drawTerrainGrid = 0;
int32_t displayProfileData = 0;
int32_t lockFrameRate = 0;
int32_t TolvanFramerate = 0;

namespace {

constexpr uint8_t held = 0xFF;

uint8_t flag(bool on) { return on ? held : 0; }

// Without the hook the turn reads -1, the same as no scenario.
int32_t scenarioTurn() { return guiHooks.scenarioTurn != nullptr ? guiHooks.scenarioTurn() : -1; }

// A scenario runs and has played at least one frame.
bool scenarioPlaying() { return scenarioTurn() > 0; }

aObject* resultsScreenTakingInput() {
  if (EventsToMissionResultsScreen == 0 || guiHooks.resultsScreen == nullptr)
    return nullptr;
  return guiHooks.resultsScreen();
}

bool withinModal(aObject* target, aObject* modal) {
  // Climbs from the target through its parents, so the modal object itself and everything below it
  // pass. A null target is never within.
  for (aObject* object = target; object != nullptr; object = object->parent())
    if (object == modal)
      return true;
  return false;
}

// A handler run on the way (the interface, a focus change, leave) may have deleted the target.
aObject* stillLive(aObject* object) { return aObject::isLive(object) ? object : nullptr; }

void sendMouseEvent(int32_t type, uint8_t left, uint8_t right, int32_t x, int32_t y) {
  aEvent event;
  event.clear();
  event.eventType = type;
  event.leftButton = left;
  event.rightButton = right;
  // The modifiers are read at the time of the poll, since polled mouse input carries none of its
  // own.
  event.altKey = flag(inputKeyHeld(vkMenu));
  event.ctrlKey = flag(inputKeyHeld(vkControl));
  event.shiftKey = flag(inputKeyHeld(vkShift));
  event.x = x;
  event.y = y;
  handleEvent(&event);
}

} // namespace

POINT GetMessageCursorLoc() { return inputMessagePosition(); }

int32_t translateMessage(void* /*window*/, uint32_t message, uint32_t wParam, int32_t lParam) {
  if (applicationActive == 0)
    return 0;
  const POINT at = GetMessageCursorLoc();
  aEvent event;
  // A type still 0 after the switch means the message makes no event, and the test at the end
  // drops it.
  event.clear();
  // The buttons held, for the messages whose wParam does not carry them.
  const uint32_t buttons = inputButtonsHeld();
  bool mouseMessage = false;
  switch (message) {
  case msgPaint:
    event.eventType = aEventPaint;
    break;
  case msgKeyDown:
  case msgSysKeyDown:
  case msgKeyUp:
  case msgSysKeyUp: {
    const bool down = message == msgKeyDown || message == msgSysKeyDown;
    // Only a key-down whose repeat field is exactly 1 makes an event; for any other count the type
    // stays 0.
    if (down && (lParam & keyRepeatMask) != 1)
      break;
    event.eventType = down ? aEventKeyDown : aEventKeyUp;
    event.keyCode = uint8_t(wParam);
    // Keeps nine bits, the scan code and the extended-key flag above it: an lParam of 0x01480001
    // gives 0x148.
    event.scanCode = uint16_t((uint32_t(lParam) >> 16) & 0x1FF);
    event.ctrlKey = flag(inputKeyHeld(vkControl));
    event.shiftKey = flag(inputKeyHeld(vkShift));
    break;
  }
  case msgChar:
    // The typed words are fed before routing, so they are recognised even when a text field takes
    // the character.
    feedTypedWord(uint8_t(wParam));
    event.eventType = aEventChar;
    event.keyCode = uint8_t(wParam);
    event.scanCode = uint16_t((uint32_t(lParam) >> 16) & 0x1FF);
    break;
  case msgTimer:
    event.eventType = aEventTimer;
    break;
  case msgLeftDoubleClick:
  case msgRightDoubleClick:
    event.eventType =
        message == msgLeftDoubleClick ? aEventLeftDoubleClick : aEventRightDoubleClick;
    event.ctrlKey = flag((wParam & mkControl) != 0);
    event.shiftKey = flag((wParam & mkShift) != 0);
    mouseMessage = true;
    break;
  default:
    // Application messages keep their number as the event type; other messages not listed above
    // are dropped.
    if (message >= msgApplicationBase)
      event.eventType = int32_t(message);
    break;
  }
  event.x = at.x;
  event.y = at.y;
  event.data1 = int32_t(wParam);
  event.data2 = lParam;
  event.eventTarget = nullptr;
  // Only a mouse message's wParam holds button bits; a key's holds its key code, whose bits
  // would read as buttons ('A' as the left one), so the others take the buttons held.
  if (mouseMessage) {
    event.leftButton = flag((wParam & mkLeftButton) != 0);
    event.middleButton = flag((wParam & mkMiddleButton) != 0);
    event.rightButton = flag((wParam & mkRightButton) != 0);
  } else {
    event.leftButton = flag((buttons & inputLeftButton) != 0);
    event.middleButton = flag((buttons & inputMiddleButton) != 0);
    event.rightButton = flag((buttons & inputRightButton) != 0);
  }
  event.altKey = flag(inputKeyHeld(vkMenu));
  if (event.eventType != 0)
    handleEvent(&event);
  return 0;
}

void CheckMouse() {
  const uint32_t buttons = inputButtonsHeld();
  // Holds presses since the last poll, so a click that began and ended between two polls still
  // counts: this poll sends the down event, and the next one, finding the button up, sends the up
  // event.
  const uint32_t presses = inputTakeButtonPresses();
  const bool left = (buttons & inputLeftButton) != 0;
  const bool right = (buttons & inputRightButton) != 0;
  const int32_t x = AG_mouseX.load(std::memory_order_relaxed);
  const int32_t y = AG_mouseY.load(std::memory_order_relaxed);
  if (leftMouseButtonDown != 0) {
    if (!left) {
      leftMouseButtonDown = 0;
      sendMouseEvent(aEventLeftUp, 0, flag(right), x, y);
    }
  } else if (left || (presses & inputLeftButton) != 0) {
    // A press is marked aButtonChanged, while the other button only reports whether it is held.
    leftMouseButtonDown = -1;
    sendMouseEvent(aEventLeftDown, aButtonChanged, flag(right), x, y);
  }
  if (rightMouseButtonDown != 0) {
    if (!right) {
      rightMouseButtonDown = 0;
      sendMouseEvent(aEventRightUp, flag(left), 0, x, y);
    }
  } else if (right || (presses & inputRightButton) != 0) {
    rightMouseButtonDown = -1;
    sendMouseEvent(aEventRightDown, flag(left), aButtonChanged, x, y);
  }
  // Motion goes out after the buttons, so a press at a new position reaches its target before the
  // hover changes.
  if (x != oldMouseX || y != oldMouseY) {
    oldMouseX = x;
    oldMouseY = y;
    sendMouseEvent(aEventMouseMove, flag(left), flag(right), x, y);
  }
}

void handleEvent(aEvent* event) {
  if (screenWindow == nullptr || event == nullptr)
    return;
  const int32_t type = event->eventType;
  // These types go no further than the interface, and are dropped unless a scenario has played a
  // frame.
  if (type == aEventTimer || (type >= aMessageBase && type <= 9216)) {
    if (scenarioPlaying() && guiHooks.interfaceEvent != nullptr)
      guiHooks.interfaceEvent(event);
    return;
  }
  const bool keyEvent = type == aEventKeyUp || type == aEventKeyDown || type == aEventChar;
  aObject* const results = resultsScreenTakingInput();
  aObject* target = nullptr;
  // Hot keys run only in the last branch, so a text focus, a grab or an active results screen
  // keeps key-downs from them.
  if (keyEvent && guiInput.textFocus != nullptr) {
    target = guiInput.textFocus;
  } else if (guiInput.grab != nullptr) {
    target = guiInput.grab;
  } else if (results != nullptr) {
    // Escape as a character goes to the results screen itself, wherever the pointer is.
    if (type == aEventChar && event->keyCode == 27)
      target = results;
    else
      target = results->findObject(event->x, event->y);
  } else {
    if (type == aEventKeyDown) {
      // Ending the splash screen does not use up the key; it still goes on to the hot keys.
      if (featureScreen != nullptr)
        featureScreenDone = -1;
      runHotKeys(event);
    }
    // A hot key may have closed the whole tree (the version box, the mission's end).
    if (screenWindow == nullptr)
      return;
    target = screenWindow->findObject(event->x, event->y);
  }

  // The interface gets key-ups and key-downs, but not characters, ahead of the target and even
  // during a grab.
  if ((type == aEventKeyUp || type == aEventKeyDown) && guiInput.textFocus == nullptr &&
      guiHooks.interfaceEvent != nullptr && results == nullptr && scenarioPlaying()) {
    guiHooks.interfaceEvent(event);
    target = stillLive(target);
  }

  // With a modal object set, an event aimed outside it, or at nothing, stops here. A grab is
  // exempt, so a drag in progress still gets its events.
  if (guiInput.grab == nullptr && guiInput.modal != nullptr && !withinModal(target, guiInput.modal))
    return;

  // A press anywhere but on the focused field ends its text focus first, so the field hears of the
  // loss before the new target hears of the press.
  if ((type == aEventLeftDown || type == aEventRightDown) && guiInput.textFocus != nullptr &&
      guiInput.textFocus != target) {
    guiReleaseText();
    target = stillLive(target);
  }

  // Hover is frozen during a grab and catches up with the first move after it. The old object
  // leaves before the new one enters, and hover is stored last, so an object deleted by its own
  // enter is not kept.
  if (type == aEventMouseMove && guiInput.grab == nullptr && target != guiInput.hover) {
    aObject* const left = guiInput.hover;
    if (left != nullptr)
      left->leave();
    target = stillLive(target);
    if (target != nullptr)
      target->enter();
    guiInput.hover = stillLive(target);
  }

  if (target != nullptr) {
    event->eventTarget = target;
    aDeliverEvent(target, event);
  }
}

void aPostMessage(aObject* target, int32_t message) {
  if (!aObject::isLive(target))
    return;
  aEvent event;
  // Delivery happens before this returns; nothing is queued, so the target's handler runs inside
  // the caller.
  event.clear();
  event.eventType = message;
  aDeliverEvent(target, &event);
}
