/*
 * Answers queries about run-length shape tables and draws a shape with its stored colours. Apart
 * from the plain count, each routine goes through findShape, which checks the index with
 * shapeTableCount and the header against the table's length before it fills a ShapeRef. The draw
 * joins that ShapeRef with a clip made from the pane and passes both to decodeShape.
 */
#include "draw/ShapeTable.h"

#include <algorithm>
#include <cstring>

#include "draw/KitClip.h"
#include "draw/KitTypes.h"
#include "draw/ShapeDecode.h"

bool shapeTableHasVersion(const uint8_t* table, size_t length) {
  return table != nullptr && length >= 4 && std::memcmp(table, shapeTableVersion, 4) == 0;
}

int32_t shapeTableCount(const uint8_t* table, size_t length) {
  if (table == nullptr || length < 8)
    return 0;
  // A count word of 0x80000000 or more turns negative here and answers 0. The size check below
  // works in 64 bits, so a huge count cannot wrap: three shapes need 8 + 16 + 4 = 28 bytes.
  const int32_t count = static_cast<int32_t>(shapeWord(table + 4));
  if (count <= 0)
    return 0;
  // The last entry's offset word must lie inside the table; its second word is never read.
  if (8 + 8 * static_cast<uint64_t>(count - 1) + 4 > length)
    return 0;
  return count;
}

bool findShape(const uint8_t* table, size_t length, int32_t n, ShapeRef& shape) {
  // Reset first, so a failed lookup leaves an empty box and null rows, not an earlier shape.
  shape = ShapeRef{};
  if (n < 0 || n >= shapeTableCount(table, length))
    return false;
  const uint64_t offset = shapeWord(table + 8 + 8 * static_cast<uint64_t>(n));
  if (offset + shapeHeaderSize > length)
    return false;
  const uint8_t* h = table + offset;
  shape.bounds = shapeWord(h);
  shape.origin = shapeWord(h + 4);
  shape.xmin = static_cast<int32_t>(shapeWord(h + 8));
  shape.ymin = static_cast<int32_t>(shapeWord(h + 12));
  shape.xmax = static_cast<int32_t>(shapeWord(h + 16));
  shape.ymax = static_cast<int32_t>(shapeWord(h + 20));
  shape.rows = h + shapeHeaderSize;
  // The directory stores no shape lengths, so the only limit known for the packets is the table's
  // end.
  shape.end = table + length;
  shape.blended = shape.end - shape.rows >= 2 && shape.rows[0] == 3 && shape.rows[1] == 0;
  return true;
}

int32_t VFX_shape_count(const uint8_t* table, size_t length) {
  return shapeTableCount(table, length);
}

namespace {

uint32_t clampHalf(int64_t value) {
  return static_cast<uint32_t>(std::clamp<int64_t>(value, 0, 0xFFFF));
}

// The mask keeps a negative low half from spilling ones into the high half: -3 becomes 0xFFFD.
uint32_t clampSignedHalf(int64_t value) {
  return static_cast<uint32_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX)) & 0xFFFFu;
}

} // namespace

int32_t VFX_shape_bounds(const uint8_t* table, size_t length, int32_t n) {
  ShapeRef shape;
  if (!findShape(table, length, n, shape))
    return 0;
  // A stored 0x0027001D gives 40 by 30. A half of 0xFFFF would become 0x10000, so it is held at
  // 0xFFFF.
  const uint32_t width = clampHalf(static_cast<int64_t>(shape.bounds >> 16) + 1);
  const uint32_t height = clampHalf(static_cast<int64_t>(shape.bounds & 0xFFFFu) + 1);
  return static_cast<int32_t>(width << 16 | height);
}

int32_t VFX_shape_resolution(const uint8_t* table, size_t length, int32_t n) {
  ShapeRef shape;
  if (!findShape(table, length, n, shape))
    return 0;
  const uint32_t width = clampHalf(static_cast<int64_t>(shape.xmax) - shape.xmin + 1);
  const uint32_t height = clampHalf(static_cast<int64_t>(shape.ymax) - shape.ymin + 1);
  // One empty side makes the whole answer 0.
  if (width == 0 || height == 0)
    return 0;
  return static_cast<int32_t>(width << 16 | height);
}

int32_t VFX_shape_minxy(const uint8_t* table, size_t length, int32_t n) {
  ShapeRef shape;
  if (!findShape(table, length, n, shape))
    return 0;
  return static_cast<int32_t>(clampSignedHalf(shape.xmin) << 16 | clampSignedHalf(shape.ymin));
}

int32_t VFX_shape_draw(const _pane* pane, const uint8_t* table, size_t length, int32_t n, int32_t x,
                       int32_t y) {
  KitClip clip;
  if (const int32_t status = kitClipPane(pane, clip); status != 0)
    return status;
  ShapeRef shape;
  if (!findShape(table, length, n, shape))
    return kitBadArgument;
  decodeShape(shape, clip, static_cast<int64_t>(clip.left) + x, static_cast<int64_t>(clip.top) + y,
              CopyInk{});
  return 0;
}
