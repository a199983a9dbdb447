/*
 * Turns SDL events into queued window messages and keeps the key, button and pointer state the
 * game polls. An event, real or injected, goes through convert, which updates the state and may
 * append messages or call a window callback; inputNextMessage repeats this until there is a
 * message to hand out or nothing is left. Held keys and buttons therefore change only while
 * messages are pumped or on a reset. InputState belongs to the main thread, while the posted queue
 * has a lock and the pointer coordinates and wake type are atomic, so other threads can post.
 */
#include "platform/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>

namespace {

struct InputState {
  std::deque<InputMessage> messages; // converted, waiting to be handed out
  std::deque<SDL_Event> events;      // injected or met while waiting, not yet converted
  // The virtual key each held key was pressed with (0: up), so its release lowers the same
  // key even when NumLock changed in between.
  std::array<uint8_t, SDL_NUM_SCANCODES> heldKey{};
  // How many held keys report each virtual key (both Ctrl keys are vkControl).
  std::array<uint8_t, 256> keyCount{};
  uint32_t buttons = 0;
  uint32_t presses = 0;
  // Scan code of the last key pressed: the characters text input makes carry it.
  uint16_t lastScan = 0;
  bool captured = false;
  int32_t logicalWidth = 640;
  int32_t logicalHeight = 480;
  POINT messagePosition;
  InputWindowCallbacks callbacks;
};

InputState& state() {
  static InputState instance;
  return instance;
}

// Kept outside InputState because inputPostMessage and inputMousePosition read them from any
// thread.
std::atomic<int32_t> mouseX{0};
std::atomic<int32_t> mouseY{0};

// Posted messages may come from any thread.
std::mutex postedLock;
std::deque<InputMessage> posted;
// SDL event type that only wakes a waiting loop when a message is posted; 0 until SDL's event
// system is running and the type is registered (on the main thread).
std::atomic<uint32_t> wakeEventType{0};

bool sdlEventsRunning() { return SDL_WasInit(SDL_INIT_EVENTS) != 0; }

void registerWakeEvent() {
  if (wakeEventType.load() != 0 || !sdlEventsRunning())
    return;
  // Registered once and kept, since each call uses up a number from SDL's limited range. When none
  // is left the type stays 0 and posting pushes no wake event.
  const Uint32 type = SDL_RegisterEvents(1);
  if (type != Uint32(-1))
    wakeEventType.store(type);
}

void setMouse(int32_t x, int32_t y) {
  InputState& s = state();
  // The largest coordinate is the size less one: x 700 on a 640 wide screen becomes 639.
  // inputSetLogicalSize keeps both sizes at 1 or more, so the upper bound never falls below 0.
  mouseX.store(std::clamp(x, 0, s.logicalWidth - 1));
  mouseY.store(std::clamp(y, 0, s.logicalHeight - 1));
}

void queue(uint32_t message, uint32_t wParam, int32_t lParam) {
  InputMessage m;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  // Taken at conversion, so the message keeps the position from its own place in the event order
  // even if the pointer moves before it is handed out.
  m.x = mouseX.load();
  m.y = mouseY.load();
  state().messages.push_back(m);
}

bool held(uint8_t virtualKey) { return state().keyCount[virtualKey] != 0; }

// Packs the low byte of the scan code and the flags around a repeat count of 1. Releasing a key
// with scan code 0x1E, not extended and without Alt, gives 0xC01E0001: bits 31 and 30, 0x1E from
// bit 16, and the count.
int32_t keyLParam(uint16_t scan, bool alt, bool wasDown, bool goingUp) {
  int32_t lParam = 1 | int32_t(scan & 0xFF) << 16;
  if ((scan & scanExtended) != 0)
    lParam |= 1 << 24;
  if (alt)
    lParam |= keyAltContext;
  if (wasDown)
    lParam |= keyPreviousState;
  if (goingUp)
    lParam |= keyTransition;
  return lParam;
}

// A key the system menu would take: Alt held without Ctrl, or F10.
bool systemKey(uint8_t virtualKey) {
  // Reads the key counts as they stand, so the order of calls matters: convertKey asks after
  // counting a press and before uncounting a release, which makes Alt's own press and release
  // system messages.
  return !held(vkControl) && (held(vkMenu) || virtualKey == vkF10);
}

void convertKey(const SDL_KeyboardEvent& key) {
  InputState& s = state();
  const int32_t scancode = key.keysym.scancode;
  if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES)
    return;
  const bool numLock = (key.keysym.mod & KMOD_NUM) != 0;
  KeyCode code = keyCodeFor(scancode, key.keysym.sym, numLock);
  uint8_t& heldWith = s.heldKey[size_t(scancode)];
  if (key.type == SDL_KEYUP) {
    if (heldWith != 0)
      code.virtualKey = heldWith;
    if (code.virtualKey == 0)
      return;
    // The release still counts as made with Alt when it is the Alt key itself.
    const bool alt = held(vkMenu);
    const uint32_t message = systemKey(code.virtualKey) ? msgSysKeyUp : msgKeyUp;
    // A release with no recorded press still gives a message, but must not touch keyCount, which
    // would wrap from 0 to 255.
    if (heldWith != 0) {
      --s.keyCount[heldWith];
      heldWith = 0;
    }
    queue(message, code.virtualKey, keyLParam(code.scanCode, alt, true, true));
    return;
  }
  if (code.virtualKey == 0)
    return;
  // Our own record decides what is a first press: a key already held is repeating, whatever
  // the event says, and a repeat of a key we never saw pressed is its first press.
  const bool firstPress = heldWith == 0;
  if (firstPress) {
    heldWith = code.virtualKey;
    // With both Ctrl keys down the count is 2, so letting go of one leaves vkControl held.
    ++s.keyCount[code.virtualKey];
  }
  s.lastScan = code.scanCode;
  const bool alt = held(vkMenu);
  const int32_t lParam = keyLParam(code.scanCode, alt, !firstPress, false);
  // A repeat makes no key-down message yet still reaches the character step below, so holding
  // Backspace gives one msgKeyDown and a run of msgChar.
  if (firstPress)
    queue(systemKey(code.virtualKey) ? msgSysKeyDown : msgKeyDown, code.virtualKey, lParam);
  const uint8_t v = code.virtualKey;
  if ((v == vkBack || v == vkTab || v == vkReturn || v == vkEscape) && !held(vkControl) && !alt)
    queue(msgChar, v, lParam);
}

