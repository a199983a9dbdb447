#include "render/RotatingSprite.h"

#include <gtest/gtest.h>

#include <string>

#include "render/ElementPrimitives.h"
#include "render/ElementShapes.h"
#include "render/SceneryTestSupport.h"

using scenerytest::line;
using scenerytest::StandIn;

namespace {

constexpr uint32_t rotatingId = 6u << 24 | 1;

// With dropRate set the FrameRate line is left out, which makes the load fail because that key is
// required.
std::vector<uint8_t> rotatingText(int32_t frames, float rate, int32_t base, int32_t rotations,
                                  int32_t symmetrical, bool dropRate = false) {
  return spritetest::ovtText("[State]\r\n" + line("ul", "NumFrames", std::to_string(frames)) +
                             (dropRate ? "" : line("f", "FrameRate", std::to_string(rate))) +
                             line("ul", "BasePacketNumber", std::to_string(base)) +
                             line("uc", "NumRotations", std::to_string(rotations)) +
                             line("ul", "Symmetrical", std::to_string(symmetrical)));
}

// Shape k is 4 + k % 3 wide, so neighbouring shapes differ in width: shape 0 is 4 wide, shape 1 is
// 5 and shape 2 is 6. The bounds test relies on this.
scenerytest::TypeShapes blocks(int32_t count, int32_t frames) {
  scenerytest::TypeShapes shapes;
  for (int32_t k = 0; k < count; ++k)
    shapes[k] = spritetest::blockShapes(frames, 4 + k % 3, 4, 2, 2, static_cast<uint8_t>(10 + k));
  return shapes;
}

class RotatingSprites : public scenerytest::SceneryWorld {
protected:
  ArmAppearance* sprite(const std::vector<uint8_t>& text, StandIn& owner, int32_t shapes = 20,
                        int32_t frames = 5) {
    // Text and shapes are both stored under packet 1, the number in the low bits of rotatingId.
    start({{1, text}}, {{1, blocks(shapes, frames)}});
    return make<ArmAppearance>(rotatingId, owner);
  }
};

TEST_F(RotatingSprites, LoadCodes) {
  EXPECT_EQ(loadCode<ArmAppearanceType>(rotatingText(5, 10, 0, 15, 1)), 0);
  // The first load's list and manager are taken down so that the second can set up its own.
  list.destroy();
  manager.destroy();
  EXPECT_NE(loadCode<ArmAppearanceType>(rotatingText(5, 10, 0, 15, 1, true)), 0);
}

TEST_F(RotatingSprites, AngleToShapeAndMirror) {
  StandIn owner;
  ASSERT_NE(sprite(rotatingText(5, 10, 0, 15, 1), owner), nullptr);
  auto* symmetrical = static_cast<ArmAppearanceType*>(list.getAppearance(rotatingId, 0));
  const struct {
    int32_t angle, shape, mirror;
  } cases[] = {{0, 0, 0},  {-90, 4, 1}, {90, 4, 0},  {-180, 8, 1}, {180, 8, 0},
               {-1, 0, 1}, {359, 0, 1}, {200, 7, 1}, {720, 0, 0},  {-720, 0, 0},
               {45, 2, 0}, {-45, 2, 1}, {179, 7, 0}};
  for (const auto& c : cases) {
    // Starting from -1 shows that the call sets the mirror flag itself.
    int32_t mirror = -1;
    EXPECT_EQ(symmetrical->shapeNumber(c.angle, mirror), c.shape) << c.angle;
    EXPECT_EQ(mirror, c.mirror) << c.angle;
  }
  // Not symmetrical: the whole circle, from a base.
  symmetrical->symmetrical = 0;
  symmetrical->basePacketNumber = 2;
  const struct {
    int32_t angle, shape;
  } whole[] = {{0, 2}, {-90, 2 + 12}, {-1, 2 + 15}, {359, 2 + 15}, {180, 2 + 8}, {-180, 2 + 8}};
  for (const auto& c : whole) {
    int32_t mirror = -1;
    EXPECT_EQ(symmetrical->shapeNumber(c.angle, mirror), c.shape) << c.angle;
    EXPECT_EQ(mirror, 0);
  }
  // Beyond the packet's shapes, and no frames: nothing.
  symmetrical->basePacketNumber = 10;
  int32_t mirror = 0;
  // Angle -1 gives direction 15, and 10 + 15 = 25 is past the 20 shapes of the packet.
  EXPECT_EQ(symmetrical->shapeNumber(-1, mirror), -1);
  symmetrical->numFrames = 0;
  EXPECT_EQ(symmetrical->shapeNumber(0, mirror), -1);
  // Gives back the reference that getAppearance took above.
  list.removeAppearance(symmetrical);
}

TEST_F(RotatingSprites, PlaysOnceAndHoldsTheLastFrame) {
  StandIn owner;
  // At 10 frames a second an update of 0.1 seconds moves exactly one frame, so four updates reach
  // frame 4, the last of 5.
  frameLength = 0.1f;
  ArmAppearance* a = sprite(rotatingText(5, 10, 0, 0, 0), owner);
  ASSERT_NE(a, nullptr);
  for (int32_t i = 1; i <= 4; ++i)
    EXPECT_EQ(a->update(), 1) << i;
  EXPECT_EQ(a->currentFrame, 4);
  EXPECT_EQ(a->update(), 0); // half a second
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(a->update(), 0);
    EXPECT_EQ(a->currentFrame, 4);
  }
  // RenderElements counts on this length: two updates of 0.05 seconds bring it to frame 1.
  frameLength = 0.05f;
}

