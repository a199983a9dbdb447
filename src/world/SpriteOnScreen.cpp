/*
 * Refreshes an object's screen point through camera 1 and stamps it with the current turn when it
 * is visible.
 */
#include "world/SpriteOnScreen.h"
#include "render/Appearance.h"
#include "render/Camera.h"
#include "render/CameraList.h"
#include "world/BigGameObject.h"
#include "world/WorldState.h"

int32_t spriteOnScreen(BigGameObject& object, Appearance* sprite, int32_t withoutSprite) {
  Camera* camera = cameraList != nullptr ? cameraList->findCameraFromIDNumber(1) : nullptr;
  if (camera == nullptr || camera->active == 0)
    return 0;
  // Stored before visibility is known, so an object outside the window also gets a new point.
  object.screenPosition = camera->worldToScreen(object.position);
  const int32_t visible = sprite != nullptr ? sprite->recalcBounds(camera) : withoutSprite;
  if (visible != 0)
    object.lastVisibleFrame = turn;
  return visible;
}
