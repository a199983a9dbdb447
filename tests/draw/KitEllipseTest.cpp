/*
 * Checks the filled and outlined ellipse calls against an exact integer formula and against stored
 * images. inside() decides membership for one offset from the centre, onOutline() derives the rim
 * from it, and the tests compare each pane pixel with these answers. Small radii, enormous radii
 * and refused arguments are covered separately. Guarded panes show that shapes crossing an edge
 * write nothing outside.
 */
#include <gtest/gtest.h>

#include "KitFixture.h"
#include "draw/KitEllipse.h"
#include "draw/KitTypes.h"

namespace {

// Whether offset (x, y) from the centre lies in the filled ellipse of radii rx, ry.
bool inside(int64_t x, int64_t y, int64_t rx, int64_t ry) {
  using Wide = __int128;
  // Half a pixel is added to each radius, and the ellipse equation is multiplied out to stay in
  // integers. With rx = 9 on the centre row, x = 9 gives 4 * 81 = 324 <= 19 * 19 = 361 and is in,
  // while x = 10 gives 400 and is out. The products need 128 bits: at radius ten million the right
  // side is about 1.6e29.
  const Wide a = 2 * rx + 1, b = 2 * ry + 1;
  return Wide(4) * x * x * b * b + Wide(4) * y * y * a * a <= a * a * b * b;
}

bool onOutline(int64_t x, int64_t y, int64_t rx, int64_t ry) {
  // A rim pixel is inside and has at least one of its four side neighbours outside; diagonal
  // neighbours do not count.
  return inside(x, y, rx, ry) && (!inside(x - 1, y, rx, ry) || !inside(x + 1, y, rx, ry) ||
                                  !inside(x, y - 1, rx, ry) || !inside(x, y + 1, rx, ry));
}

} // namespace

TEST(KitEllipseTest, FillAndOutlineAreCutAtEveryEdgeAndCorner) {
  GuardedPane fill, outline;
  // Each row is centre x, centre y, x radius, y radius. Some centres lie off the pane, such as
  // (16, -2), so that only part of the shape reaches it.
  const int32_t shapes[][4] = {{0, 0, 6, 4},   {31, 0, 4, 6},  {0, 31, 5, 5},
                               {31, 31, 7, 3}, {16, -2, 9, 4}, {-3, 16, 5, 8},
                               {16, 33, 6, 4}, {34, 16, 4, 5}, {15, 15, 5, 3}};
  // Colours start at 1, as 0 is the empty pane, and change per shape so that overlaps can be told
  // apart in the golden.
  int32_t colour = 1;
  for (auto& s : shapes) {
    ASSERT_EQ(VFX_ellipse_fill(&fill.pane, s[0], s[1], s[2], s[3], colour), 0);
    ASSERT_EQ(VFX_ellipse_draw(&outline.pane, s[0], s[1], s[2], s[3], colour), 0);
    ++colour;
  }
  EXPECT_TRUE(fill.guardIntact());
  EXPECT_TRUE(outline.guardIntact());
  EXPECT_TRUE(golden::matches("ellipse_fill_edges", fill.image()));
  EXPECT_TRUE(golden::matches("ellipse_draw_edges", outline.image()));
}

TEST(KitEllipseTest, PixelsFollowTheEllipseInequalityForSmallAndDegenerateRadii) {
  // A zero radius still covers the centre line: {0, 0} is one pixel and {0, 5} a column of 11. The
  // largest, 15 around 16, spans 1 to 31, so nothing here is cut by the pane.
  const int32_t radii[][2] = {{0, 0}, {0, 5}, {5, 0},  {1, 1},  {2, 2},  {3, 1},
                              {1, 7}, {7, 7}, {10, 4}, {4, 13}, {15, 15}};
  for (auto& r : radii) {
    GuardedPane fill, outline;
    ASSERT_EQ(VFX_ellipse_fill(&fill.pane, 16, 16, r[0], r[1], 1), 0);
    ASSERT_EQ(VFX_ellipse_draw(&outline.pane, 16, 16, r[0], r[1], 1), 0);
    for (int32_t y = 0; y < 32; ++y)
      for (int32_t x = 0; x < 32; ++x) {
        // Comparing two truth values catches a missing pixel as well as a stray one.
        ASSERT_EQ(fill.at(x, y) == 1, inside(x - 16, y - 16, r[0], r[1]))
            << "fill " << r[0] << "x" << r[1] << " at " << x << "," << y;
        ASSERT_EQ(outline.at(x, y) == 1, onOutline(x - 16, y - 16, r[0], r[1]))
            << "outline " << r[0] << "x" << r[1] << " at " << x << "," << y;
      }
  }
}

