// The collision pass: its block, where objects are placed, the pairs it finds against an
// all-pairs reference on random layouts, objects destroyed in the middle of the pass, and the
// static test of units against what stands on the map.

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <utility>

#include "TestMover.h"
#include "WorldFixture.h"
#include "core/VarEzaFile.h"
#include "world/CollisionSystem.h"
#include "world/ObjectMap.h"
#include "world/ObjectQueue.h"
#include "world/ScenarioMap.h"
#include "world/StaticCollision.h"

namespace worldtest {
namespace {

using Pair = std::pair<uint32_t, uint32_t>;

Pair pairOf(const GameObject* a, const GameObject* b) {
  return a->id < b->id ? Pair{a->id, b->id} : Pair{b->id, a->id};
}

// What the touches of a test did: every pair reported, the destructions; the objects whose ids
// are in `fragile` are destroyed by a touch, and `victim` is removed from the lists by the
// type of what touches it, while handling the touch (as a type that kills what it hits would).
struct Touches {
  std::map<Pair, int32_t> touches;
  std::map<uint32_t, int32_t> destructions;
  std::set<uint32_t> fragile;
  GameObject* victim = nullptr;
};

// The extent radius belongs to the type, so each object of these tests has a type of its own,
// all recording into one Touches.
class RecordingType : public ObjectType {
public:
  explicit RecordingType(Touches& record, float radius = 1.0f) : record(record) {
    ExtentRadius = radius;
  }
  int32_t handleCollision(GameObject* object, GameObject* other) override {
    ++record.touches[pairOf(object, other)];
    if (record.victim != nullptr && object != record.victim && other == record.victim) {
      objectList->removeObject(record.victim);
      record.victim = nullptr;
    }
    return record.fragile.count(object->id) != 0 ? 1 : 0;
  }
  int32_t handleDestruction(GameObject* object, GameObject*) override {
    ++record.destructions[object->id];
    return 1;
  }

  Touches& record;
};

bool skipped(int32_t a, int32_t b) {
  const auto fixed = [](int32_t c) { return c == TurretClass || c == GateClass; };
  return (fixed(a) && fixed(b)) || (a == b && (a == TrainCarClass || a == ExplosionClass));
}

std::string blockText(const std::string& keys) {
  return "VAReza \r\n[CollisionSystem]\r\n" + keys + "OVTend \r\n";
}

class CollisionTest : public WorldTest {
protected:
  void SetUp() override {
    start({{1, typeText(1)}});
    collisionSystem = new CollisionSystem;
    ASSERT_NE(collisionSystem, nullptr);
  }
  void TearDown() override {
    delete collisionSystem;
    collisionSystem = nullptr;
    WorldTest::TearDown();
  }

  TestObject* place(float x, float y, float radius, int32_t objectClass = GameObjectClass) {
    TestObject* object = make(1);
    EXPECT_NE(object, nullptr);
    object->type = &types.emplace_back(recorder, radius);
    object->objectClass = objectClass;
    object->position = vector_3d(x, y, 0.0f);
    object->collisionFlag = 1;
    objectList->first()->append(object);
    return object;
  }

  int32_t inLists() const {
    int32_t count = 0;
    for (BaseObject* at = objectList->first()->head; at != nullptr; at = at->next)
      ++count;
    return count;
  }

