#pragma once
// The display's palette: the 256 colours as the game last set them (8 bits a component) and
// the ARGB words the frame is converted through. Gamma and the static colours are applied on
// the way from the first to the second, so the game's own colours are never lost to them.

#include <cstdint>

// Brightens one 8-bit component for one gamma step: round(255 x (value / 255)^(1 / 1.5)).
uint8_t gammaColorTranslation(uint8_t value);

inline constexpr int32_t maxGammaLevel = 3;

class PaletteLookup {
public:
  PaletteLookup();

  // Sets entries first .. first + count - 1 from red, green, blue triplets, 6-bit ones
  // multiplied by 4 (a value above 63 counts as 63). Entries outside 0 to 255 are dropped;
  // outside movie mode the range is narrowed to 10 to 245, the colours moving with it.
  // Returns the number of entries changed.
  int32_t setEntries(int32_t first, int32_t count, const uint8_t* rgb, bool sixBit);

  // 0 to 3 gamma steps (clamped) for entries 10 to 245 and every entry set afterwards.
  void setGammaLevel(int32_t level);
  int32_t gammaLevel() const { return gammaLevel_; }

  // In movie mode every entry may be set; leaving it puts the static colours back.
  void setMovieMode(bool on);
  bool movieMode() const { return movieMode_; }

  // The shown colour of an entry, 0xFFRRGGBB, and the whole table of 256.
  uint32_t argb(uint8_t index) const { return table_[index]; }
  const uint32_t* table() const { return table_; }

  // The colour last set for an entry, before gamma (8 bits a component, red first).
  const uint8_t* colour(uint8_t index) const { return colours_[index]; }

private:
  void refresh(int32_t first, int32_t last);

  uint8_t colours_[256][3];
  uint32_t table_[256];
  int32_t gammaLevel_ = 0;
  bool movieMode_ = false;
};
