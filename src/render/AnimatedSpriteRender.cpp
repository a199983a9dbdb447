// Drawing the animated sprite: its picture (or base and delta), bars, marks and bounds.

#include <cmath>

#include "render/AnimatedSprite.h"
#include "render/AppearanceOwner.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementShapes.h"
#include "render/RenderHooks.h"
#include "render/SceneryDraw.h"

namespace {

constexpr float captureFlashSeconds = 3.0f;

// Owners of these classes are drawn shifted by their own screen offset, and placedPosition leaves
// the others right at their screen position.
bool hasScreenOffset(int32_t objectClass) {
  return objectClass == objectClassTree || objectClass == objectClassTerrainObject ||
         objectClass == objectClassTerrainPiece || objectClass == objectClassTreeBuilding;
}

} // namespace

vector_2d VFXAppearance::placedPosition(float scale) const {
  vector_2d at = owner->getScreenPosition();
  if (hasScreenOffset(owner->getObjectClass())) {
    // The offsets are full-size pixels, so they shrink with the zoom: at a scale of 0.5 an offset
    // of 40 moves the picture by 20.
    at.x += static_cast<float>(owner->getScreenOffsetX()) * scale;
    at.y += static_cast<float>(owner->getScreenOffsetY()) * scale;
  }
  return at;
}

void VFXAppearance::drawSelection() {
  if (owner->getSelected() == 0)
    return;
  // The marks go round the bounds of this frame's picture.
  recalcBounds(eye);
  const int32_t alignment = owner->getAlignment();
  if (alignment == homeAlignmentValue() || alignment == 0 || owner->getStatus() == 2)
    drawSelectBox(225);
  else
    drawSelectBrackets(207);
}

int32_t VFXAppearance::render(int32_t depthOffset) {
  if (owner == nullptr || type == nullptr || ElementList == nullptr)
    return 0;
  screenPos = owner->getScreenPosition();
  float rate = 0.0f;
  int32_t mirror = 0;
  // Fetched again on each render, because the state, the owner's facing or the zoom may have
  // changed since the last one. A null shape only skips the picture, and the bars and marks below
  // still run.
  currentShape =
      type->getShape(currentState, currentSubState, ownerFacing(*owner), 0, rate, mirror);
  // flashDone keeps the flash from starting over while the owner stays captured; it can run again
  // only after resetFields clears the flag.
  if (owner->isCaptured() && flashRunning == 0 && flashDone == 0) {
    flashRunning = 1;
    flashTime = captureFlashSeconds;
  }
  const float s = sceneryZoomScale(eye);
  screenPos = placedPosition(s);

  const uint32_t frames = playedFrames();
  const int32_t frame = currentFrame < 0 ? 0 : currentFrame;
  // The lower an object stands on the screen, the smaller its key and the nearer it is drawn: with
  // a depth offset of 0, y 200.5 gives -201 and y 100 gives -100.
  const int32_t key = screenInt(std::floor(static_cast<float>(depthOffset) - screenPos.y));
  // A delta type that plays a single frame has no step to show and goes to the ordinary drawing
  // below.
  if (type->delta != 0 && frames > 1) {
    // Delta pictures are stored at both sizes; they cannot be scaled.
    if (currentShape != nullptr && currentShape->data != nullptr && type->scaled != 0) {
      ElementList->openGroup(key, 1);
      ElementList->add(new DeltaElement(currentShape->data, currentShape->tableLength(),
                                        screenInt(screenPos.x), screenInt(screenPos.y), frame, 0,
                                        colourTable));
    }
  } else if (currentShape != nullptr && currentShape->data != nullptr) {
    ElementList->openGroup(key, 1);
    ElementList->add(new VFXElement(currentShape->data, currentShape->tableLength(), screenPos.x,
                                    screenPos.y, frame, 0, colourTable, type->scaled != 0 ? 1 : 0,
                                    0));
  }

  if (owner->getSelected() == 1 || owner->getNumAttackers() > 0)
    drawBars();
  runCaptureFlash();
  drawSelection();
  if (terrainGridShown()) {
    recalcBounds(eye);
    drawSelectBox(225);
  }
  return 0;
}

int32_t VFXAppearance::recalcBounds(Camera* camera) {
  if (owner == nullptr)
    return 0;
  float minX = 0, minY = 0, width = 0, height = 0;
  // When the shape cannot be measured, the last extent stays in use. Note that extentMaxX and
  // extentMaxY take a width and a height here, not a far corner.
  if (shapeExtent(currentShape, 0, minX, minY, width, height)) {
    extentMinX = minX;
    extentMinY = minY;
    extentMaxX = width;
    extentMaxY = height;
    onScreen = 1;
  }
  const float s = sceneryZoomScale(camera);
  const vector_2d at = placedPosition(s);
  // Trees and tree buildings keep their full-size box when zoomed out.
  const int32_t objectClass = owner->getObjectClass();
  const float e =
      objectClass == objectClassTree || objectClass == objectClassTreeBuilding ? 1.0f : s;
  // Right and bottom are counted from left and top because the extent holds sizes. With at.x 100,
  // e 0.5, a left extent of -20 and a width of 40, the box runs from 90 to 110. For trees e stays
  // 1, yet their position still follows the zoom through s.
  boundsLeft = at.x + e * extentMinX;
  boundsTop = at.y + e * extentMinY;
  boundsRight = boundsLeft + e * extentMaxX;
  boundsBottom = boundsTop + e * extentMaxY;
  return boxOnWindow(boundsLeft, boundsTop, boundsRight, boundsBottom, camera) ? 1 : 0;
}

void VFXAppearance::drawBars() {
  if (owner == nullptr || owner->getObjectClass() != objectClassTreeBuilding)
    return;
  if (baseType == nullptr || !baseType->hasBounds())
    recalcBounds(eye);
  drawDamageBar(*this, baseType, *owner);
}
