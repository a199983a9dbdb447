/*
 * Checks line drawing against a slow reference that visits each step of the line and is cut to the
 * pane afterwards. Pixels are held as sets of coordinates, so a drawn pane and a computed line
 * compare directly, whatever order they were made in. Lines too long for the reference are checked
 * by their distance from the true line instead. Translate mode and refused arguments come last.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <set>
#include <utility>

#include "KitFixture.h"
#include "draw/KitLine.h"
#include "draw/KitTypes.h"

namespace {

using Pixels = std::set<std::pair<int64_t, int64_t>>;

// Every pixel of the line, walked naively from its lower major end: step i of L lands on
// minor offset round-half-up(i * d / L).
Pixels naiveLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
  Pixels out;
  // The longer axis is walked one pixel at a time; on a tie, as in an exact diagonal, that is x.
  const bool majorX = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
  // Starting from the lower end makes both directions give the same pixels, since the rounding of
  // exact halves depends on the end the walk starts from.
  if (majorX ? x1 < x0 : y1 < y0) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  const int64_t length = majorX ? x1 - x0 : y1 - y0;
  const int64_t d = majorX ? y1 - y0 : x1 - x0;
  for (int64_t i = 0; i <= length; ++i) {
    int64_t offset = 0;
    // A line whose ends coincide has length 0 and is a single pixel; dividing would fail.
    if (length > 0) {
      const int64_t n = 2 * i * std::llabs(d) + length;
      // Rounding is done on the absolute value and the sign put back, so halves move away from the
      // starting offset. For length 4 and d = 2, steps 1, 2 and 3 give 8/8 = 1, 12/8 = 1 and 16/8
      // = 2; with d = -2 they give -1, -1 and -2.
      offset = (d < 0 ? -1 : 1) * (n / (2 * length));
    }
    if (majorX)
      out.insert({x0 + i, y0 + offset});
    else
      out.insert({x0 + offset, y0 + i});
  }
  return out;
}

// Finds pixels by colour, so the background must differ from the colour asked for; the border is
// not searched.
Pixels drawn(GuardedPane& p, uint8_t colour) {
  Pixels out;
  for (int32_t y = 0; y < p.height; ++y)
    for (int32_t x = 0; x < p.width; ++x)
      if (p.at(x, y) == colour)
        out.insert({x, y});
  return out;
}

Pixels clipped(const Pixels& all, int32_t width, int32_t height) {
  Pixels out;
  // Cutting happens after the whole line is computed, so the expected pixels are those of the
  // uncut line and clipping may not shift them.
  for (auto& xy : all)
    if (xy.first >= 0 && xy.first < width && xy.second >= 0 && xy.second < height)
      out.insert(xy);
  return out;
}

} // namespace

TEST(KitLineTest, LinesAcrossEveryEdgeAndCornerAreCutToThePane) {
  GuardedPane p;
  // Each row is x0, y0, x1, y1 and a colour of its own. Later lines overwrite earlier ones where
  // they cross, so the order is part of the golden; the last row is a single point.
  const int32_t lines[][5] = {{-10, -10, 41, 41, 1}, {41, -10, -10, 41, 2}, {16, -20, 16, 50, 3},
                              {-20, 16, 50, 16, 4},  {0, 0, 31, 0, 5},      {31, 0, 31, 31, 6},
                              {31, 31, 0, 31, 7},    {0, 31, 0, 0, 8},      {-5, 3, 12, -6, 9},
                              {25, 40, 38, 20, 10},  {5, 20, 9, 22, 11},    {20, 8, 20, 8, 12}};
  for (auto& l : lines)
    ASSERT_EQ(VFX_line_draw(&p.pane, l[0], l[1], l[2], l[3], lineModeDraw, l[4]), 0);
  EXPECT_TRUE(p.guardIntact());
  EXPECT_TRUE(golden::matches("line_edges", p.image()));
}

TEST(KitLineTest, MatchesTheNaiveWalkInBothDirectionsWhereverItIsCut) {
  // The fixed seed repeats the same 400 lines on each run. Coordinates reach well beyond the pane,
  // so some lines may miss it, and then the expected set is empty.
  std::mt19937 random(1234);
  std::uniform_int_distribution<int32_t> coordinate(-60, 90);
  for (int trial = 0; trial < 400; ++trial) {
    const int32_t x0 = coordinate(random), y0 = coordinate(random);
    const int32_t x1 = coordinate(random), y1 = coordinate(random);
    const Pixels want = clipped(naiveLine(x0, y0, x1, y1), 32, 32);
    GuardedPane forward, backward;
    ASSERT_EQ(VFX_line_draw(&forward.pane, x0, y0, x1, y1, lineModeDraw, 1), 0);
    ASSERT_EQ(VFX_line_draw(&backward.pane, x1, y1, x0, y0, lineModeDraw, 1), 0);
    ASSERT_EQ(drawn(forward, 1), want) << x0 << "," << y0 << " to " << x1 << "," << y1;
    ASSERT_EQ(drawn(backward, 1), want) << x1 << "," << y1 << " to " << x0 << "," << y0;
    ASSERT_TRUE(forward.guardIntact());
  }
}

TEST(KitLineTest, FarEndPointsAreClippedWithoutWalkingTheWholeLine) {
  // A line four billion pixels long crosses the pane on one row.
  GuardedPane flat;
  // The distance between these ends is 4294967295, which does not fit in 32 signed bits.
  ASSERT_EQ(VFX_line_draw(&flat.pane, INT32_MIN, 16, INT32_MAX, 16, lineModeDraw, 1), 0);
  EXPECT_EQ(drawn(flat, 1).size(), 32u);
  EXPECT_TRUE(flat.guardIntact());
  // The steepest and the diagonal extremes: only the in-pane stretch of the exact line shows.
  struct Case {
    int32_t x0, y0, x1, y1;
  };
  // In the second case x + y is 31 at both ends, so the line follows the pane's other diagonal.
  // The third moves one column over the full range of rows and passes the pane near x = 10.5.
  const Case cases[] = {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
                        {INT32_MAX, 31 - INT32_MAX, 31 - INT32_MAX, INT32_MAX},
                        {10, INT32_MIN, 11, INT32_MAX},
                        {-1000000, 5, 1000000, 27}};
  for (const Case& c : cases) {
    GuardedPane p;
    ASSERT_EQ(VFX_line_draw(&p.pane, c.x0, c.y0, c.x1, c.y1, lineModeDraw, 1), 0);
    EXPECT_TRUE(p.guardIntact());
    const Pixels got = drawn(p, 1);
    EXPECT_FALSE(got.empty());
    // Each drawn pixel lies within half a pixel of the true line along the minor axis.
    for (auto& xy : got) {
      // The conversion comes before the subtraction, which would overflow in int32_t. The larger
      // of the two is not zero in these cases, so the divisions below are defined.
      const long double dx = (long double)c.x1 - c.x0, dy = (long double)c.y1 - c.y0;
      if (std::fabs(dx) >= std::fabs(dy)) {
        const long double y = c.y0 + dy * (xy.first - (long double)c.x0) / dx;
        // The small extra allowance is for floating-point rounding when a pixel lies exactly half
        // a pixel away.
        EXPECT_LE(std::fabs(y - xy.second), 0.5L + 1e-9L) << xy.first << "," << xy.second;
      } else {
        const long double x = c.x0 + dx * (xy.second - (long double)c.y0) / dy;
        EXPECT_LE(std::fabs(x - xy.first), 0.5L + 1e-9L) << xy.first << "," << xy.second;
      }
    }
  }
  // The medium case is small enough for the naive walk.
  GuardedPane p;
  ASSERT_EQ(VFX_line_draw(&p.pane, -100000, 5, 100000, 27, lineModeDraw, 1), 0);
  EXPECT_EQ(drawn(p, 1), clipped(naiveLine(-100000, 5, 100000, 27), 32, 32));
}

TEST(KitLineTest, TranslateModeMapsEachCoveredPixelOnce) {
  uint8_t table[256];
  for (int i = 0; i < 256; ++i)
    table[i] = static_cast<uint8_t>(i + 10);
  // A background of 3 becomes 13 when mapped once; a pixel mapped twice would be 23 and fail the
  // check that allows just 3 and 13.
  GuardedPane p(32, 32, 4, 3);
  // The colour argument is 0 here, so the expected 13 can come only from the table.
  ASSERT_EQ(VFX_line_draw(&p.pane, -4, 2, 40, 20, lineModeTranslate, 0, table), 0);
  const Pixels want = clipped(naiveLine(-4, 2, 40, 20), 32, 32);
  EXPECT_EQ(drawn(p, 13), want);
  for (int32_t y = 0; y < 32; ++y)
    for (int32_t x = 0; x < 32; ++x)
      ASSERT_TRUE(p.at(x, y) == 3 || p.at(x, y) == 13);
  EXPECT_TRUE(p.guardIntact());
}

TEST(KitLineTest, UnknownModeOrMissingTableDrawsNothing) {
  GuardedPane p;
  EXPECT_EQ(VFX_line_draw(&p.pane, 0, 0, 31, 31, lineModeTranslate, 1, nullptr), kitBadArgument);
  // The table argument is left out, and mode 2 is neither of the two known modes.
  EXPECT_EQ(VFX_line_draw(&p.pane, 0, 0, 31, 31, 2, 1), kitBadArgument);
  EXPECT_EQ(VFX_line_draw(nullptr, 0, 0, 31, 31, lineModeDraw, 1), kitNoPane);
  EXPECT_TRUE(drawn(p, 1).empty());
}
