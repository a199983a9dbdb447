#include <gtest/gtest.h>

#include <vector>

#include "core/LinkedList.h"

namespace {

// A record that reports its own deletion, so tests see exactly which links were deleted.
struct Tracked : Link {
  Tracked(int value, std::vector<int>* deleted) : value(value), deleted(deleted) {}
  ~Tracked() override { deleted->push_back(value); }
  int value;
  std::vector<int>* deleted;
};

class LinkedListTest : public ::testing::Test {
protected:
  ~LinkedListTest() override {
    // Whatever a test left in the list or unlinked is freed here.
    list.Kill();
    for (Tracked* link : loose)
      delete link;
  }

  Tracked* add(int value) {
    auto* link = new Tracked(value, &deleted);
    list.AddToTail(link);
    return link;
  }
  Tracked* keepLoose(Tracked* link) {
    loose.push_back(link);
    return link;
  }

  // Values from the first link on, checking that the chain ends at the last link.
  std::vector<int> walk() {
    std::vector<int> values;
    Link* cursor = nullptr;
    Link* previous = nullptr;
    while (list.Traverse(cursor)) {
      values.push_back(static_cast<Tracked*>(cursor)->value);
      previous = cursor;
    }
    EXPECT_EQ(cursor, nullptr);
    EXPECT_EQ(previous, list.last);
    EXPECT_EQ(list.first == nullptr, list.last == nullptr);
    return values;
  }

  LinkedList list;
  std::vector<int> deleted;
  std::vector<Tracked*> loose;
};

TEST_F(LinkedListTest, EmptyListAndAppending) {
  Link* cursor = nullptr;
  EXPECT_FALSE(list.Traverse(cursor));
  EXPECT_EQ(cursor, nullptr);
  EXPECT_TRUE(list.isEmpty());

  list.AddToTail(nullptr);
  EXPECT_TRUE(list.isEmpty());

  Tracked* one = add(1);
  EXPECT_EQ(list.first, one);
  EXPECT_EQ(list.last, one);
  add(2);
  add(3);
  EXPECT_EQ(walk(), (std::vector<int>{1, 2, 3}));
}

TEST_F(LinkedListTest, RemoveKeepsEndsAndChainRight) {
  // Each case: which value of the list 1..4 to remove, and whether to pass the true
  // predecessor, no hint, or a wrong one.
  enum Hint { None, Right, Wrong };
  const struct {
    int victim;
    Hint hint;
    std::vector<int> left;
  } cases[] = {
      {1, None, {2, 3, 4}}, {1, Right, {2, 3, 4}}, {2, None, {1, 3, 4}},  {2, Right, {1, 3, 4}},
      {4, None, {1, 2, 3}}, {4, Right, {1, 2, 3}}, {3, Wrong, {1, 2, 4}}, {1, Wrong, {2, 3, 4}},
  };
  for (const auto& c : cases) {
    list.Kill();
    std::vector<Tracked*> links;
    for (int value = 1; value <= 4; ++value)
      links.push_back(add(value));
    Tracked* victim = links[c.victim - 1];
    Link* hint = nullptr;
    if (c.hint == Right && c.victim > 1)
      hint = links[c.victim - 2];
    if (c.hint == Wrong)
      hint = links[3] == victim ? links[0] : links[3];
    deleted.clear();
    list.Remove(victim, hint);
    EXPECT_EQ(walk(), c.left) << "victim " << c.victim << " hint " << c.hint;
    EXPECT_TRUE(deleted.empty());
    EXPECT_EQ(victim->next, nullptr);
    // The unlinked record can go straight back in at the tail.
    list.AddToTail(victim);
    std::vector<int> again = c.left;
    again.push_back(c.victim);
    EXPECT_EQ(walk(), again);
  }
}

TEST_F(LinkedListTest, RemovingTheOnlyOrAbsentLink) {
  Tracked* only = add(1);
  list.Remove(only, nullptr);
  EXPECT_EQ(list.first, nullptr);
  EXPECT_EQ(list.last, nullptr);
  keepLoose(only);

  add(2);
  add(3);
  Tracked* stranger = keepLoose(new Tracked(9, &deleted));
  list.Remove(stranger, nullptr);
  list.Remove(nullptr, nullptr);
  EXPECT_EQ(walk(), (std::vector<int>{2, 3}));
  EXPECT_TRUE(deleted.empty());
}

TEST_F(LinkedListTest, DestroyAndKillDeleteThroughTheVirtualDestructor) {
  Tracked* one = add(1);
  Tracked* two = add(2);
  add(3);
  list.Destroy(two, one);
  EXPECT_EQ(deleted, (std::vector<int>{2}));
  EXPECT_EQ(walk(), (std::vector<int>{1, 3}));
  list.Destroy(one, nullptr);
  EXPECT_EQ(deleted, (std::vector<int>{2, 1}));
  EXPECT_EQ(walk(), (std::vector<int>{3}));
  list.Destroy(nullptr, nullptr);

  add(4);
  add(5);
  deleted.clear();
  list.Kill();
  EXPECT_EQ(deleted, (std::vector<int>{3, 4, 5}));
  EXPECT_TRUE(list.isEmpty());
  EXPECT_EQ(list.last, nullptr);
  list.Kill();
  EXPECT_EQ(deleted.size(), 3u);
}

} // namespace
