/*
 * Generates the sample data into a temporary folder and reads its unit and vehicle profiles with
 * the real component table. SetUp creates the heap, writes the files, points the global paths at
 * them and then loads the table, an order that matters because the table is found through
 * objectPath. The test then checks counts, sort order and one damaged weapon.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/SystemConfig.h"
#include "campaign/LogVehicle.h"
#include "campaign/LogVorn.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsHeap.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"
#include "world/MasterComponent.h"

namespace {

class LogVornSampleDataTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!createLogisticsHeap(4u << 20))
      GTEST_SKIP() << "no logistics heap in this build";
    ASSERT_EQ(testsupport::writeSampleData(folder.path), 0);
    // The trailing slash is needed because file names are appended directly to the path.
    objectPath = (folder.path / "data" / "objects").string() + "/";
    profilePath = (folder.path / "data" / "missions" / "profiles").string() + "/";
    // The descriptions come with the controller's data; without them an empty file serves.
    if (!std::filesystem::exists(objectPath + "desc.ovt"))
      folder.writeText("data/objects/desc.ovt", "VAReza\nOVTend\n");
    ASSERT_EQ(initMasterComponentListEXCEL((objectPath + "compbas.csv").c_str(), 255, 1.0f, 1.0f),
              0);
  }
  // GoogleTest calls this even after a skip in SetUp, when there is no heap and nothing to
  // release.
  void TearDown() override {
    if (logisticsHeap() == nullptr)
      return;
    freeMasterComponentList();
    destroyLogisticsHeap();
  }
  testsupport::TempFolder folder{"ironvale-units-sample-"};
};

} // namespace

TEST_F(LogVornSampleDataTest, EverySampleProfileReads) {
  // Local to the test body, so the units are freed before TearDown destroys the heap.
  LogVornList units;
  for (const char* prefix : {"", "pv"})
    for (int32_t nameIndex = 0; nameIndex < 6; ++nameIndex)
      for (char variant : {'a', 'w', 'j'}) {
        // Gives names such as "lv0a" and "pvlv5j": two prefixes, six models and three variants
        // make the 36 units counted below.
        const std::string name = prefix + std::string("lv") + std::to_string(nameIndex) + variant;
        LogVorn* unit = nullptr;
        ASSERT_EQ(units.addVorn(name.c_str(), 0, 1, 0, &unit), 0)
            << name << ": " << logisticsErrorText();
        EXPECT_EQ(unit->nameIndex, nameIndex);
        EXPECT_GT(unit->value, unit->baseCost) << name;
        EXPECT_GT(unit->internal[1][0], 0) << name; // from the unit type's packet
        EXPECT_GT(unit->components->numItems, 8) << name;
      }
  EXPECT_EQ(units.getVornCount(), 36);
  // The owned order follows the sort keys.
  for (const LogVorn* unit = units.head; unit->next != nullptr; unit = unit->next)
    EXPECT_LE(unit->sortKey, unit->next->sortKey);
  // Some come back damaged: the odd models' first weapon.
  LogVorn* hornet = nullptr;
  // There is no break, so the last unit with name index 1 in sort order is the one examined.
  for (LogVorn* unit = units.head; unit != nullptr; unit = unit->next)
    if (unit->nameIndex == 1)
      hornet = unit;
  ASSERT_NE(hornet, nullptr);
  const int32_t lightBeam = 20;
  const _LogInventoryItem* beam =
      hornet->components->getItemInfo(hornet->components->getIndexFromMasterID(lightBeam));
  ASSERT_NE(beam, nullptr);
  EXPECT_EQ(beam->firstStat->hitValue, 1);

  LogVehicleList vehicles;
  for (const char* name : {"lh0", "lh1", "lh2", "pvlh0", "pvlh1", "pvlh2"})
    ASSERT_EQ(vehicles.addVehicle(name, 0, 1), 0) << name << ": " << logisticsErrorText();
  EXPECT_EQ(vehicles.getVehicleCount(), 6);
}
