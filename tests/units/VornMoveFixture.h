#pragma once
// A walking machine that can walk: the sample light type with its dynamics, an AI control, a
// bare actor (no sprite tree: gestures and states only) and a fake pilot holding a path the test
// lays out. Frames are 0.1 s long.

#include <memory>

#include "../world/FakePilot.h"
#include "VornFixture.h"
#include "core/UserHeap.h"
#include "render/VornActor.h"
#include "units/VornDynamics.h"
#include "world/MovePath.h"

namespace unitstest {

class VornMoveTest : public VornTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // A machine at the origin facing its standard way, standing, driven by `pilot`.
  BattleVorn* walker(worldtest::FakePilot& pilot, int32_t typeId = 100);
  // A point `distance` world units away at facing `degrees` from the machine's body (the angle
  // relFacingTo answers for it).
  static vector_3d pointAt(BattleVorn* unit, float degrees, float distance);
  // Lays a path of the points for the pilot, heading for the first.
  MovePath* layPath(worldtest::FakePilot& pilot, std::initializer_list<vector_3d> points);

  static VornActor* actorOf(BattleVorn* unit) { return unit->actor(); }
  static VornControlData* dataOf(BattleVorn* unit) {
    return dynamic_cast<VornControlData*>(unit->controlData);
  }
  static VornDynamicsType* limitsOf(BattleVorn* unit) {
    return dynamic_cast<VornDynamicsType*>(unit->getDynamicsType());
  }

  std::unique_ptr<UserHeap> heap;
  UserHeap* savedHeap = nullptr;
  float savedFrameLength = 0.0f;
  std::vector<std::unique_ptr<MovePath>> paths;
};

} // namespace unitstest
