/*
 * Stages moving squads in a small world with a set time step and scale. squad ties a unit to a
 * pilot, pointAt picks places by the angle the unit itself measures, layPath gives the pilot a
 * route and frame advances the unit. SetUp replaces global timing and scale values, which TearDown
 * puts back once the squads, paths and sprite system are gone.
 */
#include "ZozazudidMoveFixture.h"

#include <cmath>

#include "app/MainLoop.h"
#include "core/VarEzaFile.h"
#include "render/CameraList.h"
#include "render/RenderHooks.h"
#include "render/SceneryAppearances.h"
#include "render/SpriteSystem.h"
#include "render/Terrain.h"
#include "render/UnitAppearances.h"
#include "world/WorldState.h"

namespace unitstest {

void ZozazudidMoveTest::SetUp() {
  ZozazudidTest::SetUp();
  savedFrameLength = frameLength;
  savedUnitsPerMeter = worldUnitsPerMeter;
  savedMetersPerUnit = metersPerWorldUnit;
  savedMetersPerVertex = Terrain::metersPerVertex;
  frameLength = 0.1f;
  worldUnitsPerMeter = metersPerWorldUnit = 1.0f;
  Terrain::metersPerVertex = 128.0f;
  turn = 1;
  scenarioTime = 10.0f;
  // The hook reads the global at each call, so a test that changes frameLength midway changes its
  // answer too.
  renderHooks.frameLength = [] { return frameLength; };
  registerUnitAppearanceKinds();
  registerSceneryAppearanceKinds(); // the explosions'
  VarEzaFile settingsFile;
  ASSERT_EQ(settingsFile.open(samplePath("data/sprites.ovt").c_str()), 0);
  SpriteSettings settings;
  ASSERT_EQ(readSpriteSettings(settingsFile, settings), 0);
  ASSERT_EQ(startSpriteSystem(
                settings, spriteShapeHeapSize(settings, false, uint64_t{1} << 30, false, false)),
            0);
  camera.setProjection(640.0f, 480.0f);
  camera.idNumber = 1;
  camera.active = 1;
  cameraList = new CameraList;
  cameraList->add(&camera);
}

void ZozazudidMoveTest::TearDown() {
  // The base deletes the squads, so it runs first, while the sprite system and the paths still
  // exist.
  ZozazudidTest::TearDown();
  paths.clear();
  stopSpriteSystem();
  // The camera is the fixture's: out of the list before the list goes.
  cameraList->remove(&camera);
  delete cameraList;
  cameraList = nullptr;
  renderHooks.frameLength = nullptr;
  frameLength = savedFrameLength;
  worldUnitsPerMeter = savedUnitsPerMeter;
  metersPerWorldUnit = savedMetersPerUnit;
  Terrain::metersPerVertex = savedMetersPerVertex;
}

Zozazudid* ZozazudidMoveTest::squad(worldtest::FakePilot& pilot, int32_t typeId, vector_3d at) {
  ZozazudidType* type = squadType(typeId);
  EXPECT_NE(type, nullptr);
  if (type == nullptr || numSquads == 8)
    return nullptr;
  auto* unit = dynamic_cast<Zozazudid*>(type->createInstance());
  EXPECT_NE(unit, nullptr) << "the sample type makes a squad with its sprite";
  if (unit == nullptr)
    return nullptr;
  squads[numSquads++] = unit;
  EXPECT_EQ(unit->setControl(2, 3, 0), 0);
  unit->frame = NULL_frame_of_ref;
  unit->position = at;
  // The link runs both ways without ownership: the pilot is the test's and must last while the
  // squad is updated.
  unit->pilot = &pilot;
  pilot.vehicle = unit;
  pilot.side = unit->alignment;
  return unit;
}

vector_3d ZozazudidMoveTest::pointAt(Zozazudid* unit, float degrees, float distance) {
  // Try both turning senses from the facing; keep the one relFacingTo agrees with.
  const vector_3d ahead = (unit->frame.j * 0.70710678f - unit->frame.i * 0.70710678f) * -1.0f;
  for (float sense : {1.0f, -1.0f}) {
    const float a = sense * degrees * 0.0174532925f;
    const vector_3d turned(ahead.x * std::cos(a) - ahead.y * std::sin(a),
                           ahead.x * std::sin(a) + ahead.y * std::cos(a), 0.0f);
    const vector_3d point = unit->position + turned * distance;
    // For 20 degrees, a point that relFacingTo puts at -20 is 40 off and rejected, and the other
    // sense is tried. The Mover:: call bypasses any override in the unit's class.
    if (std::fabs(unit->Mover::relFacingTo(point, -1) - degrees) < 0.05f)
      return point;
  }
  ADD_FAILURE() << "no point at " << degrees << " degrees";
  return unit->position;
}

MovePath* ZozazudidMoveTest::layPath(worldtest::FakePilot& pilot,
                                     std::initializer_list<vector_3d> points) {
  // Held by pointer so that a path keeps its address when the vector grows, since the pilot is
  // given the bare address.
  paths.push_back(std::make_unique<MovePath>());
  MovePath* path = paths.back().get();
  path->init(static_cast<int32_t>(points.size()));
  int32_t i = 0;
  for (const vector_3d& point : points) {
    path->setDestination(i, point);
    // Zero makes the step a walk; tests write 9 here afterwards to make it a jump.
    path->stepList[i].direction = 0;
    ++i;
  }
  path->curStep = 0;
  pilot.movePath = path;
  return path;
}

int32_t ZozazudidMoveTest::frame(Zozazudid* unit) {
  // Time moves before the update: after SetUp the first frame runs at turn 2 and, at 0.1 s,
  // scenarioTime 10.1.
  ++turn;
  scenarioTime += frameLength;
  return unit->update();
}

} // namespace unitstest
