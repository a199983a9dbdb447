#pragma once
// A ground vehicle that can drive: the sample tank (110) with its dynamics, an AI control and a
// fake pilot holding a path the test lays out, and optionally the sample game map. Frames are
// 0.1 s long; the test's own integrator stands in for the frame update that moves the vehicle.

#include <memory>
#include <vector>

#include "../world/FakePilot.h"
#include "GroundVehicleFixture.h"
#include "SampleMapScope.h"
#include "units/GroundVehicleDynamics.h"
#include "world/MovePath.h"

namespace unitstest {

class GroundVehicleMoveTest : public GroundVehicleTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // A vehicle of the type at the origin facing its standard way, driven by `pilot`.
  GroundVehicle* driver(worldtest::FakePilot& pilot, int32_t typeId = 110);
  // A point `distance` world units from the vehicle at hull facing `degrees`.
  static vector_3d pointAt(GroundVehicle* unit, float degrees, float distance);
  // Lays a path of the points for the pilot, heading for the first.
  MovePath* layPath(worldtest::FakePilot& pilot, const std::vector<vector_3d>& points);
  // Loads the sample game map at the game scale (world units per metre).
  void startSampleMap(float gameScale);
  // One frame as the frame update runs it: the control's reset, the movement decision, then
  // the dynamics' turn and speed and the step along the heading.
  void driveFrame(GroundVehicle* unit);

  static GroundVehicleControlData* dataOf(GroundVehicle* unit) {
    return dynamic_cast<GroundVehicleControlData*>(unit->controlData);
  }
  static GroundVehicleDynamicsType* limitsOf(GroundVehicle* unit) {
    return dynamic_cast<GroundVehicleDynamicsType*>(unit->getDynamicsType());
  }
  static GroundVehicleDynamics* dynamicsOf(GroundVehicle* unit) {
    return dynamic_cast<GroundVehicleDynamics*>(unit->dynamics);
  }

  float savedFrameLength = 0.0f;
  float savedScenarioTime = 0.0f;
  std::unique_ptr<SampleMapScope> sampleMap;
  std::vector<std::unique_ptr<MovePath>> paths;
};

} // namespace unitstest
