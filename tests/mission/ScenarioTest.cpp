// The scenario on the sample data, headless: the sample skirmish (a full scenario file) starts,
// runs frames under its script and is destroyed, twice in one process; its parts (held mates and
// their roster, the allied team, the group part ids, the script's creation, the interface's
// removal) and the refusals of trains and carriers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../support/FailureCapture.h"
#include "../support/SampleData.h"
#include "../support/TestFiles.h"
#include "SampleScenarioOptions.h"
#include "ai/VornRider.h"
#include "mission/MissionHooks.h"
#include "mission/Scenario.h"
#include "qel/QelFacets.h"
#include "qel/QelMission.h"
#include "units/GroundVehicle.h"
#include "world/BaseObject.h"
#include "world/Mover.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace {

std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces the first line starting with `key` after the block header `block`.
void setKey(std::string& text, const std::string& block, const std::string& key,
            const std::string& line) {
  const size_t at = text.find("[" + block + "]");
  ASSERT_NE(at, std::string::npos) << block;
  const size_t keyAt = text.find(key, at);
  ASSERT_NE(keyAt, std::string::npos) << key;
  const size_t end = text.find('\n', keyAt);
  text.replace(keyAt, end - keyAt, line);
}

class ScenarioTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(testsupport::writeSampleData(folder.path), 0);
    skirmish = readText(missions() / "skirmish.ovt");
    ASSERT_NE(skirmish.find("OVTend"), std::string::npos);
  }

  std::filesystem::path missions() const { return folder.path / "data" / "missions"; }

  // Writes the text as "<name>.ovt" in the missions folder (or in `inside`).
  void write(const std::string& text, const std::string& name = "scenario",
             const std::filesystem::path& inside = {}) {
    const std::filesystem::path where = inside.empty() ? missions() : inside;
    std::filesystem::create_directories(where);
    std::ofstream(where / (name + ".ovt"), std::ios::binary) << text;
  }

  ScenarioOptions options() const { return sampleScenarioOptions(folder.path.string()); }

  // Starts the scenario; a failure's text, or "" when it started.
  std::string start(Scenario& scenario, const std::string& name = "scenario") {
    try {
      EXPECT_EQ(scenario.init(name.c_str(), nullptr, options()), 0);
    } catch (const FailureRaised& failure) {
      scenario.destroy();
      return failure.what();
    }
    return "";
  }

  testsupport::TempFolder folder;
  std::string skirmish;
};

TEST_F(ScenarioTest, StartsRunsAndEndsTwiceInOneProcess) {
  write(skirmish);
  for (int32_t round = 0; round < 2; ++round) {
    Scenario scenario;
    ASSERT_EQ(start(scenario), "") << "round " << round;
    EXPECT_EQ(::scenario, &scenario);
    EXPECT_EQ(scenario.numParts, 12u);
    EXPECT_EQ(scenario.numWarriors, 9u);
    EXPECT_EQ(scenario.scenarioName, "skirmish");
    EXPECT_EQ(scenario.inStartDelay, 1);
    EXPECT_EQ(scenario.startCountdown, 100);
    EXPECT_EQ(scenarioEndTurn, -1);
    EXPECT_GE(scenario.objectivesTable().count(), 2);
    for (int32_t frame = 0; frame < 30; ++frame)
      scenario.run();
    EXPECT_GE(turn, 10);
    EXPECT_EQ(scenario.inStartDelay, 0);
    scenario.destroy();
    EXPECT_EQ(objectList, nullptr);
  }
}

TEST_F(ScenarioTest, TheMissionControllersScenarioIsDestroyedThenDeleted) {
  write(skirmish);
  scenario = new Scenario;
  ASSERT_EQ(start(*scenario), "");
  scenario->destroy();
  // The global still names it until it is deleted.
  ASSERT_NE(scenario, nullptr);
  delete scenario;
  EXPECT_EQ(scenario, nullptr);
}

TEST_F(ScenarioTest, TheSampleMissionsStartRunAndEnd) {
  for (const char* name : {"sample1", "sample2", "sample3"}) {
    for (int32_t round = 0; round < 2; ++round) {
      Scenario scenario;
      ASSERT_EQ(start(scenario, name), "") << name;
      if (std::string(name) == "sample1") {
        // The allied team, the held reinforcement, the carrier's squad and the bus's pilot.
        EXPECT_NE(alliedTeam, nullptr);
        EXPECT_FALSE(createdPartRoster.empty());
        auto* carrier = dynamic_cast<GroundVehicle*>(scenario.parts[12].object);
        ASSERT_NE(carrier, nullptr);
        EXPECT_EQ(carrier->passengers[0].get(), scenario.parts[13].object);
        EXPECT_EQ(carrier->seatSlots[0], static_cast<Pilot*>(scenario.warriors[15]));
      }
      for (int32_t frame = 0; frame < 20; ++frame)
        scenario.run();
      EXPECT_EQ(turn, 20) << name;
      scenario.destroy();
    }
  }
}

