/*
 * Builds the surroundings of a driving test and moves a vehicle through them by hand. A test gets
 * a vehicle from driver, lays a path on its pilot and calls driveFrame once a frame:
 * updateMovement leaves its commands in the control data, and the integrator here turns them into
 * heading, speed and position. The frame length and scenario time are globals, so set-up saves
 * them and tear-down puts them back. Points are measured from the vehicle's current position and
 * heading, so place it before asking for them.
 */
#include "GroundVehicleMoveFixture.h"

#include <cmath>

#include "app/MainLoop.h"
#include "render/Terrain.h"
#include "world/Mines.h"
#include "world/MoverRules.h"
#include "world/ScenarioMap.h"
#include "world/WorldState.h"

namespace unitstest {

void GroundVehicleMoveTest::SetUp() {
  GroundVehicleTest::SetUp();
  savedFrameLength = frameLength;
  savedScenarioTime = scenarioTime;
  frameLength = 0.1f;
  resetMoverRules();
  resetMineRules();
  VarEzaFile gameSystem;
  ASSERT_EQ(gameSystem.open(samplePath("data/missions/gamesys.ovt").c_str()), 0);
  ASSERT_EQ(loadMoverGameSystem(&gameSystem), 0);
  ASSERT_EQ(loadMineGameSystem(&gameSystem), 0);
}

void GroundVehicleMoveTest::TearDown() {
  for (GroundVehicle* vehicle : vehicles) {
    // Pilots and groups local to a test body are already destroyed here, so the links are cut
    // before the base class tears down.
    vehicle->pilot = nullptr;
    vehicle->group = nullptr;
  }
  GroundVehicleTest::TearDown();
  paths.clear();
  sampleMap.reset();
  resetMoverRules();
  resetMineRules();
  resetWorldState();
  frameLength = savedFrameLength;
  scenarioTime = savedScenarioTime;
}

GroundVehicle* GroundVehicleMoveTest::driver(worldtest::FakePilot& pilot, int32_t typeId) {
  GroundVehicleType* type = sampleVehicleType(typeId);
  // ASSERT_NE needs a void function; this one returns a pointer, hence the expectation plus an
  // explicit null return.
  EXPECT_NE(type, nullptr);
  if (type == nullptr)
    return nullptr;
  GroundVehicle* unit = vehicleOf(type);
  EXPECT_NE(unit->dynamics, nullptr);
  EXPECT_EQ(unit->setControl(2, 2, 0), 0);
  // The sample tank's rates, pinned: the hull turns 720 degrees a second on the move and 180
  // in place, the turret 60.
  if (GroundVehicleDynamicsType* limits = limitsOf(unit)) {
    limits->maxVehicleYawRate = 720;
    limits->maxVehiclePivotRate = 180;
    limits->maxTurretYawRate = 60;
  }
  unit->frame = NULL_frame_of_ref;
  unit->pilot = &pilot;
  pilot.vehicle = unit;
  return unit;
}

vector_3d GroundVehicleMoveTest::pointAt(GroundVehicle* unit, float degrees, float distance) {
  // Try both turning senses from the hull's facing; keep the one relFacingTo agrees with.
  const vector_3d ahead = (unit->frame.j * 0.70710678f - unit->frame.i * 0.70710678f) * -1.0f;
  for (float sense : {1.0f, -1.0f}) {
    const float a = sense * degrees * 0.0174532925f;
    const vector_3d turned(ahead.x * std::cos(a) - ahead.y * std::sin(a),
                           ahead.x * std::sin(a) + ahead.y * std::cos(a), 0.0f);
    const vector_3d point = unit->position + turned * distance;
    // The sign convention is found by measuring: a mirrored point reads as -degrees and fails. The
    // difference is not wrapped, so 180 and -180 do not match.
    if (std::fabs(unit->Mover::relFacingTo(point, -1) - degrees) < 0.05f)
      return point;
  }
  ADD_FAILURE() << "no point at " << degrees << " degrees";
  return unit->position;
}

MovePath* GroundVehicleMoveTest::layPath(worldtest::FakePilot& pilot,
                                         const std::vector<vector_3d>& points) {
  // The vector owns each path through a pointer, so the pilot's raw pointer survives later growth.
  paths.push_back(std::make_unique<MovePath>());
  MovePath* path = paths.back().get();
  path->init(static_cast<int32_t>(points.size()));
  for (size_t i = 0; i < points.size(); ++i) {
    path->setDestination(static_cast<int32_t>(i), points[i]);
    path->stepList[i].direction = 0;
  }
  path->curStep = 0;
  pilot.movePath = path;
  return path;
}

void GroundVehicleMoveTest::startSampleMap(float gameScale) {
  // Ends the old scope first; assignment alone would build the new one while the old still lived.
  sampleMap.reset();
  sampleMap = std::make_unique<SampleMapScope>(gameScale);
  ASSERT_TRUE(sampleMap->started());
}

void GroundVehicleMoveTest::driveFrame(GroundVehicle* unit) {
  GroundVehicleControlData* data = dataOf(unit);
  GroundVehicleDynamicsType* limits = limitsOf(unit);
  GroundVehicleDynamics* dynamics = dynamicsOf(unit);
  ASSERT_TRUE(data != nullptr && limits != nullptr && dynamics != nullptr);
  data->reset();
  unit->updateMovement();
  const float rate = static_cast<float>(data->pivot != 0 ? limits->maxVehiclePivotRate
                                                         : limits->maxVehicleYawRate);
  // Commands are 64ths of the full rate: 32 while pivoting at 180 gives 9 degrees in 0.1 s.
  const float turn = data->turn / 64.0f * rate * frameLength;
  if (turn != 0.0f) {
    const float radians = turn * 0.0174532925f;
    // Both old axes are kept because the second rotation still needs the first axis unturned.
    const vector_3d first = unit->frame.i, second = unit->frame.j;
    unit->frame.i = first * std::cos(radians) + second * std::sin(radians);
    unit->frame.j = second * std::cos(radians) - first * std::sin(radians);
  }
  const float target =
      (data->walk != 0 ? gvWalkSpeed : limits->maxVelocity) * data->throttle / 100.0f;
  const float diff = target - dynamics->velocity;
  float step = std::fabs(dynamics->acceleration) * frameLength * (diff < 0.0f ? -1.0f : 1.0f);
  // Lands exactly on the target instead of overshooting: from 4.0 toward 4.1, a step of 0.3
  // becomes 0.1.
  if (std::fabs(diff) < std::fabs(step))
    step = diff;
  dynamics->velocity += step;
  // Speeds are metres per second; the map is in world units.
  const vector_3d ahead = (unit->frame.j * 0.70710678f - unit->frame.i * 0.70710678f) * -1.0f;
  unit->position = unit->position + ahead * (dynamics->velocity * worldUnitsPerMeter * frameLength);
  scenarioTime += frameLength;
}

} // namespace unitstest
