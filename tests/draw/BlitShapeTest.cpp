#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "BlitTestSupport.h"
#include "draw/BlitContext.h"
#include "draw/BlitShape.h"
#include "draw/BlitSprite.h"

namespace {

// 10 x 8 sprites, hot spot at the top-left corner. The plain one holds colour 0 (black) in
// its middle; the blended one starts with the marker pixel and lays 'E' and 'F' over the
// destination.
const char* const plainSprite = "##3333####\n"
                                "#344443###\n"
                                "34455443##\n"
                                "345..54433\n"
                                "345..54433\n"
                                "34455443##\n"
                                "#344443###\n"
                                "##3333###5\n";
const char* const blendedSprite = ".#########\n"
                                  "##EEEE####\n"
                                  "#EEFFEE###\n"
                                  "EEFFFFEE##\n"
                                  "EEFFFFEEEE\n"
                                  "#EEFFEE###\n"
                                  "##EEEE####\n"
                                  "######EEEE\n";

class BlitShape : public ::testing::Test {
protected:
  void SetUp() override {
    blit::installBlendTable();
    plain = blit::tableOf(blit::picture(plainSprite));
    blended = blit::tableOf(blit::picture(blendedSprite));
    for (int i = 0; i < 256; ++i)
      identity[i] = shifted[i] = static_cast<uint8_t>(i);
    shifted[3] = 10;
    shifted[4] = 11;
    shifted[5] = 12;
    shifted[0] = 13;
    shifted[blit::blendA] = blit::blendB;
  }
  void TearDown() override { AG_shape_lookaside(nullptr); }

  // Draws at every edge and corner spot onto a checkered 32 x 32 pane; pane coordinates are
  // handed to draw, which adds the pane's corner itself when it takes window coordinates.
  GuardedPane atEverySpot(const std::function<void(GuardedPane&, int32_t, int32_t)>& draw) {
    GuardedPane target;
    blit::checker(target);
    for (const blit::Spot& spot : blit::edgeSpots())
      draw(target, spot.x, spot.y);
    EXPECT_TRUE(target.guardIntact());
    return target;
  }