void convertText(const char* text) {
  const int32_t length = int32_t(strnlen(text, SDL_TEXTINPUTEVENT_TEXT_SIZE));
  // One lParam serves the whole text, because the event does not say which key made which
  // character.
  const int32_t lParam = keyLParam(state().lastScan, held(vkMenu), false, false);
  int32_t at = 0;
  while (at < length) {
    const int32_t character = windows1252FromCodePoint(uint32_t(nextCodePoint(text, length, &at)));
    // Control characters reach the game only through the keys that make them.
    if (character >= 0x20 && character != 0x7F)
      queue(msgChar, uint32_t(character), lParam);
  }
}

uint32_t buttonBit(uint8_t sdlButton) {
  switch (sdlButton) {
  case SDL_BUTTON_LEFT:
    return inputLeftButton;
  case SDL_BUTTON_RIGHT:
    return inputRightButton;
  case SDL_BUTTON_MIDDLE:
    return inputMiddleButton;
  default:
    return 0;
  }
}

void convertButton(const SDL_MouseButtonEvent& button) {
  InputState& s = state();
  setMouse(button.x, button.y);
  const uint32_t bit = buttonBit(button.button);
  if (bit == 0)
    return;
  if (button.type == SDL_MOUSEBUTTONUP) {
    s.buttons &= ~bit;
    return;
  }
  s.buttons |= bit;
  s.presses |= bit;
  // Windows turns the second press of a pair into the double click; a third starts again.
  if (button.clicks < 2 || button.clicks % 2 != 0 || bit == inputMiddleButton)
    return;
  // Reached for click counts 2, 4, 6 and so on of the left or right button. The button just
  // pressed is already in s.buttons, so its own flag is set too.
  uint32_t wParam = 0;
  if ((s.buttons & inputLeftButton) != 0)
    wParam |= mkLeftButton;
  if ((s.buttons & inputRightButton) != 0)
    wParam |= mkRightButton;
  if ((s.buttons & inputMiddleButton) != 0)
    wParam |= mkMiddleButton;
  if (held(vkShift))
    wParam |= mkShift;
  if (held(vkControl))
    wParam |= mkControl;
  // The 16-bit casts keep x out of the half that holds y: x 200 and y 100 give 0x006400C8.
  const int32_t lParam = int32_t(uint32_t(uint16_t(mouseY.load())) << 16 | uint16_t(mouseX.load()));
  queue(bit == inputLeftButton ? msgLeftDoubleClick : msgRightDoubleClick, wParam, lParam);
}

void requestClose() {
  // A registered close callback takes the place of the quit message. Like the other window
  // callbacks, it runs inside inputNextMessage.
  if (state().callbacks.close != nullptr)
    state().callbacks.close();
  else
    queue(msgQuit, 0, 0);
}

