/*
 * Fills, copies and scrolls 8-bit pixels inside panes. The public calls resolve their panes to
 * KitClip rectangles through kitClipPane and return its status if that fails; an empty clip counts
 * as success and draws nothing. Copy and scroll both describe their work as a CopyRect in window
 * coordinates and hand it to copyRows, which relies on the rectangle being clipped already and
 * deals with overlap when both sides share a buffer.
 */
#include "draw/KitPane.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "draw/KitClip.h"
#include "draw/KitTypes.h"

int32_t VFX_pane_wipe(const _pane* pane, int32_t colour) {
  KitClip clip;
  if (int32_t status = kitClipPane(pane, clip); status != 0)
    return status;
  if (clip.empty())
    return 0;
  for (int32_t y = clip.top; y <= clip.bottom; ++y)
    std::memset(clip.at(clip.left, y), static_cast<uint8_t>(colour),
                static_cast<size_t>(clip.width()));
  return 0;
}

namespace {

// The rectangle of a copy after clipping, in window coordinates of each side.
struct CopyRect {
  int32_t sx, sy, tx, ty, width, height;
};

bool clipCopy(const KitClip& from, int32_t sx, int32_t sy, const KitClip& to, int32_t tx,
              int32_t ty, CopyRect& r) {
  // Window coordinates of the two start points, kept wide: pane coordinates are arbitrary.
  int64_t fx = int64_t(from.left) + sx, fy = int64_t(from.top) + sy;
  int64_t gx = int64_t(to.left) + tx, gy = int64_t(to.top) + ty;
  // Raise the start until it lies inside both rectangles.
  int64_t skipX = std::max<int64_t>({0, from.left - fx, to.left - gx});
  int64_t skipY = std::max<int64_t>({0, from.top - fy, to.top - gy});
  // Both points move by the same skip, so the pairing of source and target pixels holds. With
  // from.left 0, sx -3, to.left 10 and tx 0, fx is -3 and gx is 10; skipX is 3, giving 0 and 13.
  fx += skipX, gx += skipX, fy += skipY, gy += skipY;
  // Right and bottom are inclusive, hence the + 1. A start beyond either edge gives zero or less,
  // which is rejected before narrowing to 32 bits.
  int64_t width = std::min<int64_t>(from.right - fx, to.right - gx) + 1;
  int64_t height = std::min<int64_t>(from.bottom - fy, to.bottom - gy) + 1;
  if (width <= 0 || height <= 0)
    return false;
  r = {int32_t(fx), int32_t(fy), int32_t(gx), int32_t(gy), int32_t(width), int32_t(height)};
  return true;
}

void copyRows(const KitClip& from, const KitClip& to, const CopyRect& r, int32_t transparent) {
  const bool shared = from.buffer == to.buffer;
  std::vector<uint8_t> staging;
  const uint8_t* source = nullptr;
  int64_t sourceStride = 0;
  if (shared && transparent >= 0) {
    // A keyed copy reads and writes pixel by pixel, so an overlapping source is staged first.
    staging.resize(static_cast<size_t>(r.width) * r.height);
    for (int32_t y = 0; y < r.height; ++y)
      std::memcpy(&staging[static_cast<size_t>(y) * r.width], from.at(r.sx, r.sy + y),
                  static_cast<size_t>(r.width));
    source = staging.data();
    sourceStride = r.width;
  } else {
    source = from.at(r.sx, r.sy);
    sourceStride = from.stride;
  }
  // Opaque copies within one buffer: walk rows upwards when the target lies below.
  const bool upwards = shared && transparent < 0 && r.ty > r.sy;
  for (int32_t i = 0; i < r.height; ++i) {
    // Going bottom up reads a source row before the copy overwrites it: a 3-row copy one row down
    // runs 2, 1, 0. When ty equals sy, memmove handles the overlap within the row.
    const int32_t y = upwards ? r.height - 1 - i : i;
    const uint8_t* src = source + y * sourceStride;
    uint8_t* dst = to.at(r.tx, r.ty + y);
    if (transparent < 0) {
      std::memmove(dst, src, static_cast<size_t>(r.width));
    } else {
      const uint8_t key = static_cast<uint8_t>(transparent);
      for (int32_t x = 0; x < r.width; ++x)
        if (src[x] != key)
          dst[x] = src[x];
    }
  }
}

} // namespace

int32_t VFX_pane_copy(const _pane* source, int32_t sx, int32_t sy, const _pane* target, int32_t tx,
                      int32_t ty, int32_t transparent) {
  KitClip from, to;
  if (int32_t status = kitClipPane(source, from); status != 0)
    return status;
  if (int32_t status = kitClipPane(target, to); status != 0)
    return status;
  // Checked before the empty test, so a bad key is reported even when nothing would be drawn.
  if (transparent < kitOpaque || transparent > 255)
    return kitBadArgument;
  if (from.empty() || to.empty())
    return 0;
  CopyRect r;
  if (clipCopy(from, sx, sy, to, tx, ty, r))
    copyRows(from, to, r, transparent);
  return 0;
}

int32_t VFX_pane_scroll(const _pane* pane, int32_t dx, int32_t dy, int32_t fill) {
  KitClip clip;
  if (int32_t status = kitClipPane(pane, clip); status != 0)
    return status;
  if (fill < kitOpaque || fill > 255)
    return kitBadArgument;
  if (clip.empty())
    return 0;
  const int64_t width = clip.width(), height = clip.height();
  // Limiting the move to the pane's size keeps keepW and keepH from going negative and the filled
  // strips inside the row. With width 10, dx 25 becomes 10 and keepW 0.
  const int64_t moveX = std::clamp<int64_t>(dx, -width, width);
  const int64_t moveY = std::clamp<int64_t>(dy, -height, height);
  // The kept block: source from (max(0, -moveX), max(0, -moveY)), moved by (moveX, moveY).
  const int64_t keepW = width - (moveX < 0 ? -moveX : moveX);
  const int64_t keepH = height - (moveY < 0 ? -moveY : moveY);
  if (keepW > 0 && keepH > 0) {
    CopyRect r{int32_t(clip.left + std::max<int64_t>(0, -moveX)),
               int32_t(clip.top + std::max<int64_t>(0, -moveY)),
               int32_t(clip.left + std::max<int64_t>(0, moveX)),
               int32_t(clip.top + std::max<int64_t>(0, moveY)),
               int32_t(keepW),
               int32_t(keepH)};
    // The move must precede the fill: with dx 3, columns 0 to 2 are the source of columns 3 to 5
    // and are filled afterwards.
    copyRows(clip, clip, r, kitOpaque);
  }
  if (fill < 0)
    return 0;
  const uint8_t value = static_cast<uint8_t>(fill);
  for (int64_t y = 0; y < height; ++y) {
    // With height 10, moveY 2 uncovers rows 0 and 1, moveY -2 rows 8 and 9, and moveY 0 none.
    const bool rowUncovered = moveY > 0 ? y < moveY : y >= height + moveY;
    uint8_t* row = clip.at(clip.left, clip.top + int32_t(y));
    if (rowUncovered || keepW <= 0) {
      std::memset(row, value, static_cast<size_t>(width));
    } else if (moveX > 0) {
      std::memset(row, value, static_cast<size_t>(moveX));
    } else if (moveX < 0) {
      std::memset(row + width + moveX, value, static_cast<size_t>(-moveX));
    }
  }
  return 0;
}
