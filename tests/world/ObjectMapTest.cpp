/*
 * Follows objects through GameObjectMap, which keeps one linked row of position records per tile
 * row, sorted by tile column. An object is entered with addObject, and after it moves updateObject
 * must be called to bring its record along. The record and the object point at each other, so the
 * tests check that both sides are cleared when the object is removed, drifts off the map or is
 * destroyed, and when the map itself ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameMapFixture.h"
#include "support/FailureCapture.h"
#include "support/TestFiles.h"
#include "world/BigGameObject.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

using ObjectMapTest = GameMapTest;

std::vector<int32_t> rowColumns(int32_t row) {
  std::vector<int32_t> columns;
  for (const _ObjectPosition* at = GameObjectMap->rowHead(row); at != nullptr; at = at->next)
    columns.push_back(at->tileCol);
  return columns;
}

TEST_F(ObjectMapTest, ObjectsAreCountedPerTileAndKeptSortedByColumn) {
  startMap(std::vector<_MapTile>(mapSide * mapSide, openTile()));
  BigGameObject a, b, tree, walker;
  tree.objectClass = TreeClass;
  a.setPosition(cellCentre(2, 5));
  b.setPosition(cellCentre(2, 5, 0, 2));
  tree.setPosition(cellCentre(2, 5, 2, 2));
  walker.setPosition(cellCentre(2, 1));
  for (BigGameObject* object : {&a, &b, &tree, &walker})
    GameObjectMap->addObject(object);
  EXPECT_EQ(GameObjectMap->getNumObjects(2, 5), 3);
  // The tree counts as an object on the tile but does not block sensors, hence 2 of 3.
  EXPECT_EQ(GameObjectMap->getNumSensorBlockingObjects(2, 5), 2);
  EXPECT_EQ(GameObjectMap->getNumObjects(2, 4), 0);
  EXPECT_EQ(GameObjectMap->getNumObjects(3, 5), 0);
  EXPECT_EQ(rowColumns(2), (std::vector<int32_t>{1, 5, 5, 5}));
  // A record entered and not yet updated has no absolute cell; the first update fills it.
  ASSERT_NE(walker.getObjPosition(), nullptr);
  EXPECT_EQ(walker.getObjPosition()->cellR, -1);
  // Moving east within the row: the record goes to its sorted place.
  for (int32_t col : {3, 6, 7, 0}) {
    // The three objects in column 5 stay put while the walker passes them: 3 keeps it in front, 6
    // and 7 put it behind, and 0 brings it back to the front.
    walker.setPosition(cellCentre(2, col, 0, 1));
    EXPECT_EQ(GameObjectMap->updateObject(&walker), 1);
    std::vector<int32_t> expected = {5, 5, 5};
    expected.insert(col < 5 ? expected.begin() : expected.end(), col);
    EXPECT_EQ(rowColumns(2), expected) << col;
  }
  // A tile is three cells wide, so row 2, cell 0 is absolute cell 6, and column 0, cell 1 is
  // absolute cell 1.
  EXPECT_EQ(walker.getObjPosition()->cellR, 2 * 3 + 0);
  EXPECT_EQ(walker.getObjPosition()->cellC, 0 * 3 + 1);
  // Into another row.
  walker.setPosition(cellCentre(6, 5));
  EXPECT_EQ(GameObjectMap->updateObject(&walker), 1);
  EXPECT_EQ(rowColumns(2), (std::vector<int32_t>{5, 5, 5}));
  EXPECT_EQ(GameObjectMap->getNumObjects(6, 5), 1);
  GameObjectMap->removeObject(&b);
  EXPECT_EQ(b.getObjPosition(), nullptr);
  EXPECT_EQ(GameObjectMap->getNumObjects(2, 5), 2);
  // The map's end frees every record and clears the objects' pointers.
  GameObjectMap->destroy();
  // The objects outlive the map here, so a pointer left behind would lead to a freed record.
  for (BigGameObject* object : {&a, &b, &tree, &walker})
    EXPECT_EQ(object->getObjPosition(), nullptr);
}

TEST_F(ObjectMapTest, OffTheMapNothingIsEnteredAndLeaversAreRemoved) {
  startMap(std::vector<_MapTile>(mapSide * mapSide, openTile()));
  BigGameObject outside, smoke, unit;
  outside.setPosition(vector_3d(5000.0f, 0.0f, 0.0f));
  GameObjectMap->addObject(&outside);
  EXPECT_EQ(outside.getObjPosition(), nullptr);
  for (int32_t row = 0; row < mapSide; ++row)
    EXPECT_EQ(GameObjectMap->rowHead(row), nullptr);
  // An effect that drifts off the map leaves quietly.
  smoke.objectClass = SmokeClass;
  smoke.setPosition(cellCentre(0, 0));
  GameObjectMap->addObject(&smoke);
  smoke.setPosition(vector_3d(0.0f, 900.0f, 0.0f));
  EXPECT_EQ(GameObjectMap->updateObject(&smoke), 0);
  EXPECT_EQ(smoke.getObjPosition(), nullptr);
  EXPECT_EQ(GameObjectMap->rowHead(0), nullptr);
  // A unit off the map is a fault of ours: reported, and removed when the report returns.
  unit.objectClass = MoverClass;
  unit.setPosition(cellCentre(7, 7));
  GameObjectMap->addObject(&unit);
  unit.setPosition(vector_3d(-600.0f, 0.0f, 0.0f));
  // The captured failure throws instead of returning, so the removal that follows a report is not
  // reached and the test removes the unit itself.
  EXPECT_THROW(GameObjectMap->updateObject(&unit), FailureRaised);
  GameObjectMap->removeObject(&unit);
  EXPECT_EQ(GameObjectMap->rowHead(7), nullptr);
}

TEST_F(ObjectMapTest, ADestroyedObjectLeavesTheMapThroughTheHook) {
  testsupport::TempFolder folder{"ironvale-objmap-"};
  // A map file of 12 bytes of header and 8 bytes a tile, all zero but for the two side lengths.
  // Setting one byte each is enough, as the low byte comes first and the side fits in it.
  std::vector<uint8_t> bytes(12 + mapSide * mapSide * 8, 0);
  bytes[0] = bytes[4] = mapSide;
  const std::string path = folder.write("map.dat", bytes).string();
  ASSERT_EQ(startScenarioMaps(path.c_str()), 0);
  {
    // The inner braces end the object's life while the map still runs, so its destructor has to
    // take the record out; nothing here calls removeObject.
    BigGameObject object;
    object.setPosition(cellCentre(1, 1));
    GameObjectMap->addObject(&object);
    EXPECT_EQ(GameObjectMap->getNumObjects(1, 1), 1);
  }
  EXPECT_EQ(GameObjectMap->getNumObjects(1, 1), 0);
  EXPECT_EQ(GameObjectMap->rowHead(1), nullptr);
}

} // namespace
} // namespace worldtest