TEST(KitEllipseTest, RadiiReachExactlyTheirLengthFromTheCentre) {
  GuardedPane p;
  ASSERT_EQ(VFX_ellipse_fill(&p.pane, 16, 16, 9, 4, 1), 0);
  // Both ends are inclusive: 16 - 9 = 7 and 16 + 9 = 25 are filled, 6 and 26 are not.
  EXPECT_EQ(p.at(7, 16), 1);
  EXPECT_EQ(p.at(6, 16), 0);
  EXPECT_EQ(p.at(25, 16), 1);
  EXPECT_EQ(p.at(26, 16), 0);
  EXPECT_EQ(p.at(16, 12), 1);
  EXPECT_EQ(p.at(16, 11), 0);
  EXPECT_EQ(p.at(16, 20), 1);
  EXPECT_EQ(p.at(16, 21), 0);
}

TEST(KitEllipseTest, HugeEllipsesAreExactWhereTheyCrossThePane) {
  // The rim of a circle of radius ten million, centred far below, passes through the pane.
  struct Case {
    int32_t cx, cy, rx, ry;
  };
  // The circle's top is at row 10000010 - 10000000 = 10, and the flat ellipse's right tip is at
  // column 10, so both rims fall within the pane.
  const Case cases[] = {{16, 10000010, 10000000, 10000000},
                        {-200000000, 16, 200000010, 3},
                        {16, 16, kitMaxRadius, kitMaxRadius}};
  for (const Case& c : cases) {
    GuardedPane fill, outline;
    ASSERT_EQ(VFX_ellipse_fill(&fill.pane, c.cx, c.cy, c.rx, c.ry, 1), 0);
    ASSERT_EQ(VFX_ellipse_draw(&outline.pane, c.cx, c.cy, c.rx, c.ry, 1), 0);
    EXPECT_TRUE(fill.guardIntact());
    EXPECT_TRUE(outline.guardIntact());
    for (int32_t y = 0; y < 32; ++y)
      for (int32_t x = 0; x < 32; ++x) {
        ASSERT_EQ(fill.at(x, y) == 1, inside(int64_t(x) - c.cx, int64_t(y) - c.cy, c.rx, c.ry))
            << x << "," << y;
        ASSERT_EQ(outline.at(x, y) == 1,
                  onOutline(int64_t(x) - c.cx, int64_t(y) - c.cy, c.rx, c.ry))
            << x << "," << y;
      }
  }
}

TEST(KitEllipseTest, NegativeOrOversizedRadiiAreRefused) {
  GuardedPane p;
  // kitMaxRadius itself is accepted by the test above, so the limit is inclusive and the first
  // refused value is one more.
  const int32_t radii[][2] = {{-1, 3}, {3, -1}, {kitMaxRadius + 1, 1}, {1, INT32_MAX}};
  for (auto& r : radii) {
    EXPECT_EQ(VFX_ellipse_fill(&p.pane, 16, 16, r[0], r[1], 1), kitBadArgument);
    EXPECT_EQ(VFX_ellipse_draw(&p.pane, 16, 16, r[0], r[1], 1), kitBadArgument);
  }
  EXPECT_EQ(VFX_ellipse_fill(nullptr, 16, 16, 3, 3, 1), kitNoPane);
  EXPECT_EQ(p.image(), GuardedPane().image());
}
