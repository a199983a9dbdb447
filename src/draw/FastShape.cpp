/*
 * Finds a shape through the table's offset list, checks that its header and row offsets lie inside
 * the table, and picks one of four pixel writers by blending and translation. drawRows then
 * decodes each visible row's packets from the row's start and hands the pixels inside the clip to
 * that writer. AlphaTable must hold its blend rows before a blended shape is drawn.
 */
#include "draw/FastShape.h"

#include <algorithm>
#include <cstring>

#include "draw/AlphaTable.h"
#include "draw/KitClip.h"

namespace {

uint32_t word16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) | p[1] << 8; }
uint32_t word32(const uint8_t* p) { return word16(p) | static_cast<uint32_t>(word16(p + 2)) << 16; }

// Both choices are template arguments, so the pixel loop does not test them. With a table the
// transparency test is on the translated value: a source 255 can be drawn, and another colour that
// maps to 255 is left out.
template <bool Blended, bool Translated> struct FastInk {
  const uint8_t* table;
  void put(uint8_t& d, uint8_t p, bool run) const {
    if constexpr (Translated) {
      const uint8_t t = table[p];
      if (t == 255)
        return;
      d = Blended ? AlphaTable[t][d] : t;
    } else {
      if (run && p == 255)
        return;
      d = Blended ? AlphaTable[p][d] : p;
    }
  }
};

struct FastShapeRef {
  const uint8_t* start; // the shape's first byte
  size_t room;          // bytes from start to the table's end
  int32_t hotX, hotY;
  int32_t rows, width;
};

template <class Ink>
void drawRows(const FastShapeRef& shape, const KitClip& clip, int64_t left, int64_t top,
              const Ink& ink) {
  const int64_t rowFirst = std::max<int64_t>(0, clip.top - top);
  const int64_t rowLast = std::min<int64_t>(shape.rows - 1, clip.bottom - top);
  for (int64_t r = rowFirst; r <= rowLast; ++r) {
    // Row offsets count from the shape's start, not the table's. A row starting outside the table
    // is skipped and later rows still draw.
    const size_t at = word16(shape.start + 12 + 2 * r);
    if (at >= shape.room)
      continue;
    const uint8_t* p = shape.start + at;
    const uint8_t* const end = shape.start + shape.room;
    uint8_t* line = clip.row(static_cast<int32_t>(top + r));
    // Decoding starts at the shape's left edge even when that is clipped, because packet lengths
    // are the only way to find later pixels.
    int64_t x = left;
    int32_t remaining = shape.width;
    while (remaining > 0 && p < end) {
      const uint8_t code = *p++;
      const bool literal = code >= 128;
      int32_t n = literal ? code - 128 : code;
      // A literal cut short by the table's end draws the bytes that are there, while a run without
      // its colour byte ends the row.
      if (literal)
        n = static_cast<int32_t>(std::min<int64_t>(n, end - p));
      else if (p >= end)
        break;
      // For example, a run of 10 with 4 pixels remaining draws 4. lo and hi then clip those to the
      // pane, and x still advances by used, so clipped pixels keep their place.
      const int32_t used = std::min(n, remaining);
      const int64_t lo = std::max<int64_t>(x, clip.left);
      const int64_t hi = std::min<int64_t>(x + used - 1, clip.right);
      for (int64_t c = lo; c <= hi; ++c)
        ink.put(line[c], literal ? p[c - x] : *p, !literal);
      // A run takes one colour byte whatever its length, even length 0.
      p += literal ? n : 1;
      x += used;
      remaining -= used;
    }
  }
}

} // namespace

bool isFastShapeTable(const uint8_t* table, size_t length) {
  return table != nullptr && length >= 4 && std::memcmp(table, fastShapeTag, 4) == 0;
}

int32_t fastShapeDraw(const _pane* pane, const uint8_t* table, size_t length, int32_t n, int32_t x,
                      int32_t y, const uint8_t* translation, int32_t) {
  KitClip clip;
  if (!isFastShapeTable(table, length) || n < 0 || kitClipPane(pane, clip) != 0 || clip.empty())
    return 0;
  // Shape 3 has its entry at byte 20, so the table needs at least 24 bytes. 64-bit arithmetic
  // keeps a large n from wrapping past the check.
  const uint64_t entry = 8 + 4 * static_cast<uint64_t>(n);
  if (entry + 4 > length)
    return 0;
  const uint64_t offset = word32(table + entry);
  if (offset + 12 > length)
    return 0;
  FastShapeRef shape;
  shape.start = table + offset;
  shape.room = static_cast<size_t>(length - offset);
  // The cast through int16_t keeps the sign, since a hot spot may lie outside the picture.
  shape.hotX = static_cast<int16_t>(word16(shape.start + 4));
  shape.hotY = static_cast<int16_t>(word16(shape.start + 6));
  shape.rows = static_cast<int32_t>(word16(shape.start + 8));
  shape.width = static_cast<int32_t>(word16(shape.start + 10)) + 1;
  // Only rows whose offset word lies inside the table can be drawn.
  shape.rows = static_cast<int32_t>(
      std::min<uint64_t>(static_cast<uint64_t>(shape.rows), (shape.room - 12) / 2));
  if (shape.rows == 0)
    return 0;
  const int64_t left = static_cast<int64_t>(clip.left) + x - shape.hotX;
  const int64_t top = static_cast<int64_t>(clip.top) + y - shape.hotY;
  if (left > clip.right || top > clip.bottom || left + shape.width - 1 < clip.left ||
      top + shape.rows - 1 < clip.top)
    return 0;

  // At least one row is left here, so room is 14 or more and the first offset word can be read.
  const size_t first = word16(shape.start + 12);
  // The marker is an ordinary packet: it is also decoded as the first row's first pixel. One look
  // at it sets the mode for the whole shape.
  const bool blended =
      first + 2 <= shape.room && shape.start[first] == 1 && shape.start[first + 1] == 0;
  if (blended) {
    if (translation != nullptr)
      drawRows(shape, clip, left, top, FastInk<true, true>{translation});
    else
      drawRows(shape, clip, left, top, FastInk<true, false>{nullptr});
  } else if (translation != nullptr) {
    drawRows(shape, clip, left, top, FastInk<false, true>{translation});
  } else {
    drawRows(shape, clip, left, top, FastInk<false, false>{nullptr});
  }
  return 0;
}
