/*
 * Draws polygons row by row in four styles: flat, Gouraud, translated and texture-mapped. A draw
 * call validates its arguments with check, then passes a callback to rasterize, which finds where
 * the outline crosses a row, clips that span and hands over window columns plus the two unclipped
 * row ends. The callback stores the pixels, using across to interpolate colour or texel positions
 * where it needs them. The lookaside table is state shared between VFX_map_lookaside and later
 * VFX_map_polygon calls.
 */
#include "draw/KitPolygon.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "draw/KitClip.h"

namespace {

using Wide = __int128;

// Borrowed, not copied: the table must stay alive while mapTranslate draws may use it.
const uint8_t* mapLookaside = nullptr;

// Rounds towards minus infinity, where C++ division truncates towards zero: -7 / 2 gives q = -3
// with remainder -1, so the result is -4. The sign is moved to n first so that n < 0 alone tells a
// negative quotient.
Wide floorDiv(Wide n, Wide d) {
  if (d < 0)
    n = -n, d = -d;
  Wide q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}

struct Attributes {
  double c = 0, u = 0, v = 0;
};

Attributes lerp(const Attributes& a, const Attributes& b, double t) {
  return {a.c + (b.c - a.c) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
}

// One end of a row: the exact crossing x (for interpolation), its pixel bound and attributes.
struct RowEnd {
  double x = 0;
  int64_t column = 0;
  Attributes at;
};

// Calls fill(windowY, fromColumn, toColumn, left, right) for each clipped row of the polygon.
template <typename Fill>
void rasterize(const KitClip& clip, int32_t count, const KitVertex* list, Fill fill) {
  int64_t minY = INT64_MAX, maxY = INT64_MIN;
  for (int32_t i = 0; i < count; ++i) {
    minY = std::min<int64_t>(minY, int64_t(list[i].y) + clip.top);
    maxY = std::max<int64_t>(maxY, int64_t(list[i].y) + clip.top);
  }
  const int64_t top = std::max<int64_t>(minY, clip.top);
  const int64_t bottom = std::min<int64_t>(maxY, clip.bottom);
  for (int64_t y = top; y <= bottom; ++y) {
    RowEnd left, right;
    bool any = false;
    auto take = [&](double x, int64_t floorX, int64_t ceilX, const Attributes& at) {
      // The left bound takes the smallest rounded-up crossing and the right bound the largest
      // rounded-down one, so both are pixel centres within the span. On equal columns the outer
      // exact x wins, as interpolation starts from it.
      if (!any || ceilX < left.column || (ceilX == left.column && x < left.x))
        left = {x, ceilX, at};
      if (!any || floorX > right.column || (floorX == right.column && x > right.x))
        right = {x, floorX, at};
      any = true;
    };
    for (int32_t i = 0; i < count; ++i) {
      const KitVertex& p = list[i];
      const KitVertex& q = list[(i + 1) % count];
      const int64_t px = int64_t(p.x) + clip.left, py = int64_t(p.y) + clip.top;
      const int64_t qx = int64_t(q.x) + clip.left, qy = int64_t(q.y) + clip.top;
      if (y < std::min(py, qy) || y > std::max(py, qy))
        continue;
      const Attributes pa{double(p.c), double(p.u), double(p.v)};
      const Attributes qa{double(q.c), double(q.u), double(q.v)};
      // A horizontal edge has no single crossing and would divide by zero below, so both its
      // corners count. A single vertex comes here too, as its own neighbour.
      if (py == qy) {
        take(double(px), px, px, pa);
        take(double(qx), qx, qx, qa);
        continue;
      }
      // Both differences can approach 2^32, so the product may not fit in 64 bits.
      const Wide numerator = Wide(y - py) * (qx - px);
      const Wide denominator = qy - py;
      const int64_t floorX = px + int64_t(floorDiv(numerator, denominator));
      // Ceiling by way of floor: for 7 / 2, floorDiv gives 3 and -floorDiv(-7, 2) gives 4.
      const int64_t ceilX = px - int64_t(floorDiv(-numerator, denominator));
      const double t = double(y - py) / double(qy - py);
      take(double(px) + double(qx - px) * t, floorX, ceilX, lerp(pa, qa, t));
    }
    // Crossings at 2.3 and 2.7 give columns 3 and 2: no pixel centre lies between them, so the row
    // is skipped.
    if (!any || left.column > right.column)
      continue;
    // Just the columns are clipped; left and right keep their exact x, so clipping does not shift
    // the shading.
    const int64_t from = std::max<int64_t>(left.column, clip.left);
    const int64_t to = std::min<int64_t>(right.column, clip.right);
    if (from <= to)
      fill(int32_t(y), int32_t(from), int32_t(to), left, right);
  }
}

// Attributes at column x of a row between its two ends.
Attributes across(const RowEnd& left, const RowEnd& right, int32_t x) {
  // Ends at the same x would make the division below divide by zero.
  if (right.x <= left.x)
    return left.at;
  return lerp(left.at, right.at, (double(x) - left.x) / (right.x - left.x));
}

int64_t wholePart(double fixed) { return static_cast<int64_t>(std::floor(fixed / 65536.0)); }

int32_t check(const _pane* pane, int32_t count, const KitVertex* list, KitClip& clip) {
  if (int32_t status = kitClipPane(pane, clip); status != 0)
    return status;
  if (count < 1 || list == nullptr)
    return kitBadArgument;
  return 0;
}

} // namespace

int32_t VFX_flat_polygon(const _pane* pane, int32_t count, const KitVertex* list, int32_t colour) {
  KitClip clip;
  if (int32_t status = check(pane, count, list, clip); status != 0 || clip.empty())
    return status;
  rasterize(clip, count, list, [&](int32_t y, int32_t from, int32_t to, auto&, auto&) {
    std::memset(clip.at(from, y), static_cast<uint8_t>(colour), static_cast<size_t>(to - from + 1));
  });
  return 0;
}

int32_t VFX_Gouraud_polygon(const _pane* pane, int32_t count, const KitVertex* list) {
  KitClip clip;
  if (int32_t status = check(pane, count, list, clip); status != 0 || clip.empty())
    return status;
  rasterize(clip, count, list,
            [&](int32_t y, int32_t from, int32_t to, const RowEnd& left, const RowEnd& right) {
              uint8_t* row = clip.row(y);
              for (int32_t x = from; x <= to; ++x)
                row[x] = static_cast<uint8_t>(
                    std::clamp<int64_t>(wholePart(across(left, right, x).c), 0, 255));
            });
  return 0;
}

int32_t VFX_translate_polygon(const _pane* pane, int32_t count, const KitVertex* list,
                              const uint8_t* table) {
  KitClip clip;
  if (int32_t status = check(pane, count, list, clip); status != 0 || clip.empty())
    return status;
  if (table == nullptr)
    return kitBadArgument;
  rasterize(clip, count, list, [&](int32_t y, int32_t from, int32_t to, auto&, auto&) {
    uint8_t* row = clip.row(y);
    for (int32_t x = from; x <= to; ++x)
      row[x] = table[row[x]];
  });
  return 0;
}

void VFX_map_lookaside(const uint8_t* table) { mapLookaside = table; }

int32_t VFX_map_polygon(const _pane* pane, int32_t count, const KitVertex* list,
                        const _window* texture, int32_t flags) {
  KitClip clip;
  if (int32_t status = check(pane, count, list, clip); status != 0)
    return status;
  // wnd_x1 and wnd_y1 become the upper clamp limits below, so they must not be negative:
  // std::clamp needs low <= high.
  if (texture == nullptr || texture->buffer == nullptr || texture->wnd_x1 < 0 ||
      texture->wnd_y1 < 0)
    return kitBadArgument;
  if ((flags & ~(mapTranslate | mapTransparent)) != 0)
    return kitBadArgument;
  const uint8_t* table = (flags & mapTranslate) ? mapLookaside : nullptr;
  if ((flags & mapTranslate) && table == nullptr)
    return kitBadArgument;
  if (clip.empty())
    return 0;
  const bool transparent = (flags & mapTransparent) != 0;
  const int64_t stride = int64_t(texture->wnd_x1) + 1;
  rasterize(clip, count, list,
            [&](int32_t y, int32_t from, int32_t to, const RowEnd& left, const RowEnd& right) {
              uint8_t* row = clip.row(y);
              for (int32_t x = from; x <= to; ++x) {
                const Attributes at = across(left, right, x);
                const int64_t tu = std::clamp<int64_t>(wholePart(at.u), 0, texture->wnd_x1);
                const int64_t tv = std::clamp<int64_t>(wholePart(at.v), 0, texture->wnd_y1);
                // tv, tu and stride are 64-bit, so the offset does not wrap for large textures. A
                // u of 180224 is 2.75 and picks column 2.
                const uint8_t texel = texture->buffer[tv * stride + tu];
                if (transparent && texel == 255)
                  continue;
                row[x] = table ? table[texel] : texel;
              }
            });
  return 0;
}
