// The ground vehicle on its pilot's path: the step it heads for, forward or in reverse, waiting
// behind its group's point unit, the mine roles' slower throttle, standing aside for blocked
// steps, and the static objects it may run into.

#include <cmath>

#include "app/MainLoop.h"
#include "units/GroundVehicleMoveParts.h"
#include "units/GroundVehicleRules.h"
#include "units/UnitCrashAvoidance.h"
#include "units/UnitStaticCollision.h"
#include "world/Mines.h"
#include "world/MoverRules.h"
#include "world/ScenarioMap.h"
#include "world/WorldState.h"

using namespace gvMove;

namespace {

// Seconds a moving vehicle keeps driving before it waits behind its point unit, and the pause
// that holds a waiting one until the point has gone ahead.
constexpr float convoyDriveOn = 5.0f;
constexpr float convoyHold = 999999.0f;
// Speed state of a moving unit.
constexpr int32_t movingSpeedState = 2;

// Remaining metres of a unit's path, counting the steps a pause hides (a vehicle waiting for its
// point has its path paused, and must see when the point has more left); 0 without one.
float distanceLeft(Mover& unit) {
  MovePath* path = unit.pilot != nullptr ? unit.pilot->getMovePath() : nullptr;
  if (path == nullptr || path->numStepsWhenNotPaused <= 0 || path->curStep < 0 ||
      path->curStep >= path->numStepsWhenNotPaused || path->curStep >= maxMovePathSteps)
    return 0.0f;
  return path->getDistanceLeft(unit.position, -1);
}

// Keeps a vehicle of a group's move behind the group's point unit.
void keepBehindPoint(GroundVehicle& unit) {
  _MoveOrders& orders = unit.pilot->moveOrders;
  const TacticalOrder& order = unit.pilot->curTacOrder;
  Mover* point = unit.getPoint();
  const bool hustling = scenarioTime < unit.hustleTime + 2.0f;
  if (orders.run != 0 || hustling || order.isGroupOrder() == 0 || order.isMoveOrder() == 0 ||
      point == nullptr || point->isDisabled() != 0 || point == &unit) {
    orders.convoyPause = -1.0f;
    return;
  }
  if (distanceLeft(unit) < distanceLeft(*point)) {
    const bool moving = unit.getSpeedState() == movingSpeedState;
    if (moving && orders.convoyPause < 0.0f) {
      orders.convoyPause = scenarioTime + convoyDriveOn;
    } else if (!moving && orders.convoyPause < scenarioTime) {
      unit.pilot->pausePath();
      orders.convoyPause = convoyHold;
    }
  } else {
    orders.convoyPause = -1.0f;
    if (orders.crashPause < 0.0f)
      unit.pilot->resumePath();
  }
}

// The new move state when the state and its goal disagree: a pivot the way the goal wants, or
// forward.
int32_t stateForGoal(int32_t state, int32_t goal) {
  if (state == moveForward)
    return goal == moveReverse || goal == movePivotReverse ? movePivotReverse
           : goal == movePivotForward                      ? movePivotForward
                                                           : moveForward;
  if (state == moveReverse)
    return goal == moveForward || goal == movePivotForward ? movePivotForward
           : goal == movePivotReverse                      ? movePivotReverse
                                                           : moveForward;
  if (goal == moveForward || goal == movePivotForward)
    return movePivotForward;
  if (goal == moveReverse || goal == movePivotReverse)
    return movePivotReverse;
  return -1;
}

// Steps 3 to 5 of both path drives: which step, how to go to it, and the mine roles' limit.
// True when the path's end has been reached.
bool driveSteps(GroundVehicle& unit, int32_t& turn, int32_t& throttle, float& turnAngle,
                int32_t& newMoveState, int32_t& maxThrottle) {
  Pilot* pilot = unit.pilot;
  _MoveOrders& orders = pilot->moveOrders;
  MovePath* path = pilot->getMovePath();
  bool reached = false;
  if (path == nullptr || path->numSteps < 1) {
    throttle = 0;
  } else {
    const int32_t count = stepCount(path);
    if (path->curStep < 0)
      path->curStep = 0;
    if (path->curStep >= count) {
      reached = true;
    } else {
      const _MovePathStep& step = path->stepList[path->curStep];
      unit.lastValidPosition = step.destination;
      const float margin = MoveMarginOfError[path->curStep == count - 1 ? 1 : 0];
      if (unit.distanceFrom(step.destination) < margin) {
        ++path->curStep;
        orders.stepTime = scenarioTime;
        reached = path->curStep >= count;
      }
    }
    if (!reached) {
      const float a = facingOf(unit, path->stepList[path->curStep].destination);
      const float limit = yawLimit(unit, frameLength);
      const int32_t state = orders.moveState;
      const int32_t goal = orders.moveStateGoal;
      if (state == moveForward && goal == moveForward) {
        throttle = 100;
        if (a < -5.0f || a > 5.0f) {
          turnAngle = clampTo(-a, limit);
          turn = command(turnAngle, limit);
        }
      } else if (state == moveReverse && goal == moveReverse) {
        throttle = -100;
        turnAngle = a < 0.0f ? -(a + 180.0f) : 180.0f - a;
        if (std::fabs(turnAngle) > limit) {
          turnAngle = clampTo(turnAngle, limit);
          throttle = -50;
        }
        turn = command(turnAngle, limit);
      } else if (const int32_t next = stateForGoal(state, goal); next != -1) {
        pilot->pausePath();
        newMoveState = next;
      }
    }
  }
  // The mine roles drive slower while they sweep or lay.
  if (unit.mineSweeper != 0 && unit.sweepTimer > 0.0f && unit.sweepTimer < gvSweepTime)
    maxThrottle = MineSweepThrottle;
  if (unit.mineLayer != 0 && pilot->curTacOrder.layMines != 0)
    maxThrottle = MineLayThrottle;
  return reached;
}

} // namespace

