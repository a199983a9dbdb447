// The results file of a mission: its content, the launch's temporary texts it removes, the
// previous file it keeps when it cannot be written, and the merge of a won mission's results
// into the start file written at the launch.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/SystemConfig.h"
#include "campaign/CampaignComponents.h"
#include "campaign/CampaignFileFixture.h"
#include "campaign/LogisticsError.h"
#include "campaign/MissionLogisticsBridge.h"
#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "mission/Scenario.h"

namespace {

class MissionResultsTest : public CampaignFileTest {
protected:
  void SetUp() override {
    CampaignFileTest::SetUp();
    if (HasFatalFailure())
      return;
    std::filesystem::create_directories(saveTempPath);
    savedScenario = scenario;
    scenario = &played;
    savedResult = scenarioResult;
    scenarioResult = 4; // won
  }
  void TearDown() override {
    scenario = savedScenario;
    scenarioResult = savedResult;
    CampaignFileTest::TearDown();
  }

  // Packet 0 of a campaign file, opened as its Ovt text.
  bool packetZero(const std::string& path, VarEzaFile& text, int32_t& packets) {
    PacketFile file;
    if (file.open(path.c_str()) != 0 || file.seekPacket(0) != 0)
      return false;
    packets = file.getNumPackets();
    std::string bytes(static_cast<size_t>(file.getPacketSize()), '\0');
    file.readPacket(0, reinterpret_cast<uint8_t*>(bytes.data()));
    const std::filesystem::path copy = scratch.writeText("packet0.ovt", bytes);
    return text.open(copy.string().c_str()) == 0;
  }

  testsupport::TempFolder scratch;
  Scenario played;
  Scenario* savedScenario = nullptr;
  uint32_t savedResult = 0;
};

TEST_F(MissionResultsTest, AMissionWithoutSurvivorsWritesPointsAndComponents) {
  for (const char* name : {"bridge.ovt", "vorn0000.ovt", "warr0000.ovt", "vorn0011.ovt"})
    std::ofstream(saveTempPath + name) << "x";
  ASSERT_EQ(MissionLogisticsBridge().missionResultsStartingOvtWriter("sample1"), 0)
      << logisticsErrorText();

  VarEzaFile text;
  int32_t packets = 0;
  ASSERT_TRUE(packetZero(savePath + "sample1.pkk", text, packets));
  EXPECT_EQ(packets, 1); // no pilot, no unit, no purchase packet
  char purchase[16] = {};
  uint32_t count = 99;
  ASSERT_EQ(text.seekBlock("General"), 0);
  ASSERT_EQ(text.readIdString("PurchaseFile", purchase, sizeof purchase), 0);
  EXPECT_STREQ(purchase, "purchase");
  ASSERT_EQ(text.seekBlock("Warriors"), 0);
  ASSERT_EQ(text.readIdULong("NumWarriors", count), 0);
  EXPECT_EQ(count, 0u);
  ASSERT_EQ(text.seekBlock("Components"), 0);
  ASSERT_EQ(text.readIdULong("NumComponents", count), 0);
  EXPECT_EQ(count, static_cast<uint32_t>(campaignComponentCount));
  ASSERT_EQ(text.seekBlock("Componant37"), 0);
  uint8_t id = 0;
  ASSERT_EQ(text.readIdUChar("ComponantId", id), 0);
  EXPECT_EQ(id, campaignComponents[37].masterId);
  // The launch's texts and the writer's own went: the temporary folder is empty.
  EXPECT_TRUE(std::filesystem::is_empty(saveTempPath));
}

TEST_F(MissionResultsTest, AResultsFileThatCannotBeWrittenKeepsThePreviousOne) {
  ASSERT_EQ(MissionLogisticsBridge().missionResultsStartingOvtWriter("sample1"), 0);
  const std::string before = testsupport::readFile(savePath + "sample1.pkk");
  // The temporary text cannot be made where a folder of its name stands.
  std::filesystem::create_directories(saveTempPath + "sample1.ovt");
  EXPECT_NE(MissionLogisticsBridge().missionResultsStartingOvtWriter("sample1"), 0);
  EXPECT_EQ(testsupport::readFile(savePath + "sample1.pkk"), before);
}

TEST_F(MissionResultsTest, AWonMissionsResultsMergeIntoTheStartFile) {
  buildCampaign();
  ASSERT_EQ(log.saveCampaign("start1") == 0 ||
                MissionLogisticsBridge().logisticsStartingOvtWriter("start1") == 0,
            true);
  ASSERT_EQ(MissionLogisticsBridge().logisticsStartingOvtWriter("start1"), 0)
      << logisticsErrorText();
  log.lastLogisticsMissionState = 0;
  log.currentMissionIndex = 1;
  play.scenarioId = 1;
  ASSERT_EQ(MissionLogisticsBridge().missionResultsStartingOvtWriter("sample1"), 0);
  EXPECT_EQ(log.loadCampaign("start1", ".pkk", 0, 0), 0) << logisticsErrorText();
}

} // namespace
