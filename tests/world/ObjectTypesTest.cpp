/*
 * Exercises how object types are loaded, counted and freed through the global objectTypeManager.
 * Most tests hand start() a map from packet id to packet text, then use load() for a type alone or
 * make() for an object, which loads its type when needed. Results are read from the returned
 * pointers, the type's useCount and the manager's count. The two tests about starting up call
 * startObjects themselves after resetWorldState, since they need their own package or none.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "app/SystemConfig.h"
#include "core/UserHeap.h"
#include "support/FailureCapture.h"
#include "world/ObjectQueue.h"
#include "world/ObjectTypeManager.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

using ObjectTypesTest = WorldTest;

// A null from load does not by itself mean that a type is unavailable: a second load of 5 answers
// null as well, and only find tells the two apart. The refusals must also leave the table alone,
// so the count stays at 1.
TEST_F(ObjectTypesTest, LoadAnswersNullForIdsThatNameNoNewType) {
  start({{5, typeText(1)}, {7, ""}});
  ASSERT_NE(objectTypeManager->load(5, 0), nullptr);
  const struct {
    int32_t id;
    const char* why;
  } cases[] = {{0, "id 0"},       {-3, "negative id"}, {5, "already loaded"},
               {6, "gap packet"}, {7, "empty packet"}, {64, "past the table"},
               {1000, "far past"}};
  for (const auto& c : cases)
    EXPECT_EQ(objectTypeManager->load(c.id, 0), nullptr) << c.why;
  EXPECT_EQ(objectTypeManager->count(), 1);
  // The loaded type still makes objects.
  EXPECT_NE(make(5), nullptr);
}

TEST_F(ObjectTypesTest, UnreadablePacketsEndTheProgramWithTheirCodes) {
  const struct {
    std::string text;
    uint32_t code;
  } cases[] = {
      {typeText(-1), 0xBEEF0001u},
      {typeText(10), 0xBEEF0003u},
      {typeText(13), 0xBEEF0003u},
      {typeText(24), 0xBEEF0003u},
      {typeText(-2), 0xBEEF0003u},
      {"VAReza \r\n[ObjectType]\r\nl Type=1\r\n", 0xBEEF0006u},
      {"VAReza \r\n[ObjectClass]\r\nl Other=1\r\n", 0xBEEF0006u},
      {"not an ovt text", 0xBEEF0006u},
      // The class reads "ObjectType": a required key is missing.
      {"VAReza \r\n[ObjectClass]\r\nl ObjectTypeNum=1\r\n[ObjectType]\r\nl Type=1\r\n",
       0xBEEF0006u},
  };
  // Case i goes into packet i + 1, because id 0 names no type and would answer null instead of
  // raising a failure.
  std::map<int32_t, std::string> texts;
  for (size_t i = 0; i < std::size(cases); ++i)
    texts[static_cast<int32_t>(i + 1)] = cases[i].text;
  start(texts);
  for (size_t i = 0; i < std::size(cases); ++i) {
    // A fatal failure arrives here as an exception that carries its code, so the loop can compare
    // it and go on to the next packet.
    try {
      objectTypeManager->load(static_cast<int32_t>(i + 1), 0);
      ADD_FAILURE() << "case " << i << " loaded";
    } catch (const FailureRaised& raised) {
      EXPECT_EQ(raised.code, cases[i].code) << "case " << i;
    }
  }
  EXPECT_EQ(objectTypeManager->count(), 0);
}

TEST_F(ObjectTypesTest, TypesLiveWhileUsedOrKept) {
  // The 1 as fourth argument of typeText is what keeps type 3 loaded after its last object is
  // gone; type 2 differs only in that.
  start({{2, typeText(1)}, {3, typeText(1, -1, -1, 1)}, {4, typeText(1)}});
  // Type 4 is loaded with dependents, which keeps it.
  ASSERT_NE(objectTypeManager->load(4, 1), nullptr);
  const struct {
    int32_t id;
    bool staysLoaded;
  } cases[] = {{2, false}, {3, true}, {4, true}};
  for (const auto& c : cases) {
    TestObject* first = make(c.id);
    TestObject* second = make(c.id);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->type->useCount, 2);
    delete first;
    EXPECT_NE(objectTypeManager->find(c.id), nullptr) << "type " << c.id << " still used";
    delete second;
    // Look the type up by id here. When the count falls from 1 to 0 the type may be freed, and
    // first->type or second->type can no longer be read.
    EXPECT_EQ(objectTypeManager->find(c.id) != nullptr, c.staysLoaded) << "type " << c.id;
  }
  // A freed type loads again from the package on the next use.
  TestObject* again = make(2);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->type->useCount, 1);
}

TEST_F(ObjectTypesTest, AFailedInitGivesNoUseBack) {
  start({{2, typeText(1)}});
  TestObject* kept = make(2);
  ASSERT_NE(kept, nullptr);
  TestObject::failNextInit = true;
  EXPECT_EQ(make(2), nullptr);
  ObjectType* type = objectTypeManager->find(2);
  ASSERT_EQ(type, kept->type);
  // The failed make must leave the count at 1. At 2 the type would outlive its last object, and at
  // 0 it would be freed while kept still points to it.
  EXPECT_EQ(type->useCount, 1);
  delete kept;
  EXPECT_EQ(objectTypeManager->find(2), nullptr);
}

TEST_F(ObjectTypesTest, DependentsLoadTheExplosionAndCyclesEnd) {
  const std::string preload6 = "[TestData]\r\nl Preload=6\r\n";
  const std::string preload5 = "[TestData]\r\nl Preload=5\r\n";
  // The second argument of typeText names the explosion type: 6 has 9, and 8 has -1 for none.
  start({{5, typeText(4, -1, -1, 0, preload6)},
         {6, typeText(4, 9, -1, 0, preload5)},
         {8, typeText(4, -1)},
         {9, typeText(4)}});
  // 5 preloads 6, whose preload of 5 (still loading) answers null instead of recursing.
  ASSERT_NE(objectTypeManager->load(5, 1), nullptr);
  EXPECT_NE(objectTypeManager->find(6), nullptr);
  EXPECT_NE(objectTypeManager->find(9), nullptr) << "6's explosion came with it";
  // The three are 5, its preload 6, and 9, the explosion of 6. Loading 8 then adds just itself,
  // which makes 4.
  EXPECT_EQ(objectTypeManager->count(), 3);
  // A type without an explosion brings nothing more.
  ASSERT_NE(objectTypeManager->load(8, 1), nullptr);
  EXPECT_EQ(objectTypeManager->count(), 4);
  EXPECT_EQ(objectTypeManager->find(8)->KeepMe, 1);
}

TEST_F(ObjectTypesTest, IdsCountUpFromTheFirstRunTimeId) {
  start({{2, typeText(1)}, {3, typeText(2)}});
  const uint32_t expected[] = {0x30000001u, 0x30000002u, 0x30000003u};
  const int32_t types[] = {2, 3, 2};
  for (int32_t i = 0; i < 3; ++i) {
    TestObject* object = make(types[i]);
    ASSERT_NE(object, nullptr);
    // Ids go on across types and are not reused: each object is deleted before the next is made,
    // yet the next id is still one higher.
    EXPECT_EQ(object->id, expected[i]);
    delete object;
  }
}

TEST_F(ObjectTypesTest, TheTypeHeapHasItsSmallestSize) {
  resetWorldState();
  writePackage((folder.path / "small.pak").string(), 4, {});
  objectPath = folder.path.string() + "/";
  ASSERT_EQ(startObjects("small", 1000000, 0x10000, 10), 0);
  // The 1000000 asked for lies below the smallest size, so the heap reports 0x180000 - 1 = 1572863
  // instead.
  EXPECT_EQ(ObjectTypeManager::objectTypeCache->heapSize(), 1572863u);
  EXPECT_STREQ(ObjectTypeManager::objectTypeCache->name(), "ObjectTypeHeap");
  EXPECT_STREQ(ObjectTypeManager::objectCache->name(), "ObjectHeap");
}

TEST_F(ObjectTypesTest, AMissingPackageIsTheFilesError) {
  resetWorldState();
  objectPath = folder.path.string() + "/";
  EXPECT_NE(startObjects("missing", 0x180000, 0x10000, 10), 0);
}

TEST_F(ObjectTypesTest, AFullObjectHeapRefusesInsteadOfThrowing) {
  start({{2, typeText(1)}});
  int32_t made = 0;
  // None of these objects is deleted, so the heap fills until make answers null. The count checked
  // afterwards shows that the refused make left no use behind.
  while (make(2) != nullptr)
    ++made;
  EXPECT_GT(made, 100);
  EXPECT_EQ(objectTypeManager->find(2)->useCount, made);
}

} // namespace
} // namespace worldtest
