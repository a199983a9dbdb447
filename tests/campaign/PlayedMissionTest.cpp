// Campaign missions on the sample data as the game launches and ends them: the bridges of the
// second and third missions (a lent walking machine with its pilot and a lent vehicle; a
// carrier and a train numbered after the player's parts) read back by the scenario reader and
// compared with golden texts, and the second mission played from its bridge, its results
// written with the units that survived and merged into the launch's start file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../mission/SampleScenarioOptions.h"
#include "app/SystemConfig.h"
#include "campaign/CampaignFileFixture.h"
#include "campaign/LogisticsError.h"
#include "campaign/MissionLogisticsBridge.h"
#include "core/PacketFile.h"
#include "core/VarEzaFile.h"
#include "mission/Scenario.h"
#include "mission/ScenarioFile.h"
#include "support/GoldenText.h"
#include "support/TestFiles.h"

namespace {

class PlayedMissionTest : public CampaignFileTest {
protected:
  void SetUp() override {
    CampaignFileTest::SetUp();
    if (HasFatalFailure())
      return;
    savedMaster = missionName;
    missionName = "Tarvessa1.ovt"; // the sample master file, with the operations of the missions
    std::filesystem::create_directories(saveTempPath);
    buildCampaign();
    savedResult = scenarioResult;
  }
  void TearDown() override {
    scenarioResult = savedResult;
    missionName = savedMaster;
    CampaignFileTest::TearDown();
  }

  // Launches the mission of list index `index` with the first two Ready Area walking machines
  // in the first zone and a vehicle in the second.
  void launch(int32_t index) {
    play.scenarioId = index;
    log.currentMissionIndex = index;
    ASSERT_EQ(log.getCurrentMission(), 0) << logisticsErrorText();
    ASSERT_GE(log.readyVorns->count, 2);
    ASSERT_GE(log.readyVehicles->count, 1);
    log.dropSlots[0].vorn = log.readyVorns->head;
    log.dropSlots[1].vorn = log.readyVorns->head->next;
    log.dropSlots[4].vehicle = log.readyVehicles->head;
    log.refreshDropSlots();
    ASSERT_EQ(log.prepareScenario(play.scenarioNames[static_cast<size_t>(index)].c_str(), "bridge"),
              0)
        << logisticsErrorText();
  }

  // What the scenario reader makes of the bridge, one line per pilot, part, carrier, train and
  // group.
  std::string bridgeSummary() {
    VarEzaFile file;
    EXPECT_EQ(file.open((saveTempPath + "bridge.ovt").c_str()), 0);
    ScenarioFile bridge;
    readScenarioFile(file, false, bridge);
    std::ostringstream out;
    for (size_t w = 0; w < bridge.warriors.size(); ++w)
      out << "warrior " << w + 1 << " " << bridge.warriors[w].profile << " "
          << bridge.warriors[w].brain << " notMine=" << bridge.warriors[w].notMineYet << "\n";
    for (size_t p = 0; p < bridge.parts.size(); ++p) {
      const ScenarioPartBlock& part = bridge.parts[p];
      out << "part " << p + 1 << " object=" << part.objectNumber << " " << part.profileName
          << " control=" << part.controlType << "/" << part.controlDataType
          << " pilot=" << part.pilotIndex << " team=" << int(part.teamId)
          << " active=" << part.active << " at " << part.position.x << "," << part.position.y << ","
          << part.position.z << " turned " << part.rotation << "\n";
    }
    for (const ScenarioCarrier& carrier : bridge.carriers) {
      out << "carrier " << carrier.carrier << " carries";
      for (int32_t z : carrier.zozazudids)
        out << " " << z;
      out << "\n";
    }
    for (const ScenarioTrain& train : bridge.trains) {
      out << "train";
      for (int32_t car : train.cars)
        out << " " << car;
      out << "\n";
    }
    for (const ScenarioGroupBlock& group : bridge.groups) {
      out << "group " << group.commander << ":" << group.group;
      for (int32_t mate : group.mates)
        out << " " << mate;
      out << "\n";
    }
    return out.str();
  }

