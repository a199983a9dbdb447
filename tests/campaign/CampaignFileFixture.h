#pragma once
// A logistics controller on a copy of the generator's sample data, with the save folder
// inside the copy: for the campaign files, written and read back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/Logistics.h"
#include "mission/Mission.h"
#include "support/TestFiles.h"

class CampaignFileTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // A small campaign from the sample profiles: pilots in the roster and assigned, units owned
  // and in the Ready Area with pilots, vehicles, some stock, and the mission's offer.
  void buildCampaign();
  std::string dump() const;
  std::string savePathOf(const std::string& name, const char* extension) const;
  // The names in the save folder and its temporary folder.
  std::vector<std::string> saveFolderNames() const;

  testsupport::TempFolder folder{"ironvale-campaign-"};
  Logistics log;
  Mission play;

private:
  std::vector<std::string> savedFolders;
  std::string savedArt, savedSave, savedTemp;
  uint32_t savedHeapSize = 0;
  Mission* savedMission = nullptr;
  bool started = false;
};