int32_t GroundVehicle::updateMovePath(int32_t& turn, int32_t& throttle, float& turnAngle,
                                      int32_t& newMoveState, int32_t&, int32_t& maxThrottle) {
  if (pilot == nullptr)
    return 0;
  GroundVehicleControlData* data = vehicleData(*this);
  throttle = data != nullptr ? data->throttle : 0;
  turnAngle = 0.0f;
  updateHustleTime();
  keepBehindPoint(*this);
  if (!driveSteps(*this, turn, throttle, turnAngle, newMoveState, maxThrottle))
    return 0;
  const _MoveOrders& orders = pilot->moveOrders;
  // A long path driven in legs goes on with its next leg.
  const bool legsRemain = orders.pathType == longPathType && orders.curLeg < orders.numLegs;
  if (MovePath* path = pilot->getMovePath())
    path->clear();
  throttle = 0;
  return legsRemain ? 0 : 1;
}

int32_t GroundVehicle::netUpdateMovePath(int32_t& turn, int32_t& throttle, float& turnAngle,
                                         int32_t& newMoveState, int32_t&, int32_t& maxThrottle) {
  if (pilot == nullptr)
    return 0;
  GroundVehicleControlData* data = vehicleData(*this);
  throttle = data != nullptr ? data->throttle : 0;
  turnAngle = 0.0f;
  return driveSteps(*this, turn, throttle, turnAngle, newMoveState, maxThrottle) ? 1 : 0;
}

int32_t GroundVehicle::crashAvoidanceSystem() {
  // A gate on the step after the next one: the vehicle stops before it.
  return avoidCrash(*this, 2);
}

int32_t GroundVehicle::handleStaticCollision() {
  const bool moving =
      velocity.magnitude() > 0.0f || (dynamics != nullptr && dynamics->getVelocity() != 0.0f);
  if (collisionFlag == 0 || !moving)
    return 0;
  return collideWithBlockObjects(*this);
}
