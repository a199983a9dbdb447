/*
 * Handles a structure's sprite in three steps: a visibility test for a given camera, a wake-up
 * once it is placed, and a render step that applies the visibility it is handed.
 */
#include "world/StructureSprite.h"

#include "render/Appearance.h"
#include "render/Camera.h"
#include "world/WorldState.h"

int32_t structureSpriteShown(Camera* camera, int32_t block, int32_t vertex, vector_2d& at,
                             Appearance* sprite) {
  if (camera == nullptr || camera->active == 0)
    return 0;
  // Projected even when a sprite's bounds will overrule the result, because the caller gets `at`
  // from it.
  int32_t shown = camera->vertexProject(block, vertex, at);
  if (sprite != nullptr)
    shown = sprite->recalcBounds(camera);
  return shown;
}

void wakeStructureSprite(Appearance* sprite) {
  if (sprite == nullptr)
    return;
  sprite->visible = 1;
  sprite->update();
  sprite->recalcBounds(eye);
}

void stepStructureSprite(Appearance* sprite, int32_t visibleNow, bool frameWork) {
  if (sprite == nullptr)
    return;
  sprite->visible = visibleNow;
  if (frameWork)
    sprite->update();
}
