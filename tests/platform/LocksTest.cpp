/*
 * Checks that the mouse and sound locks are two distinct recursive mutexes, each open to repeated
 * entry by its holder and closed to other threads.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "platform/Locks.h"

namespace {

TEST(LocksTest, ReenteredOnOneThreadAndExclusiveAcrossThreads) {
  for (std::recursive_mutex* lock : {&MouseCritSec(), &SoundCritSec()}) {
    std::lock_guard<std::recursive_mutex> outer(*lock);
    ASSERT_TRUE(lock->try_lock()); // the holder may enter again
    lock->unlock();
    bool otherGotIt = true;
    // The attempt needs its own thread, since the holder's would succeed.
    std::thread([&] {
      otherGotIt = lock->try_lock();
      if (otherGotIt) {
        lock->unlock();
      }
    }).join();
    EXPECT_FALSE(otherGotIt);
  }
  EXPECT_EQ(&MouseCritSec(), &MouseCritSec());
  EXPECT_NE(&MouseCritSec(), &SoundCritSec());
}

} // namespace