  std::vector<uint8_t> plain, blended;
  uint8_t identity[256], shifted[256];
  std::vector<uint8_t> scratch = std::vector<uint8_t>(shapeScratchSize);
};

TEST_F(BlitShape, DrawGoldens) {
  struct Case {
    const char* golden;
    const std::vector<uint8_t>* table;
    const uint8_t* translation; // null: AG_shape_draw
  };
  const Case cases[] = {
      {"shape_draw_plain", &plain, nullptr},
      {"shape_draw_blended", &blended, nullptr},
      {"shape_translate_plain", &plain, shifted},
      {"shape_translate_blended", &blended, shifted},
  };
  for (const Case& c : cases) {
    GuardedPane target = atEverySpot([&](GuardedPane& t, int32_t x, int32_t y) {
      const int32_t wx = t.pane.x0 + x, wy = t.pane.y0 + y;
      if (c.translation == nullptr) {
        AG_shape_draw(&t.pane, c.table->data(), c.table->size(), 0, wx, wy);
      } else {
        AG_shape_lookaside(c.translation);
        AG_shape_translate_draw(&t.pane, c.table->data(), c.table->size(), 0, wx, wy);
      }
    });
    EXPECT_TRUE(golden::matches(c.golden, target.image())) << c.golden;
  }
}

// A blended shape lands where the translated draw with an identity table puts it (at the
// hot spot, not one column to the right), and its rows reach the pane's last row.
TEST_F(BlitShape, BlendedDrawMatchesTranslatedDrawAndReachesTheLastRow) {
  GuardedPane direct = atEverySpot([&](GuardedPane& t, int32_t x, int32_t y) {
    AG_shape_draw(&t.pane, blended.data(), blended.size(), 0, t.pane.x0 + x, t.pane.y0 + y);
  });
  AG_shape_lookaside(identity);
  GuardedPane translated = atEverySpot([&](GuardedPane& t, int32_t x, int32_t y) {
    AG_shape_translate_draw(&t.pane, blended.data(), blended.size(), 0, t.pane.x0 + x,
                            t.pane.y0 + y);
  });
  EXPECT_EQ(translated.pixels, direct.pixels);
  // Shape row 4 ("EEFFFFEEEE") at the bottom-left spot lands on pane row 31.
  EXPECT_EQ(AlphaTable[blit::blendB][1 + ((0 / 4 + 31 / 4) & 1)], direct.at(0, 31));
  // The marker pixel leaves its destination unchanged.
  EXPECT_EQ(1 + ((12 / 4 + 12 / 4) & 1), direct.at(12, 12));
}

TEST_F(BlitShape, FillWritesBlendedShapesAsStored) {
  GuardedPane target = atEverySpot([&](GuardedPane& t, int32_t x, int32_t y) {
    AG_shape_fill(&t.pane, blended.data(), blended.size(), 0, t.pane.x0 + x, t.pane.y0 + y);
  });
  EXPECT_EQ(0, target.at(12, 12)) << "the marker is written as colour 0";
  EXPECT_EQ(blit::blendA, target.at(14, 13));
  AG_shape_lookaside(shifted);
  GuardedPane translated = atEverySpot([&](GuardedPane& t, int32_t x, int32_t y) {
    AG_shape_translate_fill(&t.pane, blended.data(), blended.size(), 0, t.pane.x0 + x,
                            t.pane.y0 + y);
  });
  EXPECT_EQ(13, translated.at(12, 12));
  EXPECT_EQ(blit::blendB, translated.at(14, 13));
}

TEST_F(BlitShape, TransformGoldens) {
  struct Case {
    const char* golden;
    const std::vector<uint8_t>* table;
    int32_t mirror, fullSize;
    bool translate;
  };
  const Case cases[] = {
      {"shape_transform_mirror", &plain, 1, 1, false},
      {"shape_transform_half", &plain, 0, 0, false},
      {"shape_transform_half_mirror", &plain, 1, 0, false},
      {"shape_transform_blended_mirror", &blended, 1, 1, false},
      {"shape_transform_translate_half", &plain, 0, 0, true},
  };
  for (const Case& c : cases) {
    AG_shape_lookaside(shifted);
    GuardedPane target = atEverySpot([&](GuardedPane& t, int32_t x, int32_t y) {
      if (c.translate)
        AG_shape_translate_transform(&t.pane, c.table->data(), c.table->size(), 0, x, y,
                                     scratch.data(), c.mirror, c.fullSize);
      else
        AG_shape_transform(&t.pane, c.table->data(), c.table->size(), 0, x, y, scratch.data(),
                           c.mirror, c.fullSize);
    });
    EXPECT_TRUE(golden::matches(c.golden, target.image())) << c.golden;
  }
}

// Without mirroring or halving, the transform draw shows a shape exactly as the plain draw
// does: colour 0 included (the scratch's background is 255, not colour 0), blends included.
TEST_F(BlitShape, UnmirroredFullSizeTransformEqualsPlainDraw) {
  for (const std::vector<uint8_t>* table : {&plain, &blended}) {
    GuardedPane viaTransform = atEverySpot([&](GuardedPane& t, int32_t x, int32_t y) {
      AG_shape_transform(&t.pane, table->data(), table->size(), 0, x, y, scratch.data(), 0, 1);
    });
    GuardedPane viaDraw = atEverySpot([&](GuardedPane& t, int32_t x, int32_t y) {
      AG_shape_draw(&t.pane, table->data(), table->size(), 0, t.pane.x0 + x, t.pane.y0 + y);
    });
    EXPECT_EQ(viaDraw.pixels, viaTransform.pixels);
  }
}

TEST_F(BlitShape, CopySpriteGoldens) {
  // Colour 0 and 255 leave the destination, E blends, others are copied.
  const golden::Image sprite = blit::picture("..3333####\n"
                                             "#344443###\n"
                                             "34EEEE43##\n"
                                             "34E..E4433\n"
                                             "34E..E4433\n"
                                             "34EEEE43##\n"
                                             "#344443###\n"
                                             "##3333###5\n");
  struct Case {
    const char* golden;
    int32_t mirror, fullSize;
  };
  for (const Case& c : {Case{"copy_sprite_full", 0, 1}, Case{"copy_sprite_mirror", 1, 1},
                        Case{"copy_sprite_half", 0, 0}, Case{"copy_sprite_half_mirror", 1, 0}}) {
    GuardedPane target = atEverySpot([&](GuardedPane& t, int32_t x, int32_t y) {
      CopySprite(&t.pane, sprite.pixels.data(), x, y, sprite.width, sprite.height, c.mirror,
                 c.fullSize);
    });
    EXPECT_TRUE(golden::matches(c.golden, target.image())) << c.golden;
  }
}

TEST_F(BlitShape, CopySpriteHalfSizeTakesEvenOrMirroredOddRows) {
  // Each source pixel names its own column and row: 10 * row + column + 1.
  std::vector<uint8_t> source(6 * 4);
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 6; ++x)
      source[static_cast<size_t>(y * 6 + x)] = static_cast<uint8_t>(10 * y + x + 1);
  GuardedPane straight, mirrored;
  CopySprite(&straight.pane, source.data(), 0, 0, 6, 4, 0, 0);
  CopySprite(&mirrored.pane, source.data(), 0, 0, 6, 4, 1, 0);
  for (int32_t j = 0; j < 2; ++j)
    for (int32_t i = 0; i < 3; ++i) {
      EXPECT_EQ(10 * (2 * j) + 2 * i + 1, straight.at(i, j));
      EXPECT_EQ(10 * (2 * j + 1) + (6 - 1 - 2 * i) + 1, mirrored.at(i, j));
    }
  EXPECT_EQ(0, straight.at(3, 0));
  EXPECT_EQ(0, straight.at(0, 2));
  // Clipped at the left: the visible pixels keep the source pixels they had.
  GuardedPane clipped;
  CopySprite(&clipped.pane, source.data(), -1, 0, 6, 4, 1, 0);
  EXPECT_EQ(mirrored.at(1, 0), clipped.at(0, 0));
  EXPECT_EQ(mirrored.at(2, 1), clipped.at(1, 1));
}

