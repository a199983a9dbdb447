// Infantry controls and dynamics: which control a squad takes, what the control data keeps,
// and how the dynamics turn the squad and bring its speed to the throttle's.

#include <gtest/gtest.h>

#include <cmath>

#include "ZozazudidFixture.h"
#include "app/MainLoop.h"
#include "units/ZozazudidDynamics.h"
#include "world/UnitControls.h"

namespace unitstest {
namespace {

class ZozazudidDynamicsTest : public ZozazudidTest {
protected:
  void SetUp() override {
    ZozazudidTest::SetUp();
    savedFrameLength = frameLength;
    frameLength = 0.5f;
  }
  void TearDown() override {
    frameLength = savedFrameLength;
    ZozazudidTest::TearDown();
  }

  // A squad of the jump type with its dynamics and an AI control.
  Zozazudid* movingSquad() {
    ZozazudidType* type = squadType(sampleJumpSquadType);
    Zozazudid* squad = bareSquad(type);
    squad->dynamics = type->dynamicsType->createInstance();
    squad->dynamics->init(type->dynamicsType, squad);
    EXPECT_EQ(squad->setControl(2, 3, -1), 0);
    return squad;
  }

  float savedFrameLength = 0.0f;
};

TEST_F(ZozazudidDynamicsTest, SetControlTakesTheKindsItKnows) {
  Zozazudid* squad = bareSquad(squadType(sampleJumpSquadType));
  struct Case {
    const char* what;
    uint32_t control, data;
    int32_t expected;
    int32_t controlClass; // afterwards; 0 none
  };
  const Case cases[] = {
      {"keeping a control the squad does not have", 3, 3, zozazudidBadControlKind, 0},
      {"the player's", 1, 3, 0, playerControlClass},
      {"the AI's", 2, 3, 0, aiControlClass},
      {"keeping the present one", 3, 3, 0, aiControlClass},
      {"a network control", 4, 3, zozazudidBadControlKind, aiControlClass},
      {"no control", 0, 3, zozazudidBadControlKind, aiControlClass},
      {"walking machine data", 1, 1, zozazudidBadControlData, aiControlClass},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(squad->setControl(c.control, c.data, -1), c.expected) << c.what;
    EXPECT_EQ(squad->control != nullptr ? squad->control->getControlClass() : 0, c.controlClass)
        << c.what;
    if (squad->control != nullptr) {
      ASSERT_NE(squad->zozazudidControlData(), nullptr) << c.what;
      EXPECT_EQ(squad->control->controlData, squad->controlData) << c.what;
    }
  }
}

TEST_F(ZozazudidDynamicsTest, ControlDataResetKeepsThrottleAndJumpSpeed) {
  ZozazudidControlData data;
  EXPECT_EQ(data.spare, -1);
  data.throttle = 100;
  data.turn = -20;
  data.setJumpCommand(1, 30.0f);
  data.spare = 7;
  data.reset();
  EXPECT_EQ(data.throttle, 100);
  EXPECT_FLOAT_EQ(data.jumpSpeed, 30.0f);
  EXPECT_EQ(data.jumpRequest, 0);
  EXPECT_EQ(data.turn, 0);
  EXPECT_EQ(data.spare, -1);
  EXPECT_EQ(*data.commandByte(0), 100);
  EXPECT_EQ(data.commandByte(2), nullptr);
}

TEST_F(ZozazudidDynamicsTest, OnlyWalkAndStandThrottlesAreKept) {
  // maxVelocity 3.5, maxAccel 2, half-second frames: a step of 1 a frame toward the target.
  struct Case {
    int8_t throttle;
    int8_t kept;
    float speeds[4];
  };
  const Case cases[] = {
      {100, 100, {1.0f, 2.0f, 3.0f, 3.5f}},
      {50, 0, {0.0f, 0.0f, 0.0f, 0.0f}},
      {-100, 0, {0.0f, 0.0f, 0.0f, 0.0f}},
      {0, 0, {0.0f, 0.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    Zozazudid* squad = movingSquad();
    squad->zozazudidControlData()->throttle = c.throttle;
    for (float expected : c.speeds) {
      EXPECT_EQ(squad->dynamics->update(), 1);
      EXPECT_FLOAT_EQ(squad->dynamics->getVelocity(), expected) << int32_t{c.throttle};
    }
    EXPECT_EQ(squad->getThrottle(), c.kept) << int32_t{c.throttle};
  }

  // Standing again slows the squad at the same rate, and stops it exactly.
  Zozazudid* squad = movingSquad();
  auto* dynamics = static_cast<ZozazudidDynamics*>(squad->dynamics);
  dynamics->velocity = 2.5f;
  for (float expected : {1.5f, 0.5f, 0.0f, 0.0f}) {
    dynamics->update();
    EXPECT_FLOAT_EQ(dynamics->velocity, expected);
  }
}

TEST_F(ZozazudidDynamicsTest, TurnIsSixtyFourthsOfTheYawRate) {
  // Yaw rate 180 a second over half a second: a full turn command is 90 degrees.
  struct Case {
    int8_t turn;
    float degrees;
  };
  for (const Case c : {Case{64, 90.0f}, Case{32, 45.0f}, Case{-64, -90.0f}, Case{0, 0.0f}}) {
    Zozazudid* squad = movingSquad();
    squad->zozazudidControlData()->turn = c.turn;
    squad->dynamics->update();
    const frame_of_ref frame = squad->getFrame();
    // A positive angle turns the first axis toward the second.
    const float radians = c.degrees * static_cast<float>(M_PI) / 180.0f;
    EXPECT_NEAR(frame.i.x, std::cos(radians), 1e-5f) << int32_t{c.turn};
    EXPECT_NEAR(frame.i.y, std::sin(radians), 1e-5f) << int32_t{c.turn};
  }
}

} // namespace
} // namespace unitstest
