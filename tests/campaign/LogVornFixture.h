#pragma once
// A small logistics world for the walking-machine, vehicle and inventory tests: the logistics
// heap, a master component list of a few rows, an objects folder (object2.pak with one
// walking-machine type, desc.ovt), a profile folder and a string table with the class texts.
// Profiles are built as blocks of lines so a test can drop a block or a key.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "campaign/GameHookTables.h"
#include "support/TestFiles.h"

struct LogWarrior;

namespace unitfixture {

// Master ids of the fixture's component rows.
enum : uint8_t {
  cockpitId = 1,
  sensorsId = 2,
  armActuatorId = 4,
  legActuatorId = 6,
  engineId = 7,
  jumpJetId = 10,
  gyroId = 14,
  ammoId = 20,
  largeLaserId = 101,
  smallLaserId = 120,
  missileId = 125,
};
// The object package's packets: a walking-machine type, and a gap.
inline constexpr uint32_t vornChassis = 2;
inline constexpr uint32_t missingChassis = 3;

// An Ovt profile as named blocks of lines.
struct Profile {
  std::vector<std::pair<std::string, std::vector<std::string>>> blocks;

  std::vector<std::string>& block(const std::string& name);
  void set(const std::string& block, const std::string& line);
  void dropBlock(const std::string& name);
  // Drops the line whose key is `key` (any type tag) from the block.
  void dropKey(const std::string& block, const std::string& key);
  std::string text() const;
};

// A valid walking-machine profile: 55 tons, name index 4 variant 1, items: cockpit, sensors,
// engine, two arm actuators (others), a large and a small laser (weapons), one ammunition.
Profile vornProfile();
// A valid vehicle profile: `tons` tons, name index 2, components of the given master ids
// (others).
Profile vehicleProfile(float tons, std::vector<uint8_t> others);

// The objects folder the fixture set up.
std::string objectPathForTests();

} // namespace unitfixture

class LogUnitTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the profile as `name`.ovt in the profile folder.
  void writeProfile(const std::string& name, const unitfixture::Profile& profile);
  // A pilot of the given rank, gunnery and wounds appended to the controller's assigned list.
  LogWarrior* assignPilot(int32_t rank, int8_t gunnery, float wounds);
  // The heap's free bytes, to show that nothing a refused read made was kept.
  uint32_t heapLeft();

  testsupport::TempFolder folder{"ironvale-units-"};
  bool haveHeap = false;
  // The list tests give the logistics screens' hooks entries of their own.
  testsupport::GameHookTables hooks;
};
