// Ground vehicle movement: the frame's move decision, pivots in place, forward or reverse, the
// control settings, the turret's aim and the vehicle's facings.

#include <algorithm>
#include <cmath>

#include "app/MainLoop.h"
#include "render/GVAppearance.h"
#include "units/GroundVehicleMoveParts.h"
#include "world/MoverRules.h"
#include "world/WorldState.h"

using namespace gvMove;

namespace {

// The pending disable, shut-down and start-up requests, then a vehicle that cannot drive: true
// when they took the frame.
bool handleRequests(GroundVehicle& unit, GroundVehicleControlData& data) {
  if (unit.disableFlag != 0) {
    unit.status = moverDisabled;
    data.throttle = 0;
    unit.disableFlag = unit.shutDownRequest = unit.startUpRequest = 0;
  } else if (unit.shutDownRequest != 0) {
    unit.status = moverPoweredDown;
    data.throttle = 0;
    unit.shutDownRequest = unit.startUpRequest = 0;
  } else if (unit.startUpRequest != 0) {
    unit.status = moverNormal;
    data.throttle = 100;
    unit.startUpRequest = 0;
  }
  // A shut-down vehicle stands like a disabled one until it starts up again.
  if (unit.isCaptured() != 0 || unit.isDisabled() != 0 || unit.status == moverPoweredDown) {
    data.throttle = 0;
    return true;
  }
  return false;
}

// Steps 3 onward of the frame's movement, for the vehicle that thinks here and the one that
// follows records.
void driveFrame(GroundVehicle& unit, bool networked) {
  if (unit.pivotTo() != 0)
    return;
  auto* data = vehicleData(unit);
  int32_t low = -100, high = 100;
  unit.calcThrottleLimits(low, high);
  int32_t turn = 0, throttle = data->throttle, newMoveState = -1;
  float turnAngle = 0.0f;
  if (unit.pilot != nullptr) {
    unit.updateMoveStateGoal();
    if (networked) {
      unit.netUpdateMovePath(turn, throttle, turnAngle, newMoveState, low, high);
    } else if (unit.updateMovePath(turn, throttle, turnAngle, newMoveState, low, high) != 0) {
      unit.setNextMovePath(throttle);
    }
    if (newMoveState != -1)
      unit.pilot->moveOrders.moveState = newMoveState;
  }
  unit.setControlSettings(turn, throttle, turnAngle, low, high);
  unit.updateTurret(turnAngle);
}

} // namespace

void GroundVehicle::updateMovement() {
  GroundVehicleControlData* data = vehicleData(*this);
  if (data == nullptr || handleRequests(*this, *data))
    return;
  driveFrame(*this, false);
}

void GroundVehicle::netUpdateMovement() {
  GroundVehicleControlData* data = vehicleData(*this);
  if (data == nullptr)
    return;
  // The owner's vehicle stood still at the end of its path: so does this copy.
  if (MovePath* path = movePath(*this); path != nullptr && path->numSteps > 0) {
    const vector_3d last = path->stepList[stepCount(path) - 1].destination;
    if (distanceFrom(last) < MoveMarginOfError[1] && statusChunk.bodyState == 0) {
      pilot->clearMoveOrders();
      data->throttle = 0;
    }
  }
  if (handleRequests(*this, *data))
    return;
  driveFrame(*this, true);
}

