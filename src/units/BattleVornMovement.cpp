// The walking machine's movement decision of a frame: falls, powering down and up, jumps,
// turning in place, forward or backward, the torso's aim, and the commands left in the
// control data for the dynamics and the actor.

#include <cmath>

#include "app/MainLoop.h"
#include "core/Random.h"
#include "units/BattleVornMoveParts.h"
#include "units/VornRules.h"
#include "world/MoverRules.h"
#include "world/ScenarioMap.h"
#include "world/WorldState.h"

using namespace vornMove;

namespace {

// The fall after a disabling hit or a failed piloting check: backward after a hit from behind,
// forward after one in front, else either.
int32_t fallGesture(const BattleVorn& unit) {
  // The hit from behind is tested first and wins when both flags are set.
  if (unit.hitFromBehind != 0)
    return 7;
  if (unit.hitInFront != 0)
    return 8;
  // The generator is drawn from only when neither flag is set, and again on each retry of a
  // refused fall.
  return RandomNumber(2) == 0 ? 7 : 8;
}

int32_t giveGoal(BattleVorn& unit, int32_t goal) {
  VornActor* body = unit.actor();
  return body != nullptr ? body->setGestureGoal(goal) : actorNoPath;
}

void writeThrottle(BattleVorn& unit, int32_t throttle) {
  // Clamped before the narrowing to a byte, where -5 would otherwise wrap to 251.
  if (VornControlData* data = vornData(unit))
    data->throttle = static_cast<uint8_t>(throttle < 0 ? 0 : throttle > 100 ? 100 : throttle);
}

// Powering down (goal 0, to status 5) or up (goal 1, to status 0) while the request stands.
void takePowerRequest(BattleVorn& unit, int32_t goal, int32_t sound) {
  const int32_t answer = giveGoal(unit, goal);
  if (sound >= 0)
    playDigitalSample(sound, 1, &unit, 0, 0);
  // Acceptance ends the request, but the status changes only when the actor says it is already
  // there. With any other answer the request stands and is tried again next frame.
  if (answer == 0 || answer == actorAlreadyThere) {
    unit.shutDownRequest = 0;
    unit.startUpRequest = 0;
    if (answer == actorAlreadyThere)
      unit.status = goal == 0 ? moverPoweredDown : moverNormal;
  }
}

} // namespace

// Steps 1 to 4 of the frame's movement, shared by the machine that thinks here and the one that
// follows records: true when they took the frame.
static bool handleRequests(BattleVorn& unit, bool networked) {
  // The order is the priority: a disabling fall comes before power requests, and those before the
  // states in which the machine cannot act. The fall's flags are cleared only once the actor
  // accepts it, so a refused fall is tried again next frame; an accepted one also drops pending
  // power requests.
  if (unit.disableFlag != 0) {
    if (giveGoal(unit, fallGesture(unit)) == 0) {
      unit.disableFlag = unit.shutDownRequest = unit.startUpRequest = 0;
      unit.hitFromBehind = unit.hitInFront = 0;
    }
  } else if (unit.shutDownRequest != 0) {
    takePowerRequest(unit, 0, networked ? -1 : 60);
  } else if (unit.startUpRequest != 0) {
    takePowerRequest(unit, 1, networked ? -1 : 61);
  } else if (unit.status == moverDisabled || unit.status == moverPoweringDown ||
             unit.status == moverPoweredDown || unit.isCaptured() != 0 ||
             unit.engineShutdownTime >= 0.0f) {
    // A machine that follows records does not fall on its own failed check.
    if (!networked && unit.failedPilotingCheck != 0 && giveGoal(unit, fallGesture(unit)) == 0)
      unit.failedPilotingCheck = 0;
  } else {
    return false;
  }
  writeThrottle(unit, 100);
  return true;
}

