#pragma once
// How an infantry squad moves: the control data its control fills each frame (a throttle of
// 0 or 100 percent and a turn in 64ths of the yaw rate), the limits read from the type file's
// "ZozazudidDynamics" block, and the dynamics that turn the squad and bring its speed toward
// the throttle's once a frame.

#include <cstdint>

#include "world/Control.h"

class ZozazudidControlData : public ControlData {
public:
  int32_t init(int32_t) override { return 0; }
  void destroy() override {}
  // Clears the jump request and the turn; the throttle and the jump speed stay.
  void reset() override;
  void brake() override {}
  int32_t getControlDataClass() override { return 3; }
  // Byte 0 the throttle, byte 1 the turn.
  int8_t* commandByte(int32_t index) override;
  void setJumpCommand(int32_t request, float speed) override {
    jumpRequest = request;
    jumpSpeed = speed;
  }

  int32_t spare = -1;
  int32_t jumpRequest = 0;
  float jumpSpeed = 0.0f;
  // Percent of maxVelocity; the dynamics keep only 0 and 100.
  int8_t throttle = 0;
  // -64..64: 64ths of maxZozazudidYawRate.
  int8_t turn = 0;
};

class ZozazudidDynamicsType : public DynamicsType {
public:
  // 0, or the reader's code of the first missing block or key.
  int32_t init(VarEzaFile* file) override;
  void destroy() override {}
  Dynamics* createInstance() override;
  int32_t getDynamicsTypeClass() override { return 3; }

  int32_t maxZozazudidYawRate = 0; // degrees per second
  float maxAccel = 0.0f;           // world units per second squared
  float maxVelocity = 0.0f;        // world units per second
};

class ZozazudidDynamics : public Dynamics {
public:
  // Takes the acceleration from the type.
  int32_t init(DynamicsType* dynamicsType, GameObject* unit) override;
  void destroy() override {}
  // Turns the squad and steps its speed toward the throttle's over the frame; 1.
  int32_t update() override;
  int32_t getDynamicsClass() override { return 3; }
  float getVelocity() override { return velocity; }

  float acceleration = 0.0f;
  float velocity = 0.0f;
};
