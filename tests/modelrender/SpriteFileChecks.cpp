/*
 * Reads packets of sprite files and checks that the shape tables in them can be drawn. checkTable
 * has Shape::init accept the whole table, then finds each shape by number, tests its bounds and
 * blending and passes it to checkRows, which decodes its rows. A failed ASSERT leaves only the
 * function it stands in, so after a broken row the next shape is still checked.
 */
#include "SpriteFileChecks.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "draw/Shape.h"
#include "draw/ShapeTable.h"

namespace testsupport {

std::vector<uint8_t> readCurrent(PacketFile& file, int32_t index) {
  std::vector<uint8_t> bytes;
  if (file.seekPacket(index) != 0 || file.getPacketSize() <= 0)
    return bytes;
  bytes.resize(static_cast<size_t>(file.getPacketSize()));
  if (file.readPacket(index, bytes.data()) != file.getPacketSize())
    bytes.clear();
  return bytes;
}

namespace {

// Walks every row's packets; fails on bytes outside the shape or a colour colourOk refuses.
void checkRows(const ShapeRef& shape, bool (*colourOk)(uint8_t, bool)) {
  const uint8_t* p = shape.rows;
  bool first = true;
  for (int32_t row = shape.ymin; row <= shape.ymax; ++row) {
    int32_t width = 0;
    for (;;) {
      ASSERT_LT(p, shape.end);
      // The low bit and the half of c pick the packet: 0 ends the row, 1 skips as many pixels as
      // the next byte says, 6 repeats one colour 3 times, 7 is followed by 3 colours of its own.
      const uint8_t c = *p++;
      if (c == 0)
        break;
      ASSERT_LT(p, shape.end);
      if (c == 1) {
        width += *p++;
      } else if (c % 2 == 0) {
        const uint8_t colour = *p++;
        EXPECT_TRUE(colourOk(colour, shape.blended)) << int(colour);
        width += c / 2;
      } else {
        ASSERT_LE(p + c / 2, shape.end);
        for (int32_t i = 0; i < c / 2; ++i, ++p) {
          // A blended shape whose first packet holds separate colours must start them with 0,
          // which is not tested as a colour. Empty rows before that packet leave `first` set.
          const bool marker = shape.blended && first && i == 0;
          EXPECT_TRUE(marker ? *p == 0 : colourOk(*p, shape.blended)) << int(*p);
        }
        width += c / 2;
      }
      first = false;
    }
    EXPECT_LE(width, shape.xmax - shape.xmin + 1);
  }
}

} // namespace

void checkTable(std::vector<uint8_t>& table, int32_t expectedCount, Blending blending,
                bool (*colourOk)(uint8_t, bool)) {
  Shape shape;
  ASSERT_EQ(shape.init(table.data(), nullptr, static_cast<int32_t>(table.size())), 0);
  const int32_t count = shapeTableCount(table.data(), table.size());
  ASSERT_EQ(count, expectedCount);
  for (int32_t n = 0; n < count; ++n) {
    ShapeRef ref;
    ASSERT_TRUE(findShape(table.data(), table.size(), n, ref));
    const int32_t w = static_cast<int32_t>(ref.bounds >> 16),
                  h = static_cast<int32_t>(ref.bounds & 0xFFFF);
    // The area limit binds apart from the sides: 360 x 360 is 129600 and fails.
    EXPECT_TRUE(w >= 1 && h >= 1 && w <= 400 && h <= 400 && std::abs(w - h) <= 256 &&
                w * h <= 129599);
    if (blending != Blending::either) {
      EXPECT_EQ(ref.blended, blending == Blending::blended);
    }
    checkRows(ref, colourOk);
  }
}

} // namespace testsupport
