/*
 * Steps a small colour cycle by wall time: once the interval has passed, eight colours are
 * gathered from gamePalette, handed to Palette::tweakPalette, and the same entries are then
 * animated.
 */
#include "render/PaletteCycle.h"

#include "gui/GuiClock.h"
#include "render/Palette.h"

ColorCycleSources colorCycleSources;
ColorCycle colorCycle;

void ColorCycle::run(const ColorCycleSources& sources) {
  const int64_t now = guiMilliseconds();
  if (!started) {
    started = true;
    lastStep = now;
  }
  if (sources.cycleLength == nullptr)
    return;
  if (static_cast<double>(now - lastStep) <= static_cast<double>(*sources.cycleLength) * 1000.0)
    return;
  // Taken before the preference is tested, so time spent switched off does not build up. A long
  // frame also gives one step, not several.
  lastStep = now;
  if (sources.paletteCycle == nullptr || *sources.paletteCycle == 0 || gamePalette == nullptr ||
      gamePalette->colors == nullptr)
    return;
  uint8_t water[waterEntries * 3];
  for (int32_t i = 0; i < waterEntries; ++i) {
    // At phase 3, entry 216 takes the colour of entry 91 and entry 217 that of entry 93.
    const uint8_t* source = gamePalette->colors + WaterMagicColors[(currentMagic + i) % 8] * 3;
    water[i * 3] = source[0];
    water[i * 3 + 1] = source[1];
    water[i * 3 + 2] = source[2];
  }
  Palette::tweakPalette(waterFirstEntry, waterEntries, water);
  currentMagic = (currentMagic + 1) % waterEntries;
  gamePalette->animate(waterFirstEntry, waterEntries);
}

void cycleColors() { colorCycle.run(colorCycleSources); }
