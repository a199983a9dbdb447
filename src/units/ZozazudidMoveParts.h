#pragma once
// What the infantry squad's movement and frame update read of its pilot, its sprite, its
// control data and its dynamics, spelt once for both files.

#include <cmath>
#include <cstdint>

#include "render/ZozazudidActor.h"
#include "units/Zozazudid.h"
#include "units/ZozazudidDynamics.h"
#include "world/MovePath.h"
#include "world/Pilot.h"

namespace squadMove {

// Percent throttles the squad knows: standing and walking.
inline constexpr int32_t standThrottle = 0;
inline constexpr int32_t walkThrottle = 100;
// The sprite's gestures.
inline constexpr int32_t standGesture = 0;
inline constexpr int32_t walkGesture = 1;

inline ZozazudidActor* sprite(Zozazudid& unit) {
  return dynamic_cast<ZozazudidActor*>(unit.appearance);
}
inline ZozazudidDynamicsType* limits(Zozazudid& unit) {
  return dynamic_cast<ZozazudidDynamicsType*>(unit.getDynamicsType());
}
// Degrees a second the squad turns at most; 0 without dynamics.
inline float yawRate(Zozazudid& unit) {
  ZozazudidDynamicsType* type = limits(unit);
  return type != nullptr ? static_cast<float>(type->maxZozazudidYawRate) : 0.0f;
}
// The most the squad turns in a frame of `seconds`: never above a half turn.
inline float frameTurnLimit(Zozazudid& unit, float seconds) {
  const float limit = yawRate(unit) * seconds;
  return limit > 180.0f ? 180.0f : limit;
}

// The pilot's path being walked; null without a pilot or a path.
inline MovePath* movePath(Zozazudid& unit) {
  return unit.pilot != nullptr ? unit.pilot->getMovePath() : nullptr;
}
// A step left to walk, counting the steps a pause hides (the squad pauses its path while it
// turns on the spot or jumps).
inline bool hasStepPastPause(const MovePath* path) {
  return path != nullptr && path->numStepsWhenNotPaused > 0 && path->curStep >= 0 &&
         path->curStep < path->numStepsWhenNotPaused && path->curStep < maxMovePathSteps;
}

// The body's facing of a point in degrees (-180 to 180); the turn that faces it is its negation.
inline float facingOf(Zozazudid& unit, const vector_3d& point) {
  return unit.Mover::relFacingTo(point, -1);
}

// World units between two points over the ground.
inline float flatDistance(const vector_3d& a, const vector_3d& b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// A turn command in 64ths of a limit. A limit of 0 (no dynamics, or a frame of no length)
// commands nothing: the share would divide by it.
inline int32_t command(float angle, float limit) {
  if (!(limit > 0.0f) || !std::isfinite(angle))
    return 0;
  const float share = angle / limit * 64.0f;
  // The pivot compares whole degrees, so a share can pass 64 a little; a byte holds it.
  const float held = share > 127.0f ? 127.0f : share < -127.0f ? -127.0f : share;
  return static_cast<int32_t>(held);
}
inline float clampTo(float angle, float limit) {
  return angle > limit ? limit : angle < -limit ? -limit : angle;
}

// Whether the squad is leaving the battlefield: its pilot's withdrawal, or the flag the
// withdrawal leaves on the unit.
inline bool withdrawingSquad(Zozazudid& unit) {
  return unit.withdrawing != 0 || unit.isWithdrawing() != 0;
}

} // namespace squadMove