  Touches recorder;
  std::deque<RecordingType> types;
};

TEST_F(CollisionTest, InitReadsTheBlockAndRefusesAGridWithoutCells) {
  const std::string keys[] = {"ul XGridSize=",           "ul YGridSize=8\r\n",
                              "ul GridRadius=",          "ul MaxObjects=500\r\n",
                              "ul MaxCollisions=64\r\n", "ul MaxPending=3\r\n",
                              "f WarningDist=900.0\r\n", "f AlertTime=2.0\r\n",
                              "ul NumAlerts=16\r\n",     "ul CollisionHeapSize=100\r\n"};
  const auto text = [&](const std::string& grid, const std::string& radius, int32_t leaveOut) {
    std::string out;
    for (int32_t i = 0; i < 10; ++i) {
      if (i == leaveOut)
        continue;
      out += i == 0 ? keys[0] + grid + "\r\n" : i == 2 ? keys[2] + radius + "\r\n" : keys[i];
    }
    return blockText(out);
  };
  struct Case {
    const char* what;
    std::string text;
    bool ok;
    int32_t code; // when not ok and not a reader's code (0: any non-zero)
  };
  const Case cases[] = {
      {"a whole block", text("8", "50", -1), true, 0},
      {"no cells", text("0", "50", -1), false, collisionBadGrid},
      {"cells of no size", text("8", "0", -1), false, collisionBadGrid},
      {"a grid too large to allocate", text("100000", "50", -1), false, collisionBadGrid},
      {"AlertTime missing", text("8", "50", 7), false, 0},
      {"CollisionHeapSize missing", text("8", "50", 9), false, 0},
  };
  for (const Case& c : cases) {
    const auto path = folder.writeText("collide.ovt", c.text);
    VarEzaFile file;
    ASSERT_EQ(file.open(path.c_str()), 0) << c.what;
    const int32_t result = collisionSystem->init(&file);
    if (c.ok) {
      EXPECT_EQ(result, 0) << c.what;
      ASSERT_NE(collisionSystem->grid, nullptr);
      EXPECT_EQ(CollisionSystem::xGridSize, 8u);
      EXPECT_EQ(CollisionSystem::gridRadius, 50u);
      EXPECT_EQ(collisionSystem->maxPending, 3u);
      // The offsets centre the grid on the world origin.
      EXPECT_EQ(collisionSystem->grid->xOffset, 50 * 9 / 2);
      EXPECT_EQ(collisionSystem->grid->xExtent, 400);
      ASSERT_NE(globalCollisionAlert, nullptr);
      EXPECT_EQ(globalCollisionAlert->capacity, 16u);
      EXPECT_EQ(staticCollisionHook != nullptr, true);
    } else if (c.code != 0) {
      EXPECT_EQ(result, c.code) << c.what;
    } else {
      EXPECT_NE(result, 0) << c.what;
    }
  }
  collisionSystem->destroy();
  EXPECT_EQ(globalCollisionAlert, nullptr);
  EXPECT_EQ(CollisionSystem::collisionHeap, nullptr);
  EXPECT_EQ(staticCollisionHook, nullptr);
}

TEST_F(CollisionTest, PlacesByRadiusAndClampsIntoTheBorderCells) {
  ASSERT_EQ(collisionSystem->init(4, 10, 8, 0.0f, 4), 0);
  CollisionGrid& grid = *collisionSystem->grid;
  grid.clear();
  // The grid covers -25 .. 15 on both axes (offset 25, extent 40).
  TestObject* inCell = place(-20.0f, -20.0f, 10.0f); // radius equal to the cell: a cell
  TestObject* large = place(0.0f, 0.0f, 10.5f);      // larger: the large-object list
  TestObject* far = place(1.0e6f, -1.0e6f, 1.0f);    // clamped to column 3, row 0
  TestObject* lost = place(NAN, NAN, 1.0f);          // no position at all: the first cell
  TestObject* flagless = place(0.0f, 0.0f, 1.0f);
  flagless->collisionFlag = 0;
  for (TestObject* object : {inCell, large, far, lost, flagless})
    EXPECT_EQ(grid.add(object), 0);
  EXPECT_EQ(grid.nodesUsed, 4u);
  ASSERT_NE(grid.largeObjects, -1);
  EXPECT_EQ(grid.pool[grid.largeObjects].object, large);
  EXPECT_EQ(grid.pool[grid.largeObjects].next, -1);
  EXPECT_EQ(grid.cellOf(-20.0f, -20.0f), 0u);
  EXPECT_EQ(grid.cellOf(1.0e6f, -1.0e6f), 3u);
  EXPECT_EQ(grid.cellOf(-1.0e6f, 1.0e6f), 12u);
  ASSERT_NE(grid.cells[3], -1);
  EXPECT_EQ(grid.pool[grid.cells[3]].object, far);
  // Cell 0 holds the lost object on top of the first one.
  ASSERT_NE(grid.cells[0], -1);
  EXPECT_EQ(grid.pool[grid.cells[0]].object, lost);
  EXPECT_EQ(grid.pool[grid.pool[grid.cells[0]].next].object, inCell);
  EXPECT_EQ(grid.add(16u, inCell), collisionBadCell);
}

TEST_F(CollisionTest, FindsThePairsAcrossEveryNeighbouringCorner) {
  ASSERT_EQ(collisionSystem->init(4, 10, 8, 0.0f, 4), 0);
  // Each pair straddles the corner between two cells, diagonal both ways.
  place(-14.5f, -15.5f, 1.0f); // column 1, row 0
  place(-15.5f, -14.5f, 1.0f); // column 0, row 1
  place(-5.5f, -5.5f, 1.0f);   // column 1, row 1
  place(-4.5f, -4.5f, 1.0f);   // column 2, row 2
  ASSERT_EQ(collisionSystem->checkObjects(), 0);
  EXPECT_EQ(recorder.touches.size(), 2u);
  for (const auto& [pair, count] : recorder.touches)
    EXPECT_EQ(count, 2) << pair.first << " " << pair.second;
}

TEST_F(CollisionTest, FindsWhatAnAllPairsReferenceFindsOnRandomLayouts) {
  struct Layout {
    uint32_t columns;
    uint32_t cell;
    int32_t objects;
    float spread;    // positions within +-spread (the grid covers about +-columns x cell / 2)
    float maxRadius; // radii 0.2 .. maxRadius
  };
  const Layout layouts[] = {
      {8, 50, 300, 250.0f, 20.0f},  // small objects inside the grid
      {8, 50, 300, 250.0f, 70.0f},  // radii up to and past the cell
      {4, 10, 200, 60.0f, 10.0f},   // many objects outside, clamped to the border
      {1, 100, 60, 200.0f, 30.0f},  // one cell
      {16, 20, 1500, 180.0f, 3.0f}, // more objects than the pool starts with
  };
  const int32_t classes[] = {GameObjectClass, BigGameObjectClass, TurretClass,   GateClass,
                             TrainCarClass,   ExplosionClass,     BuildingClass, TreeClass};
  std::mt19937 random(25);
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.objects);
    ASSERT_EQ(collisionSystem->init(layout.columns, layout.cell, 8, 0.0f, 4), 0);
    std::uniform_real_distribution<float> where(-layout.spread, layout.spread);
    std::uniform_real_distribution<float> size(0.2f, layout.maxRadius);
    std::uniform_int_distribution<size_t> kind(0, std::size(classes) - 1);
    std::vector<TestObject*> objects;
    for (int32_t i = 0; i < layout.objects; ++i)
      objects.push_back(place(where(random), where(random), size(random), classes[kind(random)]));

