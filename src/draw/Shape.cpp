/*
 * Validates a shape-table block in place, recording where the table starts, and later tells the
 * owner and releases the block.
 */
#include "draw/Shape.h"

#include <cstring>

#include "draw/ShapeTable.h"

ShapeRamRelease shapeRamRelease = nullptr;

int32_t Shape::init(uint8_t* memory, ShapeOwner* shapeOwner, int32_t size) {
  owner = shapeOwner;
  const bool bare =
      memory != nullptr && size >= 4 && std::memcmp(memory, shapeTableVersion, 4) == 0;
  block = bare ? nullptr : memory;
  data = nullptr;
  length = 0;
  if (memory == nullptr || (bare ? size : size - shapePrefixSize) < 12)
    return shapeTooShort;
  data = bare ? memory : memory + shapePrefixSize;
  length = bare ? size : size - shapePrefixSize;
  const int32_t count = static_cast<int32_t>(shapeWord(data + 4));
  if (count == 0)
    return shapeEmptyTable;
  const uint32_t first = shapeWord(data + 8);
  if (first >= static_cast<uint32_t>(size)) {
    data = nullptr;
    return shapeFirstOutside;
  }
  // The directory takes 8 bytes per shape after an 8-byte head: 3 shapes put shape 0 at 32.
  if (static_cast<int64_t>(first) != 8 * static_cast<int64_t>(count) + 8) {
    data = nullptr;
    return shapeBadDirectory;
  }
  return 0;
}

void Shape::destroy() {
  if (owner != nullptr)
    owner->removeShape(this);
  // The release needs the block's start; for a prefixed block, data points 6 bytes past it.
  uint8_t* memory = block != nullptr ? block : data;
  if (memory != nullptr && shapeRamRelease != nullptr)
    shapeRamRelease(memory);
  data = nullptr;
}