  // Every packet of a campaign file as text.
  static std::vector<std::string> packets(const std::string& path) {
    std::vector<std::string> texts;
    PacketFile file;
    if (file.open(path.c_str()) != 0)
      return texts;
    for (int32_t p = 0; p < file.getNumPackets(); ++p) {
      if (file.seekPacket(p) != 0)
        break;
      std::string bytes(static_cast<size_t>(file.getPacketSize()), '\0');
      file.readPacket(p, reinterpret_cast<uint8_t*>(bytes.data()));
      texts.push_back(bytes);
    }
    return texts;
  }

  static uint32_t countIn(const std::string& packetZero, const char* block, const char* key) {
    testsupport::TempFolder scratch;
    const std::filesystem::path copy = scratch.writeText("packet0.ovt", packetZero);
    VarEzaFile text;
    uint32_t count = 99;
    if (text.open(copy.string().c_str()) != 0 || text.seekBlock(block) != 0 ||
        text.readIdULong(key, count) != 0)
      return 99;
    return count;
  }

  std::string savedMaster;
  uint32_t savedResult = 0;
};

TEST_F(PlayedMissionTest, BridgesOfTheLaterMissionsMatchTheirGoldens) {
  const struct {
    int32_t index;
    const char* golden;
  } cases[] = {{1, "bridge-sample2"}, {2, "bridge-sample3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    ASSERT_NO_FATAL_FAILURE(launch(c.index));
    EXPECT_TRUE(testsupport::matchesGoldenText("campaign/golden", c.golden, bridgeSummary()));
    // The lent units were the launch's only: the lists are as before.
    EXPECT_EQ(log.lentCount, 0);
  }
}

TEST_F(PlayedMissionTest, APlayedMissionsSurvivorsComeBackAndAWonOneMerges) {
  // Lost, the lent machine and its pilot stay the mission's; won, they come back and join the
  // player's campaign with the deployed machines and their pilots.
  const struct {
    uint32_t result;
    uint32_t pilots, machines;
    bool lentBack;
  } cases[] = {{2, 2, 2, false}, {4, 3, 3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    ASSERT_NO_FATAL_FAILURE(launch(1));
    const int32_t ownedBefore = log.ownedVorns->count + log.readyVorns->count;
    {
      Scenario played;
      ASSERT_EQ(played.init("bridge", nullptr, sampleScenarioOptions(folder.path.string())), 0);
      for (int32_t frame = 0; frame < 30; ++frame)
        played.run();
      scenarioResult = c.result;
      ASSERT_EQ(MissionLogisticsBridge().missionResultsStartingOvtWriter("sample2"), 0)
          << logisticsErrorText();
      played.destroy();
    }
    const std::vector<std::string> texts = packets(savePath + "sample2.pkk");
    ASSERT_EQ(texts.size(), c.pilots + c.machines + 1) << texts[0];
    EXPECT_EQ(countIn(texts[0], "Warriors", "NumWarriors"), c.pilots);
    EXPECT_EQ(countIn(texts[0], "Vorns", "NumVorns"), c.machines);
    bool lentPilot = false;
    for (size_t p = 1; p <= c.pilots; ++p)
      lentPilot = lentPilot || texts[p].find("Tam Oduya") != std::string::npos;
    EXPECT_EQ(lentPilot, c.lentBack);
    // The launch's temporary files went with the results.
    EXPECT_FALSE(std::filesystem::exists(saveTempPath + "bridge.ovt"));

    const bool won = c.result > 3;
    log.currentMissionIndex = won ? 2 : 1;
    play.scenarioId = log.currentMissionIndex;
    ASSERT_EQ(log.loadCampaign("start2", ".pkk", won ? 0 : 1, 0), 0) << logisticsErrorText();
    EXPECT_EQ(log.ownedVorns->count + log.readyVorns->count, ownedBefore + (won ? 1 : 0));
    EXPECT_EQ(dump().find("Tam Oduya") != std::string::npos, c.lentBack);
  }
}

} // namespace
