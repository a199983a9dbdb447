#pragma once
// The twenty colours an 8-bit desktop keeps for itself at palette entries 0-9 and 246-255.
// The game's palettes leave these entries alone (only a playing movie may change them), so
// the display shows them in these colours whatever a palette file says.

#include <cstdint>

struct StaticColour {
  uint8_t index;
  uint8_t red;
  uint8_t green;
  uint8_t blue;
};

inline constexpr int32_t staticColourCount = 20;

// First and last entry (inclusive) that the game's palettes may set.
inline constexpr int32_t firstGameColour = 10;
inline constexpr int32_t lastGameColour = 245;

// The twenty static colours in entry order (0 to 9, then 246 to 255).
extern const StaticColour staticColours[staticColourCount];

// True for entries 0 to 9 and 246 to 255.
constexpr bool isStaticColourIndex(int32_t index) {
  return (index >= 0 && index < firstGameColour) || (index > lastGameColour && index <= 255);
}
