#include "render/Camera.h"
#include "render/CameraList.h"
#include "world/BigGameObject.h"
#include "world/WorldState.h"

// Projects the object with the main view's camera and keeps the screen point; an object
// inside the window (edges included) was visible this frame.
int32_t BigGameObject::onScreen() {
  Camera* camera = cameraList != nullptr ? cameraList->findCameraFromIDNumber(1) : nullptr;
  if (camera == nullptr || camera->active == 0)
    return 0;
  screenPosition = camera->worldToScreen(position);
  if (screenPosition.x >= 0.0f && screenPosition.x <= camera->windowWidth &&
      screenPosition.y >= 0.0f && screenPosition.y <= camera->windowHeight) {
    lastVisibleFrame = turn;
    return 1;
  }
  return 0;
}
