/*
 * Checks the chain of object lists: its order, the lookups by name, part id, group code and place,
 * the update pass, and how objects leave. Each test puts TestObjects into the lists that start()
 * made, or into block lists it adds, and then reads the links and the static records of TestObject
 * to see who was updated or destroyed. Lists, roster and update switches are globals, so a test
 * that changes a switch sets it back itself.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "WorldFixture.h"
#include "render/Terrain.h"
#include "world/ObjectQueue.h"
#include "world/ObjectTypeManager.h"
#include "world/ObjectWatchers.h"

namespace worldtest {
namespace {

class ObjectListsTest : public WorldTest {
protected:
  void SetUp() override {
    // Type 3 names types 4 and 5, which its kill makes as explosion and wreck; type 4 names
    // neither. The tests tell the results apart by these ids.
    start({{2, typeText(1)}, {3, typeText(4, 4, 5)}, {4, typeText(4)}, {5, typeText(9)}});
  }
  TestObject* add(ObjectQueueNode* list, int32_t typeId = 2) {
    TestObject* object = make(typeId);
    EXPECT_NE(object, nullptr);
    list->append(object);
    return object;
  }
  static int32_t length(const ObjectQueueNode* list) {
    int32_t n = 0;
    for (const BaseObject* at = list->head; at != nullptr; at = at->next)
      ++n;
    return n;
  }
};

TEST_F(ObjectListsTest, StartMakesTheListsInChainOrder) {
  const char* expected[] = {"DEFAULT", "KESHVOR", "QYVORN", "ICONS", "WEAPON"};
  const ObjectQueueNode* list = objectList->first();
  for (const char* name : expected) {
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list->name, name);
    EXPECT_EQ(list->block, -1);
    list = list->next;
  }
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(keshVornList, objectList->findList("KESHVOR"));
  EXPECT_EQ(aurelPactVornList, objectList->findList("QYVORN"));
  // Names are cut to seven characters; the long name finds nothing.
  objectList->addList(new ObjectQueueNode("RBlk12345"));
  EXPECT_NE(objectList->findList("RBlk123"), nullptr);
  EXPECT_EQ(objectList->findList("RBlk12345"), nullptr);
}

// Three ranges of part ids lead to three places: 512 is the first entry of MoverRoster, 4096 +
// 6400 + 80 + 1 = 10577 an object in a block's list, and 512103 a car in DEFAULT. An id with no
// object behind it gives null.
TEST_F(ObjectListsTest, PartIdsFindUnitsStaticObjectsAndCars) {
  TestObject* unit = make(2);
  MoverRoster[0] = unit;
  // Part 4096 + 3200 x block 2 + 8 x vertex 10 + 1, in the block's RBlk list (it has no TBlk).
  ObjectQueueNode* rblk = new ObjectQueueNode("RBlk2", 2);
  objectList->addList(rblk);
  TestObject* wall = add(rblk);
  wall->partId = 4096 + 3200 * 2 + 8 * 10 + 1;
  TestObject* car = add(objectList->first());
  car->partId = 512000 + 100 + 3;
  const struct {
    int32_t part;
    BaseObject* expected;
  } cases[] = {{511, nullptr},
               {512, unit},
               {513, nullptr},
               {0, nullptr},
               {-1, nullptr},
               {wall->partId, wall},
               {wall->partId + 1, nullptr},
               {512103, car},
               {525000, nullptr}};
  for (const auto& c : cases)
    EXPECT_EQ(objectList->findObjectFromPart(c.part), c.expected) << "part " << c.part;
  // The unit was entered in the roster but in no list, so the test has to free it.
  delete unit;
}

// The first argument is where the search goes on: null starts it, and passing the last hit gives
// the next one until null. Code 500 finds the player's own unit, 501 walks keshVornList, and 502
// skips the player's unit for the ally. Codes 1 and 4 find groups 0 and 3, one below the code.
TEST_F(ObjectListsTest, GroupCodesWalkTheirSets) {
  TestObject* enemyA = add(keshVornList);
  TestObject* enemyB = add(keshVornList);
  TestObject* mine = add(aurelPactVornList);
  TestObject* allied = add(aurelPactVornList);
  mine->playerControlled = 1;
  mine->groupId = 0;
  allied->groupId = 3;
  enemyB->groupId = 5;
  EXPECT_EQ(objectList->findObjectInGroup(nullptr, 501), enemyA);
  EXPECT_EQ(objectList->findObjectInGroup(enemyA, 501), enemyB);
  EXPECT_EQ(objectList->findObjectInGroup(enemyB, 501), nullptr);
  const struct {
    int32_t code;
    BaseObject* expected;
  } cases[] = {{1, mine},     {4, allied},  {332, allied}, {170, enemyB}, {500, mine},
               {502, allied}, {0, nullptr}, {33, nullptr}, {503, nullptr}};
  for (const auto& c : cases)
    EXPECT_EQ(objectList->findObjectInGroup(nullptr, c.code), c.expected) << "code " << c.code;
}

// An update that answers 0 makes a typed object leave and be destroyed. killRemoves is an answer
// to a kill, so as an update's answer it keeps the object in its list.
TEST_F(ObjectListsTest, UpdateRemovesObjectsThatLeaveAndKeepsTheRest) {
  TestObject* leaves = add(objectList->first());
  TestObject* stays = add(objectList->first());
  TestObject* untyped = add(objectList->first());
  TestObject* killed = add(objectList->first());
  leaves->updateResult = 0;
  killed->updateResult = static_cast<int32_t>(killRemoves);
  // Without a type an object never leaves by its update's answer.
  untyped->updateResult = 0;
  // The object's use of the type is given back before the pointer is cleared, as the object can no
  // longer do it afterwards.
  objectTypeManager->remove(untyped->type);
  untyped->type = nullptr;
  objectList->update();
  EXPECT_EQ(TestObject::destroyed, 1);
  EXPECT_EQ(length(objectList->first()), 3);
  EXPECT_EQ(objectList->first()->head, stays);
  EXPECT_EQ(objectList->first()->tail, killed);
  EXPECT_EQ(ObjectQueue::objectsInList, 4);
}

TEST_F(ObjectListsTest, RemovalsDuringAPassWaitForItsEnd) {
  ObjectQueueNode* list = objectList->first();
  TestObject* a = add(list);
  TestObject* b = add(list);
  TestObject* c = add(list);
  c->partId = 512000;
  // a takes out itself, the next object and the last one while the pass walks the list.
  a->removeDuringUpdate = {a, b, c};
  BaseObjectWatcher watcher;
  watcher.setWatcher(b);
  // The id is copied now, because the pass frees the object.
  const uint32_t removedFirst = a->id;
  objectList->update();
  // Only a ran: the objects it removed were passed over (and none was freed under the pass).
  EXPECT_EQ(TestObject::updatedIds, std::vector<uint32_t>{removedFirst});
  EXPECT_EQ(TestObject::destroyed, 3);
  EXPECT_EQ(list->head, nullptr);
  EXPECT_EQ(list->tail, nullptr);
  EXPECT_EQ(watcher.get(), nullptr);
  EXPECT_EQ(objectList->findObjectFromPart(512000), nullptr);
}

// destroyObject removes an object only when its kill answers that it leaves, so one that answers 1
// stays. When the last object of a list goes, the tail must move back to the one before it.
TEST_F(ObjectListsTest, DestroyObjectFollowsTheKillAnswer) {
  TestObject* refuses = add(keshVornList);
  refuses->killResult = 1;
  destroyObject(refuses);
  EXPECT_EQ(keshVornList->head, refuses);
  // A big object's kill makes its explosion and wreck in DEFAULT and leaves.
  TestObject* dies = add(keshVornList, 3);
  dies->useBigKill = true;
  dies->position = vector_3d(10, 20, 30);
  destroyObject(dies);
  EXPECT_EQ(keshVornList->tail, refuses);
  ASSERT_EQ(length(objectList->first()), 2);
  auto* explosion = static_cast<GameObject*>(objectList->first()->head);
  auto* wreck = static_cast<GameObject*>(explosion->next);
  EXPECT_EQ(explosion->type->typeId, 4);
  EXPECT_EQ(wreck->type->typeId, 5);
  EXPECT_FLOAT_EQ(wreck->position.y, 20.0f);
  // Without either id the kill makes nothing and still answers that the object leaves.
  TestObject* plain = add(keshVornList, 4);
  plain->useBigKill = true;
  // Calling kill directly only gives the answer; taking the object out of its list is the work of
  // destroyObject.
  EXPECT_EQ(plain->kill(), killRemoves);
  EXPECT_EQ(length(objectList->first()), 2);
}

// The radius is 5 x 3.34 = 16.7 units. From the origin, far is 13.36 away and near 6.68, so both
// contain it and the smaller distance wins, although far stands in an earlier list. The last point
// is over 120 units from either.
TEST_F(ObjectListsTest, FindObjectTakesTheNearestContainingObject) {
  TestObject* far = add(objectList->first());
  TestObject* near = add(keshVornList);
  // Extent radius 5 m; 3.34 world units a metre.
  far->position = vector_3d(0, 3.34f * 4, 0);
  near->position = vector_3d(3.34f * 2, 0, 0);
  EXPECT_EQ(objectList->findObject(vector_3d(0, 0, 0)), near);
  EXPECT_EQ(objectList->findObject(vector_3d(0, 3.34f * 4, 0)), far);
  EXPECT_EQ(objectList->findObject(vector_3d(3.34f * 40, 0, 0)), nullptr);
}

TEST_F(ObjectListsTest, BlockListsUpdateOnlyThroughTheirOwnManager) {
  ObjectQueueNode* tblk = new ObjectQueueNode("TBlk3", 3);
  objectList->addList(tblk);
  TestObject* scenery = add(tblk);
  // The list of drawn blocks ends at -1, so writing -1 into the first place empties it. The object
  // is updated only while its block is listed and updateTerrainObjects is set.
  usedBlockList[0] = 3;
  usedBlockList[1] = -1;
  objectList->update();
  EXPECT_EQ(scenery->updates, 0);
  updateTerrainObjects = 1;
  objectList->update();
  EXPECT_EQ(scenery->updates, 1);
  usedBlockList[0] = -1;
  objectList->update();
  EXPECT_EQ(scenery->updates, 1) << "a block not drawn this frame is passed over";
  updateTerrainObjects = 0;
}

// One object in each of the five lists gives five destructor calls. The type manager outlives the
// object system, which is why it can still be asked for the type.
TEST_F(ObjectListsTest, EndObjectsRunsEveryDestructorAndClearsTheGlobals) {
  for (ObjectQueueNode* list = objectList->first(); list != nullptr; list = list->next)
    add(list);
  endObjects();
  EXPECT_EQ(TestObject::destroyed, 5);
  EXPECT_EQ(objectList, nullptr);
  EXPECT_EQ(keshVornList, nullptr);
  EXPECT_EQ(objectWatchers, nullptr);
  EXPECT_EQ(objectTypeManager->find(2), nullptr) << "the last use freed the type";
}

} // namespace
} // namespace worldtest
