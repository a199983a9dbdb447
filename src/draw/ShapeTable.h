#pragma once
// Run-length shape tables ("1.10") and the drawing kit's queries and plain draw over them.
//
// Table layout (all words little-endian):
//   0        "1.10"
//   4        count, signed 32-bit
//   8 + 8i   offset of shape i from the table start; 12 + 8i a word nobody reads
// Shape layout, at its offset:
//   0  bounds  (width - 1) << 16 | (height - 1) of the rectangle the shape was cut from
//   4  origin  hot-spot x << 16 | hot-spot y in that rectangle
//   8  xmin, 12 ymin, 16 xmax, 20 ymax: signed box of the non-transparent pixels, relative
//      to the hot spot
//   24 rows ymin..ymax, each a run of packets: 0 end of row; 1 n skip n; 2n colour: n pixels
//      of colour; 2n + 1 then n colours: literal pixels
// A shape whose first packet is a one-pixel literal of colour 0 (bytes 3, 0) is blended.
//
// Every routine takes the table's length in bytes and never reads past it: a directory entry,
// shape header or packet that does not fit ends the work (queries answer 0, draws stop there).
// Rows may write past xmax in hostile data; the draws clip every packet to the pane anyway.

#include <cstddef>
#include <cstdint>

#include "draw/Pane.h"

inline constexpr uint32_t shapeHeaderSize = 24;
inline constexpr char shapeTableVersion[4] = {'1', '.', '1', '0'};

// One shape located in a table: the header fields and its packet bytes [rows, end).
struct ShapeRef {
  uint32_t bounds = 0;
  uint32_t origin = 0;
  int32_t xmin = 0;
  int32_t ymin = 0;
  int32_t xmax = -1;
  int32_t ymax = -1;
  const uint8_t* rows = nullptr;
  const uint8_t* end = nullptr;
  bool blended = false;
};

// Reads a 32-bit little-endian word.
inline uint32_t shapeWord(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// True when the table starts with "1.10".
bool shapeTableHasVersion(const uint8_t* table, size_t length);

// Shapes the table's directory can hold: the count word when it is positive and its directory
// fits in length, else 0. The version text is not required.
int32_t shapeTableCount(const uint8_t* table, size_t length);

// Locates shape n (0 <= n < count) whose header lies inside the table. False when it does not.
bool findShape(const uint8_t* table, size_t length, int32_t n, ShapeRef& shape);

// Kit queries. Each answers 0 for a missing shape.
// Number of shapes (shapeTableCount).
int32_t VFX_shape_count(const uint8_t* table, size_t length);
// Size of the rectangle shape n was cut from: width << 16 | height (the stored bounds word
// plus one in each half, each half at most 0xFFFF).
int32_t VFX_shape_bounds(const uint8_t* table, size_t length, int32_t n);
// Size of shape n's pixel box: (xmax - xmin + 1) << 16 | (ymax - ymin + 1), each half clamped
// to 0..0xFFFF (an empty box gives 0).
int32_t VFX_shape_resolution(const uint8_t* table, size_t length, int32_t n);
// Top-left corner of shape n's box relative to its hot spot: xmin << 16 | (ymin & 0xFFFF),
// each a signed 16-bit half (clamped); unpack with shapeMinX and shapeMinY.
int32_t VFX_shape_minxy(const uint8_t* table, size_t length, int32_t n);

inline int32_t shapeMinX(int32_t minxy) {
  return static_cast<int16_t>(static_cast<uint32_t>(minxy) >> 16);
}
inline int32_t shapeMinY(int32_t minxy) {
  return static_cast<int16_t>(static_cast<uint32_t>(minxy) & 0xFFFFu);
}

// Draws shape n with its hot spot at (x, y) in pane coordinates: every stored pixel is written
// as its colour (blended shapes included: the kit knows no blend table). Returns 0, kitNoPane,
// or kitBadArgument when the shape cannot be found.
int32_t VFX_shape_draw(const _pane* pane, const uint8_t* table, size_t length, int32_t n, int32_t x,
                       int32_t y);