    std::set<Pair> expected;
    for (size_t i = 0; i < objects.size(); ++i) {
      for (size_t j = i + 1; j < objects.size(); ++j) {
        TestObject* a = objects[i];
        TestObject* b = objects[j];
        if (skipped(a->objectClass, b->objectClass))
          continue;
        const float reach = a->getExtentRadius() + b->getExtentRadius();
        const float dx = b->position.x - a->position.x;
        const float dy = b->position.y - a->position.y;
        if (reach * reach > dx * dx + dy * dy)
          expected.insert(pairOf(a, b));
      }
    }
    recorder.touches.clear();
    ASSERT_EQ(collisionSystem->checkObjects(), 0);
    std::set<Pair> found;
    for (const auto& [pair, count] : recorder.touches) {
      EXPECT_EQ(count, 2) << "pair tested more than once";
      found.insert(pair);
    }
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(found, expected);
    EXPECT_GE(collisionSystem->grid->capacity, static_cast<uint32_t>(layout.objects));
    objectList->first()->destroy();
  }
}

TEST_F(CollisionTest, AnObjectDestroyedInThePassTakesNoFurtherPart) {
  ASSERT_EQ(collisionSystem->init(4, 10, 8, 0.0f, 4), 0);
  // Three touching fragile objects in one cell: the first pair tested destroys both, so the
  // third touches nothing more and survives.
  TestObject* trio[3] = {place(10.0f, 10.0f, 2.0f), place(11.0f, 10.0f, 2.0f),
                         place(10.5f, 11.0f, 2.0f)};
  recorder.fragile = {trio[0]->id, trio[1]->id, trio[2]->id};
  // A type that removes what it touches itself, while handling the touch.
  TestObject* killer = place(-18.0f, -20.0f, 1.0f);
  TestObject* victim = place(-20.0f, -20.0f, 1.5f);
  recorder.victim = victim;
  const uint32_t ids[3] = {trio[0]->id, trio[1]->id, trio[2]->id};
  TestObject::destroyed = 0;
  ASSERT_EQ(collisionSystem->checkObjects(), 0);

  EXPECT_EQ(recorder.destructions.size(), 2u);
  for (const auto& [id, count] : recorder.destructions)
    EXPECT_EQ(count, 1) << id;
  EXPECT_EQ(TestObject::destroyed, 3);
  EXPECT_EQ(inLists(), 2);
  EXPECT_TRUE(objectList->first()->contains(killer));
  const uint32_t* survivor =
      std::find_if(ids, ids + 3, [&](uint32_t id) { return recorder.destructions.count(id) == 0; });
  ASSERT_NE(survivor, ids + 3);
  // The survivor was never paired with the objects destroyed before it was reached.
  for (const auto& [pair, count] : recorder.touches) {
    if (pair.first == *survivor || pair.second == *survivor) {
      EXPECT_EQ(count, 2);
    }
  }
  recorder.touches.clear();
  ASSERT_EQ(collisionSystem->checkObjects(), 0);
  EXPECT_TRUE(recorder.touches.empty());
}

