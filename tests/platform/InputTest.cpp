// The input service: SDL keys to virtual keys and scan codes, the message stream (first press
// only, key-up for every key, control characters on repeat), Windows-1252 text, latched mouse
// presses, double clicks, posted messages and window events.

#include <gtest/gtest.h>

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/Input.h"

namespace {

// Takes messages until none is left. Key, button and pointer state change as events are taken, so
// tests also call this just to bring the state up to date and drop the result.
std::vector<InputMessage> drain() {
  std::vector<InputMessage> out;
  InputMessage m;
  while (inputNextMessage(&m))
    out.push_back(m);
  return out;
}

// The service keeps its state globally. Resetting on both sides keeps held keys, queued messages
// and callbacks from leaking into or out of a test.
class InputService : public ::testing::Test {
protected:
  void SetUp() override { inputReset(); }
  void TearDown() override { inputReset(); }
};

// One row of the key table: what SDL reports, and the codes expected for it. A keycode of 0 means
// no layout information, so the virtual key comes from the scancode alone.
struct KeyCase {
  int32_t scancode;
  int32_t keycode;
  bool numLock;
  uint8_t virtualKey;
  // Extended keys have 0x100 added to their scan code: Return is 0x1C and the keypad's Enter
  // 0x11C, though both are virtual key 13.
  uint16_t scanCode;
};

// Covers both directions of ambiguity: several keys with one virtual key, such as the two Ctrl
// keys, and one key with two virtual keys, such as the keypad's 8 with and without NumLock.
// Scancodes outside SDL's range must give zeros instead of indexing past a table.
TEST(KeyCodes, MapSdlKeysToVirtualKeysAndSetOneScanCodes) {
  const KeyCase cases[] = {
      {SDL_SCANCODE_A, 0, true, 'A', 0x1E},
      {SDL_SCANCODE_Z, 0, true, 'Z', 0x2C},
      {SDL_SCANCODE_1, 0, true, '1', 0x02},
      {SDL_SCANCODE_0, 0, true, '0', 0x0B},
      {SDL_SCANCODE_RETURN, 0, true, 13, 0x1C},
      {SDL_SCANCODE_KP_ENTER, 0, true, 13, 0x11C},
      {SDL_SCANCODE_ESCAPE, 0, true, 27, 0x01},
      {SDL_SCANCODE_BACKSPACE, 0, true, 8, 0x0E},
      {SDL_SCANCODE_TAB, 0, true, 9, 0x0F},
      {SDL_SCANCODE_SPACE, 0, true, 0x20, 0x39},
      {SDL_SCANCODE_F1, 0, true, 0x70, 0x3B},
      {SDL_SCANCODE_F10, 0, true, 0x79, 0x44},
      {SDL_SCANCODE_F11, 0, true, 0x7A, 0x57},
      {SDL_SCANCODE_F12, 0, true, 0x7B, 0x58},
      {SDL_SCANCODE_UP, 0, true, 0x26, 0x148},
      {SDL_SCANCODE_DOWN, 0, true, 0x28, 0x150},
      {SDL_SCANCODE_LEFT, 0, true, 0x25, 0x14B},
      {SDL_SCANCODE_RIGHT, 0, true, 0x27, 0x14D},
      {SDL_SCANCODE_DELETE, 0, true, 0x2E, 0x153},
      {SDL_SCANCODE_PAUSE, 0, true, 0x13, 0x45},
      {SDL_SCANCODE_NUMLOCKCLEAR, 0, true, 0x90, 0x145},
      {SDL_SCANCODE_LCTRL, 0, true, 0x11, 0x1D},
      {SDL_SCANCODE_RCTRL, 0, true, 0x11, 0x11D},
      {SDL_SCANCODE_LALT, 0, true, 0x12, 0x38},
      {SDL_SCANCODE_RALT, 0, true, 0x12, 0x138},
      {SDL_SCANCODE_LSHIFT, 0, true, 0x10, 0x2A},
      {SDL_SCANCODE_RSHIFT, 0, true, 0x10, 0x36},
      {SDL_SCANCODE_KP_DIVIDE, 0, true, 0x6F, 0x135},
      {SDL_SCANCODE_MINUS, 0, true, 0xBD, 0x0C},
      // The keypad follows NumLock, as Windows reports it.
      {SDL_SCANCODE_KP_8, 0, true, 0x68, 0x48},
      {SDL_SCANCODE_KP_8, 0, false, 0x26, 0x48},
      {SDL_SCANCODE_KP_0, 0, false, 0x2D, 0x52},
      {SDL_SCANCODE_KP_PERIOD, 0, false, 0x2E, 0x53},
      {SDL_SCANCODE_KP_5, 0, false, 0x0C, 0x4C},
      // Letters follow the layout (the key in Q's place typing 'a'); the scan code stays.
      {SDL_SCANCODE_Q, SDLK_a, true, 'A', 0x10},
      // Digits do not: the top row is '1' to '0' whatever it types.
      {SDL_SCANCODE_1, SDLK_AMPERSAND, true, '1', 0x02},
      // Keys without a code.
      {SDL_SCANCODE_AUDIOPLAY, 0, true, 0, 0},
      {0, 0, true, 0, 0},
      {SDL_NUM_SCANCODES, 0, true, 0, 0},
      {-5, 0, true, 0, 0},
  };
  for (const KeyCase& c : cases) {
    const KeyCode code = keyCodeFor(c.scancode, c.keycode, c.numLock);
    EXPECT_EQ(code.virtualKey, c.virtualKey) << "scancode " << c.scancode;
    EXPECT_EQ(code.scanCode, c.scanCode) << "scancode " << c.scancode;
  }
}

// Code points up to 0x7E and from 0xA0 to 0xFF keep their value, while the Euro sign 0x20AC moves
// to 0x80. The range between has its own characters, so 0x81 and 0x9D, which are unassigned there,
// give -1 like anything else without a place.
TEST(KeyCodes, Windows1252TakesLatinOneAndItsOwnHighCharacters) {
  const std::pair<uint32_t, int32_t> cases[] = {
      {'a', 'a'},     {0x7E, 0x7E},   {0xA0, 0xA0},   {0xE9, 0xE9},   {0xFF, 0xFF},
      {0x20AC, 0x80}, {0x201A, 0x82}, {0x2122, 0x99}, {0x0178, 0x9F}, {0x0152, 0x8C},
      {0x81, -1},     {0x9D, -1},     {0x0100, -1},   {0x2713, -1},   {0x1F600, -1},
  };
  for (const auto& [codePoint, expected] : cases)
    EXPECT_EQ(windows1252FromCodePoint(codePoint), expected) << std::hex << codePoint;
}

// A malformed byte gives -1 and moves on by one byte only, so decoding picks up again at the next
// good lead: "\x80z" gives -1 and then 'z'. A surrogate's three bytes therefore give three times
// -1.
TEST(KeyCodes, Utf8DecodingSkipsMalformedSequencesWithoutReadingPastTheEnd) {
  struct Case {
    std::string bytes;
    std::vector<int32_t> codePoints;
  };
  const Case cases[] = {
      {"a\xC3\xA9", {'a', 0xE9}},
      {"\xE2\x82\xAC", {0x20AC}},
      {"\xF0\x9F\x98\x80", {0x1F600}},
      // Cut short at the end: every byte is skipped on its own.
      {"\xE2\x82", {-1, -1}},
      // A continuation byte where a lead is expected, an overlong '/', a surrogate.
      {"\x80z", {-1, 'z'}},
      {"\xC0\xAF", {-1, -1}},
      {"\xED\xA0\x80", {-1, -1, -1}},
      {"\xFF", {-1}},
  };
  for (const Case& c : cases) {
    std::vector<int32_t> got;
    int32_t at = 0;
    // The loop ends only because nextCodePoint() advances on bad input too.
    while (at < int32_t(c.bytes.size()))
      got.push_back(nextCodePoint(c.bytes.data(), int32_t(c.bytes.size()), &at));
    EXPECT_EQ(got, c.codePoints) << c.bytes;
  }
}

// The third argument marks a repeat. Repeats of a letter add nothing, so four injected events
// leave two messages.
TEST_F(InputService, HoldingAKeyGivesOneKeyDownAndOneKeyUp) {
  ASSERT_TRUE(inputInjectKey("A", true));
  inputInjectKey("A", true, true);
  inputInjectKey("A", true, true);
  inputInjectKey("A", false);
  const std::vector<InputMessage> messages = drain();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].message, msgKeyDown);
  EXPECT_EQ(messages[0].wParam, uint32_t('A'));
  // The low word is the repeat count 1 and the scan code starts at bit 16, which makes 0x1E0001.
  EXPECT_EQ(messages[0].lParam, 1 | 0x1E << 16);
  EXPECT_EQ(messages[1].message, msgKeyUp);
  EXPECT_EQ(messages[1].wParam, uint32_t('A'));
  // A release carries the same count and scan code, plus the bits saying that the key was down and
  // is now going up.
  EXPECT_EQ(messages[1].lParam, 1 | 0x1E << 16 | keyPreviousState | keyTransition);
  EXPECT_FALSE(inputKeyHeld('A'));
}

