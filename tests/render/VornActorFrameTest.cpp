// Walking machines drawn from fixture parts: numbered blocks whose colour tells the part and
// the frame (legs 10 up, torso 110 up in the team ramp the paint schemes move, right arm 30 up,
// left arm 40 up).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "draw/AlphaTable.h"
#include "draw/BlitContext.h"
#include "render/Camera.h"
#include "render/ElementBuffer.h"
#include "render/ElementPool.h"
#include "render/Palette.h"
#include "render/WalkerTestSupport.h"
#include "support/GoldenText.h"
#include "support/SampleData.h"

using walkertest::StandIn;

namespace {

std::vector<uint8_t> partShapes(int32_t part) {
  // Blocks placed round the hot spot so that a mirrored part shows on the other side.
  switch (part) {
  case 0:
    return spritetest::blockShapes(8, 6, 10, 1, 9, 10); // legs, mostly right of the point
  case 1:
    return spritetest::blockShapes(8, 8, 5, 2, 14, 110); // torso above the legs, painted
  case 2:
    return spritetest::blockShapes(8, 3, 7, 4, 13, 30); // right arm, left of the point
  default:
    return spritetest::blockShapes(8, 3, 7, -3, 13, 40); // left arm, right of it
  }
}

class VornActorFrames : public walkertest::WalkerWorld {
protected:
  void SetUp() override {
    WalkerWorld::SetUp();
    writeParts([](int32_t part, int32_t) { return partShapes(part); });
    start();
    openParts();
    ASSERT_EQ(ElementPool::init(1 << 18), 0);
    drawList = new ElementBuffer;
    ASSERT_EQ(drawList->init(512, 0, 64), 0);
    ElementList = drawList;
    camera.zoom = cameraZoomedOut;
    eye = &camera;
    pixels.assign(static_cast<size_t>(width * height), 0);
    window = _window{pixels.data(), width - 1, height - 1};
    pane = _pane{&window, 0, 0, width - 1, height - 1};
    savedContext = blitContext;
    blitContext.pane = &pane;
    blitContext.zoomLevel = camera.zoom;
    resetAlphaTable();
  }
  void TearDown() override {
    blitContext = savedContext;
    eye = nullptr;
    ElementList = nullptr;
    delete drawList;
    ElementPool::free();
    WalkerWorld::TearDown();
  }

  void drawFrame() {
    drawList->sort();
    drawList->draw();
  }
  std::string text() const {
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string out;
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) {
        const uint8_t p = pixels[static_cast<size_t>(y * width + x)];
        // Colours past the digits print as one of 15 signs, so a painted torso shows.
        out += p == 0     ? '.'
               : p < 62   ? digits[p]
               : p >= 248 ? '+'
                          : static_cast<char>('!' + (p - 62) % 15);
      }
      out += '\n';
    }
    return out;
  }

  static constexpr int32_t width = 120, height = 60;
  ElementBuffer* drawList = nullptr;
  Camera camera;
  std::vector<uint8_t> pixels;
  _window window;
  _pane pane;
  BlitContext savedContext;
};

TEST_F(VornActorFrames, MirroredTwistedSelectedWithBars) {
  // The sample palette's paint schemes.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(testsupport::sampleDataFolder());
  Palette palette;
  ASSERT_EQ(palette.init("palette"), 0);
  std::filesystem::current_path(previous);
  ASSERT_GT(palette.numPaintSchemes(), 0);
  gamePalette = &palette;
  struct Machine {
    float facing, twist;
    int32_t selected, attackers, paint;
    float x;
  };
  // Facing right; facing left (every part mirrored) in paint scheme 1, whose table moves the
  // team ramp; torso twisted round; selected with its brackets and, being attacked, its bar.
  const Machine machines[] = {
      {30, 0, 0, 0, -1, 14}, {-30, 0, 0, 0, 1, 40}, {30, 200, 0, 0, -1, 66}, {30, 0, 2, 1, -1, 96}};
  std::vector<StandIn> owners(4);
  for (size_t i = 0; i < 4; ++i) {
    StandIn& owner = owners[i];
    owner.face(machines[i].facing);
    owner.twist = machines[i].twist;
    owner.selected = machines[i].selected;
    owner.attackers = machines[i].attackers;
    owner.effectiveness = 0.6f;
    owner.screen = {machines[i].x, 44};
    VornActor* machine = actor(owner);
    ASSERT_EQ(machine->setGesture(2), 0);
    machine->paintScheme = machines[i].paint;
    machine->update();
    machine->render(0);
  }
  drawFrame();
  gamePalette = nullptr;
  EXPECT_TRUE(testsupport::matchesGoldenText("render/golden", "walking_machines", text()));
}

TEST_F(VornActorFrames, WreckLosesItsTorsoAndLostArmsTheirSlots) {
  StandIn owner;
  owner.screen = {60, 28};
  VornActor* machine = actor(owner);
  ASSERT_EQ(machine->setGesture(2), 0);
  machine->wreck = 1;
  machine->leftArmLost = 1;
  machine->update();
  machine->render(0);
  EXPECT_NE(machine->currentShapes[VornActor::legs], nullptr);
  EXPECT_EQ(machine->currentShapes[VornActor::torso], nullptr);
  EXPECT_EQ(machine->currentShapes[VornActor::leftArm], nullptr);
  EXPECT_NE(machine->currentShapes[VornActor::rightArm], nullptr);
  EXPECT_EQ(drawList->elementCount, 2u); // legs and one arm: no shadow file here
}

TEST_F(VornActorFrames, FlippedLegsKeepTheirStride) {
  StandIn owner;
  MovePathSteps path{3, 0};
  VornActor* machine = actor(owner);
  ASSERT_EQ(machine->setGesture(4), 0);
  machine->setMovePath(&path);
  machine->moving = 1;
  owner.face(30);
  machine->update();
  for (int32_t i = 0; i < 2; ++i)
    machine->update();
  machine->render(0);
  const int32_t before = machine->getFrameNumber();
  ASSERT_LT(before, 4);
  owner.face(-30);
  worldFrame = 0; // the clock stands: only the flip moves the frame
  machine->update();
  machine->render(0);
  EXPECT_EQ(machine->mirrors[VornActor::legs], 1);
  EXPECT_EQ(machine->getFrameNumber(), before + 4);
}

TEST_F(VornActorFrames, BoundsFromTheMeasuredParts) {
  StandIn owner;
  owner.screen = {60, 28};
  VornActor* machine = actor(owner);
  ASSERT_EQ(machine->setGesture(2), 0);
  machine->update();
  EXPECT_EQ(machine->recalcBounds(&camera), 1);
  EXPECT_EQ(machine->onScreen, 0); // nothing drawn yet to measure
  machine->render(0);
  camera.setProjection(100, 100);
  EXPECT_EQ(machine->recalcBounds(&camera), 1);
  EXPECT_EQ(machine->onScreen, 1);
  // Zoomed out: s = 0.5; the extent starts at +-25 and the parts stay inside it.
  EXPECT_EQ(machine->boundsLeft, 60 - 25.0f);
  EXPECT_EQ(machine->boundsRight, 60 + 12.5f);
  owner.screen = {-40, 28};
  EXPECT_EQ(machine->recalcBounds(&camera), 0);
  EXPECT_EQ(machine->recalcBounds(nullptr), 0);
}

} // namespace
