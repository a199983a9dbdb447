/*
 * Places the tile's box on the clamped pane, walks the rows that can show and writes each with a
 * single fill, lookup or copy. The header and offset table are checked against length before use,
 * while row offsets are checked one row at a time, so a bad row is skipped and its neighbours
 * still draw.
 */
#include "draw/BlitTile.h"

#include <algorithm>
#include <cstring>

#include "draw/KitClip.h"

namespace {

uint32_t word32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

} // namespace

int32_t _VFX_nTile_draw(const _pane* pane, const uint8_t* tile, size_t length, int32_t x, int32_t y,
                        const uint8_t* table) {
  if (tile == nullptr || length < 4)
    return tileBadData;
  const int32_t rows = tile[2];
  const int32_t width = tile[3];
  // Two rows need three offsets, so 4 + 12 = 16 bytes. This check keeps the read at tile + 8 + 4 *
  // r inside the tile for the last row too.
  const size_t headerEnd = 4 + 4 * static_cast<size_t>(rows + 1);
  if (length < headerEnd)
    return tileBadData;
  KitClip clip;
  if (kitClipPane(pane, clip) != 0 || clip.empty())
    return tileOutsidePane;
  // Summed in 64 bits so that extreme x or y cannot overflow before the box test.
  const int64_t left = static_cast<int64_t>(clip.left) + x - tile[0];
  const int64_t top = static_cast<int64_t>(clip.top) + y - tile[1];
  if (rows == 0 || width == 0 || left > clip.right || top > clip.bottom ||
      left + width - 1 < clip.left || top + rows - 1 < clip.top)
    return tileOutsidePane;

  const int64_t rowFirst = std::max<int64_t>(0, clip.top - top);
  const int64_t rowLast = std::min<int64_t>(rows - 1, clip.bottom - top);
  for (int64_t r = rowFirst; r <= rowLast; ++r) {
    const uint32_t from = word32(tile + 4 + 4 * r);
    const uint32_t to = word32(tile + 8 + 4 * r);
    if (from >= to || to > length)
      continue;
    // from < to <= length makes this byte readable. A start column at or beyond the width gives
    // count <= 0 below.
    const int32_t start = tile[from];
    const int32_t count = std::min<int32_t>(static_cast<int32_t>(to - from - 1), width - start);
    if (count <= 0)
      continue;
    const uint8_t* pixels = tile + from + 1;
    const int64_t rowLeft = left + start;
    const int64_t lo = std::max<int64_t>(rowLeft, clip.left);
    const int64_t hi = std::min<int64_t>(rowLeft + count - 1, clip.right);
    if (lo > hi)
      continue;
    uint8_t* out = clip.row(static_cast<int32_t>(top + r)) + lo;
    // Columns cut at the left edge are skipped in the source as well, so the picture does not
    // shift.
    const uint8_t* in = pixels + (lo - rowLeft);
    const size_t n = static_cast<size_t>(hi - lo + 1);
    // tileFogTable is a marker address, not a readable table, so it must be compared before any
    // lookup.
    if (table == tileFogTable)
      std::memset(out, tileFogColour, n);
    else if (table != nullptr)
      for (size_t i = 0; i < n; ++i)
        out[i] = table[in[i]];
    else
      std::memcpy(out, in, n);
  }
  return 0;
}
