// The rotating sprite: its type, its clock and its drawing.

#include <cmath>

#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "render/AppearanceOwner.h"
#include "render/AppearanceTypeList.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementShapes.h"
#include "render/Palette.h"
#include "render/RenderHooks.h"
#include "render/RotatingSprite.h"
#include "render/SceneryDraw.h"
#include "render/SpriteManager.h"
#include "render/TypeShapeTable.h"

// Plays one animation for a sprite turned to its owner's facing. The type object reads the
// settings and keeps a table of shape pointers, while each appearance keeps its own clock, frame
// and bounds. There are two paths: update turns elapsed time into currentFrame, and render turns
// the facing into a shape number, gets that shape through the type's table and adds it to the draw
// list. The shapes are borrowed from the sprite manager, so one that goes away has to leave both
// the table and the currentShape of the type's users.
ArmAppearanceType::~ArmAppearanceType() { ArmAppearanceType::destroy(); }

void ArmAppearanceType::destroy() {
  releaseShapeTable(shapes, shapeCount);
  shapeCount = 0;
  AppearanceType::destroy();
}

// Clears the users as well as the table, because an appearance keeps currentShape between renders
// and recalcBounds reads it. The unchecked cast relies on the user list holding ArmAppearance
// objects.
void ArmAppearanceType::removeShape(Shape* shape) {
  forgetShape(shapes, shapeCount, shape);
  for (UserNode* node = usersHead; node != nullptr; node = node->next)
    if (auto* user = static_cast<ArmAppearance*>(node->user);
        user != nullptr && user->currentShape == shape)
      user->currentShape = nullptr;
}

int32_t ArmAppearanceType::init(PacketFile* file, int32_t packetSize, int32_t newPreload) {
  if (int32_t result = loadIniFile(file, packetSize); result != 0)
    return result;
  shapeCount = typeShapeCount(this);
  shapes = takeShapeTable(shapeCount);
  if (shapes == nullptr)
    return rotatingNoTable;
  preload = newPreload;
  if (preload != 0)
    preloadGestures();
  return 0;
}

int32_t ArmAppearanceType::loadIniFile(PacketFile* file, int32_t packetSize) {
  VarEzaFile text;
  int32_t result = text.open(file, packetSize);
  if (result != 0 || (result = text.seekBlock("State")) != 0 ||
      (result = text.readIdULong("NumFrames", numFrames)) != 0 ||
      (result = text.readIdFloat("FrameRate", frameRate)) != 0 ||
      (result = text.readIdULong("BasePacketNumber", basePacketNumber)) != 0 ||
      (result = text.readIdUChar("NumRotations", rotations)) != 0 ||
      (result = text.readIdULong("Symmetrical", symmetrical)) != 0)
    return result;
  // This key alone is optional: a block without it loads with 1.
  if (text.readIdUChar("CheckForHeader", checkForHeader) != 0)
    checkForHeader = 1;
  return 0;
}

void ArmAppearanceType::preloadGestures() {
  if (shapes == nullptr || spriteManager == nullptr)
    return;
  // Turn 0 makes these the oldest shapes in the cache: from turn 2 on, dumpLRU frees those that
  // getShape has not stamped since.
  for (int32_t i = 0; i < shapeCount; ++i)
    if (shapes[i] == nullptr)
      shapes[i] = spriteManager->getShapeData(appearancePacketOf(typeId), static_cast<uint32_t>(i),
                                              0, this);
}

// Folds the angle into -180..180, then either mirrors the negative half or moves it to 180..359.
// With rotationsLessOne 7 and angle 190, a becomes -170: a symmetrical type gets 8 * 170 / 360 = 3
// with mirror 1, another gets 190 and 8 * 190 / 360 = 4. The division cuts down, so the result
// never exceeds rotationsLessOne.
int32_t ArmAppearanceType::rotationOf(uint8_t rotationsLessOne, uint32_t symmetrical, int32_t angle,
                                      int32_t& mirror) {
  mirror = 0;
  int32_t a = angle % 360;
  if (a > 180)
    a -= 360;
  else if (a < -180)
    a += 360;
  if (a < 0) {
    if (symmetrical != 0) {
      a = -a;
      mirror = 1;
    } else {
      a += 360;
    }
  }
  return (rotationsLessOne + 1) * a / 360;
}

int32_t ArmAppearanceType::shapeNumber(int32_t angle, int32_t& mirror) const {
  mirror = 0;
  if (numFrames == 0)
    return -1;
  const int64_t r = rotationOf(rotations, symmetrical, angle, mirror);
  // Added in 64 bits, since basePacketNumber is unsigned 32-bit and a large value could wrap to a
  // shape number that passes the range test.
  const int64_t shape = int64_t{basePacketNumber} + r;
  return shape >= 0 && shape < shapeCount ? static_cast<int32_t>(shape) : -1;
}

Shape* ArmAppearanceType::getShape(int32_t angle, int32_t, float& rate, int32_t& mirror) {
  rate = frameRate;
  const int32_t number = shapeNumber(angle, mirror);
  return number < 0 ? nullptr : fetchTypeShape(shapes, number, shapeCount, typeId, this);
}

