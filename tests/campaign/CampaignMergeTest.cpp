// The start file after a mission and the merge of the mission's results file: written here
// with the logistics writers, as the results writer writes them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/SystemConfig.h"
#include "campaign/CampaignFileFixture.h"
#include "campaign/LogisticsError.h"
#include "campaign/MissionLogisticsBridge.h"
#include "core/PacketFile.h"

namespace {

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A results file: points, pilots (each optionally ejected), walking machines, salvage.
struct Results {
  uint32_t points = 0;
  std::vector<std::pair<LogWarrior*, bool>> pilots; // pilot, ejected
  std::vector<LogVorn*> vorns;
  std::vector<std::pair<int32_t, int32_t>> salvage; // master id, count
};

void writeResults(const std::string& name, const Results& r) {
  MissionLogisticsBridge bridge;
  std::vector<std::string> packets;
  std::string text = "VAReza \r\n[General]\r\nst PurchaseFile=\"purchase\"\r\n[ResourcePoints]\r\n"
                     "ul numPoints=" +
                     std::to_string(r.points) + "\r\n";
  text += "[Warriors]\r\nul NumWarriors=" + std::to_string(r.pilots.size()) + "\r\n";
  int32_t packet = 0;
  for (size_t i = 0; i < r.pilots.size(); ++i, ++packet) {
    text += "[Warrior" + std::to_string(i) + "]\r\nul PacketNum=" + std::to_string(packet) + "\r\n";
    ASSERT_EQ(bridge.logisticsWarriorProfileWriter("rp", r.pilots[i].first), 0);
    std::string profile = fileText(saveTempPath + "rp.ovt");
    if (r.pilots[i].second)
      profile.replace(profile.find("[General]\r\n"), 11, "[General]\r\nb Ejected=TRUE\r\n");
    packets.push_back(profile);
  }
  text += "[Vorns]\r\nul NumVorns=" + std::to_string(r.vorns.size()) + "\r\n";
  for (size_t i = 0; i < r.vorns.size(); ++i, ++packet) {
    text += "[Vorn" + std::to_string(i) + "]\r\nul PacketNum=" + std::to_string(packet) + "\r\n";
    ASSERT_EQ(bridge.logisticsVornProfileWriter("rv", r.vorns[i], false), 0);
    packets.push_back(fileText(saveTempPath + "rv.ovt"));
  }
  text += "[Components]\r\nul NumComponents=" + std::to_string(r.salvage.size()) + "\r\n";
  for (size_t i = 0; i < r.salvage.size(); ++i)
    text += "[Componant" + std::to_string(i) +
            "]\r\nuc ComponantId=" + std::to_string(r.salvage[i].first) +
            "\r\nl NumAvailable=" + std::to_string(r.salvage[i].second) + "\r\n";
  packets.insert(packets.begin(), text + "OVTend\r\n");
  PacketFile file;
  ASSERT_EQ(file.create((savePath + name + ".pkk").c_str()), 0);
  ASSERT_EQ(file.reserve(static_cast<int32_t>(packets.size()), true), 0);
  for (size_t i = 0; i < packets.size(); ++i)
    file.writePacket(static_cast<int32_t>(i), reinterpret_cast<const uint8_t*>(packets[i].data()),
                     static_cast<int32_t>(packets[i].size()), packetLzw);
  file.close();
  std::filesystem::remove(saveTempPath + "rp.ovt");
  std::filesystem::remove(saveTempPath + "rv.ovt");
}

class CampaignMergeTest : public CampaignFileTest {
protected:
  // The launch of the first mission: both Ready Area units and the Ready Area vehicle go in,
  // the start file of the next step is written.
  void launch() {
    buildCampaign();
    for (LogVorn* u = log.readyVorns->head; u != nullptr; u = u->next)
      u->deployed = 1;
    log.readyVehicles->head->deployed = 1;
    ASSERT_EQ(MissionLogisticsBridge().logisticsStartingOvtWriter("start1"), 0)
        << logisticsErrorText();
    // After the mission the controller's mission index has moved on.
    log.currentMissionIndex = 1;
  }
  LogWarrior* assigned(int32_t i) {
    LogWarrior* p = nullptr;
    log.assignedWarriors->getWarriorInfo(i, &p);
    return p;
  }
  int32_t stock(uint8_t id) { return log.inventory->getItemCount(id); }
};

TEST_F(CampaignMergeTest, AWonMissionBringsBackPointsPilotsUnitsAndSalvage) {
  launch();
  // The pilots come back better; a unit comes back damaged; one is salvaged.
  LogWarrior* ace = assigned(0);
  ace->skills[3] = 90;
  LogVorn* back = log.readyVorns->head;
  back->armor[0][1] = 1;
  LogVorn* salvaged = log.ownedVorns->head;
  salvaged->assigned = 0;
  writeResults("sample1", {50000, {{ace, false}}, {back, salvaged}, {{16, 2}, {24, 3}}});
  // The master mission file names the first scenario operation 2, mission 3: its own
  // operation block goes, and one of the test's takes its place.
  std::string master = fileText(missionPath + "Tarvessa1.ovt");
  const size_t own = master.find("[OpInfo]");
  if (own != std::string::npos)
    master.erase(own, master.find('[', own + 1) == std::string::npos
                          ? master.find("OVTend") - own
                          : master.find('[', own + 1) - own);
  master.insert(master.find("OVTend"),
                "[OpInfo]\r\nl Scenario0Operation=2\r\nl Scenario0Mission=3\r\n");
  std::ofstream(missionPath + "Tarvessa1.ovt", std::ios::binary) << master;
  const int32_t pointsBefore = ResourcePoints;
  const int32_t owned = log.ownedVorns->count;
  const int32_t stock16 = stock(16);

  ASSERT_EQ(log.loadCampaign("start1", ".pkk", 0, 0), 0) << logisticsErrorText();
  EXPECT_EQ(ResourcePoints, pointsBefore + 50000);
  EXPECT_EQ(assigned(0)->skills[3], 90);
  EXPECT_EQ(log.readyVorns->count, 2);
  EXPECT_EQ(log.readyVorns->head->armor[0][1], 1); // the unit that came back replaced its twin
  EXPECT_EQ(log.ownedVorns->count, owned + 1);
  EXPECT_EQ(stock(16), stock16 + 2);
  EXPECT_EQ(stock(24), 3); // salvage of a component not in stock starts its entry
  // The vehicle that went in does not come back.
  EXPECT_EQ(log.readyVehicles->count, 0);
  EXPECT_EQ(log.currentMissionIndex, 1);
  // The game is saved as it stands after the merge, named after the mission won.
  const std::string after = dump();
  ASSERT_TRUE(std::filesystem::exists(savePathOf("After_Op2_Mis3", ".sav")));
  ASSERT_EQ(log.loadCampaign("After_Op2_Mis3", ".sav", 0, 1), 0) << logisticsErrorText();
  EXPECT_EQ(dump(), after);
}

TEST_F(CampaignMergeTest, PilotsThatEjectedOrDiedLeaveTheirUnits) {
  const struct {
    const char* what;
    bool ejected;
    float wounds;
    int32_t rosterGrowth; // the dead pilot leaves the roster too
  } cases[] = {{"ejected", true, 1.0f, 1}, {"dead", false, 6.0f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    launch();
    LogWarrior* pilot = assigned(0);
    const std::string callsign = pilot->callsign;
    pilot->wounds = c.wounds;
    writeResults("sample1", {0, {{pilot, c.ejected}}, {}, {}});
    const int32_t ready = log.readyVorns->count, owned = log.ownedVorns->count;
    const int32_t roster = log.roster->count, pilots = log.assignedWarriors->count;
    ASSERT_EQ(log.loadCampaign("start1", ".pkk", 0, 0), 0) << logisticsErrorText();
    EXPECT_EQ(log.readyVorns->count, ready - 1);
    EXPECT_EQ(log.ownedVorns->count, owned + 1);
    EXPECT_EQ(log.assignedWarriors->count, pilots - 1);
    EXPECT_EQ(log.roster->count, roster + c.rosterGrowth);
    EXPECT_EQ(log.assignedWarriors->exists(callsign.c_str()), 0);
    // The unit left behind names the pilot that moved up in its place.
    for (LogVorn* u = log.readyVorns->head; u != nullptr; u = u->next)
      EXPECT_LT(u->pilotIndex, log.assignedWarriors->count);
    TearDown();
    SetUp();
  }
}

TEST_F(CampaignMergeTest, UnitsThatJoinedGetTheirPilotsAndBecomeThePlayers) {
  launch();
  // A lent unit and its pilot: not the player's before the mission, in the results as own.
  LogWarrior* stranger = nullptr;
  ASSERT_EQ(log.roster->addWarrior("lp10", 0, &stranger), 0);
  stranger->notMineYet = 1;
  LogVorn* lent = nullptr;
  ASSERT_EQ(log.ownedVorns->addVorn("lv5a", 0, 0, 0, &lent), 0);
  lent->assigned = 1;
  lent->notMineYet = 1;
  lent->pilotIndex = -8;
  writeResults("sample1", {0, {{stranger, false}}, {lent}, {}});
  const std::string callsign = stranger->callsign; // the old state's records go with the load
  const int32_t ready = log.readyVorns->count;
  ASSERT_EQ(log.loadCampaign("start1", ".pkk", 0, 0), 0) << logisticsErrorText();
  EXPECT_EQ(log.readyVorns->count, ready + 1);
  int32_t joined = 0;
  for (LogVorn* u = log.readyVorns->head; u != nullptr; u = u->next) {
    EXPECT_EQ(u->notMineYet, 0);
    LogWarrior* pilot = assigned(u->pilotIndex);
    ASSERT_NE(pilot, nullptr);
    if (u->nameIndex == 5) {
      ++joined;
      EXPECT_EQ(std::string(pilot->callsign), callsign);
    }
  }
  EXPECT_EQ(joined, 1);
}

TEST_F(CampaignMergeTest, ALostMissionOrASavedGameNeverMerges) {
  launch();
  LogWarrior* ace = assigned(0);
  const int8_t skill = ace->skills[3];
  const float wounds = ace->wounds; // as the start file holds them
  ASSERT_GT(wounds, 0.0f);
  ace->skills[3] = 99;
  writeResults("sample1", {50000, {{ace, false}}, {}, {{16, 5}}});
  const int32_t points = ResourcePoints;
  const int32_t stock16 = stock(16);

  // Lost: the state before the mission, no healing, the vehicle back in the Ready Area.
  ASSERT_EQ(log.loadCampaign("start1", ".pkk", 1, 0), 0) << logisticsErrorText();
  EXPECT_EQ(ResourcePoints, points);
  EXPECT_EQ(assigned(0)->skills[3], skill);
  EXPECT_EQ(assigned(0)->wounds, wounds);
  EXPECT_EQ(stock(16), stock16);
  ASSERT_EQ(log.readyVehicles->count, 1);
  EXPECT_EQ(log.readyVehicles->head->deployed, 0);

  // A saved game carries its mission number: the results file beside it is never merged, and
  // nobody heals.
  ASSERT_EQ(log.saveCampaign("kept"), 0) << logisticsErrorText();
  ASSERT_EQ(log.loadCampaign("kept", ".sav", 0, 1), 0) << logisticsErrorText();
  EXPECT_EQ(ResourcePoints, points);
  EXPECT_EQ(assigned(0)->skills[3], skill);
  EXPECT_EQ(assigned(0)->wounds, wounds);
}

TEST_F(CampaignMergeTest, AResultsFileThatCannotBeMergedLeavesTheStartFileState) {
  launch();
  LogWarrior* ace = assigned(0);
  writeResults("sample1", {50000, {{ace, false}}, {}, {{16, 2}}});
  // Damage: the pilot's packet number runs past the packets.
  std::vector<uint8_t> bytes;
  {
    PacketFile file;
    ASSERT_EQ(file.open((savePath + "sample1.pkk").c_str()), 0);
    ASSERT_EQ(file.seekPacket(0), 0);
    std::string text(static_cast<size_t>(file.getPacketSize()), '\0');
    file.readPacket(0, reinterpret_cast<uint8_t*>(text.data()));
    text.replace(text.find("PacketNum=0"), 11, "PacketNum=7");
    PacketFile out;
    ASSERT_EQ(out.create((savePath + "sample1.pkk").c_str()), 0);
    out.reserve(1, true);
    out.writePacket(0, reinterpret_cast<const uint8_t*>(text.data()),
                    static_cast<int32_t>(text.size()), packetLzw);
  }
  const int32_t points = ResourcePoints;
  // Reported, with the start file's state loaded (healed as after any mission).
  EXPECT_NE(log.loadCampaign("start1", ".pkk", 0, 0), 0);
  EXPECT_EQ(ResourcePoints, points);
  EXPECT_EQ(log.readyVorns->count, 2);
  EXPECT_EQ(log.readyVehicles->count, 1);
}

} // namespace
