/*
 * Two tests on an object's appearance, in which an object without one is neither shown nor hit;
 * the hit test recalculates the bounds before it reads any position.
 */
#include "world/ObjectAppearances.h"

#include "render/Appearance.h"
#include "render/AppearanceType.h"
#include "render/Camera.h"
#include "world/GameObject.h"

bool appearanceShown(GameObject* object) {
  Appearance* appearance = object->getAppearance();
  return appearance != nullptr && appearance->onScreen != 0;
}

bool appearanceHit(GameObject* object, Camera* camera, float x, float y) {
  Appearance* appearance = object->getAppearance();
  if (appearance == nullptr)
    return false;
  // Comes before screenPos and the bounds are read below, so the point is compared with figures
  // for this camera.
  appearance->recalcBounds(camera);
  const AppearanceType* type = appearance->getAppearanceType();
  if (type != nullptr && type->hasBounds()) {
    // The type's select box round the sprite's screen point, halved when zoomed out.
    const int32_t shift = camera != nullptr && camera->zoom == 1 ? 1 : 0;
    // At zoom 1 each box offset is halved: with at.x = 100 and lowerRightX = 20, right is 110
    // instead of 120. A null camera keeps the full size.
    const vector_2d at = appearance->screenPos;
    const float left = at.x + static_cast<float>(type->upperLeftX >> shift);
    const float top = at.y + static_cast<float>(type->upperLeftY >> shift);
    const float right = at.x + static_cast<float>(type->lowerRightX >> shift);
    const float bottom = at.y + static_cast<float>(type->lowerRightY >> shift);
    return left <= x && x <= right && top <= y && y <= bottom;
  }
  return appearance->boundsLeft <= x && x <= appearance->boundsRight &&
         appearance->boundsTop <= y && y <= appearance->boundsBottom;
}
