// Drawing the walking-machine actor: shadow, four parts, jump height, bounds, bars and marks.

#include <cmath>

#include "draw/ShapeTable.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementPrimitives.h"
#include "render/ElementShapes.h"
#include "render/Palette.h"
#include "render/RenderHooks.h"
#include "render/SpriteTree.h"
#include "render/VornActor.h"

namespace {

// Corrects by a single turn, enough for angles within 540 degrees either way: 200 becomes -160,
// while 180 and -180 stay as they are.
float wrapOnce(float angle) {
  if (angle > 180.0f)
    return angle - 360.0f;
  if (angle < -180.0f)
    return angle + 360.0f;
  return angle;
}

float zoomScale(const Camera* camera) {
  return camera != nullptr && camera->zoom == cameraZoomedOut ? 0.5f : 1.0f;
}

} // namespace

// Widens the stored extent to cover the current frame of each part that has a picture. Because of
// fmin and fmax it never shrinks, and onScreen then stops recalcBounds from measuring again.
void VornActor::measureExtent() {
  bool measured = false;
  for (uint8_t part : drawOrder) {
    const Shape* shape = currentShapes[part];
    if (shape == nullptr || shape->data == nullptr)
      continue;
    const int32_t count = VFX_shape_count(shape->data, shape->tableLength());
    if (count <= 0)
      continue;
    int32_t f = currentFrames[part];
    // Holds the frame inside the shape table, since it may still be -1 or belong to a gesture with
    // more frames.
    f = f < 0 ? 0 : f >= count ? count - 1 : f;
    const int32_t minxy = VFX_shape_minxy(shape->data, shape->tableLength(), f);
    const int32_t size = VFX_shape_resolution(shape->data, shape->tableLength(), f);
    extentMinX = std::fmin(extentMinX, static_cast<float>(shapeMinX(minxy)));
    extentMinY = std::fmin(extentMinY, static_cast<float>(shapeMinY(minxy)));
    // The resolution packs x in the upper 16 bits and y in the lower: 0x00400030 is 64 by 48.
    extentMaxX = std::fmax(extentMaxX, static_cast<float>(static_cast<uint32_t>(size) >> 16));
    extentMaxY = std::fmax(extentMaxY, static_cast<float>(size & 0xFFFF));
    measured = true;
  }
  // Measured only once there was something to measure.
  if (measured)
    onScreen = 1;
}

void VornActor::setBoundsFromExtent(const vector_2d& at) {
  const float s = zoomScale(eye);
  // The minimum side counts twice and the maximum side once. With the starting extents at full
  // zoom, a machine at x = 100 gets bounds from 50 to 125.
  boundsLeft = at.x + 2.0f * s * extentMinX;
  boundsTop = at.y + 2.0f * s * extentMinY;
  boundsRight = at.x + s * extentMaxX;
  boundsBottom = at.y + s * extentMaxY;
}

// Places the bounds around the owner's screen position and returns 1 when they overlap the
// camera's window, edges included. Without a camera the bounds are still set, at full scale, but
// the result is 0.
int32_t VornActor::recalcBounds(Camera* camera) {
  if (owner == nullptr)
    return 0;
  const vector_2d at = owner->getScreenPosition();
  if (onScreen == 0)
    measureExtent();
  const float s = zoomScale(camera);
  boundsLeft = at.x + 2.0f * s * extentMinX;
  boundsTop = at.y + 2.0f * s * extentMinY;
  boundsRight = at.x + s * extentMaxX;
  boundsBottom = at.y + s * extentMaxY;
  if (camera == nullptr)
    return 0;
  return boundsRight >= 0.0f && boundsBottom >= 0.0f &&
                 boundsLeft <= std::floor(camera->windowWidth) &&
                 boundsTop <= std::floor(camera->windowHeight)
             ? 1
             : 0;
}

