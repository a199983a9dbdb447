#pragma once
// Float-to-integer steps of the terrain and cameras. Positions can come from anywhere (a
// camera jumped off the map, a unit's NaN velocity), so every conversion saturates: NaN gives
// 0 and the result stays within +-terrainCoordinateLimit, far enough for any map and small
// enough that the vertex and pixel arithmetic built on it cannot overflow 32 bits.

#include <cmath>
#include <cstdint>

inline constexpr int32_t terrainCoordinateLimit = 1 << 24;

inline int32_t saturatedInt(double value) {
  if (std::isnan(value))
    return 0;
  if (value >= terrainCoordinateLimit)
    return terrainCoordinateLimit;
  if (value <= -terrainCoordinateLimit)
    return -terrainCoordinateLimit;
  return static_cast<int32_t>(value);
}

inline int32_t saturatedFloor(double value) { return saturatedInt(std::floor(value)); }

inline int32_t floorDiv(int32_t value, int32_t divisor) {
  int32_t q = value / divisor;
  if ((value % divisor != 0) && ((value < 0) != (divisor < 0)))
    --q;
  return q;
}

inline int32_t floorMod(int32_t value, int32_t divisor) {
  return value - floorDiv(value, divisor) * divisor;
}
