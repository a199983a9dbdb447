/*
 * Reads time and sleeps through the system's monotonic clock, or through a ClockSource while one
 * is installed. Each call loads the installed pointer afresh, so a swap takes effect at the next
 * call, and counters read before and after it need not share a starting point or frequency.
 * FakeClock's sleep moves its counter on instead of waiting.
 */
#include "platform/Clock.h"

#include <cerrno>
#include <time.h>

namespace {

constexpr uint64_t nanosecondsPerSecond = 1000000000u;

uint64_t monotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * nanosecondsPerSecond +
         static_cast<uint64_t>(now.tv_nsec);
}

// Readings count from the first call, so they stay small numbers.
uint64_t origin() {
  static const uint64_t start = monotonicNanoseconds();
  return start;
}

std::atomic<ClockSource*> installed{nullptr};

// counts x 1000 / frequency without overflowing for any 64-bit count.
int64_t countsToMilliseconds(uint64_t counts, uint64_t frequency) {
  // With a frequency of 3, 10 counts give 3 x 1000 + 1 x 1000 / 3 = 3333.
  return static_cast<int64_t>(counts / frequency * 1000u + counts % frequency * 1000u / frequency);
}

} // namespace

uint64_t clockCounter() {
  if (ClockSource* source = installed.load()) {
    return source->counter();
  }
  // The start must be read before the current time: on the first call the other order could make
  // it the later one and wrap the unsigned difference.
  const uint64_t start = origin();
  return monotonicNanoseconds() - start;
}

uint64_t clockFrequency() {
  if (ClockSource* source = installed.load()) {
    return source->frequency();
  }
  return nanosecondsPerSecond;
}

int64_t clockMilliseconds() {
  if (ClockSource* source = installed.load()) {
    return countsToMilliseconds(source->counter(), source->frequency());
  }
  return static_cast<int64_t>(clockCounter() / 1000000u);
}

void clockSleep(int64_t milliseconds) {
  if (milliseconds <= 0) {
    return;
  }
  if (ClockSource* source = installed.load()) {
    source->sleep(milliseconds);
    return;
  }
  timespec wait{static_cast<time_t>(milliseconds / 1000),
                static_cast<long>(milliseconds % 1000 * 1000000)};
  // A signal ends nanosleep early; the rest is slept again.
  while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

ClockSource* setClockSource(ClockSource* source) { return installed.exchange(source); }

FakeClock::FakeClock(uint64_t frequency) : frequency_(frequency != 0 ? frequency : 1) {}

// Returns the value from before the step is added, so the step shows only in the next reading.
uint64_t FakeClock::counter() { return now_.fetch_add(step_.load()); }

void FakeClock::sleep(int64_t milliseconds) {
  if (milliseconds <= 0) {
    return;
  }
  slept_ += milliseconds;
  advanceMilliseconds(milliseconds);
}

void FakeClock::advanceMilliseconds(int64_t milliseconds) {
  if (milliseconds <= 0) {
    return;
  }
  const uint64_t ms = static_cast<uint64_t>(milliseconds);
  // Whole seconds and the remainder are converted apart to keep the products small: 1500 ms at
  // frequency 1000 adds 1000 + 500.
  now_ += ms / 1000u * frequency_ + ms % 1000u * frequency_ / 1000u;
}