TEST_F(RotatingSprites, PreloadedTypeHasEveryShapeBeforeItsFirstRender) {
  // NumRotations 7 means 8 directions, hence the 8 shapes and the 8 reads expected.
  start({{1, rotatingText(5, 10, 0, 7, 0)}}, {{1, blocks(8, 5)}});
  const int32_t readsBefore = manager.readCount();
  PacketFile* package = list.package;
  ASSERT_EQ(package->seekPacket(1), 0);
  // This type is made outside the list, so the test itself has to destroy and delete it.
  auto* type = new ArmAppearanceType;
  type->typeId = rotatingId;
  ASSERT_EQ(type->init(package, package->getPacketSize(), 1), 0);
  ASSERT_EQ(type->shapeCount, 8);
  for (int32_t i = 0; i < type->shapeCount; ++i)
    EXPECT_NE(type->shapes[i], nullptr) << i;
  EXPECT_EQ(manager.readCount() - readsBefore, 8);
  // Drawing fetches nothing more.
  float rate = 0;
  int32_t mirror = 0;
  // Angle 100 in steps of 45 degrees gives shape 2.
  EXPECT_EQ(type->getShape(100, 0, rate, mirror), type->shapes[2]);
  EXPECT_EQ(rate, 10.0f);
  EXPECT_EQ(manager.readCount() - readsBefore, 8);
  type->destroy();
  delete type;
}

// Facing -100 gives 100 / 22.5, rounded down to shape 4, and the negative side sets the mirror
// flag.
TEST_F(RotatingSprites, RenderElements) {
  StandIn owner;
  owner.face(-100);
  ArmAppearance* a = sprite(rotatingText(5, 10, 0, 15, 1), owner);
  ASSERT_NE(a, nullptr);
  a->update();
  a->update();
  a->render(12);
  auto drawn = elementsOf<VFXElement>();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0]->table, a->type->shapes[4]->data);
  EXPECT_EQ(drawn[0]->mirror, 1);
  EXPECT_EQ(drawn[0]->direct, 0); // drawn at the camera's zoom
  EXPECT_EQ(drawn[0]->frame, 1);
  EXPECT_EQ(drawn[0]->translation, nullptr);
  EXPECT_EQ(groupDepthOf(drawn[0]), 12.0f - 80.0f);
  EXPECT_EQ(elementsOf<LineElement>().size(), 0u);

  // Selected: a plain box in colour 253, never bars.
  owner.selected = 1;
  // Attackers are set to show that even then no bar polygons appear.
  owner.attackers = 3;
  clearList();
  a->render(0);
  const auto lines = elementsOf<LineElement>();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0]->colour, 253);
  EXPECT_EQ(elementsOf<PolygonElement>().size(), 0u);
}

TEST_F(RotatingSprites, BoundsOnlyGrow) {
  StandIn owner;
  ArmAppearance* a = sprite(rotatingText(5, 10, 0, 15, 1), owner);
  ASSERT_NE(a, nullptr);
  // The extents are zeroed so that the width measured comes from the shapes alone.
  a->extentMinX = a->extentMinY = 0;
  a->extentMaxX = a->extentMaxY = 0;
  owner.face(0);
  a->render(0);
  a->recalcBounds(&camera);
  EXPECT_EQ(a->boundsRight - a->boundsLeft, 4.0f);
  owner.face(30); // shape 1: 5 wide
  a->render(0);
  a->recalcBounds(&camera);
  EXPECT_EQ(a->boundsRight - a->boundsLeft, 5.0f);
  owner.face(0);
  a->render(0);
  a->recalcBounds(&camera);
  // The sprite shows the 4-wide shape 0 again, but the width stays at 5. When zoomed out that kept
  // width is halved to 2.5, so the zoom does shrink the bounds on screen.
  EXPECT_EQ(a->boundsRight - a->boundsLeft, 5.0f);
  camera.zoom = cameraZoomedOut;
  a->recalcBounds(&camera);
  EXPECT_EQ(a->boundsRight - a->boundsLeft, 2.5f);
}

} // namespace
