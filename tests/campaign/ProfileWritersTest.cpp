// The logistics profile writers: every record written and read back by the profile readers
// gives the same state; a writer that cannot write leaves no file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/SystemConfig.h"
#include "campaign/CampaignFileFixture.h"
#include "campaign/LogisticsError.h"
#include "campaign/MissionLogisticsBridge.h"
#include "core/VarEzaFile.h"

namespace {

using ProfileWritersTest = CampaignFileTest;

std::string tempProfile(const char* name) { return saveTempPath + name + ".ovt"; }

// Writes each record of `list` and reads the profiles back into a new list in the same order.
template <typename List, typename Record, typename Write, typename Read>
List* writeAndReadBack(List* list, Write write, Read read) {
  std::vector<Record*> records;
  for (Record* r = list->head; r != nullptr; r = r->next)
    records.push_back(r);
  auto* back = new List;
  for (size_t i = records.size(); i-- > 0;) {
    const std::string name = "tpw" + std::to_string(i);
    EXPECT_EQ(write(name.c_str(), records[i]), 0) << logisticsErrorText();
    VarEzaFile file;
    EXPECT_EQ(file.open(tempProfile(name.c_str()).c_str()), 0);
    EXPECT_EQ(read(*back, file), 0) << name << " " << logisticsErrorText();
  }
  return back;
}

template <typename List> void swapLists(List*& a, List*& b) { std::swap(a, b); }

TEST_F(ProfileWritersTest, EveryRecordReadsBackTheSame) {
  buildCampaign();
  // A damaged sensor travels as the hit value of its critical space (the sample's sensor
  // is master id 2, placed in the head); so does a damaged slug thrower (22), a weapon the
  // placement rules give no space of its own.
  LogVorn* unit = log.readyVorns->head;
  for (_LogInventoryItem* item = unit->components->firstItem; item != nullptr; item = item->next)
    if (item->masterId == 2 || item->masterId == 22)
      unit->components->hitItem(item->firstStat->statId, item->masterId == 2 ? 2 : 1);
  const std::string before = dump();
  ASSERT_NE(before.find("item 2 count=1 hits=2"), std::string::npos);
  ASSERT_NE(before.find("item 22 count=1 hits=1"), std::string::npos);

  MissionLogisticsBridge bridge;
  const auto vornWrite = [&](const char* n, LogVorn* u) {
    return bridge.logisticsVornProfileWriter(n, u, true);
  };
  const auto vornRead = [](LogVornList& l, VarEzaFile& f) { return l.addVorn(&f, 0, 0, 0); };
  const auto vehicleWrite = [&](const char* n, LogVehicle* v) {
    return bridge.logisticsVehicleProfileWriter(n, v, true);
  };
  const auto vehicleRead = [](LogVehicleList& l, VarEzaFile& f) {
    return l.addVehicle(&f, 0, 0, 0);
  };
  const auto pilotWrite = [&](const char* n, LogWarrior* p) {
    return bridge.logisticsWarriorProfileWriter(n, p);
  };
  const auto pilotRead = [](LogWarriorList& l, VarEzaFile& f) { return l.addWarrior(&f, 0); };

  LogVornList* owned = writeAndReadBack<LogVornList, LogVorn>(log.ownedVorns, vornWrite, vornRead);
  LogVornList* ready = writeAndReadBack<LogVornList, LogVorn>(log.readyVorns, vornWrite, vornRead);
  LogVehicleList* ownedVehicles =
      writeAndReadBack<LogVehicleList, LogVehicle>(log.ownedVehicles, vehicleWrite, vehicleRead);
  LogVehicleList* readyVehicles =
      writeAndReadBack<LogVehicleList, LogVehicle>(log.readyVehicles, vehicleWrite, vehicleRead);
  LogWarriorList* roster =
      writeAndReadBack<LogWarriorList, LogWarrior>(log.roster, pilotWrite, pilotRead);
  LogWarriorList* assigned =
      writeAndReadBack<LogWarriorList, LogWarrior>(log.assignedWarriors, pilotWrite, pilotRead);
  // The writer keeps the name it wrote as the record's profile name (cut to 9 characters).
  EXPECT_STREQ(log.readyVorns->head->profileFileName, "tpw0");

  swapLists(log.ownedVorns, owned);
  swapLists(log.readyVorns, ready);
  swapLists(log.ownedVehicles, ownedVehicles);
  swapLists(log.readyVehicles, readyVehicles);
  swapLists(log.roster, roster);
  swapLists(log.assignedWarriors, assigned);
  // The pilots' ranks come from the skills read back; the units' values from their items.
  EXPECT_EQ(dump(), before);
  delete owned;
  delete ready;
  delete ownedVehicles;
  delete readyVehicles;
  delete roster;
  delete assigned;
}

TEST_F(ProfileWritersTest, AWriterThatCannotCreateItsFileFailsWithACode) {
  buildCampaign();
  const std::string blocked = folder.path.string() + "/blocked";
  folder.writeText("blocked", "a file where the folder should be");
  saveTempPath = blocked + "/temp/";
  MissionLogisticsBridge bridge;
  EXPECT_NE(bridge.logisticsVornProfileWriter("x", log.readyVorns->head, false), 0);
  EXPECT_NE(bridge.logisticsVehicleProfileWriter("x", log.ownedVehicles->head, false), 0);
  EXPECT_NE(bridge.logisticsWarriorProfileWriter("x", log.roster->head), 0);
  EXPECT_NE(logisticsErrorCode(), 0);
  EXPECT_FALSE(std::filesystem::exists(saveTempPath + "x.ovt"));
  // A failed writer leaves the record's profile name as it was.
  EXPECT_STRNE(log.readyVorns->head->profileFileName, "x");
}

} // namespace
