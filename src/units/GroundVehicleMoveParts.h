#pragma once
// What the ground vehicle's movement reads of its pilot, its control data and its dynamics
// limits, spelt once for the movement files.

#include <cmath>
#include <cstdint>

#include "units/GroundVehicle.h"
#include "units/GroundVehicleDynamics.h"
#include "world/MovePath.h"
#include "world/Pilot.h"

namespace gvMove {

inline GroundVehicleControlData* vehicleData(GroundVehicle& unit) {
  return dynamic_cast<GroundVehicleControlData*>(unit.controlData);
}
inline GroundVehicleDynamicsType* limits(GroundVehicle& unit) {
  return dynamic_cast<GroundVehicleDynamicsType*>(unit.getDynamicsType());
}

// The pilot's path being driven; null without a pilot or a path.
inline MovePath* movePath(GroundVehicle& unit) {
  return unit.pilot != nullptr ? unit.pilot->getMovePath() : nullptr;
}
inline int32_t stepCount(const MovePath* path) {
  return path->numSteps < maxMovePathSteps ? path->numSteps : maxMovePathSteps;
}
inline bool hasStepToGo(const MovePath* path) {
  return path != nullptr && path->numSteps > 0 && path->curStep >= 0 &&
         path->curStep < path->numSteps && path->curStep < maxMovePathSteps;
}
// The same, counting the steps a pause hides: the path is paused while the vehicle pivots toward
// its step or waits for a blocker, and the pivot and the wait read past the pause.
inline bool hasStepToGoPastPause(const MovePath* path) {
  return path != nullptr && path->numStepsWhenNotPaused > 0 && path->curStep >= 0 &&
         path->curStep < path->numStepsWhenNotPaused && path->curStep < maxMovePathSteps;
}

// Brings an angle into [-180, 180] however many turns it is off (a turret whose traverse passes
// 180 degrees, added to a hull turn, can be more than one turn away).
inline float wrapDegrees(float angle) {
  if (!std::isfinite(angle))
    return 0.0f;
  angle = std::fmod(angle, 360.0f);
  if (angle > 180.0f)
    angle -= 360.0f;
  else if (angle < -180.0f)
    angle += 360.0f;
  return angle;
}

// The hull's facing of a point: degrees, -180 to 180; the turn that faces it is its negation.
inline float facingOf(GroundVehicle& unit, const vector_3d& point) {
  return unit.Mover::relFacingTo(point, -1);
}

// The point the vehicle keeps its turret on: the attack point of an attack on a point, else the
// pilot's last target.
bool targetPoint(GroundVehicle& unit, vector_3d& point);

// The run flag the vehicle drives by: its pilot's, or on a network client the last move
// record's.
int32_t runFlag(GroundVehicle& unit);

// A command in 64ths of a limit. A limit of 0 (a zero frame length, a fixed turret) commands
// nothing.
inline int32_t command(float angle, float limit) {
  if (!(limit > 0.0f) || !std::isfinite(angle))
    return 0;
  const float share = angle / limit * 64.0f;
  const float held = share > 64.0f ? 64.0f : share < -64.0f ? -64.0f : share;
  return static_cast<int32_t>(held);
}
inline float clampTo(float angle, float limit) {
  if (!(limit > 0.0f))
    return 0.0f;
  return angle > limit ? limit : angle < -limit ? -limit : angle;
}

// Degrees the hull may turn this frame on the move and in place.
inline float yawLimit(GroundVehicle& unit, float frame) {
  GroundVehicleDynamicsType* type = limits(unit);
  return type != nullptr ? static_cast<float>(type->maxVehicleYawRate) * frame : 0.0f;
}
inline float pivotLimit(GroundVehicle& unit, float frame) {
  GroundVehicleDynamicsType* type = limits(unit);
  return type != nullptr ? static_cast<float>(type->maxVehiclePivotRate) * frame : 0.0f;
}

} // namespace gvMove
