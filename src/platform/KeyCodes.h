#pragma once
// The key and character codes the game's input speaks: Windows virtual-key codes (8 bits),
// PC set-1 scan codes with 0x100 marking an extended key, and characters in the Windows-1252
// code page. The interface's key bindings store these numbers, so every SDL key is mapped to
// exactly the code a Windows keyboard driver would have reported for it.

#include <cstdint>

// Virtual-key codes the game names. Letters and digits are their capital ASCII codes.
inline constexpr uint8_t vkBack = 0x08;
inline constexpr uint8_t vkTab = 0x09;
inline constexpr uint8_t vkClear = 0x0C;
inline constexpr uint8_t vkReturn = 0x0D;
inline constexpr uint8_t vkShift = 0x10;
inline constexpr uint8_t vkControl = 0x11;
inline constexpr uint8_t vkMenu = 0x12; // either Alt key
inline constexpr uint8_t vkPause = 0x13;
inline constexpr uint8_t vkCapital = 0x14;
inline constexpr uint8_t vkEscape = 0x1B;
inline constexpr uint8_t vkSpace = 0x20;
inline constexpr uint8_t vkPrior = 0x21; // Page Up
inline constexpr uint8_t vkNext = 0x22;  // Page Down
inline constexpr uint8_t vkEnd = 0x23;
inline constexpr uint8_t vkHome = 0x24;
inline constexpr uint8_t vkLeft = 0x25;
inline constexpr uint8_t vkUp = 0x26;
inline constexpr uint8_t vkRight = 0x27;
inline constexpr uint8_t vkDown = 0x28;
inline constexpr uint8_t vkSnapshot = 0x2C;
inline constexpr uint8_t vkInsert = 0x2D;
inline constexpr uint8_t vkDelete = 0x2E;
inline constexpr uint8_t vkNumpad0 = 0x60;
inline constexpr uint8_t vkMultiply = 0x6A;
inline constexpr uint8_t vkAdd = 0x6B;
inline constexpr uint8_t vkSubtract = 0x6D;
inline constexpr uint8_t vkDecimal = 0x6E;
inline constexpr uint8_t vkDivide = 0x6F;
inline constexpr uint8_t vkF1 = 0x70;
inline constexpr uint8_t vkF10 = 0x79;
inline constexpr uint8_t vkNumLock = 0x90;
inline constexpr uint8_t vkScroll = 0x91;

// Bit of a scan code that marks an extended key (arrows, the right Ctrl and Alt, ...).
inline constexpr uint16_t scanExtended = 0x100;

// What one key reports. A key the game has no code for reports 0 in both.
struct KeyCode {
  uint8_t virtualKey = 0;
  uint16_t scanCode = 0;
};

// The codes of the key at SDL scancode `sdlScancode`. `sdlKeycode` (the layout's key code, 0
// when unknown) decides the letter keys, whose virtual keys follow the keyboard layout as they
// do on Windows; every other key is decided by its place. With `numLock` clear the keypad's
// digit keys report the navigation keys, as Windows does.
KeyCode keyCodeFor(int32_t sdlScancode, int32_t sdlKeycode, bool numLock);

// The Windows-1252 byte of a Unicode code point, or -1 when the code page has none. The
// control characters 0 to 31 map to themselves.
int32_t windows1252FromCodePoint(uint32_t codePoint);

// Reads one UTF-8 sequence at text[*at] (*at < length) and advances *at past it. A malformed
// or overlong sequence is skipped byte by byte and gives -1, never a read past `length`.
int32_t nextCodePoint(const char* text, int32_t length, int32_t* at);
