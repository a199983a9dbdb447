#pragma once
// The input service: keyboard, mouse and window events turned into the window messages the
// game's window procedure and event router were made for, plus the keyboard and mouse state
// the game polls. It keeps that state itself, from the events it has handed out, so a key
// held while a message is translated reads as held, exactly as the message stream says.
//
// Keys: a key-down message for the first press only (auto-repeat gives none), a key-up for
// every key; the system variants while Alt is held without Ctrl, or for F10. Characters come
// from text input in the Windows-1252 code page; Backspace, Tab, Enter and Esc also make the
// characters 8, 9, 13 and 27 on every press and auto-repeat (text input sends none for them).
// Mouse: positions in the logical 640 x 480 screen, clamped to it; button presses are latched
// until the game polls them, so a click shorter than a frame is still seen; a second click
// within the system's double-click time gives a double-click message. Window events (close,
// focus, expose, move) go to the callbacks the display and application register.
//
// Everything here runs on the main thread, except inputPostMessage and inputMousePosition,
// which any thread may call. Injection feeds the same conversion the SDL events go through,
// for tests and tools; injected events take effect when they are pumped, like real ones.

#include <cstdint>

#include "platform/KeyCodes.h"
#include "platform/Rect.h"

// Message numbers, as the window procedure knows them.
inline constexpr uint32_t msgPaint = 0x000F;
inline constexpr uint32_t msgQuit = 0x0012;
inline constexpr uint32_t msgKeyDown = 0x0100;
inline constexpr uint32_t msgKeyUp = 0x0101;
inline constexpr uint32_t msgChar = 0x0102;
inline constexpr uint32_t msgSysKeyDown = 0x0104;
inline constexpr uint32_t msgSysKeyUp = 0x0105;
inline constexpr uint32_t msgTimer = 0x0113;
inline constexpr uint32_t msgLeftDoubleClick = 0x0203;
inline constexpr uint32_t msgRightDoubleClick = 0x0206;
// Application messages are numbered from here up.
inline constexpr uint32_t msgApplicationBase = 5120;

// wParam of the double-click messages: the buttons and modifiers held.
inline constexpr uint32_t mkLeftButton = 0x0001;
inline constexpr uint32_t mkRightButton = 0x0002;
inline constexpr uint32_t mkShift = 0x0004;
inline constexpr uint32_t mkControl = 0x0008;
inline constexpr uint32_t mkMiddleButton = 0x0010;

// lParam of the key and character messages: bits 0 to 15 the repeat count (always 1), 16 to
// 23 the scan code, bit 24 the extended-key bit, bit 29 Alt held, bit 30 the key was down
// before, bit 31 the key is going up. Double clicks: x in the low 16 bits, y in the high.
inline constexpr int32_t keyRepeatMask = 0xFFFF;
inline constexpr int32_t keyAltContext = 1 << 29;
inline constexpr int32_t keyPreviousState = 1 << 30;
inline constexpr int32_t keyTransition = int32_t(1u << 31);

// Mouse buttons in inputButtonsHeld and inputTakeButtonPresses.
inline constexpr uint32_t inputLeftButton = 1;
inline constexpr uint32_t inputRightButton = 2;
inline constexpr uint32_t inputMiddleButton = 4;

struct InputMessage {
  uint32_t message = 0;
  uint32_t wParam = 0;
  int32_t lParam = 0;
  // Pointer position when the message was made, in logical screen coordinates.
  int32_t x = 0;
  int32_t y = 0;
};

// The next waiting message, without waiting; false when there is none. Pumps SDL's events
// when SDL's event system runs. Posted messages come before input, as they do on Windows.
bool inputNextMessage(InputMessage* message);

// Waits up to `milliseconds` for a message or an event; true when one is waiting. Without
// SDL's event system it only says whether something is queued.
bool inputWaitMessage(int32_t milliseconds);

// Queues a message for the main thread (the application's own are numbered from
// msgApplicationBase up); wakes a waiting inputWaitMessage. Any thread.
void inputPostMessage(uint32_t message, uint32_t wParam, int32_t lParam);

// Position of the message inputNextMessage handed out last (the current pointer position
// before any).
POINT inputMessagePosition();

// Whether a key is held, by virtual key (vkControl is either Ctrl key, ...).
bool inputKeyHeld(uint8_t virtualKey);
// The buttons held now.
uint32_t inputButtonsHeld();
// The buttons pressed since the last call (held or already released), and forgets them.
uint32_t inputTakeButtonPresses();
// The current pointer position, clamped to the logical screen. Any thread.
POINT inputMousePosition();

// Puts the pointer at (x, y) of the logical screen (clamped to it) and, while a window of ours
// has the pointer or the focus, moves the system pointer there too. Main thread.
void inputWarpMouse(int32_t x, int32_t y);

// Keeps the mouse events coming while the pointer is outside the window (a button held over
// a widget that took the capture).
void inputSetMouseCapture(bool held);
bool inputMouseCaptured();

// Size of the logical screen the pointer is clamped to (640 x 480 until changed).
void inputSetLogicalSize(int32_t width, int32_t height);

// Window events for the layers above. A null callback ignores its event, except close: with
// no close callback a quit message is queued.
struct InputWindowCallbacks {
  void (*close)() = nullptr;
  void (*focus)(bool gained) = nullptr;
  void (*expose)() = nullptr;
  void (*moved)(int32_t x, int32_t y) = nullptr; // client area origin on the desktop
};
void setInputWindowCallbacks(const InputWindowCallbacks& callbacks);

// Injection. Keys by SDL key name ("A", "Return", "Left Ctrl", "Keypad 8", ...; false for an
// unknown name) or by SDL scancode and key code (0: the layout's letter is the key's own).
bool inputInjectKey(const char* name, bool down, bool repeat = false, bool numLock = true);
void inputInjectKeyCode(int32_t sdlScancode, int32_t sdlKeycode, bool down, bool repeat,
                        bool numLock);
// UTF-8 text as the text-input event brings it.
void inputInjectText(const char* utf8);
// A press (clicks: 1 single, 2 double, ...) or release of one inputXxxButton at (x, y).
void inputInjectMouseButton(uint32_t button, bool down, int32_t x, int32_t y, int32_t clicks = 1);
void inputInjectMouseMotion(int32_t x, int32_t y);

enum class InputWindowEvent { close, focusGained, focusLost, exposed, moved };
void inputInjectWindowEvent(InputWindowEvent event, int32_t x = 0, int32_t y = 0);

// Forgets every queued message and event, all key and button state, the callbacks and the
// logical size (tests).
void inputReset();
