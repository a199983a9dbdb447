#pragma once
// Pictures, shapes, fast shapes, tiles and a small blend table for the blitter tests.
// Pictures are golden-image text (Golden.h alphabet; '#' is 255, the transparent colour).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Golden.h"
#include "KitFixture.h"
#include "draw/AlphaTable.h"
#include "draw/ShapeScan.h"

namespace blit {

// Colours with blend rows in the test table ('E' and 'F' in pictures).
inline constexpr uint8_t blendA = 40;
inline constexpr uint8_t blendB = 41;

// Rows 40 and 41 blend (each maps a destination d to a colour that shows d, and blending
// twice differs from blending once), row 264 darkens to 60 ('Y'), 265 to 61 ('Z'); every
// other row is the plain default.
inline void installBlendTable() {
  resetAlphaTable();
  for (int d = 0; d < 256; ++d) {
    AlphaTable[blendA][d] = static_cast<uint8_t>(50 + (d + 1) % 10);
    AlphaTable[blendB][d] = static_cast<uint8_t>(20 + (d + 1) % 10);
    AlphaTable[alphaRowBarFrame][d] = 60;
    AlphaTable[alphaRowSelection][d] = 61;
  }
  SpecialColor[blendA] = SpecialColor[blendB] = 1;
  SpecialColor[alphaRowBarFrame] = SpecialColor[alphaRowSelection] = 1;
}

inline golden::Image picture(const std::string& text) {
  golden::Image image;
  EXPECT_TRUE(golden::parse(text, image)) << text;
  return image;
}

// One shape cut from a picture with the scanner, '#' transparent.
inline std::vector<uint8_t> scanPicture(const golden::Image& image, int32_t hotX, int32_t hotY) {
  golden::Image copy = image;
  _window window{copy.pixels.data(), image.width - 1, image.height - 1};
  _pane pane{&window, 0, 0, image.width - 1, image.height - 1};
  const int32_t size = VFX_shape_scan(&pane, 255, hotX, hotY, nullptr, 0);
  EXPECT_GT(size, 0);
  std::vector<uint8_t> shape(static_cast<size_t>(size));
  EXPECT_EQ(size, VFX_shape_scan(&pane, 255, hotX, hotY, shape.data(), shape.size()));
  return shape;
}

inline std::vector<uint8_t> tableOf(const golden::Image& image, int32_t hotX = 0,
                                    int32_t hotY = 0) {
  return makeShapeTable({scanPicture(image, hotX, hotY)});
}

// A pane background that shows what blending did: 4 x 4 squares of colours 1 and 2.
inline void checker(GuardedPane& target) {
  for (int32_t y = 0; y < target.height; ++y)
    for (int32_t x = 0; x < target.width; ++x)
      target.at(x, y) = static_cast<uint8_t>(1 + ((x / 4 + y / 4) & 1));
}

// Pane positions that put a 10 x 8 picture (hot spot top-left) across every edge and corner
// of a 32 x 32 pane, and once wholly inside.
struct Spot {
  int32_t x, y;
};
inline const std::vector<Spot>& edgeSpots() {
  static const std::vector<Spot> spots = {{-4, -3}, {12, -3}, {28, -3}, {-4, 12}, {12, 12},
                                          {28, 12}, {-4, 27}, {12, 27}, {28, 27}};
  return spots;
}

inline void putWord(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A one-shape "DNAH" table. Each row is coded as runs for three or more equal pixels and as
// literals otherwise; '#' pixels become runs of 255 (which leave the destination).
inline std::vector<uint8_t> fastShapeOf(const golden::Image& image, int16_t hotX, int16_t hotY) {
  std::vector<uint8_t> rows;
  std::vector<uint32_t> offsets;
  const uint32_t headerSize = 12 + 2 * static_cast<uint32_t>(image.height);
  for (int32_t y = 0; y < image.height; ++y) {
    offsets.push_back(headerSize + static_cast<uint32_t>(rows.size()));
    const uint8_t* px = image.pixels.data() + static_cast<size_t>(y) * image.width;
    int32_t x = 0;
    while (x < image.width) {
      int32_t same = 1;
      while (x + same < image.width && px[x + same] == px[x] && same < 127)
        ++same;
      if (same >= 3 || px[x] == 255) {
        rows.push_back(static_cast<uint8_t>(same));
        rows.push_back(px[x]);
        x += same;
        continue;
      }
      int32_t n = 0;
      while (x + n < image.width && n < 127 && px[x + n] != 255 &&
             !(x + n + 2 < image.width && px[x + n] == px[x + n + 1] && px[x + n] == px[x + n + 2]))
        ++n;
      rows.push_back(static_cast<uint8_t>(128 + n));
      rows.insert(rows.end(), px + x, px + x + n);
      x += n;
    }
  }
  std::vector<uint8_t> table = {'D', 'N', 'A', 'H', 0, 0, 0, 0};
  putWord(table, 12, 4);
  putWord(table, 0, 4);
  putWord(table, static_cast<uint16_t>(hotX), 2);
  putWord(table, static_cast<uint16_t>(hotY), 2);
  putWord(table, static_cast<uint32_t>(image.height), 2);
  putWord(table, static_cast<uint32_t>(image.width - 1), 2);
  for (uint32_t offset : offsets)
    putWord(table, offset, 2);
  table.insert(table.end(), rows.begin(), rows.end());
  return table;
}

// A terrain tile from a picture: each row runs from its first to its last pixel other than
// '#'; rows without such pixels hold no pixel bytes.
inline std::vector<uint8_t> tileOf(const golden::Image& image, uint8_t hotX, uint8_t hotY) {
  std::vector<uint8_t> data;
  const uint32_t rowsStart = 4 + 4 * static_cast<uint32_t>(image.height + 1);
  std::vector<uint32_t> offsets;
  for (int32_t y = 0; y < image.height; ++y) {
    offsets.push_back(rowsStart + static_cast<uint32_t>(data.size()));
    const uint8_t* px = image.pixels.data() + static_cast<size_t>(y) * image.width;
    int32_t first = 0, last = image.width - 1;
    while (first < image.width && px[first] == 255)
      ++first;
    while (last >= first && px[last] == 255)
      --last;
    data.push_back(static_cast<uint8_t>(first < image.width ? first : 0));
    for (int32_t x = first; x <= last; ++x)
      data.push_back(px[x]);
  }
  offsets.push_back(rowsStart + static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> tile = {hotX, hotY, static_cast<uint8_t>(image.height),
                               static_cast<uint8_t>(image.width)};
  for (uint32_t offset : offsets)
    putWord(tile, offset, 4);
  tile.insert(tile.end(), data.begin(), data.end());
  return tile;
}

} // namespace blit
