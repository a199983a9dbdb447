#pragma once
// The sprite of a structure that stands on a terrain vertex: whether a camera shows it, how it
// wakes when the structure takes its place, and how its clock steps in the render pass (once a
// frame, however many views draw it, so that a second view changes nothing).

#include <cstdint>

#include "core/Vector3d.h"

class Appearance;
class Camera;

// Whether the camera shows the sprite: the vertex is projected (into `at`), then the sprite's
// bounds decide when there is a sprite. 0 without a camera or with an inactive one.
int32_t structureSpriteShown(Camera* camera, int32_t block, int32_t vertex, vector_2d& at,
                             Appearance* sprite);
// The structure has just taken its place: its sprite shows, steps once and takes its bounds
// for the current camera. Nothing without a sprite.
void wakeStructureSprite(Appearance* sprite);
// The render pass's sprite step: the sprite shows as the camera decided, and its clock steps
// only on the frame's render work. Nothing without a sprite.
void stepStructureSprite(Appearance* sprite, int32_t visibleNow, bool frameWork);
