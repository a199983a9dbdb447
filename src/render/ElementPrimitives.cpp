/*
 * Turns stored line, ellipse and polygon records into calls of the pane drawing routines. The
 * constructors copy their arguments, and draw() later takes its target from blitContext and does
 * nothing while the pane is null. Colour tables and textures are kept by pointer, so they must
 * stay valid until the draw. Textured polygons share textureWindow, which is refilled just before
 * the mapping call.
 */
#include "render/ElementPrimitives.h"

#include "draw/BlitBar.h"
#include "draw/BlitContext.h"
#include "draw/BlitEllipse.h"
#include "draw/KitLine.h"
#include "draw/KitPolygon.h"
#include "render/DrawListMath.h"

_window textureWindow;

LineElement::LineElement(vector_2d start, vector_2d end, int32_t colour, const uint8_t* table,
                         int32_t depth, int32_t endColour)
    : Element(depth), startX(start.x), startY(start.y), endX(end.x), endY(end.y), colour(colour),
      endColour(endColour), table(table) {}

void LineElement::draw() {
  _pane* pane = blitContext.pane;
  if (pane == nullptr || endColour != -1)
    return;
  const int32_t x0 = truncateToInt(startX), y0 = truncateToInt(startY);
  const int32_t x1 = truncateToInt(endX), y1 = truncateToInt(endY);
  if (table != nullptr)
    VFX_line_draw(pane, x0, y0, x1, y1, lineModeTranslate, 0, table);
  else
    VFX_line_draw(pane, x0, y0, x1, y1, lineModeDraw, colour);
}

EllipseElement::EllipseElement(vector_2d centre, vector_2d radii, int32_t colour, int32_t depth)
    : Element(depth), centreX(centre.x), centreY(centre.y), radiusX(radii.x), radiusY(radii.y),
      colour(colour) {}

void EllipseElement::draw() {
  if (blitContext.pane == nullptr)
    return;
  AG_ellipse_draw(blitContext.pane, truncateToInt(centreX), truncateToInt(centreY),
                  truncateToInt(radiusX), truncateToInt(radiusY), colour);
}

PolygonElement::PolygonElement(const PolyElementData& polygon, int32_t depth)
    : Element(depth), data(polygon) {}

void PolygonElement::draw() {
  const _pane* pane = blitContext.pane;
  if (pane == nullptr)
    return;
  const KitVertex* v = data.vertices;
  // Tested before the vertex count, so a bar draws from vertices 0 and 1 even when count is 0.
  if (data.statusBar != 0) {
    AG_StatusBar(pane, v[0].x, v[0].y, v[1].x, v[1].y, data.barColour, data.barFill);
    return;
  }
  // A count above 6 would send the polygon routines past the end of vertices.
  if (data.count <= 0 || data.count > polyElementMaxVertices)
    return;
  if (data.texture == nullptr) {
    if (data.table != nullptr)
      VFX_translate_polygon(pane, data.count, v, data.table);
    else
      VFX_Gouraud_polygon(pane, data.count, v);
    return;
  }
  if (data.translateInstead != 0 && data.table != nullptr) {
    VFX_translate_polygon(pane, data.count, v, data.table);
    return;
  }
  if (data.doNotMap != 0 || data.textureWidth <= 0 || data.textureHeight <= 0)
    return;
  // The window takes the last column and row, not the sizes: a 64 x 32 texture gives 63 and 31.
  textureWindow = _window{const_cast<uint8_t*>(data.texture), data.textureWidth - 1,
                          data.textureHeight - 1, nullptr, nullptr};
  if (data.table != nullptr) {
    // Must come before the mapping call, which has no table argument of its own.
    VFX_map_lookaside(data.table);
    VFX_map_polygon(pane, data.count, v, &textureWindow, mapTranslate | mapTransparent);
  } else {
    VFX_map_polygon(pane, data.count, v, &textureWindow, mapTransparent);
  }
}
