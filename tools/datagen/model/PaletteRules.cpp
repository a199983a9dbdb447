/*
 * Holds the palette limits in one place and applies them in two ways: nearestAllowed() picks a
 * usable entry for a wanted colour, and paletteViolation() checks a finished picture and returns
 * the first breach as text. Both ask forbiddenOpaque() and inTeamRamp(), so a changed limit
 * reaches the picker and the check together.
 */
#include "PaletteRules.h"

#include <limits>

#include "../SamplePalette.h"

bool forbiddenOpaque(uint8_t index, bool waterTile) {
  if (index == 0 || index <= 9 || index >= 246)
    return true;
  if (index >= waterCycleStart && index < waterCycleStart + waterCycleLength)
    return !waterTile;
  return index == glowRow || index == brightenRow || index == shadowRow || index == fireGlowRow;
}

bool inTeamRamp(uint8_t index) {
  return index >= teamRampStart && index < teamRampStart + teamRampLength;
}

uint8_t nearestAllowed(int32_t red, int32_t green, int32_t blue) {
  const VFX_RGB* palette = samplePalette();
  int64_t best = std::numeric_limits<int64_t>::max();
  uint8_t found = 10;
  for (int32_t i = 0; i < 256; ++i) {
    const uint8_t index = static_cast<uint8_t>(i);
    if (forbiddenOpaque(index, false) || inTeamRamp(index))
      continue;
    // Palette parts are multiplied by 4 to meet the 8-bit arguments. On equal distances the lower
    // index stays, since only a smaller distance replaces it.
    const int64_t dr = palette[i].r * 4 - red, dg = palette[i].g * 4 - green,
                  db = palette[i].b * 4 - blue;
    const int64_t d = dr * dr + dg * dg + db * db;
    if (d < best) {
      best = d;
      found = index;
    }
  }
  return found;
}

std::string paletteViolation(const std::vector<uint8_t>& pixels, const std::vector<bool>& team,
                             bool painted, bool waterTile) {
  for (size_t i = 0; i < pixels.size(); ++i) {
    const uint8_t p = pixels[i];
    if (p == clearColour)
      continue;
    if (forbiddenOpaque(p, waterTile))
      return "pixel " + std::to_string(i) + " uses the reserved entry " + std::to_string(p);
    if (!painted)
      continue;
    // A pixel past the end of a short `team` counts as off the team surface.
    const bool isTeam = i < team.size() && team[i];
    if (inTeamRamp(p) && !team.empty() && !isTeam)
      return "pixel " + std::to_string(i) + " uses the team ramp off a team surface";
    if (isTeam && !inTeamRamp(p))
      return "team pixel " + std::to_string(i) + " is outside the team ramp";
  }
  return "";
}
