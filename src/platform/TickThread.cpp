#include "platform/TickThread.h"

TickThread::TickThread(std::chrono::milliseconds period)
    : period_(period.count() > 0 ? period : defaultPeriod) {}

TickThread::~TickThread() { stop(); }

bool TickThread::start(std::function<void()> callback) {
  if (!callback) {
    return false;
  }
  if (thread_.joinable()) {
    bool stopping = false;
    {
      std::lock_guard<std::mutex> guard(mutex_);
      stopping = stopAsked_;
    }
    // Only a thread already asked to stop (from its own callback) can be joined here.
    if (!stopping || thread_.get_id() == std::this_thread::get_id()) {
      return false;
    }
    thread_.join();
  }
  callback_ = std::move(callback);
  {
    std::lock_guard<std::mutex> guard(mutex_);
    stopAsked_ = false;
  }
  ticks_ = 0;
  running_ = true;
  thread_ = std::thread(&TickThread::run, this);
  return true;
}

void TickThread::stop() {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    stopAsked_ = true;
  }
  wake_.notify_all();
  if (!thread_.joinable()) {
    return;
  }
  if (thread_.get_id() == std::this_thread::get_id()) {
    return; // joining itself would never end; the next start or stop joins it
  }
  // The join waits for a tick under way: the thread checks for the stop only between ticks.
  thread_.join();
}

void TickThread::run() {
  auto next = std::chrono::steady_clock::now() + period_;
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    if (wake_.wait_until(lock, next, [this] { return stopAsked_; })) {
      break;
    }
    lock.unlock();
    inTick_ = true;
    callback_();
    inTick_ = false;
    ++ticks_;
    lock.lock();
    next += period_;
    const auto now = std::chrono::steady_clock::now();
    if (next <= now) {
      next = now + period_ - (now - next) % period_;
    }
  }
  running_ = false;
}
