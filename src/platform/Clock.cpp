#include "platform/Clock.h"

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

} // namespace

uint64_t clockCounter() {
  const uint64_t start = origin();
  return monotonicNanoseconds() - start;
}

uint64_t clockFrequency() { return nanosecondsPerSecond; }

int64_t clockMilliseconds() { return static_cast<int64_t>(clockCounter() / 1000000u); }
