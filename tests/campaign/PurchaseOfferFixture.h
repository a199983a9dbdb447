#pragma once
// A headless logistics controller over a temporary data folder, for the pilot and offer
// tests: the folders point into the temporary folder, the logistics heap exists, and the
// profiles and offer files a test needs are written as Ovt texts built from blocks whose keys
// a test can drop one by one.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "campaign/Logistics.h"
#include "support/TestFiles.h"

namespace offertest {

// One Ovt text as ordered blocks of typed lines ("l NameIndex=3").
struct OvtText {
  std::vector<std::pair<std::string, std::vector<std::string>>> blocks;

  OvtText& block(const std::string& name, std::vector<std::string> lines = {});
  // Drops a block, or one key (the part of a line between its tag and "=") of a block.
  OvtText& without(const std::string& name, const std::string& key = "");
  // Replaces the line of `key` in a block (added when missing).
  OvtText& set(const std::string& name, const std::string& key, const std::string& line);
  std::string text() const;
};

// A pilot profile with every key the roster reader needs.
OvtText pilotProfile(const std::string& callsign, int32_t skill, int32_t wounds = 0,
                     int32_t descIndex = -1);
// A walking-machine profile with `items` sensor items (master ids 1) and critical entries.
OvtText vornProfile(float tonnage, int32_t descIndex = -1, int32_t items = 0);
// A vehicle profile.
OvtText vehicleProfile(float tonnage, int32_t items = 0);

class LogisticsFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  void writePilot(const std::string& name, const OvtText& profile) const;
  void writeProfile(const std::string& name, const OvtText& profile) const;
  void writeMissionFile(const std::string& name, const OvtText& text) const;
  // A packet file of the folder holding one Ovt text per packet; its path.
  std::string writePackets(const std::string& name, const std::vector<OvtText>& packets) const;
  // The offer lists' contents in one line each, for comparing before and after a refusal.
  std::string offerDump() const;

  testsupport::TempFolder folder{"ironvale-offers-"};
  Logistics log;
  uint32_t heapFreeAtStart = 0;
  bool heapMade = false;
  std::string savedPaths[5];
  float savedRankScale[4] = {};
};

} // namespace offertest
