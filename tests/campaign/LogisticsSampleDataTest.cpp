// The controller on the generator's sample data: it starts, reads every sample mission's
// "Campaign" block and leaves its heap empty.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/SystemConfig.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "gui/GuiGlobals.h"
#include "mission/Mission.h"
#include "mission/ScenarioFolders.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"

namespace {

TEST(LogisticsSampleData, StartsAndReadsEveryMission) {
  testsupport::TempFolder folder;
  ASSERT_EQ(testsupport::writeSampleData(folder.path), 0);
  // The folders, art path, heap size and mission are globals shared with other tests; each old
  // value is kept and put back at the end.
  const std::vector<std::string> saved = useDataFolder(folder.path.string());
  const std::string savedArt = artPath;
  std::snprintf(artPath, sizeof artPath, "%s/data/art/", folder.path.c_str());
  const uint32_t savedHeap = LogisticsHeapSize;
  // Set before init, so that the controller starts with this size.
  LogisticsHeapSize = 16777215;
  Mission play;
  play.scenarioNames = {"sample1", "sample2", "sample3"};
  Mission* savedMission = mission;
  mission = &play;

  Logistics log;
  ASSERT_EQ(log.init(), 0) << logisticsErrorText();
  EXPECT_EQ(log.numComponentNumbers, 38);
  EXPECT_EQ(log.componentNumbers[0], 144);
  EXPECT_EQ(log.componentNumbers[37], 43);
  EXPECT_EQ(multiPlayerColors[3], 2);
  const int32_t zones[] = {3, 2, 2};
  for (int32_t id = 0; id < 3; ++id) {
    SCOPED_TRACE(id);
    play.scenarioId = id;
    ASSERT_EQ(log.getCurrentMission(), 0) << logisticsErrorText();
    EXPECT_EQ(log.numDropZones, zones[id]);
    // Ids count from 0 and the sample names from 1, so id 0 must give "sample1.txt".
    EXPECT_EQ(std::string(log.briefingFileName), "sample" + std::to_string(id + 1) + ".txt");
    EXPECT_GT(maxDeployTonnage, 0);
  }
  log.destroy();
  // Equal free space at start and release means that everything taken for init and the three
  // missions was given back. The release figure is read after destroy.
  EXPECT_EQ(log.heapFreeAtRelease, log.heapFreeAtStart);

  // `play` is a local, so the global must stop pointing at it before the test returns.
  mission = savedMission;
  LogisticsHeapSize = savedHeap;
  std::snprintf(artPath, sizeof artPath, "%s", savedArt.c_str());
  restoreFolders(saved);
}

} // namespace
