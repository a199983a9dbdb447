#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/DisplaySdl.h"

namespace {

// The SDL display on the dummy video driver: a real window, renderer and texture in memory,
// drawn by SDL's software renderer, so what reaches the window can be read back.
class DisplaySdlTest : public ::testing::Test {
protected:
  void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }

  std::unique_ptr<SdlDisplay> open(DisplaySize windowSize) {
    DisplaySettings settings;
    settings.windowSize = windowSize;
    int32_t status = -1;
    std::unique_ptr<SdlDisplay> display = SdlDisplay::open(settings, &status);
    EXPECT_EQ(status, DISPLAY_OK) << displayErrorText();
    return display;
  }

  // Entry 100 is pure red (6-bit 63); the frame is entry 100 with a column of entry 0 at x 0.
  static void presentRedFrame(SdlDisplay& display) {
    const uint8_t red[] = {63, 0, 0};
    display.setPaletteEntries(100, 1, red);
    std::vector<uint8_t> frame(static_cast<size_t>(displayFrameWidth) * displayFrameHeight, 100);
    for (int32_t y = 0; y < displayFrameHeight; ++y) {
      frame[static_cast<size_t>(y) * displayFrameWidth] = 0;
    }
    display.presentFrame(frame.data(), displayFrameWidth);
  }

  static uint32_t at(const std::vector<uint32_t>& output, DisplaySize size, int32_t x, int32_t y) {
    return output[static_cast<size_t>(y) * size.width + x] | 0xFF000000u;
  }
};

TEST_F(DisplaySdlTest, LargerWindowShowsTheFrameAtOneStepInTheMiddle) {
  std::unique_ptr<SdlDisplay> display = open({800, 600});
  ASSERT_NE(display, nullptr);
  presentRedFrame(*display);
  std::vector<uint32_t> output;
  DisplaySize size;
  ASSERT_TRUE(display->readOutput(&output, &size));
  ASSERT_EQ(size.width, 800);
  ASSERT_EQ(size.height, 600);
  // 800 x 600 holds one whole step of 640 x 480: a border of 80 and 60 pixels.
  EXPECT_EQ(at(output, size, 79, 300), 0xFF000000u);  // border
  EXPECT_EQ(at(output, size, 80, 300), 0xFF000000u);  // the frame's column of entry 0
  EXPECT_EQ(at(output, size, 81, 300), 0xFFFC0000u);  // entry 100
  EXPECT_EQ(at(output, size, 719, 539), 0xFFFC0000u); // the frame's last pixel
  EXPECT_EQ(at(output, size, 720, 540), 0xFF000000u); // border

  int32_t x = -1, y = -1;
  display->windowToFrame(81, 60, &x, &y);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 0);
  display->windowToFrame(5, 599, &x, &y); // in the border: clamped onto the frame
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 479);
}

TEST_F(DisplaySdlTest, LostTargetsGiveANewTextureAndTheFrameComesBack) {
  std::unique_ptr<SdlDisplay> display = open({640, 480});
  ASSERT_NE(display, nullptr);
  presentRedFrame(*display);
  EXPECT_EQ(display->textureGeneration(), 1);

  for (WindowEventKind kind : {WindowEventKind::TargetsReset, WindowEventKind::DeviceReset}) {
    const int32_t generation = display->textureGeneration();
    display->handleWindowEvent({kind});
    EXPECT_EQ(display->textureGeneration(), generation + 1);
    std::vector<uint32_t> output;
    DisplaySize size;
    ASSERT_TRUE(display->readOutput(&output, &size));
    EXPECT_EQ(at(output, size, 0, 0), 0xFF000000u);
    EXPECT_EQ(at(output, size, 320, 240), 0xFFFC0000u);
  }
}

TEST_F(DisplaySdlTest, PaletteChangeRecoloursTheWindowAtOnce) {
  std::unique_ptr<SdlDisplay> display = open({640, 480});
  ASSERT_NE(display, nullptr);
  presentRedFrame(*display);
  const uint8_t blue[] = {0, 0, 63};
  display->setPaletteEntries(100, 1, blue);
  std::vector<uint32_t> output;
  DisplaySize size;
  ASSERT_TRUE(display->readOutput(&output, &size));
  EXPECT_EQ(at(output, size, 320, 240), 0xFF0000FCu);
}

} // namespace
