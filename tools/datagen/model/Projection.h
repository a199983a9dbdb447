#pragma once
// The game's isometric projection: screen x = (X + Y) cos a, screen y = (X - Y) sin a - Z,
// times the picture's scale (1 full size, 0.5 half size), with a the camera angle.
//
// Facing: an appearance's picture f is chosen by the angle from its owner's frame x axis, but
// units face along their frame's -j' turned 45 degrees, so picture f shows the model heading
// f - 45 degrees: f = 0 faces the viewer, 90 faces screen right, 180 away, and pictures f and
// -f are mirror images.

#include "Geometry.h"

inline constexpr double cameraAngle = 30.0;

struct ScreenPoint {
  double x = 0, y = 0;
  double nearness = 0; // larger is nearer the viewer
};

struct Projection {
  double scale = 1.0;
  double facing = 0.0; // the picture's facing f in degrees
  double angle = cameraAngle;

  double heading() const { return facing - 45.0; }
  // The model point (model space, x forward) turned to the heading and projected.
  ScreenPoint project(Vec3 model) const;
  // A world point (already turned) projected.
  ScreenPoint projectWorld(Vec3 world) const;
  // The direction in world space toward the viewer (for lighting and culling).
  Vec3 towardViewer() const;
  Vec3 toWorld(Vec3 model) const;
};
