/*
 * Draws shapes from a table straight to a pane, or by way of a scratch buffer when they must be
 * mirrored or halved. The direct path finds the shape, then decodes it with an ink chosen by
 * blending and translation. The transform path decodes into scratch as if it were a small window,
 * and leaves the blending to copySprite. The public functions differ only in the mode and
 * translation table they pass on.
 */
#include "draw/BlitShape.h"

#include <cstring>

#include "draw/BlitSprite.h"
#include "draw/KitClip.h"
#include "draw/ShapeDecode.h"
#include "draw/SpriteCopy.h"

// Just the pointer is kept, so the table must stay alive as long as translate draws may use it.
const uint8_t* lookaside = nullptr;

void AG_shape_lookaside(const uint8_t* table) { lookaside = table; }

namespace {

// Draw honours the shape's blended flag; Fill ignores it and stores the decoded colours.
enum class Mode { Draw, Fill };

void drawShape(const _pane* pane, const uint8_t* table, size_t length, int32_t n, int32_t x,
               int32_t y, const uint8_t* translation, Mode mode) {
  KitClip clip;
  if (kitClipPane(pane, clip) != 0 || clip.empty())
    return;
  ShapeRef shape;
  // Looked up after the clip, so a pane with nothing visible costs no table access.
  if (!findShape(table, length, n, shape))
    return;
  const bool blend = mode == Mode::Draw && shape.blended;
  if (translation != nullptr) {
    if (blend)
      decodeShape(shape, clip, x, y, TranslateBlendInk{translation});
    else
      decodeShape(shape, clip, x, y, TranslateInk{translation});
  } else if (blend) {
    decodeShape(shape, clip, x, y, BlendInk{});
  } else {
    decodeShape(shape, clip, x, y, CopyInk{});
  }
}

void transform(const _pane* pane, const uint8_t* table, size_t length, int32_t n, int32_t x,
               int32_t y, uint8_t* scratch, int32_t mirror, int32_t fullSize,
               const uint8_t* translation) {
  // Works in three steps: decode the shape's box into scratch, work out where its top-left corner
  // belongs in the pane, and copy it there.
  ShapeRef shape;
  if (scratch == nullptr || !findShape(table, length, n, shape))
    return;
  const int64_t width = static_cast<int64_t>(shape.xmax) - shape.xmin + 1;
  const int64_t height = static_cast<int64_t>(shape.ymax) - shape.ymin + 1;
  // Testing the sides as well as the area rejects empty or inverted boxes. The area must stay
  // below the limit, so a 360 by 360 box is refused.
  if (width <= 0 || height <= 0 || width >= shapeScratchSize || height >= shapeScratchSize ||
      width * height >= shapeScratchSize)
    return;
  std::memset(scratch, 255, static_cast<size_t>(width * height));
  // Window edges are inclusive, hence the minus 1. This packs the rows width bytes apart, the
  // spacing copySprite expects.
  _window window{scratch, static_cast<int32_t>(width - 1), static_cast<int32_t>(height - 1)};
  const _pane box{&window, 0, 0, window.wnd_x1, window.wnd_y1};
  // The negated minimums move the box's corner to scratch position (0, 0): with xmin -5 the hot
  // spot goes to column 5. Fill is needed because scratch holds 255 rather than the pane's pixels,
  // so blending here would use the wrong destination.
  drawShape(&box, table, length, n, -shape.xmin, -shape.ymin, translation, Mode::Fill);

  int64_t left, top;
  if (fullSize != 0) {
    // Mirroring turns the shape about its hot spot. With x 100, xmin -3 and xmax 6, the plain copy
    // covers columns 97 to 106 and the mirrored one 94 to 103.
    left =
        mirror != 0 ? static_cast<int64_t>(x) - shape.xmax : static_cast<int64_t>(x) + shape.xmin;
    top = static_cast<int64_t>(y) + shape.ymin;
  } else {
    // Offsets are halved along with the picture; the shift rounds down, so an xmin of -3 becomes
    // -2.
    left = mirror != 0 ? static_cast<int64_t>(x) - (shape.xmax >> 1)
                       : static_cast<int64_t>(x) + (shape.xmin >> 1);
    top = static_cast<int64_t>(y) + (shape.ymin >> 1);
  }
  // A plain shape's pixels of colour 0 must be written as 0, whereas in a blended shape they leave
  // the destination alone.
  copySprite(pane, scratch, left, top, static_cast<int32_t>(width), static_cast<int32_t>(height),
             mirror != 0, fullSize != 0,
             shape.blended ? SpriteZero::Transparent : SpriteZero::Opaque);
}

} // namespace

void AG_shape_draw(const _pane* pane, const uint8_t* table, size_t length, int32_t n, int32_t x,
                   int32_t y) {
  drawShape(pane, table, length, n, x, y, nullptr, Mode::Draw);
}

void AG_shape_translate_draw(const _pane* pane, const uint8_t* table, size_t length, int32_t n,
                             int32_t x, int32_t y) {
  // The table is read at the time of the call, so AG_shape_lookaside has to be called beforehand.
  drawShape(pane, table, length, n, x, y, lookaside, Mode::Draw);
}

void AG_shape_fill(const _pane* pane, const uint8_t* table, size_t length, int32_t n, int32_t x,
                   int32_t y) {
  drawShape(pane, table, length, n, x, y, nullptr, Mode::Fill);
}

void AG_shape_translate_fill(const _pane* pane, const uint8_t* table, size_t length, int32_t n,
                             int32_t x, int32_t y) {
  drawShape(pane, table, length, n, x, y, lookaside, Mode::Fill);
}

void AG_shape_transform(const _pane* pane, const uint8_t* table, size_t length, int32_t n,
                        int32_t x, int32_t y, uint8_t* scratch, int32_t mirror, int32_t fullSize) {
  transform(pane, table, length, n, x, y, scratch, mirror, fullSize, nullptr);
}

void AG_shape_translate_transform(const _pane* pane, const uint8_t* table, size_t length, int32_t n,
                                  int32_t x, int32_t y, uint8_t* scratch, int32_t mirror,
                                  int32_t fullSize) {
  transform(pane, table, length, n, x, y, scratch, mirror, fullSize, lookaside);
}
