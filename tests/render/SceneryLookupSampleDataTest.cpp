// The generated scenery through the sprite system as a mission starts it: every animated,
// rotating and building type loads, and every shape its lookups give, at every facing and both
// zooms, holds the frames its state promises and draws each of them inside its pane.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/VarEzaFile.h"
#include "draw/ShapeTable.h"
#include "render/AnimatedSprite.h"
#include "render/AppearanceTypeList.h"
#include "render/BuildingAppearance.h"
#include "render/Camera.h"
#include "render/RenderHooks.h"
#include "render/RotatingSprite.h"
#include "render/SpriteManager.h"
#include "render/SpriteSystem.h"
#include "support/SampleData.h"

namespace fs = std::filesystem;

namespace {

// The sample package's scenery (kind << 24 | packet): animated sprites, rotating sprites (the
// searchlight, then the projectiles and bits of the unit group) and buildings.
constexpr uint32_t animatedTypes[] = {2u << 24 | 10, 2u << 24 | 11, 2u << 24 | 12, 2u << 24 | 13,
                                      2u << 24 | 14, 2u << 24 | 15, 2u << 24 | 16, 2u << 24 | 17};
// The kind in the top byte must match the cast made in the test: kind 6 is read as
// ArmAppearanceType, and kind 7 below as VFXBuildingAppearanceType.
constexpr uint32_t rotatingTypes[] = {6u << 24 | 18, 6u << 24 | 60, 6u << 24 | 61, 6u << 24 | 62,
                                      6u << 24 | 63};
constexpr uint32_t buildingTypes[] = {7u << 24 | 20, 7u << 24 | 21};

// Starts the sprite system on the sample data for each test and gives it a memory window to draw
// in. The pane is smaller than the window, and the pixels around it keep a known value, so a
// drawing that leaves the pane shows up as a changed byte.
class SampleScenerySprites : public ::testing::Test {
protected:
  void SetUp() override {
    previous = fs::current_path();
    // The settings file is opened by a relative path, so the working directory has to be the
    // sample folder before anything is read.
    fs::current_path(testsupport::sampleDataFolder());
    // The hooks are global. They are set to their defaults for the test and put back in TearDown.
    savedHooks = renderHooks;
    renderHooks = RenderHooks{};
    VarEzaFile file;
    ASSERT_EQ(file.open("data\\sprites.ovt"), 0);
    ASSERT_EQ(readSpriteSettings(file, settings), 0);
    // The settings must be read first, since both the heap size and the system's start are worked
    // out from them.
    ASSERT_EQ(
        startSpriteSystem(settings, spriteShapeHeapSize(settings, true, 1u << 30, false, false)),
        0);
    pixels.assign(stride * stride, 0xA5);
    // The window takes its highest coordinates, not its size: 320 + 2 * 20 = 360 pixels a side
    // gives 359. The pane's edges are inclusive too, from 20 to 339.
    window = _window{pixels.data(), stride - 1, stride - 1};
    pane = _pane{&window, band, band, band + side - 1, band + side - 1};
    eye = &camera;
  }
  void TearDown() override {
    // The global eye points at this fixture's camera, so it is cleared before the camera goes
    // away.
    eye = nullptr;
    stopSpriteSystem();
    renderHooks = savedHooks;
    fs::current_path(previous);
  }

  // Draws every frame of the shape, which must hold at least `frames`.
  void drawAll(const Shape* shape, uint32_t frames) {
    // A failed ASSERT leaves only this helper, so the test goes on to the next shape and one run
    // can report several bad ones.
    ASSERT_NE(shape, nullptr);
    ASSERT_NE(shape->data, nullptr);
    const int32_t count = VFX_shape_count(shape->data, shape->tableLength());
    ASSERT_GE(count, static_cast<int32_t>(frames));
    // All frames the table holds are drawn, even those beyond the number promised, and each one
    // counts towards drawn.
    for (int32_t f = 0; f < count; ++f, ++drawn)
      VFX_shape_draw(&pane, shape->data, shape->tableLength(), f, band + side / 2,
                     band + side * 2 / 3);
  }
  void expectGuardBand() {
    // Without this an untouched band would prove nothing, since it also stays whole when no shape
    // was drawn.
    EXPECT_GT(drawn, 0);
    for (int32_t y = 0; y < stride; ++y)
      for (int32_t x = 0; x < stride; ++x)
        if (x < band || y < band || x >= band + side || y >= band + side) {
          ASSERT_EQ(pixels[static_cast<size_t>(y * stride + x)], 0xA5) << x << "," << y;
        }
  }

