/*
 * Checks the encoder that turns a pane into a shape: a 24-byte header followed by coded rows.
 * Callers scan twice, first with no output to learn the size and then into a buffer of that size.
 * The tests compare the coded bytes with hand-written ones, read the header words back, and
 * provoke the error results. The round trip then wraps random shapes in a table and draws them
 * through two separate decoders, which must reproduce the opaque pixels and leave the rest alone.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "BlitTestSupport.h"
#include "draw/BlitShape.h"
#include "draw/ShapeScan.h"
#include "draw/ShapeTable.h"

namespace {

constexpr uint8_t T = 0; // transparent in the coder cases

// Scans rows (padded with T to the widest) and returns the bytes after the 24-byte header.
std::vector<uint8_t> codeRows(std::vector<std::vector<uint8_t>> rows) {
  size_t width = 0;
  for (const auto& row : rows)
    width = std::max(width, row.size());
  std::vector<uint8_t> pixels;
  for (auto& row : rows) {
    row.resize(width, T);
    pixels.insert(pixels.end(), row.begin(), row.end());
  }
  // Window corners are inclusive, hence the minus one. The pane covers the whole window with its
  // hot spot at (0, 0), so only the row coding varies between cases.
  _window window{pixels.data(), static_cast<int32_t>(width) - 1,
                 static_cast<int32_t>(rows.size()) - 1};
  _pane pane{&window, 0, 0, window.wnd_x1, window.wnd_y1};
  // A null output with size 0 only measures. The second call must report the same length as it
  // writes, or the caller's buffer would not match the data.
  std::vector<uint8_t> out(static_cast<size_t>(VFX_shape_scan(&pane, T, 0, 0, nullptr, 0)));
  EXPECT_EQ(static_cast<int32_t>(out.size()),
            VFX_shape_scan(&pane, T, 0, 0, out.data(), out.size()));
  return std::vector<uint8_t>(out.begin() + shapeHeaderSize, out.end());
}

std::vector<uint8_t> repeat(size_t n, uint8_t colour) { return std::vector<uint8_t>(n, colour); }

std::vector<uint8_t> join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The expected bytes leave out the header, matching what codeRows returns.
struct CoderCase {
  const char* name;
  std::vector<std::vector<uint8_t>> rows;
  std::vector<uint8_t> expected;
};

TEST(ShapeScanCoder, RowsAreCodedAsTheStateMachineSays) {
  // Builds 130 pixels in which no two neighbours are equal, so no run can start and the row must
  // be coded as literals.
  std::vector<uint8_t> alternating;
  for (int i = 0; i < 65; ++i)
    alternating.insert(alternating.end(), {5, 6});
  // A literal of n pixels starts with 2 * n + 1, so 255 announces 127 pixels, the most one byte
  // can hold, and the 7 below announces the remaining 3. The closing 0 ends the row.
  std::vector<uint8_t> longLiteral = {255};
  longLiteral.insert(longLiteral.end(), alternating.begin(), alternating.begin() + 127);
  longLiteral.push_back(7);
  longLiteral.insert(longLiteral.end(), alternating.begin() + 127, alternating.end());
  longLiteral.push_back(0);

  // An even byte 2 * n is a run of n of the colour that follows, an odd byte from 3 up is a
  // literal, 1 is a skip whose length follows, and 0 ends the row. So 300 equal pixels become 254,
  // 254 and 92: 127 + 127 + 46. Two equal pixels start a run only when no literal is open; inside
  // a literal it takes three, since leaving it for a pair saves nothing.
  const std::vector<CoderCase> cases = {
      {"run of 300 splits 127, 127, 46", {repeat(300, 5)}, {254, 5, 254, 5, 92, 5, 0}},
      {"gap of 300 splits 255, 45",
       {join({{5}, repeat(300, T), {6}})},
       {3, 5, 1, 255, 1, 45, 3, 6, 0}},
      {"two equal after a skip are a run", {{5, T, 6, 6, 7}}, {3, 5, 1, 1, 4, 6, 3, 7, 0}},
      {"two equal after a run are a run", {{5, 5, 5, 6, 6}}, {6, 5, 4, 6, 0}},
      {"two equal inside a literal stay literal", {{5, 6, 7, 7, 8}}, {11, 5, 6, 7, 7, 8, 0}},
      {"three equal inside a literal start a run", {{5, 6, 7, 7, 7, 8}}, {5, 5, 6, 6, 7, 3, 8, 0}},
      {"run then gap", {{5, 5, T, 6}}, {4, 5, 1, 1, 3, 6, 0}},
      {"row ending transparent ends at its last pixel",
       {{5, 6, T, T}, {7, 7, 7, 7}},
       {5, 5, 6, 0, 8, 7, 0}},
      {"leading gap of a row inside the box", {{T, T, 5}, {6}}, {1, 2, 3, 5, 0, 3, 6, 0}},
      {"literal of 130 splits 127, 3", {alternating}, longLiteral},
  };
  for (const CoderCase& c : cases)
    EXPECT_EQ(c.expected, codeRows(c.rows)) << c.name;
}

TEST(ShapeScanHeader, BoxIsRelativeToHotSpotAndBoundsToUnclippedPane) {
  // A 12 x 10 window; the pane (2, 3)..(13, 12) runs past it on the right and bottom.
  std::vector<uint8_t> pixels(12 * 10, 9);
  pixels[5 * 12 + 4] = 1; // window (4, 5)
  pixels[7 * 12 + 8] = 2; // window (8, 7)
  _window window{pixels.data(), 11, 9};
  _pane pane{&window, 2, 3, 13, 12};
  std::vector<uint8_t> shape(64);
  const int32_t size = VFX_shape_scan(&pane, 9, 3, 1, shape.data(), shape.size());
  ASSERT_GT(size, 24);
  // Width less one and height less one of the pane as given: 13 - 2 = 11 and 12 - 3 = 9. Clipping
  // to the window affects which pixels are read, not these bounds.
  EXPECT_EQ((11u << 16) | 9u, shapeWord(&shape[0]));
  // The hot spot is stored as passed, relative to the pane's corner, with x in the high half.
  EXPECT_EQ((3u << 16) | 1u, shapeWord(&shape[4]));
  // Hot spot at window (5, 4): box (4..8, 5..7) becomes (-1..3, 1..3).
  EXPECT_EQ(-1, static_cast<int32_t>(shapeWord(&shape[8])));
  EXPECT_EQ(1, static_cast<int32_t>(shapeWord(&shape[12])));
  EXPECT_EQ(3, static_cast<int32_t>(shapeWord(&shape[16])));
  EXPECT_EQ(3, static_cast<int32_t>(shapeWord(&shape[20])));
}

TEST(ShapeScanHeader, TransparentPaneGivesHeaderAloneAndDrawsNothing) {
  std::vector<uint8_t> pixels(8 * 8, 7);
  _window window{pixels.data(), 7, 7};
  _pane pane{&window, 0, 0, 7, 7};
  // Exactly the header's size: with no opaque pixel there is no box, and no row bytes are written,
  // not even row ends.
  std::vector<uint8_t> shape(24);
  ASSERT_EQ(24, VFX_shape_scan(&pane, 7, 0, 0, shape.data(), shape.size()));
  const std::vector<uint8_t> table = makeShapeTable({shape});
  // An empty box has resolution 0, which lets callers notice a shape without pixels.
  EXPECT_EQ(0, VFX_shape_resolution(table.data(), table.size(), 0));
  GuardedPane target;
  AG_shape_draw(&target.pane, table.data(), table.size(), 0, 10, 10);
  // Compares the whole buffer, guard included, with that of a fresh pane.
  EXPECT_EQ(GuardedPane().pixels, target.pixels);
}

TEST(ShapeScanErrors, BadWindowEmptyPaneAndTooSmallOutput) {
  std::vector<uint8_t> pixels(4 * 4, 1);
  _window window{pixels.data(), 3, 3};
  _window broken{pixels.data(), -1, 3};
  _pane onBroken{&broken, 0, 0, 3, 3};
  // Starts at column 4, one past the window's last, so the window is valid but nothing is left
  // after clipping. That has its own error, apart from a bad window.
  _pane outside{&window, 4, 0, 9, 3};
  _pane whole{&window, 0, 0, 3, 3};
  EXPECT_EQ(shapeScanBadWindow, VFX_shape_scan(&onBroken, 0, 0, 0, nullptr, 0));
  EXPECT_EQ(shapeScanBadWindow, VFX_shape_scan(nullptr, 0, 0, 0, nullptr, 0));
  EXPECT_EQ(shapeScanEmptyPane, VFX_shape_scan(&outside, 0, 0, 0, nullptr, 0));
  const int32_t size = VFX_shape_scan(&whole, 0, 0, 0, nullptr, 0);
  // One byte short of the need. The 0xAB filling shows that the size is checked before the first
  // write, so a failed scan leaves no partial shape.
  std::vector<uint8_t> out(static_cast<size_t>(size) - 1, 0xAB);
  EXPECT_EQ(shapeScanNoRoom, VFX_shape_scan(&whole, 0, 0, 0, out.data(), out.size()));
  EXPECT_EQ(std::vector<uint8_t>(out.size(), 0xAB), out) << "nothing written";
}

// Random panes inside a larger window, encoded and drawn back through the blitter and the kit
// draw, give identical pixels and nothing outside the pane.
TEST(ShapeScanRoundTrip, RandomPanesDrawBackIdentically) {
  // The fixed seed repeats the same 300 rounds on each run, so the round number in a failure
  // message is enough to find it again.
  std::mt19937 random(1234);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int round = 0; round < 300; ++round) {
    const int32_t width = pick(1, 40), height = pick(1, 30);
    // Leaves three columns on either side of the pane, two rows above and four below, where stray
    // reads or writes can show.
    const int32_t stride = width + 6, rows = height + 6;
    // Stopping at 250 leaves room for up to four colours above it. Opaque pixels are then at most
    // 254, so they never equal the transparent index or the 255 used as the drawing background.
    const uint8_t transparent = static_cast<uint8_t>(pick(1, 250));
    // With one colour, neighbouring opaque pixels are always equal and give runs; with more,
    // literals appear as well.
    const int colours = pick(1, 4);
    // The percentage of transparent pixels, from a solid picture to one that is nearly all gaps.
    const int emptiness = pick(0, 95);
    std::vector<uint8_t> source(static_cast<size_t>(stride * rows), 0xEE);
    _window sourceWindow{source.data(), stride - 1, rows - 1};
    _pane sourcePane{&sourceWindow, 3, 2, 3 + width - 1, 2 + height - 1};
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x)
        source[static_cast<size_t>((y + 2) * stride + x + 3)] =
            pick(0, 99) < emptiness ? transparent
                                    : static_cast<uint8_t>(transparent + pick(1, colours));
    // The hot spot may lie up to five pixels outside the picture, which gives box corners of
    // either sign.
    const int32_t hotX = pick(-5, width + 5), hotY = pick(-5, height + 5);
    std::vector<uint8_t> shape(
        static_cast<size_t>(VFX_shape_scan(&sourcePane, transparent, hotX, hotY, nullptr, 0)));
    ASSERT_EQ(static_cast<int32_t>(shape.size()),
              VFX_shape_scan(&sourcePane, transparent, hotX, hotY, shape.data(), shape.size()));
    const std::vector<uint8_t> table = makeShapeTable({shape});
    // Draw back with the blitter (window coordinates) and the kit (pane coordinates).
    std::vector<uint8_t> viaBlit(source.size(), 255), viaKit(source.size(), 255);
    _window blitWindow{viaBlit.data(), stride - 1, rows - 1};
    _window kitWindow{viaKit.data(), stride - 1, rows - 1};
    _pane blitPane{&blitWindow, 3, 2, 3 + width - 1, 2 + height - 1};
    _pane kitPane{&kitWindow, 3, 2, 3 + width - 1, 2 + height - 1};
    // The pane's corner (3, 2) is added because this call counts from the window. Drawing at the
    // scan's own hot spot cancels the offset stored in the box, so pixels return to where they
    // came from.
    AG_shape_draw(&blitPane, table.data(), table.size(), 0, 3 + hotX, 2 + hotY);
    ASSERT_EQ(0, VFX_shape_draw(&kitPane, table.data(), table.size(), 0, hotX, hotY));
    for (int32_t y = 0; y < rows; ++y)
      for (int32_t x = 0; x < stride; ++x) {
        const size_t i = static_cast<size_t>(y * stride + x);
        const bool inside = x >= 3 && x < 3 + width && y >= 2 && y < 2 + height;
        // Transparent pixels and the margin must keep the 255 background. The source margin holds
        // 0xEE, so pixels scanned from beyond the pane would show up too.
        const uint8_t want = inside && source[i] != transparent ? source[i] : 255;
        ASSERT_EQ(want, viaBlit[i]) << "round " << round << " at " << x << "," << y;
        ASSERT_EQ(want, viaKit[i]) << "round " << round << " at " << x << "," << y;
      }
  }
}

} // namespace
