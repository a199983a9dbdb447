#pragma once
// A model pose drawn as one picture of a sprite: rendered only over the box its triangles
// cover (the costly supersampled grid stays small) and placed on a canvas of the sprite's
// full size, hot spot on the model's ground point.

#include <cstdint>

#include "Canvas.h"

struct SpriteFrame {
  int32_t width, height, hotX, hotY; // the canvas, as the shape's bounds word gives it
  double scale;                      // 1 full size, 0.5 half size
};

Picture renderSprite(const Model& model, const Pose& pose, uint32_t groups, double facing,
                     const SpriteFrame& frame);
// The model's shadow on the ground, cast away from the sun: a blended picture in the shadow
// row, no outline.
Picture renderShadow(const Model& model, const Pose& pose, double facing, const SpriteFrame& frame);
// Any mesh drawn as one picture, with or without the dark outline (glows and flames go without).
Picture renderMeshPicture(const Mesh& mesh, const std::vector<Material>& materials, double facing,
                          const SpriteFrame& frame, bool outline);
