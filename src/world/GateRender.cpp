// A gate's render pass: its pop-up sprite (whose clock the gate's state follows), the fog over
// its vertex and the fire on its wreck.

#include "render/Appearance.h"
#include "render/Camera.h"
#include "render/PUAppearance.h"
#include "world/Gate.h"
#include "world/StructureSprite.h"
#include "world/StructureVertex.h"
#include "world/WorldState.h"

void Gate::render() {
  if (unplaced != 0)
    return;
  // The sprite's clock steps once a frame, however many views draw the gate: the gate opens
  // and shuts (and rewrites the map) by it, so a second view must change nothing.
  const bool frameWork = takeRenderWork(turn);
  const int32_t visibleNow = isVisible(eye);
  stepStructureSprite(appearance, visibleNow, frameWork);
  if (visibleNow == 0)
    return;
  visibleCornerCount = homeVisibleCorners(vertexRow, vertexColumn);
  hazeTable = structureHazeTable(visibleCornerCount);
  if (popUpSprite != nullptr)
    popUpSprite->hazeTable = hazeTable;
  if (visibleCornerCount == 0)
    return;
  if (appearance != nullptr)
    appearance->render(0);
  if (GameObject* fire = attachedFire())
    fire->render();
}
