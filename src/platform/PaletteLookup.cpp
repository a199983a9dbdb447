/*
 * Keeps two parallel tables: the colours as set and the packed words derived from them. Changes go
 * into the first, and refresh then rebuilds the affected words from it, so gamma always starts
 * from the unmodified colour and does not build up over repeated calls. Leaving movie mode writes
 * the static entries into both tables directly.
 */
#include "platform/PaletteLookup.h"

#include "platform/StaticColours.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Built once, on the first call, so refresh needs a lookup instead of a pow. 0 and 255 map to
// themselves.
const std::array<uint8_t, 256>& gammaTable() {
  static const std::array<uint8_t, 256> table = [] {
    std::array<uint8_t, 256> built{};
    for (int i = 0; i < 256; ++i) {
      built[i] = static_cast<uint8_t>(std::lround(255.0 * std::pow(i / 255.0, 1.0 / 1.5)));
    }
    return built;
  }();
  return table;
}

uint32_t packArgb(uint8_t red, uint8_t green, uint8_t blue) {
  return 0xFF000000u | static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | blue;
}

} // namespace

uint8_t gammaColorTranslation(uint8_t value) { return gammaTable()[value]; }

PaletteLookup::PaletteLookup() {
  for (auto& entry : colours_) {
    entry[0] = entry[1] = entry[2] = 0;
  }
  for (const StaticColour& fixed : staticColours) {
    colours_[fixed.index][0] = fixed.red;
    colours_[fixed.index][1] = fixed.green;
    colours_[fixed.index][2] = fixed.blue;
  }
  refresh(0, 255);
}

int32_t PaletteLookup::setEntries(int32_t first, int32_t count, const uint8_t* rgb, bool sixBit) {
  if (rgb == nullptr || count <= 0) {
    return 0;
  }
  const int64_t low = movieMode_ ? 0 : firstGameColour;
  const int64_t high = movieMode_ ? 255 : lastGameColour;
  const int64_t begin = std::max<int64_t>(first, low);
  // Computed in 64 bits because first + count - 1 could overflow int32.
  const int64_t end = std::min<int64_t>(int64_t{first} + count - 1, high);
  if (begin > end) {
    return 0;
  }
  // Skips the triplets of dropped entries: outside movie mode, first 5 and count 10 give begin 10
  // and end 14, so reading starts at rgb + 15 and 5 is returned.
  const uint8_t* source = rgb + (begin - first) * 3;
  for (int64_t index = begin; index <= end; ++index) {
    for (int component = 0; component < 3; ++component) {
      const uint8_t value = *source++;
      colours_[index][component] =
          sixBit ? static_cast<uint8_t>(std::min<int>(value, 63) * 4) : value;
    }
  }
  refresh(static_cast<int32_t>(begin), static_cast<int32_t>(end));
  return static_cast<int32_t>(end - begin + 1);
}

void PaletteLookup::setGammaLevel(int32_t level) {
  gammaLevel_ = std::clamp(level, 0, maxGammaLevel);
  refresh(firstGameColour, lastGameColour);
}

void PaletteLookup::setMovieMode(bool on) {
  if (movieMode_ == on) {
    return;
  }
  movieMode_ = on;
  if (!on) {
    for (const StaticColour& fixed : staticColours) {
      colours_[fixed.index][0] = fixed.red;
      colours_[fixed.index][1] = fixed.green;
      colours_[fixed.index][2] = fixed.blue;
      // Packed without gamma, as refresh does for these entries outside movie mode.
      table_[fixed.index] = packArgb(fixed.red, fixed.green, fixed.blue);
    }
  }
}

void PaletteLookup::refresh(int32_t first, int32_t last) {
  const auto& gamma = gammaTable();
  for (int32_t index = first; index <= last; ++index) {
    uint8_t shown[3] = {colours_[index][0], colours_[index][1], colours_[index][2]};
    // The static colours are the system's, not the game's: gamma never touches them.
    if (movieMode_ || !isStaticColourIndex(index)) {
      // Steps compound: level 2 takes 64 to 101 and then to 138.
      for (int step = 0; step < gammaLevel_; ++step) {
        for (uint8_t& component : shown) {
          component = gamma[component];
        }
      }
    }
    table_[index] = packArgb(shown[0], shown[1], shown[2]);
  }
}
