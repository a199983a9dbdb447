/*
 * Builds the 256-colour table once, on first use, and searches it for the entry closest to a
 * wanted colour. Colours are given as 8-bit channels and cut to 6 bits as they enter the table;
 * the search scales them up again before it measures distances.
 */
#include "SamplePalette.h"

#include <array>

namespace {

struct Rgb8 {
  int r, g, b;
};

// Desktop static colours in 8-bit terms.
constexpr Rgb8 lowStatic[10] = {{0, 0, 0},       {128, 0, 0},    {0, 128, 0},   {128, 128, 0},
                                {0, 0, 128},     {128, 0, 128},  {0, 128, 128}, {192, 192, 192},
                                {192, 220, 192}, {166, 202, 240}};
constexpr Rgb8 highStatic[10] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},
                                 {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},
                                 {0, 255, 255},   {255, 255, 255}};

struct Ramp {
  int start;
  int length;
  Rgb8 full;
};

// Greys run straight from black to white; the others reach their full colour three quarters
// of the way and then pale by up to half toward white.
constexpr Ramp ramps[] = {{redRamp, 32, {220, 30, 20}},     {yellowRamp, 32, {240, 220, 40}},
                          {greenRamp, 32, {40, 190, 50}},   {blueRamp, 32, {40, 80, 230}},
                          {brownRamp, 32, {150, 95, 45}},   {orangeRamp, 16, {245, 140, 20}},
                          {purpleRamp, 16, {150, 50, 190}}, {tealRamp, 12, {30, 170, 160}}};

// Dividing by 4 maps 0..255 onto 0..63, so the low two bits are lost: 255 becomes 63, which the
// search reads back as 252.
VFX_RGB sixBit(int r, int g, int b) {
  return VFX_RGB{uint8_t(r / 4), uint8_t(g / 4), uint8_t(b / 4)};
}

std::array<VFX_RGB, 256> build() {
  std::array<VFX_RGB, 256> palette{};
  for (int i = 0; i < 10; ++i) {
    palette[i] = sixBit(lowStatic[i].r, lowStatic[i].g, lowStatic[i].b);
    palette[246 + i] = sixBit(highStatic[i].r, highStatic[i].g, highStatic[i].b);
  }
  for (int i = 0; i < longRampLength; ++i) {
    const int level = i * 255 / (longRampLength - 1);
    palette[greyRamp + i] = sixBit(level, level, level);
  }
  for (const Ramp& ramp : ramps) {
    for (int i = 0; i < ramp.length; ++i) {
      const double f = double(i) / (ramp.length - 1);
      // The first entry has 15% of the full colour. For red {220, 30, 20} the ramp starts at (33,
      // 4, 3), stored as (8, 1, 0), and ends at (237, 142, 137), stored as (59, 35, 34).
      auto channel = [f](int full) {
        if (f <= 0.75)
          return int(full * (0.15 + 0.85 * f / 0.75));
        return int(full + (255 - full) * 0.5 * (f - 0.75) / 0.25);
      };
      palette[ramp.start + i] =
          sixBit(channel(ramp.full.r), channel(ramp.full.g), channel(ramp.full.b));
    }
  }
  return palette;
}

} // namespace

const VFX_RGB* samplePalette() {
  static const std::array<VFX_RGB, 256> palette = build();
  return palette.data();
}

uint8_t nearestColour(int r, int g, int b) {
  const VFX_RGB* palette = samplePalette();
  int best = 0;
  long bestDistance = -1;
  // Stopping before 255 keeps the "no colour" index out of the result, so pure white gives 41, the
  // last grey. The strict comparison below makes black give 0, not the equally black 10.
  for (int i = 0; i < 255; ++i) {
    const long dr = palette[i].r * 4 - r, dg = palette[i].g * 4 - g, db = palette[i].b * 4 - b;
    const long distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return uint8_t(best);
}
