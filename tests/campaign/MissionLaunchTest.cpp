// The launch of a campaign mission on the sample data: the automatic save, the deployed units'
// and pilots' profiles, the bridge and the next start file; a launch whose profile cannot be
// written stops with its code.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CheckedTableText.h"
#include "app/SystemConfig.h"
#include "campaign/CampaignFileFixture.h"
#include "campaign/LogisticsError.h"
#include "core/VarEzaFile.h"
#include "mission/ScenarioFile.h"

namespace {

class MissionLaunchTest : public CampaignFileTest {
protected:
  void SetUp() override {
    CampaignFileTest::SetUp();
    if (HasFatalFailure())
      return;
    savedMaster = missionName;
    missionName = "master.ovt";
    std::ofstream(missionPath + missionName)
        << "VAReza \r\n[OpInfo]\r\nl Scenario0Operation=1\r\nl Scenario0Mission=1\r\n"
           "l Scenario1Operation=1\r\nl Scenario1Mission=2\r\nOVTend \r\n";
    std::filesystem::create_directories(saveTempPath);
    buildCampaign();
    ASSERT_EQ(log.getCurrentMission(), 0) << logisticsErrorText();
    // The two Ready Area walking machines in the first zone, the vehicle in the second.
    log.dropSlots[0].vorn = log.readyVorns->head;
    log.dropSlots[1].vorn = log.readyVorns->head->next;
    log.dropSlots[4].vehicle = log.readyVehicles->head;
    log.refreshDropSlots();
  }
  void TearDown() override {
    missionName = savedMaster;
    CampaignFileTest::TearDown();
  }

  std::string savedMaster;
};

TEST_F(MissionLaunchTest, WritesTheSaveTheProfilesTheBridgeAndTheStartFile) {
  ASSERT_EQ(log.prepareScenario("sample1", "bridge"), 0) << logisticsErrorText();
  EXPECT_EQ(log.lastLogisticsMissionState, 0);
  const std::vector<std::string> names = saveFolderNames();
  // The automatic save takes the table's name for operation 1, mission 1.
  const std::string save = formatCheckedTableText(891, "Before_Op%i_Mis%i", {1, 1}) + ".sav";
  for (const std::string& name :
       {save, std::string("start1.pkk"), std::string("bridge.ovt"), std::string("vorn0000.ovt"),
        std::string("warr0000.ovt"), std::string("vorn0001.ovt"), std::string("warr0001.ovt"),
        std::string("vorn0002.ovt")})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end())
        << name << " in " << ::testing::PrintToString(names);
  // A vehicle has no pilot profile of its own.
  EXPECT_EQ(std::find(names.begin(), names.end(), "warr0002.ovt"), names.end());

  VarEzaFile file;
  ASSERT_EQ(file.open((saveTempPath + "bridge.ovt").c_str()), 0);
  ScenarioFile bridge;
  readScenarioFile(file, false, bridge);
  ASSERT_GE(bridge.parts.size(), 3u);
  const size_t first = bridge.parts.size() - 3;
  EXPECT_EQ(bridge.parts[first].profileName, "vorn0000");
  EXPECT_EQ(bridge.parts[first + 1].profileName, "vorn0001");
  EXPECT_EQ(bridge.parts[first + 2].profileName, "vorn0002");
  EXPECT_EQ(bridge.warriors[bridge.parts[first].pilotIndex - 1].profile, "warr0000");
  // The start file loads back as a campaign.
  ASSERT_EQ(log.loadCampaign("start1", ".pkk", 1, 0), 0) << logisticsErrorText();
}

TEST_F(MissionLaunchTest, AProfileThatCannotBeWrittenStopsTheLaunch) {
  // A folder where the second unit's profile would go: its writer cannot create it.
  std::filesystem::create_directories(saveTempPath + "vorn0001.ovt");
  EXPECT_NE(log.prepareScenario("sample1", "bridge"), 0);
  EXPECT_FALSE(std::string(logisticsErrorText()).empty());
  EXPECT_FALSE(std::filesystem::exists(saveTempPath + "bridge.ovt"));
  EXPECT_FALSE(std::filesystem::exists(savePath + "start1.pkk"));
}

