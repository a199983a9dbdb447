#pragma once
// The monotonic clock of the program: milliseconds for timing GUI animations and timers, and a
// high-resolution counter with its frequency for measuring frames. Both only ever go forward
// and are unaffected by changes of the wall-clock time. Safe to call from any thread.
//
// Tests replace the whole clock with a FakeClock (setClockSource) to step time by hand; the GUI
// can also replace only its own millisecond source (gui/GuiClock.h).

#include <atomic>
#include <cstdint>

// Milliseconds since an arbitrary fixed point (the first reading of the clock).
int64_t clockMilliseconds();

// Counter ticks since the same point; clockFrequency() ticks make one second.
uint64_t clockCounter();
uint64_t clockFrequency();

// Waits at least `milliseconds` (nothing for zero or less); a fake clock only moves on.
void clockSleep(int64_t milliseconds);

// Where the readings come from.
class ClockSource {
public:
  virtual ~ClockSource() = default;
  virtual uint64_t counter() = 0;
  virtual uint64_t frequency() const = 0; // never 0
  virtual void sleep(int64_t milliseconds) = 0;
};

// Installs `source` (null puts the system clock back) and returns the one it replaces (null
// for the system clock). The source must outlive its installation.
ClockSource* setClockSource(ClockSource* source);

// A clock that moves only when told: by advance, by sleep, or by a fixed step after every
// counter reading (so code that waits by reading the counter comes to an end).
class FakeClock : public ClockSource {
public:
  explicit FakeClock(uint64_t frequency = 1000000);

  uint64_t counter() override;
  uint64_t frequency() const override { return frequency_; }
  void sleep(int64_t milliseconds) override;

  void advanceCounts(uint64_t counts) { now_ += counts; }
  void advanceMilliseconds(int64_t milliseconds);
  void setStepPerReading(uint64_t counts) { step_ = counts; }

  // Total milliseconds asked for through sleep.
  int64_t sleptMilliseconds() const { return slept_; }

private:
  const uint64_t frequency_;
  std::atomic<uint64_t> now_{0};
  std::atomic<uint64_t> step_{0};
  std::atomic<int64_t> slept_{0};
};