void VornActor::renderJump() {
  if (heightTrack == nullptr || currentGesture != 20 || owner == nullptr)
    return;
  const int32_t frame = currentFrames[legs];
  if (frame < 0 || frame >= heightTrackLength)
    return;
  // The track holds one height per leg frame, which is why the frame was checked against its
  // length first.
  const float h = heightTrack[frame] * 30.0f;
  // update calls this before stepFrames moves the legs, so calling it again here lets jumpSpeed
  // follow the frame about to be drawn.
  updateAirborne();
  const vector_3d point = owner->getPosition() + owner->getFrame().k * h;
  // Only screenPos is raised; groundPos keeps the place below the machine for its shadow.
  if (eye != nullptr)
    screenPos = eye->worldToScreen(point);
  setBoundsFromExtent(screenPos);
}

void VornActor::drawBars() {
  if (owner == nullptr || ElementList == nullptr)
    return;
  const float health = owner->getCurrentHealth();
  // Written as a negated range test so that a NaN health also draws nothing.
  if (!(health >= 0.0f && health <= owner->getMaxHealth()) || owner->isDisabled() ||
      owner->isDestroyed())
    return;
  const float s = zoomScale(eye);
  const float width = 38.0f * s, height = 4.0f * s;
  const float left = std::floor(screenPos.x - width / 2.0f);
  // The bar hangs above the bounds, so boundsTop must be up to date before this runs.
  const float top = boundsTop - 24.0f * s - height;
  float r = owner->getTotalEffectiveness();
  if (!std::isfinite(r))
    r = 0.0f;
  PolyElementData data;
  data.count = 2;
  data.statusBar = 1;
  // The outer box is one pixel larger than the bar on each side.
  data.vertices[0].x = static_cast<int32_t>(left - 1.0f);
  data.vertices[0].y = static_cast<int32_t>(top - 1.0f);
  data.vertices[1].x = static_cast<int32_t>(left + width + 1.0f);
  data.vertices[1].y = static_cast<int32_t>(top + height + 1.0f);
  const float clamped = r < 0.0f ? 0.0f : r > 1.0f ? 1.0f : r;
  // At full zoom the bar is 38 wide: 0.5 fills 19 pixels, while 0.01 gives 0.38, rounds down to 0
  // and is raised to 1 below. A machine with a little left thus still shows a sliver.
  data.barFill = static_cast<int32_t>(std::floor(clamped * width));
  if (data.barFill < 1 && r > 0.001f)
    data.barFill = 1;
  // Exactly 0.5 still takes the first colour, and 0.2 already takes the last.
  data.barColour = r >= 0.5f ? 257 : r > 0.2f ? 258 : 259;
  ElementList->openGroup(selectionMarkDepth, 1);
  ElementList->add(new PolygonElement(data, selectionMarkDepth));
}

