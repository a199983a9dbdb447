// Infantry movement: the frame's decision, turns on the spot, the jumps and the path's steps.
// A squad only stands or walks forward (throttle 0 or 100); it turns while it walks, turns on
// the spot when its step or its target lies far to one side, and jumps over the path's jump
// steps and to the point of a jump order.

#include <cmath>

#include "app/MainLoop.h"
#include "core/Random.h"
#include "render/Terrain.h"
#include "units/ZozazudidMoveParts.h"
#include "world/MoverRules.h"
#include "world/WorldState.h"

using namespace squadMove;

namespace {

// Degrees off its heading at which a walking squad corrects its course, at which a squad
// turning before it walks forward (or backward) is done, and within which it steers a jump.
constexpr float steerDeadZone = 5.0f;
constexpr float pivotForwardDone = 15.0f;
constexpr float pivotReverseDone = 165.0f;
// A marine with nothing to do walks to a point this many world units about it on each axis.
constexpr int32_t wanderReach = 200;
// What the path search reads of a jump: the cells a jump spans and their cost.
constexpr int32_t jumpCells = 32;
constexpr int32_t jumpCost = 20;

void writeThrottle(Zozazudid& unit, int32_t throttle) {
  if (ZozazudidControlData* data = unit.zozazudidControlData())
    data->throttle = static_cast<int8_t>(throttle);
}

void writeTurn(Zozazudid& unit, int32_t turn) {
  if (ZozazudidControlData* data = unit.zozazudidControlData())
    data->turn = static_cast<int8_t>(turn);
}

// A sprite's gesture goal: its answer, or the answer of a goal that cannot be given.
int32_t giveGoal(Zozazudid& unit, int32_t goal) {
  ZozazudidActor* body = sprite(unit);
  return body != nullptr ? body->setGestureGoal(goal) : infantryNoGesture;
}

// The ground (world units) a jump to `goal` covers. A squad takes off facing the way it
// walked and turns toward its goal in the air at its yaw rate: to a goal at a side it flies an
// arc and then straight on, a longer way than the straight line, in the same time. The arc's
// radius follows from the speed, which follows from the way's length: a few rounds settle it.
// Below 0 when the squad cannot turn to face the goal within the jump's time.
float jumpRouteLength(Zozazudid& unit, const vector_3d& goal) {
  const float straight = flatDistance(unit.position, goal);
  ZozazudidActor* body = sprite(unit);
  const UnitStateRecord* jump =
      body != nullptr && body->tree != nullptr ? body->tree->gesture(infantryJumpGesture) : nullptr;
  const double rate = jump != nullptr ? std::fabs(static_cast<double>(jump->frameRate)) *
                                            static_cast<double>(body->percentage)
                                      : 0.0;
  const double turnRate = static_cast<double>(yawRate(unit)) * M_PI / 180.0;
  if (jump == nullptr || jump->numFrames <= 0 || !(rate > 0.0) || !(turnRate > 0.0))
    return straight;
  const double seconds = jump->numFrames / rate;
  const double off = std::fabs(static_cast<double>(facingOf(unit, goal))) * M_PI / 180.0;
  if (off <= static_cast<double>(steerDeadZone) * M_PI / 180.0)
    return straight;
  // The squad at the origin heading along x, the goal on the left, the arc's centre on y.
  const double gx = straight * std::cos(off), gy = straight * std::sin(off);
  double length = straight;
  for (int32_t round = 0; round < 8; ++round) {
    const double radius = length / seconds / turnRate;
    const double cx = gx, cy = gy - radius;
    const double tangent2 = cx * cx + cy * cy - radius * radius;
    if (!(tangent2 > 0.0))
      return -1.0f; // the goal lies within the turn: no arc reaches it
    const double tangent = std::sqrt(tangent2);
    double arc = std::atan2(cy, cx) + std::atan2(radius, tangent);
    if (arc < 0.0)
      arc += 2.0 * M_PI;
    const double next = radius * arc + tangent;
    if (!std::isfinite(next))
      return straight;
    length = next;
  }
  return static_cast<float>(length);
}

// Hands the sprite the jump to the squad's jump goal. The sprite turns a distance into the
// speed that covers it in the jump's time, and the frame update moves by speed x metres: it
// gets the way's length in metres, so the squad lands on its goal at any game scale.
void startJumpTo(Zozazudid& unit, const vector_3d& goal) {
  unit.jumpGoal = goal;
  const float route = jumpRouteLength(unit, goal);
  const float length = route >= 0.0f ? route : flatDistance(unit.position, goal);
  if (ZozazudidActor* body = sprite(unit))
    body->setJumpParameters(length * metersPerWorldUnit);
}

// Turns on the spot by an angle, at most a frame's turn: always 1.
int32_t pivotBy(Zozazudid& unit, float angle) {
  const float limit = frameTurnLimit(unit, frameLength);
  // The limit is compared with the angle's whole degrees.
  if (std::trunc(std::fabs(angle)) > limit)
    angle = clampTo(angle, limit);
  writeTurn(unit, command(angle, limit));
  return 1;
}

// Stands the squad while it turns on the spot.
void standStill(Zozazudid& unit) {
  giveGoal(unit, standGesture);
  writeThrottle(unit, standThrottle);
}

void pausePath(Zozazudid& unit) {
  if (unit.pilot != nullptr)
    unit.pilot->pausePath();
}
void resumePath(Zozazudid& unit) {
  if (unit.pilot != nullptr)
    unit.pilot->resumePath();
}

// The point the squad turns to face: its pilot's last target, else the point of an attack
// on a point.
bool targetPoint(Zozazudid& unit, vector_3d& point) {
  Pilot* pilot = unit.pilot;
  if (GameObject* target = pilot->getLastTarget()) {
    point = target->getPosition();
    return true;
  }
  if (pilot->curTacOrder.code == attackPointOrder) {
    point = pilot->curTacOrder.attackParams.targetPoint;
    return true;
  }
  return false;
}

// A marine with an empty path picks a point near it and walks there.
void wander(Zozazudid& unit) {
  vector_3d point = unit.position;
  for (float* axis : {&point.x, &point.y}) {
    const auto reach = static_cast<float>(RandomNumber(wanderReach));
    *axis += RandomNumber(100) > 50 ? reach : -reach;
  }
  unit.pilot->orderMoveToPoint(0, 1, 0, point, -1, 1);
}

} // namespace

