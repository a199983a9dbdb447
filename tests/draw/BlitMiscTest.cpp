#include <gtest/gtest.h>

#include <vector>

#include "BlitTestSupport.h"
#include "draw/BlitBar.h"
#include "draw/BlitEllipse.h"
#include "draw/BlitTransparent.h"

namespace {

class BlitMisc : public ::testing::Test {
protected:
  void SetUp() override { blit::installBlendTable(); }
  static GuardedPane checkered() {
    GuardedPane target;
    blit::checker(target);
    return target;
  }
};

TEST_F(BlitMisc, DrawTransparentGolden) {
  // A 10 x 8 port whose '#' pixels are 255; it sits in a wider window, so only its top-left
  // rectangle is the source.
  const golden::Image port = blit::picture("##3333####77\n"
                                           "#344443###77\n"
                                           "34455443##77\n"
                                           "345..54433##\n"
                                           "345..54433##\n"
                                           "34455443##77\n"
                                           "#344443###77\n"
                                           "##3333###577\n");
  golden::Image copy = port;
  _window source{copy.pixels.data(), port.width - 1, port.height - 1};
  GuardedPane target = checkered();
  for (const blit::Spot& spot : blit::edgeSpots())
    EXPECT_EQ(0, DrawTransparent(&target.pane, &source, spot.x, spot.y, 10, 8));
  EXPECT_TRUE(target.guardIntact());
  EXPECT_TRUE(golden::matches("draw_transparent", target.image()));
}

TEST_F(BlitMisc, DrawTransparentCutsToTheSourceAndCopiesWideRows) {
  // 20 pixels a row with 255 in places: the eight-byte path and the single bytes agree.
  std::vector<uint8_t> pixels(20 * 2);
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = i % 7 == 3 ? 255 : static_cast<uint8_t>(i + 1);
  _window source{pixels.data(), 19, 1};
  GuardedPane target;
  // Asking for more than the source holds copies what it holds.
  EXPECT_EQ(0, DrawTransparent(&target.pane, &source, 1, 1, 100, 100));
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 22; ++x) {
      const bool inSource = x >= 1 && x <= 20 && y >= 1 && y <= 2;
      const uint8_t s = inSource ? pixels[static_cast<size_t>((y - 1) * 20 + x - 1)] : 0;
      EXPECT_EQ(inSource && s != 255 ? s : 0, target.at(x, y)) << x << "," << y;
    }
  EXPECT_EQ(kitNoPane, DrawTransparent(&target.pane, nullptr, 0, 0, 4, 4));
}

TEST_F(BlitMisc, EllipseGoldens) {
  // Centres on every edge and corner and one inside; 'E' blends, colour 7 is written.
  const std::vector<blit::Spot> centres = {{0, 0},   {16, 0}, {31, 0},  {0, 16}, {16, 16},
                                           {31, 16}, {0, 31}, {16, 31}, {31, 31}};
  struct Case {
    const char* golden;
    bool fill;
    int32_t colour;
  };
  for (const Case& c : {Case{"ellipse_outline", false, 7}, Case{"ellipse_outline_blend", false, 40},
                        Case{"ellipse_fill", true, 7}, Case{"ellipse_fill_blend", true, 40}}) {
    GuardedPane target = checkered();
    for (const blit::Spot& centre : centres)
      (c.fill ? AG_ellipse_fill : AG_ellipse_draw)(&target.pane, centre.x, centre.y, 5, 3,
                                                   c.colour);
    EXPECT_TRUE(target.guardIntact()) << c.golden;
    EXPECT_TRUE(golden::matches(c.golden, target.image())) << c.golden;
  }
}

TEST_F(BlitMisc, EllipseShapeAndRadiusZero) {
  GuardedPane target;
  AG_ellipse_draw(&target.pane, 10, 10, 4, 2, 7);
  // The four extremes of the axes.
  EXPECT_EQ(7, target.at(14, 10));
  EXPECT_EQ(7, target.at(6, 10));
  EXPECT_EQ(7, target.at(10, 12));
  EXPECT_EQ(7, target.at(10, 8));
  EXPECT_EQ(0, target.at(10, 10));
  // A blend colour on a shared point is blended twice: the top point (x = 0) is visited by
  // (cx + 0, cy - y) and (cx - 0, cy - y).
  GuardedPane twice;
  AG_ellipse_draw(&twice.pane, 10, 10, 4, 2, blit::blendA);
  EXPECT_EQ(AlphaTable[blit::blendA][AlphaTable[blit::blendA][0]], twice.at(10, 8));
  EXPECT_EQ(AlphaTable[blit::blendA][0], twice.at(11, 8)) << "a point visited once";
  // Radius 0 on one axis: the kit line from (cx - rx, cy - ry) to (cx + rx, cy + ry).
  GuardedPane line;
  AG_ellipse_fill(&line.pane, 10, 10, 3, 0, 9);
  for (int32_t x = 7; x <= 13; ++x)
    EXPECT_EQ(9, line.at(x, 10));
  EXPECT_EQ(0, line.at(6, 10));
  EXPECT_EQ(0, line.at(14, 10));
  // Negative and absurd radii draw nothing.
  GuardedPane none;
  AG_ellipse_fill(&none.pane, 10, 10, -3, 4, 9);
  AG_ellipse_draw(&none.pane, 10, 10, 4, ellipseRadiusLimit + 1, 9);
  EXPECT_EQ(GuardedPane().pixels, none.pixels);
}

