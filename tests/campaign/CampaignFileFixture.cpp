/*
 * Gives the campaign tests a working logistics controller on a temporary copy of the sample data.
 * SetUp redirects the global paths, the heap size and the mission pointer to the copy and
 * remembers the old values, which TearDown puts back. buildCampaign then fills the controller with
 * a small known state, and the text from dump lets a test compare that state before a save and
 * after a load.
 */
#include "campaign/CampaignFileFixture.h"
#include <algorithm>

#include <cstdio>
#include <filesystem>
#include <utility>

#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "campaign/CampaignStateDump.h"
#include "campaign/LogisticsError.h"
#include "gui/GuiGlobals.h"
#include "mission/ScenarioFolders.h"
#include "support/SampleData.h"

namespace fs = std::filesystem;

void CampaignFileTest::SetUp() {
  ASSERT_EQ(testsupport::writeSampleData(folder.path), 0);
  // Returns the folders used until now, which TearDown hands to restoreFolders.
  savedFolders = useDataFolder(folder.path.string());
  savedArt = artPath;
  std::snprintf(artPath, sizeof artPath, "%s/data/art/", folder.path.c_str());
  savedSave = savePath;
  savedTemp = saveTempPath;
  savePath = folder.path.string() + "/data/save/";
  // Both paths end in a slash because file names are appended to them directly.
  saveTempPath = savePath + "temp/";
  savedHeapSize = LogisticsHeapSize;
  LogisticsHeapSize = 16777215;
  LoadStringTable((folder.path.string() + "/data/strings.txt").c_str());
  play.scenarioNames = {"sample1", "sample2", "sample3"};
  play.scenarioId = 0;
  savedMission = mission;
  mission = &play;
  play.loadComponentMasterList();
  ASSERT_EQ(log.init(), 0) << logisticsErrorText();
  // Reached only when every assertion above held, so TearDown does not destroy a controller that
  // was never initialised.
  started = true;
}

void CampaignFileTest::TearDown() {
  if (started) {
    log.destroy();
    // The heap must have as much free at release as at the start, so a block the controller failed
    // to give back fails the test.
    EXPECT_EQ(log.heapFreeAtRelease, log.heapFreeAtStart);
  }
  // The global points at a member of this fixture, so it must be reset before the fixture is
  // destroyed.
  mission = savedMission;
  LogisticsHeapSize = savedHeapSize;
  savePath = savedSave;
  saveTempPath = savedTemp;
  std::snprintf(artPath, sizeof artPath, "%s", savedArt.c_str());
  restoreFolders(savedFolders);
}

void CampaignFileTest::buildCampaign() {
  log.currentMissionIndex = 0;
  ResourcePoints = 250000;
  std::snprintf(log.purchaseFileName, sizeof log.purchaseFileName, "purchase");
  for (const char* name : {"lp01", "lp02", "lp03", "lp04", "lp05"})
    ASSERT_EQ(log.roster->addWarrior(name, 1), 0) << name << logisticsErrorText();
  for (const char* name : {"lv0a", "lv2w", "lv4j", "lv0a"})
    ASSERT_EQ(log.ownedVorns->addVorn(name, 0, 1, 1), 0) << name << logisticsErrorText();
  for (const char* name : {"lh0", "lh2"})
    ASSERT_EQ(log.ownedVehicles->addVehicle(name, 0, 1), 0) << name << logisticsErrorText();
  // Two pilots and two units into the Ready Area, each unit with a pilot; one vehicle too.
  log.roster->head->assigned = 1;
  // The first and third entries are marked, not two neighbours, so the lists must close up around
  // the ones that leave.
  log.roster->head->next->next->assigned = 1;
  log.ownedVorns->head->assigned = 1;
  log.ownedVorns->head->next->next->assigned = 1;
  log.ownedVehicles->head->assigned = 1;
  // The flags only mark entries; these calls move them to the assigned and Ready Area lists. They
  // must come before setPilot and the damage below, which work on those lists.
  log.reorderWarriors();
  log.reorderVorns();
  log.reorderVehicles();
  // The pilots are crossed, unit 0 with 1 and unit 1 with 0, so a load that merely paired them in
  // order would show.
  log.setPilot(0, 1);
  log.setPilot(1, 0);
  // Some damage to show it survives.
  log.readyVorns->head->armor[2][1] = 1;
  log.assignedWarriors->head->wounds = 2.0f;
  log.assignedWarriors->head->health = 4.0f;
  // Two of the campaign files' listed components and two others (a weapon and ammunition).
  for (auto [id, count] :
       {std::pair{16, 3}, std::pair{13, 2}, std::pair{22, 1}, std::pair{30, 5}}) {
    _LogInventoryStat* stat = log.inventory->createStat(0, 0, 0, 0, 1, 1, statNotPlaced);
    ASSERT_GE(log.inventory->addItem(static_cast<uint8_t>(id), stat, -1), 0);
    // The item is looked up again by its master id to set the count directly; id 16, for example,
    // ends with 3 in stock.
    log.inventory->getItemInfo(log.inventory->getIndexFromMasterID(static_cast<uint8_t>(id)))
        ->count = count;
  }
  // The second call is made only if the first fails; either one is enough to give the mission an
  // offer.
  ASSERT_EQ(log.setUpCampaignPurchasing("purchase", nullptr, nullptr) == 0 ||
                log.setUpMPPurchasing("qypur") == 0,
            true)
      << logisticsErrorText();
}

std::string CampaignFileTest::dump() const { return dumpCampaignState(log); }

std::string CampaignFileTest::savePathOf(const std::string& name, const char* extension) const {
  return savePath + name + extension;
}

std::vector<std::string> CampaignFileTest::saveFolderNames() const {
  std::vector<std::string> names;
  std::error_code ignored;
  // With the error_code form a missing folder simply adds no names.
  for (const fs::path& f : {fs::path(savePath), fs::path(saveTempPath)})
    for (const auto& entry : fs::directory_iterator(f, ignored))
      if (entry.is_regular_file())
        names.push_back(entry.path().filename().string());
  // Directory order is unspecified, so the names are sorted to compare equal from run to run.
  std::sort(names.begin(), names.end());
  return names;
}
