// A tree's render pass: the end of its fall (once a frame however many views draw it), its
// sprite and shadow under the fog of its vertex.

#include "draw/ShapeTable.h"
#include "render/AnimatedSprite.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementShapes.h"
#include "render/SceneryDraw.h"
#include "world/StructureSprite.h"
#include "world/StructureVertex.h"
#include "world/Tree.h"
#include "world/WorldState.h"

namespace {

bool zoomedOut(const Camera* camera) { return sceneryZoomScale(camera) != 1.0f; }

// Whether frame 0 of a shadow, its hot spot at `at`, lies on the camera's window.
bool shadowOnWindow(const uint8_t* shadow, uint32_t length, const vector_2d& at,
                    const Camera* camera) {
  if (shadow == nullptr || VFX_shape_count(shadow, length) <= 0)
    return false;
  const int32_t corner = VFX_shape_minxy(shadow, length, 0);
  const int32_t size = VFX_shape_resolution(shadow, length, 0);
  const float s = zoomedOut(camera) ? 0.5f : 1.0f;
  const float left = at.x + s * static_cast<float>(shapeMinX(corner));
  const float top = at.y + s * static_cast<float>(shapeMinY(corner));
  const float right = left + s * static_cast<float>(static_cast<uint32_t>(size) >> 16);
  const float bottom = top + s * static_cast<float>(size & 0xFFFF);
  return boxOnWindow(left, top, right, bottom, camera);
}

} // namespace

int32_t Tree::isVisible(Camera* camera) {
  if (camera == nullptr || camera->active == 0)
    return 0;
  int32_t shown =
      structureSpriteShown(camera, blockNumber, vertexNumber, screenPosition, appearance);
  // A tree whose crown is off the window may still cast its shadow onto it.
  const TreeType* own = treeType();
  if (shown == 0 && own != nullptr &&
      shadowOnWindow(own->normalShadow, own->normalShadowLength, screenPosition, camera))
    shown = 1;
  if (shown == 0)
    return 0;
  lastVisibleFrame = turn;
  return 1;
}

void Tree::render() {
  if (unplaced != 0)
    return;
  if (fireObject == nullptr)
    burning = 0;
  // The fall is the tree's state: it advances once a frame, so a second view changes nothing.
  const bool frameWork = takeRenderWork(turn);
  const int32_t visibleNow = isVisible(eye);
  if (appearance != nullptr) {
    appearance->visible = visibleNow;
    if (frameWork && appearance->update() == 0 && falling != 0) {
      falling = 0;
      collisionFlag = 0;
      fallen = 1;
      const int32_t state = spriteState();
      setState(state == treeBurntFalling ? treeBurntFallen
               : state == treeFalling    ? treeFallen
                                         : state);
      appearance->update();
    }
  }
  if (visibleNow == 0)
    return;
  const int32_t corners = homeVisibleCorners(vertexRow, vertexColumn);
  const uint8_t* haze = structureHazeTable(corners);
  if (appearance != nullptr)
    appearance->colourTable = haze;
  if (corners == 0 || appearance == nullptr)
    return;
  const bool standing = spriteState() == treeStanding;
  appearance->render(standing ? 0 : static_cast<int32_t>(screenPosition.y));
  drawShadow();
}

void Tree::drawShadow() {
  const TreeType* own = treeType();
  if (own == nullptr || ElementList == nullptr || appearance == nullptr)
    return;
  const bool standing = spriteState() == treeStanding;
  const uint8_t* shadow = standing ? own->normalShadow : own->destroyedShadow;
  const uint32_t length = standing ? own->normalShadowLength : own->destroyedShadowLength;
  if (shadow == nullptr)
    return;
  // Where the sprite stood this frame, its offset from the vertex included.
  const vector_2d at = appearance->screenPos;
  const int32_t y = screenInt(at.y);
  ElementList->openGroup(standing ? -y : y, 1);
  ElementList->add(new VFXElement(shadow, length, at.x, at.y, 0, 0, appearance->colourTable, 0, 0));
}