// Each stage may take the whole frame: requests first, then a jump under way, then turning in
// place. Only when none does is the path walked, its wishes written to the control data and the
// torso aimed.
void BattleVorn::updateMovement() {
  if (controlData == nullptr || handleRequests(*this, false))
    return;
  if (updateJump() != 0 || pivotTo() != 0)
    return;
  // -1 means undecided, and setControlSettings leaves an undecided gesture or throttle alone.
  int32_t turn = 0, throttle = -1, gestureGoal = -1, newMoveState = -1;
  int32_t low = minThrottle, high = maxThrottle;
  float turnAngle = 0.0f;
  if (pilot != nullptr) {
    updateMoveStateGoal();
    if (updateMovePath(turn, throttle, turnAngle, gestureGoal, newMoveState, low, high) != 0)
      setNextMovePath(throttle, gestureGoal);
    // Stored after the path walk, so a new state is first acted on by pivotTo in the next frame.
    if (newMoveState != -1)
      pilot->moveOrders.moveState = newMoveState;
  }
  setControlSettings(turn, throttle, turnAngle, gestureGoal, low, high);
  updateTorso(turnAngle);
}

// Follows the same stages as updateMovement for a machine driven by received records, but first
// matches the body to the owner's report. The answer of netUpdateMovePath goes unused: reaching
// the end here does not request a next path.
void BattleVorn::netUpdateMovement() {
  if (controlData == nullptr)
    return;
  MovePath* path = movePath(*this);
  const int32_t bodyState = getBodyState();
  // A path to walk is reason enough to power up, even without a request from the owner.
  if (path != nullptr && path->numSteps > 0 && bodyState == 0)
    startUpRequest = 1;
  if (path != nullptr && path->numSteps > 0 && path->curStep >= path->numSteps - 1) {
    // The step count can exceed the list's size, so the index is held to its last entry.
    const vector_3d last =
        path->stepList[path->numSteps - 1 < maxMovePathSteps ? path->numSteps - 1
                                                             : maxMovePathSteps - 1]
            .destination;
    if (distanceFrom(last) < MoveMarginOfError[1]) {
      // At the end of the walk the reported body state decides, so the power-up asked for above is
      // withdrawn.
      startUpRequest = 0;
      // The owner's machine reported what its body does at the end of the walk.
      int32_t goal = -1, sound = -1, settled = 0;
      // The reported codes are not the body states themselves: 1 asks for state 1, but 2 asks for
      // state 0, reached by powering down.
      switch (statusChunk.bodyState) {
      case 1:
        goal = 1, settled = bodyState == 1;
        sound = bodyState == 0 ? 61 : -1;
        break;
      case 2:
        goal = 0, settled = bodyState == 0, sound = 60;
        break;
      case 3:
        goal = 8, settled = bodyState == 3;
        break;
      case 4:
        goal = 7, settled = bodyState == 4;
        break;
      default:
        break;
      }
      // While the body has not settled, this takes the frame; once it has, the normal stages below
      // run.
      if (goal != -1 && settled == 0) {
        if (sound >= 0)
          playDigitalSample(sound, 1, this, 0, 0);
        if (pilot != nullptr)
          pilot->clearMoveOrders();
        giveGoal(*this, goal);
        writeThrottle(*this, 100);
        return;
      }
    }
  }
  if (handleRequests(*this, true))
    return;
  if (updateJump() != 0 || pivotTo() != 0)
    return;
  int32_t turn = 0, throttle = -1, gestureGoal = -1, newMoveState = -1;
  int32_t low = minThrottle, high = maxThrottle;
  float turnAngle = 0.0f;
  if (pilot != nullptr) {
    updateMoveStateGoal();
    netUpdateMovePath(turn, throttle, turnAngle, gestureGoal, newMoveState, low, high);
    if (newMoveState != -1)
      pilot->moveOrders.moveState = newMoveState;
  }
  setControlSettings(turn, throttle, turnAngle, gestureGoal, low, high);
  updateTorso(turnAngle);
}

