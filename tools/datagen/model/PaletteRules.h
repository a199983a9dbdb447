#pragma once
// Which palette entries a picture may use. Opaque pixels never use 0 (transparent to the
// sprite copy), 1-9 and 246-255 (kept for the display), 216-223 (the water cycle; water tiles
// only) or an index with a blend row; on painted kinds the team ramp 106-137 is used by team
// surfaces and by nothing else, since the paint schemes move exactly that ramp.

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int32_t teamRampStart = 106;
inline constexpr int32_t teamRampLength = 32;
inline constexpr int32_t waterCycleStart = 216;
inline constexpr int32_t waterCycleLength = 8;
// Blend rows of the sample AlphaPal.ini that lie in the picture range.
inline constexpr uint8_t glowRow = 230;
inline constexpr uint8_t brightenRow = 231;
inline constexpr uint8_t shadowRow = 232;
inline constexpr uint8_t fireGlowRow = 233;
inline constexpr uint8_t outlineColour = 11; // near black, the darkest grey but one
inline constexpr uint8_t clearColour = 255;  // the shape cutter's transparent colour

bool forbiddenOpaque(uint8_t index, bool waterTile);
bool inTeamRamp(uint8_t index);

// Usable ramps for materials (start, length): each lies inside one ramp of the sample palette
// and avoids the forbidden entries.
struct Ramp {
  int32_t start, length;
};
inline constexpr Ramp greyRampUse{10, 32};
inline constexpr Ramp redRampUse{42, 32};
inline constexpr Ramp yellowRampUse{74, 32};
inline constexpr Ramp teamRampUse{teamRampStart, teamRampLength};
inline constexpr Ramp blueRampUse{138, 32};
inline constexpr Ramp brownRampUse{170, 32};
inline constexpr Ramp orangeRampUse{202, 14};
inline constexpr Ramp tealRampUse{234, 12};

// The nearest entry to an 8-bit colour among those an opaque non-team pixel may use.
uint8_t nearestAllowed(int32_t red, int32_t green, int32_t blue);

// The first rule a picture breaks, or "" when none: pixels (clear = 255 marks nothing),
// whether the picture is of a painted kind, whether it is a water tile, and which pixels are
// team surfaces (empty = none known; then only the painted-kind rule on green is checked).
std::string paletteViolation(const std::vector<uint8_t>& pixels, const std::vector<bool>& team,
                             bool painted, bool waterTile);
