/*
 * Draws a framed bar by passing existing pixels through blend rows, and writes single pixels
 * inside a pane. Both functions first resolve the pane to a clip rectangle and give up if that
 * fails or is empty. The bar reads AlphaTable at draw time, so its look follows the last table
 * built.
 */
#include "draw/BlitBar.h"

#include <algorithm>
#include <utility>

#include "draw/AlphaTable.h"
#include "draw/KitClip.h"

void AG_StatusBar(const _pane* pane, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t colour,
                  int32_t fill) {
  KitClip clip;
  if (kitClipPane(pane, clip) != 0 || clip.empty())
    return;
  // Widened to 64 bits so that negating fill and the sums below cannot overflow.
  int64_t left = x0, right = x1, top = y0, bottom = y1, width = fill;
  if (left > right) {
    std::swap(left, right);
    width = -width;
  }
  if (top > bottom)
    std::swap(top, bottom);
  const int64_t firstRow = top;
  const int64_t lastRow = bottom;
  if (right < clip.left || left > clip.right || bottom < clip.top || top > clip.bottom)
    return;
  if (left < clip.left) {
    width -= clip.left - left;
    left = clip.left;
  }
  right = std::min<int64_t>(right, clip.right);
  top = std::max<int64_t>(top, clip.top);
  bottom = std::min<int64_t>(bottom, clip.bottom);
  // With left 10, right 20 and width 10, width becomes 8 and the fill covers columns 11 to 19.
  if (left + width >= right)
    width = right - left - 2;
  if (width < 0)
    width = 0;
  if (right - left < 3)
    return;
  const uint8_t* frame = AlphaTable[alphaRowBarFrame];
  const uint8_t* fillRow = colour >= 0 && colour < alphaTableRows ? AlphaTable[colour] : nullptr;
  for (int64_t y = top; y <= bottom; ++y) {
    uint8_t* line = clip.row(static_cast<int32_t>(y));
    // The corner columns are left out here, which gives the frame its notched corners.
    if (y == firstRow || y == lastRow) {
      for (int64_t x = left + 1; x <= right - 1; ++x)
        line[x] = frame[line[x]];
      continue;
    }
    line[left] = frame[line[left]];
    line[right] = frame[line[right]];
    // A width of 0 paints nothing, while a width of 1 already paints two pixels, left + 1 and left
    // + 2.
    if (width != 0 && fillRow != nullptr)
      for (int64_t x = left + 1; x <= left + width + 1; ++x)
        line[x] = fillRow[line[x]];
  }
}

void AG_pixel_write(const _pane* pane, int32_t x, int32_t y, int32_t colour) {
  KitClip clip;
  if (kitClipPane(pane, clip) != 0 || clip.empty())
    return;
  const int64_t wx = static_cast<int64_t>(clip.left) + x;
  const int64_t wy = static_cast<int64_t>(clip.top) + y;
  if (wx <= clip.left || wx >= clip.right || wy <= clip.top || wy >= clip.bottom)
    return;
  *clip.at(static_cast<int32_t>(wx), static_cast<int32_t>(wy)) = static_cast<uint8_t>(colour);
}
