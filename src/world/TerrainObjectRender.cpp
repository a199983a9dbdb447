// A terrain object's render pass: its sprite and fire under the fog of its vertex.

#include "render/AnimatedSprite.h"
#include "render/Camera.h"
#include "world/StructureSprite.h"
#include "world/StructureVertex.h"
#include "world/TerrainObject.h"
#include "world/WorldState.h"

int32_t TerrainObject::isVisible(Camera* camera) {
  if (structureSpriteShown(camera, blockNumber, vertexNumber, screenPosition, appearance) == 0)
    return 0;
  lastVisibleFrame = turn;
  return 1;
}

void TerrainObject::render() {
  if (unplaced != 0)
    return;
  // The sprite's clock steps once a frame, however many views draw the object.
  const bool frameWork = takeRenderWork(turn);
  if (fireObject == nullptr)
    burning = 0;
  const int32_t visibleNow = isVisible(eye);
  stepStructureSprite(appearance, visibleNow, frameWork);
  if (visibleNow == 0)
    return;
  const int32_t corners = homeVisibleCorners(vertexRow, vertexColumn);
  if (appearance != nullptr)
    appearance->colourTable = structureHazeTable(corners);
  if (corners == 0)
    return;
  if (appearance != nullptr)
    appearance->render(0);
  if (fireObject != nullptr)
    fireObject->render();
}