void Zozazudid::updateMovement() {
  if (shutDownRequest != 0 || startUpRequest != 0 || disableFlag != 0) {
    if (giveGoal(*this, standGesture) == 0)
      shutDownRequest = startUpRequest = disableFlag = 0;
    writeThrottle(*this, standThrottle);
    return;
  }
  if (isCaptured() != 0 || status == moverDisabled || status == moverPoweringDown ||
      status == moverPoweredDown)
    return;
  if (updateJump() != 0 || pivotTo() != 0)
    return;
  int32_t turn = 0;
  int32_t throttle = getThrottle();
  float turnAngle = 0.0f;
  int32_t moveStatus = -1, newState = -1;
  int32_t minThrottle = -100, maxThrottle = 100;
  if (pilot != nullptr) {
    if (jumpCapable == 0) {
      MovePath* path = movePath(*this);
      if (path == nullptr || path->numSteps == 0)
        wander(*this);
    }
    updateMoveStateGoal();
    if (updateMovePath(turn, throttle, turnAngle, moveStatus, newState, minThrottle, maxThrottle) ==
        1)
      setNextMovePath(throttle, moveStatus);
    if (newState != -1)
      pilot->moveOrders.moveState = newState;
  }
  setControlSettings(turn, throttle, turnAngle, moveStatus, minThrottle, maxThrottle);
}

int32_t Zozazudid::updateJump() {
  if (jumping == 0)
    return 0;
  ZozazudidActor* body = sprite(*this);
  if (body == nullptr || (body->inAir() == 0 && body->jumpPending() == 0)) {
    // Landed: the walk goes on from the step after the jump.
    jumping = 0;
    if (pilot != nullptr) {
      pilot->resumePath();
      if (MovePath* path = movePath(*this); path != nullptr && path->curStep < maxMovePathSteps)
        ++path->curStep;
    }
    lastValidPosition = position;
    return 1;
  }
  if (body->inAir() == 0) {
    if (ZozazudidControlData* data = zozazudidControlData())
      data->setJumpCommand(
          1, std::fmax(jumpRouteLength(*this, jumpGoal), flatDistance(position, jumpGoal)) *
                 metersPerWorldUnit);
    writeThrottle(*this, standThrottle);
    return 1;
  }
  // In the air the squad steers toward its landing point, as far as a second's turn goes.
  const float angle = facingOf(*this, jumpGoal);
  const float rate = frameTurnLimit(*this, 1.0f);
  if ((angle < -steerDeadZone || angle > steerDeadZone) && frameLength > 0.0f)
    writeTurn(*this, command(clampTo(-angle / frameLength, rate), rate));
  return 1;
}

