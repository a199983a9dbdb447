// The generated sprites through the sprite system as a mission starts it.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "core/VarEzaFile.h"
#include "draw/ShapeTable.h"
#include "render/AppearanceTypeList.h"
#include "render/RenderHooks.h"
#include "render/SpriteManager.h"
#include "render/SpriteSystem.h"
#include "render/SpriteTree.h"
#include "render/VornActor.h"
#include "support/SampleData.h"

namespace fs = std::filesystem;

namespace {

// The sample package's types: the two walking machines, the heavy one with its transition table
// written out, and a type with only a screen box.
constexpr uint32_t lightWalkerType = 1u << 24 | 1, heavyWalkerType = 1u << 24 | 2;
// The three walkers carry 1 above bit 24 and are cast to SpriteTree below; the box type carries 4
// there and is read just through AppearanceType.
constexpr uint32_t tabledWalkerType = 1u << 24 | 4, boxOnlyType = 4u << 24 | 3;

class SampleSprites : public ::testing::Test {
protected:
  // The folder and the hooks are saved before the first assertion, because googletest still runs
  // TearDown after a fatal failure here and it needs both to restore them.
  void SetUp() override {
    previous = fs::current_path();
    fs::current_path(testsupport::sampleDataFolder());
    savedHooks = renderHooks;
    renderHooks = RenderHooks{};
    use90PixelSprite = 1;
    VarEzaFile file;
    ASSERT_EQ(file.open("data\\sprites.ovt"), 0);
    ASSERT_EQ(readSpriteSettings(file, settings), 0);
    // 1 GiB at full size with nothing forced falls in the 4,000 case of ShapeHeapByMachine: twice
    // the sum of the five heaps.
    ASSERT_EQ(
        startSpriteSystem(settings, spriteShapeHeapSize(settings, true, 1u << 30, false, false)),
        0);
  }
  // Undoes SetUp with the sprite system stopped first, while the sample folder is still current
  // and the test's hooks are still in place.
  void TearDown() override {
    stopSpriteSystem();
    use90PixelSprite = 0;
    renderHooks = savedHooks;
    fs::current_path(previous);
  }

  fs::path previous;
  RenderHooks savedHooks;
  SpriteSettings settings;
};

TEST(SpriteSettingsSize, ShapeHeapByMachine) {
  SpriteSettings s;
  s.managerHeapSize = 1000;
  s.legHeapSize = 200;
  s.torsoHeapSize = 300;
  s.rightArmHeapSize = 100;
  s.leftArmHeapSize = 400; // 2,000 in all
  struct Case {
    bool fullSize;
    uint64_t memory;
    bool force32, force16;
    uint32_t size;
  };
  // The sum of 2,000 is doubled from 60,000,000 bytes of memory up, taken one and a half times one
  // byte below that or when 32 is forced, and halved at 31,999,999 bytes, when 16 is forced or
  // when not full size, however much memory there is.
  const Case cases[] = {
      {true, 60000000, false, false, 4000}, {true, 60000000, true, false, 3000},
      {true, 59999999, false, false, 3000}, {true, 60000000, false, true, 1000},
      {true, 31999999, false, false, 1000}, {false, 1u << 30, false, false, 1000}};
  for (const Case& c : cases)
    EXPECT_EQ(spriteShapeHeapSize(s, c.fullSize, c.memory, c.force32, c.force16), c.size)
        << c.fullSize << " " << c.memory << c.force32 << c.force16;
}

TEST_F(SampleSprites, EveryTypeLoads) {
  EXPECT_STREQ(settings.shapeFileName, "shapes");
  for (uint32_t id : {lightWalkerType, heavyWalkerType, tabledWalkerType}) {
    auto* tree = static_cast<SpriteTree*>(appearanceTypeList.getAppearance(id, 0));
    ASSERT_NE(tree, nullptr) << std::hex << id;
    EXPECT_EQ(tree->numGestures, spriteTreeGestures);
    EXPECT_TRUE(tree->hasBounds());
    EXPECT_EQ(tree->transitionTable != nullptr, id == tabledWalkerType);
    if (tree->transitionTable != nullptr) {
      // The table written out in the package must match the built-in transitionArray byte for
      // byte.
      EXPECT_EQ(std::memcmp(tree->transitionTable, transitionArray, transitionTableSize), 0);
    }
  }
  AppearanceType* box = appearanceTypeList.getAppearance(boxOnlyType, 0);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->upperLeftX, -12);
  EXPECT_EQ(box->lowerRightY, 12);
}

// Every picture a lookup of the sample machines can ask for exists, has the gesture's frames,
// and draws inside a pane with a guard band round it.
TEST_F(SampleSprites, EveryPartPictureDrawsInsideItsPane) {
  // The buffer is 260 pixels square and the pane covers 20 to 239 both ways, ends included, which
  // leaves 20 untouched pixels on each side.
  constexpr int32_t side = 220, band = 20, stride = side + 2 * band;
  std::vector<uint8_t> pixels(stride * stride, 0xA5);
  _window window{pixels.data(), stride - 1, stride - 1};
  _pane pane{&window, band, band, band + side - 1, band + side - 1};
  int32_t drawn = 0;
  for (uint32_t id : {lightWalkerType, heavyWalkerType}) {
    auto* tree = static_cast<SpriteTree*>(appearanceTypeList.getAppearance(id, 0));
    ASSERT_NE(tree, nullptr);
    // Both sizes are walked, and for each part 32 headings 11.25 degrees apart, from -180 to
    // 168.75, so negative angles are looked up as well.
    for (int32_t large : {0, 1})
      for (int32_t g = 0; g < tree->numGestures; ++g)
        for (int32_t part = 0; part < treeParts; ++part)
          for (float angle = -180.0f; angle < 180.0f; angle += 11.25f) {
            int32_t mirror = 0;
            float rate = 0;
            Shape* shape = tree->getGesture(g, part, angle, 0, mirror, rate, 0, large);
            ASSERT_NE(shape, nullptr) << g << "/" << part << " at " << angle;
            const int32_t frames = static_cast<int32_t>(tree->gestures[g].numFrames);
            // A table may hold more shapes than the gesture has frames but not fewer, since the
            // loop below draws numbers 0 to frames - 1.
            ASSERT_GE(VFX_shape_count(shape->data, shape->tableLength()), frames);
            for (int32_t f = 0; f < frames; ++f, ++drawn)
              VFX_shape_draw(&pane, shape->data, shape->tableLength(), f, band + side / 2,
                             band + side * 2 / 3);
          }
    appearanceTypeList.removeAppearance(tree);
  }
  // Keeps the test from passing when the loops found nothing to draw.
  EXPECT_GT(drawn, 0);
  for (int32_t y = 0; y < stride; ++y)
    for (int32_t x = 0; x < stride; ++x)
      if (x < band || y < band || x >= band + side || y >= band + side) {
        // A band pixel that lost the 0xA5 fill means a shape was drawn past the pane's edge.
        ASSERT_EQ(pixels[static_cast<size_t>(y * stride + x)], 0xA5) << x << "," << y;
      }
}

} // namespace
