#pragma once
// Draw records for run-length shapes ("1.10" tables, draw/ShapeTable.h). Each keeps the table
// by pointer with its length (the blitters read nothing past it); the table must outlive the
// pass. A frame outside the table, or negative, draws nothing: it is never bent onto another
// shape of the table.

#include <cstddef>
#include <cstdint>

#include "render/Element.h"

// A base image with a delta image over it: shape 0 and then shape frame + 1, both with their
// hot spot at (x, y) in window coordinates. Depth: minus y.
class DeltaElement : public Element {
public:
  DeltaElement(const uint8_t* table, size_t length, int32_t x, int32_t y, int32_t frame,
               int32_t unused1, const uint8_t* translation, int32_t unused2 = 0,
               int32_t unused3 = 0);
  // Only for a table that starts with "1.10" and holds shape frame + 1. Through the
  // translation (set as the lookaside) when one is given.
  void draw() override;

  const uint8_t* table;
  size_t length;
  int32_t frame;
  int32_t x;
  int32_t y;
  const uint8_t* translation;
};

// One shape of a sprite. Position rounded down and cut to 16 bits; depth minus that y.
class VFXElement : public Element {
public:
  // A frame that is negative or not below the table's shape count is refused here: frame
  // becomes -1 and the element draws nothing.
  VFXElement(const uint8_t* table, size_t length, float x, float y, int32_t frame, int32_t mirror,
             const uint8_t* translation, int32_t direct, int32_t extra);
  // direct 0: scaleDraw at the camera's zoom (x, y in window coordinates, or pane coordinates
  // when it halves or mirrors). direct set: full size, only for a "1.10" table: the plain or
  // translated draw at (x, y) in window coordinates, or mirrored through the transform draw
  // into tempBuffer at (x, y) in pane coordinates.
  void draw() override;

  const uint8_t* table;
  size_t length;
  int32_t frame;
  int16_t x;
  int16_t y;
  int32_t mirror;
  const uint8_t* translation;
  int32_t direct;
  int32_t extra;
};