class ScaleDraw : public BlitShape {
protected:
  void SetUp() override {
    BlitShape::SetUp();
    blitContext = BlitContext{&target.pane, 0};
  }
  void TearDown() override {
    blitContext = BlitContext{};
    freeTempBuffer();
    BlitShape::TearDown();
  }
  // A table of one solid shape whose bounds word is patched to (widthField, heightField).
  static std::vector<uint8_t> withBounds(uint32_t widthField, uint32_t heightField) {
    std::vector<uint8_t> table = blit::tableOf(blit::picture("33\n33\n"));
    const uint32_t bounds = widthField << 16 | heightField;
    for (int i = 0; i < 4; ++i)
      table[16 + i] = static_cast<uint8_t>(bounds >> (8 * i));
    return table;
  }
  GuardedPane target;
};

TEST_F(ScaleDraw, RefusesTablesAndBoundsItCannotDraw) {
  struct Case {
    const char* name;
    std::vector<uint8_t> table;
  };
  std::vector<uint8_t> noVersion = withBounds(1, 1);
  noVersion[0] = 'X';
  const Case cases[] = {
      {"no version text", noVersion},
      {"width field 0", withBounds(0, 5)},
      {"height field 0", withBounds(5, 0)},
      {"fields differ by more than 256", withBounds(300, 43)},
      {"width field above 400", withBounds(401, 390)},
      {"height field above 400", withBounds(390, 401)},
      {"too large for the scratch: skipped, not fatal", withBounds(400, 330)},
  };
  for (const Case& c : cases) {
    for (int32_t mirror : {0, 1}) {
      EXPECT_EQ(-1, scaleDraw(c.table.data(), c.table.size(), 0, 4, 4, mirror, nullptr)) << c.name;
    }
  }
  EXPECT_EQ(GuardedPane().pixels, target.pixels);
  const std::vector<uint8_t> fine = withBounds(1, 1);
  EXPECT_EQ(-1, scaleDraw(fine.data(), fine.size(), -1, 4, 4, 0, nullptr));
  blitContext.pane = nullptr;
  EXPECT_EQ(-1, scaleDraw(fine.data(), fine.size(), 0, 4, 4, 0, nullptr));
}

TEST_F(ScaleDraw, DrawsAtTheCameraZoomAndReturnsTheBoundsWord) {
  const std::vector<uint8_t> square = blit::tableOf(blit::picture("33333\n"
                                                                  "34443\n"
                                                                  "34543\n"
                                                                  "34443\n"
                                                                  "33333\n"));
  // Full zoom, shape number beyond the table lowered to the last: drawn as AG_shape_draw.
  EXPECT_EQ(4 << 16 | 4, scaleDraw(square.data(), square.size(), 7, 4 + 2, 4 + 3, 0, nullptr));
  EXPECT_EQ(3, target.at(2, 3));
  EXPECT_EQ(5, target.at(4, 5));
  EXPECT_EQ(3, target.at(6, 7));
  EXPECT_EQ(0, target.at(7, 7));

  // Zoom level 1: a 5 x 5 box halves to 2 x 2 (pane coordinates now).
  GuardedPane half;
  blitContext = BlitContext{&half.pane, 1};
  EXPECT_EQ(4 << 16 | 4, scaleDraw(square.data(), square.size(), 0, 10, 10, 0, nullptr));
  EXPECT_NE(nullptr, tempBuffer);
  int32_t drawn = 0;
  for (int32_t y = 0; y < 32; ++y)
    for (int32_t x = 0; x < 32; ++x)
      drawn += half.at(x, y) != 0;
  EXPECT_EQ(4, drawn);
  EXPECT_EQ(3, half.at(10, 10));
  EXPECT_EQ(5, half.at(11, 11));

  // With a translation table it becomes the lookaside.
  GuardedPane translated;
  blitContext = BlitContext{&translated.pane, 0};
  scaleDraw(square.data(), square.size(), 0, 4, 4, 0, shifted);
  EXPECT_EQ(shifted, lookaside);
  EXPECT_EQ(10, translated.at(0, 0));
}

} // namespace
