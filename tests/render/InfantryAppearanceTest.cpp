// The infantry appearance (kind 8): loading, gestures and goals, the jump, the speed
// percentage, pictures at both zooms and the draw.

#include <cmath>
#include <limits>

#include "render/UnitTestSupport.h"
#include "render/ZozazudidActor.h"

using unittest::StandIn;
using unittest::State;

namespace {

constexpr uint32_t trooper = 8u << 24 | 1;

// Standing (1 frame), walking (4 frames at 8 a second), the jump (4 frames at 8), 8
// rotations each, two pictures (full and half size) per rotation.
std::vector<State> gestures() { return {{1, 8, 8, 0, 0}, {4, 8, 8, 16, 20}, {4, 8, 8, 32, 0}}; }

class InfantryAppearance : public unittest::UnitWorld {
protected:
  // The 48 matches the default list: three gestures of 8 rotations with two pictures each take 3 x
  // 16 pictures, which is why their first pictures are 0, 16 and 32.
  ZozazudidActor* soldier(const std::vector<State>& list = gestures()) {
    start({unittest::infantryText(list)}, {48});
    return make<ZozazudidActor>(trooper, owner);
  }
  StandIn owner;
};

TEST_F(InfantryAppearance, LoadCodes) {
  using unittest::infantryText;
  EXPECT_EQ(loadStatus<ZozazudidTree>(8, infantryText(gestures())), 0);
  EXPECT_NE(loadStatus<ZozazudidTree>(8, infantryText(gestures(), "")), 0);
  // A 4 against a list of three gestures must fail to load.
  EXPECT_NE(loadStatus<ZozazudidTree>(8, infantryText(gestures(), "f jumpMaxDistance=60\r\n", 4)),
            0);
  // The huge number must come back as the table error rather than as a crash or a success.
  EXPECT_EQ(loadStatus<ZozazudidTree>(8, infantryText({}, "f jumpMaxDistance=60\r\n", 100000000)),
            infantryNoTable);
}

TEST_F(InfantryAppearance, GoalsAndGesturesAreChecked) {
  start(
      {unittest::infantryText(gestures()), unittest::infantryText({gestures()[0], gestures()[1]})},
      {48, 48});
  ZozazudidActor* look = make<ZozazudidActor>(trooper, owner);
  // A non-zero status is planted here so that the zero read after the update shows it was cleared.
  owner.status = 3;
  EXPECT_EQ(look->setGesture(3), infantryNoGesture);
  EXPECT_EQ(look->setGesture(-1), infantryNoGesture);
  // Gesture 2 exists, but as the jump it cannot be a goal until the jump parameters are set; goal
  // 5 fails earlier, for having no gesture at all.
  EXPECT_EQ(look->setGestureGoal(2), infantryNoJumpParameters);
  EXPECT_EQ(look->setGestureGoal(5), infantryNoGesture);
  EXPECT_EQ(look->setGestureGoal(1), 0);
  // Only one goal can wait at a time. The update below takes goal 1 as the current gesture, and
  // after that goal 0 is accepted.
  EXPECT_EQ(look->setGestureGoal(0), infantryGoalTwice);
  look->update();
  EXPECT_EQ(look->getGesture(), 1);
  EXPECT_EQ(owner.status, 0);
  EXPECT_EQ(look->setGestureGoal(0), 0);

  // A type with no jump gesture takes no jump.
  ZozazudidActor* small = make<ZozazudidActor>(8u << 24 | 2, owner);
  EXPECT_EQ(small->setJumpParameters(30), infantryNoGesture);
}

TEST_F(InfantryAppearance, OneJumpThenBackToGestureZero) {
  ZozazudidActor* look = soldier();
  ASSERT_EQ(look->setGesture(1), 0);
  ASSERT_EQ(look->setJumpParameters(40), 0);
  // 40 units over 4 frames at 8 a second.
  EXPECT_FLOAT_EQ(look->getVelocityMagnitude(), 80.0f);
  EXPECT_EQ(look->setGestureGoal(2), 0);
  // The jump's 4 frames last half a second, so three updates show frames 1 to 3 and the fourth
  // falls back to gesture 0, where the actor stays.
  std::vector<int32_t> shown, frames;
  for (int32_t i = 0; i < 6; ++i) {
    look->update();
    shown.push_back(look->getGesture());
    frames.push_back(look->currentFrame);
    if (i == 1) {
      // New parameters are refused in mid-jump, so the distance of the running jump cannot change
      // under it.
      EXPECT_EQ(look->setJumpParameters(10), infantryJumping);
    }
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{2, 2, 2, 0, 0, 0}));
  EXPECT_EQ(frames, (std::vector<int32_t>{1, 2, 3, 0, 0, 0}));
  EXPECT_EQ(look->jumping, 0);
  EXPECT_FLOAT_EQ(look->getVelocityMagnitude(), 0.0f);
}

