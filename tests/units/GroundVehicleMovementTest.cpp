// Ground vehicle movement: pivots toward the step or the target, forward or reverse with its
// latch, the turret's aim, the convoy wait, throttle limits, the frame's requests, the move
// record, and a drive along a short path on the sample map.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "GroundVehicleMoveFixture.h"
#include "app/MainLoop.h"
#include "units/GroundVehicleMoveThrottle.h"
#include "world/Mines.h"
#include "world/MoveChunk.h"
#include "world/MoverGroup.h"
#include "world/MoverRules.h"
#include "world/ObjectQueue.h"
#include "world/ScenarioMap.h"
#include "world/StaticCollision.h"
#include "world/WorldState.h"

namespace unitstest {
namespace {

using worldtest::FakePilot;

constexpr float noTarget = 999.0f;

class GroundVehicleMovementTest : public GroundVehicleMoveTest {
protected:
  // Aims the pilot's attack at the point at hull facing `degrees` (noTarget: no target).
  void aimAt(FakePilot& pilot, GroundVehicle* unit, float degrees) {
    if (degrees == noTarget) {
      pilot.curTacOrder.code = noOrder;
      return;
    }
    pilot.curTacOrder.code = attackPointOrder;
    pilot.curTacOrder.attackParams.targetPoint = pointAt(unit, degrees, 800.0f);
  }

