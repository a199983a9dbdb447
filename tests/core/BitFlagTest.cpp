/*
 * Checks a map of one-bit cells through its public calls. Each test builds its own map with init,
 * whose third argument is the starting value of the cells, and compares what getFlag reports with
 * the raw bytes behind data(). Cells are addressed row first. A map that was refused or destroyed
 * must still read as 0 and ignore writes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/BitFlag.h"

namespace {

TEST(BitFlag, RefusesSizesThatWouldMakeAWrongMap) {
  // Rows must fill whole bytes, so widths 12, 1 and 7 are refused. 65536 x 65536 is 2^32, which
  // wraps to 0 in 32 bits, and 46341 x 46344 is 2147627304 cells, just past INT32_MAX.
  const struct {
    int32_t rows;
    int32_t columns;
  } cases[] = {{0, 8}, {8, 0}, {-8, 8},        {8, -8},        {4, 12},
               {4, 1}, {1, 7}, {65536, 65536}, {INT32_MAX, 8}, {46341, 46344}};
  for (const auto& c : cases) {
    BitFlag flags;
    EXPECT_EQ(flags.init(c.rows, c.columns, 1), flagBadSize) << c.rows << "x" << c.columns;
    EXPECT_EQ(flags.data(), nullptr);
    EXPECT_EQ(flags.rows(), 0);
    EXPECT_EQ(flags.getFlag(0, 0), 0);
    flags.setFlag(0, 0, 1); // harmless on an empty map
  }
}

TEST(BitFlag, CellsMapToBitsRowByRow) {
  BitFlag flags;
  ASSERT_EQ(flags.init(3, 16, 0), 0);
  EXPECT_EQ(flags.byteCount(), 6u);
  for (uint32_t i = 0; i < flags.byteCount(); ++i)
    EXPECT_EQ(flags.data()[i], 0);

  // Row r, column c is bit c % 8 of byte r * 2 + c / 8.
  const struct {
    int32_t row;
    int32_t column;
    uint32_t byte;
    uint8_t bit;
  } cells[] = {{0, 0, 0, 0x01}, {0, 7, 0, 0x80},  {0, 8, 1, 0x01},
               {1, 3, 2, 0x08}, {2, 15, 5, 0x80}, {2, 9, 5, 0x02}};
  for (const auto& c : cells) {
    flags.setFlag(c.row, c.column, 1);
    EXPECT_EQ(flags.getFlag(c.row, c.column), 1);
  }
  // Byte 0 holds columns 0 and 7 of row 0, 0x01 | 0x80 = 0x81; byte 5 holds columns 9 and 15 of
  // row 2, 0x02 | 0x80 = 0x82.
  const uint8_t expected[6] = {0x81, 0x01, 0x08, 0x00, 0x00, 0x82};
  for (uint32_t i = 0; i < 6; ++i)
    EXPECT_EQ(flags.data()[i], expected[i]) << "byte " << i;
  EXPECT_EQ(flags.getFlag(0, 1), 0);

  flags.setFlag(0, 7, 0);
  EXPECT_EQ(flags.getFlag(0, 7), 0);
  EXPECT_EQ(flags.getFlag(0, 0), 1);
  EXPECT_EQ(flags.data()[0], 0x01);
}

TEST(BitFlag, OutsideTheMapReadsZeroAndIgnoresWrites) {
  BitFlag flags;
  ASSERT_EQ(flags.init(2, 8, 1), 0);
  // The map starts all set and the writes are 0, so a stray write would show. Without a column
  // check, row 0 column 8 would land on row 1 column 0.
  const int32_t outside[][2] = {{-1, 0}, {0, -1},        {2, 0},        {0, 8},
                                {1, 8},  {INT32_MIN, 0}, {0, INT32_MAX}};
  for (const auto& cell : outside) {
    EXPECT_EQ(flags.getFlag(cell[0], cell[1]), 0) << cell[0] << "," << cell[1];
    flags.setFlag(cell[0], cell[1], 0);
  }
  for (int32_t row = 0; row < 2; ++row)
    for (int32_t column = 0; column < 8; ++column)
      EXPECT_EQ(flags.getFlag(row, column), 1);
}

TEST(BitFlag, InitialValueResetAndDestroy) {
  BitFlag flags;
  ASSERT_EQ(flags.init(64, 64, 7), 0);
  EXPECT_EQ(flags.getFlag(63, 63), 1);
  flags.resetAll(0);
  EXPECT_EQ(flags.getFlag(10, 10), 0);
  flags.resetAll(-1);
  for (uint32_t i = 0; i < flags.byteCount(); ++i)
    ASSERT_EQ(flags.data()[i], 0xFF);

  // A second init replaces the map.
  ASSERT_EQ(flags.init(8, 24, 0), 0);
  EXPECT_EQ(flags.columns(), 24);
  EXPECT_EQ(flags.getFlag(7, 23), 0);

  flags.destroy();
  EXPECT_EQ(flags.data(), nullptr);
  EXPECT_EQ(flags.rows(), 0);
  EXPECT_EQ(flags.columns(), 0);
  EXPECT_EQ(flags.getFlag(0, 0), 0);
  flags.resetAll(1);
  flags.destroy();
}

} // namespace
