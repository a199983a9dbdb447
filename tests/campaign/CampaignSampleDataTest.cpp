// The sample start file: a new campaign starts from it, and saves and loads back the same.

#include <gtest/gtest.h>

#include <string>

#include "campaign/CampaignFileFixture.h"
#include "campaign/LogisticsError.h"

namespace {

using CampaignSampleDataTest = CampaignFileTest;

// Checks the loaded start file against the sample's known numbers, then saves and reloads it and
// compares the two dumps.
TEST_F(CampaignSampleDataTest, ANewCampaignStartsFromTheSampleStartFile) {
  log.currentMissionIndex = 0;
  ASSERT_EQ(log.loadCampaign("start0", ".pkk", 0, 0), 0) << logisticsErrorText();
  EXPECT_EQ(ResourcePoints, 300000);
  EXPECT_EQ(log.currentMissionIndex, 0);
  // A pilot is in one list or the other: 6 in all with 2 assigned leaves 4 in the roster.
  EXPECT_EQ(log.roster->count + log.assignedWarriors->count, 6);
  EXPECT_EQ(log.assignedWarriors->count, 2);
  EXPECT_EQ(log.ownedVorns->count, 2);
  EXPECT_EQ(log.readyVorns->count, 2);
  EXPECT_EQ(log.ownedVehicles->count + log.readyVehicles->count, 2);
  int32_t stocked = 0;
  // Only entries with something in stock count; an entry at zero is passed over.
  for (const _LogInventoryItem* item = log.inventory->firstItem; item != nullptr; item = item->next)
    stocked += item->count > 0 ? 1 : 0;
  EXPECT_EQ(stocked, 8);
  // Each Ready Area unit flies with its own assigned pilot.
  EXPECT_NE(log.readyVorns->head->pilotIndex, log.readyVorns->head->next->pilotIndex);
  for (const LogVorn* u = log.readyVorns->head; u != nullptr; u = u->next) {
    // The index is a place in the assigned list. With two pilots it must be 0 or 1, and since the
    // two units differ, both pilots are used.
    EXPECT_GE(u->pilotIndex, 0);
    EXPECT_LT(u->pilotIndex, log.assignedWarriors->count);
  }
  ASSERT_NE(log.vornOffer, nullptr);
  EXPECT_EQ(log.vornOffer->count, 1);
  EXPECT_EQ(log.pilotOffer->count, 2);

  const std::string started = dump();
  ASSERT_EQ(log.saveCampaign("first"), 0) << logisticsErrorText();
  ASSERT_EQ(log.loadCampaign("first", ".sav", 0, 1), 0) << logisticsErrorText();
  EXPECT_EQ(dump(), started);
}

} // namespace
