#pragma once
// Reals a script hands to routines that take whole numbers: cut towards zero into the integer
// range, NaN giving 0, so a wild value never turns into undefined behaviour.

#include <cmath>
#include <cstdint>

inline int32_t clampToInteger(double value) {
  if (std::isnan(value))
    return 0;
  if (value >= 2147483647.0)
    return INT32_MAX;
  if (value <= -2147483648.0)
    return INT32_MIN;
  return static_cast<int32_t>(value);
}
