// The building's look: damage frame, ground tile, drawing, bounds and collision box.

#include <cmath>

#include "render/AppearanceOwner.h"
#include "render/BuildingAppearance.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementShapes.h"
#include "render/SceneryDraw.h"

namespace {

// Only owners of this class have their screen offset applied; others are drawn and measured at
// their plain position.
bool isBuilding(const AppearanceOwner* owner) {
  return owner != nullptr && owner->getObjectClass() == objectClassBuilding;
}

} // namespace

int32_t VFXBuildingAppearance::init(AppearanceType* newType, AppearanceOwner* newOwner) {
  VFXAppearance::init(newType, newOwner);
  damageFrame = 0;
  tile = 0;
  currentTileShape = nullptr;
  animationState = -1;
  // Null when the type is of another class; render then draws nothing and setDamageLvl falls back
  // to frame 0.
  building = dynamic_cast<VFXBuildingAppearanceType*>(newType);
  return 0;
}

int32_t VFXBuildingAppearance::update() {
  // flashDone keeps a flash that has run from starting again while the owner stays captured.
  if (visible != 0 && owner != nullptr && owner->isCaptured() && flashRunning == 0 &&
      flashDone == 0) {
    flashRunning = 1;
    flashTime = 3.0f;
  }
  return 1;
}

void VFXBuildingAppearance::setDamageLvl(uint32_t level) {
  damageSet = 1;
  damageFrame = level & 15u;
  // A type without damage frames shows its first picture.
  const uint32_t frames = building != nullptr ? building->numDamageFrames : 0;
  // With 3 damage frames, level 0x17 gives 7 from the low four bits and is held to 2. With none,
  // any level ends at 0.
  if (damageFrame != 0 && damageFrame >= frames)
    damageFrame = frames > 0 ? frames - 1 : 0;
  if (tile >= buildingTileCount)
    tile = 0;
}

int32_t VFXBuildingAppearance::buildingFrame(bool zoomedOut) const {
  // Frame 1 is the half-size picture, whatever the animation state.
  if (zoomedOut)
    return 1;
  if (animationState == -1)
    return 0;
  // Holds currentFrame inside the shape: with 4 frames, 7 becomes 3 and -2 becomes 0. A shape
  // without frames gives last = -1 and so frame 0.
  const int32_t last = shapeFrames(currentShape) - 1;
  const int32_t frame = currentFrame < 0 ? 0 : currentFrame;
  return last < 0 ? 0 : frame > last ? last : frame;
}

int32_t VFXBuildingAppearance::render(int32_t) {
  if (owner == nullptr || building == nullptr || ElementList == nullptr)
    return 0;
  // The shapes are fetched anew on each draw, as removeShape may have cleared the pointers since
  // the last one. The tile is placed at this position before the building's offset is added.
  screenPos = owner->getScreenPosition();
  currentShape = building->getShape(damageFrame);
  currentTileShape = building->getTileShape(tile);
  const float s = sceneryZoomScale(eye);
  const bool zoomedOut = s < 1.0f;

  ElementList->openGroup(buildingTileDepth, 1);
  if (currentTileShape != nullptr && currentTileShape->data != nullptr)
    ElementList->add(new VFXElement(currentTileShape->data, currentTileShape->tableLength(),
                                    screenPos.x, screenPos.y, zoomedOut ? 1 : 0, 0, colourTable, 1,
                                    0));
  if (isBuilding(owner)) {
    screenPos.x += static_cast<float>(owner->getScreenOffsetX()) * s;
    screenPos.y += static_cast<float>(owner->getScreenOffsetY()) * s;
  }
  if (currentShape != nullptr && currentShape->data != nullptr) {
    // Greater depths lie further back, so the negated y puts buildings lower on the screen in
    // front: y 300 gives depth -300, ahead of -100 for y 100.
    ElementList->openGroup(screenInt(-screenPos.y), 1);
    ElementList->add(new VFXElement(currentShape->data, currentShape->tableLength(), screenPos.x,
                                    screenPos.y, buildingFrame(zoomedOut), 0, colourTable, 1, 0));
  }

  // The bars need a selection value of exactly 1 or an attacker, while the marks below accept any
  // nonzero selection.
  if (owner->getSelected() == 1 || owner->getNumAttackers() > 0)
    drawBars();
  if (owner->getSelected() != 0) {
    // Brings the bounds up to date for the current zoom and position before the mark is drawn.
    recalcBounds(eye);
    const int32_t alignment = owner->getAlignment();
    if (alignment != homeAlignmentValue() && alignment != 0 && owner->getStatus() != 2)
      drawSelectBrackets(207);
    else
      drawSelectBox(225);
  }
  if (terrainGridShown())
    drawSelectBox(225);
  runCaptureFlash();
  return 0;
}