  FakePilot pilot;
};

TEST_F(GroundVehicleMovementTest, PivotBeforeMovingForward) {
  struct Case {
    float stepFacing, targetFacing;
    int32_t run;
    float frame;
    int32_t pivots, stateAfter, turn, direction;
  };
  // The tank pivots at 180 degrees a second (18 a frame of 0.1 s, 180 a frame of 1 s).
  const Case cases[] = {
      {40.0f, noTarget, 0, 0.1f, 0, moveForward, 0, 255},
      {-40.0f, noTarget, 0, 0.1f, 0, moveForward, 0, 255},
      {50.0f, noTarget, 0, 0.1f, 1, movePivotForward, -64, 255},
      {-50.0f, noTarget, 0, 0.1f, 1, movePivotForward, 64, 255},
      // 50 degrees in a frame that may turn 90: -50 / 90 of the full command.
      {50.0f, noTarget, 0, 0.5f, 1, movePivotForward, -35, 255},
      // A target on the left fixes direction 0: 190 degrees the long way, not -170.
      {170.0f, -60.0f, 0, 1.0f, 1, movePivotForward, 64, 0},
      {-100.0f, -60.0f, 0, 1.0f, 1, movePivotForward, 35, 0},
      // On the right, direction 1: -170.
      {170.0f, 60.0f, 0, 1.0f, 1, movePivotForward, -60, 1},
      {-100.0f, 60.0f, 0, 1.0f, 1, movePivotForward, -64, 1},
      // Running takes the short way and chooses no direction.
      {170.0f, -60.0f, 1, 1.0f, 1, movePivotForward, -60, 255},
      // A frame of no length commands nothing, though the vehicle still pivots.
      {90.0f, noTarget, 0, 0.0f, 1, movePivotForward, 0, 255},
  };
  for (const Case& c : cases) {
    FakePilot driverPilot;
    GroundVehicle* unit = driver(driverPilot);
    ASSERT_NE(unit, nullptr);
    frameLength = c.frame;
    layPath(driverPilot, {pointAt(unit, c.stepFacing, 500.0f)});
    aimAt(driverPilot, unit, c.targetFacing);
    driverPilot.moveOrders.run = c.run;
    driverPilot.moveOrders.moveState = movePivotForward;
    driverPilot.moveOrders.moveStateGoal = moveForward;
    driverPilot.moveOrders.directionLatch = 1;
    driverPilot.pausePath();
    dataOf(unit)->throttle = 80;
    const std::string label = std::to_string(c.stepFacing) + " " + std::to_string(c.frame);
    EXPECT_EQ(unit->pivotTo(), c.pivots) << label;
    EXPECT_EQ(driverPilot.moveOrders.moveState, c.stateAfter) << label;
    EXPECT_EQ(dataOf(unit)->turn, c.turn) << label;
    EXPECT_EQ(dataOf(unit)->pivot, c.pivots) << label;
    EXPECT_EQ(unit->pivotDirection, c.direction) << label;
    // Pivoting stands still; an ended pivot clears the latch and lets the path go on.
    EXPECT_EQ(dataOf(unit)->throttle, 0) << label;
    if (c.pivots == 0) {
      EXPECT_EQ(driverPilot.moveOrders.directionLatch, 0) << label;
      EXPECT_EQ(driverPilot.movePath->numSteps, 1) << label;
    } else {
      EXPECT_EQ(driverPilot.movePath->numSteps, 0) << label;
    }
  }
}

TEST_F(GroundVehicleMovementTest, PivotKeepsItsDirectionUntilItEnds) {
  GroundVehicle* unit = driver(pilot);
  ASSERT_NE(unit, nullptr);
  frameLength = 1.0f;
  layPath(pilot, {pointAt(unit, 170.0f, 500.0f)});
  aimAt(pilot, unit, -60.0f);
  pilot.moveOrders.moveState = movePivotForward;
  ASSERT_EQ(unit->pivotTo(), 1);
  EXPECT_EQ(unit->pivotDirection, 0);
  // The target moves to the right: the turn goes on the way it started.
  aimAt(pilot, unit, 60.0f);
  dataOf(unit)->reset();
  ASSERT_EQ(unit->pivotTo(), 1);
  EXPECT_EQ(unit->pivotDirection, 0);
  EXPECT_GT(dataOf(unit)->turn, 0);
  // The step comes within 45 degrees: the pivot ends and the direction is undecided again.
  pilot.movePath->setDestination(0, pointAt(unit, 30.0f, 500.0f));
  EXPECT_EQ(unit->pivotTo(), 0);
  EXPECT_EQ(unit->pivotDirection, 255);
  EXPECT_EQ(pilot.moveOrders.moveState, moveForward);
}

TEST_F(GroundVehicleMovementTest, PivotBeforeReversingAndToFace) {
  struct Case {
    int32_t state, goal;
    float stepFacing, targetFacing;
    int32_t pivots, stateAfter, goalAfter, turn;
  };
  // Frames of 1 s: the tank may pivot 180 degrees in one.
  const Case cases[] = {
      {movePivotReverse, moveReverse, 140.0f, noTarget, 0, moveReverse, moveReverse, 0},
      {movePivotReverse, moveReverse, -140.0f, noTarget, 0, moveReverse, moveReverse, 0},
      {movePivotReverse, moveReverse, 90.0f, noTarget, 1, movePivotReverse, moveReverse, 32},
      {movePivotReverse, moveReverse, -90.0f, noTarget, 1, movePivotReverse, moveReverse, -32},
      // A target on the left (direction 0) turns the back the long way.
      {movePivotReverse, moveReverse, -90.0f, -30.0f, 1, movePivotReverse, moveReverse, 64},
      // With the pivot as the goal the vehicle ends facing away and goes forward.
      {movePivotReverse, movePivotReverse, 140.0f, noTarget, 0, movePivotReverse, moveForward, 0},
      {movePivotReverse, moveForward, 90.0f, noTarget, 0, moveForward, moveForward, 0},
      // Facing the target: outside the vehicles' fire arc (60 either side) it turns toward it.
      {movePivotToFace, movePivotToFace, 0.0f, 150.0f, 1, movePivotToFace, movePivotToFace, -53},
      {movePivotToFace, movePivotToFace, 0.0f, 65.0f, 1, movePivotToFace, movePivotToFace, -23},
      {movePivotToFace, movePivotToFace, 0.0f, -55.0f, 0, movePivotToFace, moveForward, 0},
      {movePivotToFace, movePivotToFace, 0.0f, noTarget, 0, movePivotToFace, moveForward, 0},
      {movePivotToFace, moveForward, 0.0f, 150.0f, 0, moveForward, moveForward, 0},
      // A forward state takes a pivot goal as its state.
      {moveForward, movePivotToFace, 0.0f, 150.0f, 0, movePivotToFace, movePivotToFace, 0},
  };
  frameLength = 1.0f;
  for (const Case& c : cases) {
    FakePilot driverPilot;
    GroundVehicle* unit = driver(driverPilot);
    ASSERT_NE(unit, nullptr);
    layPath(driverPilot, {pointAt(unit, c.stepFacing, 500.0f)});
    aimAt(driverPilot, unit, c.targetFacing);
    driverPilot.moveOrders.moveState = c.state;
    driverPilot.moveOrders.moveStateGoal = c.goal;
    const std::string label = std::to_string(c.state) + " " + std::to_string(c.stepFacing);
    EXPECT_EQ(unit->pivotTo(), c.pivots) << label;
    EXPECT_EQ(driverPilot.moveOrders.moveState, c.stateAfter) << label;
    EXPECT_EQ(driverPilot.moveOrders.moveStateGoal, c.goalAfter) << label;
    EXPECT_EQ(dataOf(unit)->turn, c.turn) << label;
  }
}

TEST_F(GroundVehicleMovementTest, ReverseOnceUntilAPivotEnds) {
  GroundVehicle* unit = driver(pilot);
  ASSERT_NE(unit, nullptr);
  limitsOf(unit)->maxTurretYaw = 90;
  // The path runs straight ahead, the target 120 degrees off it.
  MovePath* path = layPath(pilot, {pointAt(unit, 0.0f, 500.0f)});
  aimAt(pilot, unit, 120.0f);
  unit->updateMoveStateGoal();
  EXPECT_EQ(pilot.moveOrders.moveStateGoal, moveReverse);
  EXPECT_EQ(pilot.moveOrders.directionLatch, 1);
  // The target swings back in front: the latch holds the reverse.
  aimAt(pilot, unit, 30.0f);
  unit->updateMoveStateGoal();
  EXPECT_EQ(pilot.moveOrders.moveStateGoal, moveReverse);
  // A pivot that ends (here the one before reversing, with its step behind) clears the latch.
  path->setDestination(0, pointAt(unit, 170.0f, 500.0f));
  pilot.moveOrders.moveState = movePivotReverse;
  EXPECT_EQ(unit->pivotTo(), 0);
  EXPECT_EQ(pilot.moveOrders.moveState, moveReverse);
  EXPECT_EQ(pilot.moveOrders.directionLatch, 0);
  // Now the target 30 degrees off the path sends the vehicle forward again, once.
  path->setDestination(0, pointAt(unit, 0.0f, 500.0f));
  unit->updateMoveStateGoal();
  EXPECT_EQ(pilot.moveOrders.moveStateGoal, moveForward);
  EXPECT_EQ(pilot.moveOrders.directionLatch, 1);
  aimAt(pilot, unit, 120.0f);
  unit->updateMoveStateGoal();
  EXPECT_EQ(pilot.moveOrders.moveStateGoal, moveForward);
  // A running pilot always goes forward.
  pilot.moveOrders.moveStateGoal = moveReverse;
  pilot.moveOrders.run = 1;
  unit->updateMoveStateGoal();
  EXPECT_EQ(pilot.moveOrders.moveStateGoal, moveForward);
}

TEST_F(GroundVehicleMovementTest, TurretAimAndDeadZone) {
  struct Case {
    float targetFacing, turretYaw, hullTurn;
    int32_t rate;
    int32_t turretTurn;
  };
  // The tank's turret turns 60 degrees a second: 6 a frame.
  const Case cases[] = {
      {1.5f, 0.0f, 0.0f, 60, 0},
      {-2.0f, 0.0f, 0.0f, 60, 0},
      {3.0f, 0.0f, 0.0f, 60, -32},
      {-3.0f, 0.0f, 0.0f, 60, 32},
      {10.0f, 0.0f, 0.0f, 60, -64},
      // Measured from the turret: already on the target.
      {10.0f, -10.0f, 0.0f, 60, 0},
      // The hull's turn of this frame is taken into account.
      {10.0f, 0.0f, -9.0f, 60, 0},
      // Without a target the turret returns to straight ahead.
      {noTarget, 30.0f, 0.0f, 60, -64},
      {noTarget, 1.0f, 0.0f, 60, 0},
      // Two turns off (a hull pivot added to a turret past 180) wraps to 1 degree.
      {179.0f, 179.0f, 363.0f, 60, 0},
      {179.0f, 179.0f, 370.0f, 60, -64},
      // A turret that cannot turn is commanded nothing.
      {30.0f, 0.0f, 0.0f, 0, 0},
      // A turret at its stop turns back through the front, not into the stop: the target just
      // right of ahead is 170 degrees away the short way round (past the stop), 190 the other.
      {-10.0f, -180.0f, 0.0f, 60, 64},
      {10.0f, 180.0f, 0.0f, 60, -64},
  };
  for (const Case& c : cases) {
    FakePilot driverPilot;
    GroundVehicle* unit = driver(driverPilot);
    ASSERT_NE(unit, nullptr);
    limitsOf(unit)->maxTurretYawRate = c.rate;
    aimAt(driverPilot, unit, c.targetFacing);
    unit->turretYaw = c.turretYaw;
    unit->updateTurret(c.hullTurn);
    // Within one 64th: the facing of a point is measured, not given.
    EXPECT_NEAR(dataOf(unit)->turretTurn, c.turretTurn, 1)
        << c.targetFacing << " " << c.turretYaw << " " << c.hullTurn;
  }
}

TEST_F(GroundVehicleMovementTest, FacingFromTheTurret) {
  GroundVehicle* unit = driver(pilot);
  ASSERT_NE(unit, nullptr);
  const vector_3d point = pointAt(unit, 170.0f, 500.0f);
  struct Case {
    float turretYaw;
    int32_t flag;
    float facing;
  };
  const Case cases[] = {
      {0.0f, 4, 170.0f},   {30.0f, 4, -160.0f}, {30.0f, -1, 170.0f},
      {-20.0f, 4, 150.0f}, {370.0f, 4, 180.0f}, {30.0f, 0, 170.0f},
  };
  for (const Case& c : cases) {
    unit->turretYaw = c.turretYaw;
    EXPECT_NEAR(unit->relFacingTo(point, c.flag), c.facing, 0.1f) << c.turretYaw << " " << c.flag;
  }
  unit->turretYaw = 30.0f;
  EXPECT_NEAR(unit->relViewFacingTo(point), -160.0f, 0.1f);
  EXPECT_NEAR(unit->weaponLocked(0, point), -160.0f, 0.1f);
}

TEST_F(GroundVehicleMovementTest, ConvoyWaitsBehindTheGroupsPoint) {
  FakePilot pointPilot;
  GroundVehicle* unit = driver(pilot);
  GroundVehicle* point = driver(pointPilot);
  ASSERT_TRUE(unit != nullptr && point != nullptr);
  MoverGroup group;
  group.point = point;
  unit->group = &group;
  point->group = &group;
  MovePath* path = layPath(pilot, {pointAt(unit, 0.0f, 200.0f)});
  path->stepList[0].distanceToGoal = 50.0f;
  MovePath* pointPath = layPath(pointPilot, {pointAt(point, 0.0f, 200.0f)});
  pointPath->stepList[0].distanceToGoal = 400.0f;
  pilot.curTacOrder.code = moveToPointOrder;
  pilot.curTacOrder.unitOrder = 1;
  scenarioTime = 100.0f;

  int32_t turn = 0, throttle = 0, state = -1, low = -100, high = 100;
  float angle = 0.0f;
  // Ahead of the point while moving: five more seconds of driving.
  dynamicsOf(unit)->velocity = 4.0f;
  unit->updateMovePath(turn, throttle, angle, state, low, high);
  EXPECT_FLOAT_EQ(pilot.moveOrders.convoyPause, 105.0f);
  EXPECT_EQ(pilot.pathPauses, 0);
  // Still moving later: the pause time stands.
  scenarioTime = 103.0f;
  unit->updateMovePath(turn, throttle, angle, state, low, high);
  EXPECT_FLOAT_EQ(pilot.moveOrders.convoyPause, 105.0f);
  // Stopped once it has passed: the path waits until released.
  dynamicsOf(unit)->velocity = 0.0f;
  scenarioTime = 106.0f;
  unit->updateMovePath(turn, throttle, angle, state, low, high);
  EXPECT_FLOAT_EQ(pilot.moveOrders.convoyPause, 999999.0f);
  EXPECT_EQ(pilot.pathPauses, 1);
  EXPECT_EQ(path->numSteps, 0);
  // The wait holds off the end of a pivot resuming the path, and crash avoidance.
  EXPECT_EQ(unit->pivotTo(), 0);
  EXPECT_EQ(path->numSteps, 0);
  EXPECT_EQ(unit->crashAvoidanceSystem(), 0);
  // The point has gone ahead: the vehicle drives on.
  pointPath->stepList[0].distanceToGoal = 0.0f;
  path->stepList[0].distanceToGoal = 300.0f;
  unit->updateMovePath(turn, throttle, angle, state, low, high);
  EXPECT_FLOAT_EQ(pilot.moveOrders.convoyPause, -1.0f);
  EXPECT_EQ(path->numSteps, 1);

  // Not on a group's move, or the point itself, or a running pilot: no wait.
  path->stepList[0].distanceToGoal = 50.0f;
  pointPath->stepList[0].distanceToGoal = 400.0f;
  const auto check = [&](const char* label) {
    pilot.moveOrders.convoyPause = 5.0f;
    unit->updateMovePath(turn, throttle, angle, state, low, high);
    EXPECT_FLOAT_EQ(pilot.moveOrders.convoyPause, -1.0f) << label;
  };
  pilot.curTacOrder.unitOrder = 0;
  check("unit order");
  pilot.curTacOrder.unitOrder = 1;
  pilot.moveOrders.run = 1;
  check("running");
  pilot.moveOrders.run = 0;
  group.point = unit;
  check("the point");
  group.point = point;
  point->status = moverDisabled;
  check("disabled point");
  point->status = moverNormal;
  unit->hustleTime = scenarioTime - 1.0f;
  check("hustling");
}

TEST_F(GroundVehicleMovementTest, ThrottleLimits) {
  // Every terrain multiplier is 1.0, and a type beyond the tables multiplies by 1.0 too.
  for (const auto& row : TileThrottleMultiplier)
    for (float entry : row)
      EXPECT_EQ(entry, 1.0f);
  for (const auto& row : OverlayThrottleMultiplier)
    for (float entry : row)
      EXPECT_EQ(entry, 1.0f);
  EXPECT_EQ(tileThrottleMultiplier(0, 59), 1.0f);
  EXPECT_EQ(tileThrottleMultiplier(2, 127), 1.0f);
  EXPECT_EQ(overlayThrottleMultiplier(1, 75), 1.0f);
  EXPECT_EQ(overlayThrottleMultiplier(3, 0), 1.0f);
  EXPECT_EQ(tileThrottleMultiplier(-1, -1), 1.0f);

  startSampleMap(3.34f);
  GroundVehicle* unit = driver(pilot);
  ASSERT_NE(unit, nullptr);
  // Over every tile of the sample map (and one whose types lie beyond the tables) the limits
  // stay whole.
  GameMap->tileAt(0, 0)->word0 |= 0x7Fu;
  GameMap->tileAt(0, 0)->word1 |= 0x7Fu;
  for (int32_t row = 0; row < GameMap->height; row += 7)
    for (int32_t col = 0; col < GameMap->width; col += 7) {
      mapTileCellToWorldPos(row, col, 1, 1, unit->position);
      int32_t low = -100, high = 100;
      unit->calcThrottleLimits(low, high);
      EXPECT_EQ(low, -100);
      EXPECT_EQ(high, 100);
    }

  // The mine roles' maximum while sweeping or laying; an empty path stops.
  struct Case {
    int32_t sweeper, layer, layMines;
    float sweepTimer;
    int32_t steps, throttle;
  };
  const Case cases[] = {
      {0, 0, 0, -1.0f, 1, 100}, {1, 0, 0, 1.5f, 1, MineSweepThrottle},
      {1, 0, 0, 0.0f, 1, 100},  {1, 0, 0, gvSweepTime, 1, 100},
      {1, 0, 0, -1.0f, 1, 100}, {0, 1, 1, -1.0f, 1, MineLayThrottle},
      {0, 1, 0, -1.0f, 1, 100}, {0, 0, 1, -1.0f, 1, 100},
      {0, 0, 0, -1.0f, 0, 0},
  };
  ASSERT_EQ(MineSweepThrottle, 50);
  for (const Case& c : cases) {
    FakePilot driverPilot;
    GroundVehicle* vehicle = driver(driverPilot);
    ASSERT_NE(vehicle, nullptr);
    mapTileCellToWorldPos(20, 20, 1, 1, vehicle->position);
    if (c.steps != 0)
      layPath(driverPilot, {pointAt(vehicle, 0.0f, 500.0f)});
    else
      layPath(driverPilot, {});
    vehicle->mineSweeper = c.sweeper;
    vehicle->sweepTimer = c.sweepTimer;
    vehicle->mineLayer = c.layer;
    driverPilot.curTacOrder.layMines = c.layMines;
    dataOf(vehicle)->throttle = 100;
    vehicle->updateMovement();
    EXPECT_EQ(dataOf(vehicle)->throttle, c.throttle)
        << c.sweeper << c.layer << c.layMines << " " << c.sweepTimer;
  }
}

TEST_F(GroundVehicleMovementTest, RequestsAndStandingVehicles) {
  struct Case {
    int32_t disable, shutDown, startUp, status, captured;
    int32_t statusAfter, throttle;
  };
  const Case cases[] = {
      {1, 1, 1, moverNormal, 0, moverDisabled, 0},
      {0, 1, 1, moverNormal, 0, moverPoweredDown, 0},
      // Started up, it drives on in the same frame.
      {0, 0, 1, moverPoweredDown, 0, moverNormal, 100},
      {0, 0, 0, moverDisabled, 0, moverDisabled, 0},
      {0, 0, 0, moverPoweredDown, 0, moverPoweredDown, 0},
      {0, 0, 0, moverNormal, 0, moverNormal, 100},
  };
  for (const Case& c : cases) {
    FakePilot driverPilot;
    GroundVehicle* unit = driver(driverPilot);
    ASSERT_NE(unit, nullptr);
    layPath(driverPilot, {pointAt(unit, 0.0f, 500.0f)});
    unit->disableFlag = c.disable;
    unit->shutDownRequest = c.shutDown;
    unit->startUpRequest = c.startUp;
    unit->status = c.status;
    dataOf(unit)->throttle = 60;
    unit->updateMovement();
    EXPECT_EQ(unit->status, c.statusAfter) << c.disable << c.shutDown << c.startUp;
    EXPECT_EQ(dataOf(unit)->throttle, c.throttle) << c.disable << c.shutDown << c.startUp;
    EXPECT_EQ(unit->disableFlag + unit->shutDownRequest + unit->startUpRequest, 0);
  }
}

TEST_F(GroundVehicleMovementTest, PathStepsTheEndAndTheNextWayPoint) {
  GroundVehicle* unit = driver(pilot);
  ASSERT_NE(unit, nullptr);
  MoveMarginOfError[0] = 8.0f;
  MoveMarginOfError[1] = 16.0f;
  metersPerWorldUnit = 1.0f;
  // Steps 7 m and 12 m away: the first is passed, the last within its wider margin is the end,
  // one step a frame.
  MovePath* path = layPath(pilot, {pointAt(unit, 0.0f, 7.0f), pointAt(unit, 90.0f, 12.0f)});
  scenarioTime = 40.0f;
  int32_t turn = 0, throttle = 0, state = -1, low = -100, high = 100;
  float angle = 0.0f;
  EXPECT_EQ(unit->updateMovePath(turn, throttle, angle, state, low, high), 0);
  EXPECT_EQ(path->curStep, 1);
  EXPECT_EQ(unit->updateMovePath(turn, throttle, angle, state, low, high), 1);
  EXPECT_EQ(path->numSteps, 0);
  EXPECT_EQ(throttle, 0);
  EXPECT_FLOAT_EQ(pilot.moveOrders.stepTime, 40.0f);
  unit->setNextMovePath(throttle);
  EXPECT_EQ(pilot.moveOrderClears, 1);

  // A step ahead and to the side: full throttle, the turn within the yaw limit (72 a frame).
  path = layPath(pilot, {pointAt(unit, 30.0f, 500.0f)});
  EXPECT_EQ(unit->updateMovePath(turn, throttle, angle, state, low, high), 0);
  EXPECT_EQ(throttle, 100);
  EXPECT_NEAR(angle, -30.0f, 0.1f);
  EXPECT_EQ(turn, static_cast<int32_t>(-30.0f / 72.0f * 64.0f));
  // Reversing: the back toward the step; a turn beyond the limit halves the throttle.
  pilot.moveOrders.moveState = pilot.moveOrders.moveStateGoal = moveReverse;
  path->setDestination(0, pointAt(unit, 170.0f, 500.0f));
  turn = 0;
  unit->updateMovePath(turn, throttle, angle, state, low, high);
  EXPECT_EQ(throttle, -100);
  EXPECT_NEAR(angle, 10.0f, 0.1f);
  path->setDestination(0, pointAt(unit, 20.0f, 500.0f));
  unit->updateMovePath(turn, throttle, angle, state, low, high);
  EXPECT_EQ(throttle, -50);
  EXPECT_NEAR(angle, 72.0f, 0.1f);
  // State and goal apart: the path pauses for the pivot the goal asks for.
  struct Case {
    int32_t state, goal, next;
  };
  const Case cases[] = {
      {moveForward, moveReverse, movePivotReverse},
      {moveForward, movePivotForward, movePivotForward},
      {moveForward, movePivotReverse, movePivotReverse},
      {moveForward, movePivotToFace, moveForward},
      {moveReverse, moveForward, movePivotForward},
      {moveReverse, movePivotReverse, movePivotReverse},
      {movePivotToFace, moveReverse, movePivotReverse},
      {movePivotToFace, moveForward, movePivotForward},
  };
  for (const Case& c : cases) {
    pilot.resumePath();
    pilot.moveOrders.moveState = c.state;
    pilot.moveOrders.moveStateGoal = c.goal;
    state = -1;
    const int32_t pauses = pilot.pathPauses;
    unit->updateMovePath(turn, throttle, angle, state, low, high);
    EXPECT_EQ(state, c.next) << c.state << " " << c.goal;
    EXPECT_EQ(pilot.pathPauses, pauses + 1) << c.state << " " << c.goal;
  }
  // A long path with legs left does not end the move.
  pilot.moveOrders.moveState = pilot.moveOrders.moveStateGoal = moveForward;
  layPath(pilot, {pointAt(unit, 0.0f, 1.0f)});
  pilot.moveOrders.pathType = longPathType;
  pilot.moveOrders.numLegs = 3;
  pilot.moveOrders.curLeg = 1;
  EXPECT_EQ(unit->updateMovePath(turn, throttle, angle, state, low, high), 0);
  EXPECT_EQ(pilot.movePath->numSteps, 0);
}

TEST_F(GroundVehicleMovementTest, MoveRecordRoundTripAndOffMapStart) {
  startSampleMap(3.34f);
  GroundVehicle* unit = driver(pilot);
  ASSERT_NE(unit, nullptr);
  std::vector<vector_3d> cells;
  for (int32_t i = 0; i < 4; ++i) {
    vector_3d at;
    mapTileCellToWorldPos(30, 30 + (i + 1) / 3, 1, (1 + i) % 3, at);
    cells.push_back(at);
  }
  mapTileCellToWorldPos(30, 30, 1, 0, unit->position);
  MovePath* path = layPath(pilot, cells);
  for (size_t i = 0; i < cells.size(); ++i) {
    int32_t where[4] = {};
    worldCoordToMapCoord(cells[i], where[0], where[1], where[2], where[3]);
    path->stepList[i].tileRow = static_cast<int16_t>(where[0]);
    path->stepList[i].tileCol = static_cast<int16_t>(where[1]);
    path->stepList[i].cellRow = static_cast<int16_t>(where[2]);
    path->stepList[i].cellCol = static_cast<int16_t>(where[3]);
  }
  pilot.moveOrders.paths[0] = path;
  pilot.moveRun = 1;
  EXPECT_EQ(unit->buildMoveChunk(), 0);
  const uint32_t word = unit->moveChunk.data;
  EXPECT_EQ(unit->moveChunk.numSteps, 4);
  EXPECT_EQ(unit->moveChunk.run, 1);

  // A copy of the vehicle on another machine takes the record as its path, heading for the
  // last entry it already stands by.
  FakePilot copyPilot;
  GroundVehicle* copy = driver(copyPilot);
  ASSERT_NE(copy, nullptr);
  MovePath* copyPath = layPath(copyPilot, {});
  copy->position = cells[1];
  EXPECT_EQ(copy->handleMoveChunk(word), 0);
  EXPECT_EQ(copy->newMoveChunk, 1);
  EXPECT_EQ(copy->moveChunk.run, 1);
  ASSERT_EQ(copyPath->numSteps, 4);
  for (int32_t i = 1; i < 4; ++i) {
    EXPECT_NEAR(copyPath->stepList[i].destination.x, cells[i - 1].x, 0.01f) << i;
    EXPECT_NEAR(copyPath->stepList[i].destination.y, cells[i - 1].y, 0.01f) << i;
  }
  EXPECT_EQ(copyPath->curStep, 3);
  copy->position = vector_3d(-5000.0f, -5000.0f, 0.0f);
  EXPECT_EQ(copy->handleMoveChunk(word), 0);
  EXPECT_EQ(copyPath->curStep, 0);

  // A start cell off the map (the word holds 1024 cells a side, the map fewer) is refused on
  // receipt: the record and the path stay as they were.
  copy->newMoveChunk = 0;
  const uint32_t offMap = 1000u << 22 | 5u << 12;
  EXPECT_NE(copy->handleMoveChunk(offMap), 0);
  EXPECT_EQ(copy->newMoveChunk, 0);
  EXPECT_EQ(copy->moveChunk.data, word);
  EXPECT_EQ(copyPath->numSteps, 4);
  // So is a record whose later entry leaves the map.
  const uint32_t leaves = 0u << 22 | 5u << 12 | 1u << 10 | 0u << 6;
  EXPECT_NE(copy->handleMoveChunk(leaves), 0);
  EXPECT_EQ(copy->moveChunk.data, word);

  // Without a path the record is the vehicle's own cell.
  layPath(pilot, {});
  pilot.moveOrders.paths[0] = nullptr;
  EXPECT_EQ(unit->buildMoveChunk(), 0);
  EXPECT_EQ(unit->moveChunk.numSteps, 1);
}

TEST_F(GroundVehicleMovementTest, CrashAvoidanceYieldsToALockedStep) {
  startSampleMap(3.34f);
  GroundVehicle* unit = driver(pilot);
  ASSERT_NE(unit, nullptr);
  std::vector<vector_3d> points;
  for (int32_t col = 121; col < 127; ++col) {
    points.emplace_back();
    mapCellToWorldPos(121, col, points.back());
  }
  mapCellToWorldPos(121, 120, unit->position);
  MovePath* path = layPath(pilot, points);
  for (int32_t i = 0; i < path->numSteps; ++i) {
    _MovePathStep& step = path->stepList[i];
    step.tileRow = 40;
    step.tileCol = static_cast<int16_t>((121 + i) / 3);
    step.cellRow = 1;
    step.cellCol = static_cast<int16_t>((121 + i) % 3);
    step.direction = 2;
  }
  unit->crashAvoidPath = 1;
  unit->crashYieldTime = 2.0f;
  scenarioTime = 50.0f;
  EXPECT_EQ(unit->crashAvoidanceSystem(), 0);
  // Another unit locks the next step: the vehicle brakes and yields for its yield time.
  GameMap->setCellPathLocked(40, 40, 1, 1, 1);
  dataOf(unit)->throttle = 100;
  EXPECT_EQ(unit->crashAvoidanceSystem(), 1);
  EXPECT_FLOAT_EQ(pilot.moveOrders.crashPause, 52.0f);
  EXPECT_EQ(path->numSteps, 0);
  EXPECT_EQ(dataOf(unit)->throttle, 0);
  // While the lock holds it keeps waiting; the pause keeps an ended pivot from resuming.
  EXPECT_EQ(unit->crashAvoidanceSystem(), 1);
  EXPECT_EQ(unit->pivotTo(), 0);
  EXPECT_EQ(path->numSteps, 0);
  // Released: the path goes on.
  GameMap->setCellPathLocked(40, 40, 1, 1, 0);
  EXPECT_EQ(unit->crashAvoidanceSystem(), 0);
  EXPECT_FLOAT_EQ(pilot.moveOrders.crashPause, -1.0f);
  EXPECT_EQ(path->numSteps, 6);
  // A lock at the path's end lasts: the pilot thinks again instead of waiting.
  path->curStep = 5;
  unit->crashAvoidPath = 3;
  GameMap->setCellPathLocked(40, 42, 1, 0, 1);
  EXPECT_EQ(unit->crashAvoidanceSystem(), 1);
  EXPECT_EQ(pilot.rethinks, 1);
  EXPECT_FLOAT_EQ(pilot.moveOrders.crashPause, -1.0f);
  GameMap->setCellPathLocked(40, 42, 1, 0, 0);
}

std::vector<GameObject*> offered;
int32_t recordStatic(GameObject*, GameObject* other) {
  offered.push_back(other);
  return 0;
}

TEST_F(GroundVehicleMovementTest, StaticObjectsOfTheVehiclesVertexGoToTheCollisionSystem) {
  startSampleMap(3.34f);
  ASSERT_NE(objectList, nullptr);
  GroundVehicle* unit = driver(pilot);
  ASSERT_NE(unit, nullptr);
  mapTileCellToWorldPos(30, 30, 1, 1, unit->position);
  int32_t block = -1, vertex = -1;
  unit->getBlockAndVertexNumber(block, vertex);
  ASSERT_GE(block, 0);
  const StaticCollisionHook savedHook = staticCollisionHook;
  staticCollisionHook = recordStatic;
  offered.clear();
  unit->collisionFlag = 1;
  // Backing up counts as moving.
  dynamicsOf(unit)->velocity = -3.0f;
  // A block without its list has nothing to run into.
  char name[32];
  std::snprintf(name, sizeof name, "TBlk%d", block);
  ASSERT_EQ(objectList->findList(name), nullptr);
  EXPECT_EQ(unit->handleStaticCollision(), 0);

  auto* list = new ObjectQueueNode(name, block);
  objectList->addList(list);
  const auto place = [&](int32_t objectClass, const vector_3d& at, bool typed) {
    auto* object = new GameObject;
    object->objectClass = objectClass;
    object->position = at;
    object->type = typed ? unit->type : nullptr;
    object->collisionFlag = 1;
    list->append(object);
    return object;
  };
  vector_3d elsewhere;
  mapTileCellToWorldPos(32, 32, 1, 1, elsewhere);
  GameObject* tree = place(TreeClass, unit->position, true);
  place(TreeClass, elsewhere, true);
  place(BuildingClass, unit->position, false);
  place(GroundVehicleClass, unit->position, true);
  GameObject* building = place(TreeBuildingClass, unit->position, true);
  EXPECT_EQ(unit->handleStaticCollision(), 1);
  EXPECT_EQ(offered, (std::vector<GameObject*>{tree, building}));
  // Standing still, or without its collision flag, it offers nothing.
  offered.clear();
  dynamicsOf(unit)->velocity = 0.0f;
  EXPECT_EQ(unit->handleStaticCollision(), 0);
  dynamicsOf(unit)->velocity = 3.0f;
  unit->collisionFlag = 0;
  EXPECT_EQ(unit->handleStaticCollision(), 0);
  EXPECT_TRUE(offered.empty());
  staticCollisionHook = savedHook;
}

TEST_F(GroundVehicleMovementTest, NetworkCopyStopsWhereTheOwnerStood) {
  GroundVehicle* unit = driver(pilot);
  ASSERT_NE(unit, nullptr);
  MoveMarginOfError[1] = 16.0f;
  metersPerWorldUnit = 1.0f;
  layPath(pilot, {pointAt(unit, 0.0f, 5.0f)});
  unit->statusChunk.bodyState = 1;
  dataOf(unit)->throttle = 100;
  unit->netUpdateMovement();
  EXPECT_EQ(pilot.moveOrderClears, 0);
  unit->statusChunk.bodyState = 0;
  unit->netUpdateMovement();
  EXPECT_EQ(pilot.moveOrderClears, 1);
  EXPECT_EQ(dataOf(unit)->throttle, 0);
  // The copy's path end is not the owner's: no next way point is sought.
  EXPECT_TRUE(pilot.pathRequests.empty());
}

// Drives the tank along a short path of neighbouring cells on the sample map with the test's
// frame integrator: it ends within the margin of its goal, whatever the game scale.
class GroundVehicleDriveTest : public GroundVehicleMoveTest,
                               public ::testing::WithParamInterface<float> {};

TEST_P(GroundVehicleDriveTest, FollowsAShortPathToItsGoal) {
  startSampleMap(GetParam());
  FakePilot pilot;
  GroundVehicle* unit = driver(pilot);
  ASSERT_NE(unit, nullptr);
  // East along tile row 40, then a turn south-east and south.
  const int32_t cells[][2] = {{121, 121}, {121, 122}, {121, 123}, {122, 124},
                              {123, 125}, {124, 125}, {125, 125}};
  std::vector<vector_3d> points;
  for (const auto& cell : cells) {
    vector_3d at;
    mapCellToWorldPos(cell[0], cell[1], at);
    points.push_back(at);
  }
  mapCellToWorldPos(121, 119, unit->position);
  MovePath* path = layPath(pilot, points);
  int32_t frames = 0;
  while (path->numStepsWhenNotPaused > 0 && frames < 3000) {
    driveFrame(unit);
    ++frames;
  }
  EXPECT_LT(frames, 3000);
  // Speeds are metres per second whatever the scale: the drive takes about the path's length
  // over the walking speed (less what the step margins cut off, plus the turns).
  float metres = 0.0f;
  vector_3d from;
  mapCellToWorldPos(121, 119, from);
  for (const vector_3d& point : points) {
    metres += (point - from).magnitude() * metersPerWorldUnit;
    from = point;
  }
  const float seconds = static_cast<float>(frames) * frameLength;
  const float cut = MoveMarginOfError[1] + 6.0f * MoveMarginOfError[0];
  EXPECT_GT(seconds, (metres - cut) / gvWalkSpeed);
  EXPECT_LT(seconds, metres / gvWalkSpeed + 5.0f);
  EXPECT_EQ(pilot.moveOrderClears, 1);
  EXPECT_LT(unit->distanceFrom(points.back()), MoveMarginOfError[1]);
  // Stopped at the end.
  EXPECT_EQ(dataOf(unit)->throttle, 0);
}

INSTANTIATE_TEST_SUITE_P(GameScales, GroundVehicleDriveTest, ::testing::Values(1.0f, 3.34f));

} // namespace
} // namespace unitstest
