#pragma once
// What the walking machine's movement reads of its pilot, its actor and its control data,
// spelt once for the movement files.

#include <cmath>
#include <cstdint>

#include "render/VornActor.h"
#include "units/BattleVorn.h"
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

// The pilot's path being walked; null without a pilot or a path.
inline MovePath* movePath(BattleVorn& unit) {
  return unit.pilot != nullptr ? unit.pilot->getMovePath() : nullptr;
}
inline bool hasStepToGo(const MovePath* path) {
  return path != nullptr && path->numSteps > 0 && path->curStep >= 0 &&
         path->curStep < path->numSteps && path->curStep < maxMovePathSteps;
}
// The same, counting the steps a pause hides: the walk pauses the path while the machine
// turns in place toward its step or waits for a blocked step to clear, and the turn and the
// wait read past the pause.
inline bool hasStepToGoPastPause(const MovePath* path) {
  return path != nullptr && path->numStepsWhenNotPaused > 0 && path->curStep >= 0 &&
         path->curStep < path->numStepsWhenNotPaused && path->curStep < maxMovePathSteps;
}

// The body's facing of a point: degrees, -180 to 180, the turn that faces it is its negation.
inline float facingOf(BattleVorn& unit, const vector_3d& point) {
  return unit.Mover::relFacingTo(point, -1);
}

// The point the machine keeps its torso on: the attack point of an attack on a point, else
// the pilot's last target.
bool targetPoint(BattleVorn& unit, vector_3d& point);

// A command in 64ths of a limit; a limit of 0 (a type that cannot turn) commands nothing.
inline int32_t command(float angle, float limit) {
  if (!(limit > 0.0f) || !std::isfinite(angle))
    return 0;
  const float share = angle / limit * 64.0f;
  const float held = share > 64.0f ? 64.0f : share < -64.0f ? -64.0f : share;
  return static_cast<int32_t>(held);
}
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

// The run flag the machine walks by: its pilot's, or on a network client the last move
// record's.
int32_t runFlag(BattleVorn& unit);

} // namespace vornMove