// Both Ctrl keys share one virtual key, which counts as held until the last of them is released.
TEST_F(InputService, KeyStateFollowsTheMessagesAsTheyAreTaken) {
  inputInjectKey("Left Ctrl", true);
  inputInjectKey("Right Ctrl", true);
  inputInjectKey("Left Ctrl", false);
  InputMessage m;
  // Only the first press has been taken here; the other two events are still waiting and must not
  // be needed for the key to count as held.
  ASSERT_TRUE(inputNextMessage(&m));
  EXPECT_TRUE(inputKeyHeld(vkControl));
  drain();
  // One Ctrl key still down.
  EXPECT_TRUE(inputKeyHeld(vkControl));
  inputInjectKey("Right Ctrl", false);
  drain();
  EXPECT_FALSE(inputKeyHeld(vkControl));
}

// Also fixes that a release uses the virtual key of its press and not a new translation.
TEST_F(InputService, ExtendedKeysCarryTheirBitAndReleasedKeysTheirPressCode) {
  inputInjectKey("Up", true);
  // NumLock goes off while the keypad key is held: its release still lowers the key it raised.
  inputInjectKey("Keypad 8", true, false, true);
  // Translated anew with NumLock off, this would be 0x26, the Up key, and 0x68 would stay held for
  // good.
  inputInjectKey("Keypad 8", false, false, false);
  const std::vector<InputMessage> messages = drain();
  ASSERT_EQ(messages.size(), 3u);
  // The scan code 0x148 is split: 0x48 goes to bits 16 to 23 and the extended mark to bit 24.
  EXPECT_EQ(messages[0].lParam, 1 | 0x48 << 16 | 1 << 24);
  EXPECT_EQ(messages[2].wParam, 0x68u);
  EXPECT_FALSE(inputKeyHeld(0x68));
}