int32_t VFXBuildingAppearance::recalcBounds(Camera* camera) {
  if (owner == nullptr)
    return 0;
  // extentMaxX and extentMaxY hold a width and a height, not a far corner. Without a current shape
  // the extents of the last measured one are used again, for the tile too.
  float tileMinX = extentMinX, tileMinY = extentMinY, tileW = extentMaxX, tileH = extentMaxY;
  float minX = 0, minY = 0, width = 0, height = 0;
  if (shapeExtent(currentShape, 0, minX, minY, width, height)) {
    extentMinX = minX;
    extentMinY = minY;
    extentMaxX = width;
    extentMaxY = height;
    tileMinX = minX;
    tileMinY = minY;
    tileW = width;
    tileH = height;
    shapeExtent(currentTileShape, 0, tileMinX, tileMinY, tileW, tileH);
    onScreen = 1;
  }
  if (camera == nullptr)
    return 0;
  const float s = sceneryZoomScale(camera);
  vector_2d at = owner->getScreenPosition();
  const vector_2d ground = at;
  if (isBuilding(owner)) {
    at.x += static_cast<float>(owner->getScreenOffsetX()) * s;
    at.y += static_cast<float>(owner->getScreenOffsetY()) * s;
  }
  // Extents are those of the full-size frame 0, scaled by the zoom. At scale 0.5, a centre x of
  // 100, minimum -40 and width 80 give left 80 and right 120.
  boundsLeft = at.x + s * extentMinX;
  boundsTop = at.y + s * extentMinY;
  boundsRight = boundsLeft + s * extentMaxX;
  boundsBottom = boundsTop + s * extentMaxY;
  // The tile lies at the ground point; the building may stand off it.
  const float tileLeft = ground.x + s * tileMinX, tileTop = ground.y + s * tileMinY;
  // The window test uses the box round both building and tile, so a building stays visible while
  // only its tile shows. The bounds fields keep the building alone.
  const float left = std::fmin(boundsLeft, tileLeft), top = std::fmin(boundsTop, tileTop);
  const float right = std::fmax(boundsRight, tileLeft + s * tileW);
  const float bottom = std::fmax(boundsBottom, tileTop + s * tileH);
  return boxOnWindow(left, top, right, bottom, camera) ? 1 : 0;
}

// Writes the same bounds fields as recalcBounds, but relative to the object's position and without
// zoom, so the two results must not be mixed. Offset 10, minimum -30 and width 60 give -20 to 40.
// Without a shape the box has no size and sits at the offset.
void VFXBuildingAppearance::calcCollideBounds() {
  const bool own = isBuilding(owner);
  const float x = own ? static_cast<float>(owner->getScreenOffsetX()) : 0.0f;
  const float y = own ? static_cast<float>(owner->getScreenOffsetY()) : 0.0f;
  boundsLeft = boundsRight = x;
  boundsTop = boundsBottom = y;
  float minX = 0, minY = 0, width = 0, height = 0;
  if (!shapeExtent(currentShape, currentFrame, minX, minY, width, height))
    return;
  boundsLeft = x + minX;
  boundsTop = y + minY;
  boundsRight = boundsLeft + width;
  boundsBottom = boundsTop + height;
}

void VFXBuildingAppearance::drawBars() {
  if (owner == nullptr)
    return;
  // A type with its own screen box does not need the picture's extents, so the measuring is
  // skipped.
  if (building == nullptr || !building->hasBounds())
    recalcBounds(eye);
  drawDamageBar(*this, building, *owner);
}
