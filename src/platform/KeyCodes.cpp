/*
 * Translates SDL key events and UTF-8 text into the Windows codes the game works with. Keys go
 * through a table indexed by SDL scancode, built at compile time from a readable list; the lookup
 * result is then adjusted for the letter layout and for NumLock. Text takes a separate path:
 * nextCodePoint decodes one character at a time, and windows1252FromCodePoint reduces it to a
 * single byte. The functions keep no state, and their failure values are an all-zero KeyCode for
 * keys and -1 for characters.
 */
#include "platform/KeyCodes.h"

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <array>

namespace {

// One row of the key list. scanCode needs 16 bits because the extended mark is bit 8, above the
// code itself.
struct Entry {
  SDL_Scancode scancode;
  uint8_t virtualKey;
  uint16_t scanCode;
};

// Keys by place. The virtual keys of the punctuation keys are those of a US layout, which is
// what the stored key bindings were made with.
constexpr Entry entries[] = {
    {SDL_SCANCODE_A, 'A', 0x1E},
    {SDL_SCANCODE_B, 'B', 0x30},
    {SDL_SCANCODE_C, 'C', 0x2E},
    {SDL_SCANCODE_D, 'D', 0x20},
    {SDL_SCANCODE_E, 'E', 0x12},
    {SDL_SCANCODE_F, 'F', 0x21},
    {SDL_SCANCODE_G, 'G', 0x22},
    {SDL_SCANCODE_H, 'H', 0x23},
    {SDL_SCANCODE_I, 'I', 0x17},
    {SDL_SCANCODE_J, 'J', 0x24},
    {SDL_SCANCODE_K, 'K', 0x25},
    {SDL_SCANCODE_L, 'L', 0x26},
    {SDL_SCANCODE_M, 'M', 0x32},
    {SDL_SCANCODE_N, 'N', 0x31},
    {SDL_SCANCODE_O, 'O', 0x18},
    {SDL_SCANCODE_P, 'P', 0x19},
    {SDL_SCANCODE_Q, 'Q', 0x10},
    {SDL_SCANCODE_R, 'R', 0x13},
    {SDL_SCANCODE_S, 'S', 0x1F},
    {SDL_SCANCODE_T, 'T', 0x14},
    {SDL_SCANCODE_U, 'U', 0x16},
    {SDL_SCANCODE_V, 'V', 0x2F},
    {SDL_SCANCODE_W, 'W', 0x11},
    {SDL_SCANCODE_X, 'X', 0x2D},
    {SDL_SCANCODE_Y, 'Y', 0x15},
    {SDL_SCANCODE_Z, 'Z', 0x2C},
    {SDL_SCANCODE_1, '1', 0x02},
    {SDL_SCANCODE_2, '2', 0x03},
    {SDL_SCANCODE_3, '3', 0x04},
    {SDL_SCANCODE_4, '4', 0x05},
    {SDL_SCANCODE_5, '5', 0x06},
    {SDL_SCANCODE_6, '6', 0x07},
    {SDL_SCANCODE_7, '7', 0x08},
    {SDL_SCANCODE_8, '8', 0x09},
    {SDL_SCANCODE_9, '9', 0x0A},
    {SDL_SCANCODE_0, '0', 0x0B},
    {SDL_SCANCODE_RETURN, vkReturn, 0x1C},
    {SDL_SCANCODE_ESCAPE, vkEscape, 0x01},
    {SDL_SCANCODE_BACKSPACE, vkBack, 0x0E},
    {SDL_SCANCODE_TAB, vkTab, 0x0F},
    {SDL_SCANCODE_SPACE, vkSpace, 0x39},
    {SDL_SCANCODE_MINUS, 0xBD, 0x0C},
    {SDL_SCANCODE_EQUALS, 0xBB, 0x0D},
    {SDL_SCANCODE_LEFTBRACKET, 0xDB, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0xDD, 0x1B},
    {SDL_SCANCODE_BACKSLASH, 0xDC, 0x2B},
    {SDL_SCANCODE_NONUSHASH, 0xDE, 0x2B},
    {SDL_SCANCODE_SEMICOLON, 0xBA, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0xDE, 0x28},
    {SDL_SCANCODE_GRAVE, 0xC0, 0x29},
    {SDL_SCANCODE_COMMA, 0xBC, 0x33},
    {SDL_SCANCODE_PERIOD, 0xBE, 0x34},
    {SDL_SCANCODE_SLASH, 0xBF, 0x35},
    {SDL_SCANCODE_CAPSLOCK, vkCapital, 0x3A},
    {SDL_SCANCODE_F1, vkF1, 0x3B},
    {SDL_SCANCODE_F2, vkF1 + 1, 0x3C},
    {SDL_SCANCODE_F3, vkF1 + 2, 0x3D},
    {SDL_SCANCODE_F4, vkF1 + 3, 0x3E},
    {SDL_SCANCODE_F5, vkF1 + 4, 0x3F},
    {SDL_SCANCODE_F6, vkF1 + 5, 0x40},
    {SDL_SCANCODE_F7, vkF1 + 6, 0x41},
    {SDL_SCANCODE_F8, vkF1 + 7, 0x42},
    {SDL_SCANCODE_F9, vkF1 + 8, 0x43},
    {SDL_SCANCODE_F10, vkF1 + 9, 0x44},
    {SDL_SCANCODE_F11, vkF1 + 10, 0x57},
    {SDL_SCANCODE_F12, vkF1 + 11, 0x58},
    {SDL_SCANCODE_PRINTSCREEN, vkSnapshot, scanExtended | 0x37},
    {SDL_SCANCODE_SCROLLLOCK, vkScroll, 0x46},
    // Pause reports the scan code NumLock has, without the extended bit.
    {SDL_SCANCODE_PAUSE, vkPause, 0x45},
    {SDL_SCANCODE_INSERT, vkInsert, scanExtended | 0x52},
    {SDL_SCANCODE_HOME, vkHome, scanExtended | 0x47},
    {SDL_SCANCODE_PAGEUP, vkPrior, scanExtended | 0x49},
    {SDL_SCANCODE_DELETE, vkDelete, scanExtended | 0x53},
    {SDL_SCANCODE_END, vkEnd, scanExtended | 0x4F},
    {SDL_SCANCODE_PAGEDOWN, vkNext, scanExtended | 0x51},
    {SDL_SCANCODE_RIGHT, vkRight, scanExtended | 0x4D},
    {SDL_SCANCODE_LEFT, vkLeft, scanExtended | 0x4B},
    {SDL_SCANCODE_DOWN, vkDown, scanExtended | 0x50},
    {SDL_SCANCODE_UP, vkUp, scanExtended | 0x48},
    {SDL_SCANCODE_NUMLOCKCLEAR, vkNumLock, scanExtended | 0x45},
    {SDL_SCANCODE_KP_DIVIDE, vkDivide, scanExtended | 0x35},
    {SDL_SCANCODE_KP_MULTIPLY, vkMultiply, 0x37},
    {SDL_SCANCODE_KP_MINUS, vkSubtract, 0x4A},
    {SDL_SCANCODE_KP_PLUS, vkAdd, 0x4E},
    {SDL_SCANCODE_KP_ENTER, vkReturn, scanExtended | 0x1C},
    {SDL_SCANCODE_KP_1, vkNumpad0 + 1, 0x4F},
    {SDL_SCANCODE_KP_2, vkNumpad0 + 2, 0x50},
    {SDL_SCANCODE_KP_3, vkNumpad0 + 3, 0x51},
    {SDL_SCANCODE_KP_4, vkNumpad0 + 4, 0x4B},
    {SDL_SCANCODE_KP_5, vkNumpad0 + 5, 0x4C},
    {SDL_SCANCODE_KP_6, vkNumpad0 + 6, 0x4D},
    {SDL_SCANCODE_KP_7, vkNumpad0 + 7, 0x47},
    {SDL_SCANCODE_KP_8, vkNumpad0 + 8, 0x48},
    {SDL_SCANCODE_KP_9, vkNumpad0 + 9, 0x49},
    {SDL_SCANCODE_KP_0, vkNumpad0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, vkDecimal, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0xE2, 0x56},
    {SDL_SCANCODE_APPLICATION, 0x5D, scanExtended | 0x5D},
    {SDL_SCANCODE_F13, 0x7C, 0x64},
    {SDL_SCANCODE_F14, 0x7D, 0x65},
    {SDL_SCANCODE_F15, 0x7E, 0x66},
    {SDL_SCANCODE_F16, 0x7F, 0x67},
    {SDL_SCANCODE_F17, 0x80, 0x68},
    {SDL_SCANCODE_F18, 0x81, 0x69},
    {SDL_SCANCODE_F19, 0x82, 0x6A},
    {SDL_SCANCODE_F20, 0x83, 0x6B},
    {SDL_SCANCODE_F21, 0x84, 0x6C},
    {SDL_SCANCODE_F22, 0x85, 0x6D},
    {SDL_SCANCODE_F23, 0x86, 0x6E},
    {SDL_SCANCODE_F24, 0x87, 0x76},
    // The modifier keys report the side-neutral virtual key; the scan code tells the side.
    {SDL_SCANCODE_LCTRL, vkControl, 0x1D},
    {SDL_SCANCODE_LSHIFT, vkShift, 0x2A},
    {SDL_SCANCODE_LALT, vkMenu, 0x38},
    {SDL_SCANCODE_LGUI, 0x5B, scanExtended | 0x5B},
    {SDL_SCANCODE_RCTRL, vkControl, scanExtended | 0x1D},
    {SDL_SCANCODE_RSHIFT, vkShift, 0x36},
    {SDL_SCANCODE_RALT, vkMenu, scanExtended | 0x38},
    {SDL_SCANCODE_RGUI, 0x5C, scanExtended | 0x5C},
};

using Table = std::array<KeyCode, SDL_NUM_SCANCODES>;

// Spreads the list into an array with a slot for each SDL scancode. Slots without a row keep
// zeros, which keyCodeFor reads as "no code". Should two rows name the same scancode, the later
// one wins.
constexpr Table makeTable() {
  Table table{};
  for (const Entry& entry : entries)
    table[size_t(entry.scancode)] = KeyCode{entry.virtualKey, entry.scanCode};
  return table;
}

// constexpr makes the compiler build the table, so lookups need no start-up step and cannot run
// before it is filled.
constexpr Table table = makeTable();

// The keypad's digit keys with NumLock off, from 0 to 9, then the decimal point.
constexpr uint8_t keypadNavigation[11] = {vkInsert, vkEnd,  vkDown, vkNext,  vkLeft,  vkClear,
                                          vkRight,  vkHome, vkUp,   vkPrior, vkDelete};

// The characters 0x80 to 0x9F of the code page; 0 where it has none.
constexpr uint16_t windows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

KeyCode keyCodeFor(int32_t sdlScancode, int32_t sdlKeycode, bool numLock) {
  // Scancode 0 is SDL's unknown key. The upper bound keeps the table index in range for whatever
  // number the caller passes.
  if (sdlScancode <= 0 || sdlScancode >= SDL_NUM_SCANCODES)
    return {};
  KeyCode code = table[size_t(sdlScancode)];
  // No row uses virtual key 0, so a zero here means the slot was never filled.
  if (code.virtualKey == 0)
    return {};
  // On a French layout the key in the A place has the key code of 'q', so 'A' + ('q' - 'a') gives
  // 'Q' while the scan code stays 0x1E. A key code outside a to z, such as 0 or a Cyrillic letter,
  // keeps the US letter of the place.
  if (sdlScancode >= SDL_SCANCODE_A && sdlScancode <= SDL_SCANCODE_Z && sdlKeycode >= SDLK_a &&
      sdlKeycode <= SDLK_z)
    code.virtualKey = uint8_t('A' + (sdlKeycode - SDLK_a));
  // Only the virtual key changes here. Keypad 7 becomes vkHome but keeps scan code 0x47 without
  // the extended bit, so it can still be told from the separate Home key.
  if (!numLock) {
    // SDL numbers the keypad digits 1 to 9 and then 0, while the navigation list starts at 0.
    // Keypad 7 gives 7 - 1 + 1 = index 7, and 0 needs its own branch.
    if (sdlScancode >= SDL_SCANCODE_KP_1 && sdlScancode <= SDL_SCANCODE_KP_9)
      code.virtualKey = keypadNavigation[sdlScancode - SDL_SCANCODE_KP_1 + 1];
    else if (sdlScancode == SDL_SCANCODE_KP_0)
      code.virtualKey = keypadNavigation[0];
    else if (sdlScancode == SDL_SCANCODE_KP_PERIOD)
      code.virtualKey = keypadNavigation[10];
  }
  return code;
}

// Below 0x80 and from 0xA0 to 0xFF the code page equals Unicode, so the number passes unchanged.
// Code points 0x80 to 0x9F are control characters in Unicode and go to the search, which has no
// match for them and ends in -1.
int32_t windows1252FromCodePoint(uint32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
    return int32_t(codePoint);
  // The index of the match gives the byte: 0x20AC sits at index 0 and returns 0x80, 0x2019 at
  // index 18 returns 0x92. Zero entries are holes in the code page and are passed over.
  for (int32_t i = 0; i < 32; ++i)
    if (windows1252High[i] != 0 && windows1252High[i] == codePoint)
      return 0x80 + i;
  return -1;
}

int32_t nextCodePoint(const char* text, int32_t length, int32_t* at) {
  // char may be signed, so bytes are read as unsigned; otherwise a lead byte of 0x80 or more could
  // compare as negative and pass for ASCII.
  const auto byte = [&](int32_t i) { return uint8_t(text[i]); };
  // The position moves on by one byte before anything is checked, so each -1 return below still
  // makes progress and a caller's loop ends. Only a fully valid sequence moves it further.
  const int32_t start = *at;
  const uint8_t lead = byte(start);
  *at = start + 1;
  if (lead < 0x80)
    return lead;
  int32_t extra = 0;
  uint32_t value = 0;
  // The smallest value that needs this sequence length; anything lower is an overlong form.
  uint32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    value = lead & 0x1F;
    least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    value = lead & 0x0F;
    least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    value = lead & 0x07;
    least = 0x10000;
  } else {
    // A continuation byte on its own, or 0xF8 and above, cannot start a sequence.
    return -1;
  }
  // The last byte needed is at start + extra. With length 2, start 0 and extra 2 the sequence is
  // cut short, and this returns before reading outside the text.
  if (start + extra >= length)
    return -1;
  for (int32_t i = 1; i <= extra; ++i) {
    const uint8_t next = byte(start + i);
    if ((next & 0xC0) != 0x80)
      return -1;
    // Each continuation byte adds six bits. For E2 82 AC the value goes from 2 to 0x82 to 0x20AC,
    // the euro sign.
    value = (value << 6) | (next & 0x3F);
  }
  // Refuses what the bit patterns let through: the overlong C0 80, UTF-16 surrogates, and lead
  // bytes such as 0xF5 whose values lie above the Unicode limit.
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return -1;
  *at = start + 1 + extra;
  return int32_t(value);
}
