// The controller's start and end on a small data folder: what it reads, what a bad file does,
// and the heap left empty at the end.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "LogisticsFixture.h"
#include "app/SystemConfig.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsHeap.h"
#include "core/UserHeap.h"
#include "world/MoverRules.h"

namespace {

using logtest::DataFolder;

// Covers a full start and end: the globals and tables are filled from the default data folder,
// then everything allocated in between has to be gone once the controller is destroyed.
TEST(LogisticsLifecycle, StartReadsTablesAndEndLeavesTheHeapEmpty) {
  DataFolder data;
  // Any value other than the expected one will do; it proves that the start itself resets the
  // points.
  ResourcePoints = 500;
  Logistics log;
  ASSERT_EQ(log.init(), 0) << logisticsErrorText();
  EXPECT_EQ(globalLogPtr, &log);
  EXPECT_EQ(ResourcePoints, -9999);
  EXPECT_EQ(log.nextPilotId, 1);
  EXPECT_EQ(log.currentMissionIndex, -1);
  EXPECT_EQ(log.currentScreenId, logScreenMainMenu);
  ASSERT_NE(logisticsHeap(), nullptr);
  EXPECT_STREQ(logisticsHeap()->name(), "logistics");
  for (const void* list : {static_cast<const void*>(log.ownedVorns), (const void*)log.roster,
                           (const void*)log.assignedWarriors, (const void*)log.ownedVehicles,
                           (const void*)log.readyVorns, (const void*)log.readyVehicles,
                           (const void*)log.inventory, (const void*)log.purchaseInventory})
    EXPECT_NE(list, nullptr);
  for (const DropSlot& slot : log.dropSlots)
    EXPECT_TRUE(slot.enabled == 0 && slot.vornIndex == -1 && slot.vehicleIndex == -1);

  // The table file has 38 lines of three times the line number, so the last entry is 37 * 3 = 111.
  ASSERT_EQ(log.numComponentNumbers, 38);
  EXPECT_EQ(log.componentNumbers[0], 0);
  EXPECT_EQ(log.componentNumbers[37], 111);
  EXPECT_EQ(log.componentSort[0], 255);
  EXPECT_EQ(log.componentSort[255], 0);
  EXPECT_FLOAT_EQ(MaxPilotSkill, 80.0f);
  EXPECT_FLOAT_EQ(MinPilotSkill, 20.0f);
  EXPECT_FLOAT_EQ(WarriorRankScale[0], 50.0f);
  // The default game-system text has no SkillWeightings, so this is the value used when the key is
  // absent.
  EXPECT_FLOAT_EQ(log.skillWeightings[3], 1.0f);
  EXPECT_EQ(multiPlayerColors[5], 15);
  ASSERT_NE(log.tempSaveFolder, nullptr);
  EXPECT_NE(std::strstr(log.tempSaveFolder, "temp"), nullptr);

  // Texts made by the phase go with it too.
  log.campaignMovieName = logCopyText("opening", 40);
  log.mapFileName = logCopyText("oldmap", 255);
  // The two texts above are not freed by the test, so the end of the phase has to release them
  // before the free space is measured.
  log.destroy();
  // Without this check, two fields left at 0 would pass the comparison that follows.
  EXPECT_NE(log.heapFreeAtStart, 0u);
  EXPECT_EQ(log.heapFreeAtRelease, log.heapFreeAtStart);
  EXPECT_EQ(logisticsHeap(), nullptr);
  EXPECT_EQ(globalLogPtr, nullptr);
  EXPECT_EQ(log.roster, nullptr);
  EXPECT_EQ(log.componentNumbers, nullptr);
}

// Each bad or missing file stops the start with its code and text, and nothing of it stays.
TEST(LogisticsLifecycle, BadFilesAreRefusedWithTheirText) {
  struct Case {
    const char* file;
    std::string text; // empty: the file is removed
    int32_t code;
    const char* message;
  };
  // Some texts lack several things, and the expected message then shows which is checked first.
  // The one without SkillMax also lacks the rank scale and the colours, yet SkillMax is reported.
  const Case cases[] = {
      {"data/art/logart/comp.rsp", "", logisticsNoFile, "could not open componant name file"},
      {"data/objects/objsort.rsp", "", logisticsNoFile, "could not open object sort file"},
      {"data/objects/objsort.rsp", logtest::objsortText(255), logisticsBadFile, "fewer than 256"},
      {"data/missions/gamesys.ovt", "", logisticsNoFile, "Couldn't open gamesys.ovt"},
      {"data/missions/gamesys.ovt", "VAReza \r\n[General]\r\nl X=1\r\nOVTend \r\n",
       logisticsBadFile, "Couldn't find Warrior block"},
      {"data/missions/gamesys.ovt",
       logtest::gameSystemText("f[4] SkillWeightings=0.0,0.0,0.0,0.0,\r\n"), logisticsBadFile,
       "SkillWeightings"},
      {"data/missions/gamesys.ovt",
       "VAReza \r\n[Warrior]\r\nf SkillMax=80.0\r\nf SkillMin=20.0\r\nOVTend \r\n",
       logisticsBadFile, "WarriorRankScale"},
      {"data/missions/gamesys.ovt", "VAReza \r\n[Warrior]\r\nf SkillMin=20.0\r\nOVTend \r\n",
       logisticsBadFile, "SkillMax"},
      {"data/missions/gamesys.ovt",
       "VAReza \r\n[Warrior]\r\nf SkillMax=80.0\r\nf SkillMin=20.0\r\n"
       "f[4] WarriorRankScale=50.0,70.0,80.0,999.0,\r\nOVTend \r\n",
       logisticsBadFile, "Multiplayer Colors block"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.message);
    // A fresh folder for each case undoes the file removed or overwritten by the one before.
    DataFolder data;
    if (c.text.empty())
      data.remove(c.file);
    else
      data.write(c.file, c.text);
    // A marker no file here contains. In the last case SkillMax and the rank scale are both
    // readable and only the colours are missing, yet the marker must survive, so values may be
    // stored only once the whole file is accepted.
    MaxPilotSkill = -1.0f;
    Logistics log;
    EXPECT_EQ(log.init(), c.code);
    EXPECT_EQ(logisticsErrorCode(), c.code);
    EXPECT_NE(std::strstr(logisticsErrorText(), c.message), nullptr) << logisticsErrorText();
    // A failed start cleans up after itself, so no destroy call follows here.
    EXPECT_EQ(logisticsHeap(), nullptr);
    EXPECT_EQ(globalLogPtr, nullptr);
    EXPECT_EQ(log.ownedVorns, nullptr);
    // A refused game-system file changes none of the values.
    EXPECT_FLOAT_EQ(MaxPilotSkill, -1.0f);
  }
}

// Zero is allowed for a single skill, here sensors at index 2, whereas four zeros are refused in
// the table above.
TEST(LogisticsLifecycle, WeightingsAreTakenWhenGiven) {
  DataFolder data;
  data.write("data/missions/gamesys.ovt",
             logtest::gameSystemText("f[4] SkillWeightings=2.0,1.0,0.0,1.0,\r\n"));
  Logistics log;
  ASSERT_EQ(log.init(), 0) << logisticsErrorText();
  EXPECT_FLOAT_EQ(log.skillWeightings[0], 2.0f);
  EXPECT_FLOAT_EQ(log.skillWeightings[2], 0.0f);
  log.destroy();
}

TEST(LogisticsLifecycle, NoHeapNoStart) {
  DataFolder data;
  // Has to come after the data folder is made, because its constructor sets the heap size; its
  // destructor puts the earlier size back.
  LogisticsHeapSize = 0;
  Logistics log;
  EXPECT_EQ(log.init(), logisticsNoMemory);
  EXPECT_NE(std::strstr(logisticsErrorText(), "Could not allocate logistics heap"), nullptr);
  EXPECT_EQ(globalLogPtr, nullptr);
}

} // namespace
