#pragma once
// Draw records for lines, ellipse outlines and polygons (flat-shaded, colour-translated,
// texture-mapped, and the status bar of a unit). Positions are pane coordinates; float
// positions are truncated toward zero when drawn.

#include <cstdint>

#include "core/Vector3d.h"
#include "draw/KitTypes.h"
#include "draw/Pane.h"
#include "render/Element.h"

class LineElement : public Element {
public:
  // Only an end colour of -1 draws (what every producer passes).
  LineElement(vector_2d start, vector_2d end, int32_t colour, const uint8_t* table, int32_t depth,
              int32_t endColour = -1);
  // With a table, every covered pixel d becomes table[d]; without one the line is colour.
  void draw() override;

  float startX, startY;
  float endX, endY;
  int32_t colour;
  int32_t endColour;
  const uint8_t* table;
};

class EllipseElement : public Element {
public:
  EllipseElement(vector_2d centre, vector_2d radii, int32_t colour, int32_t depth);
  // The outline through AG_ellipse_draw: blended when the colour has a blend row.
  void draw() override;

  float centreX, centreY;
  float radiusX, radiusY;
  int32_t colour;
};

inline constexpr int32_t polyElementMaxVertices = 6;

// A polygon as producers fill it in; copied whole into the element.
struct PolyElementData {
  int32_t count = 0; // vertices used, 0..polyElementMaxVertices
  KitVertex vertices[polyElementMaxVertices] = {};
  int32_t doNotMap = 0;             // a textured polygon is not drawn (unless translated instead)
  int32_t unused = 0;               // not read
  int32_t translateInstead = 0;     // a textured polygon with a table is colour-translated
  int32_t statusBar = 0;            // vertices 0 and 1 are the corners of a status bar
  int32_t barFill = 0;              // the bar's filled width
  int32_t barColour = 0;            // the bar's fill colour (a blend row)
  const uint8_t* texture = nullptr; // textureWidth x textureHeight pixels, row by row
  int32_t textureWidth = 0;
  int32_t textureHeight = 0;
  const uint8_t* table = nullptr; // 256-byte colour translation, or null
};

// The texture window of the last textured polygon drawn: the texture pixels, last column
// width - 1, last row height - 1.
extern _window textureWindow;

class PolygonElement : public Element {
public:
  PolygonElement(const PolyElementData& data, int32_t depth);
  // Status bar: AG_StatusBar from vertex 0 to vertex 1 (window coordinates) in the bar's
  // colour and fill. Otherwise nothing for a count outside 1..polyElementMaxVertices.
  // Without a texture: translated through the table when there is one, else Gouraud-shaded.
  // With a texture: translated when translateInstead and a table are both set; else nothing
  // with doNotMap (or a texture of no pixels); else mapped, transparent on colour 255 and
  // through the table (as the map lookaside) when one is given.
  void draw() override;

  PolyElementData data;
};
