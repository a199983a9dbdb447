/*
 * Checks flat, translated, Gouraud and texture-mapped polygon filling, where vertices are
 * inclusive pixel positions and colours and texture positions are 16.16 fixed point. Simple shapes
 * are compared with values worked out by hand or by pixel counts, and irregular ones with golden
 * images. Guard checks show that clipping holds even for vertices at the ends of the 32-bit range.
 * The mapped polygons read a lookaside table that is set by a separate call and stays in force
 * between draws, so their fixture clears it before and after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "KitFixture.h"
#include "draw/KitPolygon.h"
#include "draw/KitTypes.h"

namespace {

// Takes the colour as a whole palette index and shifts it into 16.16 form, so 31 becomes 31 << 16.
// The texture positions u and v are passed on unshifted.
KitVertex at(int32_t x, int32_t y, int32_t colour = 0, int32_t u = 0, int32_t v = 0) {
  return KitVertex{x, y, colour << 16, u, v, 0};
}

// Looks only at pixels inside the pane, so callers pair it with guardIntact() to notice writes
// outside.
int count(GuardedPane& p, uint8_t colour) {
  int n = 0;
  for (int32_t y = 0; y < p.height; ++y)
    for (int32_t x = 0; x < p.width; ++x)
      n += p.at(x, y) == colour;
  return n;
}

} // namespace

TEST(KitPolygonTest, RectangleFromCornerToCornerCoversEveryPixelOnce) {
  // Darkening a whole screen passes the rectangle (0, 0)..(w - 1, h - 1).
  uint8_t table[256];
  // Adding one makes repeated mapping visible: from the starting 5, one pass gives 6 and a second
  // would give 7.
  for (int i = 0; i < 256; ++i)
    table[i] = static_cast<uint8_t>(i + 1);
  GuardedPane p(32, 32, 4, 5);
  const KitVertex box[] = {at(0, 0), at(31, 0), at(31, 31), at(0, 31)};
  ASSERT_EQ(VFX_translate_polygon(&p.pane, 4, box, table), 0);
  EXPECT_EQ(count(p, 6), 32 * 32); // every pixel mapped, none twice
  EXPECT_TRUE(p.guardIntact());

  GuardedPane bar(32, 32);
  // Both end columns and end rows are filled: 2 to 9 and 3 to 10 make 8 x 8 pixels, and column 10
  // stays clear.
  const KitVertex strip[] = {at(2, 3), at(9, 3), at(9, 10), at(2, 10)};
  ASSERT_EQ(VFX_flat_polygon(&bar.pane, 4, strip, 7), 0);
  EXPECT_EQ(count(bar, 7), 8 * 8);
  EXPECT_EQ(bar.at(2, 3), 7);
  EXPECT_EQ(bar.at(9, 10), 7);
  EXPECT_EQ(bar.at(10, 10), 0);
}

TEST(KitPolygonTest, FlatPolygonsAreCutAtEveryEdgeAndCorner) {
  GuardedPane p;
  const std::vector<std::vector<KitVertex>> shapes = {
      {at(-6, -4), at(8, -6), at(2, 9)},                           // top-left corner
      {at(25, -8), at(40, 2), at(28, 7)},                          // top-right corner
      {at(-10, 28), at(6, 24), at(3, 40)},                         // bottom-left corner
      {at(26, 26), at(45, 33), at(30, 45)},                        // bottom-right corner
      {at(12, -9), at(19, -9), at(19, 4), at(12, 4)},              // top edge
      {at(13, 27), at(20, 40), at(9, 40)},                         // bottom edge
      {at(-20, 12), at(5, 14), at(-20, 20)},                       // left edge
      {at(26, 15), at(50, 10), at(50, 22)},                        // right edge
      {at(10, 12), at(22, 12), at(24, 18), at(16, 22), at(8, 18)}, // inside
      {at(16, 16)},                                                // one vertex: a point
      {at(3, 16), at(7, 20)},                                      // two: a line
  };
  // Each shape gets its own colour, 1 to 11, and is drawn over the earlier ones. The single point
  // at (16, 16) therefore shows on top of the five-sided shape around it.
  int32_t colour = 1;
  for (auto& shape : shapes)
    ASSERT_EQ(VFX_flat_polygon(&p.pane, int32_t(shape.size()), shape.data(), colour++), 0);
  EXPECT_TRUE(p.guardIntact());
  EXPECT_TRUE(golden::matches("polygon_flat_edges", p.image()));
}

TEST(KitPolygonTest, PolygonsFarBeyondThePaneFillOnlyThePane) {
  GuardedPane p;
  // The sides are 2^32 - 1 pixels long, more than a 32-bit difference can hold, so edge arithmetic
  // needs a wider type.
  const KitVertex huge[] = {at(INT32_MIN, INT32_MIN), at(INT32_MAX, INT32_MIN),
                            at(INT32_MAX, INT32_MAX), at(INT32_MIN, INT32_MAX)};
  ASSERT_EQ(VFX_flat_polygon(&p.pane, 4, huge, 3), 0);
  EXPECT_EQ(count(p, 3), 32 * 32);
  EXPECT_TRUE(p.guardIntact());
  // A sliver whose edges cross the pane at a shallow slope from far away.
  GuardedPane q;
  // Near x = 0 the upper edge is at about y = 5 and the lower at about y = 10, so a band must
  // cross the pane. Exact rows are not asserted, only that something is drawn and nothing escapes.
  const KitVertex sliver[] = {at(-2000000000, 0), at(2000000000, 10), at(2000000000, 20)};
  ASSERT_EQ(VFX_flat_polygon(&q.pane, 3, sliver, 3), 0);
  EXPECT_GT(count(q, 3), 0);
  EXPECT_TRUE(q.guardIntact());
}

TEST(KitPolygonTest, GouraudInterpolatesIndicesAndHoldsThemToThePalette) {
  GuardedPane p;
  // The colour rises by 30 over 30 columns, exactly one index per pixel, so rounding plays no part
  // in the expected 1 + x.
  const KitVertex ramp[] = {at(0, 0, 1), at(30, 0, 31), at(30, 9, 31), at(0, 9, 1)};
  ASSERT_EQ(VFX_Gouraud_polygon(&p.pane, 4, ramp), 0);
  for (int32_t x = 0; x <= 30; ++x)
    for (int32_t y = 0; y <= 9; ++y)
      ASSERT_EQ(p.at(x, y), 1 + x) << x << "," << y; // exact at every whole step
  // Starts at row 12, below the ramp's last row 9, so both shapes are kept in the one golden
  // image.
  const KitVertex tri[] = {at(2, 12, 2), at(29, 14, 61), at(12, 31, 30)};
  ASSERT_EQ(VFX_Gouraud_polygon(&p.pane, 3, tri), 0);
  EXPECT_EQ(p.at(2, 12), 2); // corners keep their own colours
  EXPECT_EQ(p.at(29, 14), 61);
  EXPECT_EQ(p.at(12, 31), 30);
  EXPECT_TRUE(p.guardIntact());
  EXPECT_TRUE(golden::matches("polygon_gouraud", p.image()));
}

TEST(KitPolygonTest, GouraudColourWordsOutsideThePaletteAreHeldToIt) {
  GuardedPane p;
  const KitVertex tri[] = {at(0, 0, 40), at(31, 0, 400), at(0, 31, -50)};
  ASSERT_EQ(VFX_Gouraud_polygon(&p.pane, 3, tri), 0);
  EXPECT_EQ(p.at(0, 0), 40);
  EXPECT_EQ(p.at(31, 0), 255);
  EXPECT_EQ(p.at(0, 31), 0);
  // Interpolation works on the raw 400 and holds the result to the palette afterwards. Holding the
  // vertex to 255 first would give 40 + 215 * 16 / 31 = 150 here.
  EXPECT_EQ(p.at(16, 0), 40 + (400 - 40) * 16 / 31); // 225, before the hold
  EXPECT_TRUE(p.guardIntact());
}

TEST(KitPolygonTest, TranslateNeedsATable) {
  GuardedPane p;
  const KitVertex tri[] = {at(0, 0), at(10, 0), at(0, 10)};
  EXPECT_EQ(VFX_translate_polygon(&p.pane, 3, tri, nullptr), kitBadArgument);
  EXPECT_EQ(VFX_flat_polygon(&p.pane, 0, tri, 1), kitBadArgument);
  EXPECT_EQ(VFX_flat_polygon(&p.pane, 3, nullptr, 1), kitBadArgument);
  EXPECT_EQ(VFX_Gouraud_polygon(nullptr, 3, tri), kitNoPane);
  // A refused call must leave the pane untouched, so all pixels still have the initial index 0.
  EXPECT_EQ(count(p, 0), 32 * 32);
}

class KitMapPolygonTest : public ::testing::Test {
protected:
  // A 4 x 4 texture: texel (u, v) holds 1 + v * 4 + u, except (1, 1), which is 255.
  void SetUp() override {
    for (int32_t v = 0; v < 4; ++v)
      for (int32_t u = 0; u < 4; ++u)
        texels[v * 4 + u] = static_cast<uint8_t>(1 + v * 4 + u);
    // Index 5 is row 1, column 1 of the texture; 255 is the value that mapTransparent skips.
    texels[5] = 255;
    texture = {texels.data(), 3, 3, nullptr, nullptr};
    VFX_map_lookaside(nullptr);
  }
  // A test may install a table that lives on its own stack, so the pointer must be dropped before
  // the next test runs.
  void TearDown() override { VFX_map_lookaside(nullptr); }

  // The square (x, y)..(x + 7, y + 7) with the texture spread over it, two pixels a texel.
  std::vector<KitVertex> square(int32_t x, int32_t y) {
    const int32_t end = 4 << 16;
    // Half a texel per pixel, 32768 in 16.16. The last vertex is at 7 * step, or 3.5 texels, not
    // at 4, because it marks the last pixel itself; pixel 7 thus reads texel 3.
    const int32_t step = end / 8;
    return {KitVertex{x, y, 0, 0, 0, 0}, KitVertex{x + 7, y, 0, 7 * step, 0, 0},
            KitVertex{x + 7, y + 7, 0, 7 * step, 7 * step, 0},
            KitVertex{x, y + 7, 0, 0, 7 * step, 0}};
  }

  std::vector<uint8_t> texels = std::vector<uint8_t>(16);
  _window texture;
};

TEST_F(KitMapPolygonTest, TexelsSpreadOverThePolygonWithFlagsChoosingTransparencyAndTable) {
  uint8_t table[256];
  for (int i = 0; i < 256; ++i)
    table[i] = static_cast<uint8_t>(i + 20);
  GuardedPane p(32, 32, 4, 0);
  auto a = square(1, 1), b = square(12, 1), c = square(1, 12), d = square(12, 12);
  ASSERT_EQ(VFX_map_polygon(&p.pane, 4, a.data(), &texture, 0), 0);
  ASSERT_EQ(VFX_map_polygon(&p.pane, 4, b.data(), &texture, mapTransparent), 0);
  // Installed after the first two draws, which use neither the table nor mapTranslate.
  VFX_map_lookaside(table);
  ASSERT_EQ(VFX_map_polygon(&p.pane, 4, c.data(), &texture, mapTranslate), 0);
  ASSERT_EQ(VFX_map_polygon(&p.pane, 4, d.data(), &texture, mapTranslate | mapTransparent), 0);
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 8; ++x) {
      const uint8_t texel = texels[(y / 2) * 4 + x / 2];
      ASSERT_EQ(p.at(1 + x, 1 + y), texel);
      ASSERT_EQ(p.at(12 + x, 1 + y), texel == 255 ? 0 : texel);
      ASSERT_EQ(p.at(1 + x, 12 + y), table[texel]);
      // Transparency is decided on the texel before translation. Texel 255 would translate to 19,
      // as it does in the square drawn without mapTransparent, but here the background 0 remains.
      ASSERT_EQ(p.at(12 + x, 12 + y), texel == 255 ? 0 : table[texel]);
    }
  EXPECT_TRUE(p.guardIntact());
}

TEST_F(KitMapPolygonTest, TexturePositionsBeyondTheTextureReadItsEdges) {
  GuardedPane p;
  // u and v run from far left/above the texture to far right/below it.
  const KitVertex wide[] = {{0, 0, 0, -100 << 16, -100 << 16, 0},
                            {31, 0, 0, 100 << 16, -100 << 16, 0},
                            {31, 31, 0, 100 << 16, 100 << 16, 0},
                            {0, 31, 0, -100 << 16, 100 << 16, 0}};
  ASSERT_EQ(VFX_map_polygon(&p.pane, 4, wide, &texture, 0), 0);
  // Positions run from -100 to 100 texels, and each axis is held to 0..3 separately, so the pane's
  // corners show the texture's corner texels.
  EXPECT_EQ(p.at(0, 0), texels[0]);
  EXPECT_EQ(p.at(31, 0), texels[3]);
  EXPECT_EQ(p.at(0, 31), texels[12]);
  EXPECT_EQ(p.at(31, 31), texels[15]);
  EXPECT_TRUE(p.guardIntact());
}

TEST_F(KitMapPolygonTest, BadTextureFlagsOrMissingLookasideAreRefused) {
  GuardedPane p;
  auto a = square(0, 0);
  _window empty;
  EXPECT_EQ(VFX_map_polygon(&p.pane, 4, a.data(), nullptr, 0), kitBadArgument);
  EXPECT_EQ(VFX_map_polygon(&p.pane, 4, a.data(), &empty, 0), kitBadArgument);
  // 4 is a bit that the call does not accept; unknown flags are refused, not ignored.
  EXPECT_EQ(VFX_map_polygon(&p.pane, 4, a.data(), &texture, 4), kitBadArgument);
  // The flag is valid, but SetUp cleared the lookaside table, so there is nothing to translate
  // through.
  EXPECT_EQ(VFX_map_polygon(&p.pane, 4, a.data(), &texture, mapTranslate), kitBadArgument);
  EXPECT_EQ(count(p, 0), 32 * 32);
}
