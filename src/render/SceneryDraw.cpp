/*
 * Gives the sprite appearances their shared arithmetic and their access to shapes. takeSpriteData
 * gives out zeroed blocks, and fetchTypeShape fills a table of shape pointers one entry at a time
 * as shapes are asked for. shapeExtent measures a shape, and boxOnWindow tests the bounds made
 * from such measures. drawDamageBar joins the zoom scale, the box and damageBarFill into one
 * element on the global draw list.
 */
#include "render/SceneryDraw.h"

#include <cmath>
#include <cstring>
#include <new>

#include "draw/ShapeTable.h"
#include "gui/EventRouter.h"
#include "render/Appearance.h"
#include "render/AppearanceOwner.h"
#include "render/AppearanceType.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementPrimitives.h"
#include "render/RenderHooks.h"
#include "render/SpriteManager.h"

float sceneryZoomScale(const Camera* camera) {
  return camera != nullptr && camera->zoom == cameraZoomedOut ? 0.5f : 1.0f;
}

int32_t ownerFacing(const AppearanceOwner& owner) {
  const vector_3d axis = owner.getFrame().i;
  if (!std::isfinite(axis.x) || !std::isfinite(axis.y))
    return 0;
  // Rounding can push a unit axis a hair past 1, where acos gives not a number. acos covers only
  // 0..180, so the sign of y picks the half: (0, -1) gives -90.
  const float x = axis.x < -1.0f ? -1.0f : axis.x > 1.0f ? 1.0f : axis.x;
  float degrees = std::acos(x) * 57.2957795132f;
  if (axis.y < 0.0f)
    degrees = -degrees;
  return static_cast<int32_t>(degrees);
}

int32_t screenInt(float value) {
  if (!(value == value))
    return 0;
  if (value <= -2147483648.0f)
    return INT32_MIN;
  // 2147483520 is the largest float below 2 to the 31st; casting a float above it to int32_t is
  // undefined.
  if (value >= 2147483520.0f)
    return 2147483520;
  return static_cast<int32_t>(value);
}

int32_t homeAlignmentValue() {
  return renderHooks.homeAlignment != nullptr ? renderHooks.homeAlignment() : 1;
}

bool terrainGridShown() { return drawTerrainGrid != 0; }

int32_t shapeFrames(const Shape* shape) {
  if (shape == nullptr || shape->data == nullptr)
    return 0;
  const int32_t count = VFX_shape_count(shape->data, shape->tableLength());
  return count > 0 ? count : 0;
}

bool shapeExtent(const Shape* shape, int32_t frame, float& minX, float& minY, float& width,
                 float& height) {
  const int32_t count = shapeFrames(shape);
  if (count == 0)
    return false;
  const int32_t f = frame < 0 ? 0 : frame >= count ? count - 1 : frame;
  const int32_t minxy = VFX_shape_minxy(shape->data, shape->tableLength(), f);
  const int32_t size = VFX_shape_resolution(shape->data, shape->tableLength(), f);
  minX = static_cast<float>(shapeMinX(minxy));
  minY = static_cast<float>(shapeMinY(minxy));
  // The size packs the width in the upper 16 bits and the height in the lower: 0x00280014 is 40 by
  // 20.
  width = static_cast<float>(static_cast<uint32_t>(size) >> 16);
  height = static_cast<float>(size & 0xFFFF);
  return true;
}

bool boxOnWindow(float left, float top, float right, float bottom, const Camera* camera) {
  if (camera == nullptr)
    return false;
  return right >= 0.0f && bottom >= 0.0f && left <= std::floor(camera->windowWidth) &&
         top <= std::floor(camera->windowHeight);
}

int32_t damageBarFill(int32_t points, float damage, float width) {
  if (points <= 0)
    return 0;
  const float d = static_cast<float>(points);
  // For 100 points, 25 damage and width 38, the share 0.75 gives 28.5, cut to 28. At 99 damage the
  // 0.38 would cut to 0, so the last branch keeps one pixel.
  float r = (d - damage) / d;
  if (!(r == r) || r < 0.0f)
    r = 0.0f;
  if (r > 1.0f)
    r = 1.0f;
  int32_t fill = static_cast<int32_t>(r * width);
  if (fill < 1 && r > 0.001f)
    fill = 1;
  return fill;
}

void drawDamageBar(Appearance& appearance, const AppearanceType* type,
                   const AppearanceOwner& owner) {
  if (ElementList == nullptr)
    return;
  const float s = sceneryZoomScale(eye);
  float top = appearance.boundsTop, left = appearance.boundsLeft, right = appearance.boundsRight;
  if (type != nullptr && type->hasBounds()) {
    const int32_t shift = s < 1.0f ? 1 : 0;
    left = appearance.screenPos.x + static_cast<float>(type->upperLeftX >> shift);
    right = appearance.screenPos.x + static_cast<float>(type->lowerRightX >> shift);
    top = appearance.screenPos.y + static_cast<float>(type->upperLeftY >> shift);
  }
  const float width = 38.0f * s, height = 4.0f * s, gap = 5.0f * s;
  const float barLeft = (left + right) / 2.0f - width / 2.0f;
  // At full size the bar's top edge lies 18 pixels above the box, zoomed out 9. The vertices below
  // add a one-pixel rim on each side.
  const float barTop = top - 2.0f * (gap + height);
  const int32_t fill = damageBarFill(owner.getDamagePoints(), owner.getDamage(), width);
  if (fill <= 0)
    return;
  PolyElementData data;
  data.count = 2;
  data.statusBar = 1;
  data.vertices[0].x = screenInt(barLeft - 1.0f);
  data.vertices[0].y = screenInt(barTop - 1.0f);
  data.vertices[1].x = screenInt(barLeft + width + 1.0f);
  data.vertices[1].y = screenInt(barTop + height + 1.0f);
  data.barFill = fill;
  data.barColour = 257;
  ElementList->openGroup(selectionMarkDepth, 1);
  ElementList->add(new PolygonElement(data, selectionMarkDepth));
}

void* takeSpriteData(uint64_t bytes) {
  if (spriteManager == nullptr || bytes > 0xFFFFFFF0u)
    return nullptr;
  // A request for no bytes still takes one, so null means failure and not an empty table.
  const uint32_t size = bytes == 0 ? 1u : static_cast<uint32_t>(bytes);
  void* block = spriteManager->mallocDataRAM(size);
  if (block != nullptr)
    std::memset(block, 0, size);
  return block;
}

Shape* fetchTypeShape(Shape** table, int64_t number, int32_t count, uint32_t typeId,
                      AppearanceType* owner) {
  if (table == nullptr || number < 0 || number >= count)
    return nullptr;
  Shape*& entry = table[number];
  if (entry != nullptr) {
    // Every use stamps the turn, or the next eviction frees a shape this pass still draws.
    entry->lastTurn = renderTurn();
    return entry;
  }
  if (spriteManager == nullptr)
    return nullptr;
  // entry refers to the table slot itself, so the shape is kept for the next call; a failed read
  // stores null and is tried again next time.
  entry = spriteManager->getShapeData(appearancePacketOf(typeId), static_cast<uint32_t>(number),
                                      renderTurn(), owner);
  return entry;
}
