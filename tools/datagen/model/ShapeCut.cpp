/*
 * Encodes palette pictures as the little-endian byte layouts that hold shapes. cutShape turns one
 * picture into one shape, and shapeTable joins such shapes behind a directory of offsets.
 * fastShapeTable goes straight from a picture to a finished table with its own run coding. The
 * functions keep no state between calls.
 */
#include "ShapeCut.h"

#include <algorithm>

#include "../DataFolder.h"
#include "PaletteRules.h"
#include "draw/Pane.h"
#include "draw/ShapeScan.h"

namespace {

void put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

} // namespace

// The limits apply to width - 1 and height - 1. A 401 by 324 canvas gives 400 * 323 = 129200 and
// passes; one more row gives 129600 and fails.
bool boundsDrawable(int32_t width, int32_t height) {
  const int32_t w = width - 1, h = height - 1;
  return w >= 1 && h >= 1 && w <= 400 && h <= 400 && std::abs(w - h) <= 256 &&
         static_cast<int64_t>(w) * h <= 129599;
}

// The marker goes into a copy of the pixels, at the leftmost used column of the whole picture, and
// is left out when the picture is all clear or already touches row 0. The scan then runs twice:
// without a buffer to learn the size, then into a buffer of exactly that size.
std::vector<uint8_t> cutShape(const Picture& picture, bool blended) {
  std::vector<uint8_t> pixels = picture.pixels;
  const int32_t w = picture.width, h = picture.height;
  if (blended) {
    int32_t top = h, left = w;
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        if (pixels[static_cast<size_t>(y * w + x)] != clearColour) {
          top = std::min(top, y);
          left = std::min(left, x);
        }
    if (top < h && top > 0)
      pixels[static_cast<size_t>((top - 1) * w + left)] = 0;
  }
  _window window{pixels.data(), w - 1, h - 1};
  _pane pane{&window, 0, 0, w - 1, h - 1};
  const int32_t size = VFX_shape_scan(&pane, clearColour, picture.hotX, picture.hotY, nullptr, 0);
  std::vector<uint8_t> shape(static_cast<size_t>(std::max(size, 0)));
  if (size <= 0 || VFX_shape_scan(&pane, clearColour, picture.hotX, picture.hotY, shape.data(),
                                  shape.size()) != size)
    generatorFailed("cannot cut a model picture", size);
  return shape;
}

// Offsets count from the start of the table. With two shapes the first starts at 8 + 16 = 24, and
// if it has 30 bytes the second starts at 54.
std::vector<uint8_t> shapeTable(const std::vector<std::vector<uint8_t>>& shapes) {
  std::vector<uint8_t> table = {'1', '.', '1', '0'};
  put(table, static_cast<uint32_t>(shapes.size()), 4);
  uint32_t offset = 8 + 8 * static_cast<uint32_t>(shapes.size());
  for (const auto& shape : shapes) {
    put(table, offset, 4);
    put(table, 0, 4);
    offset += static_cast<uint32_t>(shape.size());
  }
  for (const auto& shape : shapes)
    table.insert(table.end(), shape.begin(), shape.end());
  return table;
}

std::vector<uint8_t> fastShapeTable(const Picture& picture) {
  const int32_t width = picture.width, height = picture.height;
  std::vector<uint8_t> data;
  std::vector<uint16_t> offsets;
  // Row offsets count from byte 12 of the table, where the shape begins, so the 12 bytes of fields
  // before the offset list are included. At height 10 the first row has offset 32 and lies at byte
  // 44.
  const uint32_t header = 12 + 2 * static_cast<uint32_t>(height);
  for (int32_t y = 0; y < height; ++y) {
    offsets.push_back(static_cast<uint16_t>(header + data.size()));
    int32_t x = 0;
    while (x < width) {
      const uint8_t colour = picture.at(x, y);
      // A run stops at 127 pixels, so 300 equal pixels become runs of 127, 127 and 46. Runs do not
      // cross rows.
      int32_t run = 1;
      while (x + run < width && run < 127 && picture.at(x + run, y) == colour)
        ++run;
      data.push_back(static_cast<uint8_t>(run));
      data.push_back(colour);
      x += run;
    }
  }
  std::vector<uint8_t> table = {'D', 'N', 'A', 'H', 0, 0, 0, 0};
  put(table, 12, 4);
  put(table, 0, 4);
  put(table, static_cast<uint32_t>(picture.hotX), 2);
  put(table, static_cast<uint32_t>(picture.hotY), 2);
  put(table, static_cast<uint32_t>(height), 2);
  put(table, static_cast<uint32_t>(width - 1), 2);
  for (uint16_t offset : offsets)
    put(table, offset, 2);
  table.insert(table.end(), data.begin(), data.end());
  return table;
}
