#pragma once
// Reals that scripts hand to integer fields (milliseconds, counts) are cut towards zero into
// the integer range; NaN gives 0, so a bad script value never wraps into a wild number.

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
