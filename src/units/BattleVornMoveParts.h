#pragma once
// What the walking machine's movement reads of its pilot, its actor and its control data,
// spelt once for the movement files.

#include <cmath>
#include <cstdint>

#include "render/VornActor.h"
#include "units/BattleVorn.h"
#include "units/UnitMoveParts.h"
#include "units/VornDynamics.h"
#include "world/MovePath.h"
#include "world/Pilot.h"

namespace vornMove {

// Throttle limits of a walking machine's step.
inline constexpr int32_t minThrottle = 35;
inline constexpr int32_t maxThrottle = 100;

inline VornControlData* vornData(BattleVorn& unit) {
  return dynamic_cast<VornControlData*>(unit.controlData);
}
inline VornDynamicsType* limits(BattleVorn& unit) {
  return dynamic_cast<VornDynamicsType*>(unit.getDynamicsType());
}
inline int32_t maxYawRate(BattleVorn& unit) {
  VornDynamicsType* type = limits(unit);
  return type != nullptr ? type->maxVornYawRate : 0;
}

// World units between two points over the ground.
inline float flatDistance(const vector_3d& a, const vector_3d& b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// The path, facing, target and run-flag reads every unit's movement shares.
using unitMove::command;
using unitMove::facingOf;
using unitMove::hasStepToGo;
using unitMove::hasStepToGoPastPause;
using unitMove::movePath;
using unitMove::runFlag;
using unitMove::targetPoint;

// Kept apart from the vehicle's, which answers 0 for any limit that is not positive: this one
// has no such guard, so a negative limit or an angle that is not a number comes out otherwise.
inline float clampTo(float angle, float limit) {
  return angle > limit ? limit : angle < -limit ? -limit : angle;
}

// The next throttle of a walking body heading for the move orders' percent: steps of 10.
inline int32_t throttleToward(int32_t throttle, int32_t percent) {
  if (throttle < percent - 10)
    return throttle + 10;
  if (throttle >= percent + 10)
    return throttle - 10;
  return percent;
}

} // namespace vornMove
