/*
 * Tests text drawing with a tiny hand-made font whose widths are easy to add up. The measuring
 * calls are checked first, then strings and single characters are drawn across the pane's edges,
 * through a colour table and without one. The returned advance is checked alongside the pixels,
 * since it must not depend on how much was visible.
 */
#include <gtest/gtest.h>

#include "KitFixture.h"
#include "draw/KitFont.h"
#include "draw/KitTypes.h"

namespace {

// Three glyphs, 5 rows high: 'A' 4 wide, 'B' 3 wide, 'C' with no pixels. Index 0 is clear.
const uint8_t glyphA[] = {0, 1, 1, 0, //
                          1, 0, 0, 1, //
                          1, 1, 1, 1, //
                          1, 0, 0, 1, //
                          1, 0, 0, 1};
const uint8_t glyphB[] = {2, 2, 0, //
                          2, 0, 2, //
                          2, 2, 0, //
                          2, 0, 2, //
                          2, 2, 0};
// The order must follow the characters from 'A' to 'C', each entry holding a width and its pixels.
// 'C' has a width but null pixels, so it tests a glyph that only moves the position.
const KitGlyph glyphs[] = {{4, glyphA}, {3, glyphB}, {2, nullptr}};
const KitFont font{5, 'A', 'C', 0, glyphs};

} // namespace

TEST(KitFontTest, MeasuresHeightAndWidths) {
  EXPECT_EQ(VFX_font_height(&font), 5);
  EXPECT_EQ(VFX_font_height(nullptr), 0);
  EXPECT_EQ(VFX_character_width(&font, 'A'), 4);
  EXPECT_EQ(VFX_character_width(&font, 'C'), 2);
  EXPECT_EQ(VFX_character_width(&font, 'D'), 0); // beyond the last glyph
  EXPECT_EQ(VFX_character_width(&font, '@'), 0); // before the first
  EXPECT_EQ(VFX_character_width(nullptr, 'A'), 0);
}

TEST(KitFontTest, StringsDrawThroughTheColourTableAndAreCutAtThePaneEdges) {
  uint8_t table[256];
  for (int i = 0; i < 256; ++i)
    table[i] = static_cast<uint8_t>(i);
  // Glyph A is made of index 1 and B of index 2, so with the table they appear as 5 and 9, and
  // without it as 1 and 2.
  table[1] = 5;
  table[2] = 9;
  // Draws return the summed widths: "AxBCA" gives 4 + 0 + 3 + 2 + 4 = 13.
  GuardedPane p;
  // Missing characters advance nothing; 'C' advances without drawing.
  EXPECT_EQ(VFX_string_draw(&p.pane, 1, 1, &font, "AxBCA", table), 13);
  EXPECT_EQ(VFX_string_draw(&p.pane, -2, 10, &font, "AB", table), 7);
  // From column 26, A takes 26 to 29 and B 30 to 32, so B loses its last column and the second A
  // is wholly outside, yet the result is 4 + 3 + 4 = 11.
  EXPECT_EQ(VFX_string_draw(&p.pane, 26, 12, &font, "ABA", table), 11);
  EXPECT_EQ(VFX_string_draw(&p.pane, 14, -3, &font, "BA", nullptr), 7);
  EXPECT_EQ(VFX_string_draw(&p.pane, 14, 29, &font, "AB", nullptr), 7);
  EXPECT_EQ(VFX_character_draw(&p.pane, 30, 30, &font, 'A', table), 4);
  // B would cover columns and rows that are all negative or, lower down, left of the pane, so
  // nothing shows but its width is still returned.
  EXPECT_EQ(VFX_character_draw(&p.pane, -3, -3, &font, 'B', table), 3);
  EXPECT_TRUE(p.guardIntact());
  EXPECT_TRUE(golden::matches("font_strings", p.image()));
}

TEST(KitFontTest, TransparentIndexAndEmptyArguments) {
  KitFont opaque = font;
  opaque.transparent = -1; // every glyph pixel drawn, index 0 included
  // A background of 7 tells a drawn index 0 from a pixel that was left alone.
  GuardedPane p(32, 32, 4, 7);
  EXPECT_EQ(VFX_character_draw(&p.pane, 0, 0, &opaque, 'A', nullptr), 4);
  EXPECT_EQ(p.at(0, 0), 0);
  EXPECT_EQ(p.at(1, 0), 1);
  EXPECT_EQ(VFX_character_draw(&p.pane, 10, 0, &font, 'A', nullptr), 4);
  EXPECT_EQ(p.at(10, 0), 7); // the clear index leaves the pane
  EXPECT_EQ(VFX_string_draw(&p.pane, 0, 0, &font, nullptr, nullptr), 0);
  EXPECT_EQ(VFX_string_draw(&p.pane, 0, 0, nullptr, "AB", nullptr), 0);
  EXPECT_EQ(VFX_string_draw(nullptr, 0, 0, &font, "AB", nullptr), kitNoPane);
  EXPECT_EQ(VFX_character_draw(nullptr, 0, 0, &font, 'A', nullptr), kitNoPane);
}