  // The band is 20 pixels on each side, so a drawing that strays further than that past the pane
  // may not be caught by the check.
  static constexpr int32_t side = 320, band = 20, stride = side + 2 * band;
  fs::path previous;
  RenderHooks savedHooks;
  SpriteSettings settings;
  Camera camera;
  std::vector<uint8_t> pixels;
  _window window;
  _pane pane;
  int32_t drawn = 0;
};

TEST_F(SampleScenerySprites, AnimatedTypesDrawEveryStateAtEveryFacing) {
  for (uint32_t id : animatedTypes) {
    SCOPED_TRACE(id & 0xFFFFFF);
    auto* type = static_cast<VFXAppearanceType*>(appearanceTypeList.getAppearance(id, 0));
    ASSERT_NE(type, nullptr);
    for (int32_t zoom : {cameraFullZoom, cameraZoomedOut}) {
      camera.zoom = zoom;
      for (int32_t s = 0; s < type->numStates; ++s) {
        // Sub-states belong to state 0 only. The loop below starts at -1, which stands for the
        // state itself, so other states get exactly one pass.
        const int32_t subs = s == 0 ? type->numSubStates : 0;
        for (int32_t sub = -1; sub < subs; ++sub)
          for (int32_t angle = -180; angle < 180; angle += 15) {
            float rate = 0;
            int32_t mirror = 0;
            const uint8_t subState = sub < 0 ? noSubState : static_cast<uint8_t>(sub);
            Shape* shape = type->getShape(s, subState, angle, 0, rate, mirror);
            const AnimatedStateRecord* record =
                sub < 0 ? type->stateRecord(s) : type->subStateRecord(subState);
            // An animated sprite is drawn unmirrored: a turning state stores the whole circle.
            if (record->rotations > 1) {
              EXPECT_EQ(mirror, 0) << s << " at " << angle;
            }
            // A type with a delta must hold one frame more than its record says.
            drawAll(shape, record->numFrames + (type->delta != 0 ? 1 : 0));
          }
      }
    }
    // Returns the reference taken by getAppearance, so that the type is not still held when the
    // system stops.
    appearanceTypeList.removeAppearance(type);
  }
  expectGuardBand();
}

TEST_F(SampleScenerySprites, RotatingTypesDrawEveryFacing) {
  for (uint32_t id : rotatingTypes) {
    SCOPED_TRACE(id & 0xFFFFFF);
    auto* type = static_cast<ArmAppearanceType*>(appearanceTypeList.getAppearance(id, 0));
    ASSERT_NE(type, nullptr);
    // Steps of 5 degrees are finer than the 22.5 of a 16-direction type, so each of its directions
    // is met several times. Both -180 and 180 are included, since the two ends may be mirrored
    // differently.
    for (int32_t angle = -180; angle <= 180; angle += 5) {
      float rate = 0;
      int32_t mirror = 0;
      drawAll(type->getShape(angle, 0, rate, mirror), type->numFrames);
    }
    appearanceTypeList.removeAppearance(type);
  }
  expectGuardBand();
}

TEST_F(SampleScenerySprites, BuildingsDrawEveryTileAndDamageFrame) {
  for (uint32_t id : buildingTypes) {
    SCOPED_TRACE(id & 0xFFFFFF);
    auto* type = static_cast<VFXBuildingAppearanceType*>(appearanceTypeList.getAppearance(id, 0));
    ASSERT_NE(type, nullptr);
    // With no damage frames the second loop below would pass without testing a thing.
    ASSERT_GT(type->numDamageFrames, 0u);
    EXPECT_TRUE(type->hasBounds());
    // Each tile and each damage shape must hold at least 2 frames, and drawAll draws all that are
    // there.
    for (uint32_t tile = 0; tile < buildingTileCount; ++tile)
      drawAll(type->getTileShape(tile), 2);
    for (uint32_t k = 0; k < type->numDamageFrames; ++k)
      drawAll(type->getShape(k), 2);
    appearanceTypeList.removeAppearance(type);
  }
  expectGuardBand();
}

} // namespace
