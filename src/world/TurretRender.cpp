// A turret's render pass: its sprite, its sensor blip, the fog over its vertex and the fire on
// its wreck.

#include "render/Appearance.h"
#include "render/Camera.h"
#include "render/GVAppearance.h"
#include "render/PUAppearance.h"
#include "world/StructureSprite.h"
#include "world/StructureVertex.h"
#include "world/Team.h"
#include "world/Turret.h"
#include "world/WorldState.h"

namespace {

// The home side's contact type of an object it knows only by sensor.
constexpr int32_t sensorContact = 2;

} // namespace

void Turret::render() {
  if (unplaced != 0)
    return;
  // The sprite's clock and the blip's shape step once a frame, however many views draw it.
  const bool frameWork = takeRenderWork(turn);
  const int32_t visibleNow = isVisible(eye);
  stepStructureSprite(appearance, visibleNow, frameWork);
  if (homeTeam != nullptr && homeTeam->getContactType(this) == sensorContact)
    drawStructureBlip(this, tonnage, screenPosition, blipFrame, blipTimer,
                      frameWork ? BlipStep::byOne : BlipStep::hold);
  if (visibleNow == 0)
    return;
  visibleCornerCount = homeVisibleCorners(vertexRow, vertexColumn);
  hazeTable = structureHazeTable(visibleCornerCount);
  if (gunSprite != nullptr)
    gunSprite->hazeTable = hazeTable;
  else if (popUpSprite != nullptr)
    popUpSprite->hazeTable = hazeTable;
  const bool shows = fixedSprite != 0 ? visibleCornerCount > 0 : visibleCornerCount == 4;
  if (!shows)
    return;
  if (appearance != nullptr)
    appearance->render(0);
  if (GameObject* fire = attachedFire())
    fire->render();
}
