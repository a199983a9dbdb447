// A tree building's one update (it takes its place on its vertex) and its render pass: the
// sprite's clock and the end of the destruction animation, the burn hits of an attached fire,
// the blip a side that only senses it draws, the fog over its vertex, its shadow and its
// looping sound. The clocks run once a frame however many views draw the building.

#include "app/MainLoop.h"
#include "draw/ShapeTable.h"
#include "render/AnimatedSprite.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementShapes.h"
#include "render/SceneryDraw.h"
#include "world/StructureFire.h"
#include "world/StructurePlace.h"
#include "world/StructureSound.h"
#include "world/StructureSprite.h"
#include "world/StructureVertex.h"
#include "world/Team.h"
#include "world/TreeBuilding.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

// Whether frame 0 of a shadow, with its hot spot at `at`, lies on the camera's window.
bool shadowOnWindow(const TreeBuildingShadow& shadow, const vector_2d& at, const Camera& camera) {
  if (shadow.table == nullptr || VFX_shape_count(shadow.table, shadow.length) <= 0)
    return false;
  const int32_t minxy = VFX_shape_minxy(shadow.table, shadow.length, 0);
  const auto size = static_cast<uint32_t>(VFX_shape_resolution(shadow.table, shadow.length, 0));
  float left = static_cast<float>(shapeMinX(minxy));
  float top = static_cast<float>(shapeMinY(minxy));
  float width = static_cast<float>(size >> 16);
  float height = static_cast<float>(size & 0xFFFFu);
  if (camera.zoom == cameraZoomedOut) {
    left /= 2.0f;
    top /= 2.0f;
    width /= 2.0f;
    height /= 2.0f;
  }
  left += at.x;
  top += at.y;
  return boxOnWindow(left, top, left + width, top + height, &camera);
}

} // namespace

int32_t TreeBuilding::update() {
  if (unplaced != 0)
    place();
  return 1;
}

void TreeBuilding::place() {
  unplaced = 0;
  placeStructure(*this, blockNumber, vertexNumber, pixelOffsetX, pixelOffsetY, vertexRow,
                 vertexColumn);
  wakeStructureSprite(appearance);
  if (appearance != nullptr && canRefit != 0)
    appearance->setTypeId(treeBuildingIntact, 0);
}

int32_t TreeBuilding::isVisible(Camera* camera) {
  if (camera == nullptr || camera->active == 0)
    return 0;
  int32_t visible =
      structureSpriteShown(camera, blockNumber, vertexNumber, screenPosition, appearance);
  // A building whose sprite is off the window may still throw its shadow onto it.
  const TreeBuildingType* own = treeBuildingType();
  if (visible == 0 && own != nullptr && shadowOnWindow(own->normalShadow, screenPosition, *camera))
    visible = 1;
  if (visible == 0)
    return 0;
  noteStructureOnScreen(*this, soundHandle);
  return 1;
}

void TreeBuilding::advanceSprite() {
  if (appearance->update() != 0 || blowingUp == 0)
    return;
  // The destruction animation has played once: the building settles in its destroyed look.
  blowingUp = 0;
  settled = 1;
  if (appearance->currentState == treeBuildingBlowingUp)
    appearance->setTypeId(treeBuildingDestroyed, noSubState);
  else if (appearance->currentState == treeBuildingSecondBlowingUp)
    appearance->setTypeId(treeBuildingSecondDestroyed, noSubState);
  appearance->update();
}

void TreeBuilding::drawShadow(const vector_2d& at, const uint8_t* haze) {
  const TreeBuildingType* own = treeBuildingType();
  if (own == nullptr || appearance == nullptr || ElementList == nullptr)
    return;
  const bool destroyedLook = appearance->currentState != treeBuildingIntact;
  const TreeBuildingShadow& shadow = destroyedLook ? own->destroyedShadow : own->normalShadow;
  if (shadow.table == nullptr)
    return;
  // A destroyed building's shadow sorts with the objects by its screen y; an intact one's lies
  // under everything at its place.
  const int32_t y = screenInt(at.y);
  ElementList->openGroup(destroyedLook ? y : -y, 1);
  ElementList->add(new VFXElement(shadow.table, shadow.length, at.x, at.y, 0, 0, haze, 0, 0));
}

void TreeBuilding::render() {
  if (unplaced != 0)
    return;
  const TreeBuildingType* own = treeBuildingType();
  const bool frameWork = takeRenderWork(turn);

  burnStructure(this, fireObject, frameWork && own != nullptr,
                own != nullptr ? own->TimeToBurnDamage : 0.0f,
                own != nullptr ? own->BurnDamagePerTime : 0.0f, burnTimer, burning);

  const int32_t visible = isVisible(eye);
  if (appearance != nullptr) {
    appearance->visible = visible;
    if (frameWork)
      advanceSprite();
  }

  if (homeTeam != nullptr && getContactType(teamIndexOf(homeTeam)) == 2)
    drawStructureBlip(this, tonnage, screenPosition, blipFrame, blipTimer,
                      frameWork ? BlipStep::byTimer : BlipStep::hold);

  if (visible == 0) {
    // Another view may show the building in this frame; the sound stops only once none has
    // for a whole frame.
    if (turn - lastVisibleFrame > 1)
      stopStructureSound(soundHandle);
    return;
  }

  const int32_t corners = homeVisibleCorners(vertexRow, vertexColumn);
  const uint8_t* haze = structureHazeTable(corners);
  if (appearance != nullptr)
    appearance->colourTable = haze;
  if (corners == 0) {
    stopStructureSound(soundHandle);
    return;
  }
  if (appearance != nullptr) {
    const int32_t depth =
        appearance->currentState != treeBuildingIntact ? screenInt(screenPosition.y) : 0;
    appearance->render(depth);
  }
  drawShadow(screenPosition, haze);
  keepStructureSound(this, soundHandle, own != nullptr ? own->NormalEffectId : -1);
}
