/*
 * Checks LogVornList through its links: insertion order, look-ups by index and pilot, removal,
 * extraction and the return of heap memory. Units are either built by hand or read from profiles
 * the test writes, and the screen hooks hand out widgets whose destructors are counted, so
 * ownership can be followed from creation to deletion. Hooks and counters are global, so the
 * second test resets the counters first and clears the hooks last.
 */
#include <gtest/gtest.h>

#include <vector>

#include "campaign/LogVorn.h"
#include "campaign/LogVornFixture.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsScreenHooks.h"

using namespace unitfixture;

namespace {

using LogVornListTest = LogUnitTest;

std::vector<float> tonnages(const LogVornList& list) {
  std::vector<float> tons;
  for (const LogVorn* unit = list.head; unit != nullptr; unit = unit->next)
    tons.push_back(unit->curTonnage);
  return tons;
}

// Each destroyed widget raises gone by one, which shows whether a unit took its blocks with it.
struct CountingWidget : LogWidget {
  ~CountingWidget() override { ++gone; }
  static inline int32_t gone = 0;
};

std::vector<LogWidget*> repairBlocksRemoved;

} // namespace

TEST_F(LogVornListTest, LinkingAnExistingUnitGoesByTonnage) {
  LogVornList list;
  for (float tons : {50.0f, 30.0f, 70.0f, 30.0f}) {
    auto* unit = new LogVorn;
    unit->curTonnage = tons;
    EXPECT_EQ(list.addVorn(unit, 1), 0);
  }
  EXPECT_EQ(tonnages(list), (std::vector<float>{30, 30, 50, 70}));
  auto* front = new LogVorn;
  front->curTonnage = 99;
  // With 0 the tonnage is ignored, so 99 lands ahead of 30.
  list.addVorn(front, 0);
  EXPECT_EQ(list.head, front);
  EXPECT_EQ(list.getVornCount(), 5);
}

TEST_F(LogVornListTest, LookUpsRemovalsAndBlocks) {
  CountingWidget::gone = 0;
  repairBlocksRemoved.clear();
  logisticsScreenHooks.makeVornBlocks = [](LogVorn* unit) {
    unit->repairBlock = new CountingWidget;
    unit->inventoryRow = new CountingWidget;
    unit->briefingBox = new CountingWidget;
  };
  logisticsScreenHooks.removeRepairBlock = [](LogWidget* block) {
    repairBlocksRemoved.push_back(block);
  };
  // Read before the list exists and compared after the inner scope has ended it, so whatever the
  // list's destructor frees is included.
  const uint32_t empty = heapLeft();
  {
    LogVornList list;
    for (float tons : {20.0f, 40.0f, 60.0f}) {
      Profile p = vornProfile();
      p.dropKey("General", "CurTonnage");
      p.set("General", "f CurTonnage=" + std::to_string(tons));
      p.set("General", "l Pilot=" + std::to_string(static_cast<int32_t>(tons) / 20));
      writeProfile("unit", p);
      // The last argument asks for blocks: 20 and 60 get three widgets each and 40 gets none,
      // hence 3 gone after the first removal and 6 at the end.
      ASSERT_EQ(list.addVorn("unit", 0, 0, tons != 40.0f), 0);
    }
    // Unsorted: each goes to the front.
    EXPECT_EQ(tonnages(list), (std::vector<float>{60, 40, 20}));
    // Pilots are tonnage / 20, so the 60 ton unit at the front has pilot 3.
    EXPECT_EQ(list.getVornPilotIndex(0), 3);
    EXPECT_EQ(list.getVornPilotIndex(3), -1);
    EXPECT_EQ(list.getVornPilotIndex(-1), -1);
    LogVorn* middle = nullptr;
    ASSERT_EQ(list.getVornInfo(1, &middle), 0);
    EXPECT_EQ(middle->repairBlock, nullptr); // read without blocks
    EXPECT_EQ(list.getVornIndex(middle), 1);
    // A non-null start proves that a failed look-up writes null.
    LogVorn* out = reinterpret_cast<LogVorn*>(1);
    EXPECT_EQ(list.getVornInfo(3, &out), -1);
    EXPECT_EQ(out, nullptr);

    LogVorn* first = list.head;
    LogWidget* firstRepair = first->repairBlock;
    EXPECT_EQ(list.removeVorn(first), 0);
    EXPECT_EQ(repairBlocksRemoved, (std::vector<LogWidget*>{firstRepair}));
    EXPECT_EQ(CountingWidget::gone, 3);
    EXPECT_EQ(list.removeVorn(first), -1);
    EXPECT_EQ(list.deleteVorn(list.head, list.head), -1); // not linked there
    EXPECT_EQ(list.removeVorn(5), -1);

    LogVorn* extracted = nullptr;
    EXPECT_EQ(list.extractVorn(0, &extracted), 0);
    EXPECT_EQ(extracted, middle);
    EXPECT_EQ(extracted->next, nullptr);
    EXPECT_EQ(tonnages(list), (std::vector<float>{20}));
    EXPECT_EQ(list.extractVorn(1, &extracted), -1);
    // Extraction left the unit outside the list; linking it again lets the list free it.
    list.addVorn(middle, 1);
    EXPECT_EQ(tonnages(list), (std::vector<float>{20, 40}));
    EXPECT_EQ(list.removeVorn(1), 0);
  }
  EXPECT_EQ(CountingWidget::gone, 6);
  EXPECT_EQ(heapLeft(), empty);
  logisticsScreenHooks.makeVornBlocks = nullptr;
  logisticsScreenHooks.removeRepairBlock = nullptr;
}
