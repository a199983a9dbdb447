/*
 * Reads the squad's movement limits from its type file and, once a frame, turns its control data
 * into a turn of the body, a sprite gesture and a new speed. The type object makes the dynamics,
 * whose init must run before update because it copies the acceleration; yaw rate and top speed are
 * read from the type each frame.
 */
#include "units/ZozazudidDynamics.h"

#include <cmath>

#include "app/MainLoop.h"
#include "core/VarEzaFile.h"
#include "render/ZozazudidActor.h"
#include "units/UnitMoveParts.h"
#include "units/Zozazudid.h"

void ZozazudidControlData::reset() {
  // Only the low three flag bits are cleared; the others survive.
  flagWord &= ~0x7u;
  spare = -1;
  jumpRequest = 0;
  turn = 0;
}

int8_t* ZozazudidControlData::commandByte(int32_t index) {
  switch (index) {
  case 0:
    return &throttle;
  case 1:
    return &turn;
  default:
    return nullptr;
  }
}

int32_t ZozazudidDynamicsType::init(VarEzaFile* file) {
  int32_t result = 0;
  // The chain stops at the first nonzero code, so later limits keep their earlier values.
  if ((result = file->seekBlock("ZozazudidDynamics")) != 0 ||
      (result = file->readIdLong("maxZozazudidYawRate", maxZozazudidYawRate)) != 0 ||
      (result = file->readIdFloat("maxAccel", maxAccel)) != 0 ||
      (result = file->readIdFloat("maxVelocity", maxVelocity)) != 0)
    return result;
  return 0;
}

Dynamics* ZozazudidDynamicsType::createInstance() { return new ZozazudidDynamics; }

int32_t ZozazudidDynamics::init(DynamicsType* dynamicsType, GameObject* unit) {
  Dynamics::init(dynamicsType, unit);
  auto* limits = dynamic_cast<ZozazudidDynamicsType*>(dynamicsType);
  acceleration = limits != nullptr ? limits->maxAccel : 0.0f;
  velocity = 0.0f;
  return 0;
}

int32_t ZozazudidDynamics::update() {
  auto* unit = dynamic_cast<Zozazudid*>(object);
  auto* limits = dynamic_cast<ZozazudidDynamicsType*>(type);
  if (unit == nullptr || limits == nullptr)
    return 0;
  auto* data = dynamic_cast<ZozazudidControlData*>(unit->controlData);
  if (data == nullptr)
    return 0;
  const float f = frameLength;

  // A turn of 32 at 90 degrees per second over 0.1 s gives 4.5 degrees.
  const float turnAngle = data->turn / 64.0f * static_cast<float>(limits->maxZozazudidYawRate) * f;
  unitMove::turnFrame(*unit, turnAngle);

  // A squad walks or stands: any other throttle stands it.
  if (data->throttle != 0 && data->throttle != 100)
    data->throttle = 0;
  // A jump gesture under way is left to finish; walking or standing must not replace it.
  if (auto* sprite = dynamic_cast<ZozazudidActor*>(unit->getAppearance()))
    if (sprite->currentGesture != infantryJumpGesture)
      sprite->setGestureGoal(data->throttle != 0 ? 1 : 0);

  const float target = limits->maxVelocity * static_cast<float>(data->throttle) / 100.0f;
  velocity = unitMove::rampSpeed(velocity, acceleration, target, f);
  return 1;
}
