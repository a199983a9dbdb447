/*
 * Builds and chains rigid transforms: jointTransform multiplies three axis rotations, given in
 * degrees, through compose and then sets the translation.
 */
#include "Geometry.h"

Transform compose(const Transform& outer, const Transform& inner) {
  Transform out;
  for (int r = 0; r < 3; ++r) {
    const Vec3 columnX{inner.row[0].x, inner.row[1].x, inner.row[2].x};
    const Vec3 columnY{inner.row[0].y, inner.row[1].y, inner.row[2].y};
    const Vec3 columnZ{inner.row[0].z, inner.row[1].z, inner.row[2].z};
    out.row[r] = {dot(outer.row[r], columnX), dot(outer.row[r], columnY),
                  dot(outer.row[r], columnZ)};
  }
  // The inner move is turned by outer and then shifted by outer's own, so applying the result
  // equals applying inner first, then outer.
  out.move = outer.apply(inner.move);
  return out;
}

namespace {

Transform rotationZ(double angle) {
  const double c = std::cos(angle * degrees), s = std::sin(angle * degrees);
  Transform t;
  t.row[0] = {c, -s, 0};
  t.row[1] = {s, c, 0};
  return t;
}

// Positive pitch tips the front down: 90 takes (1, 0, 0) to (0, 0, -1).
Transform rotationY(double angle) {
  const double c = std::cos(angle * degrees), s = std::sin(angle * degrees);
  Transform t;
  t.row[0] = {c, 0, s};
  t.row[2] = {-s, 0, c};
  return t;
}

Transform rotationX(double angle) {
  const double c = std::cos(angle * degrees), s = std::sin(angle * degrees);
  Transform t;
  t.row[1] = {0, c, -s};
  t.row[2] = {0, s, c};
  return t;
}

} // namespace

Transform jointTransform(Vec3 offset, double yaw, double pitch, double roll) {
  Transform t = compose(rotationZ(yaw), compose(rotationY(pitch), rotationX(roll)));
  // Set after the rotations, so the angles do not turn the offset.
  t.move = offset;
  return t;
}
