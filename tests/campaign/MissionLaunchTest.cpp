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

} // namespace
