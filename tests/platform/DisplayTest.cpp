/*
 * Exercises the display's shared logic on a display held in memory, so that what would reach the
 * screen can be read back pixel by pixel. A test loads colours, presents an indexed or RGB frame,
 * or sends a window event, and then compares pixel() with a value worked out by hand.
 * presentCount() is the second witness: it tells whether a change showed the last frame again or
 * was rightly ignored. The counts build up over a test, so the steps inside one depend on their
 * order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/DisplayCapture.h"
#include "platform/StaticColours.h"

namespace {

constexpr int32_t W = displayFrameWidth;
constexpr int32_t H = displayFrameHeight;

// Packs the channels with full alpha, the form in which pixel() answers: (252, 0, 0) becomes
// 0xFFFC0000.
uint32_t argbOf(uint8_t red, uint8_t green, uint8_t blue) {
  return 0xFF000000u | uint32_t{red} << 16 | uint32_t{green} << 8 | blue;
}

// A frame whose pixel (x, y) is colour (x + y) % 256, stored with `pitch` bytes a row and the
// bytes past each row's end set to 0xEE so that reading them would show.
std::vector<uint8_t> diagonalFrame(int32_t pitch) {
  // The size is computed in size_t and covers whole rows with their padding. A pitch of W + 64
  // leaves 64 bytes of 0xEE after each row's pixels.
  std::vector<uint8_t> frame(static_cast<size_t>(pitch) * H, 0xEE);
  for (int32_t y = 0; y < H; ++y) {
    for (int32_t x = 0; x < W; ++x) {
      frame[static_cast<size_t>(y) * pitch + x] = static_cast<uint8_t>((x + y) % 256);
    }
  }
  return frame;
}

// Entry i of the game's colours as 6-bit values: (i / 4, 63 - i / 4, 10).
std::vector<uint8_t> gamePalette6() {
  // The channels stay within the 6-bit range of 0 to 63: entry 100 is (25, 38, 10). Red rises
  // while green falls, so swapped channels or a shifted index give a different colour.
  std::vector<uint8_t> colours;
  for (int i = 0; i < 256; ++i) {
    colours.insert(colours.end(),
                   {static_cast<uint8_t>(i / 4), static_cast<uint8_t>(63 - i / 4), uint8_t{10}});
  }
  return colours;
}

class DisplayTest : public ::testing::Test {
protected:
  // GoogleTest builds a new fixture for each test, so present, resize and restore counts start
  // from zero every time.
  CaptureDisplay display;
};

TEST_F(DisplayTest, FrameIsShownThroughThePalette) {
  const std::vector<uint8_t> colours = gamePalette6();
  display.setPaletteEntries(0, 256, colours.data());
  // The pitch is wider than the frame on purpose. Code that stepped by W instead of the pitch
  // would slide every row after the first and pick up padding.
  const std::vector<uint8_t> frame = diagonalFrame(W + 64);
  display.presentFrame(frame.data(), W + 64);
  EXPECT_EQ(display.presentCount(), 1u);
  // After the modulo these points use entries 0, 9, 10, 200, 127, 223, 94 and 245. They include
  // the four corners, where a wrong row step or size shows first.
  const struct {
    int32_t x, y;
  } points[] = {{0, 0}, {9, 0}, {10, 0}, {100, 100}, {639, 0}, {0, 479}, {639, 479}, {245, 0}};
  for (const auto& p : points) {
    const uint8_t index = static_cast<uint8_t>((p.x + p.y) % 256);
    // Static entries ignore the colours loaded above, so their expected value comes from the
    // display's lookup. The others are the 6-bit values times 4: entry 94 gives 94 / 4 = 23, hence
    // (92, 160, 40). The division comes first, so four neighbouring entries share a colour and the
    // brightest channel is 252, not 255.
    const uint32_t expected = isStaticColourIndex(index)
                                  ? display.lookup().argb(index)
                                  : argbOf(static_cast<uint8_t>(index / 4 * 4),
                                           static_cast<uint8_t>((63 - index / 4) * 4), 40);
    EXPECT_EQ(display.pixel(p.x, p.y), expected) << p.x << "," << p.y;
  }
  // The loop compares static entries with the display's own lookup and could not notice a wrong
  // static colour, so black and white are also checked by value.
  EXPECT_EQ(display.pixel(0, 0), argbOf(0, 0, 0));         // static black
  EXPECT_EQ(display.pixel(255, 0), argbOf(255, 255, 255)); // static white
  // The kept frame is packed at W bytes a row although it came in with a wider pitch. Its last
  // pixel is 1118 % 256 = 94.
  EXPECT_EQ(display.lastFrame()[static_cast<size_t>(479) * W + 639], (639 + 479) % 256);
}

// The present count goes 0, 1, 2, 2, 3: a colour change counts only once a frame has been shown
// and only if an entry really changes.
TEST_F(DisplayTest, EveryVisiblePaletteChangePresentsTheLastFrameAgain) {
  const uint8_t red[] = {63, 0, 0};
  display.setPaletteEntries(20, 1, red);
  EXPECT_EQ(display.presentCount(), 0u); // nothing was ever shown: nothing to show again

  std::vector<uint8_t> frame(static_cast<size_t>(W) * H, 20);
  // One pixel uses static entry 5 and the rest entry 20, so a single frame shows both what a
  // palette change alters and what it must leave alone.
  frame[0] = 5;
  display.presentFrame(frame.data(), W);
  EXPECT_EQ(display.pixel(1, 0), argbOf(252, 0, 0));

  const uint8_t green[] = {0, 63, 0};
  display.setPaletteEntries(20, 1, green);
  EXPECT_EQ(display.presentCount(), 2u);
  EXPECT_EQ(display.pixel(1, 0), argbOf(0, 252, 0));
  EXPECT_EQ(display.pixel(0, 0), argbOf(128, 0, 128)); // static entry 5 untouched

  display.setPaletteEntries(0, 10, green); // only static entries: nothing changes, no present
  EXPECT_EQ(display.presentCount(), 2u);

  display.setGammaLevel(1);
  EXPECT_EQ(display.presentCount(), 3u);
  // Gamma works on the widened 8-bit value: 63 becomes 252 first and is then translated.
  // Translating the 6-bit value would give another colour.
  EXPECT_EQ(display.pixel(1, 0), argbOf(0, gammaColorTranslation(252), 0));
}

// Entry 3 is static, so the frame needs no palette of its own. No frame is presented after the
// first; the later pixels change only because the display shows it again.
TEST_F(DisplayTest, MovieModeLetsTheMoviePaletteReplaceStaticColours) {
  std::vector<uint8_t> frame(static_cast<size_t>(W) * H, 3);
  display.presentFrame(frame.data(), W);
  EXPECT_EQ(display.pixel(0, 0), argbOf(128, 128, 0));

  display.setMovieMode(true);
  const uint8_t movieColour[] = {1, 2, 3}; // 8-bit, as movies give them
  // These values are taken as they are. Treated as 6-bit they would come out as (4, 8, 12).
  display.setPaletteEntries8(3, 1, movieColour);
  EXPECT_EQ(display.pixel(0, 0), argbOf(1, 2, 3));

  // Leaving movie mode has to bring the static colour back by itself, without the game loading it
  // again.
  display.setMovieMode(false);
  EXPECT_EQ(display.pixel(0, 0), argbOf(128, 128, 0));
}

TEST_F(DisplayTest, RgbFramesAreCentredOnBlackAndCutWhenLarger) {
  struct Case {
    RgbFrameFormat format;
    int32_t width, height;
  };
  const Case cases[] = {{RgbFrameFormat::Rgb24, 320, 200},
                        {RgbFrameFormat::Xrgb32, 320, 200},
                        {RgbFrameFormat::Rgb24, 800, 600}};
  for (const Case& c : cases) {
    const int32_t bytes = c.format == RgbFrameFormat::Rgb24 ? 3 : 4;
    // Eight spare bytes follow each row, giving pitches of 968, 1288 and 2408, so the pitch never
    // equals the width in bytes.
    const int32_t pitch = c.width * bytes + 8;
    std::vector<uint8_t> pixels(static_cast<size_t>(pitch) * c.height, 0);
    // Pixel (x, y) is red x % 256, green y % 256, blue 7.
    for (int32_t y = 0; y < c.height; ++y) {
      for (int32_t x = 0; x < c.width; ++x) {
        uint8_t* p = &pixels[static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * bytes];
        const uint8_t r = static_cast<uint8_t>(x % 256), g = static_cast<uint8_t>(y % 256);
        // The two formats store their bytes in opposite order: Rgb24 starts with red, Xrgb32 with
        // blue. The 0x55 in the fourth byte must not turn up as alpha, since the expected pixels
        // have 0xFF there.
        if (c.format == RgbFrameFormat::Rgb24) {
          p[0] = r, p[1] = g, p[2] = 7;
        } else {
          p[0] = 7, p[1] = g, p[2] = r, p[3] = 0x55;
        }
      }
    }
    display.presentRgbFrame(pixels.data(), pitch, c.width, c.height, c.format);
    // A 320 x 200 picture starts at (160, 140). An 800 x 600 one gives (-80, -60), so the screen's
    // first pixel shows the picture's pixel (80, 60).
    const int32_t left = (W - c.width) / 2, top = (H - c.height) / 2; // negative: cut
    // Goes back from screen to picture coordinates. For the large picture the screen's last pixel
    // is picture pixel (719, 539), that is red 207 and green 27.
    const auto source = [&](int32_t x, int32_t y) {
      return argbOf(static_cast<uint8_t>((x - left) % 256), static_cast<uint8_t>((y - top) % 256),
                    7);
    };
    // With a border, pixels just outside two opposite corners must be black and those just inside
    // must belong to the picture, which catches a placement off by one. Without a border the
    // screen's own corners are compared.
    if (left > 0) {
      EXPECT_EQ(display.pixel(left - 1, top), argbOf(0, 0, 0));
      EXPECT_EQ(display.pixel(left + c.width, top + c.height - 1), argbOf(0, 0, 0));
      EXPECT_EQ(display.pixel(left, top), source(left, top));
      EXPECT_EQ(display.pixel(left + c.width - 1, top + c.height - 1),
                source(left + c.width - 1, top + c.height - 1));
    } else {
      EXPECT_EQ(display.pixel(0, 0), source(0, 0));
      EXPECT_EQ(display.pixel(W - 1, H - 1), source(W - 1, H - 1));
    }
  }
  // A palette change leaves a movie picture alone.
  const uint64_t shown = display.presentCount();
  const uint8_t colour[] = {1, 1, 1};
  display.setPaletteEntries(100, 1, colour);
  EXPECT_EQ(display.presentCount(), shown);
}

// Every call breaks a rule that can be checked from the arguments alone. The buffer has only 100
// bytes, far less than a full frame, so the check must come before the copy.
TEST_F(DisplayTest, BadFramesAreRefusedWithoutReadingThem) {
  std::vector<uint8_t> small(100, 1);
  display.presentFrame(nullptr, W);
  display.presentFrame(small.data(), W - 1);                               // rows would overlap
  display.presentRgbFrame(small.data(), 30, 11, 2, RgbFrameFormat::Rgb24); // pitch < 11 x 3
  // The row would need 0x7FFFFFFF x 4 bytes, which does not fit in 32 bits; wrapped, it becomes -4
  // and would seem to fit the pitch.
  display.presentRgbFrame(small.data(), 0x7FFFFFFF, 0x7FFFFFFF, 1, RgbFrameFormat::Xrgb32);
  display.presentRgbFrame(small.data(), 30, 0, 2, RgbFrameFormat::Rgb24);
  // Ten pixels need exactly the 30 bytes of pitch, so the negative height is the only thing wrong
  // here.
  display.presentRgbFrame(small.data(), 30, 10, -1, RgbFrameFormat::Rgb24);
  EXPECT_EQ(display.presentCount(), 0u);
}

// toggleFullScreen() returns whether the switch took place, and a refusal leaves the mode as it
// was.
TEST_F(DisplayTest, ModeSwitchIsRefusedDuringMoviesAndWhenNotAllowed) {
  EXPECT_FALSE(display.fullScreen());
  EXPECT_TRUE(display.toggleFullScreen());
  EXPECT_TRUE(display.fullScreen());

  display.setMovieMode(true);
  EXPECT_FALSE(display.toggleFullScreen());
  EXPECT_TRUE(display.fullScreen());
  display.setMovieMode(false);

  display.setModeSwitchingAllowed(false);
  EXPECT_FALSE(display.toggleFullScreen());
  display.setModeSwitchingAllowed(true);

  // The failure applies to one switch. The display must stay usable in its old mode, and the next
  // toggle must work.
  display.failNextModeSwitch();
  EXPECT_FALSE(display.toggleFullScreen());
  EXPECT_TRUE(display.fullScreen());
  EXPECT_TRUE(display.ready());
  EXPECT_TRUE(display.toggleFullScreen());
  EXPECT_FALSE(display.fullScreen());
}

// A switch adds one present, from 1 to 2, since the new mode needs the picture again. Asking for
// the current mode succeeds without another present.
TEST_F(DisplayTest, ModeSwitchShowsTheFrameAgain) {
  std::vector<uint8_t> frame(static_cast<size_t>(W) * H, 1);
  display.presentFrame(frame.data(), W);
  ASSERT_TRUE(display.setFullScreen(true));
  EXPECT_EQ(display.presentCount(), 2u);
  EXPECT_TRUE(display.setFullScreen(true)); // already there: nothing to do
  EXPECT_EQ(display.presentCount(), 2u);
}

// The steps share one display and its counters, so each expected count includes the events before
// it.
TEST_F(DisplayTest, WindowEventsAsTheGameExpectsThem) {
  std::vector<uint8_t> frame(static_cast<size_t>(W) * H, 1);
  display.presentFrame(frame.data(), W);

  EXPECT_EQ(display.handleWindowEvent({WindowEventKind::Moved, 120, -30}), WindowNotice::None);
  EXPECT_EQ(display.screenOffsetX(), 120);
  EXPECT_EQ(display.screenOffsetY(), -30);

  display.handleWindowEvent({WindowEventKind::Resized, 700, 500}); // a dragged edge snaps back
  EXPECT_EQ(display.windowResizes(), 1);
  EXPECT_EQ(display.currentWindowSize().width, 640);
  // The display's own resize is reported back as an event. Answering that one with another resize
  // would never end.
  display.handleWindowEvent({WindowEventKind::Resized, 640, 480}); // our own resize: no loop
  EXPECT_EQ(display.windowResizes(), 1);

  display.handleWindowEvent({WindowEventKind::Exposed});
  EXPECT_EQ(display.presentCount(), 2u);

  // Minimising is undone: the window is restored at once.
  display.handleWindowEvent({WindowEventKind::Minimized});
  EXPECT_EQ(display.windowRestores(), 1);

  EXPECT_EQ(display.handleWindowEvent({WindowEventKind::FocusLost}), WindowNotice::Deactivated);
  EXPECT_EQ(display.handleWindowEvent({WindowEventKind::FocusGained}), WindowNotice::Activated);
  // The minimise, focus loss and focus gain together add a single present to the 2 counted before.
  EXPECT_EQ(display.presentCount(), 3u);
  EXPECT_EQ(display.handleWindowEvent({WindowEventKind::CloseAsked}), WindowNotice::Quit);

  // Maximising switches to full screen, where resizes to the desktop's size are not snapped.
  display.handleWindowEvent({WindowEventKind::Maximized});
  EXPECT_TRUE(display.fullScreen());
  display.handleWindowEvent({WindowEventKind::Resized, 1920, 1080});
  EXPECT_EQ(display.windowResizes(), 1);
}

// The switch to full screen is refused during a movie, so the window is put back instead of
// staying maximised.
TEST_F(DisplayTest, MaximiseDuringAMovieOnlyRestoresTheWindow) {
  display.setMovieMode(true);
  display.handleWindowEvent({WindowEventKind::Maximized});
  EXPECT_FALSE(display.fullScreen());
  EXPECT_EQ(display.windowRestores(), 1);
}

TEST_F(DisplayTest, LostRenderTargetRebuildsTheSurfaceAndShowsTheFrame) {
  for (WindowEventKind kind : {WindowEventKind::TargetsReset, WindowEventKind::DeviceReset}) {
    // Each event kind gets its own display, so the counts 1 and 2 belong to that event alone.
    // Entry 255 is static white and needs no palette.
    CaptureDisplay fresh;
    std::vector<uint8_t> frame(static_cast<size_t>(W) * H, 255);
    fresh.presentFrame(frame.data(), W);
    fresh.handleWindowEvent({kind});
    EXPECT_EQ(fresh.surfaceRebuilds(), 1);
    EXPECT_EQ(fresh.presentCount(), 2u);
    EXPECT_EQ(fresh.pixel(320, 240), argbOf(255, 255, 255));
  }
}

// Values outside 0 to 3, here 4 and -1, fall back to 640 x 480.
TEST(DisplaySizeTest, ResolutionPreferenceChoosesTheWindowSize) {
  const struct {
    int32_t resolution, width, height;
  } cases[] = {{0, 640, 480},   {1, 800, 600}, {2, 1024, 768},
               {3, 1280, 1024}, {4, 640, 480}, {-1, 640, 480}};
  for (const auto& c : cases) {
    const DisplaySize size = displayWindowSize(c.resolution);
    EXPECT_EQ(size.width, c.width) << c.resolution;
    EXPECT_EQ(size.height, c.height) << c.resolution;
  }
}

// 1280 x 960 is exactly two steps of the frame, so there is no border and positions are halved,
// rounding down: (641, 3) gives (320, 1). Positions outside the window are clamped, so (-5, 5000)
// gives (0, 479).
TEST(DisplaySizeTest, PointerInALargerWindowMapsOntoTheFrame) {
  DisplaySettings settings;
  settings.windowSize = {1280, 960};
  CaptureDisplay display(settings);
  const struct {
    int32_t wx, wy, fx, fy;
  } cases[] = {{0, 0, 0, 0}, {1279, 959, 639, 479}, {641, 3, 320, 1}, {-5, 5000, 0, 479}};
  for (const auto& c : cases) {
    int32_t x = -1, y = -1;
    display.windowToFrame(c.wx, c.wy, &x, &y);
    EXPECT_EQ(x, c.fx) << c.wx;
    EXPECT_EQ(y, c.fy) << c.wy;
  }
}

TEST(DisplayOpenTest, DummyVideoDriverGivesTheCaptureDisplay) {
  // The driver must be named before openDisplay() runs, because that choice decides which kind of
  // display comes back.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  int32_t status = -1;
  std::unique_ptr<Display> display = openDisplay(DisplaySettings{}, &status);
  ASSERT_NE(display, nullptr) << displayErrorText();
  EXPECT_EQ(status, DISPLAY_OK);
  EXPECT_NE(dynamic_cast<CaptureDisplay*>(display.get()), nullptr);
}

} // namespace
