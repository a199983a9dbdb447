/*
 * Checks wiping, scrolling, copying and single-pixel access on panes, which are inclusive
 * rectangles laid over a window's pixel buffer. Most tests fill a guarded pane with known indices,
 * run one operation and compare pixels with values worked out here; the edge copy is compared with
 * a golden image instead. The guard check after an operation shows that clipping kept writes
 * inside the pane. Tests that move pixels take their expected values from a snapshot or a separate
 * source, since the operation may overwrite its own input.
 */
#include <gtest/gtest.h>

#include <vector>

#include "KitFixture.h"
#include "draw/KitPane.h"
#include "draw/KitPixel.h"
#include "draw/KitTypes.h"

namespace {

// Gives values from 1 to 61, so index 0 never appears and a pixel cleared by mistake stands out.
// Steps along a row add 1 and steps down a column add 2: (3, 4) holds 3 + 8 + 1 = 12.
void fillPattern(GuardedPane& p) {
  for (int32_t y = 0; y < p.height; ++y)
    for (int32_t x = 0; x < p.width; ++x)
      p.at(x, y) = static_cast<uint8_t>((x + 2 * y) % 61 + 1);
}

} // namespace

TEST(KitPaneTest, MissingPaneWindowOrBufferIsRefusedByEveryOperation) {
  _window noBuffer;
  noBuffer.wnd_x1 = 3;
  noBuffer.wnd_y1 = 3;
  _pane noWindow{nullptr, 0, 0, 3, 3};
  _pane bufferless{&noBuffer, 0, 0, 3, 3};
  GuardedPane good;
  // One case for each missing link: no pane, a pane without a window, and a window that has
  // corners but no buffer. All three must be caught before any pixel address is formed.
  const _pane* broken[] = {nullptr, &noWindow, &bufferless};
  for (const _pane* pane : broken) {
    EXPECT_EQ(VFX_pane_wipe(pane, 1), kitNoPane);
    EXPECT_EQ(VFX_pane_scroll(pane, 1, 1, 0), kitNoPane);
    // The broken pane takes the source role here and the target role in the next call, so both
    // arguments must be checked.
    EXPECT_EQ(VFX_pane_copy(pane, 0, 0, &good.pane, 0, 0, kitOpaque), kitNoPane);
    EXPECT_EQ(VFX_pane_copy(&good.pane, 0, 0, pane, 0, 0, kitOpaque), kitNoPane);
    // The pixel calls answer -1, the same value they give for a point outside the pane. It cannot
    // be mistaken for a palette index, which is 0 to 255.
    EXPECT_EQ(VFX_pixel_read(pane, 0, 0), -1);
    EXPECT_EQ(VFX_pixel_write(pane, 0, 0, 1), -1);
  }
}

TEST(KitPaneTest, WipeFillsExactlyThePaneClampedToItsWindow) {
  GuardedPane p;
  ASSERT_EQ(VFX_pane_wipe(&p.pane, 0x107), 0); // the low byte is the colour
  for (int32_t y = 0; y < p.height; ++y)
    for (int32_t x = 0; x < p.width; ++x)
      ASSERT_EQ(p.at(x, y), 7);
  EXPECT_TRUE(p.guardIntact());

  // A pane hanging over every side of its window is cut to the window.
  std::vector<uint8_t> pixels(6 * 4, 0);
  // Window corners are inclusive, so 5 and 3 describe 6 columns and 4 rows, the 24 bytes allocated
  // above.
  _window w{pixels.data(), 5, 3, nullptr, nullptr};
  _pane over{&w, -10, -10, 50, 50};
  EXPECT_EQ(VFX_pane_wipe(&over, 9), 0);
  EXPECT_EQ(pixels, std::vector<uint8_t>(24, 9));

  // An inverted or wholly outside pane draws nothing.
  std::fill(pixels.begin(), pixels.end(), 0);
  // The left edge 3 lies past the right edge 2, while the rows are in order. An empty pane is a
  // success that returns 0, not an error.
  _pane inverted{&w, 3, 1, 2, 2};
  // Column 6 is the first one past the window's last column, 5, so clipping leaves nothing.
  _pane outside{&w, 6, 0, 9, 3};
  EXPECT_EQ(VFX_pane_wipe(&inverted, 9), 0);
  EXPECT_EQ(VFX_pane_wipe(&outside, 9), 0);
  EXPECT_EQ(pixels, std::vector<uint8_t>(24, 0));
}

