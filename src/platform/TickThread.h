#pragma once
// The one thread of the program's own timing work: it calls a callback every period (50 ms,
// 20 times a second) on the steady clock. A late tick does not bring a burst of catch-up ticks:
// the schedule moves on to the next period still ahead. The callback must not call SDL.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

class TickThread {
public:
  static constexpr std::chrono::milliseconds defaultPeriod{50};

  explicit TickThread(std::chrono::milliseconds period = defaultPeriod);
  ~TickThread(); // stops the thread
  TickThread(const TickThread&) = delete;
  TickThread& operator=(const TickThread&) = delete;

  // Starts ticking; false (and nothing changes) when already running or without a callback.
  bool start(std::function<void()> callback);

  // Ends the ticking: waits for a running tick to finish, then joins the thread. Called from
  // the callback itself it only asks the thread to end after this tick. The caller must not
  // hold a lock the callback waits for (MouseCritSec), or the two wait for each other.
  void stop();

  bool running() const { return running_; }

  // True while the callback runs; ticks completed since the start.
  bool inTick() const { return inTick_; }
  uint64_t ticks() const { return ticks_; }

private:
  void run();

  const std::chrono::milliseconds period_;
  std::function<void()> callback_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopAsked_ = false; // guarded by mutex_
  std::atomic<bool> running_{false};
  std::atomic<bool> inTick_{false};
  std::atomic<uint64_t> ticks_{0};
};
