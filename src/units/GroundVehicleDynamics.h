#pragma once
// How a ground vehicle moves: the control data its control fills each frame (commands in 64ths
// of the dynamics limits, throttle in percent), the limits read from the type file's
// "VehicleDynamics" block, and the dynamics that hold the vehicle's speed along its heading.

#include <cstdint>

#include "world/Control.h"

// Pivot rate of a type file without "maxVehiclePivotRate": this share of the yaw rate.
inline constexpr float GroundVehiclePivotYawMultiplier = 0.25f;
// The slowest hull yaw rate a type may have (degrees per second).
inline constexpr int32_t minGroundVehicleYawRate = 720;
// A yaw or pivot rate of 0 or less in the type file: the vehicle could never turn (on the move
// or on the spot), and the turn limits divide by the rate.
inline constexpr int32_t groundVehicleBadTurnRate = static_cast<int32_t>(0xFFFA0041u);

class GroundVehicleControlData : public ControlData {
public:
  GroundVehicleControlData() { reset(); }
  int32_t init(int32_t) override { return 0; }
  void destroy() override {}
  // Clears the one-shot flags and the turns; throttle and walk stay.
  void reset() override;
  void brake() override { throttle = 0; }
  int32_t getControlDataClass() override { return 2; }

  int8_t turretTurn = 0;
  int8_t throttle = 0;
  int8_t turn = 0;
  int32_t unused = -1;
  int32_t pivot = 0;
  int32_t walk = 0;
};

class GroundVehicleDynamicsType : public DynamicsType {
public:
  // 0, the reader's code of the first missing required key, or groundVehicleBadTurnRate.
  int32_t init(VarEzaFile* file) override;
  void destroy() override {}
  Dynamics* createInstance() override;
  int32_t getDynamicsTypeClass() override { return 2; }

  int32_t maxTurretYawRate = 0;
  int32_t maxVehicleYawRate = 0;
  int32_t maxVehiclePivotRate = 0;
  float maxAccel = 0.0f;
  float maxVelocity = 0.0f;
  // Degrees either side of straight ahead; a turret rate of 0 makes a fixed turret.
  int32_t maxTurretYaw = 0;
};

class GroundVehicleDynamics : public Dynamics {
public:
  // Takes the type's acceleration.
  int32_t init(DynamicsType* dynamicsType, GameObject* unit) override;
  void destroy() override {}
  // Turns the hull and the turret by this frame's commands and moves the speed toward the
  // throttle's: 1, or 0 without a vehicle, its limits or its control data.
  int32_t update() override;
  int32_t brake() override {
    velocity = 0.0f;
    return 0;
  }
  int32_t getDynamicsClass() override { return 2; }
  float getVelocity() override { return velocity; }

  // World units per second squared, and the signed speed along the heading.
  float acceleration = 0.0f;
  float velocity = 0.0f;
};
