#pragma once
// What any unit's movement reads of its pilot and its path, spelt once for the walking machine
// and the ground vehicle: both drive their moves from the same Mover and Pilot fields.

#include <cmath>
#include <cstdint>

#include "world/MovePath.h"
#include "world/Mover.h"
#include "world/Pilot.h"

namespace unitMove {

// The pilot's path being followed; null without a pilot or a path.
inline MovePath* movePath(Mover& unit) {
  return unit.pilot != nullptr ? unit.pilot->getMovePath() : nullptr;
}
inline bool hasStepToGo(const MovePath* path) {
  return path != nullptr && path->numSteps > 0 && path->curStep >= 0 &&
         path->curStep < path->numSteps && path->curStep < maxMovePathSteps;
}
// The same, counting the steps a pause hides: the path is paused while the unit turns in place
// toward its step or waits for a blocker, and the turn and the wait read past the pause.
inline bool hasStepToGoPastPause(const MovePath* path) {
  return path != nullptr && path->numStepsWhenNotPaused > 0 && path->curStep >= 0 &&
         path->curStep < path->numStepsWhenNotPaused && path->curStep < maxMovePathSteps;
}

// The body's facing of a point: degrees, -180 to 180; the turn that faces it is its negation.
// The Mover's own facing, not a unit's override that may add a turret or torso yaw.
inline float facingOf(Mover& unit, const vector_3d& point) {
  return unit.Mover::relFacingTo(point, -1);
}

// The point the unit keeps its turret or torso on: the attack point of an attack on a point,
// else the pilot's last target.
bool targetPoint(Mover& unit, vector_3d& point);

// Turns the unit's frame about the vertical by the angle (degrees; a positive angle turns the
// first axis towards the second). A zero or non-finite angle leaves it.
void turnFrame(Mover& unit, float degrees);

// Brings a speed one frame of `seconds` closer to the target at the acceleration's size; the
// acceleration's sign follows the way the speed must go.
float rampSpeed(float speed, float& acceleration, float target, float seconds);

// The run flag the unit moves by: its pilot's, or on a network client the last move record's.
int32_t runFlag(Mover& unit);

// A command in 64ths of a limit. A limit of 0 (a zero frame length, a type that cannot turn)
// commands nothing.
inline int32_t command(float angle, float limit) {
  if (!(limit > 0.0f) || !std::isfinite(angle))
    return 0;
  const float share = angle / limit * 64.0f;
  const float held = share > 64.0f ? 64.0f : share < -64.0f ? -64.0f : share;
  return static_cast<int32_t>(held);
}

} // namespace unitMove
