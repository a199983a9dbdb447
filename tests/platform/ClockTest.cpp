/*
 * Checks the clock functions against a fake whose time moves on request, and then the system clock
 * itself. The clock source is shared by the whole process, so a test that installs a fake must put
 * the system clock back before that fake is destroyed.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/Clock.h"

namespace {

// Installs a fake for one test and always puts the system clock back.
class FakeClockTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(setClockSource(&fake), nullptr); }
  void TearDown() override { setClockSource(nullptr); }

  // A million counts a second makes 1000 counts one millisecond.
  FakeClock fake{1000000};
};

TEST_F(FakeClockTest, ReadingsFollowTheFake) {
  EXPECT_EQ(clockFrequency(), 1000000u);
  EXPECT_EQ(clockCounter(), 0u);
  EXPECT_EQ(clockMilliseconds(), 0);
  fake.advanceMilliseconds(1500);
  EXPECT_EQ(clockCounter(), 1500000u);
  EXPECT_EQ(clockMilliseconds(), 1500);
  fake.advanceCounts(999);
  EXPECT_EQ(clockMilliseconds(), 1500); // whole milliseconds only
  clockSleep(17);
  EXPECT_EQ(clockMilliseconds(), 1517);
  EXPECT_EQ(fake.sleptMilliseconds(), 17);
  // A negative sleep is ignored: it neither moves the time nor counts as slept.
  clockSleep(-5);
  EXPECT_EQ(fake.sleptMilliseconds(), 17);
}

TEST_F(FakeClockTest, StepPerReadingEndsAWaitOnTheCounter) {
  // Waiting 1/256 s by reading the counter, as the palette fade does.
  fake.setStepPerReading(1000);
  const uint64_t start = clockCounter();
  int readings = 0;
  // Without the step per reading the fake would stand still and this loop would not end.
  while (clockCounter() - start < clockFrequency() / 256) {
    ++readings;
  }
  EXPECT_EQ(readings, 3); // 1000, 2000, 3000 are short of 3906; 4000 is not
}

TEST(ClockTest, MillisecondsOfLargeCountsDoNotOverflow) {
  // Results are cut, not rounded: 2 counts at 3 a second are 666.67 ms and read 666.
  const struct {
    uint64_t frequency, counts;
    int64_t milliseconds;
  } cases[] = {
      {3, 3, 1000},
      {3, 1, 333},
      {3, 2, 666},
      {1000000000u, 9000000000000000000u, 9000000000000}, // counts x 1000 would not fit
      {1000000u, 0x7FFFFFFFFFFFFFFFu, 9223372036854775},
  };
  for (const auto& c : cases) {
    FakeClock fake(c.frequency);
    fake.advanceCounts(c.counts);
    setClockSource(&fake);
    EXPECT_EQ(clockMilliseconds(), c.milliseconds) << c.counts;
    setClockSource(nullptr);
  }
}

TEST(ClockTest, SystemClockMovesForwardAtItsFrequency) {
  ASSERT_EQ(setClockSource(nullptr), nullptr);
  EXPECT_EQ(clockFrequency(), 1000000000u);
  const uint64_t before = clockCounter();
  const int64_t beforeMs = clockMilliseconds();
  clockSleep(20);
  // Just a lower bound, since a sleep may last longer than asked.
  EXPECT_GE(clockCounter() - before, 20000000u);
  EXPECT_GE(clockMilliseconds() - beforeMs, 20);
}

} // namespace
