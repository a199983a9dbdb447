#pragma once
// Records and status codes shared by the drawing kit's operations.
//
// Layouts (in memory only; nothing here is written to a file as a struct):
//   VFX_RGB    three bytes r, g, b, each 0..255 as the palette hardware takes them.
//   KitVertex  one polygon corner of six signed 32-bit words: x, y (pixel centres, pane
//              coordinates), c (colour index in 16.16 fixed point), u, v (texel position in
//              16.16 fixed point) and w (carried for callers that keep a depth; unused).
// Every kit draw returns 0 or one of the codes below.

#include <cstdint>

struct VFX_RGB {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
};

struct KitVertex {
  int32_t x = 0;
  int32_t y = 0;
  int32_t c = 0;
  int32_t u = 0;
  int32_t v = 0;
  int32_t w = 0;
};

// The pane is null, has no window or no pixel buffer.
inline constexpr int32_t kitNoPane = static_cast<int32_t>(0xD7A00001u);
// An argument the operation cannot honour (unknown mode, missing table, absurd size).
inline constexpr int32_t kitBadArgument = static_cast<int32_t>(0xD7A00002u);