TEST_F(MissionLaunchTest, AMissingOperationStopsTheLaunch) {
  log.currentMissionIndex = 2; // the master file names operations of missions 0 and 1 only
  EXPECT_EQ(log.prepareScenario("sample1", "bridge"), logisticsBadFile);
  EXPECT_NE(std::string(logisticsErrorText()).find("operation number"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(saveTempPath + "bridge.ovt"));
}

// Units the mission lends (an inactive walking machine with its pilot, a capturable vehicle)
// take the third zone in the order found, each at its own part's place, and leave the lists
// again once the bridge is written.
TEST_F(MissionLaunchTest, LentUnitsStandAtTheirOwnPlaces) {
  std::string text = testsupport::readFile(missionPath + "sample1.ovt");
  const size_t count = text.find("ul NumParts=");
  ASSERT_NE(count, std::string::npos);
  const size_t end = text.find_first_of("\r\n", count);
  const int32_t parts = std::stoi(text.substr(count + 12, end - count - 12));
  text.replace(count, end - count, "ul NumParts=" + std::to_string(parts + 2));
  const auto lent = [](int32_t number, const char* profile, int32_t control, int32_t pilot, float x,
                       float y, float rotation, const char* extra) {
    return "[Part" + std::to_string(number) + "]\r\nul ObjectNumber=5\r\nul ControlType=2\r\n" +
           "ul ControlDataType=" + std::to_string(control) + "\r\nst ObjectProfile=\"" + profile +
           "\"\r\nul Pilot=" + std::to_string(pilot) + "\r\nf PositionX=" + std::to_string(x) +
           "\r\nf PositionY=" + std::to_string(y) +
           "\r\nf PositionZ=0.0\r\nf Rotation=" + std::to_string(rotation) +
           "\r\nc TeamId=0\r\nc CommanderId=0\r\nul Gesture=2\r\nf Velocity=0.0\r\n" + extra +
           "l Exists=1\r\nc MyIcon=0\r\n";
  };
  text.insert(
      text.rfind("OVTend"),
      lent(parts + 1, "lv0a", 1, 1, 11.0f, 22.0f, 33.0f, "l Active=0\r\n") +
          lent(parts + 2, "lh0", 2, 0, 44.0f, 55.0f, 66.0f, "l Active=1\r\nb Capturable=TRUE\r\n"));
  // The lent machine's pilot (the mission's pilot 1) as a pilot profile logistics reads.
  const size_t first = text.find("st Profile=\"pilot1\"");
  ASSERT_NE(first, std::string::npos);
  text.replace(first, 20, "st Profile=\"lp07\"");
  std::ofstream(missionPath + "lending.ovt", std::ios::binary) << text;
  const int32_t vorns = log.readyVorns->count, vehicles = log.readyVehicles->count;
  const int32_t pilots = log.assignedWarriors->count;

  ASSERT_EQ(log.prepareScenario("lending", "bridge"), 0) << logisticsErrorText();
  EXPECT_EQ(log.readyVorns->count, vorns);
  EXPECT_EQ(log.readyVehicles->count, vehicles);
  EXPECT_EQ(log.assignedWarriors->count, pilots);

  VarEzaFile file;
  ASSERT_EQ(file.open((saveTempPath + "bridge.ovt").c_str()), 0);
  ScenarioFile bridge;
  readScenarioFile(file, false, bridge);
  ASSERT_GE(bridge.parts.size(), 5u);
  const ScenarioPartBlock& machine = bridge.parts[bridge.parts.size() - 2];
  const ScenarioPartBlock& vehicle = bridge.parts[bridge.parts.size() - 1];
  EXPECT_EQ(machine.profileName, "lv0a");
  EXPECT_FLOAT_EQ(machine.position.x, 11.0f);
  EXPECT_FLOAT_EQ(machine.position.y, 22.0f);
  EXPECT_FLOAT_EQ(machine.rotation, 33.0f);
  EXPECT_EQ(machine.active, 0);
  EXPECT_EQ(machine.controlDataType, 1u);
  EXPECT_EQ(vehicle.profileName, "lh0");
  EXPECT_FLOAT_EQ(vehicle.position.x, 44.0f);
  EXPECT_FLOAT_EQ(vehicle.rotation, 66.0f);
  EXPECT_EQ(vehicle.controlDataType, 2u);
  // The lent machine's pilot is the mission's, marked as not the player's.
  const ScenarioWarrior& pilot = bridge.warriors[machine.pilotIndex - 1];
  EXPECT_EQ(pilot.notMineYet, 1);
  // The lent parts are not copied a second time as the scenario's own.
  size_t named = 0;
  for (const ScenarioPartBlock& part : bridge.parts)
    named += part.profileName == "lv0a" ? 1 : 0;
  EXPECT_EQ(named, 1u);
}

} // namespace