void convertWindowEvent(const SDL_WindowEvent& window) {
  InputState& s = state();
  switch (window.event) {
  case SDL_WINDOWEVENT_FOCUS_GAINED:
    if (s.callbacks.focus != nullptr)
      s.callbacks.focus(true);
    break;
  case SDL_WINDOWEVENT_FOCUS_LOST:
    // A release made over another window never reaches us: forget the buttons rather than
    // leave one held for good.
    s.buttons = 0;
    s.presses = 0;
    if (s.callbacks.focus != nullptr)
      s.callbacks.focus(false);
    break;
  case SDL_WINDOWEVENT_EXPOSED:
    if (s.callbacks.expose != nullptr)
      s.callbacks.expose();
    break;
  case SDL_WINDOWEVENT_MOVED:
    if (s.callbacks.moved != nullptr)
      s.callbacks.moved(window.data1, window.data2);
    break;
  default:
    break;
  }
}

void convert(const SDL_Event& event) {
  switch (event.type) {
  case SDL_KEYDOWN:
  case SDL_KEYUP:
    convertKey(event.key);
    break;
  case SDL_TEXTINPUT:
    convertText(event.text.text);
    break;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP:
    convertButton(event.button);
    break;
  case SDL_MOUSEMOTION:
    setMouse(event.motion.x, event.motion.y);
    break;
  case SDL_WINDOWEVENT:
    convertWindowEvent(event.window);
    break;
  // Closing the last window also quits, so the window's own close event is not needed.
  case SDL_QUIT:
    requestClose();
    break;
  // The wake event ends here: its whole job was to end SDL_WaitEventTimeout.
  default:
    break;
  }
}

bool takePosted(InputMessage* message) {
  std::lock_guard<std::mutex> guard(postedLock);
  if (posted.empty())
    return false;
  *message = posted.front();
  posted.pop_front();
  return true;
}

bool anyPosted() {
  std::lock_guard<std::mutex> guard(postedLock);
  return !posted.empty();
}

void inject(const SDL_Event& event) { state().events.push_back(event); }

} // namespace

bool inputNextMessage(InputMessage* message) {
  InputState& s = state();
  registerWakeEvent();
  // Converted messages go out before posted ones, so the msgKeyDown and msgChar of one Enter press
  // stay together. Posted ones go before events not yet converted, and events held here before new
  // ones from SDL. An event that makes no message just leads to another round.
  for (;;) {
    if (!s.messages.empty()) {
      *message = s.messages.front();
      s.messages.pop_front();
      break;
    }
    if (takePosted(message))
      break;
    SDL_Event event;
    if (!s.events.empty()) {
      event = s.events.front();
      s.events.pop_front();
    } else if (!sdlEventsRunning() || SDL_PollEvent(&event) == 0) {
      return false;
    }
    convert(event);
  }
  s.messagePosition = POINT{message->x, message->y};
  return true;
}

bool inputWaitMessage(int32_t milliseconds) {
  InputState& s = state();
  if (!s.messages.empty() || !s.events.empty() || anyPosted())
    return true;
  if (!sdlEventsRunning())
    return false;
  registerWakeEvent();
  SDL_Event event;
  // SDL can take a negative timeout as a wait without end, hence the floor of 0. A message posted
  // before the wake type was registered pushed no event, so the posted queue is looked at again
  // after a timeout.
  if (SDL_WaitEventTimeout(&event, std::max(milliseconds, 0)) == 0)
    return anyPosted();
  // SDL has already taken the event off its own queue, so it is kept for inputNextMessage to
  // convert. True may thus stand for an event that makes no message, such as mouse motion.
  s.events.push_back(event);
  return true;
}

void inputPostMessage(uint32_t message, uint32_t wParam, int32_t lParam) {
  InputMessage m;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  m.x = mouseX.load();
  m.y = mouseY.load();
  {
    std::lock_guard<std::mutex> guard(postedLock);
    posted.push_back(m);
  }
  // The wake event follows once the message is queued and the lock released, so a loop woken by it
  // finds the message.
  const uint32_t type = wakeEventType.load();
  if (type != 0 && sdlEventsRunning()) {
    SDL_Event wake;
    std::memset(&wake, 0, sizeof wake);
    wake.type = type;
    SDL_PushEvent(&wake);
  }
}

POINT inputMessagePosition() { return state().messagePosition; }

bool inputKeyHeld(uint8_t virtualKey) { return held(virtualKey); }

uint32_t inputButtonsHeld() { return state().buttons; }

uint32_t inputTakeButtonPresses() {
  const uint32_t presses = state().presses;
  state().presses = 0;
  return presses;
}

POINT inputMousePosition() { return POINT{mouseX.load(), mouseY.load()}; }

void inputWarpMouse(int32_t x, int32_t y) {
  // The stored position changes at once, even without a window, so a poll right after the warp
  // sees the new point.
  setMouse(x, y);
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
    return;
  SDL_Window* window = SDL_GetMouseFocus();
  if (window == nullptr)
    window = SDL_GetKeyboardFocus();
  if (window == nullptr)
    return;
  // The window may show the logical screen scaled; the warp takes window coordinates.
  int windowX = mouseX.load();
  int windowY = mouseY.load();
  if (SDL_Renderer* renderer = SDL_GetRenderer(window); renderer != nullptr)
    SDL_RenderLogicalToWindow(renderer, float(windowX), float(windowY), &windowX, &windowY);
  SDL_WarpMouseInWindow(window, windowX, windowY);
}