int32_t GroundVehicle::pivotTo() {
  GroundVehicleControlData* data = vehicleData(*this);
  if (pilot == nullptr || data == nullptr)
    return 0;
  _MoveOrders& orders = pilot->moveOrders;
  const float limit = pivotLimit(*this, frameLength);
  MovePath* path = movePath(*this);
  vector_3d aim;
  const bool hasTarget = targetPoint(*this, aim);
  const float targetFacing = hasTarget ? facingOf(*this, aim) : 0.0f;
  const bool running = runFlag(*this) != 0;
  // With a target and no hurry the vehicle keeps turning the way it first chose, so that it does
  // not swing its hull back and forth across the target.
  const bool byDirection = hasTarget && !running;
  const auto chooseDirection = [&] {
    if (pivotDirection == 255)
      pivotDirection = targetFacing < 0.0f ? 0 : 1;
  };

  bool turns = false;
  float angle = 0.0f;
  switch (orders.moveState) {
  case movePivotForward:
    if (orders.moveStateGoal != movePivotForward && orders.moveStateGoal != moveForward) {
      orders.moveState = moveForward;
    } else if (hasStepToGoPastPause(path)) {
      data->throttle = 0;
      const float a = facingOf(*this, path->stepList[path->curStep].destination);
      if (a >= -45.0f && a <= 45.0f) {
        orders.moveState = moveForward;
        orders.directionLatch = 0;
      } else {
        angle = -a;
        if (byDirection) {
          chooseDirection();
          if (pivotDirection == 0)
            angle = a < 0.0f ? -a : 360.0f - a;
          else
            angle = a < 0.0f ? -360.0f - a : -a;
        }
        turns = true;
      }
    } else {
      orders.moveStateGoal = moveForward;
    }
    break;
  case movePivotReverse:
    if (orders.moveStateGoal != movePivotReverse && orders.moveStateGoal != moveReverse) {
      orders.moveState = moveForward;
    } else if (hasStepToGoPastPause(path)) {
      data->throttle = 0;
      const float a = facingOf(*this, path->stepList[path->curStep].destination);
      if (a <= -135.0f || a >= 135.0f) {
        orders.directionLatch = 0;
        if (orders.moveStateGoal == moveReverse)
          orders.moveState = moveReverse;
        else
          orders.moveStateGoal = moveForward;
      } else {
        angle = a < 0.0f ? -180.0f - a : 180.0f - a;
        if (byDirection) {
          chooseDirection();
          angle = pivotDirection == 1 ? -180.0f - a : 180.0f - a;
        }
        turns = true;
      }
    } else {
      orders.moveStateGoal = moveForward;
    }
    break;
  case movePivotToFace:
    if (orders.moveStateGoal != movePivotToFace) {
      orders.moveState = moveForward;
    } else if (running || !hasTarget) {
      orders.moveStateGoal = moveForward;
    } else {
      data->throttle = 0;
      const float arc = getFireArc();
      if (targetFacing < -arc || targetFacing > arc) {
        angle = -targetFacing;
        turns = true;
      } else {
        orders.moveStateGoal = moveForward;
      }
    }
    break;
  default:
    if (orders.moveStateGoal == movePivotForward || orders.moveStateGoal == movePivotReverse ||
        orders.moveStateGoal == movePivotToFace)
      orders.moveState = orders.moveStateGoal;
    break;
  }

  if (!turns) {
    if (orders.crashPause < 0.0f && orders.convoyPause < 0.0f)
      pilot->resumePath();
    pivotDirection = 255;
    return 0;
  }
  angle = clampTo(angle, limit);
  data->turn = static_cast<int8_t>(command(angle, limit));
  data->pivot = 1;
  updateTurret(angle);
  return 1;
}

void GroundVehicle::updateMoveStateGoal() {
  if (pilot == nullptr)
    return;
  _MoveOrders& orders = pilot->moveOrders;
  MovePath* path = movePath(*this);
  if (path == nullptr || path->numSteps <= 0) {
    if (orders.moveStateGoal != movePivotForward && orders.moveStateGoal != movePivotReverse &&
        orders.moveStateGoal != movePivotToFace)
      orders.moveStateGoal = moveForward;
    return;
  }
  vector_3d aim;
  if (runFlag(*this) != 0 || !targetPoint(*this, aim)) {
    orders.moveStateGoal = moveForward;
    return;
  }
  if (!hasStepToGo(path))
    return;
  // Forward or reverse, whichever keeps the target within the turret's traverse while the hull
  // points along the path; the latch allows one switch until a pivot ends.
  const float f = relFacingDelta(path->stepList[path->curStep].destination, aim);
  GroundVehicleDynamicsType* type = limits(*this);
  const float m = type != nullptr ? static_cast<float>(type->maxTurretYaw) : 0.0f;
  if (orders.moveStateGoal == moveForward) {
    if (f > m && m >= 180.0f - f && orders.directionLatch == 0) {
      orders.directionLatch = 1;
      orders.moveStateGoal = moveReverse;
    }
  } else if (f <= m && m < 180.0f - f && orders.directionLatch == 0) {
    orders.directionLatch = 1;
    orders.moveStateGoal = moveForward;
  }
}

