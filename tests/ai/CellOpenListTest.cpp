// The cell search's open list must hand entries out in key order whatever the keys do: rise
// slowly, fall below the lowest queued, or jump far past the bucket run.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "ai/CellOpenList.h"

namespace {

struct KeyPattern {
  const char* name;
  int32_t spread; // keys drawn around a rising floor, up to this far from it
  int32_t fall;   // and this far below it
};

class CellOpenListOrder : public testing::TestWithParam<KeyPattern> {};

TEST_P(CellOpenListOrder, PopsInKeyOrderAgainstASortedCopy) {
  const KeyPattern pattern = GetParam();
  std::mt19937 random(7);
  CellOpenList list;
  // Reused across searches, as the cell search does.
  for (int32_t search = 0; search < 3; ++search) {
    list.reset(4000);
    std::vector<std::pair<int32_t, int32_t>> waiting;
    int32_t id = 0;
    for (int32_t round = 0; round < 600; ++round) {
      // Keys rise as a search's do, so some arrive under the last one taken.
      const int32_t floor = 100 * search + round;
      for (int32_t n = static_cast<int32_t>(random() % 4); n > 0; --n) {
        const int32_t key =
            floor - pattern.fall + static_cast<int32_t>(random() % (pattern.spread + 1));
        list.push(key, id);
        waiting.emplace_back(key, id++);
      }
      if (waiting.empty() || random() % 3 == 0)
        continue;
      int32_t key = 0, got = 0;
      ASSERT_TRUE(list.pop(key, got));
      const auto lowest = std::min_element(waiting.begin(), waiting.end());
      ASSERT_EQ(key, lowest->first);
      // Equal keys may come out in any order: take the one that came.
      const auto taken = std::find(waiting.begin(), waiting.end(), std::make_pair(key, got));
      ASSERT_NE(taken, waiting.end());
      waiting.erase(taken);
    }
    int32_t key = 0, got = 0, last = -1000000000;
    for (size_t left = waiting.size(); left > 0; --left) {
      ASSERT_TRUE(list.pop(key, got));
      ASSERT_GE(key, last);
      last = key;
    }
    EXPECT_FALSE(list.pop(key, got));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CellOpenListOrder,
    testing::Values(KeyPattern{"rising", 40, 0}, KeyPattern{"fallingBelowTheLowest", 40, 30},
                    KeyPattern{"farPastTheBuckets", 30000, 5}, KeyPattern{"negative", 5000, 9000}),
    [](const testing::TestParamInfo<KeyPattern>& info) { return info.param.name; });

// Below the first key the cell search's ties are broken by id, lowest first, whether the keys
// wait in the bitsets just under the bucket run, in the heap further down, or in the heap for
// ids past the bitsets' room (some, or all when the ids need more than the bitsets hold).
struct BelowCase {
  const char* name;
  int32_t idCount;
  int32_t idRange; // ids pushed, from 0 (past idCount they have no room in the bitsets)
  int32_t depth;   // keys from 1 to this far under the first
};

class CellOpenListBelow : public testing::TestWithParam<BelowCase> {};

TEST_P(CellOpenListBelow, EqualKeysComeOutLowestIdFirst) {
  const BelowCase below = GetParam();
  std::mt19937 random(11);
  CellOpenList list;
  for (int32_t search = 0; search < 2; ++search) {
    list.reset(below.idCount);
    const int32_t first = 1000;
    list.push(first, 0);
    std::vector<std::pair<int32_t, int32_t>> waiting;
    std::vector<bool> used(static_cast<size_t>(below.idRange), false);
    for (int32_t n = 0; n < 400; ++n) {
      const auto id = static_cast<int32_t>(1 + random() % (below.idRange - 1));
      if (used[static_cast<size_t>(id)])
        continue;
      used[static_cast<size_t>(id)] = true;
      const int32_t key = first - 1 - static_cast<int32_t>(random() % below.depth);
      list.push(key, id);
      waiting.emplace_back(key, id);
    }
    std::sort(waiting.begin(), waiting.end());
    // Half taken, then keys pushed under and among the rest.
    const size_t half = waiting.size() / 2;
    int32_t key = 0, id = 0;
    for (size_t k = 0; k < half; ++k) {
      ASSERT_TRUE(list.pop(key, id));
      ASSERT_EQ(std::make_pair(key, id), waiting[k]) << k;
    }
    waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(half));
    for (int32_t id2 = 0; id2 < below.idRange && waiting.size() < 300; id2 += 7) {
      if (id2 == 0 || used[static_cast<size_t>(id2)])
        continue;
      used[static_cast<size_t>(id2)] = true;
      const int32_t key2 = first - 1 - static_cast<int32_t>(random() % below.depth);
      list.push(key2, id2);
      waiting.emplace_back(key2, id2);
    }
    std::sort(waiting.begin(), waiting.end());
    for (const auto& entry : waiting) {
      ASSERT_TRUE(list.pop(key, id));
      ASSERT_EQ(std::make_pair(key, id), entry);
    }
    ASSERT_TRUE(list.pop(key, id));
    EXPECT_EQ(std::make_pair(key, id), std::make_pair(first, 0));
    // Left half full for the next search's reset to empty.
    list.push(first - 3, 5);
    list.push(first - 400, 6);
  }
}

// A pair pushed twice just under the run is held once: it comes out once and the list then
// empties, rather than waiting for an entry that is no longer there.
TEST(CellOpenListRepeat, APairPushedTwiceBelowTheRunComesOutOnce) {
  CellOpenList list;
  list.reset(100);
  list.push(1000, 0);
  list.push(995, 7);
  list.push(995, 7);
  int32_t key = 0, id = 0;
  ASSERT_TRUE(list.pop(key, id));
  EXPECT_EQ(std::make_pair(key, id), std::make_pair(995, 7));
  ASSERT_TRUE(list.pop(key, id));
  EXPECT_EQ(std::make_pair(key, id), std::make_pair(1000, 0));
  EXPECT_FALSE(list.pop(key, id));
}

INSTANTIATE_TEST_SUITE_P(Keys, CellOpenListBelow,
                         testing::Values(BelowCase{"nearInBitsets", 2880, 2880, 20},
                                         BelowCase{"deepPastTheBitsets", 2880, 2880, 600},
                                         BelowCase{"someIdsPastTheBitsets", 2880, 6000, 20},
                                         BelowCase{"windowTooLargeForBitsets", 70000, 70000, 20}),
                         [](const testing::TestParamInfo<BelowCase>& info) {
                           return info.param.name;
                         });

} // namespace