// The repeat of Backspace adds a second character but no second key-down, so holding it goes on
// deleting in a text field. Each character comes right after the key-down of its press.
TEST_F(InputService, ControlCharactersComeFromEveryPressAndRepeat) {
  inputInjectKey("Backspace", true);
  inputInjectKey("Backspace", true, true);
  inputInjectKey("Backspace", false);
  inputInjectKey("Return", true);
  inputInjectKey("Return", false);
  inputInjectKey("Tab", true);
  inputInjectKey("Tab", false);
  inputInjectKey("Escape", true);
  inputInjectKey("Escape", false);
  std::vector<std::pair<uint32_t, uint32_t>> got;
  // Only the kind and the key or character are compared; lParam is covered by other tests.
  for (const InputMessage& m : drain())
    got.emplace_back(m.message, m.wParam);
  const std::vector<std::pair<uint32_t, uint32_t>> want = {
      {msgKeyDown, 8},  {msgChar, 8},   {msgChar, 8},    {msgKeyUp, 8}, {msgKeyDown, 13},
      {msgChar, 13},    {msgKeyUp, 13}, {msgKeyDown, 9}, {msgChar, 9},  {msgKeyUp, 9},
      {msgKeyDown, 27}, {msgChar, 27},  {msgKeyUp, 27}};
  EXPECT_EQ(got, want);
}