TEST_F(CollisionTest, NearMissesAreRecordedForUnitsOnCollisionCourse) {
  ASSERT_EQ(collisionSystem->init(4, 10, 8, 1.0e6f, 2), 0);
  TestObject* a = place(0.0f, 0.0f, 2.0f, GroundVehicleClass);
  TestObject* b = place(100.0f, 0.0f, 2.0f, GroundVehicleClass);
  // Without movement the closest approach lies beyond any stop: no alert.
  EXPECT_EQ(collisionSystem->checkCollisionAlerts(a, b, 1), -1.0f);
  TestObject* building = place(1.0f, 0.0f, 2.0f, BuildingClass);
  EXPECT_EQ(collisionSystem->checkCollisionAlerts(a, building, 1), -1.0f);
  EXPECT_EQ(globalCollisionAlert->count, 0u);
  ASSERT_EQ(globalCollisionAlert->addRecord(a, b, 1.0f, 2.0f), 0);
  ASSERT_EQ(globalCollisionAlert->addRecord(building, a, 1.0f, 2.0f), 0);
  EXPECT_EQ(globalCollisionAlert->addRecord(a, b, 1.0f, 2.0f), collisionAlertsFull);
  CollisionAlertRecord* first = globalCollisionAlert->findAlert(a, nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(globalCollisionAlert->findAlert(a, first), first + 1);
  EXPECT_EQ(globalCollisionAlert->findAlert(b, first), nullptr);
  // Each pass starts with an empty table.
  ASSERT_EQ(collisionSystem->checkObjects(), 0);
  EXPECT_EQ(globalCollisionAlert->count, 0u);
}

class StaticCollisionTest : public MoverTest {
protected:
  void TearDown() override {
    delete collisionSystem;
    collisionSystem = nullptr;
    MoverTest::TearDown();
  }
};

TEST_F(StaticCollisionTest, AUnitOnOpenGroundPassesBuildingsButNotTrees) {
  startOpenMap();
  collisionSystem = new CollisionSystem;
  ASSERT_EQ(collisionSystem->init(8, 100, 8, 0.0f, 4), 0);
  Touches recorder;
  RecordingType type(recorder, 5.0f);
  TestMover* unit = makeMover(BattleVornClass);
  unit->type = &type;
  unit->position = vector_3d(10.0f, 10.0f, 0.0f);
  _ObjectPosition record;
  GameMap->worldToMapPos(unit->position, record.tileRow, record.tileCol, record.cellRow,
                         record.cellCol);
  unit->setObjPosition(&record);

  struct Case {
    const char* what;
    int32_t otherClass;
    float distance;
    bool passable;
    int32_t collides;
  };
  const Case cases[] = {
      {"a building beside a unit on open ground", BuildingClass, 6.0f, true, 0},
      {"a tree beside it", TreeClass, 6.0f, true, 1},
      {"a wall beside it", MiscTerrainObjectClass, 6.0f, true, 1},
      {"a building beside a unit on a closed cell", BuildingClass, 6.0f, false, 1},
      {"a tree out of reach", TreeClass, 10.5f, true, 0},
  };
  for (const Case& c : cases) {
    GameMap->tileAt(record.tileRow, record.tileCol)
        ->setPassable(record.cellRow * mapCellDim + record.cellCol, c.passable ? 1 : 0);
    TestObject other;
    other.type = &type;
    other.objectClass = c.otherClass;
    other.position = unit->position + vector_3d(c.distance, 0.0f, 0.0f);
    recorder.touches.clear();
    EXPECT_EQ(detectStaticCollision(unit, &other), c.collides) << c.what;
    EXPECT_EQ(static_cast<int32_t>(recorder.touches.size()), c.collides) << c.what;
  }
  unit->setObjPosition(nullptr);
}

TEST_F(StaticCollisionTest, GroundUnitsCollideByMapCellNotByDistance) {
  startOpenMap();
  collisionSystem = new CollisionSystem;
  ASSERT_EQ(collisionSystem->init(8, 100, 8, 0.0f, 4), 0);
  Touches recorder;
  RecordingType type(recorder, 0.1f);
  TestMover* a = makeMover(BattleVornClass);
  TestMover* b = makeMover(GroundVehicleClass);
  _ObjectPosition records[2];
  TestMover* units[2] = {a, b};
  for (int32_t i = 0; i < 2; ++i) {
    units[i]->type = &type;
    units[i]->setObjPosition(&records[i]);
  }
  // The same cell, circles apart: they collide; a neighbouring cell: they do not.
  vector_3d cellCentre;
  mapTileCellToWorldPos(100, 100, 1, 0, cellCentre);
  a->position = cellCentre + vector_3d(-HalfMapCell * 0.8f, 0.0f, 0.0f);
  b->position = cellCentre + vector_3d(HalfMapCell * 0.8f, 0.0f, 0.0f);
  for (int32_t step = 0; step < 2; ++step) {
    for (int32_t i = 0; i < 2; ++i)
      GameMap->worldToMapPos(units[i]->position, records[i].tileRow, records[i].tileCol,
                             records[i].cellRow, records[i].cellCol);
    recorder.touches.clear();
    collisionSystem->detectCollision(a, b);
    EXPECT_EQ(recorder.touches.size(), step == 0 ? 1u : 0u) << step;
    b->position = b->position + vector_3d(HalfMapCell * 2.0f, 0.0f, 0.0f);
  }
  for (TestMover* unit : units)
    unit->setObjPosition(nullptr);
}

} // namespace
} // namespace worldtest