TEST(KitPaneTest, PixelsAreReadAndWrittenOnlyInsideThePane) {
  GuardedPane p(8, 6);
  EXPECT_EQ(VFX_pixel_write(&p.pane, 7, 5, 3), 0);
  EXPECT_EQ(VFX_pixel_read(&p.pane, 7, 5), 3);
  EXPECT_EQ(VFX_pixel_write(&p.pane, 7, 5, 4), 3); // returns the index it replaced
  EXPECT_EQ(VFX_pixel_write(&p.pane, 0, 0, 5), 0);
  // The points sit one step beyond each edge and two corners of the 8 x 6 pane, plus one extreme
  // x, for which the range check must hold without wrapping round.
  const int32_t outside[][2] = {{-1, 0}, {0, -1}, {8, 0}, {0, 6}, {-1, -1}, {8, 6}, {INT32_MIN, 0}};
  for (auto& xy : outside) {
    EXPECT_EQ(VFX_pixel_write(&p.pane, xy[0], xy[1], 9), -1) << xy[0] << "," << xy[1];
    EXPECT_EQ(VFX_pixel_read(&p.pane, xy[0], xy[1]), -1);
  }
  EXPECT_TRUE(p.guardIntact());
}

TEST(KitPaneTest, CopyPlacesTheSourceAndCutsItAtEveryEdgeOfTheTarget) {
  GuardedPane source(6, 6);
  for (int32_t y = 0; y < 6; ++y)
    for (int32_t x = 0; x < 6; ++x)
      source.at(x, y) = static_cast<uint8_t>(1 + y * 6 + x);
  // This pixel held 15. The other source pixels keep distinct values from 1 to 36, so a shifted or
  // wrongly cut copy changes the image.
  source.at(2, 2) = 0; // an opaque copy carries index 0 too
  GuardedPane target;
  // Eight places cut the 6 x 6 source at an edge or corner of the 32 x 32 target, and (13, 13)
  // leaves it whole. At (-3, -3) only source pixels 3 to 5 on each axis remain, landing on 0 to 2.
  // The places do not overlap, so no copy hides another.
  const int32_t places[][2] = {{-3, -3}, {13, -4}, {29, -2}, {-4, 13}, {13, 13},
                               {30, 13}, {-2, 29}, {13, 30}, {28, 28}};
  for (auto& at : places)
    ASSERT_EQ(VFX_pane_copy(&source.pane, 0, 0, &target.pane, at[0], at[1], kitOpaque), 0);
  EXPECT_TRUE(target.guardIntact());
  EXPECT_TRUE(golden::matches("pane_copy_edges", target.image()));
}

TEST(KitPaneTest, CopyFromAnOffsetShowsThatSourceRowAtTheTop) {
  // A scrolled text view copies its tall port to (0, -first) so row `first` shows on top.
  GuardedPane port(8, 40);
  fillPattern(port);
  GuardedPane frame(8, 10);
  // Source row r lands on target row r - 17, so rows 17 to 26 fill the ten rows of the frame.
  ASSERT_EQ(VFX_pane_copy(&port.pane, 0, 0, &frame.pane, 0, -17, kitOpaque), 0);
  for (int32_t y = 0; y < 10; ++y)
    for (int32_t x = 0; x < 8; ++x)
      ASSERT_EQ(frame.at(x, y), port.at(x, y + 17)) << x << "," << y;
  EXPECT_TRUE(frame.guardIntact());
  // Starting inside the source skips its first rows and columns the same way.
  GuardedPane again(8, 10);
  ASSERT_EQ(VFX_pane_copy(&port.pane, 3, 17, &again.pane, 0, 0, kitOpaque), 0);
  EXPECT_EQ(again.at(0, 0), port.at(3, 17));
  // Source column 3 + 4 = 7 is the last of the port, so this is the last column that receives a
  // pixel.
  EXPECT_EQ(again.at(4, 9), port.at(7, 26));
  EXPECT_EQ(again.at(5, 0), 0); // beyond the source's right edge nothing is copied
}

