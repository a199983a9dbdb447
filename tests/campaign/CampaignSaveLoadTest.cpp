// Saved games and start files written and loaded again, and the files a load refuses.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/SystemConfig.h"
#include "campaign/CampaignFileFixture.h"
#include "campaign/LogisticsError.h"
#include "campaign/MissionLogisticsBridge.h"

namespace {

using CampaignSaveLoadTest = CampaignFileTest;

TEST_F(CampaignSaveLoadTest, ASavedGameLoadsBackTheSameCampaign) {
  buildCampaign();
  log.currentMissionIndex = 1;
  ResourcePoints = -1234; // a debt survives the unsigned key
  const std::string before = dump();
  ASSERT_EQ(log.saveCampaign("slot1"), 0) << logisticsErrorText();
  EXPECT_EQ(dump(), before);
  // Only the saved game is left: the temporary texts went.
  EXPECT_EQ(saveFolderNames(), std::vector<std::string>{"slot1.sav"});

  ASSERT_EQ(log.loadCampaign("slot1", ".sav", 0, 1), 0) << logisticsErrorText();
  EXPECT_EQ(dump(), before);
  // And once more: a loaded game saves the same file again.
  ASSERT_EQ(log.saveCampaign("slot2"), 0) << logisticsErrorText();
  ASSERT_EQ(log.loadCampaign("slot2", ".sav", 0, 1), 0) << logisticsErrorText();
  EXPECT_EQ(dump(), before);
}

} // namespace
