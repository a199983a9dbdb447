/*
 * Frame and speed arithmetic, with lookups of the pilot's target and run flag. Nothing is kept
 * here between calls: results go into the unit's frame, the caller's references or the return
 * value.
 */
#include "units/UnitMoveParts.h"

#include "world/WorldState.h"

namespace unitMove {

void turnFrame(Mover& unit, float degrees) {
  if (degrees == 0.0f || !std::isfinite(degrees))
    return;
  const float radians = degrees * static_cast<float>(M_PI) / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  frame_of_ref frame = unit.getFrame();
  const vector_3d first = frame.i;
  const vector_3d second = frame.j;
  // Both lines use the saved axes because frame.i is overwritten first. At 90 degrees i becomes
  // the old j, and j the old i negated.
  frame.i = first * c + second * s;
  frame.j = second * c - first * s;
  unit.setFrame(frame);
}

float rampSpeed(float speed, float& acceleration, float target, float seconds) {
  const float diff = target - speed;
  if ((diff < 0.0f && acceleration > 0.0f) || (diff > 0.0f && acceleration < 0.0f))
    acceleration = -acceleration;
  float step = acceleration * seconds;
  // Stops an overshoot: from speed 9 to target 10, a step of 2 is cut to 1 and lands exactly on
  // the target.
  if (std::fabs(diff) < std::fabs(step))
    step = diff;
  return speed + step;
}

bool targetPoint(Mover& unit, vector_3d& point) {
  Pilot* pilot = unit.pilot;
  if (pilot == nullptr)
    return false;
  if (pilot->curTacOrder.code == attackPointOrder) {
    point = pilot->curTacOrder.attackParams.targetPoint;
    return true;
  }
  if (GameObject* target = pilot->getLastTarget()) {
    point = target->getPosition();
    return true;
  }
  return false;
}

int32_t runFlag(Mover& unit) {
  if (multiplayerClient())
    return unit.moveChunk.run;
  return unit.pilot != nullptr ? unit.pilot->moveOrders.run : 0;
}

} // namespace unitMove
