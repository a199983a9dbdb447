#pragma once
// The game palette the sample data is drawn in: 256 entries of 6-bit red, green, blue.
//
//   0..9      the static colours of an 8-bit desktop palette: black, dark red, dark green,
//             dark yellow, dark blue, dark magenta, dark cyan, light grey, money green, sky blue
//   10..41    greys, black to white (32)
//   42..73    reds (32)        74..105   yellows (32)     106..137  greens (32)
//   138..169  blues (32)       170..201  browns (32)      202..217  oranges (16)
//   218..233  purples (16)     234..245  teals (12)
//   246..255  cream, medium grey, grey, red, green, yellow, blue, magenta, cyan, white
// Each ramp runs from dark to its full colour and on toward a pale tint. Index 255 is also the
// GUI's "no colour", so pictures and fonts never use it as a colour.

#include <cstdint>

#include "draw/KitTypes.h"

inline constexpr int greyRamp = 10;
inline constexpr int redRamp = 42;
inline constexpr int yellowRamp = 74;
inline constexpr int greenRamp = 106;
inline constexpr int blueRamp = 138;
inline constexpr int brownRamp = 170;
inline constexpr int orangeRamp = 202;
inline constexpr int purpleRamp = 218;
inline constexpr int tealRamp = 234;
inline constexpr int longRampLength = 32;

// 256 entries, 6-bit values.
const VFX_RGB* samplePalette();

// The index 0..254 whose colour is nearest (squared distance) to r, g, b given as 8-bit values
// (0..255); ties go to the lower index.
uint8_t nearestColour(int r, int g, int b);
