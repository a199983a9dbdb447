// The walking machine on its pilot's path: the step it heads for, walk, run, limp or walk
// backward toward it, waiting behind its group's point unit, and standing aside for blocked
// steps.

#include <cmath>

#include "app/MainLoop.h"
#include "units/BattleVornMoveParts.h"
#include "units/UnitCrashAvoidance.h"
#include "world/MoverRules.h"
#include "world/ScenarioMap.h"
#include "world/WorldState.h"

using namespace vornMove;

namespace {

// Seconds a moving machine keeps walking before it waits behind its point unit, and the pause
// that holds a waiting one until the point has gone ahead.
constexpr float convoyWalkOn = 5.0f;
constexpr float convoyHold = 999999.0f;

// Remaining metres of a unit's path; 0 without one.
float distanceLeft(Mover& unit) {
  MovePath* path = unit.pilot != nullptr ? unit.pilot->getMovePath() : nullptr;
  if (path == nullptr || path->numSteps <= 0 || path->curStep >= path->numSteps)
    return 0.0f;
  return path->getDistanceLeft(unit.position, -1);
}

// Keeps a machine of a group's move behind the group's point unit.
void keepBehindPoint(BattleVorn& unit, int32_t run) {
  _MoveOrders& orders = unit.pilot->moveOrders;
  const TacticalOrder& order = unit.pilot->curTacOrder;
  Mover* point = unit.getPoint();
  const bool hustling = scenarioTime < unit.hustleTime + 2.0f;
  if (run != 0 || hustling || order.isGroupOrder() == 0 || order.isMoveOrder() == 0 ||
      point == nullptr || point->isDisabled() != 0 || point == &unit) {
    orders.convoyPause = -1.0f;
    return;
  }
  if (distanceLeft(unit) < distanceLeft(*point)) {
    const bool moving = unit.getSpeedState() != 0;
    if (moving && orders.convoyPause < 0.0f) {
      orders.convoyPause = scenarioTime + convoyWalkOn;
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

// The new move state when the state and its goal disagree: forward or reverse asks first to
// turn in place the way the goal wants; -1 leaves the state as it is.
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

// Steps 3 and 4 of both path walks: which step, and how to go to it. True when the path's end
// has been reached.
bool walkSteps(BattleVorn& unit, int32_t run, int32_t& turn, int32_t& throttle, float& turnAngle,
               int32_t& gestureGoal, int32_t& newMoveState) {
  Pilot* pilot = unit.pilot;
  _MoveOrders& orders = pilot->moveOrders;
  MovePath* path = pilot->getMovePath();
  if (path == nullptr || path->numSteps <= 0) {
    gestureGoal = 1;
    return false;
  }
  const int32_t count = path->numSteps < maxMovePathSteps ? path->numSteps : maxMovePathSteps;
  if (path->curStep >= count)
    return true;
  if (path->curStep < 0)
    path->curStep = 0;
  {
    const _MovePathStep& step = path->stepList[path->curStep];
    unit.lastValidPosition = step.destination;
    const float margin = MoveMarginOfError[path->curStep == count - 1 ? 1 : 0];
    if (unit.distanceFrom(step.destination) >= margin) {
      if (step.direction > 7) {
        gestureGoal = 6;
        return false;
      }
    } else {
      ++path->curStep;
      orders.stepTime = scenarioTime;
      if (path->curStep >= count)
        return true;
      if (path->stepList[path->curStep].direction > 7) {
        gestureGoal = 6;
        return false;
      }
    }
  }

  const float a = facingOf(unit, path->stepList[path->curStep].destination);
  const float limit = static_cast<float>(maxYawRate(unit)) * frameLength;
  const int32_t percent = orders.throttle;
  const bool walking = unit.getBodyState() == 2;
  const int32_t state = orders.moveState;
  const int32_t goal = orders.moveStateGoal;
  if (state == moveForward && goal == moveForward) {
    gestureGoal = unit.legStatus == 2 ? 5 : run != 0 ? 3 : 2;
    if (gestureGoal != 2)
      throttle = 100;
    if (a < -5.0f || a > 5.0f) {
      turnAngle = -a;
      if (std::fabs(turnAngle) <= limit) {
        if (gestureGoal == 2)
          throttle = walking ? throttleToward(throttle, percent) : 100;
      } else {
        turnAngle = clampTo(turnAngle, limit);
      }
      turn = command(turnAngle, limit);
    }
  } else if (state == moveReverse && goal == moveReverse) {
    gestureGoal = 4;
    turnAngle = a >= 0.0f ? 180.0f - a : -180.0f - a;
    if (std::fabs(turnAngle) <= limit) {
      throttle = walking ? throttleToward(throttle, percent) : 100;
    } else {
      turnAngle = clampTo(turnAngle, limit);
      throttle -= 10;
    }
    turn = command(turnAngle, limit);
  } else if (const int32_t next = stateForGoal(state, goal); next != -1) {
    pilot->pausePath();
    newMoveState = next;
  }
  return false;
}

} // namespace

int32_t BattleVorn::updateMovePath(int32_t& turn, int32_t& throttle, float& turnAngle,
                                   int32_t& gestureGoal, int32_t& newMoveState, int32_t&,
                                   int32_t&) {
  if (pilot == nullptr)
    return 0;
  if (legStatus == 3) {
    gestureGoal = 1;
    return 0;
  }
  const int32_t run = legStatus == 0 ? pilot->moveOrders.run : 0;
  VornControlData* data = vornData(*this);
  throttle = data != nullptr ? data->throttle : 100;
  turnAngle = 0.0f;
  updateHustleTime();
  keepBehindPoint(*this, run);
  if (!walkSteps(*this, run, turn, throttle, turnAngle, gestureGoal, newMoveState))
    return 0;
  const _MoveOrders& orders = pilot->moveOrders;
  // A long path walked in legs goes on with its next leg.
  const bool legsRemain = orders.pathType == longPathType && orders.curLeg < orders.numLegs;
  if (MovePath* path = pilot->getMovePath())
    path->clear();
  return legsRemain ? 0 : 1;
}

int32_t BattleVorn::netUpdateMovePath(int32_t& turn, int32_t& throttle, float& turnAngle,
                                      int32_t& gestureGoal, int32_t& newMoveState, int32_t&,
                                      int32_t&) {
  if (pilot == nullptr)
    return 0;
  if (legStatus == 3) {
    gestureGoal = 1;
    return 0;
  }
  const int32_t run = legStatus == 0 ? moveChunk.run : 0;
  VornControlData* data = vornData(*this);
  throttle = data != nullptr ? data->throttle : 100;
  turnAngle = 0.0f;
  return walkSteps(*this, run, turn, throttle, turnAngle, gestureGoal, newMoveState) ? 1 : 0;
}

int32_t BattleVorn::crashAvoidanceSystem() {
  // A closed gate from the look ahead's second step on stops the machine (the vehicle waits
  // one step more).
  return avoidCrash(*this, 1);
}
