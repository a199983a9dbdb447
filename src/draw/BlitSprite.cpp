/*
 * Copies rectangular pixel buffers to a pane through the blend table, and picks the cheapest way
 * to draw a shape for the camera's current view. scaleDraw takes its pane and zoom from
 * blitContext, draws directly when neither mirroring nor halving is wanted, and otherwise goes
 * through the shared scratch buffer, which ends up in copySprite. The scratch is allocated on
 * first use and overwritten by each such draw.
 */
#include "draw/BlitSprite.h"

#include <algorithm>
#include <cstdlib>

#include "core/Heaps.h"
#include "draw/AlphaTable.h"
#include "draw/BlitContext.h"
#include "draw/BlitShape.h"
#include "draw/KitClip.h"
#include "draw/ShapeTable.h"
#include "draw/SpriteCopy.h"

BlitContext blitContext;
// Owned here: reserveTempBuffer allocates it and freeTempBuffer releases it, after which pointers
// handed out earlier are invalid.
uint8_t* tempBuffer = nullptr;

void copySprite(const _pane* pane, const uint8_t* buffer, int64_t x, int64_t y, int32_t width,
                int32_t height, bool mirror, bool fullSize, SpriteZero zero) {
  KitClip clip;
  if (buffer == nullptr || width <= 0 || height <= 0 || kitClipPane(pane, clip) != 0 ||
      clip.empty())
    return;
  // Halving drops an odd last column or row, so 7 becomes 3, and a side of 1 becomes 0 and draws
  // nothing.
  const int32_t outWidth = fullSize ? width : width / 2;
  const int32_t outHeight = fullSize ? height : height / 2;
  const int64_t left = clip.left + x;
  const int64_t top = clip.top + y;
  // Destination columns and rows (i, j) that land inside the pane.
  const int64_t iFirst = std::max<int64_t>(0, clip.left - left);
  const int64_t iLast = std::min<int64_t>(outWidth - 1, clip.right - left);
  const int64_t jFirst = std::max<int64_t>(0, clip.top - top);
  const int64_t jLast = std::min<int64_t>(outHeight - 1, clip.bottom - top);
  const bool keepZero = zero == SpriteZero::Opaque;
  // Source step per destination pixel, and the source column of destination column iFirst.
  const ptrdiff_t step = (mirror ? -1 : 1) * (fullSize ? 1 : 2);
  // Skips the source pixels of columns cut off on the left. For width 10, halved, with iFirst 2,
  // the plain copy reads columns 4, 6, 8 and the mirrored one 5, 3, 1.
  const int64_t firstColumn =
      mirror ? width - 1 - (fullSize ? 1 : 2) * iFirst : (fullSize ? 1 : 2) * iFirst;
  const int64_t count = iLast - iFirst + 1;
  // Leaving here avoids forming row pointers for a sprite that lies wholly beside the pane.
  if (count <= 0)
    return;
  for (int64_t j = jFirst; j <= jLast; ++j) {
    // Halving keeps even source rows, or odd ones when mirrored: of 6 rows, 0, 2, 4 or 1, 3, 5.
    // Both stay inside the buffer because j is below height / 2.
    const int64_t sourceRow = fullSize ? j : (mirror ? 2 * j + 1 : 2 * j);
    const uint8_t* in = buffer + sourceRow * width + firstColumn;
    uint8_t* out = clip.row(static_cast<int32_t>(top + j)) + (left + iFirst);
    // Colour 0 needs its own case since row 0 of AlphaTable returns the destination unchanged. Row
    // 255 does the same, which is what makes the 255 background of the scratch invisible.
    if (keepZero) {
      for (int64_t i = 0; i < count; ++i, in += step) {
        const uint8_t s = *in;
        out[i] = s == 0 ? 0 : AlphaTable[s][out[i]];
      }
    } else {
      for (int64_t i = 0; i < count; ++i, in += step)
        out[i] = AlphaTable[*in][out[i]];
    }
  }
}

void CopySprite(const _pane* pane, const uint8_t* buffer, int32_t x, int32_t y, int32_t width,
                int32_t height, int32_t mirror, int32_t fullSize) {
  copySprite(pane, buffer, x, y, width, height, mirror != 0, fullSize != 0,
             SpriteZero::Transparent);
}

uint8_t* reserveTempBuffer() {
  // A failed allocation leaves the pointer null, so the next call tries again.
  if (tempBuffer == nullptr)
    tempBuffer = static_cast<uint8_t*>(systemMalloc(shapeScratchSize));
  return tempBuffer;
}

void freeTempBuffer() {
  systemFree(tempBuffer);
  tempBuffer = nullptr;
}

// Returns the shape's packed bounds on success and -1 when it refuses to draw. Success is reported
// even if clipping leaves nothing visible.
int32_t scaleDraw(const uint8_t* table, size_t length, int32_t n, int32_t x, int32_t y,
                  int32_t mirror, const uint8_t* translation, int32_t) {
  if (!shapeTableHasVersion(table, length))
    return -1;
  const int32_t count = shapeTableCount(table, length);
  if (count == 0 || n < 0)
    return -1;
  // A number past the end draws the last shape instead of failing; negative numbers were refused
  // above.
  if (n >= count)
    n = count - 1;
  ShapeRef shape;
  if (!findShape(table, length, n, shape))
    return -1;
  // Width sits in the high half and height in the low half: 0x00200010 means 32 by 16.
  const int32_t widthField = static_cast<int32_t>(shape.bounds >> 16);
  const int32_t heightField = static_cast<int32_t>(shape.bounds & 0xFFFFu);
  // The limit of 400 per side keeps the product small and the returned bounds positive, so a drawn
  // shape cannot be mistaken for -1.
  if (widthField == 0 || heightField == 0 || std::abs(widthField - heightField) > 256 ||
      widthField > 400 || heightField > 400 || widthField * heightField > 129599)
    return -1;
  const _pane* pane = blitContext.pane;
  if (pane == nullptr)
    return -1;
  const bool half = blitContext.zoomLevel == 1;
  // Decoding writes straight to the pane and can neither mirror nor halve, so these two cases need
  // the scratch buffer.
  if (half || mirror != 0) {
    uint8_t* scratch = reserveTempBuffer();
    if (scratch == nullptr)
      return -1;
    if (translation != nullptr) {
      AG_shape_lookaside(translation);
      AG_shape_translate_transform(pane, table, length, n, x, y, scratch, mirror, half ? 0 : 1);
    } else {
      AG_shape_transform(pane, table, length, n, x, y, scratch, mirror, half ? 0 : 1);
    }
  } else if (translation != nullptr) {
    // This setting outlasts the call: later translate draws use the same table until another is
    // set.
    AG_shape_lookaside(translation);
    AG_shape_translate_draw(pane, table, length, n, x, y);
  } else {
    AG_shape_draw(pane, table, length, n, x, y);
  }
  return static_cast<int32_t>(shape.bounds);
}
