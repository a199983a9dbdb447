// A building's render pass: its visibility, the burn hits of an attached fire, the blip a
// side that only senses it draws, its looping sound and the fog over its vertex. The clocks
// run once a frame however many views draw the building.

#include "app/MainLoop.h"
#include "render/BuildingAppearance.h"
#include "render/Camera.h"
#include "world/Building.h"
#include "world/StructureFire.h"
#include "world/StructureSound.h"
#include "world/StructureVertex.h"
#include "world/Team.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

int32_t Building::isVisible(Camera* camera) {
  if (camera == nullptr || camera->active == 0)
    return 0;
  int32_t visible = camera->vertexProject(blockNumber, vertexNumber, screenPosition);
  if (appearance != nullptr)
    visible = appearance->recalcBounds(camera);
  if (visible == 0)
    return 0;
  noteStructureOnScreen(*this, soundHandle);
  return 1;
}

void Building::render() {
  if (unplaced != 0)
    return;
  BuildingType* own = buildingType();
  const bool frameWork = takeRenderWork(turn);
  const int32_t visible = isVisible(eye);
  if (appearance != nullptr) {
    appearance->visible = visible;
    appearance->tile = tileIndex;
    appearance->update();
  }

  burnStructure(this, fireObject, frameWork && own != nullptr,
                own != nullptr ? own->TimeToBurnDamage : 0.0f,
                own != nullptr ? own->BurnDamagePerTime : 0.0f, burnTimer, burning);

  if (homeTeam != nullptr && getContactType(teamIndexOf(homeTeam)) == 2)
    drawStructureBlip(this, tonnage, screenPosition, blipFrame, blipTimer,
                      frameWork ? BlipStep::byTimer : BlipStep::hold);

  if (visible == 0) {
    // Another view may show the building in this frame; the sound stops only once none has
    // for a whole frame, so two views never restart it frame after frame.
    if (turn - lastVisibleFrame > 1)
      stopStructureSound(soundHandle);
    return;
  }

  const int32_t corners = homeVisibleCorners(vertexRow, vertexColumn);
  if (appearance != nullptr)
    appearance->colourTable = structureHazeTable(corners);
  if (corners == 0) {
    stopStructureSound(soundHandle);
    return;
  }
  if (appearance != nullptr)
    appearance->render(0);
  keepStructureSound(this, soundHandle, own != nullptr ? own->NormalEffectId : -1);
}