TEST_F(InfantryAppearance, HalvedPercentageKeepsTheFrame) {
  ZozazudidActor* look = soldier();
  look->setGesture(1);
  look->update(); // frame -1 becomes 0
  look->update();
  look->update();
  ASSERT_EQ(look->currentFrame, 2);
  look->setVelocityPercentage(0.5f);
  EXPECT_EQ(look->currentFrame, 2);
  // At half speed a frame takes a quarter second: two updates.
  look->update();
  EXPECT_EQ(look->currentFrame, 2);
  look->update();
  EXPECT_EQ(look->currentFrame, 3);
  // Stopping and starting again never divides by zero or loses the count.
  look->setVelocityPercentage(0.0f);
  look->update();
  EXPECT_EQ(look->currentFrame, 3);
  look->setVelocityPercentage(1.0f);
  look->update();
  EXPECT_EQ(look->currentFrame, 0);
  // NaN is ignored and the percentage of 1 set before it stays.
  look->setVelocityPercentage(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(look->percentage, 1.0f);
}

TEST_F(InfantryAppearance, EmptyGesturesGiveNoSpeedAndNoStep) {
  // The three gestures have no frames, no rate, and neither, so each would put a zero into a frame
  // or speed division.
  ZozazudidActor* look = soldier({{0, 8, 8, 0, 5}, {4, 0, 8, 16}, {0, 0, 8, 32}});
  EXPECT_EQ(look->setJumpParameters(40), 0);
  EXPECT_FLOAT_EQ(look->getVelocityMagnitude(), 0.0f);
  look->setGesture(1);
  for (int32_t i = 0; i < 4; ++i)
    look->update();
  EXPECT_EQ(look->currentFrame, 0);
}

TEST_F(InfantryAppearance, PicturesByFacingAndZoom) {
  ZozazudidActor* look = soldier();
  look->setGesture(1);
  struct Case {
    float facing;
    int32_t zoom;
    int32_t picture;
  };
  // The picture is the gesture's first plus two per rotation, plus one when zoomed out. A rotation
  // covers 45 degrees and the facing is rounded down: -1 becomes 359, which gives rotation 7 and
  // picture 16 + 14, or 16 + 15 zoomed out.
  const Case cases[] = {
      {0, cameraFullZoom, 16},        {50, cameraFullZoom, 16 + 2},   {-1, cameraFullZoom, 16 + 14},
      {-170, cameraFullZoom, 16 + 8}, {359, cameraFullZoom, 16 + 14}, {50, cameraZoomedOut, 16 + 3},
      {-1, cameraZoomedOut, 16 + 15},
  };
  for (const Case& c : cases) {
    owner.face(c.facing);
    camera.zoom = c.zoom;
    // Without this the shapes of earlier cases would still be listed and the count of one would
    // fail.
    clearList();
    look->render(0);
    const std::vector<VFXElement*> shapes = shapeElements();
    ASSERT_EQ(shapes.size(), 1u) << c.facing;
    EXPECT_EQ(unittest::UnitWorld::pictureOf(shapes[0]), c.picture) << c.facing;
    EXPECT_EQ(shapes[0]->direct, 1);
    EXPECT_EQ(shapes[0]->frame, 0);
  }
}

TEST_F(InfantryAppearance, NoRotationsCountAsOne) {
  // With a rotation count of zero the facing must not choose a picture: -90 still gives the
  // gesture's first picture, 4.
  ZozazudidActor* look = soldier({{1, 8, 0, 4, 0}});
  owner.face(-90);
  look->render(0);
  ASSERT_EQ(shapeElements().size(), 1u);
  EXPECT_EQ(unittest::UnitWorld::pictureOf(shapeElements()[0]), 4);
}

TEST_F(InfantryAppearance, SortedGroupBracketsAndNoBars) {
  ZozazudidActor* look = soldier();
  owner.selected = 2;
  owner.alignment = -1;
  owner.attackers = 3;
  look->render(5);
  const std::vector<LineElement*> marks = lines();
  ASSERT_EQ(marks.size(), 7u);
  EXPECT_EQ(marks[0]->colour, 253);
  EXPECT_TRUE(bars().empty());
  owner.selected = 1;
  clearList();
  look->render(5);
  EXPECT_TRUE(bars().empty());
  // The group's depth is the depth passed to render less 100.
  EXPECT_EQ(drawList->currentGroup->depth, 5 - 100);
  EXPECT_EQ(drawList->currentGroup->sorted, 1);
}

} // namespace
