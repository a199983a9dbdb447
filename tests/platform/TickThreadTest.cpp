/*
 * Checks when a background thread's repeated callback starts and stops, including a stop from
 * inside the callback and one by destruction. Counters and flags are atomic because the callback
 * writes them while the test thread reads them. Progress is awaited through eventually; a fixed
 * sleep after a stop gives a late tick the chance to show itself.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/TickThread.h"

namespace {

using namespace std::chrono_literals;

// Waits (at most a few seconds) until `done` holds.
template <typename Condition> bool eventually(Condition done) {
  const auto limit = std::chrono::steady_clock::now() + 5s;
  // The condition is tested before the time limit, so one that already holds returns at once.
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) {
      return false;
    }
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

TEST(TickThreadTest, TicksUntilStoppedAndNotAfter) {
  TickThread thread(5ms);
  std::atomic<int> calls{0};
  ASSERT_TRUE(thread.start([&] { ++calls; }));
  EXPECT_TRUE(thread.running());
  EXPECT_FALSE(thread.start([] {})); // one thread at a time
  ASSERT_TRUE(eventually([&] { return calls >= 3; }));
  thread.stop();
  EXPECT_FALSE(thread.running());
  const int stoppedAt = calls;
  EXPECT_EQ(thread.ticks(), static_cast<uint64_t>(stoppedAt));
  std::this_thread::sleep_for(30ms);
  EXPECT_EQ(calls, stoppedAt);
  thread.stop(); // a second stop is harmless
}

TEST(TickThreadTest, StopWaitsForTheRunningTick) {
  TickThread thread(1ms);
  std::atomic<bool> entered{false};
  std::atomic<bool> finished{false};
  ASSERT_TRUE(thread.start([&] {
    // exchange returns the old value, so only the first tick goes on to the long sleep and later
    // ones return immediately.
    if (entered.exchange(true)) {
      return;
    }
    std::this_thread::sleep_for(100ms);
    finished = true;
  }));
  // The flag is set before the 100 ms sleep, so the checks below meet the first tick while it is
  // still running.
  ASSERT_TRUE(eventually([&] { return entered.load(); }));
  EXPECT_TRUE(thread.inTick());
  thread.stop();
  EXPECT_TRUE(finished);
  EXPECT_FALSE(thread.inTick());
}

TEST(TickThreadTest, StopFromTheCallbackEndsAfterThatTickAndCanStartAgain) {
  TickThread thread(1ms);
  std::atomic<int> calls{0};
  ASSERT_TRUE(thread.start([&] {
    ++calls;
    // The callback can't wait for its own thread to finish, so the test waits for running() to
    // turn false before it reads the count.
    thread.stop();
  }));
  ASSERT_TRUE(eventually([&] { return !thread.running(); }));
  EXPECT_EQ(calls, 1);

  std::atomic<int> second{0};
  ASSERT_TRUE(thread.start([&] { ++second; }));
  ASSERT_TRUE(eventually([&] { return second >= 2; }));
  thread.stop();
}

TEST(TickThreadTest, NeedsACallbackAndStopsWhenDestroyed) {
  // Declared outside the block so that it outlives the thread whose callback refers to it.
  std::atomic<int> calls{0};
  {
    TickThread thread(1ms);
    EXPECT_FALSE(thread.start(nullptr));
    EXPECT_FALSE(thread.running());
    ASSERT_TRUE(thread.start([&] { ++calls; }));
    ASSERT_TRUE(eventually([&] { return calls >= 1; }));
  }
  const int stoppedAt = calls;
  std::this_thread::sleep_for(10ms);
  EXPECT_EQ(calls, stoppedAt);
}

} // namespace
