#pragma once
// The small vector library: world-space vectors of three floats, screen-space vectors of
// two, and the orientation frame of an object. Plain values, copied freely.

#include <cstdint>

struct vector_3d {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr vector_3d() = default;
  constexpr vector_3d(float x, float y, float z) : x(x), y(y), z(z) {}

  void init(float newX, float newY, float newZ) {
    x = newX;
    y = newY;
    z = newZ;
  }

  vector_3d operator+(const vector_3d& other) const {
    return {x + other.x, y + other.y, z + other.z};
  }
  vector_3d operator-(const vector_3d& other) const {
    return {x - other.x, y - other.y, z - other.z};
  }
  vector_3d operator*(float scale) const { return {x * scale, y * scale, z * scale}; }
  vector_3d& operator*=(float scale);
  vector_3d& operator+=(const vector_3d& other);

  // Dot product.
  float operator|(const vector_3d& other) const { return x * other.x + y * other.y + z * other.z; }
  // Cross product, right-handed: UnitX & UnitY is UnitZ.
  vector_3d operator&(const vector_3d& other) const;

  float magnitude() const;
  // Scales to unit length; a zero vector has no direction and is left as it is.
  void normalize();
};

struct vector_2d {
  float x = 0.0f;
  float y = 0.0f;

  constexpr vector_2d() = default;
  constexpr vector_2d(float x, float y) : x(x), y(y) {}

  void init(float newX, float newY) {
    x = newX;
    y = newY;
  }
  vector_2d operator-(const vector_2d& other) const { return {x - other.x, y - other.y}; }
};

// Arc cosine (radians) of the value clamped to [-1, 1]: a dot product of unit vectors that
// rounding pushed just past a bound gives that bound's angle instead of NaN. Every arc
// cosine in the program goes through here.
double my_acos(double value);

inline constexpr vector_3d UnitX{1.0f, 0.0f, 0.0f};
inline constexpr vector_3d UnitY{0.0f, 1.0f, 0.0f};
inline constexpr vector_3d UnitZ{0.0f, 0.0f, 1.0f};
inline constexpr vector_3d NULL_vector_3d{0.0f, 0.0f, 0.0f};

// The squared distance between two points seen from above (heights left out).
inline constexpr float squaredGroundDistance(const vector_3d& a, const vector_3d& b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// Orientation of an object: axis i is its facing, k its up.
struct frame_of_ref {
  vector_3d i = UnitX;
  vector_3d j = UnitY;
  vector_3d k = UnitZ;

  constexpr frame_of_ref() = default;
  constexpr frame_of_ref(const vector_3d& i, const vector_3d& j, const vector_3d& k)
      : i(i), j(j), k(k) {}

  void reset_to_world_frame() {
    i = UnitX;
    j = UnitY;
    k = UnitZ;
  }

  static double my_acos(double value) { return ::my_acos(value); }
};

inline constexpr frame_of_ref NULL_frame_of_ref{UnitX, UnitY, UnitZ};
