// A building's render pass: its visibility, the burn hits of an attached fire, the blip a
// side that only senses it draws, its looping sound and the fog over its vertex. The clocks
// run once a frame however many views draw the building.

#include "app/MainLoop.h"
#include "render/BuildingAppearance.h"
#include "render/Camera.h"
#include "world/Building.h"
#include "world/StructureVertex.h"
#include "world/Team.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

// A building seen again after this many frames away has lost its sound channel.
constexpr int32_t soundForgetFrames = 2;

void stopSound(int32_t& handle) {
  if (handle != -1 && worldHooks.stopDigitalSample != nullptr)
    worldHooks.stopDigitalSample(handle);
  handle = -1;
}

} // namespace

int32_t Building::isVisible(Camera* camera) {
  if (camera == nullptr || camera->active == 0)
    return 0;
  int32_t visible = camera->vertexProject(blockNumber, vertexNumber, screenPosition);
  if (appearance != nullptr)
    visible = appearance->recalcBounds(camera);
  if (visible == 0)
    return 0;
  if (turn - lastVisibleFrame > soundForgetFrames)
    soundHandle = -1;
  lastVisibleFrame = turn;
  return 1;
}

void Building::takePlainHit(float amount) {
  _WeaponShotInfo shot;
  shot.init(nullptr, -1, amount, 0, 0.0f);
  landShot(this, &shot);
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

  if (fireObject != nullptr) {
    if (frameWork && own != nullptr) {
      burnTimer += frameLength;
      if (burnTimer > own->TimeToBurnDamage) {
        burnTimer = 0.0f;
        takePlainHit(own->BurnDamagePerTime);
      }
    }
  } else {
    burning = 0;
  }

  if (homeTeam != nullptr && getContactType(teamIndexOf(homeTeam)) == 2)
    drawStructureBlip(this, tonnage, screenPosition, blipFrame, blipTimer,
                      frameWork ? BlipStep::byTimer : BlipStep::hold);

  if (visible == 0) {
    // Another view may show the building in this frame; the sound stops only once none has
    // for a whole frame, so two views never restart it frame after frame.
    if (turn - lastVisibleFrame > 1)
      stopSound(soundHandle);
    return;
  }

  const int32_t corners = homeVisibleCorners(vertexRow, vertexColumn);
  if (appearance != nullptr)
    appearance->colourTable = structureHazeTable(corners);
  if (corners == 0) {
    stopSound(soundHandle);
    return;
  }
  if (appearance != nullptr)
    appearance->render(0);
  if (soundHandle == -1 && own != nullptr && own->NormalEffectId != -1 &&
      worldHooks.playLoopingSample != nullptr)
    soundHandle = worldHooks.playLoopingSample(own->NormalEffectId, this);
}