// With Alt down, Return gives system messages and no character 13. F10 is a system key even on its
// own.
TEST_F(InputService, AltMakesSystemKeysAndNoCharacter) {
  inputInjectKey("Left Alt", true);
  inputInjectKey("Return", true);
  inputInjectKey("Return", false);
  inputInjectKey("Left Alt", false);
  inputInjectKey("F10", true);
  inputInjectKey("F10", false);
  // With Ctrl held as well, Alt no longer makes system keys: Alt and D arrive as ordinary
  // key-downs, still without a character for D.
  inputInjectKey("Left Ctrl", true);
  inputInjectKey("Left Alt", true);
  inputInjectKey("D", true);
  std::vector<std::pair<uint32_t, uint32_t>> got;
  for (const InputMessage& m : drain())
    got.emplace_back(m.message, m.wParam);
  const std::vector<std::pair<uint32_t, uint32_t>> want = {
      {msgSysKeyDown, vkMenu}, {msgSysKeyDown, 13},    {msgSysKeyUp, 13},
      {msgSysKeyUp, vkMenu},   {msgSysKeyDown, vkF10}, {msgSysKeyUp, vkF10},
      {msgKeyDown, vkControl}, {msgKeyDown, vkMenu},   {msgKeyDown, 'D'}};
  EXPECT_EQ(got, want);
}

// The text holds five characters and three get through: 0xE9, the Euro sign as 0x80, and 'z'.
TEST_F(InputService, TextBecomesWindows1252CharactersWithTheLastKeysScanCode) {
  // This press supplies the scan code 0x12 which the characters below must carry.
  inputInjectKey("E", true);
  inputInjectText("\xC3\xA9\xE2\x82\xAC\xE2\x9C\x93z\x7F");
  std::vector<uint32_t> characters;
  for (const InputMessage& m : drain()) {
    if (m.message != msgChar)
      continue;
    characters.push_back(m.wParam);
    // The mask leaves just the scan code, so other bits of lParam do not matter here.
    EXPECT_EQ((m.lParam >> 16) & 0xFF, 0x12);
  }
  // The check mark has no place in the code page and DEL is no typed character.
  EXPECT_EQ(characters, (std::vector<uint32_t>{0xE9, 0x80, 'z'}));
}

// SDL's text event has a small fixed buffer, so a text this long must be spread over several
// events and come out unbroken.
TEST_F(InputService, LongTextKeepsItsOrderAcrossEvents) {
  std::string text;
  for (int i = 0; i < 100; ++i)
    text += char('a' + i % 26);
  inputInjectText(text.c_str());
  std::string got;
  // No key is injected, so every message should be a character. Any other message would add to the
  // string and fail the comparison.
  for (const InputMessage& m : drain())
    got += char(m.wParam);
  EXPECT_EQ(got, text);
}

