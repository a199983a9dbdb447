// The walking machine's controls and dynamics: control kinds, the turn limits of a frame, and
// the small questions the rest of the battlefield asks.

#include <gtest/gtest.h>

#include <cmath>

#include "VornFixture.h"
#include "app/MainLoop.h"
#include "units/VornDynamics.h"
#include "world/UnitControls.h"

namespace unitstest {
namespace {

class VornDynamicsTest : public VornTest {
protected:
  void SetUp() override {
    VornTest::SetUp();
    savedFrameLength = frameLength;
    frameLength = 0.1f;
  }
  void TearDown() override {
    frameLength = savedFrameLength;
    VornTest::TearDown();
  }
  // A light machine with its dynamics and an AI control.
  BattleVorn* drivenMachine() {
    BattleVorn* unit = bareMachine(sampleType(100));
    unit->dynamics = unit->getDynamicsType()->createInstance();
    unit->dynamics->init(unit->getDynamicsType(), unit);
    EXPECT_EQ(unit->setControl(2, 1, 0), 0);
    return unit;
  }
  float savedFrameLength = 0.0f;
};

TEST_F(VornDynamicsTest, SetControlMakesEachKindAndRefusesOthers) {
  BattleVorn* unit = bareMachine(sampleType(100));
  struct Case {
    uint32_t kind, data;
    int32_t expected, controlClass;
  };
  const Case cases[] = {
      {1, 1, 0, playerControlClass}, {2, UINT32_MAX, 0, aiControlClass},
      {3, 1, 0, netControlClass},    {0, 1, vornBadControlKind, 0},
      {4, 1, vornBadControlKind, 0}, {2, 0, vornBadControlData, 0},
      {2, 2, vornBadControlData, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(unit->setControl(c.kind, c.data, 0), c.expected) << c.kind << "/" << c.data;
    if (c.expected == 0) {
      ASSERT_NE(unit->control, nullptr);
      EXPECT_EQ(unit->control->getControlClass(), c.controlClass);
      ASSERT_NE(unit->controlData, nullptr);
      EXPECT_EQ(unit->controlData->getControlDataClass(), 1);
      EXPECT_EQ(unit->control->controlData, unit->controlData);
    }
  }
}

TEST_F(VornDynamicsTest, ControlDataResetKeepsTheThrottleAndBrakeStands) {
  VornControlData data;
  data.flagWord = 0xFF;
  data.throttle = 60;
  data.turn = 10;
  data.torsoTurn = -5;
  data.gestureRequest = 3;
  data.pivotFlag = 1;
  data.reset();
  EXPECT_EQ(data.flagWord, 0xF8u);
  EXPECT_EQ(data.throttle, 60);
  EXPECT_EQ(data.turn, 0);
  EXPECT_EQ(data.torsoTurn, 0);
  EXPECT_EQ(data.gestureRequest, -1);
  EXPECT_EQ(data.pivotFlag, 0);
  data.brake();
  EXPECT_EQ(data.gestureRequest, 1);
  EXPECT_EQ(data.throttle, 100);
}

TEST_F(VornDynamicsTest, TurnsStayWithinTheTypesLimits) {
  BattleVorn* unit = drivenMachine();
  auto* data = static_cast<VornControlData*>(unit->controlData);
  // Full torso turn: 90 degrees a second for 0.1 s, then held at the 60-degree limit.
  data->torsoTurn = 64;
  data->rightArmTurn = -64;
  for (int32_t frame = 0; frame < 5; ++frame)
    EXPECT_EQ(unit->dynamics->update(), 1);
  EXPECT_NEAR(unit->torsoYaw, 45.0f, 1e-3f);
  EXPECT_NEAR(unit->rightArmYaw, -20.0f, 1e-3f); // the arm limit
  for (int32_t frame = 0; frame < 5; ++frame)
    unit->dynamics->update();
  EXPECT_NEAR(unit->torsoYaw, 60.0f, 1e-3f);
  // A yaw already past the limit does not move further.
  unit->torsoYaw = 70.0f;
  unit->dynamics->update();
  EXPECT_FLOAT_EQ(unit->torsoYaw, 70.0f);

  // Half a body turn: 900 / 2 degrees a second for 0.1 s is 45 degrees; pivoting uses the
  // pivot rate (225).
  data->torsoTurn = data->rightArmTurn = 0;
  unit->setFrame(NULL_frame_of_ref);
  data->turn = 32;
  unit->dynamics->update();
  const frame_of_ref turned = unit->getFrame();
  EXPECT_NEAR(std::atan2(turned.i.y, turned.i.x) * 180.0 / M_PI, 45.0, 1e-3);
  unit->setFrame(NULL_frame_of_ref);
  data->pivotFlag = 1;
  unit->dynamics->update();
  EXPECT_NEAR(std::atan2(unit->getFrame().i.y, unit->getFrame().i.x) * 180.0 / M_PI, 11.25, 1e-3);
}

TEST_F(VornDynamicsTest, FacingAddsTheMountsTwist) {
  BattleVorn* unit = bareMachine(sampleType(100));
  unit->setFrame(NULL_frame_of_ref);
  unit->torsoYaw = 10.0f;
  unit->leftArmYaw = 5.0f;
  unit->rightArmYaw = -5.0f;
  const vector_3d point = unit->position + vector_3d(0.0f, 100.0f, 0.0f);
  const float body = unit->Mover::relFacingTo(point, -1);
  struct Case {
    int32_t location;
    float twist;
  };
  for (const Case c :
       {Case{vornHead, 10}, Case{vornRearRightTorso, 10}, Case{vornLeftArm, 15},
        Case{vornRightArm, 5}, Case{vornLeftLeg, 0}, Case{vornRightLeg, 0}, Case{-1, 0}}) {
    float expected = body + c.twist;
    if (expected > 180.0f)
      expected -= 360.0f;
    EXPECT_NEAR(unit->relFacingTo(point, c.location), expected, 1e-3f) << c.location;
  }
  // Until the sprite's hot spots are placed, every hot spot is the unit's position.
  unit->position = vector_3d(5.0f, 6.0f, 7.0f);
  EXPECT_FLOAT_EQ(unit->getPositionFromHS(3).x, 5.0f);
}

TEST_F(VornDynamicsTest, WeightClassAndSmallQuestions) {
  BattleVorn* unit = bareMachine(sampleType(100));
  // The sample rules: light below 35 tons, medium below 55, heavy below 75.
  struct Case {
    float tons;
    int32_t expected;
  };
  for (const Case c : {Case{30, 1}, Case{35, 2}, Case{55, 3}, Case{60, 3}, Case{75, 4}}) {
    unit->tonnage = c.tons;
    EXPECT_EQ(unit->getVornClass(), c.expected) << c.tons;
  }
  for (uint8_t legs : {0, 2, 3}) {
    unit->legStatus = legs;
    EXPECT_EQ(unit->isCrippled(), legs >= 2 ? 1 : 0);
    EXPECT_EQ(unit->canMove(), legs == 3 ? 0 : 1);
  }
  EXPECT_EQ(unit->canPowerUp(), 1);
  EXPECT_STREQ(unit->getIfaceName(), "No Name");
  vector_3d goal;
  EXPECT_EQ(unit->isJumping(&goal), 0);
  unit->startJump(vector_3d(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(unit->isJumping(&goal), 1);
  EXPECT_FLOAT_EQ(goal.y, 2.0f);
}

} // namespace
} // namespace unitstest
