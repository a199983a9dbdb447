/*
 * Runs UpdateDisplay and the window message handlers against a capture display and checks the
 * frame they leave behind. The fixture gives each test a 640 x 480 screen port, an empty screen
 * window and the display; a test adds coloured children, sets globals or hooks, runs an update and
 * reads pixels back with shown(). File-level counters and small callbacks record what the hooks
 * were asked to do and when. TearDown resets screenHooks but not guiHooks, so a test that sets a
 * guiHooks entry clears it itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "ScreenTestSupport.h"
#include "core/Random.h"
#include "gui/GuiInput.h"
#include "platform/KeyCodes.h"

namespace {

using screentest::ScreenFixture;

class ScreenUpdateTest : public ScreenFixture {};

// Corners are checked on both sides of an edge, since a child at x with width w ends at x + w - 1:
// `back` spans 10 to 109 across and 20 to 69 down. Child positions are relative to the parent, so
// `inner` at (5, 5) in `back` lands at (15, 25) and ends at (24, 34).
TEST_F(ScreenUpdateTest, ComposesTheTreeInDepthOrderWithChildrenOnTop) {
  aObject* back = addChild(10, 20, 100, 50, 40, 0);
  addChild(60, 30, 100, 20, 70, 5); // deeper in the list: drawn over `back`
  aObject* inner = addChild(5, 5, 10, 10, 90, 0, back);
  ASSERT_EQ(UpdateDisplay(0, 0, 0, 0, 0), 0);

  EXPECT_EQ(shown(10, 20), 40);
  EXPECT_EQ(shown(109, 69), 40);
  EXPECT_EQ(shown(110, 69), 0); // outside every object
  EXPECT_EQ(shown(60, 30), 70); // the later sibling covers the first
  EXPECT_EQ(shown(159, 49), 70);
  EXPECT_EQ(shown(15, 25), 90); // a child is composed over its parent
  EXPECT_EQ(shown(24, 34), 90);
  EXPECT_EQ(shown(25, 35), 40);
  EXPECT_EQ(capture().presentCount(), 1u);

  // addChild lists only direct children of screenWindow for TearDown, so this nested one is
  // detached and deleted by hand.
  back->removeChild(inner);
  inner->destroy();
  delete inner;
}

// The noise switch is on with a chance of 100, which would put static on every row, so an all-zero
// frame shows that black wins over the overlays as well as the tree.
TEST_F(ScreenUpdateTest, KeepScreenBlackWipesTreeAndOverlays) {
  addChild(0, 0, 640, 480, 200);
  keepScreenBlack = 1;
  UpdateDisplay(0, 1, 100, 0, 0);
  for (uint8_t pixel : capture().lastFrame())
    ASSERT_EQ(pixel, 0);
}

TEST_F(ScreenUpdateTest, StaticCoversRowsByChance) {
  struct Case {
    int noise;
    int32_t chance;
    int32_t rowsWithStatic;
  };
  // The switch and the chance must both allow static: a chance of 0 with the switch on, and a
  // chance of 100 with it off, each leave all 480 rows alone.
  for (const Case c : {Case{1, 100, 480}, Case{1, 0, 0}, Case{0, 100, 0}}) {
    SCOPED_TRACE(testing::Message() << "noise " << c.noise << " chance " << c.chance);
    // Each case lays a fresh full-screen child over the last, so no static from the previous frame
    // remains.
    addChild(0, 0, 640, 480, 200);
    seedRandom(1234);
    UpdateDisplay(0, c.noise, c.chance, 0, 0);
    int32_t rows = 0;
    for (int32_t y = 0; y < 480; ++y) {
      bool noisy = true;
      bool untouched = true;
      for (int32_t x = 0; x < 640; ++x) {
        // Static pixels are five-bit values, 0 to 31, and the backdrop is 200, so a pixel cannot
        // count as both. A row must be wholly one or the other because the chance is rolled once a
        // row.
        noisy = noisy && shown(x, y) < 32;
        untouched = untouched && shown(x, y) == 200;
      }
      ASSERT_TRUE(noisy || untouched) << "row " << y << " is partly static";
      rows += noisy ? 1 : 0;
    }
    EXPECT_EQ(rows, c.rowsWithStatic);
  }
}

// Reseeding replays the sequence the update consumed. A number of 67, for example, gives 67 & 31 =
// 3 for the left pixel and 67 >> 5 = 2 for the right one.
TEST_F(ScreenUpdateTest, StaticUsesTwoPixelsPerRandomNumber) {
  seedRandom(99);
  UpdateDisplay(0, 1, 100, 0, 0);
  seedRandom(99);
  nextRandom(); // the roll of row 0
  const int32_t first = nextRandom();
  EXPECT_EQ(shown(0, 0), first & 31);
  EXPECT_EQ(shown(1, 0), (first >> 5) & 31);
}

TEST_F(ScreenUpdateTest, LoadingBarFollowsProgress) {
  const std::vector<uint8_t> picture = screentest::blockShape(4, 2, 77);
  // connectShape points into `picture` without owning it, so the vector has to outlive every
  // update that draws it.
  connectShape = picture.data();
  connectShapeLength = static_cast<uint32_t>(picture.size());
  addChild(0, 0, 640, 480, 0); // a backdrop, so each frame starts anew
  struct Case {
    int32_t progress;
    int32_t length;
  };
  // The full bar is 188 pixels and the length is rounded down: progress 50 gives 94, and progress
  // 1 gives 1.88, drawn as 1. Progress above 100 is held at the full length.
  for (const Case c : {Case{100, 188}, Case{50, 94}, Case{1, 1}, Case{0, 0}, Case{250, 188}}) {
    SCOPED_TRACE(c.progress);
    UpdateDisplay(0, 0, 0, 1, c.progress);
    EXPECT_EQ(shown(320, 240), 77); // the picture, its hot spot at the centre
    EXPECT_EQ(shown(323, 241), 77);
    int32_t counted = 0;
    // Row 243 lies below the two-row picture at 240 and 241, so the count sees the bar alone.
    for (int32_t x = 0; x < 640; ++x)
      counted += shown(x, 243) == 228 ? 1 : 0;
    EXPECT_EQ(counted, c.length);
    if (c.length > 0) {
      EXPECT_EQ(shown(225, 243), 228); // starts 95 left of the centre
      EXPECT_EQ(shown(224, 243), 0);
      EXPECT_EQ(shown(225, 250), 228); // rows centre + 3 to centre + 10
      EXPECT_EQ(shown(225, 251), 0);
      EXPECT_EQ(shown(225, 242), 0);
    }
  }
  connectShape = nullptr;
  UpdateDisplay(0, 0, 0, 1, 100);
  EXPECT_EQ(shown(225, 243), 0); // no picture, no bar
}

float rateNow = 0.0f;
float testRate() { return rateNow; }

// The graph has 512 columns, 64 to 575, one for each slot, starting at the slot frPointer will
// overwrite next. A rate is plotted at row 190 - 3 * rate, so 0 lands on 190, 30 on 100 and 60 on
// 10. The marks at column 576 are 15 rows apart, which is 5 frames a second.
TEST_F(ScreenUpdateTest, FrameRateGraphDrawsOldestRateFirst) {
  screenHooks.frameRate = testRate;
  addChild(0, 0, 640, 480, 0);
  TolvanFramerate = 1;
  rateNow = 30.0f;
  UpdateDisplay(0, 0, 0, 0, 0);
  rateNow = 90.0f; // capped at 60
  UpdateDisplay(0, 0, 0, 0, 0);

  EXPECT_EQ(FrameRateArray[0], 30.0f);
  EXPECT_EQ(FrameRateArray[1], 60.0f);
  EXPECT_EQ(frPointer, 2);
  EXPECT_EQ(shown(64, 190), 249);  // the 510 empty slots, oldest first
  EXPECT_EQ(shown(574, 100), 249); // 30 f/s, second newest
  EXPECT_EQ(shown(575, 10), 249);  // 60 f/s, newest
  EXPECT_EQ(shown(64, 9), 255);    // the two frame lines
  EXPECT_EQ(shown(575, 191), 255);
  EXPECT_EQ(shown(63, 9), 0);
  EXPECT_EQ(shown(576, 9), 0);
  for (int32_t y = 25; y <= 175; y += 15)
    EXPECT_EQ(shown(576, y), 255) << y;
  EXPECT_EQ(shown(576, 26), 0);

  TolvanFramerate = 0;
  UpdateDisplay(0, 0, 0, 0, 0);
  EXPECT_EQ(shown(64, 9), 0);
  EXPECT_EQ(frPointer, 3); // recorded whether shown or not
}

// A file that cannot be opened yields an empty vector, which the callers' comparisons then report.
std::vector<uint8_t> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(ScreenUpdateTest, ScreenshotIsTheFrameAndTakesTheNextFreeNumber) {
  guitest::TempFolder home;
  const char* old = std::getenv("XDG_DATA_HOME");
  // The text is copied because a later setenv may invalidate the pointer getenv returned.
  const std::string saved = old != nullptr ? old : "";
  setenv("XDG_DATA_HOME", home.path.c_str(), 1);
  const std::filesystem::path folder = home.path / "ironvale";
  std::filesystem::create_directories(folder);
  const std::vector<uint8_t> earlier = {'k', 'e', 'e', 'p'};
  home.write("ironvale/scrn0001.tga", earlier);

  const uint8_t orange[3] = {63, 32, 0};
  screenDisplay()->setPaletteEntries(10, 1, orange);
  // Markers in the first and last pixel of the screen would expose a picture stored upside down or
  // mirrored.
  addChild(0, 0, 2, 1, 10);
  addChild(639, 479, 1, 1, 33);
  // The search for a free number starts over, so the existing file 0001 has to be stepped past
  // rather than overwritten.
  shotNum = 0;
  UpdateDisplay(1, 0, 0, 0, 0);

  EXPECT_EQ(readFile(folder / "scrn0001.tga"), earlier);
  const std::vector<uint8_t> shot = readFile(folder / "scrn0002.tga");
  EXPECT_EQ(gifName, (folder / "scrn0002.tga").string());
  // 18 header bytes, 256 palette entries of 3 bytes and 640 * 480 pixels make 18 + 768 + 307200 =
  // 307986. The slices below rely on this length, hence the ASSERT.
  ASSERT_EQ(shot.size(), 307986u);
  // Sizes are little-endian: 128, 2 is 640 and 224, 1 is 480. The final 32 marks rows stored from
  // the top, so the pixels can be compared with the frame directly.
  const std::vector<uint8_t> header = {0, 1, 1, 0, 0, 0, 1, 24, 0, 0, 0, 0, 128, 2, 224, 1, 8, 32};
  EXPECT_EQ(std::vector<uint8_t>(shot.begin(), shot.begin() + 18), header);
  const size_t entry10 = 18 + 3 * 10; // blue, green, red of 6-bit colours times 4
  EXPECT_EQ(shot[entry10], 0);
  EXPECT_EQ(shot[entry10 + 1], 128);
  EXPECT_EQ(shot[entry10 + 2], 252);
  const std::vector<uint8_t> pixels(shot.begin() + 18 + 768, shot.end());
  EXPECT_EQ(pixels, capture().lastFrame());
  EXPECT_EQ(pixels[0], 10);
  EXPECT_EQ(pixels.back(), 33);

  UpdateDisplay(1, 0, 0, 0, 0);
  EXPECT_TRUE(std::filesystem::exists(folder / "scrn0003.tga"));

  if (old != nullptr)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

int32_t paletteCalls = 0;
uint64_t presentsAtFade = 0;
uint64_t presentsAtSet = 0;
// Starts true so that the check for false also proves setNow ran.
bool sixteenBitAsked = true;
bool pendingNow() { return true; }
void fadeNow() { presentsAtFade = screenDisplay()->presentCount(); }
void setNow(bool sixteenBit) {
  ++paletteCalls;
  presentsAtSet = screenDisplay()->presentCount();
  sixteenBitAsked = sixteenBit;
}

// The hooks note the present count at the moment they are called: the fade must see the old count,
// and the palette change must see one more, after the new frame is out.
TEST_F(ScreenUpdateTest, PendingPaletteFadesBeforeAndIsSetAfterTheFrame) {
  screenHooks.palettePending = pendingNow;
  screenHooks.fadeForPendingPalette = fadeNow;
  screenHooks.setPendingPalette = setNow;
  const uint64_t before = capture().presentCount();
  UpdateDisplay(0, 0, 0, 0, 0);
  EXPECT_EQ(paletteCalls, 1);
  EXPECT_EQ(presentsAtFade, before);
  EXPECT_EQ(presentsAtSet, before + 1);
  EXPECT_FALSE(sixteenBitAsked);
}

TEST_F(ScreenUpdateTest, NestedUpdateDuringADisplayOperationPresentsNothing) {
  const uint64_t before = capture().presentCount();
  {
    // The lock keeps InMouseCritSec nonzero until the block closes, and an update started
    // meanwhile presents no frame. The closing brace must bring it back to 0 before updates work
    // again.
    DisplayLock hold;
    EXPECT_NE(InMouseCritSec.load(), 0);
    UpdateDisplay(0, 0, 0, 0, 0);
  }
  EXPECT_EQ(capture().presentCount(), before);
  EXPECT_EQ(InMouseCritSec.load(), 0);
  UpdateDisplay(0, 0, 0, 0, 0);
  EXPECT_EQ(capture().presentCount(), before + 1);
}

int32_t beeps = 0;
void countBeep() { ++beeps; }
bool multiplayer = false;
bool isMultiplayer() { return multiplayer; }

// The key data holds a repeat count of 1 in the low word, the Enter scan code from bit 16 and the
// flag saying Alt is held.
InputMessage altEnter() {
  return InputMessage{msgSysKeyDown, vkReturn, keyAltContext | (0x1C << 16) | 1, 0, 0};
}

TEST_F(ScreenUpdateTest, AltEnterAndMaximiseSwitchModesUnlessAMoviePlays) {
  guiHooks.beep = countBeep;
  beeps = 0;
  screenWindowMessage(altEnter());
  EXPECT_EQ(gFullScreen, 1);
  EXPECT_TRUE(capture().fullScreen());
  screenWindowMessage(altEnter());
  EXPECT_EQ(gFullScreen, 0);
  EXPECT_FALSE(capture().fullScreen());

  screenWindowEvent(WindowEvent{WindowEventKind::Maximized, 0, 0});
  EXPECT_EQ(gFullScreen, 1);
  InitWindowMode();
  EXPECT_EQ(gFullScreen, 0);

  // A movie window: Alt+Enter and maximise beep and change nothing.
  aObject movie;
  // A non-null pointer is what blocks the switch; it is cleared again before the local object goes
  // out of scope.
  smackWindowPointer = &movie;
  screenWindowMessage(altEnter());
  screenWindowEvent(WindowEvent{WindowEventKind::Maximized, 0, 0});
  smackWindowPointer = nullptr;
  EXPECT_EQ(gFullScreen, 0);
  EXPECT_FALSE(capture().fullScreen());
  EXPECT_EQ(beeps, 2);

  // Switching not allowed: nothing, not even a beep.
  allowMagicWindowSwitching = 0;
  screenWindowMessage(altEnter());
  EXPECT_EQ(gFullScreen, 0);
  EXPECT_EQ(beeps, 2);
  // The fixture does not reset guiHooks, so the callback would otherwise stay set for later tests.
  guiHooks.beep = nullptr;
}

TEST_F(ScreenUpdateTest, WindowEventsReachTheDisplay) {
  screenWindowEvent(WindowEvent{WindowEventKind::Moved, 120, 80});
  EXPECT_EQ(capture().screenOffsetX(), 120);
  EXPECT_EQ(capture().screenOffsetY(), 80);

  const int32_t resizes = capture().windowResizes();
  // gWinWidth takes the new width even though the display then puts the window back to its own
  // size.
  screenWindowEvent(WindowEvent{WindowEventKind::Resized, 700, 500});
  EXPECT_EQ(gWinWidth, 700);
  EXPECT_EQ(capture().windowResizes(), resizes + 1); // snapped back

  const int32_t restores = capture().windowRestores();
  screenWindowEvent(WindowEvent{WindowEventKind::Minimized, 0, 0});
  EXPECT_EQ(capture().windowRestores(), restores + 1); // refused

  UpdateDisplay(0, 0, 0, 0, 0);
  uint64_t presents = capture().presentCount();
  screenWindowEvent(WindowEvent{WindowEventKind::Exposed, 0, 0});
  EXPECT_EQ(capture().presentCount(), presents + 1);
  // With the output not ready, an expose must not present, so the count stays where the first
  // expose left it.
  gOutputReady = 0; // a mode switch under way
  screenWindowEvent(WindowEvent{WindowEventKind::Exposed, 0, 0});
  gOutputReady = 1;
  EXPECT_EQ(capture().presentCount(), presents + 1);

  EXPECT_EQ(screenWindowEvent(WindowEvent{WindowEventKind::CloseAsked, 0, 0}), WindowNotice::Quit);
}

// In a single player game losing focus clears applicationActive until focus returns. In a
// multiplayer game it stays -1 and only full screen mode is given up.
TEST_F(ScreenUpdateTest, FocusLossDeactivatesOrDropsMultiplayerToAWindow) {
  guiHooks.multiplayerGame = isMultiplayer;
  multiplayer = false;
  EXPECT_EQ(screenWindowEvent(WindowEvent{WindowEventKind::FocusLost, 0, 0}),
            WindowNotice::Deactivated);
  EXPECT_EQ(applicationActive, 0);
  screenWindowEvent(WindowEvent{WindowEventKind::FocusGained, 0, 0});
  EXPECT_EQ(applicationActive, -1);

  multiplayer = true;
  InitFullScreen();
  ASSERT_EQ(gFullScreen, 1);
  screenWindowEvent(WindowEvent{WindowEventKind::FocusLost, 0, 0});
  EXPECT_EQ(applicationActive, -1); // the game keeps running
  EXPECT_EQ(gFullScreen, 0);
  EXPECT_FALSE(capture().fullScreen());
  guiHooks.multiplayerGame = nullptr;
}

int32_t moviesEnded = 0;
void endMovie(aObject*) { ++moviesEnded; }

// Ending takes two stages. Esc calls the hook and sets escapedSmackerMovie but leaves
// smackerWindow in place; the next update with movieOver set calls the hook again, making two
// calls, and clears the pointer.
TEST_F(ScreenUpdateTest, EscEndsAMovieAndAFinishedMovieWindowGoes) {
  screenHooks.endMovie = endMovie;
  moviesEnded = 0;
  escapedSmackerMovie = 0;
  auto* movie = new aObject;
  ASSERT_EQ(movie->init(0, 0, 64, 64), 0);
  smackerWindow = movie;
  screenWindowMessage(InputMessage{msgKeyDown, vkEscape, 1, 0, 0});
  EXPECT_EQ(moviesEnded, 1);
  EXPECT_EQ(escapedSmackerMovie, -1);
  EXPECT_EQ(smackerWindow, movie); // it goes at the next frame

  movieOver = 1;
  UpdateDisplay(0, 0, 0, 0, 0);
  movieOver = 0;
  EXPECT_EQ(smackerWindow, nullptr);
  EXPECT_EQ(moviesEnded, 2);
  escapedSmackerMovie = 0;
}

} // namespace