int32_t Zozazudid::pivotTo() {
  if (pilot == nullptr)
    return 0;
  _MoveOrders& orders = pilot->moveOrders;
  MovePath* path = movePath(*this);
  const bool hasStep = hasStepPastPause(path);
  switch (orders.moveState) {
  case movePivotForward:
    if (orders.moveStateGoal != movePivotForward && orders.moveStateGoal != moveForward) {
      orders.moveState = moveForward;
    } else if (hasStep) {
      standStill(*this);
      const float a = facingOf(*this, path->stepList[path->curStep].destination);
      if (a < -pivotForwardDone || a > pivotForwardDone)
        return pivotBy(*this, -a);
      orders.moveState = moveForward;
    } else {
      orders.moveStateGoal = moveForward;
    }
    break;
  case movePivotReverse:
    if (orders.moveStateGoal != movePivotReverse && orders.moveStateGoal != moveReverse) {
      orders.moveState = moveForward;
    } else if (hasStep) {
      standStill(*this);
      const float a = facingOf(*this, path->stepList[path->curStep].destination);
      if (a > -pivotReverseDone && a < pivotReverseDone)
        return pivotBy(*this, a < 0.0f ? -(a + 180.0f) : 180.0f - a);
      if (orders.moveStateGoal == moveReverse)
        orders.moveState = moveReverse;
      else
        orders.moveStateGoal = moveForward;
    } else {
      orders.moveStateGoal = moveForward;
    }
    break;
  case movePivotToFace: {
    if (orders.moveStateGoal != movePivotToFace) {
      orders.moveState = moveForward;
      break;
    }
    vector_3d aim;
    if (!targetPoint(*this, aim)) {
      orders.moveStateGoal = moveForward;
      pilot->resumePath();
      return 0;
    }
    standStill(*this);
    const float a = facingOf(*this, aim);
    const float arc = getFireArc();
    if (a < -arc || a > arc)
      return pivotBy(*this, -a);
    orders.moveStateGoal = moveForward;
    break;
  }
  default:
    if (orders.moveStateGoal == movePivotForward || orders.moveStateGoal == movePivotReverse ||
        orders.moveStateGoal == movePivotToFace)
      orders.moveState = orders.moveStateGoal;
    break;
  }
  if (orders.crashPause <= -1.0f)
    pilot->resumePath();
  return 0;
}

void Zozazudid::updateMoveStateGoal() {
  if (pilot == nullptr)
    return;
  _MoveOrders& orders = pilot->moveOrders;
  MovePath* path = movePath(*this);
  const bool noSteps = path == nullptr || path->numSteps <= 0;
  // A squad walks forward; only a turn to face asked for while it stands is kept.
  if (noSteps &&
      (orders.moveStateGoal == movePivotForward || orders.moveStateGoal == movePivotToFace))
    return;
  orders.moveStateGoal = moveForward;
}

