#pragma once
// What the ground vehicle's movement reads of its pilot, its control data and its dynamics
// limits, spelt once for the movement files.

#include <cmath>
#include <cstdint>

#include "units/GroundVehicle.h"
#include "units/GroundVehicleDynamics.h"
#include "units/UnitMoveParts.h"
#include "world/MovePath.h"
#include "world/Pilot.h"

namespace gvMove {

inline GroundVehicleControlData* vehicleData(GroundVehicle& unit) {
  return dynamic_cast<GroundVehicleControlData*>(unit.controlData);
}
inline GroundVehicleDynamicsType* limits(GroundVehicle& unit) {
  return dynamic_cast<GroundVehicleDynamicsType*>(unit.getDynamicsType());
}

// The path, facing, target and run-flag reads every unit's movement shares.
using unitMove::command;
using unitMove::facingOf;
using unitMove::hasStepToGo;
using unitMove::hasStepToGoPastPause;
using unitMove::movePath;
using unitMove::runFlag;
using unitMove::targetPoint;

inline int32_t stepCount(const MovePath* path) {
  return path->numSteps < maxMovePathSteps ? path->numSteps : maxMovePathSteps;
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

// A limit of 0 (a zero frame length, a fixed turret) lets nothing through.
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