TEST_F(BlitMisc, StatusBarGolden) {
  GuardedPane target = checkered();
  const int32_t o = target.border; // window coordinates = pane coordinates + o
  AG_StatusBar(&target.pane, o + 2, o + 2, o + 12, o + 5, 40, 4);      // inside
  AG_StatusBar(&target.pane, o + 25, o + 7, o + 36, o + 10, 40, 20);   // past the right edge
  AG_StatusBar(&target.pane, o - 4, o + 12, o + 8, o + 15, 40, 6);     // past the left edge
  AG_StatusBar(&target.pane, o + 14, o - 2, o + 22, o + 2, 265, 3);    // past the top edge
  AG_StatusBar(&target.pane, o + 20, o + 30, o + 10, o + 35, 40, -5);  // swapped, past bottom
  AG_StatusBar(&target.pane, o + 26, o + 24, o + 40, o + 40, 41, 100); // over a corner
  EXPECT_TRUE(target.guardIntact());
  EXPECT_TRUE(golden::matches("status_bar", target.image()));
}

TEST_F(BlitMisc, StatusBarFillWidths) {
  struct Case {
    const char* name;
    int32_t x0, x1, fill;
    int32_t filled; // pixels of row 1 that went through the fill row
  };
  const Case cases[] = {
      {"fill 1 fills two pixels", 2, 12, 1, 2},
      {"fill 0 fills none", 2, 12, 0, 0},
      {"negative fill becomes 0", 2, 12, -4, 0},
      {"fill reaching x1 stops inside the frame", 2, 12, 10, 9},
      {"swapped ends negate the fill", 12, 2, -3, 4},
      {"too narrow draws nothing", 2, 4, 1, 0},
  };
  for (const Case& c : cases) {
    GuardedPane target;
    const int32_t o = target.border;
    AG_StatusBar(&target.pane, o + c.x0, o + 5, o + c.x1, o + 8, blit::blendA, c.fill);
    int32_t filled = 0;
    for (int32_t x = 0; x < 32; ++x)
      filled += target.at(x, 6) == AlphaTable[blit::blendA][0];
    EXPECT_EQ(c.filled, filled) << c.name;
  }
  GuardedPane cut;
  // Cut on the left by 4: fill 6 becomes 2, so three pixels after the new left end.
  AG_StatusBar(&cut.pane, cut.border - 4, cut.border + 5, cut.border + 20, cut.border + 8, 41, 6);
  EXPECT_EQ(60, cut.at(0, 6)) << "the frame moves to the pane's edge";
  for (int32_t x = 1; x <= 3; ++x)
    EXPECT_EQ(AlphaTable[blit::blendB][0], cut.at(x, 6));
  EXPECT_EQ(0, cut.at(4, 6));
}

TEST_F(BlitMisc, PixelWriteSkipsThePanesBorder) {
  struct Case {
    int32_t x, y;
    bool written;
  };
  const Case cases[] = {{0, 0, false},  {1, 1, true},   {31, 31, false}, {30, 30, true},
                        {0, 15, false}, {15, 0, false}, {31, 15, false}, {15, 31, false},
                        {-1, 5, false}, {40, 5, false}, {16, 16, true}};
  for (const Case& c : cases) {
    GuardedPane target;
    AG_pixel_write(&target.pane, c.x, c.y, 9);
    int32_t nine = 0;
    for (uint8_t p : target.pixels)
      nine += p == 9;
    EXPECT_EQ(c.written ? 1 : 0, nine) << c.x << "," << c.y;
    if (c.written) {
      EXPECT_EQ(9, target.at(c.x, c.y));
    }
    EXPECT_TRUE(target.guardIntact());
  }
}

} // namespace
