/*
 * Checks a linked list of inventory entries, one for each master id in descending order, where
 * every entry has a count and its own chain of stats. Pieces go in as a stat made by createStat
 * and filed by addItem, and the id that comes back names the piece in later calls. The tests then
 * walk the links directly or use the look-ups. Some first set what the list consults while filing:
 * the global Logistics object, the description file or the row hook. These must be in place before
 * the first piece is added.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "campaign/InventoryList.h"
#include "campaign/LogVornFixture.h"
#include "campaign/Logistics.h"
#include "campaign/LogisticsError.h"
#include "campaign/LogisticsScreenHooks.h"

using namespace unitfixture;

namespace {

using InventoryListTest = LogUnitTest;

// secondAmount is what the piece adds to its entry's count, except for ammunition, where it is a
// load and the piece counts as one.
struct Piece {
  uint8_t masterId;
  int32_t order;
  int16_t secondAmount;
};

// Returns the id of the new stat, not a position in the list. The final -1 asks for no screen
// rows.
int32_t add(InventoryList& list, const Piece& piece) {
  return list.addItem(piece.masterId,
                      list.createStat(piece.order, 0, 0, 0, 1, piece.secondAmount, 255), -1);
}

std::vector<int32_t> entryIds(InventoryList& list) {
  std::vector<int32_t> ids;
  for (const _LogInventoryItem* item = list.firstItem; item != nullptr; item = item->next)
    ids.push_back(item->masterId);
  return ids;
}

std::vector<int32_t> entryCounts(InventoryList& list) {
  std::vector<int32_t> counts;
  for (const _LogInventoryItem* item = list.firstItem; item != nullptr; item = item->next)
    counts.push_back(item->count);
  return counts;
}

// Counts its own destruction through a reference, so the counter must outlive the widget.
struct CountingWidget : LogWidget {
  explicit CountingWidget(int32_t& gone) : gone(gone) {}
  ~CountingWidget() override { ++gone; }
  int32_t& gone;
};

// At file scope because the row hook below is a lambda without captures and can reach no locals.
// The values last from test to test, so the test using them resets them first.
int32_t widgetsGone = 0;
std::vector<int32_t> rowIndexes;

} // namespace

TEST_F(InventoryListTest, EntriesFollowDescendingMasterIdWithTheirCounts) {
  struct Case {
    std::vector<Piece> pieces;
    std::vector<int32_t> ids;
    std::vector<int32_t> counts;
  };
  const Case cases[] = {
      {{{5, 0, 1}, {20, 1, 1}, {12, 2, 1}}, {20, 12, 5}, {1, 1, 1}},
      {{{engineId, 0, 1}, {engineId, 1, 1}}, {engineId}, {2}},
      // Ammunition counts one per piece whatever its load; others the pieces they stand for.
      {{{ammoId, 0, 40}}, {ammoId}, {1}},
      {{{cockpitId, 0, 3}, {ammoId, 1, 40}, {ammoId, 2, 40}}, {ammoId, cockpitId}, {2, 3}},
  };
  for (const Case& c : cases) {
    InventoryList list;
    for (const Piece& piece : c.pieces)
      add(list, piece);
    EXPECT_EQ(entryIds(list), c.ids);
    EXPECT_EQ(entryCounts(list), c.counts);
    // numItems counts entries, not pieces: two engines make one entry with a count of 2.
    EXPECT_EQ(list.numItems, static_cast<int32_t>(c.ids.size()));
  }
}

TEST_F(InventoryListTest, AnEntrysFirstStatHasTheHighestOrderNumber) {
  InventoryList list;
  // Step by step the chain is 3, then 7 3, then 7 1 3, then 7 5 1 3. Only the first place is kept
  // in order.
  for (int32_t order : {3, 7, 1, 5})
    add(list, {smallLaserId, order, 1});
  std::vector<int32_t> orders;
  for (const _LogInventoryStat* stat = list.firstItem->firstStat; stat != nullptr;
       stat = stat->next)
    orders.push_back(stat->orderNumber);
  // A stat that is not the newest first goes right behind the first.
  EXPECT_EQ(orders, (std::vector<int32_t>{7, 5, 1, 3}));
}

TEST_F(InventoryListTest, RemovingPiecesCountsDownAndTheLastTakesTheEntry) {
  InventoryList list;
  const int32_t first = add(list, {engineId, 0, 1});
  const int32_t second = add(list, {engineId, 1, 1});
  add(list, {cockpitId, 2, 1});
  EXPECT_EQ(list.removeItem(engineId, 99), -1); // no such piece: nothing changes
  EXPECT_EQ(list.getItemCount(engineId), 2);
  EXPECT_EQ(list.removeItem(gyroId, -1), -1); // no such entry
  // A removal that works also returns -1 as long as the entry remains, so the result does not tell
  // it from a failed one; the count does. The 0 further down comes when the last piece takes the
  // entry along.
  EXPECT_EQ(list.removeItem(engineId, second), -1);
  EXPECT_EQ(list.getItemCount(engineId), 1);
  EXPECT_EQ(list.getItemStatIndex(second), nullptr);
  EXPECT_NE(list.getItemStatIndex(first), nullptr);
  EXPECT_EQ(list.removeItem(engineId, first), 0);
  EXPECT_EQ(entryIds(list), (std::vector<int32_t>{cockpitId}));
  EXPECT_EQ(list.numItems, 1);
}

TEST_F(InventoryListTest, AnOfferEntryCountsDownWithoutLosingItsOnlyStat) {
  InventoryList list;
  add(list, {gyroId, 0, 3}); // three available, one stat
  // The count and the number of stats are separate here: 3 pieces share one stat. With -1 for the
  // stat, the count goes from 3 to 2 to 1 and the stat must stay until the third call removes the
  // entry.
  EXPECT_EQ(list.removeItem(gyroId, -1), -1);
  EXPECT_EQ(list.removeItem(gyroId, -1), -1);
  EXPECT_EQ(list.getItemCount(gyroId), 1);
  ASSERT_NE(list.firstItem->firstStat, nullptr);
  EXPECT_EQ(list.removeItem(gyroId, -1), 0);
  EXPECT_EQ(list.firstItem, nullptr);
}

TEST_F(InventoryListTest, AddCountStopsAtZeroAndIgnoresAbsentEntries) {
  InventoryList list;
  add(list, {gyroId, 0, 2});
  list.addCountToItem(3, gyroId);
  EXPECT_EQ(list.getItemCount(gyroId), 5);
  // 5 - 9 would be -4, and the count stops at 0. Unlike removeItem, this leaves the entry in the
  // list, as numItems below shows.
  list.addCountToItem(-9, gyroId);
  EXPECT_EQ(list.getItemCount(gyroId), 0);
  list.addCountToItem(4, cockpitId);
  EXPECT_EQ(list.numItems, 1);
  EXPECT_EQ(list.getItemCount(cockpitId), 0);
}

TEST_F(InventoryListTest, LookUpsAnswerTheirAbsentValues) {
  InventoryList list;
  const int32_t laser = add(list, {smallLaserId, 0, 1});
  add(list, {cockpitId, 1, 1});
  EXPECT_EQ(list.getIndexFromMasterID(cockpitId), 1);
  EXPECT_EQ(list.getIndexFromMasterID(gyroId), -1);
  EXPECT_EQ(list.getMasterIDFromIndex(0), smallLaserId);
  EXPECT_STREQ(list.getItemName(1), "Component 1");
  // Two entries make 0 and 1 the valid indexes, so 2 is the first one past the end. An absent
  // master id reads as 255, while an absent index reads as -1.
  for (int32_t index : {-1, 2, 100}) {
    EXPECT_EQ(list.getItemInfo(index), nullptr);
    EXPECT_EQ(list.getMasterIDFromIndex(index), 255);
    EXPECT_EQ(list.getItemName(index), nullptr);
  }
  EXPECT_EQ(list.hitItem(laser, 2), 0);
  EXPECT_EQ(list.firstItem->firstStat->hitValue, 2);
  EXPECT_EQ(list.setStatLoc(laser, 4), 0);
  EXPECT_EQ(list.firstItem->firstStat->location, 4);
  EXPECT_EQ(list.hitItem(77, 1), -1);
  EXPECT_EQ(list.setStatLoc(77, 1), -1);
  EXPECT_EQ(list.getFacing(77), 255);
}

TEST_F(InventoryListTest, StatIdsAreBytesAndWrapAfter255) {
  InventoryList list;
  std::vector<int32_t> ids;
  // The 257th piece gets id 0 again while the first piece still holds it, so an id is unique only
  // among 256 pieces added in a row.
  for (int32_t i = 0; i < 257; ++i)
    ids.push_back(add(list, {gyroId, i, 1}));
  EXPECT_EQ(ids[0], 0);
  EXPECT_EQ(ids[255], 255);
  EXPECT_EQ(ids[256], 0);
  list.destroy();
  EXPECT_EQ(list.nextStatId, 0);
  EXPECT_EQ(list.numItems, 0);
}

TEST_F(InventoryListTest, NewEntriesTakeSortKeyCompIndexAndDescription) {
  globalLogPtr = new Logistics;
  globalLogPtr->componentSort[largeLaserId] = 42;
  int32_t numbers[3] = {7, 101, 2};
  globalLogPtr->componentNumbers = numbers;
  globalLogPtr->numComponentNumbers = 3;
  {
    InventoryList list;
    add(list, {largeLaserId, 0, 1});
    add(list, {cockpitId, 1, 1});
    const _LogInventoryItem* laser = list.getItemInfo(0);
    EXPECT_EQ(laser->sortKey, 42);
    // compIndex is the position in componentNumbers, here that of 101. An id that is not listed
    // gets 0, the same value as the first position.
    EXPECT_EQ(laser->compIndex, 1);
    EXPECT_EQ(laser->idNumber, largeLaserId);
    EXPECT_STREQ(laser->description, "%fc4A large laser");
    EXPECT_EQ(list.getItemInfo(1)->compIndex, 0); // not listed
    EXPECT_EQ(list.getItemInfo(1)->description, nullptr);
  }
  // The array is a local of this test, so the global object must not keep pointing at it. The
  // inner block has already destroyed the list by now.
  globalLogPtr->componentNumbers = nullptr;
}

TEST_F(InventoryListTest, WithoutDescriptionFileEntriesStillFileAndTheLoadSaysWhy) {
  std::filesystem::remove(folder.path / "objects" / "desc.ovt");
  InventoryList list;
  add(list, {largeLaserId, 0, 1});
  EXPECT_EQ(list.numItems, 1);
  EXPECT_EQ(list.firstItem->description, nullptr);
  // addItem files the entry in spite of the missing file; calling the load directly brings out the
  // error code and text.
  EXPECT_EQ(list.loadDescription(0, nullptr), logisticsNoFile);
  EXPECT_STREQ(logisticsErrorText(), "Could not open description file");
}

TEST_F(InventoryListTest, RowsAreMadeOnlyWhenAskedAndGoWithTheirEntry) {
  widgetsGone = 0;
  rowIndexes.clear();
  logisticsScreenHooks.makeComponentRows = [](_LogInventoryItem* item, int32_t rowIndex) {
    item->purchaseRow = new CountingWidget(widgetsGone);
    item->inventoryRow = new CountingWidget(widgetsGone);
    rowIndexes.push_back(rowIndex);
  };
  {
    InventoryList list;
    add(list, {cockpitId, 0, 1}); // rows -1: none
    list.addItem(gyroId, list.createStat(1, 0, 0, 0, 1, 1, 255), 0);
    list.addItem(gyroId, list.createStat(2, 0, 0, 0, 1, 1, 255), 0); // existing entry
    EXPECT_EQ(rowIndexes.size(), 1u);
    EXPECT_EQ(list.getItemInfo(1)->purchaseRow, nullptr);
    list.removeItem(gyroId, -1);
    EXPECT_EQ(widgetsGone, 0);
    // The entry holds two pieces but one pair of rows. The first removal leaves both widgets
    // alone, and the second deletes them with the entry.
    list.removeItem(gyroId, -1);
    EXPECT_EQ(widgetsGone, 2);
  }
  logisticsScreenHooks.makeComponentRows = nullptr;
}

TEST_F(InventoryListTest, DestroyGivesBackEveryByte) {
  const uint32_t before = heapLeft();
  auto* list = new InventoryList;
  for (int32_t i = 0; i < 20; ++i)
    add(*list, {static_cast<uint8_t>(i % 2 == 0 ? largeLaserId : ammoId), i, 1});
  // Shows that the list really takes memory from the heap being measured; otherwise the equality
  // after the delete would prove nothing.
  EXPECT_LT(heapLeft(), before);
  delete list;
  EXPECT_EQ(heapLeft(), before);
}
