/*
 * Runs ground vehicles through whole frames with sprites and smoke running, while the test steers
 * their control and dynamics. Set-up saves the global frame length and world scale, fixes them at
 * 0.1 and 1, then starts the sprite system and the smoke. Teardown unwinds this in a strict order:
 * vehicles, camera, sprites, globals, the base fixture, then smoke and hooks. In between, tests
 * obtain vehicles from runner and may place one camera.
 */
#include "GroundVehicleFrameFixture.h"

#include <filesystem>

#include "../world/SmokeFixture.h"

#include "app/MainLoop.h"
#include "core/VarEzaFile.h"
#include "render/CameraList.h"
#include "world/WorldState.h"

namespace unitstest {

void GroundVehicleFrameTest::SetUp() {
  GroundVehicleTest::SetUp();
  // Saved ahead of the assertions below, so TearDown has real values to restore even when one of
  // them ends SetUp early.
  savedFrameLength = frameLength;
  savedUnitsPerMeter = worldUnitsPerMeter;
  frameLength = 0.1f;
  worldUnitsPerMeter = 1.0f;
  VarEzaFile file;
  ASSERT_EQ(file.open(samplePath("data/sprites.ovt").c_str()), 0);
  SpriteSettings settings;
  ASSERT_EQ(readSpriteSettings(file, settings), 0);
  // Set before the start is checked, so TearDown also stops a system whose start failed.
  spritesStarted = true;
  ASSERT_EQ(startSpriteSystem(settings, spriteShapeHeapSize(settings, false, 0, false, false)), 0);
  // Destroyed vehicles trail the sample smoke.
  worldtest::startSampleSmoke(std::filesystem::path(samplePath("data")).parent_path());
}

void GroundVehicleFrameTest::TearDown() {
  // The sprites go back to the sprite system before it stops.
  for (GroundVehicle* vehicle : vehicles)
    delete vehicle;
  // The base TearDown deletes whatever is still listed, so stale pointers here would be freed
  // twice.
  vehicles.clear();
  if (cameraList != nullptr) {
    cameraList->remove(camera.get());
    delete cameraList;
    cameraList = nullptr;
  }
  camera.reset();
  if (spritesStarted)
    stopSpriteSystem();
  frameLength = savedFrameLength;
  worldUnitsPerMeter = savedUnitsPerMeter;
  homeTeam = nullptr;
  GroundVehicleTest::TearDown();
  // After the vehicles and the types: their smoke lives on the manager's heaps.
  worldtest::endSampleSmoke();
  worldHooks = WorldHooks{};
}

const char* GroundVehicleFrameTest::profileOf(int32_t typeId) {
  switch (typeId) {
  case 111:
    return "wisp.ovt";
  case 112:
    return "sower.ovt";
  case 113:
    return "plough.ovt";
  case 114:
    return "tender.ovt";
  case 115:
    return "drover.ovt";
  // Type 110 lands here, as does any id without a case.
  default:
    return "rampart.ovt";
  }
}

GroundVehicle* GroundVehicleFrameTest::runner(int32_t typeId, worldtest::FakePilot* pilot) {
  GroundVehicleType* type = sampleVehicleType(typeId);
  EXPECT_NE(type, nullptr) << typeId;
  if (type == nullptr)
    return nullptr;
  auto* vehicle = new GroundVehicle;
  vehicles.push_back(vehicle);
  EXPECT_EQ(vehicle->init(type), 0) << typeId;
  EXPECT_EQ(readVehicleProfile(vehicle, sampleProfile(profileOf(typeId))), 0) << typeId;
  delete vehicle->dynamics;
  auto* steady = new SteadyDynamics;
  steady->init(type->dynamicsType, vehicle);
  vehicle->dynamics = steady;
  delete vehicle->control;
  vehicle->control = new ScriptedControl;
  vehicle->control->init(vehicle, 0);
  vehicle->frame = NULL_frame_of_ref;
  vehicle->position = vector_3d();
  if (pilot != nullptr) {
    vehicle->pilot = pilot;
    pilot->vehicle = vehicle;
  }
  return vehicle;
}

void GroundVehicleFrameTest::placeCamera(const vector_3d& over) {
  // Only the first call builds and lists the camera; later calls just move it.
  if (camera == nullptr) {
    camera = std::make_unique<Camera>();
    camera->idNumber = 1;
    camera->active = 1;
    camera->ready = 1;
    camera->setProjection(640.0f, 480.0f);
    if (cameraList == nullptr)
      cameraList = new CameraList;
    cameraList->add(camera.get());
  }
  camera->position = over;
}

} // namespace unitstest
