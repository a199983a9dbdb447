/*
 * Draws a line by first working out which steps of the walk land inside the clip, then stepping
 * through just those with integer arithmetic. walkLine handles both axes by naming them major (the
 * longer distance) and minor, and passes window coordinates to a plot callback that writes a
 * colour or maps the pixel through a table.
 */
#include "draw/KitLine.h"

#include <algorithm>
#include <utility>

#include "draw/KitClip.h"
#include "draw/KitTypes.h"

namespace {

using Wide = __int128;

// C++ division rounds towards zero, so -7 / 2 gives -3; the correction makes it -4. The clip
// bounds need this because their numerators can be negative.
Wide floorDiv(Wide n, Wide d) { // d > 0
  Wide q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}

Wide ceilDiv(Wide n, Wide d) { return -floorDiv(-n, d); }

// Walks the line in window coordinates, calling plot(x, y) for each covered pixel in the clip.
// The walk always runs towards the larger major coordinate so both directions agree: step i of
// L covers minor offset floor((2 i a + L) / 2L), a being the minor distance.
template <typename Plot>
void walkLine(const KitClip& clip, int64_t x0, int64_t y0, int64_t x1, int64_t y1, Plot plot) {
  // An exact diagonal counts as x-major. The major distance is never the smaller one, so the minor
  // offset grows by at most one a step.
  const bool majorX = (x1 > x0 ? x1 - x0 : x0 - x1) >= (y1 > y0 ? y1 - y0 : y0 - y1);
  if (majorX ? x1 < x0 : y1 < y0) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  const int64_t m0 = majorX ? x0 : y0;
  const int64_t n0 = majorX ? y0 : x0;
  const int64_t length = majorX ? x1 - x0 : y1 - y0;
  const int64_t minorDelta = majorX ? y1 - y0 : x1 - x0;
  const int64_t a = minorDelta < 0 ? -minorDelta : minorDelta;
  const int64_t sign = minorDelta < 0 ? -1 : 1;
  const int64_t majorLo = majorX ? clip.left : clip.top;
  const int64_t majorHi = majorX ? clip.right : clip.bottom;
  const int64_t minorLo = majorX ? clip.top : clip.left;
  const int64_t minorHi = majorX ? clip.bottom : clip.right;

  Wide first = std::max<Wide>(0, majorLo - m0);
  Wide last = std::min<Wide>(length, majorHi - m0);
  // Range of minor offsets f that land inside the clip.
  const Wide kLo = sign > 0 ? Wide(minorLo) - n0 : Wide(n0) - minorHi;
  const Wide kHi = sign > 0 ? Wide(minorHi) - n0 : Wide(n0) - minorLo;
  // A level line has a = 0, which would divide by zero below. Its minor coordinate never changes,
  // so it is either inside for every step or not drawn.
  if (a == 0 || length == 0) {
    if (kLo > 0 || kHi < 0)
      return;
  } else {
    // Far end points make these products exceed 64 bits, hence Wide.
    const Wide twoL = Wide(2) * length;
    const Wide twoA = Wide(2) * a;
    // From (0, 0) to (5, 2), L is 5 and a is 2, giving offsets 0 0 1 1 2 2. If only offset 1 is
    // inside, first is ceil(5 / 4) = 2 and last is ceil(15 / 4) - 1 = 3, the two steps that have
    // it.
    first = std::max(first, ceilDiv(twoL * kLo - length, twoA));
    last = std::min(last, ceilDiv(twoL * kHi + length, twoA) - 1);
  }
  if (first > last)
    return;

  const int64_t twoL = 2 * length;
  int64_t offset = 0;
  int64_t remainder = 0;
  if (length > 0) {
    // Starts the walk in the state it would have reached at step first, so clipping does not
    // change which pixels are covered.
    const Wide numerator = Wide(2) * first * a + length;
    offset = static_cast<int64_t>(numerator / twoL);
    remainder = static_cast<int64_t>(numerator % twoL);
  }
  for (Wide i = first; i <= last; ++i) {
    const int64_t major = m0 + static_cast<int64_t>(i);
    const int64_t minor = n0 + sign * offset;
    if (majorX)
      plot(static_cast<int32_t>(major), static_cast<int32_t>(minor));
    else
      plot(static_cast<int32_t>(minor), static_cast<int32_t>(major));
    remainder += 2 * a;
    // One subtraction is enough, since 2a is at most 2L.
    if (remainder >= twoL) {
      remainder -= twoL;
      ++offset;
    }
  }
}

} // namespace

int32_t VFX_line_draw(const _pane* pane, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                      int32_t mode, int32_t colour, const uint8_t* table) {
  KitClip clip;
  if (int32_t status = kitClipPane(pane, clip); status != 0)
    return status;
  // Arguments are checked before the empty clip, so a bad mode or missing table is always reported
  // once the pane is valid.
  if (mode != lineModeDraw && mode != lineModeTranslate)
    return kitBadArgument;
  if (mode == lineModeTranslate && table == nullptr)
    return kitBadArgument;
  if (clip.empty())
    return 0;
  const int64_t ax = int64_t(x0) + clip.left, ay = int64_t(y0) + clip.top;
  const int64_t bx = int64_t(x1) + clip.left, by = int64_t(y1) + clip.top;
  if (mode == lineModeDraw) {
    const uint8_t value = static_cast<uint8_t>(colour);
    walkLine(clip, ax, ay, bx, by, [&](int32_t x, int32_t y) { *clip.at(x, y) = value; });
  } else {
    // The walk visits a pixel once, so each is translated once and not mapped again.
    walkLine(clip, ax, ay, bx, by, [&](int32_t x, int32_t y) {
      uint8_t* p = clip.at(x, y);
      *p = table[*p];
    });
  }
  return 0;
}
