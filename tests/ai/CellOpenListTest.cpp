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

} // namespace
