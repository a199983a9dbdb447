#pragma once
// Reals a script hands to routines that take whole numbers: made integers without undefined
// conversions.

#include <cmath>
#include <cstdint>

// Cuts a real towards zero into the integer range; NaN gives 0.
inline int32_t clampToInteger(double value) {
  if (std::isnan(value))
    return 0;
  if (value >= 2147483647.0)
    return INT32_MAX;
  if (value <= -2147483648.0)
    return INT32_MIN;
  return static_cast<int32_t>(value);
}
