/*
 * Checks a binary heap of keyed nodes, first with small hand-worked queues, then with long random
 * runs against simple models. The nodes lie in an array from index 1 with a guard in slot 0, which
 * leaves 0 free as the answer of find for an id that is not queued. An index from find is passed
 * to change at once, because inserts, removals and changes move nodes. Broken calls arrive as
 * FailureRaised exceptions, while a full or missing array makes insert return 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "core/PriorityQueue.h"
#include "support/FailureCapture.h"

namespace {

constexpr int32_t pathfinderMinKey = -2000000;

// The payload follows from the id, so fields mixed up between two nodes show when they are
// drained.
_PQNode node(int32_t key, int32_t id) { return {key, id, id * 10, id * 100}; }

// Every parent's key is at most its children's, and the guard is untouched by the heap.
void expectHeap(const PriorityQueue& queue) {
  // Starts at 2 because index 1 has no parent; the parent of 5, for instance, is 2. A failed
  // ASSERT leaves only this helper, and the calling test goes on.
  for (int32_t index = 2; index <= queue.top; ++index)
    ASSERT_LE(queue.nodes[index / 2].key, queue.nodes[index].key) << "index " << index;
}

std::vector<int32_t> drainIds(PriorityQueue& queue) {
  std::vector<int32_t> ids;
  while (!queue.isEmpty()) {
    _PQNode out;
    queue.remove(out);
    EXPECT_EQ(out.data1, out.id * 10);
    EXPECT_EQ(out.data2, out.id * 100);
    ids.push_back(out.id);
  }
  return ids;
}

TEST(PriorityQueue, SmallestKeyFirstNewestAmongEquals) {
  PriorityQueue queue;
  ASSERT_EQ(queue.init(10, pathfinderMinKey), 0);
  // One slot for the guard and maximum + 1 for nodes: 10 gives 12.
  EXPECT_EQ(queue.capacity, 12);
  // Keys 5, 3, 3, 8 with ids 1..4: out come 3, 3, 5, 8, the later 3 first.
  for (const _PQNode& n : {node(5, 1), node(3, 2), node(3, 3), node(8, 4)})
    EXPECT_EQ(queue.insert(n), 0);
  expectHeap(queue);
  EXPECT_EQ(drainIds(queue), (std::vector<int32_t>{3, 2, 1, 4}));
}

TEST(PriorityQueue, FullQueueRefusesInsert) {
  PriorityQueue queue;
  queue.init(5000, pathfinderMinKey);
  // Keys run down from 5001 to 1, so each new node is the smallest so far and climbs to the top.
  for (int32_t i = 0; i < 5001; ++i)
    ASSERT_EQ(queue.insert(node(5001 - i, i)), 0) << i;
  // Had it been stored, key -7 would come out first; the removal below must give 1 instead.
  EXPECT_EQ(queue.insert(node(-7, 99999)), 1);
  EXPECT_EQ(queue.size(), 5001);
  EXPECT_EQ(queue.find(99999), 0);
  expectHeap(queue);
  _PQNode out;
  queue.remove(out);
  EXPECT_EQ(out.key, 1);
  EXPECT_EQ(queue.insert(node(0, 7)), 0);
}

TEST(PriorityQueue, FindAndChangeMoveNodes) {
  PriorityQueue queue;
  queue.init(20, pathfinderMinKey);
  // Rising keys need no moves, so each id sits at the index of the same number. Node 13 later
  // climbs past 6, 3 and 1.
  for (int32_t id = 1; id <= 15; ++id)
    queue.insert(node(id * 10, id));
  EXPECT_EQ(queue.find(42), 0);
  EXPECT_EQ(queue.find(-1), 0); // the guard is not a queued node

  // A deep node given the smallest key rises to the top.
  int32_t index = queue.find(13);
  ASSERT_GT(index, 1);
  EXPECT_EQ(queue.nodes[index].id, 13);
  queue.change(index, 5);
  EXPECT_EQ(queue.find(13), 1);
  expectHeap(queue);

  // The top given a larger key sinks below the next smallest.
  queue.change(1, 125);
  EXPECT_EQ(queue.nodes[1].id, 1);
  expectHeap(queue);

  // An equal key leaves everything where it is.
  std::vector<int32_t> before;
  for (int32_t i = 1; i <= queue.top; ++i)
    before.push_back(queue.nodes[i].id);
  queue.change(queue.find(7), 70);
  for (int32_t i = 1; i <= queue.top; ++i)
    EXPECT_EQ(queue.nodes[i].id, before[i - 1]);

  EXPECT_EQ(drainIds(queue),
            (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
}

TEST(PriorityQueue, KeysAtOrBelowTheGuardStillComeOutFirst) {
  PriorityQueue queue;
  // With a guard key of 0, the guard cannot stop the climb of a node whose key is lower still; the
  // climb has to end at index 1 regardless.
  queue.init(8, 0);
  queue.insert(node(4, 1));
  queue.insert(node(0, 2));   // equal to the guard's key
  queue.insert(node(-50, 3)); // below it
  queue.insert(node(2, 4));
  expectHeap(queue);
  queue.change(queue.find(4), -60);
  EXPECT_EQ(drainIds(queue), (std::vector<int32_t>{4, 3, 2, 1}));
  EXPECT_EQ(queue.nodes[0].id, -1);
}

TEST(PriorityQueue, BrokenContractsAreRefused) {
  PriorityQueue queue;
  queue.init(4, pathfinderMinKey);
  _PQNode out = node(77, 77);
  try {
    queue.remove(out);
    FAIL() << "remove on an empty queue was accepted";
  } catch (const FailureRaised& raised) {
    EXPECT_EQ(raised.code, pqRemoveEmpty);
  }
  EXPECT_EQ(out.id, 77);
  EXPECT_EQ(queue.top, 0);

  queue.insert(node(1, 1));
  queue.insert(node(2, 2));
  // Two nodes are queued: 0 is the guard, 3 is just past the last node and 1000 lies outside the 6
  // slots.
  for (int32_t index : {0, -1, 3, 1000}) {
    try {
      queue.change(index, -5);
      FAIL() << "change of index " << index << " was accepted";
    } catch (const FailureRaised& raised) {
      EXPECT_EQ(raised.code, pqBadIndex) << index;
    }
  }
  EXPECT_EQ(queue.nodes[0].key, pathfinderMinKey);
  EXPECT_EQ(drainIds(queue), (std::vector<int32_t>{1, 2}));
}

TEST(PriorityQueue, InitFailureIsFatalAndLeavesAQueueThatTakesNothing) {
  // -1 would still give a capacity of 1, INT32_MAX + 2 does not fit 32 bits, and 300000000 nodes
  // of at least 16 bytes take more than 2^32 bytes.
  for (int32_t maximum : {-1, -100, INT32_MAX, 300000000}) {
    PriorityQueue queue;
    try {
      queue.init(maximum, 0);
      FAIL() << "init(" << maximum << ") succeeded";
    } catch (const FailureRaised& raised) {
      EXPECT_EQ(raised.code, 0u);
      EXPECT_STREQ(raised.what(), "00000000 -  Unable to init PriorityQueue ");
    }
    EXPECT_EQ(queue.nodes, nullptr);
    EXPECT_EQ(queue.insert(node(1, 1)), 1) << maximum;
  }
}

TEST(PriorityQueue, DestroyAndReinit) {
  PriorityQueue queue;
  queue.init(3, 0);
  queue.insert(node(9, 1));
  queue.destroy();
  EXPECT_EQ(queue.nodes, nullptr);
  EXPECT_TRUE(queue.isEmpty());
  EXPECT_EQ(queue.insert(node(1, 1)), 1);
  queue.init(3, 0);
  queue.insert(node(9, 1));
  queue.init(1, 0); // a second init replaces the array and empties the queue
  EXPECT_TRUE(queue.isEmpty());
  // A maximum of 1 leaves room for two nodes, so the third insert is refused.
  EXPECT_EQ(queue.insert(node(3, 3)), 0);
  EXPECT_EQ(queue.insert(node(2, 2)), 0);
  EXPECT_EQ(queue.insert(node(1, 1)), 1);
  queue.clear();
  EXPECT_EQ(queue.find(3), 0);
}

// Random inserts, removals and key changes against a plain list of (key, id).
TEST(PriorityQueue, MatchesASimpleModel) {
  // The fixed seed makes each run the same, so a failing step can be repeated.
  std::mt19937 random(20240611);
  PriorityQueue queue;
  const int32_t maximum = 300;
  queue.init(maximum, pathfinderMinKey);
  std::vector<_PQNode> model;
  int32_t nextId = 1;
  for (int step = 0; step < 20000; ++step) {
    // Half the steps insert and three in ten remove, so the queue fills up and refusals are tested
    // too.
    const unsigned action = random() % 10;
    if (action < 5) {
      // Two hundred possible keys for up to 301 nodes force ties. Ids are not reused, even after a
      // refused insert.
      const _PQNode n = node(static_cast<int32_t>(random() % 200) - 100, nextId++);
      const bool full = static_cast<int32_t>(model.size()) == maximum + 1;
      ASSERT_EQ(queue.insert(n), full ? 1 : 0);
      if (!full)
        model.push_back(n);
    } else if (action < 8) {
      if (model.empty())
        continue;
      _PQNode out;
      queue.remove(out);
      auto smallest = std::min_element(model.begin(), model.end(),
                                       [](auto& a, auto& b) { return a.key < b.key; });
      // The model does not track which of several equal keys comes first, so only the key is
      // compared and the node is then looked up by id.
      ASSERT_EQ(out.key, smallest->key);
      auto match = std::find_if(model.begin(), model.end(),
                                [&](auto& m) { return m.id == out.id && m.key == out.key; });
      ASSERT_NE(match, model.end());
      model.erase(match);
    } else {
      if (model.empty())
        continue;
      // A reference, so that the new key reaches the model as well as the queue.
      _PQNode& target = model[random() % model.size()];
      const int32_t index = queue.find(target.id);
      ASSERT_GT(index, 0);
      target.key = static_cast<int32_t>(random() % 200) - 100;
      queue.change(index, target.key);
    }
    ASSERT_EQ(queue.size(), static_cast<int32_t>(model.size()));
    expectHeap(queue);
  }
}

// With a position index over part of the ids (the rest scanned), find answers exactly the
// queued nodes through inserts, removals, changes, clears and a growth of the index.
TEST(PriorityQueue, IndexedFindAgreesWithTheQueue) {
  std::mt19937 random(77);
  PriorityQueue queue;
  queue.init(120, pathfinderMinKey);
  // Ids 0 to 49 are indexed; 50 to 99 have to be scanned for.
  ASSERT_EQ(queue.indexIds(50), 0);
  std::vector<bool> queued(100, false);
  for (int step = 0; step < 20000; ++step) {
    const unsigned action = random() % 20;
    if (step == 10000) {
      // Nodes may be queued at this moment, and the larger index has to know their positions too.
      ASSERT_EQ(queue.indexIds(100), 0);
    }
    if (action == 0) {
      queue.clear();
      queued.assign(100, false);
    } else if (action < 10) {
      const int32_t id = static_cast<int32_t>(random() % 100);
      // An id is queued at most once, as find could not tell two apart. With room for 121 nodes
      // and just 100 ids, the queue cannot fill up.
      if (!queued[id] && queue.insert(node(static_cast<int32_t>(random() % 50), id)) == 0)
        queued[id] = true;
    } else if (action < 15) {
      if (queue.isEmpty())
        continue;
      _PQNode out;
      queue.remove(out);
      ASSERT_TRUE(queued[out.id]);
      queued[out.id] = false;
    } else {
      const int32_t id = static_cast<int32_t>(random() % 100);
      if (queued[id])
        queue.change(queue.find(id), static_cast<int32_t>(random() % 50));
    }
    expectHeap(queue);
    for (int32_t id = 0; id < 100; ++id) {
      const int32_t index = queue.find(id);
      ASSERT_EQ(index > 0, queued[id]) << "id " << id << " step " << step;
      if (index > 0) {
        // A position left over from an earlier move would point at another node, which this
        // catches.
        ASSERT_EQ(queue.peek(index).id, id);
      }
    }
  }
}

} // namespace
