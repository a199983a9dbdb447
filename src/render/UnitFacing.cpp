/*
 * Turns facings in degrees into angles and picture indexes. The rotation lookup and the turret and
 * pop-up angles go through wrapDegrees, but vehicleBodyAngle returns its angle unwrapped, so
 * values such as -135 or 365 can come out of it.
 */
#include "render/UnitFacing.h"

#include <cmath>

#include "render/AppearanceOwner.h"

float wrapDegrees(float angle) {
  // fmod of an infinity is not a number, which rotationOfAngle would go on to cast to an integer.
  if (!std::isfinite(angle))
    return 0.0f;
  float a = std::fmod(angle, 360.0f);
  if (a < 0.0f)
    a += 360.0f;
  // A tiny negative angle rounds up to 360 when added.
  return a >= 360.0f ? 0.0f : a;
}

int32_t rotationOfAngle(float angle, int32_t rotations) {
  const int32_t n = rotations < 1 ? 1 : rotations;
  // With 32 rotations a step is 11.25 degrees: 95 gives floor(8.44) = 8, which snapToRotations
  // turns back into 90.
  const auto r =
      static_cast<int32_t>(std::floor(static_cast<double>(wrapDegrees(angle)) * n / 360.0));
  return r < 0 ? 0 : r >= n ? n - 1 : r;
}

float snapToRotations(float angle, int32_t rotations) {
  const int32_t n = rotations < 1 ? 1 : rotations;
  return static_cast<float>(360.0 / n * rotationOfAngle(angle, n));
}

float vehicleBodyAngle(int32_t objectClass, float facing, float ownAim, float previous) {
  switch (objectClass) {
  case unitClassGroundVehicle:
    return facing + 5.0f;
  case unitClassTurret:
    return ownAim;
  case unitClassTrainCar:
    return facing + 10.0f;
  case unitClassCameraDrone: {
    if (!std::isfinite(facing))
      return 0.0f;
    // The cast cuts toward zero, so 45.9 becomes 45 and shows as -135, while -134.5 becomes -134
    // and shows as 45.
    const auto whole = static_cast<int32_t>(std::fmod(facing, 360.0f));
    return whole == 45 ? -135.0f : whole == -134 ? 45.0f : static_cast<float>(whole);
  }
  default:
    return previous;
  }
}

float vehicleTurretAngle(int32_t objectClass, float facing, float turretTurn, float ownAim,
                         float previous) {
  switch (objectClass) {
  case unitClassGroundVehicle:
    return wrapDegrees(facing + 5.0f + turretTurn);
  case unitClassTurret:
    return wrapDegrees(ownAim);
  case unitClassTrainCar:
  case unitClassCameraDrone:
    return 0.0f;
  default:
    return wrapDegrees(previous);
  }
}

float popUpAngle(int32_t objectClass, float facing, float turretTurn, float ownAim,
                 float previous) {
  switch (objectClass) {
  case unitClassGroundVehicle:
    return wrapDegrees(facing + turretTurn);
  case unitClassTurret:
    return wrapDegrees(ownAim);
  default:
    return wrapDegrees(previous);
  }
}
