#pragma once
// Ground vehicles that run their frames: the vehicles' fixture with the sample sprite system
// started, so each vehicle wears its type's sprite. A vehicle's control and dynamics are
// stand-ins the test steers: the control runs a step the test gives it, the dynamics hold the
// speed the test sets. Frames are 0.1 s long, one world unit a metre. Camera 1 can be placed
// over a point for the vehicles' on-screen questions.

#include <functional>
#include <memory>

#include "../world/FakePilot.h"
#include "GroundVehicleFixture.h"
#include "render/Camera.h"
#include "render/SpriteSystem.h"
#include "units/GroundVehicleDynamics.h"
#include "world/Control.h"

namespace unitstest {

// A control that runs the test's step (when given) and lets the frame go on.
class ScriptedControl : public Control {
public:
  int32_t update() override {
    if (step)
      step();
    return result;
  }
  std::function<void()> step;
  int32_t result = 1;
};

// Dynamics that keep the speed the test sets.
class SteadyDynamics : public GroundVehicleDynamics {
public:
  int32_t update() override { return result; }
  int32_t result = 1;
};

class GroundVehicleFrameTest : public GroundVehicleTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // A vehicle of a sample type with its sprite and sample profile, at the origin in the
  // standard frame, driven by `pilot` (none when null) with a scripted control and steady
  // dynamics.
  GroundVehicle* runner(int32_t typeId, worldtest::FakePilot* pilot);
  static ScriptedControl* controlOf(GroundVehicle* vehicle) {
    return static_cast<ScriptedControl*>(vehicle->control);
  }
  static SteadyDynamics* dynamicsOf(GroundVehicle* vehicle) {
    return static_cast<SteadyDynamics*>(vehicle->dynamics);
  }
  // Camera 1, active, with a 640 x 480 view centred on the point.
  void placeCamera(const vector_3d& over);
  // The sample profile file of a sample vehicle type.
  static const char* profileOf(int32_t typeId);

  std::unique_ptr<Camera> camera;
  float savedFrameLength = 0.0f;
  float savedUnitsPerMeter = 0.0f;
  bool spritesStarted = false;
};

} // namespace unitstest
