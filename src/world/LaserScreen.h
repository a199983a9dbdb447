#pragma once
// Screen coordinates of the shots' drawing as whole pixels. A point far off the screen (a
// bolt flung out by a huge speed, a target far away) is held to a range the drawing kit clips
// anyway, so the conversion never leaves the integer range.

#include <cmath>
#include <cstdint>

inline int32_t laserScreenInt(float value) {
  if (std::isnan(value))
    return 0;
  constexpr float limit = 1000000.0f;
  return static_cast<int32_t>(value < -limit ? -limit : (value > limit ? limit : value));
}
