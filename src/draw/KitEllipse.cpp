/*
 * Draws filled and outlined ellipses row by row from one exact integer test, so both agree on the
 * shape's edge. prepare checks pane and radii, Spans gives each row's half-width, and span clips
 * and writes. The outline compares a row's half-width with those of the rows above and below to
 * find which columns lie on the border.
 */
#include "draw/KitEllipse.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "draw/KitClip.h"
#include "draw/KitTypes.h"

namespace {

using Wide = unsigned __int128;

// Half-width of the filled row dy rows from the centre, or -1 outside the ellipse.
// The row holds x when (2xB)^2 <= A^2 (B^2 - 4 dy^2), with A = 2 rx + 1 and B = 2 ry + 1.
struct Spans {
  int64_t rx, ry, a, b;

  // With rx = 3 and ry = 1, A is 7 and B is 3. For dy = 1 the limit is 49 * (9 - 4) = 245; x = 2
  // gives 12 * 12 = 144 and fits, x = 3 gives 324 and does not, so the result is 2.
  int64_t halfWidth(int64_t dy) const {
    if (dy < -ry || dy > ry)
      return -1;
    const Wide rest = Wide(b * b) - Wide(4 * dy * dy);
    // kitMaxRadius keeps A and B below 2^29, so both sides of the comparison stay below 2^116 and
    // fit in Wide.
    const Wide limit = Wide(a * a) * rest;
    auto fits = [&](int64_t x) { return Wide(2 * x * b) * Wide(2 * x * b) <= limit; };
    const long double estimate = static_cast<long double>(a) *
                                 std::sqrt(static_cast<long double>(rest)) /
                                 (2.0L * static_cast<long double>(b));
    // The floating-point root is only a starting guess; the two loops settle the exact integer. x
    // = 0 fits in every row inside the ellipse, as rest is positive there.
    int64_t x = std::clamp<int64_t>(static_cast<int64_t>(estimate), 0, rx);
    while (x > 0 && !fits(x))
      --x;
    while (x < rx && fits(x + 1))
      ++x;
    return x;
  }
};

int32_t prepare(const _pane* pane, int32_t rx, int32_t ry, KitClip& clip) {
  if (int32_t status = kitClipPane(pane, clip); status != 0)
    return status;
  // The pane is checked before the radii, and bad radii are reported even when the clip is empty.
  if (rx < 0 || ry < 0 || rx > kitMaxRadius || ry > kitMaxRadius)
    return kitBadArgument;
  return 0;
}

// Writes window columns [from, to] of row y, cut to the clip.
void span(const KitClip& clip, int64_t y, int64_t from, int64_t to, uint8_t colour) {
  from = std::max<int64_t>(from, clip.left);
  to = std::min<int64_t>(to, clip.right);
  if (from <= to)
    std::memset(clip.at(int32_t(from), int32_t(y)), colour, static_cast<size_t>(to - from + 1));
}

} // namespace

int32_t VFX_ellipse_fill(const _pane* pane, int32_t cx, int32_t cy, int32_t rx, int32_t ry,
                         int32_t colour) {
  KitClip clip;
  if (int32_t status = prepare(pane, rx, ry, clip); status != 0 || clip.empty())
    return status;
  const Spans spans{rx, ry, 2 * int64_t(rx) + 1, 2 * int64_t(ry) + 1};
  const int64_t x = int64_t(clip.left) + cx, y = int64_t(clip.top) + cy;
  // Only rows inside the clip are visited, so span needs to cut columns alone.
  const int64_t top = std::max<int64_t>(clip.top, y - ry);
  const int64_t bottom = std::min<int64_t>(clip.bottom, y + ry);
  for (int64_t row = top; row <= bottom; ++row) {
    const int64_t w = spans.halfWidth(row - y);
    span(clip, row, x - w, x + w, static_cast<uint8_t>(colour));
  }
  return 0;
}

int32_t VFX_ellipse_draw(const _pane* pane, int32_t cx, int32_t cy, int32_t rx, int32_t ry,
                         int32_t colour) {
  KitClip clip;
  if (int32_t status = prepare(pane, rx, ry, clip); status != 0 || clip.empty())
    return status;
  const Spans spans{rx, ry, 2 * int64_t(rx) + 1, 2 * int64_t(ry) + 1};
  const int64_t x = int64_t(clip.left) + cx, y = int64_t(clip.top) + cy;
  const int64_t top = std::max<int64_t>(clip.top, y - ry);
  const int64_t bottom = std::min<int64_t>(clip.bottom, y + ry);
  const uint8_t value = static_cast<uint8_t>(colour);
  for (int64_t row = top; row <= bottom; ++row) {
    const int64_t dy = row - y;
    const int64_t w = spans.halfWidth(dy);
    // Columns beyond the narrower neighbouring row have a neighbour outside the ellipse.
    const int64_t inner =
        std::min(std::min(spans.halfWidth(dy - 1), spans.halfWidth(dy + 1)) + 1, w);
    // For rx = 3, ry = 1 the middle row has w = 3 and neighbours of 2, so inner is 3 and just the
    // two end pixels are written. The bottom row has a neighbour of -1, so inner is 0 and the row
    // is written whole. Two separate spans for inner = 0 would write the centre pixel twice.
    if (inner <= 0) {
      span(clip, row, x - w, x + w, value);
    } else {
      span(clip, row, x - w, x - inner, value);
      span(clip, row, x + inner, x + w, value);
    }
  }
  return 0;
}
