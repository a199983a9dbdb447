#pragma once
// One input or message record handed to an object's handleEvent. The router fills it from
// the window messages and the mouse poll; objects send each other messages (types from
// aMessageBase up) in the same record. In memory only: never written anywhere as a struct.

#include <cstdint>

class aObject;

// Event types by number.
inline constexpr int32_t aEventLeftDown = 1;
inline constexpr int32_t aEventRightDown = 3;
inline constexpr int32_t aEventLeftUp = 4;
inline constexpr int32_t aEventRightUp = 6;
inline constexpr int32_t aEventMouseMove = 7;
inline constexpr int32_t aEventKeyUp = 8;
inline constexpr int32_t aEventKeyDown = 9;
inline constexpr int32_t aEventChar = 10;
inline constexpr int32_t aEventPaint = 12;
inline constexpr int32_t aEventDestroy = 13;
inline constexpr int32_t aEventLeftDoubleClick = 16;
inline constexpr int32_t aEventRightDoubleClick = 17;
inline constexpr int32_t aEventBroadcast = 18;
inline constexpr int32_t aEventTimer = 19;
inline constexpr int32_t aEventTextFocus = 30;
// Window and application messages keep their own number from here up.
inline constexpr int32_t aMessageBase = 5120;

// data1 of a text focus event.
inline constexpr int32_t aFocusGained = 7;
inline constexpr int32_t aFocusLost = 8;

// A button that changed carries this in its flag of a button-down event.
inline constexpr uint8_t aButtonChanged = 0xFF;

struct aEvent {
  int32_t eventType = 0;
  aObject* eventTarget = nullptr; // set by the router to the receiver
  uint8_t leftButton = 0;         // non-zero while held
  uint8_t middleButton = 0;
  uint8_t rightButton = 0;
  uint8_t altKey = 0; // non-zero while held
  uint8_t ctrlKey = 0;
  uint8_t shiftKey = 0;
  uint8_t keyCode = 0;   // virtual-key code, or the character of a character event
  uint16_t scanCode = 0; // with the extended-key bit 0x100
  int32_t x = 0;         // pointer position in the main window's client area
  int32_t y = 0;
  int32_t data1 = 0; // wParam; a timer's id or data; aFocusGained / aFocusLost
  int32_t data2 = 0; // lParam
  void* spareWord = nullptr;

  // Zero in every field but the two data words.
  void clear() {
    const int32_t keep1 = data1;
    const int32_t keep2 = data2;
    *this = aEvent{};
    data1 = keep1;
    data2 = keep2;
  }
};
