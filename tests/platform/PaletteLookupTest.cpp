/*
 * Checks how a 256-entry palette takes the game's colours while entries 0 to 9 and 246 to 255 hold
 * fixed ones outside movie mode. The helpers supply the expected pixels: rampArgb(i) is what
 * triplet i of rampPalette6 should look like after scaling by four, and staticArgb searches the
 * table of fixed colours. Tests that need a PaletteLookup build their own, so nothing carries over
 * between them, but within a test the mode or gamma level set earlier decides what the later
 * checks expect.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/PaletteLookup.h"
#include "platform/StaticColours.h"

namespace {

// Packs an opaque pixel with alpha 0xFF on top, then red, green and blue: argbOf(252, 4, 0) is
// 0xFFFC0400.
uint32_t argbOf(uint8_t red, uint8_t green, uint8_t blue) {
  return 0xFF000000u | uint32_t{red} << 16 | uint32_t{green} << 8 | blue;
}

// count triplets where entry i has red = i % 64, green = 63 - i % 64, blue = 32.
std::vector<uint8_t> rampPalette6(int count) {
  std::vector<uint8_t> colours;
  for (int i = 0; i < count; ++i) {
    colours.push_back(static_cast<uint8_t>(i % 64));
    colours.push_back(static_cast<uint8_t>(63 - i % 64));
    colours.push_back(32);
  }
  return colours;
}

// Mirrors rampPalette6 with each component already multiplied by four, so both must change
// together. For i = 70 the remainder is 6, giving red 24, green 57 * 4 = 228 and blue 32 * 4 =
// 128. The largest value, 63 * 4 = 252, still fits a byte.
uint32_t rampArgb(int i) {
  return argbOf(static_cast<uint8_t>(i % 64 * 4), static_cast<uint8_t>((63 - i % 64) * 4), 128);
}

// An index missing from the table records a failure and returns 0. That has alpha 0, so it can't
// equal a pixel from argbOf and a comparison with one fails too.
uint32_t staticArgb(uint8_t index) {
  for (const StaticColour& fixed : staticColours) {
    if (fixed.index == index) {
      return argbOf(fixed.red, fixed.green, fixed.blue);
    }
  }
  ADD_FAILURE() << "no static colour " << int{index};
  return 0;
}

TEST(StaticColoursTest, CoverExactlyTheTwentySystemEntries) {
  // One flag per palette entry, so an index listed twice in the table is caught on its second
  // visit.
  std::vector<bool> seen(256, false);
  for (const StaticColour& fixed : staticColours) {
    EXPECT_TRUE(isStaticColourIndex(fixed.index)) << int{fixed.index};
    EXPECT_FALSE(seen[fixed.index]) << int{fixed.index};
    seen[fixed.index] = true;
  }
  // Starts one below and ends one above the range of a byte, since the check takes an int and must
  // refuse both neighbours.
  for (int index = -1; index <= 256; ++index) {
    const bool expected = (index >= 0 && index <= 9) || (index >= 246 && index <= 255);
    EXPECT_EQ(isStaticColourIndex(index), expected) << index;
  }
  EXPECT_EQ(staticArgb(8), argbOf(192, 220, 192));
  EXPECT_EQ(staticArgb(9), argbOf(166, 202, 240));
  EXPECT_EQ(staticArgb(246), argbOf(255, 251, 240));
  EXPECT_EQ(staticArgb(247), argbOf(160, 160, 164));
}

TEST(PaletteLookupTest, GammaTranslationSpotValues) {
  const struct {
    // Both ends stay where they are, 0 and 255, while dark values rise the most in proportion,
    // such as 1 to 6.
    uint8_t in, out;
  } cases[] = {{0, 0}, {1, 6}, {16, 40}, {128, 161}, {254, 254}, {255, 255}};
  for (const auto& c : cases) {
    EXPECT_EQ(gammaColorTranslation(c.in), c.out) << int{c.in};
  }
  for (int value = 1; value < 256; ++value) { // a brightening, never a darkening
    EXPECT_GE(gammaColorTranslation(static_cast<uint8_t>(value)), value);
  }
}

TEST(PaletteLookupTest, StartsWithStaticColoursAndBlackElsewhere) {
  PaletteLookup lookup;
  for (int index = 0; index < 256; ++index) {
    const uint8_t entry = static_cast<uint8_t>(index);
    EXPECT_EQ(lookup.argb(entry), isStaticColourIndex(index) ? staticArgb(entry) : argbOf(0, 0, 0))
        << index;
  }
}

TEST(PaletteLookupTest, WholePaletteChangesOnlyGameEntriesOutsideMovies) {
  PaletteLookup lookup;
  const std::vector<uint8_t> colours = rampPalette6(256);
  // The return value counts the entries changed: 256 less the 20 fixed ones.
  EXPECT_EQ(lookup.setEntries(0, 256, colours.data(), true), 236);
  for (int index = 0; index < 256; ++index) {
    const uint8_t entry = static_cast<uint8_t>(index);
    EXPECT_EQ(lookup.argb(entry), isStaticColourIndex(index) ? staticArgb(entry) : rampArgb(index))
        << index;
  }
}

TEST(PaletteLookupTest, ClippedRangesKeepTheirColoursAligned) {
  // The colours move with a raised first entry, so entry 10 gets the 11th triplet.
  const struct {
    int32_t first, count;
    // Inclusive bounds of the entries that should change. With first = -20 and count = 40 the
    // range covers -20 to 19, of which only 10 to 19 are game entries, and entry 10 takes triplet
    // 10 - (-20) = 30. In the last case first + count doesn't fit in 32 bits, yet the range must
    // still end at 245.
    int32_t changedFirst, changedLast; // -1: nothing
  } cases[] = {
      {5, 10, 10, 14},   {240, 16, 240, 245}, {0, 10, -1, -1},   {246, 10, -1, -1},
      {-20, 40, 10, 19}, {100, 0, -1, -1},    {100, -5, -1, -1}, {200, 0x7FFFFFFF, 200, 245},
  };
  for (const auto& c : cases) {
    PaletteLookup lookup;
    // The buffer is held to 300 triplets because the largest count would need gigabytes; entries
    // 200 to 245 use just the first 46. A zero or negative count still gets one triplet, so the
    // pointer refers to real data.
    const std::vector<uint8_t> colours = rampPalette6(c.count > 0 ? std::min(c.count, 300) : 1);
    const int32_t changed = lookup.setEntries(c.first, c.count, colours.data(), true);
    // Both bounds are inclusive, hence the + 1: 240 to 245 makes 6 changed entries.
    EXPECT_EQ(changed, c.changedFirst < 0 ? 0 : c.changedLast - c.changedFirst + 1) << c.first;
    for (int index = 10; index <= 245; ++index) {
      const bool inRange = c.changedFirst >= 0 && index >= c.changedFirst && index <= c.changedLast;
      EXPECT_EQ(lookup.argb(static_cast<uint8_t>(index)),
                inRange ? rampArgb(index - c.first) : argbOf(0, 0, 0))
          << c.first << "," << c.count << " entry " << index;
    }
  }
}

TEST(PaletteLookupTest, SixBitValuesAreMultipliedByFourAndCappedAt63) {
  PaletteLookup lookup;
  // The same six bytes are read first as 6-bit and then as 8-bit colours. In the 6-bit reading 64,
  // 200 and 255 are capped to 63 before scaling, so all three become 252; 200 * 4 would overflow a
  // byte.
  const uint8_t colours[] = {63, 1, 0, 64, 200, 255};
  lookup.setEntries(100, 2, colours, true);
  EXPECT_EQ(lookup.argb(100), argbOf(252, 4, 0));
  EXPECT_EQ(lookup.argb(101), argbOf(252, 252, 252));
  lookup.setEntries(102, 2, colours, false); // 8-bit colours pass unchanged
  EXPECT_EQ(lookup.argb(102), argbOf(63, 1, 0));
  EXPECT_EQ(lookup.argb(103), argbOf(64, 200, 255));
}

TEST(PaletteLookupTest, MovieModeSetsEveryEntryUntilItEnds) {
  PaletteLookup lookup;
  lookup.setMovieMode(true);
  const std::vector<uint8_t> colours = rampPalette6(256);
  // Movie mode opens the fixed entries too, so all 256 count as changed.
  EXPECT_EQ(lookup.setEntries(0, 256, colours.data(), true), 256);
  for (int index = 0; index < 256; ++index) {
    EXPECT_EQ(lookup.argb(static_cast<uint8_t>(index)), rampArgb(index)) << index;
  }
  // Leaving movie mode brings the fixed colours back without another setEntries call, while the
  // game entries keep the movie's ramp.
  lookup.setMovieMode(false);
  for (int index = 0; index < 256; ++index) {
    const uint8_t entry = static_cast<uint8_t>(index);
    EXPECT_EQ(lookup.argb(entry), isStaticColourIndex(index) ? staticArgb(entry) : rampArgb(index))
        << index;
  }
}

TEST(PaletteLookupTest, GammaStepsApplyToGameEntriesAndKeepTheColours) {
  PaletteLookup lookup;
  const uint8_t grey[] = {16, 16, 16}; // 64 after multiplying by 4
  // Level 4 is tried to show that levels above 3 are held at 3.
  for (int level = 0; level <= 4; ++level) {
    lookup.setGammaLevel(level);
    lookup.setEntries(50, 1, grey, true);
    uint8_t expected = 64;
    // Each level is one more pass of the same translation over the previous result, so level 2
    // expects the translation of the translation of 64.
    for (int step = 0; step < std::min(level, 3); ++step) {
      expected = gammaColorTranslation(expected);
    }
    EXPECT_EQ(lookup.gammaLevel(), std::min(level, 3));
    EXPECT_EQ(lookup.argb(50), argbOf(expected, expected, expected)) << level;
    EXPECT_EQ(lookup.argb(9), staticArgb(9)) << level; // the system's colours get no gamma
  }
  // Changing the level recolours entries already set; the level-0 colour comes back exactly.
  lookup.setGammaLevel(0);
  EXPECT_EQ(lookup.argb(50), argbOf(64, 64, 64));
  // The stored colour is the scaled 64, not the 16 that was passed in.
  EXPECT_EQ(lookup.colour(50)[0], 64);
}

} // namespace