int32_t Zozazudid::updateMovePath(int32_t& turn, int32_t& throttle, float& turnAngle,
                                  int32_t& moveStatus, int32_t& newState, int32_t&, int32_t&) {
  throttle = getThrottle();
  turnAngle = 0.0f;
  MovePath* path = movePath(*this);
  if (path == nullptr || path->numSteps < 1) {
    moveStatus = 0;
    return 0;
  }
  _MoveOrders& orders = pilot->moveOrders;
  const int32_t count = path->numSteps < maxMovePathSteps ? path->numSteps : maxMovePathSteps;
  if (path->curStep < 0)
    path->curStep = 0;
  bool atEnd = path->curStep >= count;
  if (!atEnd) {
    moveStatus = 1;
    const _MovePathStep& step = path->stepList[path->curStep];
    lastValidPosition = step.destination;
    const float margin = MoveMarginOfError[path->curStep == count - 1 ? 1 : 0];
    if (distanceFrom(step.destination) < margin) {
      ++path->curStep;
      orders.stepTime = scenarioTime;
      atEnd = path->curStep >= count;
      if (!atEnd && path->stepList[path->curStep].direction > 7) {
        moveStatus = 2;
        return 0;
      }
    } else if (step.direction > 7) {
      moveStatus = 2;
      return 0;
    }
  }

  if (!atEnd) {
    const float a = facingOf(*this, path->stepList[path->curStep].destination);
    const float limit = frameTurnLimit(*this, frameLength);
    const int32_t state = orders.moveState;
    const int32_t goal = orders.moveStateGoal;
    if (state == moveForward && goal == moveForward) {
      moveStatus = 1;
      throttle = walkThrottle;
      if (a < -steerDeadZone || a > steerDeadZone) {
        turnAngle = clampTo(-a, limit);
        turn = command(turnAngle, limit);
      }
    } else if (state == moveReverse && goal == moveReverse) {
      moveStatus = 1;
      throttle = -walkThrottle;
      turnAngle = clampTo(a < 0.0f ? -(a + 180.0f) : 180.0f - a, limit);
      turn = command(turnAngle, limit);
    } else if (state == moveForward) {
      pilot->pausePath();
      newState = goal == moveReverse || goal == movePivotReverse ? movePivotReverse
                 : goal == movePivotForward                      ? movePivotForward
                                                                 : moveForward;
    } else if (state == moveReverse) {
      pilot->pausePath();
      newState = goal == moveForward || goal == movePivotForward ? movePivotForward
                 : goal == movePivotReverse                      ? movePivotReverse
                                                                 : moveForward;
    } else if (goal == moveForward || goal == movePivotForward) {
      pilot->pausePath();
      newState = movePivotForward;
    } else if (goal == moveReverse || goal == movePivotReverse) {
      pilot->pausePath();
      newState = movePivotReverse;
    }
    return 0;
  }

  // A long route walked in legs goes on with its next leg.
  const bool legsRemain = orders.pathType == longPathType && orders.curLeg < orders.numLegs;
  path->clear();
  return legsRemain ? 0 : 1;
}

void Zozazudid::setNextMovePath(int32_t&, int32_t& moveStatus) {
  if (pilot == nullptr)
    return;
  vector_3d point;
  if (pilot->getNextWayPoint(point, 1) != 0) {
    pilot->setMoveGoal(0, &point, nullptr);
    pilot->requestMovePath(pilot->curTacOrder.pathNumber, 1);
  } else {
    pilot->clearMoveOrders();
    moveStatus = 0;
  }
}

void Zozazudid::setControlSettings(int32_t& turn, int32_t& throttle, float&, int32_t& moveStatus,
                                   int32_t& minThrottle, int32_t& maxThrottle) {
  ZozazudidActor* body = sprite(*this);
  if (jumping != 0 && (body == nullptr || body->inAir() == 0)) {
    jumping = 0;
    resumePath(*this);
  }
  if (moveStatus == 2) {
    // The landing point is read before the pause hides the path's steps.
    MovePath* path = movePath(*this);
    if (path != nullptr && path->curStep >= 0 && path->curStep < maxMovePathSteps)
      jumpGoal = path->stepList[path->curStep].destination;
    pausePath(*this);
    const float off = facingOf(*this, jumpGoal);
    if (pilot != nullptr && (off < -pivotForwardDone || off > pivotForwardDone) &&
        jumpRouteLength(*this, jumpGoal) < 0.0f) {
      // A goal too far to a side to turn to in the air: the squad first turns on the spot
      // toward it, and jumps once it faces it.
      pilot->moveOrders.moveState = movePivotForward;
      moveStatus = 0;
    } else {
      startJumpTo(*this, jumpGoal);
    }
  }
  if (pilot != nullptr && pilot->curTacOrder.isJumpOrder() != 0 && jumping == 0) {
    moveStatus = 2;
    startJumpTo(*this, pilot->curTacOrder.getWayPoint(0));
  }
  if (moveStatus != -1) {
    // Only standing and walking: a squad walks forward even where its path chose reverse.
    if (moveStatus == 2)
      jumping = 1;
    throttle = moveStatus == 1 ? walkThrottle : standThrottle;
    writeThrottle(*this, throttle < minThrottle   ? minThrottle
                         : throttle > maxThrottle ? maxThrottle
                                                  : throttle);
  }
  if (turn != 0)
    writeTurn(*this, turn);
}

float Zozazudid::getJumpRange(int32_t* cells, int32_t* cost) {
  if (jumpCapable == 0)
    return 0.0f;
  if (cells != nullptr)
    *cells = jumpCells;
  if (cost != nullptr)
    *cost = jumpCost;
  return metersPerWorldUnit * Terrain::metersPerVertex;
}