int32_t ArmAppearance::init(AppearanceType* newType, AppearanceOwner* newOwner) {
  Appearance::init(newType, newOwner);
  // A type of another kind leaves this null, and update and render then return 0.
  type = dynamic_cast<ArmAppearanceType*>(newType);
  if (newType != nullptr)
    newType->addUsers(this);
  currentShape = nullptr;
  currentFrame = -1;
  held = 0;
  mirror = 0;
  elapsed = 0.0f;
  frameRate = 0.0f;
  wholeFrames = 0;
  angle = 0.0f;
  paintScheme = -1;
  onScreen = 0;
  extentMinX = extentMinY = -15.0f;
  extentMaxX = extentMaxY = 15.0f;
  return 0;
}

void ArmAppearance::destroy() {
  if (type != nullptr) {
    type->removeUsers(this);
    appearanceTypeList.removeAppearance(type);
    type = nullptr;
  }
  currentShape = nullptr;
  Appearance::destroy();
}

ArmAppearance::~ArmAppearance() { ArmAppearance::destroy(); }

int32_t ArmAppearance::update() {
  if (currentFrame == -1)
    currentFrame = 0;
  const uint32_t frames = type != nullptr ? type->numFrames : 0;
  if (frames == 0 || held != 0)
    return 0;
  elapsed += frameSeconds();
  frameRate = type->frameRate;
  // A hair over a whole frame counts as that frame (sums of frame times fall a bit short).
  const double t = static_cast<double>(elapsed) * static_cast<double>(frameRate) + 1e-4;
  // A rate backward or not a number plays nothing.
  if (!(t >= 0.0))
    return 1;
  // Counts whole frames since the start, so a slow pass skips frames instead of falling behind. At
  // rate 15 and elapsed 0.2, t is about 3.0001 and whole is 3; with wholeFrames at 1 the frame
  // moves on by 2. A step past the end holds the last frame.
  const int64_t whole = t >= 2147483647.0 ? 2147483647 : static_cast<int64_t>(std::floor(t));
  if (whole > wholeFrames) {
    const int64_t frame = currentFrame + (whole - wholeFrames);
    wholeFrames = static_cast<int32_t>(whole);
    if (frame >= frames) {
      currentFrame = static_cast<int32_t>(frames - 1);
      held = 1;
      return 0;
    }
    currentFrame = static_cast<int32_t>(frame);
  }
  return 1;
}

int32_t ArmAppearance::render(int32_t depthOffset) {
  if (owner == nullptr || type == nullptr || ElementList == nullptr)
    return 0;
  if (owner->getSelected() != 0) {
    recalcBounds(eye);
    drawSelectBox(253);
  }
  screenPos = owner->getScreenPosition();
  const int32_t facing = ownerFacing(*owner);
  angle = static_cast<float>(facing);
  currentShape = type->getShape(facing, 0, frameRate, mirror);
  if (terrainGridShown())
    drawSelectBox(253);
  const uint8_t* table = paintScheme >= 0 && gamePalette != nullptr
                             ? gamePalette->getPaintSchemeTable(paintScheme)
                             : nullptr;
  // A sprite lower in the window gets a smaller depth: offset 0 and y 120.5 give -121.
  ElementList->openGroup(screenInt(std::floor(static_cast<float>(depthOffset) - screenPos.y)), 1);
  if (currentShape != nullptr && currentShape->data != nullptr)
    ElementList->add(new VFXElement(currentShape->data, currentShape->tableLength(), screenPos.x,
                                    screenPos.y, currentFrame < 0 ? 0 : currentFrame, mirror, table,
                                    0, 0));
  return 0;
}

int32_t ArmAppearance::recalcBounds(Camera* camera) {
  if (owner == nullptr || camera == nullptr)
    return 0;
  const vector_2d at = owner->getScreenPosition();
  float minX = 0, minY = 0, width = 0, height = 0;
  if (shapeExtent(currentShape, currentFrame, minX, minY, width, height)) {
    // The box only grows, so a turning sprite keeps one box.
    extentMinX = std::fmin(extentMinX, minX);
    extentMinY = std::fmin(extentMinY, minY);
    extentMaxX = std::fmax(extentMaxX, width);
    extentMaxY = std::fmax(extentMaxY, height);
    onScreen = 1;
  }
  const float s = sceneryZoomScale(camera);
  // extentMaxX and extentMaxY hold a width and a height, measured from the left and top edges. At
  // x 100 zoomed out, extents of -20 and 40 give left 90 and right 110.
  boundsLeft = at.x + s * extentMinX;
  boundsTop = at.y + s * extentMinY;
  boundsRight = boundsLeft + s * extentMaxX;
  boundsBottom = boundsTop + s * extentMaxY;
  return boxOnWindow(boundsLeft, boundsTop, boundsRight, boundsBottom, camera) ? 1 : 0;
}