int32_t VornActor::render(int32_t depthOffset) {
  if (owner == nullptr || tree == nullptr || ElementList == nullptr)
    return 0;
  // Both positions start on the ground; renderJump may then lift screenPos, so it has to run
  // before anything is drawn.
  screenPos = owner->getScreenPosition();
  groundPos = screenPos;
  // The full-size part set at full zoom; served only while the game uses it.
  const int32_t large = eye != nullptr && eye->zoom != cameraZoomedOut ? 1 : 0;
  renderJump();

  const float facing = facingAngle();
  float rate = 0.0f;
  currentShapes[legs] =
      tree->getGesture(currentGesture, treePartLegs, facing, 0.0f, mirrors[legs], rate, 0, large);
  // The upper body may show a combat pose while the legs go on with currentGesture.
  const int32_t body = bodyGesture();
  // A null shape makes the drawing loop pass over the part, which is how a wreck loses its torso
  // and a lost arm disappears.
  currentShapes[torso] = wreck != 0 ? nullptr
                                    : tree->getGesture(body, treePartTorso, partAngle(torso), 0.0f,
                                                       mirrors[torso], rate, 0, large);
  const GestureRecord* record = tree->gestureRecord(currentGesture);
  const bool armSymmetrical = record != nullptr && record->armSymmetrical != 0;
  // An arm on the mirrored half of the circle shows the other arm's picture flipped.
  const float left = wrapOnce(partAngle(leftArm));
  // With symmetrical arms, a left arm at -30 degrees uses the right arm's art, and at 30 its own.
  // The angle is wrapped first because twist and arm offset can carry it past 180.
  currentShapes[leftArm] =
      leftArmLost != 0
          ? nullptr
          : tree->getGesture(body,
                             !armSymmetrical || left >= 0.0f ? treePartLeftArm : treePartRightArm,
                             left, 0.0f, mirrors[leftArm], rate, 0, large);
  const float right = wrapOnce(partAngle(rightArm));
  currentShapes[rightArm] =
      rightArmLost != 0
          ? nullptr
          : tree->getGesture(body,
                             !armSymmetrical || right >= 0.0f ? treePartRightArm : treePartLeftArm,
                             right, 0.0f, mirrors[rightArm], rate, 0, large);

  if (numShadows > 0) {
    // The shadow stays on the ground under a jumping machine.
    ElementList->openGroup(static_cast<int32_t>(std::floor(-groundPos.y)), 1);
    ElementList->add(new VFXElement(shadowShapes[0], shadowLengths[0], groundPos.x, groundPos.y,
                                    shadowRotation(facing), 0, nullptr, 0, 0));
  }

  // The depth follows the screen row: with no offset, y = 200.5 gives -201. The lifted screenPos
  // is used here, so a jumping machine gets a different depth from its shadow.
  ElementList->openGroup(
      static_cast<int32_t>(std::floor(static_cast<float>(depthOffset) - screenPos.y)), 1);
  const uint8_t* table = paintScheme >= 0 && gamePalette != nullptr
                             ? gamePalette->getPaintSchemeTable(paintScheme)
                             : nullptr;
  for (uint8_t part : drawOrder) {
    const Shape* shape = currentShapes[part];
    if (shape == nullptr || shape->data == nullptr)
      continue;
    // A reference, so the changes below stay in currentFrames and the next update steps on from
    // them.
    int32_t& frame = currentFrames[part];
    if (mirrors[part] != lastMirrors[part]) {
      // A flipped leg keeps its stride: the other half of the cycle matches the new side.
      if (moving != 0) {
        const int32_t half = frameCount(part == legs ? currentGesture : body) / 2;
        // In a 20-frame cycle, frame 3 becomes 13 and frame 13 becomes 3.
        frame = frame < half ? frame + half : frame - half;
      }
      lastMirrors[part] = mirrors[part];
    }
    if (frame < 0)
      frame = 0;
    ElementList->add(new VFXElement(shape->data, shape->tableLength(), screenPos.x, screenPos.y,
                                    frame, mirrors[part], table, 1, 0));
  }

  bool barsDrawn = false;
  switch (owner->getSelected()) {
  case -1:
  case 1:
    drawBars();
    barsDrawn = true;
    break;
  case 2: {
    recalcBounds(eye);
    const int32_t alignment = owner->getAlignment();
    const int32_t home = renderHooks.homeAlignment != nullptr ? renderHooks.homeAlignment() : 1;
    // Alignment -1 and 0 have their own colours; any other alignment is coloured by whether the
    // home alignment is 1.
    drawSelectBrackets(alignment == -1 ? 253 : alignment == 0 ? 254 : home == 1 ? 252 : 251);
    break;
  }
  case 3:
    recalcBounds(eye);
    drawSelectBrackets(248);
    break;
  default:
    break;
  }
  // A machine under attack shows its bars even when not selected; barsDrawn prevents a second set.
  if (!barsDrawn && owner->getNumAttackers() > 0) {
    recalcBounds(eye);
    drawBars();
  }

  runCaptureFlash();
  return 0;
}
