#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "BlitTestSupport.h"
#include "draw/FastShape.h"

namespace {

// 10 x 8 with its hot spot at (0, 0); '#' pixels are runs of 255 (transparent).
const char* const overlay = "##3333####\n"
                            "#344443###\n"
                            "34455443##\n"
                            "345..54433\n"
                            "34EEEE4433\n"
                            "34455443##\n"
                            "#344443###\n"
                            "##3333###5\n";

class FastShape : public ::testing::Test {
protected:
  void SetUp() override {
    blit::installBlendTable();
    for (int i = 0; i < 256; ++i)
      table[i] = static_cast<uint8_t>(i);
    table[3] = 10;
    table[4] = 255; // translated to none: left as it was
    table[blit::blendA] = blit::blendB;
  }
  GuardedPane atEverySpot(const std::vector<uint8_t>& shape, const uint8_t* translation) {
    GuardedPane target;
    blit::checker(target);
    for (const blit::Spot& spot : blit::edgeSpots())
      EXPECT_EQ(0, fastShapeDraw(&target.pane, shape.data(), shape.size(), 0, spot.x, spot.y,
                                 translation));
    EXPECT_TRUE(target.guardIntact());
    return target;
  }
  uint8_t table[256];
};

// Blended: the first row opens with a one-pixel run of colour 0.
std::vector<uint8_t> blendedOverlay() {
  golden::Image image = blit::picture(overlay);
  image.pixels[0] = 0;
  std::vector<uint8_t> shape = blit::fastShapeOf(image, 0, 0);
  // The builder coded ".#" as a literal of one; make it the run the format asks for.
  const size_t row0 = 12 + 12 + 2 * 8;
  EXPECT_EQ(129, shape[row0]);
  shape.erase(shape.begin() + row0, shape.begin() + row0 + 2);
  shape.insert(shape.begin() + row0, {1, 0});
  return shape;
}

TEST_F(FastShape, Goldens) {
  const std::vector<uint8_t> plain = blit::fastShapeOf(blit::picture(overlay), 0, 0);
  const std::vector<uint8_t> blended = blendedOverlay();
  EXPECT_TRUE(golden::matches("fast_shape_plain", atEverySpot(plain, nullptr).image()));
  EXPECT_TRUE(golden::matches("fast_shape_translated", atEverySpot(plain, table).image()));
  EXPECT_TRUE(golden::matches("fast_shape_blended", atEverySpot(blended, nullptr).image()));
  EXPECT_TRUE(
      golden::matches("fast_shape_blended_translated", atEverySpot(blended, table).image()));
}

TEST_F(FastShape, HotSpotPlacesTheShapeAndCutsShiftNothing) {
  const std::vector<uint8_t> shape = blit::fastShapeOf(blit::picture("123\n456\n"), 1, 1);
  GuardedPane target;
  fastShapeDraw(&target.pane, shape.data(), shape.size(), 0, 5, 5, nullptr);
  EXPECT_EQ(1, target.at(4, 4));
  EXPECT_EQ(6, target.at(6, 5));
  GuardedPane cut;
  fastShapeDraw(&cut.pane, shape.data(), shape.size(), 0, 0, 0, nullptr);
  EXPECT_EQ(5, cut.at(0, 0)) << "column 1 of row 1 at pane (0, 0)";
  EXPECT_EQ(6, cut.at(1, 0));
  EXPECT_TRUE(cut.guardIntact());
}

TEST_F(FastShape, RunsOfTwoFiftyFiveAreTransparentOnlyWithoutATable) {
  // A literal 255 is written when plain; a run of 255 never is.
  std::vector<uint8_t> shape = {'D', 'N', 'A', 'H', 0, 0, 0, 0, 12, 0, 0, 0,  0,
                                0,   0,   0,   0,   0, 0, 0, 1, 0,  3, 0, 14, 0};
  shape.insert(shape.end(), {129, 255, 2, 255, 0, 0}); // literal 255, run of two 255
  GuardedPane target;
  target.at(1, 0) = target.at(2, 0) = 7;
  fastShapeDraw(&target.pane, shape.data(), shape.size(), 0, 0, 0, nullptr);
  EXPECT_EQ(255, target.at(0, 0));
  EXPECT_EQ(7, target.at(1, 0));
  EXPECT_EQ(7, target.at(2, 0));
}

TEST_F(FastShape, HostileTablesStayInsideTheTableAndThePane) {
  const std::vector<uint8_t> good = blit::fastShapeOf(blit::picture(overlay), 0, 0);
  // Every prefix, in a block of exactly that size.
  for (size_t length = 0; length <= good.size(); ++length) {
    std::unique_ptr<uint8_t[]> exact(new uint8_t[length > 0 ? length : 1]);
    std::memcpy(exact.get(), good.data(), length);
    GuardedPane target;
    fastShapeDraw(&target.pane, exact.get(), length, 0, 3, 3, table);
    fastShapeDraw(&target.pane, exact.get(), length, 0, 3, 3, nullptr);
    EXPECT_TRUE(target.guardIntact()) << length;
  }
  // Row offsets past the end, a run longer than the row, shape numbers beyond the directory.
  std::vector<uint8_t> bad = good;
  bad[24] = 0xFF;
  bad[25] = 0xFF;
  const size_t row1 = 12 + (bad[26] | bad[27] << 8); // row offsets count from the shape
  bad[row1] = 127;                                   // run of 127 pixels of colour 9 in a row of 10
  bad[row1 + 1] = 9;
  GuardedPane target;
  fastShapeDraw(&target.pane, bad.data(), bad.size(), 0, 25, 4, nullptr);
  EXPECT_TRUE(target.guardIntact());
  GuardedPane others;
  for (int32_t n : {1, 2, -1, 1 << 28})
    fastShapeDraw(&others.pane, bad.data(), bad.size(), n, 25, 4, nullptr);
  EXPECT_TRUE(others.guardIntact());
  int32_t written = 0;
  for (int32_t x = 0; x < 32; ++x)
    written += target.at(x, 5) != 0;
  EXPECT_EQ(7, written) << "the long run is cut at the row's end, then at the pane's\n"
                        << target.image();
  std::vector<uint8_t> notFast = good;
  notFast[0] = 'X';
  GuardedPane untouched;
  fastShapeDraw(&untouched.pane, notFast.data(), notFast.size(), 0, 3, 3, nullptr);
  EXPECT_EQ(GuardedPane().pixels, untouched.pixels);
}

} // namespace
