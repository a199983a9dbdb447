/*
 * Cuts the requested rectangle to the source window and the pane, then copies it row by row,
 * leaving the destination alone under source bytes of 255. Whole blocks of eight bytes are tested
 * at once, and only blocks holding a 255, and the row's tail, go byte by byte.
 */
#include "draw/BlitTransparent.h"

#include <algorithm>
#include <cstring>

#include "draw/KitClip.h"
#include "draw/KitTypes.h"

int32_t DrawTransparent(const _pane* pane, const _window* source, int32_t x, int32_t y,
                        int32_t width, int32_t height) {
  KitClip clip;
  if (const int32_t status = kitClipPane(pane, clip); status != 0)
    return status;
  if (source == nullptr || source->buffer == nullptr || source->wnd_x1 < 0 || source->wnd_y1 < 0)
    return kitNoPane;
  const int64_t w = std::min<int64_t>(width, static_cast<int64_t>(source->wnd_x1) + 1);
  const int64_t h = std::min<int64_t>(height, static_cast<int64_t>(source->wnd_y1) + 1);
  const int64_t left = static_cast<int64_t>(clip.left) + x;
  const int64_t top = static_cast<int64_t>(clip.top) + y;
  // i and j count from the rectangle's own corner. With clip.left 0, x = -3 and width 10, iFirst
  // is 3 and iLast at most 9, so source column 3 lands on window column 0.
  const int64_t iFirst = std::max<int64_t>(0, clip.left - left);
  const int64_t iLast = std::min<int64_t>(w - 1, clip.right - left);
  const int64_t jFirst = std::max<int64_t>(0, clip.top - top);
  const int64_t jLast = std::min<int64_t>(h - 1, clip.bottom - top);
  if (clip.empty() || iFirst > iLast || jFirst > jLast)
    return 0;
  // Source rows are a full window width apart, even when a narrower rectangle is copied.
  const int64_t sourceStride = static_cast<int64_t>(source->wnd_x1) + 1;
  const size_t n = static_cast<size_t>(iLast - iFirst + 1);
  for (int64_t j = jFirst; j <= jLast; ++j) {
    const uint8_t* in = source->buffer + j * sourceStride + iFirst;
    uint8_t* out = clip.row(static_cast<int32_t>(top + j)) + (left + iFirst);
    // Eight bytes at a time: a block without the transparent colour is copied whole.
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      // memcpy loads the block without needing in + i to be aligned.
      uint64_t block;
      std::memcpy(&block, in + i, 8);
      const uint64_t inverted = ~block;
      // Inverting turns 255 into 0, and the expression is nonzero exactly when some byte of
      // inverted is 0. So the flag is true when the block contains a 255, and byte order does not
      // matter.
      const bool hasNone =
          ((inverted - 0x0101010101010101ull) & ~inverted & 0x8080808080808080ull) != 0;
      if (!hasNone) {
        std::memcpy(out + i, in + i, 8);
        continue;
      }
      for (size_t k = i; k < i + 8; ++k)
        if (in[k] != 255)
          out[k] = in[k];
    }
    for (; i < n; ++i)
      if (in[i] != 255)
        out[i] = in[i];
  }
  return 0;
}
