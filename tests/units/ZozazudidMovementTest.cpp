// Infantry movement on the sample squads: the throttle a squad writes, turning on the spot,
// the path's states and steps, jumps over jump steps, the marine's wandering and the jump
// range the path search reads.

#include <gtest/gtest.h>

#include <cmath>

#include "ZozazudidMoveFixture.h"
#include "app/MainLoop.h"
#include "core/Random.h"
#include "render/Terrain.h"
#include "world/MoverRules.h"
#include "world/WorldState.h"

namespace unitstest {
namespace {

using worldtest::FakePilot;

class ZozazudidMovementTest : public ZozazudidMoveTest {
protected:
  void SetUp() override {
    ZozazudidMoveTest::SetUp();
    savedMargins[0] = MoveMarginOfError[0];
    savedMargins[1] = MoveMarginOfError[1];
    MoveMarginOfError[0] = MoveMarginOfError[1] = 10.0f;
  }
  void TearDown() override {
    MoveMarginOfError[0] = savedMargins[0];
    MoveMarginOfError[1] = savedMargins[1];
    ZozazudidMoveTest::TearDown();
  }

  float savedMargins[2] = {};
};

TEST_F(ZozazudidMovementTest, SampleTypesMakeSquadsWithTheTrooperSprite) {
  struct Case {
    int32_t type;
    int32_t jumpCapable;
  };
  for (const Case c : {Case{sampleJumpSquadType, 1}, Case{sampleMarineType, 0}}) {
    FakePilot pilot;
    Zozazudid* unit = squad(pilot, c.type);
    ASSERT_NE(unit, nullptr) << c.type;
    EXPECT_EQ(unit->jumpCapable, c.jumpCapable) << c.type;
    EXPECT_FLOAT_EQ(unit->revealDistance, 1000.0f) << c.type;
    ZozazudidActor* body = spriteOf(unit);
    ASSERT_NE(body, nullptr) << c.type;
    EXPECT_EQ(body->getAppearanceType()->typeId >> 24, 8u) << c.type;
    // Standing, walking and the jump.
    for (int32_t gesture = 0; gesture < 3; ++gesture)
      EXPECT_NE(body->tree->gesture(gesture), nullptr) << c.type << " gesture " << gesture;
  }
}

TEST_F(ZozazudidMovementTest, ControlSettingsWriteOnlyStandOrWalk) {
  struct Case {
    const char* what;
    int32_t status, throttle, minimum, maximum;
    int32_t written; // -1: left as it was (37)
    int32_t jumping;
  };
  const Case cases[] = {
      {"unchanged status writes nothing", -1, 100, -100, 100, -1, 0},
      {"stop", 0, 100, -100, 100, 0, 0},
      {"follow: walk", 1, 100, -100, 100, 100, 0},
      {"follow after the path chose reverse: walk forward", 1, -100, -100, 100, 100, 0},
      {"follow under a lower maximum", 1, 100, -100, 60, 60, 0},
      {"stop above a minimum", 0, 0, 20, 100, 20, 0},
  };
  for (const Case& c : cases) {
    FakePilot pilot;
    Zozazudid* unit = squad(pilot);
    ASSERT_NE(unit, nullptr);
    dataOf(unit)->throttle = 37;
    int32_t turn = 0, throttle = c.throttle, status = c.status;
    int32_t minimum = c.minimum, maximum = c.maximum;
    float angle = 0.0f;
    unit->setControlSettings(turn, throttle, angle, status, minimum, maximum);
    EXPECT_EQ(dataOf(unit)->throttle, c.written == -1 ? 37 : c.written) << c.what;
    EXPECT_EQ(unit->jumping, c.jumping) << c.what;
    delete unit;
    squads[--numSquads] = nullptr;
  }
}

TEST_F(ZozazudidMovementTest, ReverseStateWalksForwardWhileTurningByTheReverseAngle) {
  FakePilot pilot;
  Zozazudid* unit = squad(pilot);
  ASSERT_NE(unit, nullptr);
  // The step lies behind and 10 degrees to one side: backing toward it turns 10 degrees.
  layPath(pilot, {pointAt(unit, 170.0f, 100.0f)});
  pilot.moveOrders.moveState = pilot.moveOrders.moveStateGoal = moveReverse;
  int32_t turn = 0, throttle = 0, status = -1, newState = -1, minimum = -100, maximum = 100;
  float angle = 0.0f;
  EXPECT_EQ(unit->updateMovePath(turn, throttle, angle, status, newState, minimum, maximum), 0);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(throttle, -100);
  EXPECT_NEAR(angle, 10.0f, 0.01f);
  EXPECT_EQ(turn, static_cast<int32_t>(10.0f / 18.0f * 64.0f));
  unit->setControlSettings(turn, throttle, angle, status, minimum, maximum);
  EXPECT_EQ(dataOf(unit)->throttle, 100);
  EXPECT_EQ(dataOf(unit)->turn, turn);
  // The dynamics take the squad forward.
  ASSERT_EQ(unit->dynamics->update(), 1);
  EXPECT_GT(dynamicsOf(unit)->velocity, 0.0f);
}

TEST_F(ZozazudidMovementTest, PivotBeforeWalkingEndsWithinFifteenDegrees) {
  // The sample squad turns 180 degrees a second.
  struct Case {
    const char* what;
    float degrees, seconds;
    int32_t turning, turn, state;
  };
  const Case cases[] = {
      {"10 degrees: done", 10.0f, 0.1f, 0, 0, moveForward},
      {"20 degrees: a frame's 18", 20.0f, 0.1f, 1, -64, movePivotForward},
      {"-20 degrees: the other way", -20.0f, 0.1f, 1, 64, movePivotForward},
      {"20 degrees in a 2 s frame: the turn is capped at 180", 20.0f, 2.0f, 1, -7,
       movePivotForward},
      {"170 degrees: a frame's 18", 170.0f, 0.1f, 1, -64, movePivotForward},
      {"a frame of no length commands nothing", 20.0f, 0.0f, 1, 0, movePivotForward},
  };
  for (const Case& c : cases) {
    FakePilot pilot;
    Zozazudid* unit = squad(pilot);
    ASSERT_NE(unit, nullptr);
    frameLength = c.seconds;
    MovePath* path = layPath(pilot, {pointAt(unit, c.degrees, 100.0f)});
    path->numSteps = 0; // paused while the squad turns
    pilot.moveOrders.moveState = pilot.moveOrders.moveStateGoal = movePivotForward;
    dataOf(unit)->throttle = 100;
    EXPECT_EQ(unit->pivotTo(), c.turning) << c.what;
    EXPECT_EQ(dataOf(unit)->turn, c.turn) << c.what;
    EXPECT_EQ(pilot.moveOrders.moveState, c.state) << c.what;
    // Turning or done, the squad stood for it; done, the path goes on.
    EXPECT_EQ(dataOf(unit)->throttle, 0) << c.what;
    EXPECT_EQ(spriteOf(unit)->gestureGoal, 0) << c.what;
    EXPECT_EQ(path->numSteps, c.turning != 0 ? 0 : 1) << c.what;
    delete unit;
    squads[--numSquads] = nullptr;
  }
}

TEST_F(ZozazudidMovementTest, PivotToFaceTheTargetOrGiveUp) {
  FakePilot pilot;
  Zozazudid* unit = squad(pilot);
  ASSERT_NE(unit, nullptr);
  MovePath* path = layPath(pilot, {pointAt(unit, 0.0f, 100.0f)});
  path->numSteps = 0;
  _MoveOrders& orders = pilot.moveOrders;
  const float savedArc = FireArc[2];
  FireArc[2] = 30.0f;

  // No target and no attack point: forward again, the path resumes.
  orders.moveState = orders.moveStateGoal = movePivotToFace;
  EXPECT_EQ(unit->pivotTo(), 0);
  EXPECT_EQ(orders.moveStateGoal, moveForward);
  EXPECT_EQ(path->numSteps, 1);

  // An attack point far to the side: the squad turns toward it.
  orders.moveStateGoal = movePivotToFace;
  pilot.curTacOrder.code = attackPointOrder;
  pilot.curTacOrder.attackParams.targetPoint = pointAt(unit, 120.0f, 300.0f);
  EXPECT_EQ(unit->pivotTo(), 1);
  EXPECT_EQ(dataOf(unit)->turn, -64);
  // Within the fire arc it is done.
  pilot.curTacOrder.attackParams.targetPoint = pointAt(unit, 0.0f, 300.0f);
  EXPECT_EQ(unit->pivotTo(), 0);
  EXPECT_EQ(orders.moveStateGoal, moveForward);

  // A state of the goal's asking: forward with a pivot goal starts the pivot.
  orders.moveState = moveForward;
  orders.moveStateGoal = movePivotForward;
  unit->pivotTo();
  EXPECT_EQ(orders.moveState, movePivotForward);
  FireArc[2] = savedArc;
}

TEST_F(ZozazudidMovementTest, MisalignedStatesPauseThePathForAPivot) {
  struct Case {
    int32_t state, goal;
    int32_t newState; // -1: no change, the path not paused
  };
  const Case cases[] = {
      {moveForward, moveReverse, movePivotReverse},
      {moveForward, movePivotForward, movePivotForward},
      {moveForward, movePivotReverse, movePivotReverse},
      {moveForward, movePivotToFace, moveForward},
      {moveReverse, moveForward, movePivotForward},
      {moveReverse, movePivotForward, movePivotForward},
      {moveReverse, movePivotReverse, movePivotReverse},
      {moveReverse, movePivotToFace, moveForward},
      {movePivotForward, moveForward, movePivotForward},
      {movePivotForward, moveReverse, movePivotReverse},
      {movePivotToFace, movePivotReverse, movePivotReverse},
      {movePivotToFace, movePivotForward, movePivotForward},
      {movePivotToFace, movePivotToFace, -1},
  };
  for (const Case& c : cases) {
    FakePilot pilot;
    Zozazudid* unit = squad(pilot);
    ASSERT_NE(unit, nullptr);
    MovePath* path = layPath(pilot, {pointAt(unit, 30.0f, 100.0f)});
    pilot.moveOrders.moveState = c.state;
    pilot.moveOrders.moveStateGoal = c.goal;
    int32_t turn = 0, throttle = 0, status = -1, newState = -1, minimum = -100, maximum = 100;
    float angle = 0.0f;
    EXPECT_EQ(unit->updateMovePath(turn, throttle, angle, status, newState, minimum, maximum), 0);
    EXPECT_EQ(newState, c.newState) << c.state << " " << c.goal;
    EXPECT_EQ(path->numSteps, c.newState == -1 ? 1 : 0) << c.state << " " << c.goal;
    EXPECT_EQ(turn, 0) << c.state << " " << c.goal;
    delete unit;
    squads[--numSquads] = nullptr;
  }
}

TEST_F(ZozazudidMovementTest, MoveStateGoalIsForwardButForATurnAskedWhileStanding) {
  struct Case {
    int32_t goal;
    bool steps;
    int32_t after;
  };
  const Case cases[] = {
      {movePivotForward, false, movePivotForward},
      {movePivotToFace, false, movePivotToFace},
      {movePivotReverse, false, moveForward},
      {moveReverse, false, moveForward},
      {movePivotForward, true, moveForward},
      {movePivotToFace, true, moveForward},
      {moveReverse, true, moveForward},
  };
  FakePilot pilot;
  Zozazudid* unit = squad(pilot);
  ASSERT_NE(unit, nullptr);
  MovePath* path = layPath(pilot, {pointAt(unit, 0.0f, 100.0f)});
  for (const Case& c : cases) {
    path->numSteps = c.steps ? 1 : 0;
    pilot.moveOrders.moveStateGoal = c.goal;
    unit->updateMoveStateGoal();
    EXPECT_EQ(pilot.moveOrders.moveStateGoal, c.after) << c.goal << " " << c.steps;
  }
}

TEST_F(ZozazudidMovementTest, StepsAdvanceWithinTheMarginAndTheEndClearsThePath) {
  FakePilot pilot;
  Zozazudid* unit = squad(pilot);
  ASSERT_NE(unit, nullptr);
  // A walk toward a step off to the side steers at most a frame's turn.
  MovePath* path = layPath(pilot, {pointAt(unit, 0.0f, 5.0f), pointAt(unit, 40.0f, 100.0f)});
  int32_t turn = 0, throttle = 0, status = -1, newState = -1, minimum = -100, maximum = 100;
  float angle = 0.0f;
  EXPECT_EQ(unit->updateMovePath(turn, throttle, angle, status, newState, minimum, maximum), 0);
  EXPECT_EQ(path->curStep, 1);
  EXPECT_FLOAT_EQ(pilot.moveOrders.stepTime, scenarioTime);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(throttle, 100);
  EXPECT_FLOAT_EQ(angle, -18.0f);
  EXPECT_EQ(turn, -64);

  // Within 5 degrees the squad walks straight on.
  turn = 0;
  path->stepList[1].destination = pointAt(unit, 4.0f, 100.0f);
  unit->updateMovePath(turn, throttle, angle, status, newState, minimum, maximum);
  EXPECT_EQ(turn, 0);
  EXPECT_FLOAT_EQ(angle, 0.0f);

  // The last step reached: the end counts, the path is cleared, and without a way point the
  // move orders go.
  unit->position = path->stepList[1].destination;
  EXPECT_EQ(unit->updateMovePath(turn, throttle, angle, status, newState, minimum, maximum), 1);
  EXPECT_EQ(path->numStepsWhenNotPaused, 0);
  unit->setNextMovePath(throttle, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(pilot.moveOrderClears, 1);

  // A long route with legs left does not end at the leg's end.
  layPath(pilot, {unit->position});
  pilot.moveOrders.pathType = longPathType;
  pilot.moveOrders.numLegs = 3;
  pilot.moveOrders.curLeg = 1;
  EXPECT_EQ(unit->updateMovePath(turn, throttle, angle, status, newState, minimum, maximum), 0);

  // No steps: stop.
  layPath(pilot, {});
  status = -1;
  EXPECT_EQ(unit->updateMovePath(turn, throttle, angle, status, newState, minimum, maximum), 0);
  EXPECT_EQ(status, 0);
}

float flatDistance(const vector_3d& a, const vector_3d& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// Runs the squad's frames until the jump under way ends (or a limit); the frames it took.
int32_t framesUntilLanded(Zozazudid* unit, bool& leftTheGrid) {
  int32_t frames = 0;
  leftTheGrid = false;
  do {
    ++turn;
    scenarioTime += frameLength;
    unit->update();
    leftTheGrid = leftTheGrid || unit->collisionFlag == 0;
  } while (unit->jumping != 0 && ++frames < 100);
  return frames;
}

TEST_F(ZozazudidMovementTest, AJumpStepStopsJumpsLandsOnItsCellAndTheWalkGoesOn) {
  for (const float scale : {1.0f, 3.34f}) {
    SCOPED_TRACE(scale);
    worldUnitsPerMeter = scale;
    metersPerWorldUnit = 1.0f / scale;
    FakePilot pilot;
    Zozazudid* unit = squad(pilot);
    ASSERT_NE(unit, nullptr);
    camera.position = unit->position;
    // Walk 30 m, jump 150 m over whatever lies between, walk on 40 m.
    const vector_3d walkTo = pointAt(unit, 0.0f, 30.0f * scale);
    const vector_3d landing = pointAt(unit, 0.0f, 180.0f * scale);
    const vector_3d after = pointAt(unit, 0.0f, 220.0f * scale);
    MovePath* path = layPath(pilot, {walkTo, landing, after});
    path->stepList[1].direction = 9;

    // The squad walks to the first step.
    int32_t frames = 0;
    vector_3d takeOff;
    while (unit->jumping == 0 && frames++ < 500) {
      takeOff = unit->position;
      frame(unit);
    }
    ASSERT_EQ(unit->jumping, 1);
    EXPECT_EQ(path->curStep, 1);
    EXPECT_EQ(path->numSteps, 0) << "paused over the jump";
    EXPECT_EQ(dataOf(unit)->throttle, 0) << "it stops to jump";
    EXPECT_LT(flatDistance(takeOff, walkTo) / scale, 10.0f);
    // It takes off in that frame.
    EXPECT_EQ(unit->collisionFlag, 0);
    EXPECT_FLOAT_EQ(unit->jumpGoal.x, landing.x);
    EXPECT_FLOAT_EQ(unit->jumpGoal.y, landing.y);

    bool leftTheGrid = false;
    framesUntilLanded(unit, leftTheGrid);
    EXPECT_TRUE(leftTheGrid);
    ASSERT_EQ(unit->jumping, 0);
    // Lands on the step's point.
    EXPECT_LT(unit->distanceFrom(landing), 1.0f);
    EXPECT_EQ(path->curStep, 2);
    EXPECT_EQ(path->numSteps, 3) << "resumed";
    // The landing point, before the first step of the walk on.
    EXPECT_LT(unit->distanceFrom(unit->lastValidPosition), 1.0f);

    // And walks on to the last step.
    frames = 0;
    while (pilot.moveOrderClears == 0 && frames++ < 1000)
      frame(unit);
    EXPECT_EQ(pilot.moveOrderClears, 1);
    EXPECT_LT(unit->distanceFrom(after), 10.0f);
    EXPECT_EQ(unit->collisionFlag, 1);
  }
}

// A battle's frames and the sample trooper's jump gesture as they are: at 15 frames a second
// and 3.34 world units a metre, a squad taking off from a stand lands on its jump step's point,
// also one that lies to a side and that it turns toward in the air; one too far to a side to
// turn to in the jump's time it faces on the spot before it jumps.
TEST_F(ZozazudidMovementTest, AJumpLandsOnItsPointAtTheBattlesFrameAndScale) {
  frameLength = 1.0f / 15.0f;
  worldUnitsPerMeter = 3.34f;
  metersPerWorldUnit = 1.0f / 3.34f;
  for (const float degrees : {0.0f, 20.0f, -35.0f, 60.0f, -90.0f}) {
    for (const float meters : {30.0f, 45.0f, 100.0f}) {
      SCOPED_TRACE(testing::Message() << degrees << " degrees, " << meters << " m");
      FakePilot pilot;
      Zozazudid* unit = squad(pilot);
      ASSERT_NE(unit, nullptr);
      camera.position = unit->position;
      const vector_3d landing = pointAt(unit, degrees, meters * worldUnitsPerMeter);
      MovePath* path = layPath(pilot, {landing, pointAt(unit, degrees, 400.0f)});
      path->stepList[0].direction = 9;
      int32_t frames = 0;
      while (unit->jumping == 0 && frames++ < 20)
        frame(unit);
      ASSERT_EQ(unit->jumping, 1);
      if (std::fabs(degrees) <= 60.0f)
        EXPECT_EQ(frames, 1) << "it jumps at once";
      else
        EXPECT_GT(frames, 2) << "it turns first";
      bool leftTheGrid = false;
      const int32_t inAir = framesUntilLanded(unit, leftTheGrid);
      ASSERT_EQ(unit->jumping, 0);
      EXPECT_GT(inAir, 5);
      EXPECT_LT(flatDistance(unit->position, landing), MoveMarginOfError[1]);
      // The squad goes before its pilot: the fixture holds no more than eight.
      delete squads[--numSquads];
      squads[numSquads] = nullptr;
    }
  }
}

TEST_F(ZozazudidMovementTest, AJumpOrderJumpsToItsFirstWayPoint) {
  FakePilot pilot;
  Zozazudid* unit = squad(pilot);
  ASSERT_NE(unit, nullptr);
  camera.position = unit->position;
  const vector_3d goal = pointAt(unit, 10.0f, 120.0f);
  pilot.curTacOrder.code = jumpToPointOrder;
  pilot.curTacOrder.setWayPoint(0, goal);
  frame(unit);
  EXPECT_EQ(unit->jumping, 1);
  EXPECT_FLOAT_EQ(unit->jumpGoal.x, goal.x);
  vector_3d told;
  EXPECT_EQ(unit->isJumping(&told), 1);
  EXPECT_FLOAT_EQ(told.y, goal.y);
  EXPECT_EQ(unit->canFireWeapons(), 0);
  pilot.curTacOrder.code = noOrder;
  bool leftTheGrid = false;
  framesUntilLanded(unit, leftTheGrid);
  EXPECT_EQ(unit->jumping, 0);
  // Steering in the air brings it onto the point.
  EXPECT_LT(unit->distanceFrom(goal), 12.0f);
}

TEST_F(ZozazudidMovementTest, AJumpWaitingToStartIsRequestedThroughTheControlData) {
  FakePilot pilot;
  Zozazudid* unit = squad(pilot);
  ASSERT_NE(unit, nullptr);
  unit->jumpGoal = pointAt(unit, 0.0f, 90.0f);
  unit->jumping = 1;
  ASSERT_EQ(spriteOf(unit)->setJumpParameters(90.0f), 0);
  dataOf(unit)->throttle = 100;
  EXPECT_EQ(unit->updateJump(), 1);
  EXPECT_EQ(dataOf(unit)->jumpRequest, 1);
  EXPECT_NEAR(dataOf(unit)->jumpSpeed, 90.0f, 0.01f);
  EXPECT_EQ(dataOf(unit)->throttle, 0);

  // In the air, 90 degrees off: the most a second allows at one frame, the squad's 180.
  spriteOf(unit)->update();
  ASSERT_EQ(spriteOf(unit)->inAir(), 1);
  unit->jumpGoal = pointAt(unit, 90.0f, 90.0f);
  EXPECT_EQ(unit->updateJump(), 1);
  EXPECT_EQ(dataOf(unit)->turn, -64);
  // Within 5 degrees it flies straight.
  dataOf(unit)->turn = 0;
  unit->jumpGoal = pointAt(unit, 4.0f, 90.0f);
  unit->updateJump();
  EXPECT_EQ(dataOf(unit)->turn, 0);
  // A frame of no length commands nothing.
  unit->jumpGoal = pointAt(unit, 90.0f, 90.0f);
  frameLength = 0.0f;
  EXPECT_EQ(unit->updateJump(), 1);
  EXPECT_EQ(dataOf(unit)->turn, 0);
}

TEST_F(ZozazudidMovementTest, AnIdleMarineGetsANewMoveOrderEveryFrameItsPathIsEmpty) {
  FakePilot pilot;
  Zozazudid* marine = squad(pilot, sampleMarineType, vector_3d(100.0f, -50.0f, 7.0f));
  ASSERT_NE(marine, nullptr);
  seedRandom(1234);
  for (int32_t i = 0; i < 3; ++i)
    marine->updateMovement();
  ASSERT_EQ(pilot.orders, (std::vector<int32_t>{2, 2, 2}));
  EXPECT_LT(std::fabs(pilot.lastGoal.x - 100.0f), 200.0f);
  EXPECT_LT(std::fabs(pilot.lastGoal.y + 50.0f), 200.0f);
  EXPECT_FLOAT_EQ(pilot.lastGoal.z, 7.0f);

  // With steps to walk it goes on walking; jump infantry never wanders.
  layPath(pilot, {pointAt(marine, 0.0f, 100.0f)});
  marine->updateMovement();
  EXPECT_EQ(pilot.orders.size(), 3u);
  FakePilot other;
  Zozazudid* squadUnit = squad(other);
  ASSERT_NE(squadUnit, nullptr);
  squadUnit->updateMovement();
  EXPECT_TRUE(other.orders.empty());
}

TEST_F(ZozazudidMovementTest, RequestsAndStatesTakeTheFrame) {
  FakePilot pilot;
  Zozazudid* unit = squad(pilot);
  ASSERT_NE(unit, nullptr);
  layPath(pilot, {pointAt(unit, 0.0f, 100.0f)});
  dataOf(unit)->throttle = 100;
  unit->shutDownRequest = unit->disableFlag = 1;
  unit->updateMovement();
  EXPECT_EQ(unit->shutDownRequest, 0);
  EXPECT_EQ(unit->disableFlag, 0);
  EXPECT_EQ(dataOf(unit)->throttle, 0);
  EXPECT_EQ(spriteOf(unit)->gestureGoal, 0);

  for (const int32_t state : {moverDisabled, moverPoweringDown, moverPoweredDown}) {
    unit->status = state;
    dataOf(unit)->throttle = 37;
    unit->updateMovement();
    EXPECT_EQ(dataOf(unit)->throttle, 37) << state;
  }
  unit->status = moverNormal;
  unit->setCaptured();
  unit->updateMovement();
  EXPECT_EQ(dataOf(unit)->throttle, 37);
  unit->clearCaptured();
  unit->updateMovement();
  EXPECT_EQ(dataOf(unit)->throttle, 100);
}

TEST_F(ZozazudidMovementTest, JumpRangeOfJumpInfantryAndOfMarines) {
  for (const float scale : {1.0f, 3.34f}) {
    worldUnitsPerMeter = scale;
    metersPerWorldUnit = 1.0f / scale;
    FakePilot pilot;
    Zozazudid* unit = squad(pilot);
    ASSERT_NE(unit, nullptr);
    int32_t cells = -7, cost = -7;
    EXPECT_FLOAT_EQ(unit->getJumpRange(&cells, &cost),
                    metersPerWorldUnit * Terrain::metersPerVertex);
    EXPECT_EQ(cells, 32);
    EXPECT_EQ(cost, 20);
    EXPECT_GT(unit->getJumpRange(nullptr, nullptr), 0.0f);

    FakePilot crew;
    Zozazudid* marine = squad(crew, sampleMarineType);
    ASSERT_NE(marine, nullptr);
    cells = cost = -7;
    EXPECT_FLOAT_EQ(marine->getJumpRange(&cells, &cost), 0.0f);
    EXPECT_EQ(cells, -7);
    EXPECT_EQ(cost, -7);
  }
}

} // namespace
} // namespace unitstest
