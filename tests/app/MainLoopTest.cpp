/*
 * Drives beginFrame and endFrame with a fake clock and compares the timing globals they leave
 * behind, then checks how an environment variable becomes a frame count. The clock runs at
 * 1,000,000 counts per second, so one count is one microsecond.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/MainLoop.h"
#include "gui/EventRouter.h"
#include "platform/Clock.h"

namespace {

class FrameTiming : public ::testing::Test {
protected:
  void SetUp() override {
    previous = setClockSource(&clock);
    countsPerSecond = clock.frequency();
    resetFrameTiming();
  }
  void TearDown() override {
    // The installed clock is a member of this fixture, so the old source must be back before the
    // fixture is destroyed.
    setClockSource(previous);
    lockFrameRate = 0;
    countsPerSecond = 0;
    resetFrameTiming();
  }

  // One frame of `counts` counter ticks.
  void frame(uint64_t counts) {
    beginFrame();
    clock.advanceCounts(counts);
    endFrame();
  }

  FakeClock clock{1000000};
  ClockSource* previous = nullptr;
};

TEST_F(FrameTiming, MeasuresFramesAndPadsShortOnesWhileLocked) {
  struct Case {
    int32_t lock;
    uint64_t microseconds;
    int64_t sleep;
    float length;
    float rate;
  };
  // In the second case 20000 us are 20 whole milliseconds, so 67 - 20 = 47 are slept, and the
  // results become exactly 1/15 and 15.
  const Case cases[] = {
      {0, 20000, 0, 0.02f, 50.0f},             // unlocked: as measured
      {-1, 20000, 47, 1.0f / 15.0f, 15.0f},    // locked: padded to 67 ms
      {-1, 66500, 1, 1.0f / 15.0f, 15.0f},     // 66 whole milliseconds: one more
      {-1, 67000, 0, 0.067f, 1000.0f / 67.0f}, // 67 ms or more keeps its values
      {-1, 80000, 0, 0.08f, 12.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lock " << c.lock << ", " << c.microseconds << " us");
    lockFrameRate = c.lock;
    // The slept total grows from case to case, so only the difference belongs to this frame.
    const int64_t sleptBefore = clock.sleptMilliseconds();
    frame(c.microseconds);
    EXPECT_EQ(clock.sleptMilliseconds() - sleptBefore, c.sleep);
    EXPECT_FLOAT_EQ(frameLength, c.length);
    EXPECT_FLOAT_EQ(frameRate, c.rate);
    // The padding is not part of this span: it stays 20000 even when 47 ms were slept.
    EXPECT_EQ(stopTime - prevStart, c.microseconds);
  }
}

TEST_F(FrameTiming, AnEmptyFrameCountsATenThousandthOfATick) {
  frame(0);
  EXPECT_FLOAT_EQ(frameLength, 0.0001f / 1000000.0f);
  EXPECT_FLOAT_EQ(frameRate, 1000000.0f / 0.0001f);

  lockFrameRate = -1;
  frame(0);
  EXPECT_EQ(clock.sleptMilliseconds(), 67);
  EXPECT_FLOAT_EQ(frameLength, 1.0f / 15.0f);
}

TEST_F(FrameTiming, StartsAtATwentiethOfASecond) {
  EXPECT_FLOAT_EQ(frameLength, 0.05f);
  EXPECT_FLOAT_EQ(frameRate, 20.0f);
}

TEST(ExitAfterFrames, TakesOnlyAPositiveWholeNumber) {
  struct Case {
    const char* value;
    int64_t frames;
  };
  const Case cases[] = {{"120", 120}, {"1", 1}, {"0", 0}, {"-3", 0},
                        {"12x", 0},   {"", 0},  {"x", 0}, {" 5", 0}};
  for (const Case& c : cases) {
    setenv(exitAfterFramesVariable, c.value, 1);
    EXPECT_EQ(exitAfterFrames(), c.frames) << '"' << c.value << '"';
  }
  unsetenv(exitAfterFramesVariable);
  // An unset variable counts like an unusable one.
  EXPECT_EQ(exitAfterFrames(), 0);
}

} // namespace