TEST(KitPaneTest, TransparentColourLeavesTheTargetAndOtherIndicesAreCopied) {
  GuardedPane source(4, 1);
  const uint8_t row[] = {255, 0, 7, 255};
  for (int32_t x = 0; x < 4; ++x)
    source.at(x, 0) = row[x];
  // The target starts filled with 9, a value absent from the source row, so a skipped pixel can be
  // told from a copied one.
  GuardedPane target(4, 1, 4, 9);
  ASSERT_EQ(VFX_pane_copy(&source.pane, 0, 0, &target.pane, 0, 0, 255), 0);
  EXPECT_EQ(target.at(0, 0), 9);
  EXPECT_EQ(target.at(1, 0), 0);
  EXPECT_EQ(target.at(2, 0), 7);
  EXPECT_EQ(target.at(3, 0), 9);
  // A transparent colour must be a palette index or kitOpaque; 256 is just above the index range
  // and -2 is negative without being kitOpaque.
  EXPECT_EQ(VFX_pane_copy(&source.pane, 0, 0, &target.pane, 0, 0, 256), kitBadArgument);
  EXPECT_EQ(VFX_pane_copy(&source.pane, 0, 0, &target.pane, 0, 0, -2), kitBadArgument);
}

TEST(KitPaneTest, OverlappingCopyWithinOneWindowActsAsIfTheSourceWereReadFirst) {
  // Two panes over one window: the source pane and the target pane overlap by any offset.
  for (int32_t transparent : {kitOpaque, 5}) {
    // The 49 offsets cover each direction of overlap, including a move onto itself. A copy that
    // walks in a fixed direction would read pixels it has already overwritten for some of them.
    for (int32_t dy = -3; dy <= 3; ++dy)
      for (int32_t dx = -3; dx <= 3; ++dx) {
        GuardedPane p(12, 12);
        fillPattern(p);
        // Both source and old target values are read from this snapshot, because the copy changes
        // the shared buffer.
        const std::vector<uint8_t> before = p.pixels;
        _pane from{&p.window, 8, 8, 15, 15};
        // The target spans columns and rows 5 to 18 of the window at the extremes. It is indexed
        // below in window coordinates through the stride, not through at().
        _pane to{&p.window, 8 + dx, 8 + dy, 15 + dx, 15 + dy};
        ASSERT_EQ(VFX_pane_copy(&from, 0, 0, &to, 0, 0, transparent), 0);
        for (int32_t y = 0; y < 8; ++y)
          for (int32_t x = 0; x < 8; ++x) {
            const uint8_t s = before[static_cast<size_t>(8 + y) * p.stride() + 8 + x];
            const uint8_t was = before[static_cast<size_t>(8 + dy + y) * p.stride() + 8 + dx + x];
            const uint8_t want = (transparent >= 0 && s == transparent) ? was : s;
            ASSERT_EQ(p.pixels[static_cast<size_t>(8 + dy + y) * p.stride() + 8 + dx + x], want)
                << "move " << dx << "," << dy << " pixel " << x << "," << y;
          }
      }
  }
}

TEST(KitPaneTest, ScrollMovesPixelsAndFillsTheUncoveredStrip) {
  struct Case {
    int32_t dx, dy, fill;
  };
  const Case cases[] = {{3, 0, 9},   {-3, 0, 9},        {0, 2, 9},  {0, -2, 9},
                        {2, -1, 9},  {-2, 3, 9},        {0, 0, 9},  {10, 0, 9},
                        {0, -10, 9}, {INT32_MAX, 0, 9}, {1, 1, -1}, {INT32_MIN, INT32_MIN, 9}};
  for (const Case& c : cases) {
    GuardedPane p(10, 10);
    fillPattern(p);
    GuardedPane before = p;
    ASSERT_EQ(VFX_pane_scroll(&p.pane, c.dx, c.dy, c.fill), 0);
    for (int32_t y = 0; y < 10; ++y)
      for (int32_t x = 0; x < 10; ++x) {
        // Widened to 64 bits because x minus INT32_MIN does not fit in 32. The cast back happens
        // only for covered pixels, where the value is 0 to 9.
        const int64_t sx = int64_t(x) - c.dx, sy = int64_t(y) - c.dy;
        const bool covered = sx >= 0 && sx < 10 && sy >= 0 && sy < 10;
        // With dx = 3, column 3 takes old column 0, and columns 0 to 2 have no source and get the
        // fill. A negative fill leaves such pixels at their old value.
        const uint8_t want = covered ? before.at(int32_t(sx), int32_t(sy))
                                     : (c.fill < 0 ? before.at(x, y) : uint8_t(c.fill));
        ASSERT_EQ(p.at(x, y), want) << "scroll " << c.dx << "," << c.dy << " at " << x << "," << y;
      }
    EXPECT_TRUE(p.guardIntact());
  }
  GuardedPane p;
  EXPECT_EQ(VFX_pane_scroll(&p.pane, 1, 0, 300), kitBadArgument);
}
