#pragma once
// Points, directions and rotations of the model space: x forward, y to the model's left, z up,
// in metres (one metre is one pixel at full size).

#include <cmath>

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Vec3 normalised(Vec3 a) {
  const double length = std::sqrt(dot(a, a));
  return length > 0 ? a * (1.0 / length) : Vec3{};
}

inline constexpr double degrees = 3.14159265358979323846 / 180.0;

// A rigid transform: rotation rows and a translation.
struct Transform {
  Vec3 row[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 move;

  Vec3 rotate(Vec3 v) const { return {dot(row[0], v), dot(row[1], v), dot(row[2], v)}; }
  Vec3 apply(Vec3 v) const { return rotate(v) + move; }
};

Transform compose(const Transform& outer, const Transform& inner);
// Yaw about z, then pitch about y, then roll about x (applied to the point in that reverse
// order: roll first), all in degrees; then moved by offset.
Transform jointTransform(Vec3 offset, double yaw, double pitch, double roll);