// Both events are taken in one go, as when a frame is slow. The held state then shows nothing, and
// only the latch still tells of the click.
TEST_F(InputService, APressShorterThanAFrameStaysLatchedUntilPolled) {
  inputInjectMouseButton(inputLeftButton, true, 10, 20);
  inputInjectMouseButton(inputLeftButton, false, 10, 20);
  drain();
  EXPECT_EQ(inputButtonsHeld(), 0u);
  EXPECT_EQ(inputTakeButtonPresses(), inputLeftButton);
  // Taking the presses clears them, so a click is reported once.
  EXPECT_EQ(inputTakeButtonPresses(), 0u);
  inputInjectMouseButton(inputRightButton, true, 10, 20);
  drain();
  // While the button is still down, it is both held and latched.
  EXPECT_EQ(inputButtonsHeld(), inputRightButton);
  EXPECT_EQ(inputTakeButtonPresses(), inputRightButton);
}

// The last argument is the click count. Only a count of 2 makes a message; the single clicks, the
// releases and the third press make none, which leaves two messages from six events.
TEST_F(InputService, SecondClickOfAPairIsADoubleClick) {
  inputInjectKey("Left Shift", true);
  drain();
  inputInjectMouseButton(inputLeftButton, true, 30, 40, 1);
  inputInjectMouseButton(inputLeftButton, false, 30, 40, 1);
  inputInjectMouseButton(inputLeftButton, true, 30, 40, 2);
  inputInjectMouseButton(inputLeftButton, false, 30, 40, 2);
  // This press is never released, which is why the right button's double click below also reports
  // the left button.
  inputInjectMouseButton(inputLeftButton, true, 30, 40, 3);
  inputInjectMouseButton(inputRightButton, true, 31, 41, 2);
  const std::vector<InputMessage> messages = drain();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].message, msgLeftDoubleClick);
  EXPECT_EQ(messages[0].wParam, mkLeftButton | mkShift);
  // The position is packed with y in the high word and x in the low one: 40 x 65536 + 30.
  EXPECT_EQ(messages[0].lParam, 40 << 16 | 30);
  EXPECT_EQ(messages[0].x, 30);
  EXPECT_EQ(messages[1].message, msgRightDoubleClick);
  EXPECT_EQ(messages[1].wParam, mkLeftButton | mkRightButton | mkShift);
}

// The logical screen is 640 x 480 after a reset, so the last valid position is (639, 479). Each
// axis is clamped on its own: (-30, 5) keeps its y.
TEST_F(InputService, PointerStaysOnTheLogicalScreen) {
  const std::pair<POINT, POINT> cases[] = {
      {{100, 200}, {100, 200}}, {{-30, 5}, {0, 5}},       {{700, 500}, {639, 479}},
      {{639, 479}, {639, 479}}, {{640, 480}, {639, 479}}, {{5, -1}, {5, 0}},
  };
  for (const auto& [in, want] : cases) {
    inputInjectMouseMotion(in.x, in.y);
    drain();
    EXPECT_EQ(inputMousePosition().x, want.x);
    EXPECT_EQ(inputMousePosition().y, want.y);
  }
  inputInjectMouseMotion(600, 300);
  drain();
  // A smaller screen pulls the pointer in at once, from (600, 300) to (319, 199), without waiting
  // for a mouse event.
  inputSetLogicalSize(320, 200);
  EXPECT_EQ(inputMousePosition().x, 319);
  EXPECT_EQ(inputMousePosition().y, 199);
}

// Motion changes the position but makes no message, so four events give two messages. All four are
// queued before the first is taken, so a position read only at the end would put (56, 78) into
// both.
TEST_F(InputService, MessagesCarryThePointerPositionOfTheirTime) {
  inputInjectMouseMotion(12, 34);
  inputInjectKey("K", true);
  inputInjectMouseMotion(56, 78);
  inputInjectKey("K", false);
  const std::vector<InputMessage> messages = drain();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].x, 12);
  EXPECT_EQ(messages[0].y, 34);
  EXPECT_EQ(messages[1].x, 56);
  // inputMessagePosition() answers for the message taken last, here the key-up.
  EXPECT_EQ(inputMessagePosition().y, 78);
}

