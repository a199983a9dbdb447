#pragma once
// The packet walker shared by every shape-table draw. It decodes one located shape in place
// onto a clip rectangle; the pixel rule (copy, translate, blend) is a small inkwell type whose
// fill and copy are inlined into the walk. Each packet is clipped as a whole span, so rows
// that lie inside the pane take no per-pixel tests, and a packet running past the pane's edge
// is cut without disturbing the packet stream.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "draw/AlphaTable.h"
#include "draw/KitClip.h"
#include "draw/ShapeTable.h"

// Pixels written as stored. Sprite packets are mostly short, where a plain loop beats a call.
struct CopyInk {
  void fill(uint8_t* dst, int32_t n, uint8_t colour) const {
    if (n > 16) {
      std::memset(dst, colour, static_cast<size_t>(n));
      return;
    }
    for (int32_t i = 0; i < n; ++i)
      dst[i] = colour;
  }
  void copy(uint8_t* dst, const uint8_t* src, int32_t n) const {
    if (n > 16) {
      std::memcpy(dst, src, static_cast<size_t>(n));
      return;
    }
    for (int32_t i = 0; i < n; ++i)
      dst[i] = src[i];
  }
};

// Every colour mapped through a 256-entry table.
struct TranslateInk {
  const uint8_t* table;
  void fill(uint8_t* dst, int32_t n, uint8_t colour) const {
    std::memset(dst, table[colour], static_cast<size_t>(n));
  }
  void copy(uint8_t* dst, const uint8_t* src, int32_t n) const {
    for (int32_t i = 0; i < n; ++i)
      dst[i] = table[src[i]];
  }
};

// Every pixel laid over the destination through the blend table.
struct BlendInk {
  void fill(uint8_t* dst, int32_t n, uint8_t colour) const {
    const uint8_t* row = AlphaTable[colour];
    for (int32_t i = 0; i < n; ++i)
      dst[i] = row[dst[i]];
  }
  void copy(uint8_t* dst, const uint8_t* src, int32_t n) const {
    for (int32_t i = 0; i < n; ++i)
      dst[i] = AlphaTable[src[i]][dst[i]];
  }
};

// Translated first, then blended.
struct TranslateBlendInk {
  const uint8_t* table;
  void fill(uint8_t* dst, int32_t n, uint8_t colour) const {
    const uint8_t* row = AlphaTable[table[colour]];
    for (int32_t i = 0; i < n; ++i)
      dst[i] = row[dst[i]];
  }
  void copy(uint8_t* dst, const uint8_t* src, int32_t n) const {
    for (int32_t i = 0; i < n; ++i)
      dst[i] = AlphaTable[table[src[i]]][dst[i]];
  }
};

// Draws shape with its hot spot at window position (hotX, hotY), clipped to clip.
template <class Ink>
void decodeShape(const ShapeRef& shape, const KitClip& clip, int64_t hotX, int64_t hotY,
                 const Ink& ink) {
  if (clip.empty())
    return;
  const uint8_t* p = shape.rows;
  const uint8_t* const end = shape.end;
  const int64_t rows = static_cast<int64_t>(shape.ymax) - shape.ymin + 1;
  const int64_t left = clip.left;
  const int64_t right = clip.right;
  int64_t y = hotY + shape.ymin;
  for (int64_t r = 0; r < rows; ++r, ++y) {
    if (y > clip.bottom)
      return;
    uint8_t* line = y >= clip.top ? clip.row(static_cast<int32_t>(y)) : nullptr;
    int64_t x = hotX + shape.xmin;
    for (;;) {
      if (p >= end)
        return;
      const uint8_t code = *p++;
      if (code == 0)
        break;
      if (code == 1) {
        if (p >= end)
          return;
        x += *p++;
        continue;
      }
      const int32_t n = code >> 1;
      const bool literal = (code & 1) != 0;
      if (end - p < (literal ? n : 1))
        return;
      if (line != nullptr) {
        const int64_t lo = std::max(x, left);
        const int64_t hi = std::min(x + n - 1, right);
        if (lo <= hi) {
          const int32_t count = static_cast<int32_t>(hi - lo + 1);
          if (literal)
            ink.copy(line + lo, p + (lo - x), count);
          else
            ink.fill(line + lo, count, *p);
        }
      }
      p += literal ? n : 1;
      x += n;
    }
  }
}
