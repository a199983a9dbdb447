// The fade to black before a whole new palette is shown.

#include <algorithm>
#include <cstdint>

#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/PaletteLookup.h"
#include "platform/StaticColours.h"
#include "render/PaletteDisplay.h"

namespace {

constexpr int32_t fadedEntries = lastGameColour - firstGameColour + 1;
// Each pass lasts at least 1/256 second and the passes' steps add up to 256, so the fade
// takes about one second at any speed: a slow pass takes a larger step.
constexpr int32_t fadeTotal = 256;

} // namespace

void DisplayPalette::fadeDownCurrentPalette() {
  if (screen == nullptr || !screen->ready())
    return;
  const PaletteLookup& copy = screen->lookup();
  if (copy.colour(firstGameColour)[0] == 0)
    return;

  // The fade works on the colours as set, without the brightness level; the level comes back
  // once the entries are black.
  const int32_t keptLevel = screen->gammaLevel();
  if (keptLevel != 0)
    screen->setGammaLevel(0);

  const uint64_t frequency = clockFrequency();
  const uint64_t passLength = std::max<uint64_t>(frequency / fadeTotal, 1);
  int32_t step = 1;
  int32_t total = 0;
  uint8_t colours[fadedEntries * 3];
  for (;;) {
    const uint64_t passStart = clockCounter();
    for (int32_t i = 0; i < fadedEntries; ++i)
      for (int32_t c = 0; c < 3; ++c) {
        const int32_t value = copy.colour(static_cast<uint8_t>(firstGameColour + i))[c];
        colours[i * 3 + c] = static_cast<uint8_t>(std::max(value - step, 0));
      }
    screen->setPaletteEntries8(firstGameColour, fadedEntries, colours);
    total += step;
    uint64_t elapsed = clockCounter() - passStart;
    while (elapsed < passLength) {
      clockSleep(1);
      elapsed = clockCounter() - passStart;
    }
    if (total >= fadeTotal)
      break;
    // Never below 1: a pass measured at just under 1/256 second must still move the fade on.
    step = static_cast<int32_t>(
        std::clamp<uint64_t>(elapsed * fadeTotal / frequency, 1, uint64_t(fadeTotal)));
  }

  if (keptLevel != 0)
    screen->setGammaLevel(keptLevel);
}