void inputSetMouseCapture(bool held) {
  // Recorded even when SDL's video system is not running, so inputMouseCaptured reports what was
  // asked for.
  state().captured = held;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
    SDL_CaptureMouse(held ? SDL_TRUE : SDL_FALSE);
}

bool inputMouseCaptured() { return state().captured; }

void inputSetLogicalSize(int32_t width, int32_t height) {
  InputState& s = state();
  s.logicalWidth = std::max(width, 1);
  s.logicalHeight = std::max(height, 1);
  // Clamps the old position to the new size: x 639 becomes 319 when the width shrinks to 320.
  setMouse(mouseX.load(), mouseY.load());
}

void setInputWindowCallbacks(const InputWindowCallbacks& callbacks) {
  state().callbacks = callbacks;
}

bool inputInjectKey(const char* name, bool down, bool repeat, bool numLock) {
  const SDL_Scancode scancode = SDL_GetScancodeFromName(name);
  if (scancode == SDL_SCANCODE_UNKNOWN)
    return false;
  inputInjectKeyCode(scancode, 0, down, repeat, numLock);
  return true;
}

void inputInjectKeyCode(int32_t sdlScancode, int32_t sdlKeycode, bool down, bool repeat,
                        bool numLock) {
  SDL_Event event;
  std::memset(&event, 0, sizeof event);
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.type = event.type;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  // convertKey judges repeats from heldKey, so this flag does not change the outcome: a second
  // press without a release is the repeat.
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.scancode = SDL_Scancode(sdlScancode);
  event.key.keysym.sym = sdlKeycode;
  event.key.keysym.mod = numLock ? KMOD_NUM : KMOD_NONE;
  inject(event);
}

void inputInjectText(const char* utf8) {
  // Longer text comes as several events, as SDL splits it.
  const size_t length = std::strlen(utf8);
  size_t at = 0;
  while (at < length) {
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = SDL_TEXTINPUT;
    // One byte is left for the closing zero that memset put there. With SDL's 32-byte buffer, 70
    // bytes of text go as 31, 31 and 8.
    size_t take = std::min(length - at, size_t(SDL_TEXTINPUTEVENT_TEXT_SIZE - 1));
    std::memcpy(event.text.text, utf8 + at, take);
    inject(event);
    at += take;
  }
}

void inputInjectMouseButton(uint32_t button, bool down, int32_t x, int32_t y, int32_t clicks) {
  SDL_Event event;
  std::memset(&event, 0, sizeof event);
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.type = event.type;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.button = button == inputLeftButton    ? SDL_BUTTON_LEFT
                        : button == inputRightButton ? SDL_BUTTON_RIGHT
                                                     : SDL_BUTTON_MIDDLE;
  // The field is 8 bits wide: without the clamp, 258 clicks would wrap to 2 and read as a double
  // click.
  event.button.clicks = uint8_t(std::clamp(clicks, 1, 255));
  event.button.x = x;
  event.button.y = y;
  inject(event);
}

void inputInjectMouseMotion(int32_t x, int32_t y) {
  SDL_Event event;
  std::memset(&event, 0, sizeof event);
  event.type = SDL_MOUSEMOTION;
  event.motion.type = event.type;
  event.motion.x = x;
  event.motion.y = y;
  inject(event);
}

void inputInjectWindowEvent(InputWindowEvent kind, int32_t x, int32_t y) {
  SDL_Event event;
  std::memset(&event, 0, sizeof event);
  // Close goes in as SDL_QUIT because convertWindowEvent handles no close event.
  if (kind == InputWindowEvent::close) {
    event.type = SDL_QUIT;
    inject(event);
    return;
  }
  event.type = SDL_WINDOWEVENT;
  event.window.type = event.type;
  event.window.data1 = x;
  event.window.data2 = y;
  switch (kind) {
  case InputWindowEvent::focusGained:
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    break;
  case InputWindowEvent::focusLost:
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    break;
  case InputWindowEvent::exposed:
    event.window.event = SDL_WINDOWEVENT_EXPOSED;
    break;
  default:
    event.window.event = SDL_WINDOWEVENT_MOVED;
    break;
  }
  inject(event);
}

void inputReset() {
  // wakeEventType is left alone: SDL's registration outlives the reset, and a second one would use
  // up another number.
  state() = InputState{};
  mouseX.store(0);
  mouseY.store(0);
  std::lock_guard<std::mutex> guard(postedLock);
  posted.clear();
}
