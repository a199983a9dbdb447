/*
 * Implements the arithmetic that the vector type leaves out of line, together with the shared arc
 * cosine clamp.
 */
#include "core/Vector3d.h"

#include <cmath>

vector_3d& vector_3d::operator*=(float scale) {
  x *= scale;
  y *= scale;
  z *= scale;
  return *this;
}

vector_3d& vector_3d::operator+=(const vector_3d& other) {
  x += other.x;
  y += other.y;
  z += other.z;
  return *this;
}

vector_3d vector_3d::operator&(const vector_3d& other) const {
  return {y * other.z - other.y * z, z * other.x - x * other.z, x * other.y - other.x * y};
}

float vector_3d::magnitude() const { return std::sqrt(x * x + y * y + z * z); }

void vector_3d::normalize() {
  const float length = magnitude();
  // Squares of very small components can underflow to 0, so such a vector may also leave here
  // unscaled.
  if (length == 0.0f)
    return;
  x /= length;
  y /= length;
  z /= length;
}

double my_acos(double value) {
  // NaN fails both comparisons and passes through std::acos as NaN.
  if (value >= 1.0)
    return 0.0;
  if (value <= -1.0)
    return std::acos(-1.0);
  return std::acos(value);
}