// Answers 1 while the jump owns the frame. The jump passes from ordered, through waiting for
// lift-off, to airborne, and ends when the actor is neither jumping nor holding a jump goal.
int32_t BattleVorn::updateJump() {
  if (jumpOrdered == 0)
    return 0;
  VornActor* body = actor();
  VornControlData* data = vornData(*this);
  if (body == nullptr || (body->jumping == 0 && body->jumpGoalSet == 0)) {
    // Landed: the walk goes on from the step after the jump.
    jumpOrdered = 0;
    lastJumpLanding = scenarioTime;
    if (pilot != nullptr) {
      pilot->resumePath();
      // The step the machine jumped to is behind it now; without this the path would lead to the
      // same step again.
      if (MovePath* path = movePath(*this); path != nullptr && path->curStep < path->numSteps)
        ++path->curStep;
    }
    lastValidPosition = position;
    pilotingCheck(1, 0.0f);
    // A landed machine walks on this frame; telling the actor to jump again would start a
    // second jump to the same goal.
    return 0;
  }
  if (body->airborne != 0) {
    float angle = facingOf(*this, jumpGoal);
    if (angle >= -2.0f && angle <= 2.0f) {
      angle = angle < 0.0f ? -vornPivotAngle : vornPivotAngle;
      lastJumpTurnAngle = angle;
    }
    const float rateLimit = static_cast<float>(maxYawRate(*this));
    if (data != nullptr && frameLength > 0.0f) {
      // The turn left is made a rate per second: 10 degrees in a frame of 0.1 seconds asks for
      // 100, then cut to the yaw limit. The test above keeps a zero frame length out of the
      // division.
      const float rate = clampTo(-angle / frameLength, rateLimit);
      data->turn = static_cast<int8_t>(command(rate, rateLimit));
    }
    return 1;
  }
  // On the ground the landing point is given again each frame, while the gesture is asked for only
  // between transitions.
  body->setJumpParameters(jumpGoal, 0);
  if (body->inTransition == 0) {
    // A client's machine already within 8 world units of the goal is not sent up again, though the
    // jump still keeps the frame.
    const bool near = multiplayerClient() && flatDistance(position, jumpGoal) <= 8.0f;
    if (!near) {
      body->setGestureGoal(6);
      writeThrottle(*this, 100);
    }
  }
  return 1;
}

