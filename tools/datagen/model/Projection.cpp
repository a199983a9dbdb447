#include "Projection.h"

Vec3 Projection::toWorld(Vec3 m) const {
  const double c = std::cos(heading() * degrees), s = std::sin(heading() * degrees);
  return {m.x * c - m.y * s, m.x * s + m.y * c, m.z};
}

ScreenPoint Projection::projectWorld(Vec3 w) const {
  const double c = std::cos(angle * degrees), s = std::sin(angle * degrees);
  // Nearness grows along the direction the projection flattens: (1, -1, 2 sin a) keeps the
  // screen point and moves toward the viewer.
  return {(w.x + w.y) * c * scale, ((w.x - w.y) * s - w.z) * scale, w.x - w.y + 2 * s * w.z};
}

ScreenPoint Projection::project(Vec3 model) const { return projectWorld(toWorld(model)); }

Vec3 Projection::towardViewer() const { return normalised({1, -1, 2 * std::sin(angle * degrees)}); }
