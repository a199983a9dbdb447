/*
 * Answers for turrets and gates whether their vertex is seen, whether the camera shows them and
 * what fire burns on them, leaving events to the shared structure handler.
 */
#include "world/VertexStructure.h"

#include "world/StructureSprite.h"
#include "world/StructureVertex.h"
#include "world/WorldState.h"

int32_t VertexStructure::handleEvent(ObjectEvent* event) {
  return handleStructureEvent(this, event);
}

int32_t VertexStructure::isRevealed() {
  return homeVisibleCorners(vertexRow, vertexColumn) > 0 ? 1 : 0;
}

int32_t VertexStructure::isVisible(Camera* camera) {
  if (structureSpriteShown(camera, blockNumber, vertexNumber, screenPosition, appearance) == 0)
    return 0;
  // Stamped just when the sprite was shown, so a hidden structure keeps its older frame.
  lastVisibleFrame = turn;
  return 1;
}

GameObject* VertexStructure::attachedFire() const {
  return dynamic_cast<GameObject*>(fireWatch.get());
}
