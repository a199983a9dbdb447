#pragma once
// The monotonic clock of the program: milliseconds for timing GUI animations and timers, and a
// high-resolution counter with its frequency for measuring frames. Both only ever go forward
// and are unaffected by changes of the wall-clock time. Safe to call from any thread.
//
// Tests that need a clock of their own replace the GUI's millisecond source (gui/GuiClock.h)
// rather than this one, so the platform clock stays a plain reading of the system.

#include <cstdint>

// Milliseconds since an arbitrary fixed point (the first call of any function here).
int64_t clockMilliseconds();

// Counter ticks since the same point; clockFrequency() ticks make one second.
uint64_t clockCounter();
uint64_t clockFrequency();
