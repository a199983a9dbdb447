#pragma once
// The walking machines' jump: its gesture and the hot-spot track that holds its height per
// frame. The height track is entry 20 of the gesture-to-hot-spot table; the sample data
// generator writes it there and the walking-machine actor reads it from there.

#include <cstdint>

inline constexpr int32_t jumpGesture = 20;
inline constexpr int32_t jumpHotSpotIndex = 16;
// The track holds heights in units of this many world units.
inline constexpr float jumpHeightUnit = 30.0f;
