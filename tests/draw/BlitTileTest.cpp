/*
 * Draws one diamond-shaped tile with _VFX_nTile_draw and checks the result against golden images,
 * pixel by pixel, and on damaged data. The fixture rebuilds the tile bytes and a colour table
 * before each test. The last argument selects the variant under test: null, the fixture's table or
 * tileFogTable. Tests that cross the pane's edges or cut the data short also check that the guard
 * around the pane is intact.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "BlitTestSupport.h"
#include "draw/BlitTile.h"

namespace {

// A diamond 10 wide and 7 high, hot spot on its top corner (4, 0).
const char* const diamond = "####34####\n"
                            "##345634##\n"
                            "3456789abc\n"
                            "defghijklm\n"
                            "nopqrstuvw\n"
                            "##xyzABC##\n"
                            "####DE####\n";

class BlitTile : public ::testing::Test {
protected:
  void SetUp() override {
    tile = blit::tileOf(blit::picture(diamond), 4, 0);
    for (int i = 0; i < 256; ++i)
      table[i] = static_cast<uint8_t>(i / 2);
  }
  GuardedPane atEverySpot(const uint8_t* mode) {
    GuardedPane target;
    blit::checker(target);
    // Adding 4 cancels the hot spot, so spot.x is the left column of the tile's box: spot -4
    // passes x = 0 and tile columns 0 to 3 fall outside.
    for (const blit::Spot& spot : blit::edgeSpots())
      EXPECT_EQ(0,
                _VFX_nTile_draw(&target.pane, tile.data(), tile.size(), spot.x + 4, spot.y, mode));
    EXPECT_TRUE(target.guardIntact());
    return target;
  }
  std::vector<uint8_t> tile;
  uint8_t table[256];
};

TEST_F(BlitTile, Goldens) {
  EXPECT_TRUE(golden::matches("tile_copy", atEverySpot(nullptr).image()));
  EXPECT_TRUE(golden::matches("tile_table", atEverySpot(table).image()));
  EXPECT_TRUE(golden::matches("tile_fog", atEverySpot(tileFogTable).image()));
}

TEST_F(BlitTile, FogWritesColourSixteenOnExactlyTheTilesPixels) {
  GuardedPane copied, fogged;
  _VFX_nTile_draw(&copied.pane, tile.data(), tile.size(), 10, 10, nullptr);
  _VFX_nTile_draw(&fogged.pane, tile.data(), tile.size(), 10, 10, tileFogTable);
  // The diamond stores no pixel of 0 or 255, so any other value in the copy marks a place the tile
  // wrote.
  for (size_t i = 0; i < copied.pixels.size(); ++i)
    EXPECT_EQ(copied.pixels[i] != 0 && copied.pixels[i] != 255 ? 16 : copied.pixels[i],
              fogged.pixels[i]);
}

TEST_F(BlitTile, WhollyOutsideIsReportedAndDrawsNothing) {
  GuardedPane target;
  // Just outside each side: the box is 10 x 7 with the hot spot 4 from its left.
  for (auto [x, y] : {std::pair{-6, 10}, std::pair{36, 10}, std::pair{10, -7}, std::pair{10, 32}})
    EXPECT_EQ(tileOutsidePane,
              _VFX_nTile_draw(&target.pane, tile.data(), tile.size(), x, y, nullptr))
        << x << "," << y;
  // The box covers columns -9 to 0, one step right of the case at -6 that misses the pane.
  EXPECT_EQ(0, _VFX_nTile_draw(&target.pane, tile.data(), tile.size(), -5, 10, nullptr));
  EXPECT_EQ(0, target.at(0, 11)) << "only the tile's last column shows";
  EXPECT_EQ(golden::toIndex('c'), target.at(0, 12));
  EXPECT_EQ(golden::toIndex('m'), target.at(0, 13));
  EXPECT_TRUE(target.guardIntact());
}

TEST_F(BlitTile, HostileTilesAreCheckedRowByRow) {
  for (size_t length = 0; length <= tile.size(); ++length) {
    // The block holds no spare bytes after length, so a memory checker can catch a read past the
    // end.
    std::unique_ptr<uint8_t[]> exact(new uint8_t[length > 0 ? length : 1]);
    std::memcpy(exact.get(), tile.data(), length);
    GuardedPane target;
    const int32_t result = _VFX_nTile_draw(&target.pane, exact.get(), length, 8, 8, table);
    // The header takes 36 bytes: 4, then eight offsets for seven rows and the end. Longer prefixes
    // return 0 even where pixel rows are cut off.
    EXPECT_EQ(length < 4 + 4 * 8 ? tileBadData : 0, result) << length;
    EXPECT_TRUE(target.guardIntact()) << length;
  }
  std::vector<uint8_t> bad = tile;
  bad[4 + 4 * 1] = 0xFF; // row 1 starts beyond the tile: row 0 ends there too
  // Two bytes of the little-endian offset are enough, as the whole tile is 89 bytes.
  const uint32_t row3 = bad[4 + 12] | bad[4 + 13] << 8;
  bad[row3] = 200; // start column beyond the width: nothing of row 3
  const uint32_t row4 = bad[4 + 16] | bad[4 + 17] << 8;
  bad[row4] = 6; // 10 pixels from column 6: cut to 4
  GuardedPane target;
  EXPECT_EQ(0, _VFX_nTile_draw(&target.pane, bad.data(), bad.size(), 4, 0, nullptr));
  EXPECT_EQ(0, target.at(4, 0));
  EXPECT_EQ(0, target.at(2, 1));
  EXPECT_EQ(golden::toIndex('3'), target.at(0, 2));
  for (int32_t x = 0; x < 12; ++x)
    EXPECT_EQ(0, target.at(x, 3)) << x;
  EXPECT_EQ(golden::toIndex('n'), target.at(6, 4));
  EXPECT_EQ(golden::toIndex('q'), target.at(9, 4));
  EXPECT_EQ(0, target.at(10, 4));
}

} // namespace
