/*
 * Tests the objective text of the mission view and the salvage list of the tactical map. The
 * mission tests write objectives into the scenario's table, set the turn, draw the map and read
 * the text view back as lines. The salvage tests add and remove objects, then compare the map's
 * own count, the global count and the lines of the salvage view. The turn, the timer manager
 * pointer and the time hook are globals, so the mission tests reset them afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/GoldenText.h"
#include "TacticalMapViewsFixture.h"
#include "gui/GuiInput.h"
#include "gui/aTextScroll.h"
#include "gui/aTimerManager.h"
#include "mission/Scenario.h"
#include "world/BaseObject.h"
#include "world/BigGameObject.h"
#include "world/Mover.h"
#include "world/ObjectQueue.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

using testsupport::matchesGoldenText;

class TacticalMapMissionViewTest : public TacticalMapViewsFixture {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(TacticalMapViewsFixture::SetUp());
    ASSERT_NE(homeTeam, nullptr);
    ASSERT_NE(scenario, nullptr);
    // TearDown runs even when an assertion above stops SetUp; the turn then goes back to the
    // member's initial 0.
    savedTurn = turn;
    // Set directly instead of through SetDisplayType, so the tests depend on draw() alone to fill
    // the text view.
    map->displayType = tacmapMission;
  }
  void TearDown() override {
    turn = savedTurn;
    TacticalMapViewsFixture::TearDown();
  }
  // The home side's objectives: (name, type, status) each.
  void setObjectives(const std::vector<std::tuple<std::string, int32_t, int32_t>>& list) {
    ScenarioObjectives& table = scenario->objectivesTable();
    // The side's objectives are a run of records in the shared table, starting at firstObjective.
    // The whole run has to fit, or the loop below would write past the table's count.
    ASSERT_LE(homeTeam->firstObjective + int32_t(list.size()), table.count());
    homeTeam->objectiveCount = int32_t(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      ObjectiveRecord& record = table.record(homeTeam->firstObjective + int32_t(i));
      record.name = std::get<0>(list[i]);
      record.type = std::get<1>(list[i]);
      record.status = std::get<2>(list[i]);
    }
  }
  int32_t savedTurn = 0;
};

TEST_F(TacticalMapMissionViewTest, TheFirstFrameShowsNoObjectives) {
  turn = 1;
  // At turn 1 the text view stays empty; the tests below draw at turns 2 and 5 and get their
  // lines.
  map->draw();
  EXPECT_TRUE(lines(map->textView).empty());
}

TEST_F(TacticalMapMissionViewTest, ObjectivesShowTheirTypeAndStateInTheirColour) {
  ASSERT_NO_FATAL_FAILURE(
      setObjectives({{"Hold the ridge", 0, 1}, {"Scout", -1, 2}, {"Odd", 7, -9999}}));
  turn = 2;
  map->draw();
  // Each objective gives its numbered name, its type, its status and a separator. The leading
  // number follows the status: 11 for success, 239 for failure, 31 for an unknown value. Type 7
  // and status -9999 fall outside the known values, and "Invalid Status" is too long for one line,
  // so the third objective takes an extra one.
  const std::vector<std::string> expected = {"11:1--Hold the ridge",
                                             "11:      Primary",
                                             "11:      Success",
                                             "31:",
                                             "239:2--Scout",
                                             "239:      Invisible",
                                             "239:      Failure",
                                             "31:",
                                             "31:3--Odd",
                                             "31:      Invalid",
                                             "31:      Invalid",
                                             "31:Status",
                                             "31:"};
  // The wrap cuts at the view's width.
  EXPECT_EQ(lines(map->textView), expected);
  EXPECT_TRUE(matchesGoldenText("mission/golden", "tacmap_mission", portText(map->textView)));
}

TEST_F(TacticalMapMissionViewTest, ARunningTimerShowsTheTimeLeftAndZeroShowsTheState) {
  ASSERT_NO_FATAL_FAILURE(setObjectives({{"Hold", 0, 0}, {"Run", 1, 0}}));
  aTimerManager timers;
  ASSERT_EQ(timers.Init(), 0);
  guiTimerManager = &timers;
  auto savedClock = guiHooks.scenarioTime;
  guiHooks.scenarioTime = [] { return scenarioTime; };
  ScenarioObjectives& table = scenario->objectivesTable();
  // 90500 ms is 90.5 seconds, shown as 01:30 with the half second dropped. The second objective's
  // timer of zero leaves its status text in place.
  table.setObjectiveTimer(homeTeam->firstObjective, 90500.0f);
  table.setObjectiveTimer(homeTeam->firstObjective + 1, 0.0f);
  turn = 5;
  map->draw();
  const std::vector<std::string> shown = lines(map->textView);
  // Four lines for each objective, so the states are at indexes 2 and 6.
  ASSERT_EQ(shown.size(), 8u);
  EXPECT_EQ(shown[2], "242:01:30");
  EXPECT_EQ(shown[6], "242:      Incomplete");
  // The timers are removed while their manager is still installed. The manager is local to this
  // test, so the global pointer must be cleared before it goes out of scope.
  table.removeTimers();
  guiTimerManager = nullptr;
  guiHooks.scenarioTime = savedClock;
}

class TacticalMapSalvageTest : public TacticalMapViewsFixture {
protected:
  Mover* enemyWalker() const {
    // Gives the first enemy of the class, or null when the mission has none, which the callers
    // assert against.
    for (Mover* unit : enemyUnits())
      if (unit->getObjectClass() == BattleVornClass)
        return unit;
    return nullptr;
  }
  // A building of the test's own, outside the world.
  std::unique_ptr<BigGameObject> building(int32_t partId) {
    auto object = std::make_unique<BigGameObject>();
    object->objectClass = BuildingClass;
    object->partId = partId;
    return object;
  }
};

TEST_F(TacticalMapSalvageTest, WalkersAndBuildingsAreListedOnceOthersRefused) {
  Mover* walker = enemyWalker();
  Mover* vehicle = ownUnitOfClass(GroundVehicleClass);
  ASSERT_NE(walker, nullptr);
  ASSERT_NE(vehicle, nullptr);
  EXPECT_EQ(map->AddSalvage(walker), -1);
  // An object already listed also gives -1, so the result does not tell a new entry from an old
  // one; the count does.
  EXPECT_EQ(map->AddSalvage(walker), -1);
  EXPECT_EQ(map->salvageCount, 1);
  EXPECT_EQ(map->AddSalvage(vehicle), 0);
  EXPECT_EQ(map->AddSalvage(nullptr), 0);
  Mover* wreck = ownUnitOfClass(BattleVornClass);
  // Status 2 marks a destroyed unit, which is refused although its class is one the list takes.
  wreck->status = 2;
  EXPECT_EQ(map->AddSalvage(wreck), 0);
  wreck->status = 0;
  auto depot = building(4100);
  EXPECT_EQ(map->AddSalvage(depot.get()), -1);
  EXPECT_EQ(bites, (std::vector<int32_t>{2}));
  EXPECT_EQ(map->salvageCount, 2);
  EXPECT_EQ(realSalvageCount, 2);

  const std::vector<std::string> shown = lines(map->salvageView);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), std::string("11:") + walker->getIfaceName());
  EXPECT_EQ(shown.back(), "31:");

  // The second removal finds nothing and returns 0, and the global count drops by just one over
  // the two calls.
  EXPECT_EQ(map->RemoveSalvage(depot.get(), 1), -1);
  EXPECT_EQ(map->RemoveSalvage(depot.get(), 1), 0);
  EXPECT_EQ(realSalvageCount, 1);
}

TEST_F(TacticalMapSalvageTest, AFullListRefusesTheHundredAndFirst) {
  std::vector<std::unique_ptr<BigGameObject>> buildings;
  // One building more than the list holds; the last is kept back for the refused call.
  for (int32_t i = 0; i <= maxSalvage; ++i)
    buildings.push_back(building(5000 + i));
  for (int32_t i = 0; i < maxSalvage; ++i)
    ASSERT_EQ(map->AddSalvage(buildings[size_t(i)].get()), -1);
  const std::vector<std::string> before = lines(map->salvageView);
  EXPECT_EQ(map->AddSalvage(buildings.back().get()), 0);
  EXPECT_EQ(map->salvageCount, maxSalvage);
  EXPECT_EQ(realSalvageCount, maxSalvage);
  EXPECT_EQ(lines(map->salvageView), before);
  // The order of the list survives a removal from its middle.
  EXPECT_EQ(map->RemoveSalvage(buildings[50].get(), 0), -1);
  // The list holds part ids. Building 50 has id 5050, so once it is gone 5051 moves down into slot
  // 50 while 5049 stays in slot 49.
  EXPECT_EQ(map->salvage[50], 5051);
  EXPECT_EQ(map->salvage[49], 5049);
}

TEST_F(TacticalMapSalvageTest, AnObjectLeavingTheWorldLeavesTheListAndTheDataView) {
  Mover* first = enemyWalker();
  ASSERT_NE(first, nullptr);
  Mover* second = nullptr;
  // Without a break this ends with the last other enemy walker, so the mission needs at least two.
  for (Mover* unit : enemyUnits())
    if (unit != first && unit->getObjectClass() == BattleVornClass)
      second = unit;
  ASSERT_NE(second, nullptr);
  const std::string secondName = second->getIfaceName();
  ASSERT_EQ(map->AddSalvage(first), -1);
  ASSERT_EQ(map->AddSalvage(second), -1);
  map->displayType = tacmapData;
  map->SetID(first->partId);
  ASSERT_EQ(map->dataObject(), first);

  // From here the test no longer uses the first unit's pointer. The list's slot and the data view
  // both stop finding the object at once, before any refresh.
  ASSERT_EQ(objectList->removeObject(first), 1);
  EXPECT_EQ(map->salvageObject(0), nullptr);
  EXPECT_EQ(map->dataObject(), nullptr);
  map->draw();
  EXPECT_FALSE(map->textView->IsShowing());
  // The refresh and update close the gap, so the second walker moves from slot 1 to slot 0 and
  // both counts fall to 1.
  map->RefreshSalvage();
  map->UpdateSalvage();
  EXPECT_EQ(map->salvageCount, 1);
  EXPECT_EQ(realSalvageCount, 1);
  EXPECT_EQ(map->salvageObject(0), second);
  EXPECT_EQ(lines(map->salvageView).front(), "11:" + secondName);

  // A destroyed unit goes at the next update too.
  second->status = 2;
  map->UpdateSalvage();
  EXPECT_EQ(map->salvageCount, 0);
  EXPECT_TRUE(lines(map->salvageView).empty());
}

} // namespace
