/*
 * Plays a sample movie in its window on a fake clock and checks the picture, the end of the movie
 * and the clean-up. Time moves by hand and UpdateDisplay draws each pass, so the number of passes
 * until the window goes is exact. The globals indeoWindow, indeoWindowPointer and movieOver show
 * the state between passes.
 */
#include <gtest/gtest.h>

#include "gui/GuiTestSupport.h"
#include "gui/ScreenTestSupport.h"
#include "platform/Clock.h"
#include "sound/renderer/aIndeoWindow.h"

namespace {

using screentest::ScreenFixture;

constexpr int64_t frameMs = 67; // a little over the sample's 15 frames a second

class IndeoWindowTest : public ScreenFixture {
protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    installMovieWindowHooks();
    setClockSource(&clock);
    movieOver = 0;
  }
  void TearDown() override {
    // The movie is closed while the fake clock and the screen still exist. After a movie has run
    // out, indeoWindow is already null here.
    closeMovieWindow(indeoWindow);
    setClockSource(nullptr);
    ScreenFixture::TearDown();
  }
  static std::string sample() {
    return (guitest::sampleDataFolder() / "data" / "movies" / "sample.avi").string();
  }

  FakeClock clock{1000};
};

} // namespace

TEST_F(IndeoWindowTest, PlaysCentredBetweenBlackBarsUntilTheLastFrame) {
  ASSERT_EQ(startIndeoMovie(sample().c_str(), 0xFE000, nullptr, 1, 0), 0);
  ASSERT_NE(indeoWindow, nullptr);
  EXPECT_EQ(indeoWindowPointer, indeoWindow);
  EXPECT_TRUE(screenDisplay()->movieMode());
  EXPECT_EQ(indeoWindow->findObject(320, 240), nullptr);
  const RECT& video = indeoWindowPointer->videoRect();
  // The bars are equal: 64 + 352 + 64 = 480 lines.
  EXPECT_EQ(video.top, 64);
  EXPECT_EQ(video.bottom - video.top, 352);
  EXPECT_EQ(video.right - video.left, 640);

  UpdateDisplay(0, 0, 0, 0, 0);
  // Black above line 64 and from line 416 on; the bright square of the first frame at
  // (40..103, 144..207) of the movie, so at 64 lines lower on the screen.
  EXPECT_EQ(capture().pixel(320, 63) & 0xFFFFFF, 0u);
  EXPECT_EQ(capture().pixel(320, 416) & 0xFFFFFF, 0u);
  EXPECT_NE(capture().pixel(320, 64) & 0xFFFFFF, 0u);
  const uint32_t square = capture().pixel(70, 176 + 64);
  EXPECT_GT(((square >> 16) & 0xFF) + ((square >> 8) & 0xFF) + (square & 0xFF), 3u * 180);

  // The UpdateDisplay call above was the first pass. The limit of 200 ends the loop if the movie
  // does not.
  int32_t passes = 1;
  while (indeoWindow != nullptr && passes < 200) {
    ASSERT_EQ(movieOver, 0) << "the end came before the last frame";
    clock.advanceMilliseconds(frameMs);
    UpdateDisplay(0, 0, 0, 0, 0);
    ++passes;
  }
  // After 44 steps 2948 ms have passed, just beyond the 2933 ms at which the 45th frame is due.
  EXPECT_EQ(passes, 45); // the window goes with the pass that showed the 45th frame
  EXPECT_EQ(movieOver, -1);
  EXPECT_EQ(indeoWindowPointer, nullptr);
}

TEST_F(IndeoWindowTest, AMovieThatCannotBeOpenedLeavesNoWindow) {
  EXPECT_EQ(startIndeoMovie("data\\movies\\missing.avi", 0xFE000, nullptr, 1, 0), -1);
  EXPECT_EQ(indeoWindow, nullptr);
  EXPECT_EQ(indeoWindowPointer, nullptr);
  EXPECT_EQ(screenWindow->numberOfChildren(), 0);
  EXPECT_FALSE(screenDisplay()->movieMode());
}

TEST_F(IndeoWindowTest, DestroyRunsTwiceAndTheDisplayEndsIt) {
  ASSERT_EQ(startIndeoMovie(sample().c_str(), 0, nullptr, 0, 0), 0);
  aIndeoWindow* window = indeoWindowPointer;
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(indeoWindow, nullptr); // not made the video window
  // The second call must find nothing left to do. The test deletes the window itself, since
  // indeoWindow does not hold it for TearDown.
  window->destroy();
  window->destroy();
  EXPECT_EQ(window->movie(), nullptr);
  EXPECT_EQ(indeoWindowPointer, nullptr);
  delete window;
  VideoManagerShutDown();
  EXPECT_EQ(VideoManagerInit(), 0);
}