int32_t maxTonnage() { return 500; }
int32_t deployedTonnage() { return 420; }

TEST_F(ScenarioTest, TheScriptsSeeTheScenarioThroughTheMissionFacet) {
  write(skirmish);
  Scenario scenario;
  ASSERT_EQ(start(scenario), "");
  QelMission& facet = qelMission();
  EXPECT_EQ(facet.pilotCount(), 9);
  EXPECT_EQ(facet.pilot(0), nullptr);
  EXPECT_EQ(facet.pilot(10), nullptr);
  EXPECT_EQ(facet.pilot(1), scenario.warriors[1]);
  // Objective types pass unchanged: 0 primary, 1 secondary.
  EXPECT_EQ(facet.checkObjectiveType(0), 0);
  EXPECT_EQ(facet.checkObjectiveType(1), 1);
  EXPECT_EQ(facet.checkObjectiveType(2), 9999);
  EXPECT_EQ(facet.timeLimit(), scenario.timeLimit);
  // The held reinforcement (part 9, commander 0's group 1, slot 0).
  const int32_t held = 512 + 12;
  EXPECT_EQ(facet.createdFlag(held), 0);
  facet.createPart(held);
  EXPECT_EQ(facet.createdFlag(held), 1);
  EXPECT_EQ(facet.createdFlag(4000), -1);
  EXPECT_EQ(scenario.objectInArea(nullptr, 3), 0);
  // No result yet: no resource points.
  EXPECT_EQ(scenario.getResourcePoints(), 0);
  scenario.destroy();
  EXPECT_EQ(qelMission().pilotCount(), 0);
}

TEST_F(ScenarioTest, TheBonusIsTheDeployedTonnageUnderTheLimit) {
  write(skirmish);
  Scenario scenario;
  ASSERT_EQ(start(scenario), "");
  missionHooks.maxDeployTonnage = maxTonnage;
  missionHooks.curDeployTonnage = deployedTonnage;
  scenario.setupBonus();
  missionHooks.maxDeployTonnage = nullptr;
  missionHooks.curDeployTonnage = nullptr;
  // The sample rules: 10 tons a share, 100 points a share; the first free record takes it.
  const ObjectiveRecord& bonus = scenario.objectivesTable().record(2);
  EXPECT_EQ(bonus.type, 3);
  EXPECT_EQ(bonus.status, 1);
  EXPECT_EQ(bonus.points, 800);
  scenario.destroy();
}

TEST_F(ScenarioTest, TheScenarioFileIsFoundInTheTemporaryFolder) {
  write(skirmish, "bridge", folder.path / "data" / "save" / "temp");
  Scenario scenario;
  EXPECT_EQ(start(scenario, "bridge"), "");
  scenario.destroy();
  Scenario missing;
  EXPECT_NE(start(missing, "nowhere").find(" could not open scenario file "), std::string::npos);
}

TEST_F(ScenarioTest, HeldMatesAreRosteredCreatedOnceAndPartIdsFollowCommanderGroupAndSlot) {
  // The ninth part, the held reinforcement, also stands in commander 2's group 3 at slot 5 (an
  // allied team gives the third commander).
  setKey(skirmish, "Teams", "b AlliedTeam", "b AlliedTeam=TRUE");
  setKey(skirmish, "Commander0Group:1", "l[12] Mates", "l[12] Mates=0,0,0,0,0,0,0,0,0,0,0,0,");
  std::string groups;
  for (int32_t g = 0; g < 3; ++g)
    groups += "[Commander2Group:" + std::to_string(g) + "]\nl[12] Mates=0,0,0,0,0,0,0,0,0,0,0,0,\n";
  groups += "[Commander2Group:3]\nl[12] Mates=0,0,0,0,0,9,0,0,0,0,0,0,\n";
  skirmish.insert(skirmish.find("OVTend"), groups);
  write(skirmish);
  Scenario scenario;
  ASSERT_EQ(start(scenario), "");
  ASSERT_NE(alliedTeam, nullptr);
  ASSERT_EQ(scenario.parts[9].exists, 0);
  BaseObject* held = scenario.parts[9].object;
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->partId, 1321);
  ASSERT_EQ(createdPartRoster.size(), 1u);
  EXPECT_EQ(createdPartRoster[0].partId, 1321);
  EXPECT_EQ(createdPartRoster[0].created, 0);
  EXPECT_EQ(static_cast<GameObject*>(held)->getExists(), 0);

  scenario.createScenarioObject(1321);
  EXPECT_EQ(createdPartRoster[0].created, 1);
  EXPECT_EQ(static_cast<GameObject*>(held)->getExists(), 1);
  // A second creation, and one of an id nobody holds, do nothing.
  scenario.createScenarioObject(1321);
  scenario.createScenarioObject(4000);
  EXPECT_EQ(createdPartRoster.size(), 1u);
  EXPECT_EQ(static_cast<GameObject*>(held)->getExists(), 1);
  scenario.destroy();
}

