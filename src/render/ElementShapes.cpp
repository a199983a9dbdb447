/*
 * Draws run-length shapes from a table, as a base picture with a delta over it or as one sprite
 * frame. The delta record checks its frame when drawn, the sprite record when built. Plain
 * full-size draws go through drawShape, which picks the translated or untranslated blit; other
 * sprites take the scaling or the transform path.
 */
#include "render/ElementShapes.h"

#include "draw/BlitContext.h"
#include "draw/BlitShape.h"
#include "draw/BlitSprite.h"
#include "draw/ShapeTable.h"
#include "render/DrawListMath.h"

namespace {

// Negating INT32_MIN overflows, so it becomes INT32_MAX, the nearest value that fits.
int32_t minus(int32_t value) { return value == INT32_MIN ? INT32_MAX : -value; }

// Draws shape n at (x, y) in window coordinates, through translation when there is one.
void drawShape(const _pane* pane, const uint8_t* table, size_t length, int32_t n, int32_t x,
               int32_t y, const uint8_t* translation) {
  if (translation != nullptr) {
    AG_shape_lookaside(translation);
    AG_shape_translate_draw(pane, table, length, n, x, y);
  } else {
    AG_shape_draw(pane, table, length, n, x, y);
  }
}

} // namespace

DeltaElement::DeltaElement(const uint8_t* table, size_t length, int32_t x, int32_t y, int32_t frame,
                           int32_t, const uint8_t* translation, int32_t, int32_t)
    : Element(minus(y)), table(table), length(length), frame(frame), x(x), y(y),
      translation(translation) {}

void DeltaElement::draw() {
  const _pane* pane = blitContext.pane;
  if (pane == nullptr || !shapeTableHasVersion(table, length))
    return;
  const int32_t count = shapeTableCount(table, length);
  // Shape frame + 1 must exist: with 5 shapes, frames 0 to 3 pass. Comparing with count - 1 also
  // avoids overflow in frame + 1.
  if (frame < 0 || frame >= count - 1)
    return;
  // The base goes first, since the delta covers parts of it.
  drawShape(pane, table, length, 0, x, y, translation);
  drawShape(pane, table, length, frame + 1, x, y, translation);
}

// Rounds down, not toward zero: y = -2.5 is stored as -3 and gives depth 3.
VFXElement::VFXElement(const uint8_t* table, size_t length, float x, float y, int32_t frame,
                       int32_t mirror, const uint8_t* translation, int32_t direct, int32_t extra)
    : Element(-int32_t{floorToShort(y)}), table(table), length(length), frame(frame),
      x(floorToShort(x)), y(floorToShort(y)), mirror(mirror), translation(translation),
      direct(direct), extra(extra) {
  // The parameter hides the member here, so the refusal has to be written through this->frame.
  if (frame < 0 || frame >= shapeTableCount(table, length))
    this->frame = -1;
}

void VFXElement::draw() {
  const _pane* pane = blitContext.pane;
  if (pane == nullptr || frame < 0)
    return;
  if (direct == 0) {
    scaleDraw(table, length, frame, x, y, mirror, translation, extra);
    return;
  }
  if (!shapeTableHasVersion(table, length))
    return;
  if (mirror == 0) {
    drawShape(pane, table, length, frame, x, y, translation);
    return;
  }
  uint8_t* scratch = reserveTempBuffer();
  if (scratch == nullptr)
    return;
  if (translation != nullptr) {
    AG_shape_lookaside(translation);
    AG_shape_translate_transform(pane, table, length, frame, x, y, scratch, 1, 1);
  } else {
    AG_shape_transform(pane, table, length, frame, x, y, scratch, 1, 1);
  }
}
