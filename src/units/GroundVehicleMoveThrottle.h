#pragma once
// How the ground under a vehicle limits its throttle: one multiplier per chassis (0, 1, 2) and
// tile type, and one per chassis and overlay type. Every entry is 1.0: the tables are there so
// that a terrain can slow a chassis without touching the movement code.

#include <array>
#include <cstdint>

inline constexpr int32_t throttleChassisCount = 3;
inline constexpr int32_t throttleTileTypeCount = 59;
inline constexpr int32_t throttleOverlayTypeCount = 75;

// Rows by chassis, columns by type.
using TileThrottleTable =
    std::array<std::array<float, throttleTileTypeCount>, throttleChassisCount>;
using OverlayThrottleTable =
    std::array<std::array<float, throttleOverlayTypeCount>, throttleChassisCount>;
extern const TileThrottleTable TileThrottleMultiplier;
extern const OverlayThrottleTable OverlayThrottleMultiplier;

// The multipliers of a chassis on a tile and overlay type; a type (or chassis) beyond the tables
// multiplies by 1.0.
float tileThrottleMultiplier(int32_t chassis, int32_t tileType);
float overlayThrottleMultiplier(int32_t chassis, int32_t overlayType);
