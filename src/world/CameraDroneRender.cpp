// How a camera drone shows: its sprite where the current view sees it, its rotors turning once
// a frame however many views draw it.

#include "render/Camera.h"
#include "render/GVAppearance.h"
#include "world/CameraDrone.h"
#include "world/WorldState.h"

int32_t CameraDrone::onScreen() {
  if (eye == nullptr || eye->active == 0 || appearance == nullptr)
    return 0;
  screenPosition = eye->worldToScreen(position);
  // The sprite's picture decides: a drone whose centre is just off the view still shows.
  if (appearance->recalcBounds(eye) == 0)
    return 0;
  lastVisibleFrame = turn;
  return 1;
}

void CameraDrone::render() {
  if (appearance == nullptr)
    return;
  const int32_t shown = onScreen();
  appearance->visible = shown;
  if (takeRenderWork(turn))
    appearance->update();
  if (shown == 0)
    return;
  appearance->render(droneDrawDepth);
}
