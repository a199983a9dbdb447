// The two marks every kind of appearance draws round a selected object: corner marks (the
// selection box) and a bar above and below (the selection brackets).

#include <new>

#include "render/Appearance.h"
#include "render/AppearanceType.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementPrimitives.h"

namespace {

void addLine(float x0, float y0, float x1, float y1, int32_t colour) {
  ElementList->add(
      new LineElement(vector_2d(x0, y0), vector_2d(x1, y1), colour, nullptr, selectionMarkDepth));
}

} // namespace

Appearance::Box Appearance::selectionBox() {
  const bool zoomedOut = eye != nullptr && eye->zoom == cameraZoomedOut;
  Box box{boundsLeft, boundsTop, boundsRight, boundsBottom, zoomedOut ? 2.5f : 5.0f};
  AppearanceType* type = getAppearanceType();
  if (type != nullptr && type->hasBounds()) {
    // The type's box is in full-size pixels: halved (rounding toward minus infinity, as an
    // arithmetic shift does) when zoomed out.
    const int32_t shift = zoomedOut ? 1 : 0;
    box.left = screenPos.x + static_cast<float>(type->upperLeftX >> shift);
    box.top = screenPos.y + static_cast<float>(type->upperLeftY >> shift);
    box.right = screenPos.x + static_cast<float>(type->lowerRightX >> shift);
    box.bottom = screenPos.y + static_cast<float>(type->lowerRightY >> shift);
  }
  return box;
}

void Appearance::drawSelectBox(int32_t colour) {
  if (ElementList == nullptr)
    return;
  const Box b = selectionBox();
  const float l = b.left - b.arm, t = b.top - b.arm, r = b.right + b.arm, bt = b.bottom + b.arm;
  ElementList->openGroup(selectionMarkDepth, 1);
  addLine(l, t, l, b.top, colour);
  addLine(l, t, b.left, t, colour);
  addLine(r, t, r, b.top, colour);
  addLine(r, t, b.right, t, colour);
  addLine(r, bt, r, b.bottom, colour);
  addLine(r, bt, b.right, bt, colour);
  addLine(l, bt, l, b.bottom, colour);
  addLine(l, bt, b.left, bt, colour);
}

void Appearance::drawSelectBrackets(int32_t colour) {
  if (ElementList == nullptr)
    return;
  const Box b = selectionBox();
  const float l = b.left - b.arm, t = b.top - b.arm, r = b.right + b.arm, bt = b.bottom + b.arm;
  ElementList->openGroup(selectionMarkDepth, 1);
  addLine(l, b.top, l, t, colour);
  addLine(l, t, b.left, t, colour);
  addLine(l, t, r, t, colour);
  addLine(r, b.top, r, t, colour);
  addLine(l, b.bottom, l, bt, colour);
  addLine(l, bt, r, bt, colour);
  addLine(r, bt, r, b.bottom, colour);
}