// Brings moveState into line with moveStateGoal, turning on the spot where needed; answers 1 only
// when it wrote a turn. In both movement functions it runs before updateMoveStateGoal, so a goal
// chosen there is acted on a frame later.
int32_t BattleVorn::pivotTo() {
  VornControlData* data = vornData(*this);
  VornDynamicsType* type = limits(*this);
  if (pilot == nullptr || data == nullptr || type == nullptr)
    return 0;
  _MoveOrders& orders = pilot->moveOrders;
  const float limit = static_cast<float>(type->maxVornPivotRate) * frameLength;
  MovePath* path = movePath(*this);
  vector_3d aim;
  const bool hasTarget = targetPoint(*this, aim);
  const float targetFacing = hasTarget ? facingOf(*this, aim) : 0.0f;
  const bool running = runFlag(*this) != 0;
  // With a target and no hurry the machine keeps turning the way it started.
  const bool byDirection = hasTarget && !running;
  // 255 means no side chosen yet. The choice is held until a frame without turning, so a target
  // that crosses the machine's front does not make it swing back and forth.
  if (byDirection && pivotDirection == 255)
    pivotDirection = targetFacing < 0.0f ? 0 : 1;

  bool turns = false;
  float angle = 0.0f;
  switch (orders.moveState) {
  case movePivotForward:
    // A goal that no longer fits ends the turn, and the machine is back in the forward state.
    if (orders.moveStateGoal != movePivotForward && orders.moveStateGoal != moveForward) {
      orders.moveState = moveForward;
    } else if (hasStepToGoPastPause(path)) {
      // The step is looked up past the pause because walkSteps pauses the path when it asks for a
      // turn.
      const float a = facingOf(*this, path->stepList[path->curStep].destination);
      if (a >= -15.0f && a <= 15.0f) {
        orders.moveState = moveForward;
        orders.directionLatch = 0;
      } else {
        // Direction 0 always gives a positive turn and direction 1 a negative one, the long way
        // round if need be. For a step at 90 degrees, direction 0 gives 270 and direction 1 gives
        // -90; without a held direction it is -90.
        if (!byDirection)
          angle = -a;
        else if (pivotDirection == 0)
          angle = a < 0.0f ? -a : 360.0f - a;
        else
          angle = a < 0.0f ? -360.0f - a : -a;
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
      const float a = facingOf(*this, path->stepList[path->curStep].destination);
      // Here the back must point at the step, within 15 degrees.
      if (a <= -165.0f || a >= 165.0f) {
        orders.directionLatch = 0;
        if (orders.moveStateGoal == moveReverse)
          orders.moveState = moveReverse;
        else
          orders.moveStateGoal = moveForward;
      } else {
        // For a step at 90 degrees the short turn is 90; with direction 1 held it becomes -270,
        // which also ends with the back to the step.
        if (!byDirection)
          angle = a < 0.0f ? -180.0f - a : 180.0f - a;
        else
          angle = pivotDirection == 1 ? -180.0f - a : 180.0f - a;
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
      const float arc = getFireArc();
      // Turning stops as soon as the target is inside the fire arc; the torso covers the rest.
      if (targetFacing < -arc || targetFacing > arc) {
        angle = -targetFacing;
        turns = true;
      } else {
        orders.moveStateGoal = moveForward;
      }
    }
    break;
  default:
    // From walking, a turning goal only becomes the state here; the turn itself starts on the next
    // call.
    if (orders.moveStateGoal == movePivotForward || orders.moveStateGoal == movePivotReverse ||
        orders.moveStateGoal == movePivotToFace)
      orders.moveState = orders.moveStateGoal;
    break;
  }

  if (!turns) {
    // Undoes the pause taken for the turn, unless a crash or convoy pause is still set; those are
    // negative when off.
    if (orders.crashPause < 0.0f && orders.convoyPause < 0.0f)
      pilot->resumePath();
    pivotDirection = 255;
    return 0;
  }
  // At most one frame's share of the turn is ordered, so a turn of 270 degrees is spread over many
  // frames.
  angle = clampTo(angle, limit);
  data->turn = static_cast<int8_t>(command(angle, limit));
  data->pivotFlag = 1;
  data->gestureRequest = 1;
  data->throttle = 100;
  // The hull's turn is passed on so that the torso allows for it in the same frame.
  updateTorso(angle);
  return 1;
}

void BattleVorn::updateMoveStateGoal() {
  if (pilot == nullptr)
    return;
  _MoveOrders& orders = pilot->moveOrders;
  MovePath* path = movePath(*this);
  if (path == nullptr || path->numSteps <= 0) {
    // Without a path a turn in place may still finish; other goals fall back to forward.
    if (orders.moveStateGoal != movePivotForward && orders.moveStateGoal != movePivotReverse &&
        orders.moveStateGoal != movePivotToFace)
      orders.moveStateGoal = moveForward;
  } else {
    vector_3d aim;
    if (runFlag(*this) != 0 || !targetPoint(*this, aim)) {
      orders.moveStateGoal = moveForward;
    } else if (hasStepToGo(path)) {
      const float f = relFacingDelta(path->stepList[path->curStep].destination, aim);
      VornDynamicsType* type = limits(*this);
      const float m = type != nullptr ? static_cast<float>(type->maxTorsoYaw) : 0.0f;
      if (orders.moveStateGoal == moveForward) {
        // Backing up pays when the torso cannot reach the target walking forward but can walking
        // backward. With a yaw limit of 120 and the target 150 degrees off the step, 150 is out of
        // reach and 30 is not. The latch allows one such change until pivotTo completes a turn and
        // clears it.
        if (f > m && m >= 180.0f - f && orders.directionLatch == 0) {
          orders.directionLatch = 1;
          orders.moveStateGoal = moveReverse;
        }
      } else if (f <= m && m < 180.0f - f && orders.directionLatch == 0) {
        orders.directionLatch = 1;
        orders.moveStateGoal = moveForward;
      }
    }
  }
  // A machine on one leg cannot walk backward.
  if (legStatus == 2 &&
      (orders.moveStateGoal == moveReverse || orders.moveStateGoal == movePivotReverse))
    orders.moveStateGoal = moveForward;
}

// Called when updateMovePath reports the path's end: it either asks for a path to the next way
// point or drops the orders and asks for gesture goal 1, as a machine without a path gets.
void BattleVorn::setNextMovePath(int32_t&, int32_t& gestureGoal) {
  if (pilot == nullptr)
    return;
  vector_3d point;
  if (pilot->getNextWayPoint(point, 1) != 0) {
    pilot->setMoveGoal(0, &point, nullptr);
    pilot->requestMovePath(pilot->curTacOrder.pathNumber, 1);
  } else {
    pilot->clearMoveOrders();
    gestureGoal = 1;
  }
}

void BattleVorn::setControlSettings(int32_t& turn, int32_t& throttle, float&, int32_t& gestureGoal,
                                    int32_t& minimum, int32_t& maximum) {
  VornControlData* data = vornData(*this);
  VornActor* body = actor();
  if (data == nullptr)
    return;
  if (jumpOrdered != 0 && (body == nullptr || (body->jumping == 0 && body->jumpGoalSet == 0))) {
    jumpOrdered = 0;
    if (pilot != nullptr)
      pilot->resumePath();
  }
  MovePath* path = movePath(*this);
  if (gestureGoal == 6) {
    // The landing point is read before the pause, which hides the path's steps.
    if (hasStepToGo(path))
      jumpGoal = path->stepList[path->curStep].destination;
    if (pilot != nullptr)
      pilot->pausePath();
    if (body != nullptr)
      body->setJumpParameters(jumpGoal, 0);
  }
  if (jumpOrdered == 0 && pilot != nullptr) {
    // The machine that thinks here jumps on its pilot's order; a client takes the jump from the
    // owner's status record. Either replaces the goal the path walk chose.
    if (!multiplayerClient()) {
      if (pilot->curTacOrder.isJumpOrder() != 0) {
        jumpGoal = pilot->getCurOrderPoint();
        gestureGoal = 6;
        if (body != nullptr)
          body->setJumpParameters(jumpGoal, 0);
      }
    } else if (statusChunk.jumpOrder != 0 && GameMap != nullptr) {
      const int32_t row = statusChunk.targetCellRC[0];
      const int32_t column = statusChunk.targetCellRC[1];
      vector_3d goal;
      if (row >= 0 && column >= 0) {
        // The record counts cells across the whole map; dividing gives the tile and the remainder
        // the cell within it. With 3 cells to a tile, row 10 is tile 3, cell 1. Negative values
        // are turned away first, as they would give negative indices.
        mapTileCellToWorldPos(row / mapCellDim, column / mapCellDim, row % mapCellDim,
                              column % mapCellDim, goal);
        // A report that still names the jump after the landing must not start another one.
        if (flatDistance(position, goal) > 8.0f) {
          jumpGoal = goal;
          gestureGoal = 6;
          if (body != nullptr)
            body->setJumpParameters(jumpGoal, 0);
        }
      }
    }
  }
  if (gestureGoal != -1 && body != nullptr && body->inTransition == 0) {
    if (body->setGestureGoal(gestureGoal) == 0) {
      // Set only when the actor accepts the jump, since updateJump takes over the frames from then
      // on.
      if (gestureGoal == 6)
        jumpOrdered = 1;
      if (gestureGoal != 2)
        data->throttle = 100;
    } else if (body->inTransition == 0 && body->currentState == 2 && throttle != -1) {
      // When the goal is refused while the body walks, the new throttle still applies, held to the
      // limits: 20 becomes 35 with the walking machine's defaults.
      const int32_t held = throttle < minimum ? minimum : throttle > maximum ? maximum : throttle;
      writeThrottle(*this, held);
    }
  }
  // A zero turn does not overwrite what the control data already holds.
  if (turn != 0)
    data->turn = static_cast<int8_t>(turn);
}

void BattleVorn::updateTorso(float hullTurn) {
  VornControlData* data = vornData(*this);
  VornDynamicsType* type = limits(*this);
  if (data == nullptr || type == nullptr)
    return;
  vector_3d aim;
  // The torso is on target when its yaw cancels the facing left after the hull's turn. Facing 30,
  // yaw -20 and hull turn -5 leave 5, so the torso is told to turn by -5. Without a target only
  // the yaw remains, which brings the torso back to centre.
  float angle = targetPoint(*this, aim) ? facingOf(*this, aim) + torsoYaw + hullTurn : torsoYaw;
  while (angle > 180.0f)
    angle -= 360.0f;
  while (angle < -180.0f)
    angle += 360.0f;
  // Within two degrees no command is written, which keeps the torso from hunting around its aim.
  if (angle >= -2.0f && angle <= 2.0f)
    return;
  const float limit = static_cast<float>(type->maxTorsoYawRate) * frameLength;
  data->torsoTurn = static_cast<int8_t>(command(clampTo(-angle, limit), limit));
}
