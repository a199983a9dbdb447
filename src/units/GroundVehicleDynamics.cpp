/*
 * Reads a vehicle type's turn and speed limits and applies them each frame to the control data's
 * commands. The type's init must succeed before its limits are used, and a unit's dynamics copy
 * the acceleration from it once, at their own init. Each update then turns the turret within its
 * yaw limit, turns the hull and ramps the stored speed toward the throttle's target; it does not
 * change the position itself.
 */
#include "units/GroundVehicleDynamics.h"

#include <algorithm>
#include <cmath>

#include "app/MainLoop.h"
#include "core/VarEzaFile.h"
#include "render/GVAppearance.h"
#include "units/GroundVehicle.h"
#include "units/GroundVehicleRules.h"
#include "units/UnitMoveParts.h"
#include "units/VornRules.h"

void GroundVehicleControlData::reset() {
  flagWord &= ~0x7u;
  unused = -1;
  turretTurn = turn = 0;
  pivot = 0;
}

int32_t GroundVehicleDynamicsType::init(VarEzaFile* file) {
  int32_t result = file->seekBlock("VehicleDynamics");
  if (result != 0 || (result = file->readIdLong("maxTurretYawRate", maxTurretYawRate)) != 0 ||
      (result = file->readIdLong("maxTurretYaw", maxTurretYaw)) != 0 ||
      (result = file->readIdLong("maxVehicleYawRate", maxVehicleYawRate)) != 0)
    return result;
  // Tested before the minimum is applied, which would otherwise turn a zero or negative rate into
  // a valid one.
  if (maxVehicleYawRate <= 0)
    return groundVehicleBadTurnRate;
  maxVehicleYawRate = std::max(maxVehicleYawRate, minGroundVehicleYawRate);
  // The default comes from the raised rate: a file's 400 becomes 720, which gives a pivot rate of
  // 180.
  maxVehiclePivotRate =
      static_cast<int32_t>(static_cast<float>(maxVehicleYawRate) * GroundVehiclePivotYawMultiplier);
  readOptional(file, "maxVehiclePivotRate", maxVehiclePivotRate);
  if (maxVehiclePivotRate <= 0)
    return groundVehicleBadTurnRate;
  if ((result = file->readIdFloat("maxAccel", maxAccel)) != 0 ||
      (result = file->readIdFloat("maxVelocity", maxVelocity)) != 0)
    return result;
  // The file's acceleration must be there but the vehicles always take five times their top
  // speed: full speed in a fifth of a second.
  maxAccel = 5.0f * maxVelocity;
  return 0;
}

Dynamics* GroundVehicleDynamicsType::createInstance() { return new GroundVehicleDynamics; }

int32_t GroundVehicleDynamics::init(DynamicsType* dynamicsType, GameObject* unit) {
  Dynamics::init(dynamicsType, unit);
  auto* vehicleType = dynamic_cast<GroundVehicleDynamicsType*>(dynamicsType);
  acceleration = vehicleType != nullptr ? vehicleType->maxAccel : 0.0f;
  velocity = 0.0f;
  return 0;
}

int32_t GroundVehicleDynamics::update() {
  auto* vehicle = dynamic_cast<GroundVehicle*>(object);
  auto* limits = dynamic_cast<GroundVehicleDynamicsType*>(type);
  if (vehicle == nullptr || limits == nullptr)
    return 0;
  auto* data = dynamic_cast<GroundVehicleControlData*>(vehicle->controlData);
  if (data == nullptr)
    return 0;
  const float f = frameLength;

  const int32_t hullRate =
      data->pivot != 0 ? limits->maxVehiclePivotRate : limits->maxVehicleYawRate;
  // Half a command (32) at 720 degrees per second over 0.05 s turns the hull 18 degrees.
  const float hullTurn = data->turn / 64.0f * static_cast<float>(hullRate) * f;

  float turretTurn = data->turretTurn / 64.0f * static_cast<float>(limits->maxTurretYawRate) * f;
  if (turretTurn != 0.0f) {
    const float most = static_cast<float>(limits->maxTurretYaw);
    if (vehicle->turretYaw > most) {
      vehicle->turretYaw = most;
      turretTurn = 0.0f;
    } else if (vehicle->turretYaw < -most) {
      vehicle->turretYaw = -most;
      turretTurn = 0.0f;
    }
    // Keeps only the part of the step that fits: at yaw 85 with a limit of 90, a step of 10
    // becomes 5.
    turretTurn = std::clamp(vehicle->turretYaw + turretTurn, -most, most) - vehicle->turretYaw;
    vehicle->turretYaw += turretTurn;
  }

  unitMove::turnFrame(*vehicle, hullTurn);

  if (data->throttle != 0 && limits->maxVelocity != 0.0f)
    if (auto* sprite = dynamic_cast<GVAppearance*>(vehicle->getAppearance())) {
      sprite->setTypeId(1);
      sprite->update();
    }

  const float top = data->walk != 0 ? gvWalkSpeed : limits->maxVelocity;
  // A negative throttle gives a negative target, so the vehicle reverses: -50 with a top speed of
  // 20 aims for -10.
  const float target = top * static_cast<float>(data->throttle) / 100.0f;
  velocity = unitMove::rampSpeed(velocity, acceleration, target, f);
  return 1;
}
