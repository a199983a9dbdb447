#pragma once
// The sample strikes' target markers: shape files in data\sprites that their types name.

#include <cstdint>
#include <vector>

inline constexpr const char* sampleFirstSideStrikeShape = "apstrike";
inline constexpr const char* sampleSecondSideStrikeShape = "kestrike";
// The shape name the strike-type fuzz target writes its shape bytes under.
inline constexpr const char* artilleryFuzzShapeName = "fuzzstrike";

// A marker's whole shape file in a colour ramp: four frames full size, then the four at half
// size.
std::vector<uint8_t> strikeMarkerShapeFile(int32_t ramp);
