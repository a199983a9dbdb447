#pragma once
// The millisecond clock the GUI times itself by (animation frames, later the timers). It
// reads the platform's monotonic clock unless a replacement is installed: tests install a
// fake to step time by hand. Main thread only.

#include <cstdint>

using GuiClockSource = int64_t (*)();

// Milliseconds from the installed source; never goes backward with the platform clock.
int64_t guiMilliseconds();

// Installs `source` (null puts the platform clock back) and returns the one it replaces (null
// when that was the platform clock).
GuiClockSource setGuiClock(GuiClockSource source);
