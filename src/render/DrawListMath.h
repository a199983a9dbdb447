#pragma once
// Float-to-integer conversions of the draw records and the vector font. Positions and scales
// come from world projection and from callers, so a value may be far outside any integer
// range (or not a number); each conversion first holds it inside the 32-bit range, where the
// language defines the conversion, and only then cuts it.

#include <cmath>
#include <cstdint>

// Truncation toward zero, held to the 32-bit range; not-a-number gives 0.
inline int32_t truncateToInt(float value) {
  if (!(value == value))
    return 0;
  if (value >= 2147483520.0f) // the largest float below 2^31
    return INT32_MAX;
  if (value <= -2147483648.0f)
    return INT32_MIN;
  return static_cast<int32_t>(value);
}

// Rounded down (floor), then cut to its low 16 bits as a signed value: 40,000 becomes -25,536.
inline int16_t floorToShort(float value) {
  const int32_t whole = truncateToInt(std::floor(value));
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(whole) & 0xFFFFu));
}
