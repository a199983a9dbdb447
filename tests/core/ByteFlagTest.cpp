/*
 * Checks a map that spends one byte on each cell, and the circles and ellipses drawn into it.
 * Tests set cells or draw shapes, turn the map into text with picture, and compare that with an
 * expected drawing, so a failure shows the shape itself. Cell calls take row then column, while
 * the shape calls take x then y, which is column then row.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/ByteFlag.h"

namespace {

// The map as text, one line per row: '#' for a set cell, '.' for a clear one.
std::string picture(const ByteFlag& flags) {
  std::string text;
  for (int32_t row = 0; row < flags.rows(); ++row) {
    for (int32_t column = 0; column < flags.columns(); ++column)
      text += flags.getFlag(row, column) ? '#' : '.';
    text += '\n';
  }
  return text;
}

TEST(ByteFlag, RefusesBadSizesAndAcceptsAnyPositiveWidth) {
  // Unlike the size of a bit map, the width need not be a multiple of 8; only sizes that are not
  // positive or whose product overflows are refused.
  const struct {
    int32_t rows;
    int32_t columns;
  } refused[] = {{0, 5}, {5, 0}, {-1, 5}, {5, -3}, {65536, 65536}, {INT32_MAX, 2}};
  for (const auto& c : refused) {
    ByteFlag flags;
    EXPECT_EQ(flags.init(c.rows, c.columns, 0), flagBadSize) << c.rows << "x" << c.columns;
    EXPECT_EQ(flags.cells(), nullptr);
    EXPECT_FALSE(flags.getFlag(0, 0));
    flags.setCircle(0, 0, 3);
  }

  ByteFlag flags;
  ASSERT_EQ(flags.init(3, 5, 0), 0);
  EXPECT_EQ(flags.width(), 5);
  EXPECT_EQ(flags.height(), 3);
  EXPECT_EQ(flags.byteCount(), 15u);
}

TEST(ByteFlag, CellsAreBytesAndOnly0xFFCountsAsSet) {
  ByteFlag flags;
  ASSERT_EQ(flags.init(3, 5, 0), 0);
  flags.setFlag(1, 4, 1);
  // Any nonzero value, even a negative one, is stored as 0xFF.
  flags.setFlag(2, 0, -9);
  EXPECT_EQ(flags.cells()[1 * 5 + 4], 0xFF);
  EXPECT_EQ(flags.cells()[2 * 5 + 0], 0xFF);
  EXPECT_TRUE(flags.getFlag(1, 4));
  EXPECT_EQ(picture(flags), ".....\n....#\n#....\n");

  // A drawing layer may leave other values in the cells; they do not count as set.
  flags.cells()[0] = 0x7F;
  EXPECT_FALSE(flags.getFlag(0, 0));
  flags.setFlag(1, 4, 0);
  EXPECT_EQ(flags.cells()[9], 0);

  // Row 0 column 5 would be index 5, the first cell of row 1, and row 2 column 5 would be index
  // 15, one past the last byte, so the column needs its own check.
  const int32_t outside[][2] = {{-1, 0}, {0, -1}, {3, 0}, {0, 5}, {2, 5}, {INT32_MAX, 0}};
  for (const auto& cell : outside) {
    EXPECT_FALSE(flags.getFlag(cell[0], cell[1])) << cell[0] << "," << cell[1];
    flags.setFlag(cell[0], cell[1], 1);
  }
  EXPECT_EQ(picture(flags), ".....\n.....\n#....\n");
}

TEST(ByteFlag, InitialValueResetAndDestroy) {
  ByteFlag flags;
  ASSERT_EQ(flags.init(4, 6, 3), 0);
  EXPECT_EQ(picture(flags), "######\n######\n######\n######\n");
  flags.resetAll(0);
  EXPECT_EQ(picture(flags), "......\n......\n......\n......\n");
  flags.resetAll(1);
  for (uint32_t i = 0; i < flags.byteCount(); ++i)
    ASSERT_EQ(flags.cells()[i], 0xFF);

  flags.destroy();
  EXPECT_EQ(flags.cells(), nullptr);
  EXPECT_EQ(flags.width(), 0);
  EXPECT_EQ(flags.height(), 0);
  EXPECT_FALSE(flags.getFlag(0, 0));
  flags.setCircle(1, 1, 1);
  flags.resetAll(1);
}

TEST(ByteFlag, CirclesAndEllipsesFillClippedToTheMap) {
  // The drawings follow dx²/rx² + dy²/ry² <= 1, edge included. For radius 3 and dy = 2, dx = 2
  // gives 4 + 4 = 8 <= 9 and is set, dx = 3 gives 13 and is not. With INT32_MAX as radius, centre
  // plus radius no longer fits in int32_t, yet the clipped result must still be the full map.
  const struct {
    const char* what;
    int32_t x, y, radiusX, radiusY;
    const char* expected;
  } cases[] = {
      {"radius 0 is one cell", 3, 2, 0, 0, ".......\n.......\n...#...\n.......\n.......\n"},
      {"radius 1 is a plus", 3, 2, 1, 1, ".......\n...#...\n..###..\n...#...\n.......\n"},
      {"radius 2", 3, 2, 2, 2, "...#...\n..###..\n.#####.\n..###..\n...#...\n"},
      {"radius 3", 3, 2, 3, 3, ".#####.\n.#####.\n#######\n.#####.\n.#####.\n"},
      {"radius 3 centred on the top left cell", 0, 0, 3, 3,
       "####...\n###....\n###....\n#......\n.......\n"},
      {"centre left of the map", -2, 2, 3, 3, "#......\n#......\n##.....\n#......\n#......\n"},
      {"centre below the map", 3, 6, 3, 3, ".......\n.......\n.......\n...#...\n.#####.\n"},
      {"wholly outside", 20, 2, 3, 3, ".......\n.......\n.......\n.......\n.......\n"},
      {"huge radius covers everything", 3, 2, INT32_MAX, INT32_MAX,
       "#######\n#######\n#######\n#######\n#######\n"},
      {"negative radius draws nothing", 3, 2, -1, -1,
       ".......\n.......\n.......\n.......\n.......\n"},
      {"wide ellipse", 3, 2, 3, 1, ".......\n...#...\n#######\n...#...\n.......\n"},
      {"tall ellipse", 3, 2, 2, 4, "..###..\n..###..\n.#####.\n..###..\n..###..\n"},
      {"flat ellipse is a line", 3, 2, 2, 0, ".......\n.......\n.#####.\n.......\n.......\n"},
      {"thin ellipse is a line", 3, 2, 0, 1, ".......\n...#...\n...#...\n...#...\n.......\n"},
  };
  for (const auto& c : cases) {
    ByteFlag flags;
    ASSERT_EQ(flags.init(5, 7, 0), 0);
    // Equal radii go through setCircle and unequal ones through fillEllipse, so one table covers
    // both calls.
    if (c.radiusX == c.radiusY)
      flags.setCircle(c.x, c.y, c.radiusX);
    else
      flags.fillEllipse(c.x, c.y, c.radiusX, c.radiusY);
    EXPECT_EQ(picture(flags), c.expected) << c.what;
  }
}

TEST(ByteFlag, CirclesAddToWhatIsAlreadySet) {
  ByteFlag flags;
  ASSERT_EQ(flags.init(3, 8, 0), 0);
  flags.setFlag(0, 7, 1);
  // Drawing only sets cells: the lone cell at row 0 column 7 must survive both circles.
  flags.setCircle(1, 1, 1);
  flags.setCircle(5, 1, 1);
  EXPECT_EQ(picture(flags), ".#...#.#\n###.###.\n.#...#..\n");
}

} // namespace
