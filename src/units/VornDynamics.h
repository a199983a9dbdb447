#pragma once
// How a walking machine turns: the control data its control fills each frame (commands in
// 64ths of the dynamics limits), the limits read from the type file's "VornDynamics" block,
// and the dynamics that turn the commands into body, torso and arm rotation once a frame.

#include <cstdint>

#include "world/Control.h"

class BattleVorn;

// Pivot rate of a type file without "maxVornPivotRate": this share of the yaw rate.
inline constexpr float VornPivotYawMultiplier = 0.25f;
// The slowest body yaw rate a type may have (degrees per second).
inline constexpr int32_t minVornYawRate = 720;

class VornControlData : public ControlData {
public:
  int32_t init(int32_t) override { return 0; }
  void destroy() override {}
  // Clears the one-shot flags, the gesture request and every turn; the throttle stays.
  void reset() override;
  // Stands the machine still.
  void brake() override;
  int32_t getControlDataClass() override { return 1; }
  int8_t* commandByte(int32_t index) override;

  int8_t torsoTurn = 0;
  uint8_t throttle = 0;
  int8_t turn = 0;
  int8_t rightArmTurn = 0;
  int8_t leftArmTurn = 0;
  int32_t gestureRequest = -1;
  int32_t leftArmLostRequest = 0;
  int32_t rightArmLostRequest = 0;
  int32_t spare[2] = {0, 0};
  int32_t pivotFlag = 0;
};

class VornDynamicsType : public DynamicsType {
public:
  // 0, or the reader's code of the first missing required key.
  int32_t init(VarEzaFile* file) override;
  void destroy() override {}
  Dynamics* createInstance() override;
  int32_t getDynamicsTypeClass() override { return 1; }

  int32_t maxTorsoYawRate = 0;
  int32_t maxTorsoYaw = 0;
  int32_t maxArmYaw = 0;
  int32_t maxVornYawRate = 0;
  int32_t maxVornPivotRate = 0;
  int32_t maxLeftArmYawRate = 0;
  int32_t maxRightArmYawRate = 0;
  float maxAccel = 0.0f;
  float maxVelocity = 0.0f;
};

class VornDynamics : public Dynamics {
public:
  void destroy() override {}
  // Turns body, torso and arms by the control's commands over the frame; 1.
  int32_t update() override;
  int32_t getDynamicsClass() override { return 1; }

  int32_t spare[3] = {0, 0, 0};
};
