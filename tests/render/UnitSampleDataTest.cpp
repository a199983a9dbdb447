// The generated vehicle, pop-up and infantry types through the sprite system as a mission
// starts it: each loads, and every picture its lookups can pick exists with its state's frames
// and draws inside a guarded pane at both zooms.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/VarEzaFile.h"
#include "draw/ShapeTable.h"
#include "render/AppearanceTypeList.h"
#include "render/Camera.h"
#include "render/GVAppearance.h"
#include "render/PUAppearance.h"
#include "render/RenderHooks.h"
#include "render/SpriteManager.h"
#include "render/SpriteSystem.h"
#include "render/ZozazudidActor.h"
#include "support/SampleData.h"

namespace fs = std::filesystem;

namespace {

// The sample package's unit types (kind << 24 | packet).
constexpr uint32_t vehicles[] = {5u << 24 | 40, 5u << 24 | 41, 5u << 24 | 42,
                                 5u << 24 | 43, 5u << 24 | 44, 5u << 24 | 45};
// The kind sits in the top byte, so the first of these is 0x09000032. The kind must agree with the
// class the test casts the loaded type to.
constexpr uint32_t popUps[] = {9u << 24 | 50, 9u << 24 | 51, 9u << 24 | 52};
constexpr uint32_t trooper = 8u << 24 | 70;

// Runs the sprite system around each test and draws into a 240 x 240 pane set inside a 280 x 280
// buffer. The 20 pixel border is filled with 0xA5, and any other value found there afterwards
// means that drawing left the pane.
class SampleUnits : public ::testing::Test {
protected:
  void SetUp() override {
    previous = fs::current_path();
    // The settings file is opened by a relative path, so the folder has to change first.
    fs::current_path(testsupport::sampleDataFolder());
    // Hooks are copied and reset so that those left by other code can't influence the pictures,
    // and are put back in TearDown.
    savedHooks = renderHooks;
    renderHooks = RenderHooks{};
    use90PixelSprite = 1;
    VarEzaFile file;
    ASSERT_EQ(file.open("data\\sprites.ovt"), 0);
    ASSERT_EQ(readSpriteSettings(file, settings), 0);
    // The heap size is worked out from the settings just read, so the order of these two steps is
    // fixed.
    ASSERT_EQ(
        startSpriteSystem(settings, spriteShapeHeapSize(settings, true, 1u << 30, false, false)),
        0);
    camera.setProjection(640, 480);
    eye = &camera;
    pixels.assign(stride * stride, 0xA5);
    // Windows and panes take their last valid coordinate and not a size, hence the - 1. The pane
    // covers 20 to 259 both ways.
    window = _window{pixels.data(), stride - 1, stride - 1};
    pane = _pane{&window, band, band, band + side - 1, band + side - 1};
  }
  void TearDown() override {
    eye = nullptr;
    stopSpriteSystem();
    use90PixelSprite = 0;
    renderHooks = savedHooks;
    fs::current_path(previous);
    // The border is checked last because a failed ASSERT returns from the function at once, and
    // everything above must have been restored by then.
    for (int32_t y = 0; y < stride; ++y)
      for (int32_t x = 0; x < stride; ++x)
        if (x < band || y < band || x >= band + side || y >= band + side) {
          ASSERT_EQ(pixels[static_cast<size_t>(y * stride + x)], 0xA5) << x << "," << y;
        }
  }

  // Every frame of the picture, drawn at the pane's middle; false without the frames.
  bool drawAll(const Shape* shape, uint32_t frames) {
    // A missing picture or one with too few frames is refused before anything is drawn, so the
    // loop below asks only for frames that exist.
    if (shape == nullptr || shape->data == nullptr ||
        VFX_shape_count(shape->data, shape->tableLength()) < static_cast<int32_t>(frames))
      return false;
    // The running total is stepped together with the frame number and carries on across calls. A
    // picture with zero frames draws nothing and still returns true.
    for (uint32_t f = 0; f < frames; ++f, ++drawn)
      VFX_shape_draw(&pane, shape->data, shape->tableLength(), static_cast<int32_t>(f),
                     band + side / 2, band + side * 2 / 3);
    return true;
  }

  static constexpr int32_t side = 240, band = 20, stride = side + 2 * band;
  fs::path previous;
  RenderHooks savedHooks;
  SpriteSettings settings;
  Camera camera;
  std::vector<uint8_t> pixels;
  _window window;
  _pane pane;
  int32_t drawn = 0;
};

TEST_F(SampleUnits, EveryPictureOfEveryStateDraws) {
  for (int32_t zoom : {cameraFullZoom, cameraZoomedOut}) {
    camera.zoom = zoom;
    for (uint32_t id : vehicles) {
      auto* type = static_cast<GVAppearanceType*>(appearanceTypeList.getAppearance(id, 0));
      ASSERT_NE(type, nullptr) << std::hex << id;
      EXPECT_TRUE(type->hasBounds());
      // A destroyed vehicle (state 2) shows no turret.
      for (int32_t s = 0; s < vehicleStates; ++s)
        for (uint32_t part = 0; type->stateExists(s) && part < (s == 2 ? 1 : type->numParts);
             ++part)
          for (float angle = -180.0f; angle < 180.0f; angle += 11.25f) {
            // The angles go from -180 up to but not including 180 in steps of 11.25, which is 32
            // headings. That step is exact in binary, so the sum does not drift. The rate is
            // filled in by the lookup and not used here.
            float rate = 0;
            EXPECT_TRUE(drawAll(type->getShape(s, angle, static_cast<int32_t>(part), rate),
                                type->states[s].numFrames))
                << std::hex << id << std::dec << " state " << s << " part " << part << " at "
                << angle;
          }
      // Each type fetched is given back once within the same zoom pass, so the next pass asks for
      // it again with the other zoom already set.
      appearanceTypeList.removeAppearance(type);
    }
    for (uint32_t id : popUps) {
      auto* type = static_cast<PUAppearanceType*>(appearanceTypeList.getAppearance(id, 0));
      ASSERT_NE(type, nullptr) << std::hex << id;
      EXPECT_NE(type->scaled, 0);
      for (int32_t s = 0; s < popUpStates; ++s)
        for (float angle = -180.0f; angle < 180.0f; angle += 11.25f) {
          float rate = 0;
          EXPECT_TRUE(drawAll(type->getShape(s, angle, 0, rate), type->states[s].numFrames))
              << std::hex << id << std::dec << " state " << s << " at " << angle;
        }
      appearanceTypeList.removeAppearance(type);
    }
    // The infantry type is organised by gesture instead of state, so its loop runs over the tree's
    // own count of gestures.
    auto* tree = static_cast<ZozazudidTree*>(appearanceTypeList.getAppearance(trooper, 0));
    ASSERT_NE(tree, nullptr);
    EXPECT_GE(tree->numGestures, 3); // standing, walking, the jump
    for (int32_t g = 0; g < tree->numGestures; ++g)
      for (float angle = -180.0f; angle < 180.0f; angle += 11.25f) {
        float rate = 0;
        EXPECT_TRUE(drawAll(tree->getGesture(g, angle, rate), tree->gestures[g].numFrames))
            << "gesture " << g << " at " << angle;
      }
    appearanceTypeList.removeAppearance(tree);
  }
  // Without this the test could pass having drawn nothing, for instance if each state reported
  // zero frames.
  EXPECT_GT(drawn, 0);
}

} // namespace