void GroundVehicle::setNextMovePath(int32_t& throttle) {
  if (pilot == nullptr)
    return;
  vector_3d point;
  if (pilot->getNextWayPoint(point, 1) != 0) {
    pilot->setMoveGoal(0, &point, nullptr);
    pilot->requestMovePath(pilot->curTacOrder.pathNumber, 1);
  } else {
    pilot->clearMoveOrders();
    throttle = 0;
  }
}

void GroundVehicle::setControlSettings(int32_t& turn, int32_t& throttle, float&,
                                       int32_t& minThrottle, int32_t& maxThrottle) {
  GroundVehicleControlData* data = vehicleData(*this);
  if (data == nullptr)
    return;
  MovePath* path = movePath(*this);
  if (path == nullptr || path->numSteps < 1)
    throttle = 0;
  if (throttle != -1) {
    int32_t held = throttle < minThrottle   ? minThrottle
                   : throttle > maxThrottle ? maxThrottle
                                            : throttle;
    held = held < -100 ? -100 : held > 100 ? 100 : held;
    data->throttle = static_cast<int8_t>(held);
  }
  if (turn != 0)
    data->turn = static_cast<int8_t>(turn < -64 ? -64 : turn > 64 ? 64 : turn);
  data->walk = runFlag(*this) != 0 ? 0 : 1;
}

void GroundVehicle::updateTurret(float hullTurn) {
  GroundVehicleControlData* data = vehicleData(*this);
  GroundVehicleDynamicsType* type = limits(*this);
  if (data == nullptr || type == nullptr)
    return;
  vector_3d aim;
  const bool aiming = targetPoint(*this, aim);
  const float hullFacing = aiming ? facingOf(*this, aim) + hullTurn : 0.0f;
  const float angle = wrapDegrees(aiming ? hullFacing + turretYaw : turretYaw);
  if (angle >= -2.0f && angle <= 2.0f)
    return;
  // The turret turns within its traverse: of the yaws that aim at the point, the one its
  // traverse allows nearest to where it points, else the traverse's end nearest the point.
  // Taking the short way through the back would drive a turret that stops at 180 degrees into
  // its stop for good.
  const float most = static_cast<float>(type->maxTurretYaw);
  const float wanted = wrapDegrees(-hullFacing);
  float yaw = std::clamp(wanted, -most, most);
  bool reachable = false;
  for (int32_t turns = -2; turns <= 2; ++turns) {
    const float candidate = wanted + 360.0f * static_cast<float>(turns);
    if (candidate < -most || candidate > most)
      continue;
    if (!reachable || std::fabs(candidate - turretYaw) < std::fabs(yaw - turretYaw))
      yaw = candidate;
    reachable = true;
  }
  const float limit = static_cast<float>(type->maxTurretYawRate) * frameLength;
  data->turretTurn = static_cast<int8_t>(command(clampTo(yaw - turretYaw, limit), limit));
}

float GroundVehicle::relFacingTo(vector_3d point, int32_t flag) {
  const float angle = Mover::relFacingTo(point, flag);
  return wrapDegrees(flag == 4 ? angle + turretYaw : angle);
}

int32_t GroundVehicle::getSpeedState() {
  if (auto* sprite = dynamic_cast<GVAppearance*>(appearance))
    return sprite->currentState == 1 ? 2 : 0;
  // Without a vehicle sprite (headless, or a pop-up sprite) the dynamics tell whether it moves.
  return dynamics != nullptr && dynamics->getVelocity() != 0.0f ? 2 : 0;
}
