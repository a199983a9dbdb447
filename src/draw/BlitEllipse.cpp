/*
 * Draws outlined and filled ellipses with one integer midpoint walk over a quarter of the curve.
 * The shared routine checks the radii, resolves the pane and picks either blending or plain
 * writing; the walk then hands each offset to a small callback that mirrors it into the other
 * quarters. Clipping happens per point or span, so the walk itself knows nothing of the pane.
 */
#include "draw/BlitEllipse.h"

#include <algorithm>

#include "draw/AlphaTable.h"
#include "draw/KitClip.h"
#include "draw/KitLine.h"

namespace {

// Takes window coordinates and does the clipping, so callers may pass points far outside the pane.
// It holds a reference to the clip and must not outlive it.
struct EllipseInk {
  const KitClip& clip;
  const uint8_t* blendRow; // null: write colour
  uint8_t colour;

  void point(int64_t x, int64_t y) const {
    // Compared in 64 bits before the casts below narrow the values.
    if (x < clip.left || x > clip.right || y < clip.top || y > clip.bottom)
      return;
    uint8_t& d = *clip.at(static_cast<int32_t>(x), static_cast<int32_t>(y));
    d = blendRow != nullptr ? blendRow[d] : colour;
  }
  void span(int64_t x0, int64_t x1, int64_t y) const {
    if (y < clip.top || y > clip.bottom)
      return;
    const int64_t lo = std::max<int64_t>(x0, clip.left);
    const int64_t hi = std::min<int64_t>(x1, clip.right);
    uint8_t* line = clip.row(static_cast<int32_t>(y));
    // A span wholly beside the pane leaves lo above hi, and the loop does not run.
    for (int64_t x = lo; x <= hi; ++x)
      line[x] = blendRow != nullptr ? blendRow[line[x]] : colour;
  }
};

// The midpoint walk over the first quadrant; step(x, y) is called for every point it visits.
template <class Step> void midpoint(int64_t rx, int64_t ry, Step step) {
  // With radii up to ellipseRadiusLimit the squares stay below 2^28, so the products scaled by 4
  // fit easily in 64 bits.
  const int64_t rx2 = rx * rx;
  const int64_t ry2 = ry * ry;
  int64_t x = 0;
  int64_t y = ry;
  int64_t dx = 0;
  int64_t dy = 2 * rx2 * y;
  // Region one, decision scaled by 4 to stay in integers: 4 (ry2 - rx2 ry + rx2 / 4).
  int64_t p = 4 * ry2 - 4 * rx2 * ry + rx2;
  // Throughout, dx is 2 * ry2 * x and dy is 2 * rx2 * y. While dx is smaller the curve is flatter
  // than 45 degrees, so x advances on each step and y only sometimes.
  while (dx < dy) {
    step(x, y);
    ++x;
    dx += 2 * ry2;
    if (p < 0) {
      p += 4 * (dx + ry2);
    } else {
      --y;
      dy -= 2 * rx2;
      p += 4 * (dx - dy + ry2);
    }
  }
  // Region two, decision scaled by 4: ry2 (2x + 1)^2 + 4 rx2 (y - 1)^2 - 4 rx2 ry2.
  p = ry2 * (2 * x + 1) * (2 * x + 1) + 4 * rx2 * (y - 1) * (y - 1) - 4 * rx2 * ry2;
  // Now y drops on each step, down to and including the axis row 0. For radii 2 and 2 the whole
  // walk visits (0,2), (1,2), (2,1) and (2,0).
  while (y >= 0) {
    step(x, y);
    --y;
    dy -= 2 * rx2;
    if (p > 0) {
      p += 4 * (rx2 - dy);
    } else {
      ++x;
      dx += 2 * ry2;
      p += 4 * (dx - dy + rx2);
    }
  }
}

template <class Draw>
void ellipse(const _pane* pane, int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t colour,
             Draw draw) {
  if (rx < 0 || ry < 0 || rx > ellipseRadiusLimit || ry > ellipseRadiusLimit)
    return;
  if (rx == 0 || ry == 0) {
    VFX_line_draw(pane, cx - rx, cy - ry, cx + rx, cy + ry, lineModeDraw, colour);
    return;
  }
  KitClip clip;
  if (kitClipPane(pane, clip) != 0 || clip.empty())
    return;
  // The range test must precede the SpecialColor lookup. A colour outside the table is written
  // plainly as its low byte.
  const bool blend = colour >= 0 && colour < alphaTableRows && SpecialColor[colour] == 1;
  const EllipseInk ink{clip, blend ? AlphaTable[colour] : nullptr, static_cast<uint8_t>(colour)};
  const int64_t x0 = static_cast<int64_t>(clip.left) + cx;
  const int64_t y0 = static_cast<int64_t>(clip.top) + cy;
  midpoint(rx, ry, [&](int64_t x, int64_t y) { draw(ink, x0, y0, x, y); });
}

} // namespace

void AG_ellipse_draw(const _pane* pane, int32_t cx, int32_t cy, int32_t rx, int32_t ry,
                     int32_t colour) {
  ellipse(pane, cx, cy, rx, ry, colour,
          [](const EllipseInk& ink, int64_t cx, int64_t cy, int64_t x, int64_t y) {
            ink.point(cx + x, cy + y);
            ink.point(cx - x, cy + y);
            ink.point(cx + x, cy - y);
            ink.point(cx - x, cy - y);
          });
}

void AG_ellipse_fill(const _pane* pane, int32_t cx, int32_t cy, int32_t rx, int32_t ry,
                     int32_t colour) {
  ellipse(pane, cx, cy, rx, ry, colour,
          [](const EllipseInk& ink, int64_t cx, int64_t cy, int64_t x, int64_t y) {
            // While the walk stays on one row it repeats that row with a wider span, harmless for
            // plain colour but a further blend for blending ones.
            ink.span(cx - x, cx + x, cy + y);
            ink.span(cx - x, cx + x, cy - y);
          });
}