// The key is injected first, yet the posted message comes out first.
TEST_F(InputService, PostedMessagesArriveFromAnyThreadBeforeInput) {
  inputInjectKey("B", true);
  std::thread poster([] { inputPostMessage(msgApplicationBase + 7, 11, -3); });
  // Joining before looking makes sure the message has been posted, so the result does not depend
  // on thread timing.
  poster.join();
  // A wait of 0 returns at once and only tells whether something is pending: true here, false
  // after the drain.
  EXPECT_TRUE(inputWaitMessage(0));
  const std::vector<InputMessage> messages = drain();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].message, msgApplicationBase + 7);
  EXPECT_EQ(messages[0].wParam, 11u);
  // lParam is signed and keeps a negative value.
  EXPECT_EQ(messages[0].lParam, -3);
  EXPECT_EQ(messages[1].message, msgKeyDown);
  EXPECT_FALSE(inputWaitMessage(0));
}

namespace callbacks {
// The callbacks below capture nothing, so they record what they receive in these variables. They
// outlive a test and must be cleared before use.
int closes = 0;
std::vector<bool> focus;
int exposes = 0;
POINT moved;
} // namespace callbacks

// Window events turn into calls and not into messages. The focus calls are recorded in order, loss
// before gain.
TEST_F(InputService, WindowEventsGoToTheRegisteredCallbacks) {
  callbacks::closes = 0;
  callbacks::focus.clear();
  callbacks::exposes = 0;
  InputWindowCallbacks set;
  set.close = [] { ++callbacks::closes; };
  set.focus = [](bool gained) { callbacks::focus.push_back(gained); };
  set.expose = [] { ++callbacks::exposes; };
  set.moved = [](int32_t x, int32_t y) { callbacks::moved = POINT{x, y}; };
  setInputWindowCallbacks(set);
  // Held down before the focus is lost, because its release would then go to another window. The
  // loss must clear both the held state and the latched press.
  inputInjectMouseButton(inputLeftButton, true, 1, 1);
  inputInjectWindowEvent(InputWindowEvent::focusLost);
  inputInjectWindowEvent(InputWindowEvent::focusGained);
  inputInjectWindowEvent(InputWindowEvent::exposed);
  inputInjectWindowEvent(InputWindowEvent::moved, 120, 80);
  inputInjectWindowEvent(InputWindowEvent::close);
  // Taking the events is what runs the callbacks, so this line must come before the checks on
  // them. The mouse press makes no message either.
  EXPECT_TRUE(drain().empty());
  EXPECT_EQ(callbacks::closes, 1);
  EXPECT_EQ(callbacks::focus, (std::vector<bool>{false, true}));
  EXPECT_EQ(callbacks::exposes, 1);
  EXPECT_EQ(callbacks::moved.x, 120);
  EXPECT_EQ(callbacks::moved.y, 80);
  // A button held when the focus went is not left held for good.
  EXPECT_EQ(inputButtonsHeld(), 0u);
  EXPECT_EQ(inputTakeButtonPresses(), 0u);
}

// Relies on inputReset() having dropped callbacks set by an earlier test in the same process; with
// one registered, close would not become a quit message.
TEST_F(InputService, CloseWithoutACallbackQueuesQuit) {
  inputInjectWindowEvent(InputWindowEvent::close);
  const std::vector<InputMessage> messages = drain();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].message, msgQuit);
}

TEST_F(InputService, CaptureIsRememberedAndUnknownKeyNamesRefused) {
  inputSetMouseCapture(true);
  EXPECT_TRUE(inputMouseCaptured());
  inputSetMouseCapture(false);
  EXPECT_FALSE(inputMouseCaptured());
  // An unknown name is reported through the return value and queues nothing, so a mistyped key
  // cannot pass for another one.
  EXPECT_FALSE(inputInjectKey("No Such Key", true));
  EXPECT_TRUE(drain().empty());
}

} // namespace
