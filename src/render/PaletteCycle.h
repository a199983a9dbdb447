#pragma once
// The colour cycling of the water: entries 216 to 223 take, in turn, the colours of eight
// fixed palette entries, one step every "CycleLength" seconds of the running scenario, while
// the player's "PaletteCycle" preference is on. `cycleColors` is the per-frame callback that
// the user initialisation registers.
//
// The cycling reads its two settings from their owners every frame through the pointers below,
// so a preference changed on screen or a scenario coming or going takes effect at once.

#include <cstdint>

inline constexpr int32_t waterFirstEntry = 216;
inline constexpr int32_t waterEntries = 8;
// The entries whose colours the water takes, in cycle order.
inline constexpr uint8_t WaterMagicColors[waterEntries] = {90, 89, 90, 91, 93, 92, 91, 89};

struct ColorCycleSources {
  // The running scenario's "CycleLength" in seconds; null while no scenario exists.
  const float* cycleLength = nullptr;
  // The application's "PaletteCycle" preference; 0 (or null) stops the cycling.
  const int32_t* paletteCycle = nullptr;
};
extern ColorCycleSources colorCycleSources;

class ColorCycle {
public:
  // One frame: the first call only notes the time; later calls step the water colours of
  // gamePalette once more than the cycle length has passed since the last step.
  void run(const ColorCycleSources& sources);

  int32_t currentMagic = 0; // the cycle phase, 0 to 7

private:
  bool started = false;
  int64_t lastStep = 0; // milliseconds of the GUI clock
};

extern ColorCycle colorCycle;

// The per-frame callback: colorCycle.run(colorCycleSources).
void cycleColors();
