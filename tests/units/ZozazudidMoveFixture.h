#pragma once
// Infantry squads that walk, jump and are drawn: squads made by the sample types (120 the jump
// squad, 653 the marines) with their dynamics, the trooper sprite from the sample sprite
// package, an AI control and a fake pilot holding a path the test lays out; camera 1 of a
// camera list over the origin decides what is on screen. Frames are 0.1 s long, a world unit
// is a metre and a terrain vertex 128 of them.

#include <initializer_list>
#include <memory>
#include <vector>

#include "../world/FakePilot.h"
#include "ZozazudidFixture.h"
#include "render/Camera.h"
#include "render/ZozazudidActor.h"
#include "units/ZozazudidDynamics.h"
#include "world/MovePath.h"

namespace unitstest {

class ZozazudidMoveTest : public ZozazudidTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // A squad of the sample type at `at`, facing its standard way, driven by `pilot`.
  Zozazudid* squad(worldtest::FakePilot& pilot, int32_t typeId = sampleJumpSquadType,
                   vector_3d at = vector_3d());
  // A point `distance` world units away at facing `degrees` from the squad (the angle
  // relFacingTo answers for it).
  static vector_3d pointAt(Zozazudid* unit, float degrees, float distance);
  // Lays a path of the points for the pilot, heading for the first; every step a walk.
  MovePath* layPath(worldtest::FakePilot& pilot, std::initializer_list<vector_3d> points);
  // One frame of the squad and of its sprite's time: turn and scenarioTime advance.
  static int32_t frame(Zozazudid* unit);

  static ZozazudidActor* spriteOf(Zozazudid* unit) {
    return dynamic_cast<ZozazudidActor*>(unit->appearance);
  }
  static ZozazudidControlData* dataOf(Zozazudid* unit) { return unit->zozazudidControlData(); }
  static ZozazudidDynamics* dynamicsOf(Zozazudid* unit) {
    return dynamic_cast<ZozazudidDynamics*>(unit->dynamics);
  }

  Camera camera;
  float savedFrameLength = 0.0f;
  float savedUnitsPerMeter = 1.0f, savedMetersPerUnit = 1.0f, savedMetersPerVertex = 0.0f;
  std::vector<std::unique_ptr<MovePath>> paths;
};

} // namespace unitstest
