#pragma once
// Walking machines on the sample data: the object system started on the sample package with
// the unit type classes registered, the sample component list and walking-machine rules
// loaded, and the sprite folder pointed at the sample hot-spot files.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/TestFiles.h"
#include "units/BattleVorn.h"
#include "units/BattleVornType.h"

namespace unitstest {

// The sample data folder's path of a file ("data/profiles/skimmer.ovt").
std::string samplePath(const std::string& relative);

class VornTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // A sample type (100 light, 101 heavy), loaded with what it makes.
  BattleVornType* sampleType(int32_t id);
  // A machine of the type without its sprite (the tests need no sprite system): its records,
  // rules and dynamics as the type gives them. Deleted at the end of the test.
  BattleVorn* bareMachine(BattleVornType* type);
  // Reads a profile text into the machine: the profile's result.
  int32_t readProfile(BattleVorn* unit, const std::string& text);
  // The sample profile's text.
  static std::string sampleProfile(const char* file);

  testsupport::TempFolder folder{"ironvale-units-"};
  std::string savedSpriteFolder;
  BattleVorn* machines[16] = {};
  int32_t numMachines = 0;
};

// Replaces the first occurrence of `from` in `text` (the test fails when it is missing).
std::string replaced(std::string text, const std::string& from, const std::string& to);

} // namespace unitstest
