#include "units/GroundVehicleDynamics.h"

#include <algorithm>

#include "core/VarEzaFile.h"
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
  if (maxVehicleYawRate <= 0)
    return groundVehicleBadTurnRate;
  maxVehicleYawRate = std::max(maxVehicleYawRate, minGroundVehicleYawRate);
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
