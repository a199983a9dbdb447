// The command interface on the first sample mission, headless: the mission holds an object of
// every kind the interface tells apart under the pointer, so that each of its modes has
// something to act on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/FailureCapture.h"
#include "../support/SampleData.h"
#include "../support/TestFiles.h"
#include "mission/Scenario.h"
#include "units/GroundVehicle.h"
#include "world/BaseObject.h"
#include "world/MiscTerrainObject.h"
#include "world/Mover.h"
#include "world/ObjectQueue.h"
#include "world/Team.h"
#include "world/TreeBuilding.h"
#include "world/WorldState.h"

namespace {

class InterfaceSampleTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(testsupport::writeSampleData(folder.path), 0); }

  ScenarioOptions options() const {
    ScenarioOptions given;
    given.folder = folder.path.string();
    given.fixedFrameLength = 1.0f / 15.0f;
    given.seed = 5;
    return given;
  }

  static std::vector<GameObject*> everyObject() {
    std::vector<GameObject*> objects;
    for (ObjectQueueNode* list = objectList->first(); list != nullptr; list = list->next)
      for (BaseObject* object = list->head; object != nullptr; object = object->next)
        if (auto* game = dynamic_cast<GameObject*>(object))
          objects.push_back(game);
    return objects;
  }

  testsupport::TempFolder folder;
};

TEST_F(InterfaceSampleTest, TheFirstMissionHoldsEveryKindOfTarget) {
  Scenario scenario;
  try {
    ASSERT_EQ(scenario.init("sample1", nullptr, options()), 0);
  } catch (const FailureRaised& failure) {
    FAIL() << failure.what();
  }
  // The script's first frame makes its changes; the sensors need a few frames to report.
  for (int32_t frame = 0; frame < 10; ++frame)
    scenario.run();
  ASSERT_NE(homeTeam, nullptr);
  ASSERT_NE(alliedTeam, nullptr);
  const int32_t home = homeTeam->alignment;
  const int32_t homeIndex = homeTeam->teamIndex;

  // What the interface tells apart under the pointer, each counted where it was found.
  int32_t allied = 0, capturableEnemies = 0, repairBays = 0, bridges = 0, sensorOnlyEnemies = 0,
          jumpers = 0, mineLayers = 0;
  for (GameObject* object : everyObject()) {
    auto* unit = dynamic_cast<Mover*>(object);
    const int32_t alignment = object->getAlignment();
    if (unit != nullptr && unit->getTeam() == alliedTeam)
      ++allied;
    if (unit != nullptr && alignment != home && object->isCaptureable() != 0)
      ++capturableEnemies;
    // A repair bay of the player's side for walking machines, with refit points to give.
    if (auto* bay = dynamic_cast<TreeBuilding*>(object))
      if (alignment == home && bay->canRefit != 0 && bay->vornBay != 0 &&
          bay->getRefitPoints() > 0.0f)
        ++repairBays;
    if (auto* ground = dynamic_cast<MiscTerrainObject*>(object))
      bridges += ground->kind == bridgeKind ? 1 : 0;
    // Contact type 2: known to the player's side by sensors only.
    if (unit != nullptr && alignment != home && object->getContactType(homeIndex) == 2)
      ++sensorOnlyEnemies;
    if (unit != nullptr && unit->getCommanderId() == 0 && unit->canJump() != 0)
      ++jumpers;
    if (auto* vehicle = dynamic_cast<GroundVehicle*>(object))
      if (vehicle->getCommanderId() == 0 && vehicle->mineLayer != 0 && vehicle->minesToLay > 0)
        ++mineLayers;
  }
  EXPECT_GE(allied, 1);
  EXPECT_GE(capturableEnemies, 1);
  EXPECT_GE(repairBays, 1);
  EXPECT_GE(bridges, 1);
  EXPECT_GE(sensorOnlyEnemies, 1);
  EXPECT_GE(jumpers, 1);
  EXPECT_GE(mineLayers, 1);
  scenario.destroy();
}

} // namespace
