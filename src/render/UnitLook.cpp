/*
 * Does the work common to the unit appearances: reads state records, finds shapes through a cache,
 * turns elapsed time into frame steps, and measures and marks what is shown. growExtent builds the
 * extent that boundsOnWindow then places on the window. Status bars are queued on ElementList for
 * later drawing. The code leans on the globals spriteManager, eye, ElementList and gamePalette,
 * and checks each for null before reading through it.
 */
#include "render/UnitLook.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "core/VarEzaFile.h"
#include "draw/ShapeTable.h"
#include "render/AppearanceOwner.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementPrimitives.h"
#include "render/Palette.h"
#include "render/RenderHooks.h"
#include "render/SpriteManager.h"

namespace unitlook {

int32_t readState(VarEzaFile& text, UnitStateRecord& state) {
  // The value is copied into the record only after all five reads succeed; the other fields may
  // already have changed when an error comes back.
  uint8_t value = 0;
  int32_t result = 0;
  if ((result = text.readIdUChar("State", value)) != 0 ||
      (result = text.readIdULong("NumFrames", state.numFrames)) != 0 ||
      (result = text.readIdFloat("FrameRate", state.frameRate)) != 0 ||
      (result = text.readIdULong("BasePacketNumber", state.basePacketNumber)) != 0 ||
      (result = text.readIdUChar("NumRotations", state.rotations)) != 0)
    return result;
  state.value = value;
  return 0;
}

Shape* lookUpShape(AppearanceType* type, Shape** table, int32_t count, int64_t number) {
  if (table == nullptr || number < 0 || number >= count || spriteManager == nullptr)
    return nullptr;
  // Every use stamps the turn, or the next eviction frees a shape this pass still draws.
  if (Shape* cached = table[number]; cached != nullptr) {
    cached->lastTurn = renderTurn();
    return cached;
  }
  // A null result leaves the entry empty, so the next call tries the read again.
  table[number] = spriteManager->getShapeData(appearancePacketOf(type->typeId),
                                              static_cast<uint32_t>(number), renderTurn(), type);
  return table[number];
}

int32_t takeWholeFrames(float elapsed, float rate, int32_t& whole) {
  // At rate 10, 0.35 seconds give 3; with whole at 1 the step is 2 and whole becomes 3. At 0.38
  // seconds the floor is still 3, so 0 comes back and no frame counts twice.
  const double w = std::floor(static_cast<double>(elapsed) * static_cast<double>(rate));
  if (!std::isfinite(w) || w <= static_cast<double>(whole))
    return 0;
  // Capped before the casts, since converting a double beyond the int32_t range is undefined.
  const double capped = std::fmin(w, static_cast<double>(std::numeric_limits<int32_t>::max()));
  const auto step = static_cast<int32_t>(capped - static_cast<double>(whole));
  whole = static_cast<int32_t>(capped);
  return step;
}

int64_t advanced(int32_t frame, int32_t step) { return int64_t{frame} + step; }

float zoomScale() { return eye != nullptr && eye->zoom == cameraZoomedOut ? 0.5f : 1.0f; }

float facingOf(const AppearanceOwner* owner) {
  if (owner == nullptr)
    return 0.0f;
  const vector_3d axis = owner->getFrame().i;
  float c = axis.x;
  // Rounding can push the component just past 1 or -1, where acos has no result. Not a number
  // counts as 1, which gives facing 0.
  c = std::isnan(c) ? 1.0f : c < -1.0f ? -1.0f : c > 1.0f ? 1.0f : c;
  const float angle = std::acos(c) * 57.2957795132f;
  // acos covers only 0 to 180, so the sign of y picks the half circle: an axis of (0, -1) gives
  // -90.
  return axis.y < 0.0f ? -angle : angle;
}

float barRatio(float r) { return std::isnan(r) ? 0.0f : r < 0.0f ? 0.0f : r > 1.0f ? 1.0f : r; }

void drawStatusBar(const Appearance& appearance, float boxTop, float r, const int32_t colours[3]) {
  if (ElementList == nullptr)
    return;
  r = barRatio(r);
  const float s = zoomScale();
  const float width = 38.0f * s, height = 4.0f * s;
  const float top = boxTop - 6.0f * s - height;
  const float left = std::floor(appearance.screenPos.x - width / 2.0f);
  // At full zoom a ratio of 0.5 fills 19 of the 38 pixels. A ratio of 0.02 gives 0.76, which the
  // cast cuts to 0, so anything above 0.001 is raised to one pixel.
  int32_t fill = static_cast<int32_t>(r * width);
  if (fill < 1 && r > 0.001f)
    fill = 1;
  // The limits keep the casts to int32_t below in range.
  if (fill <= 0 || !std::isfinite(top) || !std::isfinite(left) || std::fabs(top) > 1e6f ||
      std::fabs(left) > 1e6f)
    return;
  PolyElementData data;
  data.count = 2;
  data.statusBar = 1;
  data.vertices[0].x = static_cast<int32_t>(left - 1.0f);
  data.vertices[0].y = static_cast<int32_t>(top - 1.0f);
  data.vertices[1].x = static_cast<int32_t>(left + width + 1.0f);
  data.vertices[1].y = static_cast<int32_t>(top + height + 1.0f);
  data.barFill = fill;
  data.barColour = r >= 0.5f ? colours[0] : r > 0.2f ? colours[1] : colours[2];
  ElementList->openGroup(selectionMarkDepth, 1);
  ElementList->add(new PolygonElement(data, selectionMarkDepth));
}

int32_t bracketColour(const AppearanceOwner* owner) {
  const int32_t alignment = owner != nullptr ? owner->getAlignment() : 0;
  const int32_t home = renderHooks.homeAlignment != nullptr ? renderHooks.homeAlignment() : 1;
  return alignment == -1 ? 253 : alignment == 0 ? 254 : home == 1 ? 252 : 251;
}

void startCaptureFlash(Appearance& a) {
  // Both flash flags must be 0, so calling this again during a flash does not restart its 3
  // seconds.
  if (a.visible != 0 && a.owner != nullptr && a.owner->isCaptured() && a.flashRunning == 0 &&
      a.flashDone == 0) {
    a.flashRunning = 1;
    a.flashTime = 3.0f;
  }
}

// The extent holds least x, least y, greatest width and greatest height, and must be initialised
// by the caller. Each value is merged on its own: frames with x -10, width 20 and x -4, width 30
// give -10 and 30.
bool growExtent(const Shape* shape, int32_t frame, float extent[4]) {
  if (shape == nullptr || shape->data == nullptr)
    return false;
  const int32_t count = VFX_shape_count(shape->data, shape->tableLength());
  if (count <= 0)
    return false;
  const int32_t f = frame < 0 ? 0 : frame >= count ? count - 1 : frame;
  const int32_t minxy = VFX_shape_minxy(shape->data, shape->tableLength(), f);
  const int32_t size = VFX_shape_resolution(shape->data, shape->tableLength(), f);
  extent[0] = std::fmin(extent[0], static_cast<float>(shapeMinX(minxy)));
  extent[1] = std::fmin(extent[1], static_cast<float>(shapeMinY(minxy)));
  // The resolution packs the width into the upper 16 bits and the height into the lower 16.
  extent[2] = std::fmax(extent[2], static_cast<float>(static_cast<uint32_t>(size) >> 16));
  extent[3] = std::fmax(extent[3], static_cast<float>(size & 0xFFFF));
  return true;
}

int32_t boundsOnWindow(Appearance& a, const vector_2d& at, const float extent[4],
                       const Camera* camera) {
  // The scale comes from the camera passed in, not from eye as in zoomScale. Without a camera the
  // bounds are still set, at scale 1, and the result is 0.
  const float s = camera != nullptr && camera->zoom == cameraZoomedOut ? 0.5f : 1.0f;
  a.boundsLeft = at.x + s * extent[0];
  a.boundsTop = at.y + s * extent[1];
  a.boundsRight = a.boundsLeft + s * extent[2];
  a.boundsBottom = a.boundsTop + s * extent[3];
  if (camera == nullptr)
    return 0;
  return a.boundsRight >= 0.0f && a.boundsBottom >= 0.0f &&
                 a.boundsLeft <= std::floor(camera->windowWidth) &&
                 a.boundsTop <= std::floor(camera->windowHeight)
             ? 1
             : 0;
}

const uint8_t* paintTable(int32_t scheme) {
  return scheme >= 0 && gamePalette != nullptr ? gamePalette->getPaintSchemeTable(scheme) : nullptr;
}

void drawSelectionMarks(Appearance& appearance, const AppearanceOwner* owner) {
  // The owner must not be null here. Brackets do not count as bars, so a picked unit under attack
  // gets both, while a selected one does not get its bars drawn twice.
  bool barsDrawn = false;
  switch (owner->getSelected()) {
  case -1:
  case 1:
    appearance.recalcBounds(eye);
    appearance.drawBars();
    barsDrawn = true;
    break;
  case 2:
    appearance.recalcBounds(eye);
    appearance.drawSelectBrackets(bracketColour(owner));
    break;
  default:
    break;
  }
  if (!barsDrawn && owner->getNumAttackers() > 0) {
    appearance.recalcBounds(eye);
    appearance.drawBars();
  }
}

} // namespace unitlook
