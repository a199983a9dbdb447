/*
 * Tests three small helpers of the world: watchers that read null once their object is gone, the
 * sort list, and the record of an object event. The watcher tests share the global table
 * objectWatchers, where setWatcher enters a watch and deleting the object clears the watches on
 * it. The sort list and event tests need no world and work on local objects. A sort list has to be
 * cleared for the same direction in which it is then sorted.
 */
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <vector>

#include "WorldFixture.h"
#include "world/ObjectEvent.h"
#include "world/ObjectQueue.h"
#include "world/ObjectWatchers.h"
#include "world/SortList.h"

namespace worldtest {
namespace {

class WatchersTest : public WorldTest {
protected:
  void SetUp() override { start({{2, typeText(1)}}); }
};

TEST_F(WatchersTest, DestroyingAnObjectClearsEveryWatcherOfIt) {
  TestObject* a = make(2);
  TestObject* b = make(2);
  BaseObjectWatcher first, second, moved;
  first.setWatcher(a);
  second.setWatcher(a);
  // Set twice: one entry, watching the second object.
  moved.setWatcher(a);
  moved.setWatcher(b);
  // Four calls but three entries, because moving a watcher to b gives up its watch on a.
  EXPECT_EQ(objectWatchers->count, 3);
  delete a;
  EXPECT_EQ(first.get(), nullptr);
  EXPECT_EQ(second.get(), nullptr);
  EXPECT_EQ(moved.get(), b);
  EXPECT_EQ(objectWatchers->count, 1);
  EXPECT_EQ(objectWatchers->removeAnyWatches(b), 1);
  EXPECT_EQ(moved.get(), nullptr);
  // The first call already cleared the watch on b, so a repeat finds nothing and returns 0, as
  // does a null object.
  EXPECT_EQ(objectWatchers->removeAnyWatches(b), 0);
  EXPECT_EQ(objectWatchers->removeAnyWatches(nullptr), 0);
  delete b;
}

TEST_F(WatchersTest, TheTableGrowsPastTwoHundredWatches) {
  TestObject* object = make(2);
  // Held by pointer so that the watchers keep their addresses while the vector grows; the table
  // has to reach them later to clear them.
  std::vector<std::unique_ptr<BaseObjectWatcher>> watchers;
  for (int32_t i = 0; i < 450; ++i) {
    watchers.push_back(std::make_unique<BaseObjectWatcher>());
    watchers.back()->setWatcher(object);
  }
  EXPECT_EQ(objectWatchers->count, 450);
  // Watchers that stop early leave the rest intact.
  watchers[7]->free();
  // One watch from the first two hundred and one from beyond them: 450 - 2 leaves 448.
  watchers[300]->free();
  EXPECT_EQ(objectWatchers->count, 448);
  delete object;
  for (const auto& watcher : watchers)
    EXPECT_EQ(watcher->get(), nullptr);
  EXPECT_EQ(objectWatchers->count, 0);
}

TEST_F(WatchersTest, AWatcherFreedAfterTheObjectsEndedOnlyClears) {
  auto watcher = std::make_unique<BaseObjectWatcher>();
  TestObject* object = make(2);
  // In a queue, the object is ended by endObjects, so the test does not delete it.
  objectList->first()->append(object);
  watcher->setWatcher(object);
  endObjects();
  EXPECT_EQ(watcher->get(), nullptr);
  // A holder freed after the end (its watcher may still hold a stale pointer).
  watcher->object = reinterpret_cast<BaseObject*>(0x10);
  // 0x10 is no object, so free must clear the pointer without following it.
  watcher->free();
  EXPECT_EQ(watcher->get(), nullptr);
}

TEST(SortListTest, ClearedPairsSortBehindTheWrittenOnes) {
  SortList list;
  ASSERT_EQ(list.init(100), 0);
  const struct {
    int32_t descending;
    int32_t expected[3];
  } cases[] = {{1, {1, 0, 2}}, {0, {2, 0, 1}}};
  for (const auto& c : cases) {
    // The direction is needed here too: the filler has to sort last, so it is huge for an
    // ascending sort and hugely negative for a descending one. With 5, 9 and 1 written, descending
    // gives the ids 1, 0, 2.
    list.clear(c.descending);
    list.pairs[0].value = 5;
    list.pairs[1].value = 9;
    list.pairs[2].value = 1;
    list.sort(c.descending);
    for (int32_t i = 0; i < 3; ++i)
      EXPECT_EQ(list.pairs[i].id, c.expected[i]) << c.descending << " at " << i;
    // The unwritten pairs follow in their index order.
    for (int32_t i = 3; i < 100; ++i)
      EXPECT_EQ(list.pairs[i].id, i) << c.descending;
  }
}

TEST(SortListTest, ClearUsesTheFloatNearestTheLimitAndSortingIsStable) {
  SortList list;
  ASSERT_EQ(list.init(6), 0);
  list.clear(0);
  // Compared as bits, so that a neighbouring float would fail. The pattern for descending order
  // differs only in the sign bit.
  EXPECT_EQ(std::bit_cast<uint32_t>(list.pairs[0].value), 0x7F7FC99Eu);
  list.clear(1);
  EXPECT_EQ(std::bit_cast<uint32_t>(list.pairs[5].value), 0xFF7FC99Eu);
  // Equal values keep their places, whatever their ids.
  const float values[6] = {2, 1, 2, 1, 2, 1};
  const int32_t ids[6] = {50, 40, 30, 20, 10, 0};
  for (int32_t i = 0; i < 6; ++i)
    list.pairs[i] = SortPair{values[i], ids[i]};
  // The ones stand at ids 40, 20, 0 and keep that order, followed by the twos at 50, 30, 10.
  // Breaking ties by id would give 0, 20, 40.
  list.sort(0);
  const int32_t ascending[6] = {40, 20, 0, 50, 30, 10};
  for (int32_t i = 0; i < 6; ++i)
    EXPECT_EQ(list.pairs[i].id, ascending[i]) << i;
}

TEST(ObjectEventTest, InitWithoutAWindowEventRecordsItsAbsence) {
  ObjectEvent event;
  EXPECT_EQ(event.kind, -1);
  event.init(objectEventDeselect, nullptr);
  EXPECT_EQ(event.kind, 0);
  EXPECT_EQ(event.code, 29);
  // With no window event to copy, this type marks the gap, and the view stays null.
  EXPECT_EQ(event.event.eventType, 0x2401);
  EXPECT_EQ(event.view, nullptr);
  EXPECT_EQ(event.data, -1);
  ObjectPointer click;
  click.eventType = 5;
  click.x = 120;
  click.y = 80;
  // The same record is used again, so the click must replace the marker type left by the first
  // init.
  event.init(objectEventSelect, &click);
  EXPECT_EQ(event.event.x, 120);
  EXPECT_EQ(event.event.eventType, 5);
}

} // namespace
} // namespace worldtest