TEST_F(ScenarioTest, MoreThanAHundredHeldMatesAllReachTheRoster) {
  // 110 held copies of part 1 in the Kesh commander's groups 1 to 10, eleven each.
  std::string text = skirmish;
  const size_t partsAt = text.find("[Part1]");
  const size_t part2At = text.find("[Part2]");
  std::string part1 = text.substr(partsAt, part2At - partsAt);
  setKey(part1, "Part1", "l Exists", "l Exists=0");
  setKey(part1, "Part1", "ul Pilot", "ul Pilot=0");
  std::string extra;
  std::string groups;
  const int32_t copies = 110;
  for (int32_t i = 0; i < copies; ++i) {
    std::string block = part1;
    block.replace(0, 7, "[Part" + std::to_string(13 + i) + "]");
    extra += block;
    if (i % 11 == 0)
      groups += "[Commander1Group:" + std::to_string(1 + i / 11) + "]\nl[12] Mates=";
    groups += std::to_string(13 + i) + ",";
    if (i % 11 == 10)
      groups += "0,\n";
  }
  setKey(text, "Parts", "ul NumParts", "ul NumParts=" + std::to_string(12 + copies));
  text.insert(text.find("[Trains]"), extra);
  text.insert(text.find("OVTend"), groups);
  write(text);
  Scenario scenario;
  ASSERT_EQ(start(scenario), "");
  EXPECT_EQ(createdPartRoster.size(), static_cast<size_t>(copies) + 1);
  EXPECT_EQ(createdPartRoster.back().partId, 512 + 384 + 10 * 12 + 10);
  scenario.destroy();
}

TEST_F(ScenarioTest, TeamTwoPartsAreAllied) {
  setKey(skirmish, "Teams", "b AlliedTeam", "b AlliedTeam=TRUE");
  setKey(skirmish, "Part4", "c TeamId", "c TeamId=2");
  write(skirmish);
  Scenario scenario;
  ASSERT_EQ(start(scenario), "");
  auto* unit = dynamic_cast<Mover*>(scenario.parts[4].object);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->getTeam(), alliedTeam);
  EXPECT_EQ(unit->getAlignment(), 1);
  scenario.destroy();
}

TEST_F(ScenarioTest, DestroyPartObjectTakesOnlyGoodNumbersAndClearsTheRecord) {
  write(skirmish);
  Scenario scenario;
  ASSERT_EQ(start(scenario), "");
  for (int32_t bad : {-1, 0, 13, 100000})
    scenario.destroyPartObject(bad);
  ASSERT_NE(scenario.parts[5].object, nullptr);
  scenario.destroyPartObject(5);
  EXPECT_EQ(scenario.parts[5].object, nullptr);
  EXPECT_EQ(scenario.parts[5].removed, 1);
  EXPECT_EQ(scenario.parts[5].exists, 0);
  // A removed part is never made again; a held one leaves the held list.
  scenario.createPartObject(5);
  EXPECT_EQ(scenario.parts[5].object, nullptr);
  scenario.destroyPartObject(9);
  EXPECT_EQ(scenario.parts[9].object, nullptr);
  for (int32_t frame = 0; frame < 3; ++frame)
    scenario.run();
  scenario.destroy();
}

TEST_F(ScenarioTest, StartRefusals) {
  struct Case {
    const char* what;
    const char* block;
    const char* key;
    const char* line;
    const char* text;
  };
  const Case cases[] = {
      {"a train car turned off the track", "Part10", "f Rotation", "f Rotation=30",
       " Train Rotation Invalid.  (must be 45,-45,135,-135) "},
  };
  for (const Case& c : cases) {
    std::string text = skirmish;
    setKey(text, c.block, c.key, c.line);
    write(text);
    Scenario scenario;
    EXPECT_NE(start(scenario).find(c.text), std::string::npos) << c.what;
  }
  // A carrier that is not a vehicle: the first part is a walking machine.
  std::string text = skirmish;
  text.insert(text.find("OVTend"),
              "[Zozazudid Carriers]\nl Carriers=1\n[ECarrier0]\nl Carrier=1\n");
  write(text);
  Scenario scenario;
  EXPECT_NE(start(scenario).find("Illegal carrier object"), std::string::npos);
}

} // namespace
