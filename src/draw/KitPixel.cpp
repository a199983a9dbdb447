/*
 * Reads or writes one pixel through pixelAt, which turns a pane position into a buffer address, or
 * null when there is nothing to touch.
 */
#include "draw/KitPixel.h"

#include "draw/KitClip.h"

namespace {

uint8_t* pixelAt(const _pane* pane, int32_t x, int32_t y) {
  KitClip clip;
  if (kitClipPane(pane, clip) != 0 || clip.empty())
    return nullptr;
  // Added in 64 bits so that an extreme x or y cannot wrap back into the clip.
  const int64_t wx = int64_t(clip.left) + x, wy = int64_t(clip.top) + y;
  if (wx < clip.left || wx > clip.right || wy < clip.top || wy > clip.bottom)
    return nullptr;
  return clip.at(int32_t(wx), int32_t(wy));
}

} // namespace

int32_t VFX_pixel_read(const _pane* pane, int32_t x, int32_t y) {
  const uint8_t* p = pixelAt(pane, x, y);
  return p == nullptr ? -1 : *p;
}

int32_t VFX_pixel_write(const _pane* pane, int32_t x, int32_t y, int32_t colour) {
  uint8_t* p = pixelAt(pane, x, y);
  if (p == nullptr)
    return -1;
  const int32_t previous = *p;
  *p = static_cast<uint8_t>(colour);
  return previous;
}
