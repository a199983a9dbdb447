// The walking machine's movement: turning in place, the walking throttle, limping, the jump's
// air turn, jump ranges, speeds and a type that cannot turn.

#include <gtest/gtest.h>

#include <cmath>

#include "VornMoveFixture.h"
#include "app/MainLoop.h"
#include "render/Terrain.h"
#include "units/VornRules.h"
#include "world/MoverRules.h"
#include "world/WorldState.h"

namespace unitstest {
namespace {

using worldtest::FakePilot;

// The shared pilot serves tests with one machine. Tests that loop over cases make their own driver
// in each pass, so that orders and the counts of pauses start fresh.
class VornMovementTest : public VornMoveTest {
protected:
  FakePilot pilot;
};

// The window is 15 degrees either side. Going forward, a step at 14 ends the pivot and one at 16
// keeps it going. In reverse the machine's back must face the step, so the error is 180 minus the
// angle: 166 is 14 off and ends it, 164 is 16 off and does not.
TEST_F(VornMovementTest, PivotEndsOnceTheStepIsWithinItsWindow) {
  struct Case {
    int32_t state, goal;
    float stepFacing;
    bool pivots;
    int32_t stateAfter;
  };
  const Case cases[] = {
      {movePivotForward, moveForward, 14.0f, false, moveForward},
      {movePivotForward, moveForward, -14.0f, false, moveForward},
      {movePivotForward, moveForward, 16.0f, true, movePivotForward},
      {movePivotForward, moveForward, -90.0f, true, movePivotForward},
      {movePivotReverse, moveReverse, 166.0f, false, moveReverse},
      {movePivotReverse, moveReverse, -166.0f, false, moveReverse},
      {movePivotReverse, moveReverse, 164.0f, true, movePivotReverse},
      // A goal the state does not serve ends the pivot at once.
      {movePivotForward, moveReverse, 90.0f, false, moveForward},
      // A forward state with a pivot goal takes the goal as its state.
      {moveForward, movePivotForward, 90.0f, false, movePivotForward},
  };
  for (const Case& c : cases) {
    FakePilot driver;
    BattleVorn* unit = walker(driver);
    ASSERT_NE(unit, nullptr);
    layPath(driver, {pointAt(unit, c.stepFacing, 500.0f)});
    driver.moveOrders.moveState = c.state;
    driver.moveOrders.moveStateGoal = c.goal;
    // Set beforehand so that the check at the end of the loop can see a finished pivot clear it.
    driver.moveOrders.directionLatch = 1;
    dataOf(unit)->reset();
    EXPECT_EQ(unit->pivotTo(), c.pivots ? 1 : 0) << c.stepFacing;
    EXPECT_EQ(driver.moveOrders.moveState, c.stateAfter) << c.stepFacing;
    EXPECT_EQ(dataOf(unit)->pivotFlag, c.pivots ? 1 : 0) << c.stepFacing;
    if (c.pivots) {
      // Toward the step (its back toward it when reversing), at full pivot rate when far.
      const bool back = c.state == movePivotReverse;
      // The angle still to turn: a reverse pivot with the step at 164 has 180 - 164 = 16 degrees
      // left.
      const float away = back ? 180.0f - std::fabs(c.stepFacing) : std::fabs(c.stepFacing);
      // A turn command has the opposite sign to the facing angle: a step at -90 needs a positive
      // turn. In reverse the sign flips, because the back is brought round, so a step at 164 also
      // needs a positive turn.
      EXPECT_LT(dataOf(unit)->turn * c.stepFacing * (back ? -1.0f : 1.0f), 0.0f) << c.stepFacing;
      // Of the rows that pivot, only the one at -90 is this far off; the other two have 16 degrees
      // left, and only the direction of their turn is checked.
      if (away > 45.0f) {
        EXPECT_EQ(std::abs(dataOf(unit)->turn), 64) << c.stepFacing;
      }
      EXPECT_EQ(dataOf(unit)->gestureRequest, 1);
      EXPECT_EQ(unit->pivotDirection, 255);
    } else {
      EXPECT_EQ(unit->pivotDirection, 255);
    }
    // Selects the four rows in which the pivot ends by reaching its window. The row whose goal
    // does not fit its state and the row that starts in moveForward are left out, so nothing is
    // claimed about their latch.
    if (!c.pivots && c.state != moveForward && c.goal == c.stateAfter) {
      EXPECT_EQ(driver.moveOrders.directionLatch, 0) << c.stepFacing;
    }
  }
}

// Runs the pivot to its end through the dynamics, where the test above looks at single calls. From
// 90 degrees the body must come round by at least 75 to enter the window, and the lower limit on
// frames shows that it does not snap there in one.
TEST_F(VornMovementTest, PivotTurnsTheBodyTowardTheStep) {
  BattleVorn* unit = walker(pilot);
  ASSERT_NE(unit, nullptr);
  const vector_3d step = pointAt(unit, 90.0f, 500.0f);
  layPath(pilot, {step});
  pilot.moveOrders.moveState = movePivotForward;
  pilot.moveOrders.moveStateGoal = moveForward;
  int32_t frames = 0;
  // The order within a frame matters: pivotTo writes the turn command, the dynamics apply it to
  // the body, and only then is the command cleared for the next call.
  for (; frames < 40 && unit->pivotTo() == 1; ++frames) {
    ASSERT_EQ(unit->dynamics->update(), 1);
    dataOf(unit)->reset();
  }
  EXPECT_LT(frames, 40);
  EXPECT_GT(frames, 1);
  EXPECT_LE(std::fabs(unit->Mover::relFacingTo(step, -1)), 15.0f);
  EXPECT_EQ(pilot.moveOrders.moveState, moveForward);
}

TEST_F(VornMovementTest, ATurnThatThePathWaitsForTurnsWhileThePathIsPaused) {
  // A machine walking backward is told to walk forward: the walk pauses the path and asks for
  // a turn in place, and the turn still finds the step the pause hides.
  for (float stepFacing : {30.0f, 90.0f, -150.0f}) {
    FakePilot driver;
    BattleVorn* unit = walker(driver);
    ASSERT_NE(unit, nullptr);
    const vector_3d step = pointAt(unit, stepFacing, 5000.0f);
    MovePath* path = layPath(driver, {step});
    driver.moveOrders.moveState = moveReverse;
    driver.moveOrders.moveStateGoal = moveForward;
    int32_t frames = 0;
    for (; frames < 60 && driver.moveOrders.moveState != moveForward; ++frames) {
      // The command is cleared before updateMovement writes a new one; clearing it after that call
      // would leave the dynamics nothing to apply.
      dataOf(unit)->reset();
      unit->updateMovement();
      ASSERT_EQ(unit->dynamics->update(), 1);
    }
    EXPECT_LT(frames, 60) << stepFacing;
    EXPECT_GT(driver.pathPauses, 0) << stepFacing;
    // A paused path shows no steps, so finding the one step again means that the pause was lifted
    // once the turn was done.
    EXPECT_EQ(path->numSteps, 1) << stepFacing;
    EXPECT_LE(std::fabs(unit->Mover::relFacingTo(step, -1)), 15.0f) << stepFacing;
  }
}

// Each call moves the throttle at most ten toward the order: from 60 with 100 ordered it gives 70,
// 80, 90, 100 and then stays at 100.
TEST_F(VornMovementTest, WalkingThrottleClimbsTowardTheOrderedPercentInTens) {
  BattleVorn* unit = walker(pilot);
  ASSERT_NE(unit, nullptr);
  // A slight turn (within one frame's yaw) while the body walks.
  layPath(pilot, {pointAt(unit, 20.0f, 5000.0f)});
  actorOf(unit)->currentGesture = 3;
  ASSERT_EQ(unit->getBodyState(), 2);
  pilot.moveOrders.throttle = 100;
  dataOf(unit)->throttle = 60;
  const int32_t expected[] = {70, 80, 90, 100, 100};
  for (int32_t want : expected) {
    int32_t turn = 0, throttle = -1, goal = -1, state = -1, low = 35, high = 100;
    float angle = 0.0f;
    EXPECT_EQ(unit->updateMovePath(turn, throttle, angle, goal, state, low, high), 0);
    EXPECT_EQ(goal, 2);
    EXPECT_EQ(throttle, want);
    // The angle handed back is the turn to make, so its sign is opposite to the facing: a step at
    // 20 gives -20.
    EXPECT_NEAR(angle, -20.0f, 0.01f);
    // updateMovePath only reports the new throttle. The test stores it in the control data, where
    // the next call reads it as the starting value; without this each call would answer 70.
    dataOf(unit)->throttle = static_cast<uint8_t>(throttle);
  }
  // From far above the percent it falls in tens too.
  pilot.moveOrders.throttle = 50;
  dataOf(unit)->throttle = 100;
  int32_t turn = 0, throttle = -1, goal = -1, state = -1, low = 35, high = 100;
  float angle = 0.0f;
  unit->updateMovePath(turn, throttle, angle, goal, state, low, high);
  EXPECT_EQ(throttle, 90);
}

// With legStatus 0 the run flag chooses between gestures 2 and 3. With legStatus 2 the answer is 5
// whether or not a run is ordered, and with 3 it is gesture 1, standing, even though a path is
// laid.
TEST_F(VornMovementTest, GaitFollowsLegsAndRunFlag) {
  struct Case {
    uint8_t legStatus;
    int32_t run;
    int32_t gesture;
  };
  const Case cases[] = {{0, 0, 2}, {0, 1, 3}, {2, 1, 5}, {2, 0, 5}, {3, 0, 1}};
  for (const Case& c : cases) {
    FakePilot driver;
    BattleVorn* unit = walker(driver);
    ASSERT_NE(unit, nullptr);
    layPath(driver, {pointAt(unit, 0.0f, 5000.0f)});
    unit->legStatus = c.legStatus;
    driver.moveOrders.run = c.run;
    int32_t turn = 0, throttle = -1, goal = -1, state = -1, low = 35, high = 100;
    float angle = 0.0f;
    EXPECT_EQ(unit->updateMovePath(turn, throttle, angle, goal, state, low, high), 0);
    EXPECT_EQ(goal, c.gesture) << int(c.legStatus) << "/" << c.run;
  }
}

TEST_F(VornMovementTest, OneLeggedMachineNeverChoosesReverse) {
  BattleVorn* unit = walker(pilot);
  ASSERT_NE(unit, nullptr);
  // The target behind, the step ahead: a machine on two legs backs up to keep its torso on it.
  GameObject target;
  target.position = pointAt(unit, 180.0f, 400.0f);
  pilot.lastTarget = &target;
  layPath(pilot, {pointAt(unit, 0.0f, 400.0f), pointAt(unit, 0.0f, 800.0f)});
  unit->updateMoveStateGoal();
  EXPECT_EQ(pilot.moveOrders.moveStateGoal, moveReverse);

  FakePilot limping;
  BattleVorn* hurt = walker(limping);
  hurt->legStatus = 2;
  limping.lastTarget = &target;
  // Both walkers start at the origin with the same facing, so the target placed behind the first
  // machine is behind this one too. Only the leg status differs between the two halves.
  layPath(limping, {pointAt(hurt, 0.0f, 400.0f), pointAt(hurt, 0.0f, 800.0f)});
  hurt->updateMoveStateGoal();
  EXPECT_EQ(limping.moveOrders.moveStateGoal, moveForward);
}

// Both steps lie within the margin of 10, yet one call passes only one step. The first call moves
// curStep to 1, stamps the step time and returns 0; the second finds no step left, clears the path
// and returns 1, which means the move is over.
TEST_F(VornMovementTest, StepsAdvanceWithinTheMarginAndTheEndClearsThePath) {
  BattleVorn* unit = walker(pilot);
  ASSERT_NE(unit, nullptr);
  MovePath* path = layPath(pilot, {pointAt(unit, 0.0f, 0.5f), pointAt(unit, 0.0f, 1.0f)});
  MoveMarginOfError[0] = MoveMarginOfError[1] = 10.0f;
  scenarioTime = 3.0f;
  int32_t turn = 0, throttle = -1, goal = -1, state = -1, low = 35, high = 100;
  float angle = 0.0f;
  EXPECT_EQ(unit->updateMovePath(turn, throttle, angle, goal, state, low, high), 0);
  EXPECT_EQ(path->curStep, 1);
  EXPECT_FLOAT_EQ(pilot.moveOrders.stepTime, 3.0f);
  EXPECT_EQ(unit->updateMovePath(turn, throttle, angle, goal, state, low, high), 1);
  EXPECT_EQ(path->numSteps, 0);

  // A long path with legs left does not end the move.
  MovePath* leg = layPath(pilot, {pointAt(unit, 0.0f, 0.5f)});
  pilot.moveOrders.pathType = longPathType;
  pilot.moveOrders.numLegs = 3;
  // The path is used up and cleared as before, but the current leg is not the last of the three,
  // so the call returns 0 instead of 1.
  pilot.moveOrders.curLeg = 1;
  EXPECT_EQ(unit->updateMovePath(turn, throttle, angle, goal, state, low, high), 0);
  EXPECT_EQ(leg->numSteps, 0);

  // A jump step asks for the jump gesture and stops there.
  MovePath* jump = layPath(pilot, {pointAt(unit, 30.0f, 800.0f)});
  jump->stepList[0].direction = 20;
  // Cleared so that the gesture checked next comes from this call. The step lies 30 degrees off,
  // but a jump step returns before any turn is worked out, hence the zero turn.
  goal = -1;
  EXPECT_EQ(unit->updateMovePath(turn, throttle, angle, goal, state, low, high), 0);
  EXPECT_EQ(goal, 6);
  EXPECT_EQ(turn, 0);
}

// When the state and the goal disagree, the path is paused once and the new state comes back
// through the out-parameter. A walking goal gives the pivot that leads to it, so moveForward with
// goal moveReverse yields movePivotReverse, and a forward or reverse pivot goal is taken as it is.
// The exception is moveForward with movePivotToFace, which stays moveForward.
TEST_F(VornMovementTest, MisalignedStateAndGoalPauseForAPivot) {
  struct Case {
    int32_t state, goal, newState;
  };
  const Case cases[] = {
      {moveForward, moveReverse, movePivotReverse},
      {moveForward, movePivotForward, movePivotForward},
      {moveForward, movePivotToFace, moveForward},
      {moveReverse, moveForward, movePivotForward},
      {moveReverse, movePivotReverse, movePivotReverse},
      {movePivotToFace, moveReverse, movePivotReverse},
      {movePivotToFace, moveForward, movePivotForward},
  };
  for (const Case& c : cases) {
    FakePilot driver;
    BattleVorn* unit = walker(driver);
    layPath(driver, {pointAt(unit, 0.0f, 5000.0f)});
    driver.moveOrders.moveState = c.state;
    driver.moveOrders.moveStateGoal = c.goal;
    int32_t turn = 0, throttle = -1, goal = -1, state = -1, low = 35, high = 100;
    float angle = 0.0f;
    unit->updateMovePath(turn, throttle, angle, goal, state, low, high);
    EXPECT_EQ(state, c.newState) << c.state << "->" << c.goal;
    EXPECT_EQ(driver.pathPauses, 1) << c.state << "->" << c.goal;
  }
}

TEST_F(VornMovementTest, ZeroTurnRatesCommandNothing) {
  BattleVorn* unit = walker(pilot);
  ASSERT_NE(unit, nullptr);
  VornDynamicsType* limits = limitsOf(unit);
  const VornDynamicsType saved = *limits;
  // Turn commands are scaled by these rates, so zero must not lead to a division by zero or a NaN
  // angle. The limits belong to the type, not to this machine, so the rates are put back at the
  // end.
  limits->maxVornYawRate = limits->maxVornPivotRate = limits->maxTorsoYawRate = 0;
  layPath(pilot, {pointAt(unit, 60.0f, 5000.0f)});
  // The turn starts at 7 so that the zero expected below has to be written by the call.
  int32_t turn = 7, throttle = -1, goal = -1, state = -1, low = 35, high = 100;
  float angle = 0.0f;
  unit->updateMovePath(turn, throttle, angle, goal, state, low, high);
  EXPECT_EQ(turn, 0);
  EXPECT_FALSE(std::isnan(angle));
  pilot.moveOrders.moveState = movePivotForward;
  // With the step 60 degrees off, the pivot is still wanted and reports itself as under way,
  // although the turn it commands is zero.
  EXPECT_EQ(unit->pivotTo(), 1);
  EXPECT_EQ(dataOf(unit)->turn, 0);
  unit->torsoYaw = 30.0f;
  unit->updateTorso(0.0f);
  EXPECT_EQ(dataOf(unit)->torsoTurn, 0);
  limits->maxVornYawRate = saved.maxVornYawRate;
  limits->maxVornPivotRate = saved.maxVornPivotRate;
  limits->maxTorsoYawRate = saved.maxTorsoYawRate;
}

TEST_F(VornMovementTest, TorsoFollowsTheTargetAndReturnsToTheFront) {
  BattleVorn* unit = walker(pilot);
  ASSERT_NE(unit, nullptr);
  GameObject target;
  target.position = pointAt(unit, 30.0f, 400.0f);
  pilot.lastTarget = &target;
  unit->updateTorso(0.0f);
  // The torso follows the same sign rule as the body: a target at 30 degrees gives a negative
  // turn, here at the full 64.
  EXPECT_EQ(dataOf(unit)->torsoTurn, -64);
  pilot.lastTarget = nullptr;
  dataOf(unit)->reset();
  // With no target the torso goes back to the front, but an offset as small as 1.5 degrees is left
  // alone. At -20 the command is positive, back toward zero.
  unit->torsoYaw = 1.5f;
  unit->updateTorso(0.0f);
  EXPECT_EQ(dataOf(unit)->torsoTurn, 0);
  unit->torsoYaw = -20.0f;
  unit->updateTorso(0.0f);
  EXPECT_GT(dataOf(unit)->torsoTurn, 0);
}

// With the goal only one degree off, the turn angle recorded is the whole vornPivotAngle, with the
// sign of the offset, and not the one degree itself.
TEST_F(VornMovementTest, AirborneTurnTowardANearlyStraightGoalUsesThePivotAngle) {
  BattleVorn* unit = walker(pilot);
  ASSERT_NE(unit, nullptr);
  for (float off : {1.0f, -1.0f}) {
    unit->startJump(pointAt(unit, off, 800.0f));
    // No sprite tree plays the jump here, so the test sets by hand the flags that say the actor
    // has left the ground.
    actorOf(unit)->jumping = 1;
    actorOf(unit)->airborne = 1;
    dataOf(unit)->reset();
    EXPECT_EQ(unit->updateJump(), 1);
    EXPECT_FLOAT_EQ(unit->lastJumpTurnAngle, off > 0.0f ? vornPivotAngle : -vornPivotAngle);
  }
}

// Follows a jump through two calls of updateJump. While the actor's jump is pending the call
// returns 1 and asks for gesture 6. Once the actor shows neither a pending nor a running jump, it
// returns 0, clears the order, notes the landing time, moves the path past the step landed on and
// resumes it.
TEST_F(VornMovementTest, LandingEndsTheJumpAndTheWalkGoesOn) {
  BattleVorn* unit = walker(pilot);
  ASSERT_NE(unit, nullptr);
  MovePath* path = layPath(pilot, {pointAt(unit, 0.0f, 100.0f), pointAt(unit, 0.0f, 900.0f)});
  scenarioTime = 12.0f;
  unit->startJump(pointAt(unit, 0.0f, 100.0f));
  // The actor has the jump pending but has not taken off: the machine asks for the jump.
  EXPECT_EQ(actorOf(unit)->jumpGoalSet, 1);
  EXPECT_EQ(unit->updateJump(), 1);
  EXPECT_EQ(actorOf(unit)->gestureGoal, 6);
  // The actor has landed: no jump under way or pending.
  actorOf(unit)->jumpGoalSet = 0;
  actorOf(unit)->jumping = 0;
  EXPECT_EQ(unit->updateJump(), 0);
  EXPECT_EQ(unit->jumpOrdered, 0);
  EXPECT_FLOAT_EQ(unit->lastJumpLanding, 12.0f);
  EXPECT_EQ(path->curStep, 1);
  EXPECT_EQ(pilot.pathResumes, 1);
  EXPECT_EQ(actorOf(unit)->jumpGoalSet, 0);
}

// The cell count and the range in metres follow different rules. Cells come in steps and stop at
// 104 from six jets on, while the range keeps growing by two thirds of metersPerVertex for each
// jet. Without jets the range and the cost are zero, but the cell count is still 8.
TEST_F(VornMovementTest, JumpRangeByJets) {
  BattleVorn* unit = walker(pilot);
  ASSERT_NE(unit, nullptr);
  const int32_t expected[] = {8, 16, 40, 56, 72, 88, 104, 104, 104};
  for (int32_t jets = 0; jets <= 8; ++jets) {
    unit->numJumpJets = jets;
    int32_t cells = -1, cost = -1;
    const float range = unit->getJumpRange(&cells, &cost);
    EXPECT_EQ(cells, expected[jets]) << jets;
    EXPECT_EQ(cost, jets > 0 ? DefaultVornJumpCost : 0) << jets;
    EXPECT_FLOAT_EQ(range, jets * Terrain::metersPerVertex * 2.0f / 3.0f) << jets;
  }
  EXPECT_EQ(unit->startJump(vector_3d(1, 2, 3)), 0);
  vector_3d goal;
  // The jump counts as under way, with its goal readable, as soon as startJump has accepted it and
  // before the actor moves.
  EXPECT_EQ(unit->isJumping(&goal), 1);
  EXPECT_FLOAT_EQ(goal.y, 2.0f);
}

TEST_F(VornMovementTest, SpeedStateFollowsTheGesture) {
  BattleVorn* unit = walker(pilot);
  ASSERT_NE(unit, nullptr);
  // Indexed by gesture number: 0 to 2 and 21 to 24 give state 0; 7, 16, 17 and 20 give state 2;
  // the rest give state 1.
  const int32_t expected[25] = {0, 0, 0, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1,
                                1, 1, 1, 2, 2, 1, 1, 2, 0, 0, 0, 0};
  for (int32_t gesture = 0; gesture < 25; ++gesture) {
    actorOf(unit)->currentGesture = gesture;
    EXPECT_EQ(unit->getSpeedState(), expected[gesture]) << gesture;
  }
  // Without a sprite tree the gestures have no speeds: a machine asked for none stands.
  int32_t state = 0, throttle = 0;
  EXPECT_EQ(unit->calcSpriteSpeed(0.0f, 0, state, throttle), 0);
  EXPECT_EQ(state, 1);
  unit->maxRunSpeed = 10.0f;
  unit->legStatus = 2;
  // With legStatus 2 the speeds are fixed shares of the run speed: from 10, slow is 2 and moderate
  // is 3. With legStatus 3 slow and maximum are both zero.
  EXPECT_FLOAT_EQ(unit->calcSlowSpeed(), 2.0f);
  EXPECT_FLOAT_EQ(unit->calcModerateSpeed(), 3.0f);
  unit->legStatus = 3;
  EXPECT_FLOAT_EQ(unit->calcSlowSpeed(), 0.0f);
  EXPECT_FLOAT_EQ(unit->calcMaxSpeed(), 0.0f);
}

// The fall wins the frame when a shutdown is asked for at the same time: gesture 7 is requested,
// both requests and the hit direction are used up, and no turn is commanded although the step lies
// 90 degrees off.
TEST_F(VornMovementTest, FallAndPowerRequestsTakeTheFrame) {
  BattleVorn* unit = walker(pilot);
  ASSERT_NE(unit, nullptr);
  layPath(pilot, {pointAt(unit, 90.0f, 5000.0f)});
  unit->disableFlag = 1;
  unit->shutDownRequest = 1;
  unit->hitFromBehind = 1;
  unit->updateMovement();
  EXPECT_EQ(actorOf(unit)->gestureGoal, 7);
  EXPECT_EQ(unit->disableFlag, 0);
  EXPECT_EQ(unit->shutDownRequest, 0);
  EXPECT_EQ(unit->hitFromBehind, 0);
  EXPECT_EQ(dataOf(unit)->throttle, 100);
  EXPECT_EQ(dataOf(unit)->turn, 0);

  // Powering down while already down completes the request.
  FakePilot second;
  BattleVorn* resting = walker(second);
  // Body state 0 is the powered-down one, so there is no gesture to wait for and the status
  // changes within the same call.
  actorOf(resting)->currentState = 0;
  resting->shutDownRequest = 1;
  resting->updateMovement();
  EXPECT_EQ(resting->shutDownRequest, 0);
  EXPECT_EQ(resting->status, moverPoweredDown);

  // A powered-down machine does not move.
  layPath(second, {pointAt(resting, 90.0f, 5000.0f)});
  // Cleared so that a gesture asked for in the previous call cannot affect this one; the goal must
  // still read -1 afterwards.
  actorOf(resting)->goalSetThisFrame = 0;
  resting->updateMovement();
  EXPECT_EQ(dataOf(resting)->turn, 0);
  EXPECT_EQ(actorOf(resting)->gestureGoal, -1);
}

// One updateMovement call takes a jump step all the way from the path to the actor. The goal has
// to be read from the step before the pause, because afterwards the path shows no steps.
TEST_F(VornMovementTest, AJumpStepLandsOnTheStepWhileThePathPauses) {
  BattleVorn* unit = walker(pilot);
  ASSERT_NE(unit, nullptr);
  const vector_3d landing = pointAt(unit, 20.0f, 300.0f);
  MovePath* path = layPath(pilot, {landing, pointAt(unit, 20.0f, 900.0f)});
  path->stepList[0].direction = 20;
  unit->updateMovement();
  EXPECT_EQ(unit->jumpOrdered, 1);
  EXPECT_EQ(actorOf(unit)->gestureGoal, 6);
  EXPECT_EQ(pilot.pathPauses, 1);
  EXPECT_EQ(path->numSteps, 0);
  // The jump heads for the step, not for the point the unit held before.
  EXPECT_FLOAT_EQ(unit->jumpGoal.x, landing.x);
  EXPECT_FLOAT_EQ(unit->jumpGoal.y, landing.y);
  EXPECT_FLOAT_EQ(actorOf(unit)->jumpGoal.x, landing.x);
  EXPECT_FLOAT_EQ(actorOf(unit)->jumpGoal.y, landing.y);
}

// No path is laid here: the pilot's order alone starts the jump, and its goal is the order's
// point.
TEST_F(VornMovementTest, AJumpOrderStartsAJump) {
  BattleVorn* unit = walker(pilot);
  ASSERT_NE(unit, nullptr);
  pilot.curTacOrder.code = jumpToPointOrder;
  pilot.orderPoint = pointAt(unit, 10.0f, 900.0f);
  unit->updateMovement();
  EXPECT_EQ(unit->jumpOrdered, 1);
  EXPECT_EQ(actorOf(unit)->gestureGoal, 6);
  EXPECT_FLOAT_EQ(actorOf(unit)->jumpGoal.x, pilot.orderPoint.x);
}

} // namespace
} // namespace unitstest
