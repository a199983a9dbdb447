/*
 * Finds pairs of game objects that touch and lets their types react. A pass in checkObjects
 * empties the grid, files the objects of the first three lists by position, runs their static
 * collision handling, and then has createGrid hand nearby pairs to detectCollision. Overlapping
 * pairs go on through checkExtents to the types' handlers, while ground units on converging
 * courses leave records in the alert table, which stay readable until the next pass. The grid
 * lives in a heap of the system, so init and destroy must keep their order.
 */
#include "world/CollisionSystem.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "core/Failure.h"
#include "core/Heaps.h"
#include "core/UserHeap.h"
#include "core/VarEzaFile.h"
#include "world/GameObject.h"
#include "world/Mover.h"
#include "world/ObjectMap.h"
#include "world/ObjectQueue.h"
#include "world/ObjectType.h"
#include "world/ScenarioMap.h"
#include "world/StaticCollision.h"
#include "world/WorldState.h"

CollisionSystem* collisionSystem = nullptr;
GlobalCollisionAlert* globalCollisionAlert = nullptr;

uint32_t CollisionSystem::xGridSize = 0;
uint32_t CollisionSystem::yGridSize = 0;
uint32_t CollisionSystem::gridRadius = 0;
uint32_t CollisionSystem::maxObjects = 0;
uint32_t CollisionSystem::maxCollisions = 0;
float CollisionSystem::warningDist = 0.0f;
float CollisionSystem::alertTime = 0.0f;
UserHeap* CollisionSystem::collisionHeap = nullptr;

namespace {

// A record of the collision buffer: nothing reads it, but its room is kept as the block asks.
constexpr uint32_t collisionRecordSize = 16;
// The largest grid side accepted: its cell heads stay far below the address space.
constexpr uint32_t largestGridSide = 4096;
// Room the heap keeps per block for its own tags and alignment.
constexpr uint64_t heapBlockSlack = 64;

// The hook takes a plain function, so this one forwards to the current system; without a system it
// answers 0, no touch.
int32_t routeStaticCollision(GameObject* object, GameObject* other) {
  return collisionSystem != nullptr ? collisionSystem->detectStaticCollision(object, other) : 0;
}

float clampToGrid(float value, int32_t extent) {
  // NaN lands in the first cell like any value below the grid.
  if (!(value >= 0.0f))
    return 0.0f;
  // With an extent of 1000, a value of 1200 becomes 999 and so stays in the last cell after the
  // division by the cell size.
  const float last = static_cast<float>(extent - 1);
  return value > last ? last : value;
}

bool skippedPair(int32_t a, int32_t b) {
  const auto isTurretOrGate = [](int32_t c) { return c == TurretClass || c == GateClass; };
  // A turret against a gate is skipped too, not just two of a kind; train cars and explosions are
  // skipped only among themselves.
  if (isTurretOrGate(a) && isTurretOrGate(b))
    return true;
  return a == b && (a == TrainCarClass || a == ExplosionClass);
}

} // namespace

// ---- The alert table

int32_t GlobalCollisionAlert::init(uint32_t numAlerts) {
  destroy();
  if (numAlerts > 0) {
    records = static_cast<CollisionAlertRecord*>(
        systemMalloc(static_cast<size_t>(numAlerts) * sizeof(CollisionAlertRecord)));
    if (records == nullptr)
      return collisionNoAlerts;
  }
  // purgeRecords runs up to the capacity and gives the raw memory its first values, so the
  // capacity must be set before it. With no alerts asked for, the table stays null and addRecord
  // always reports it full.
  capacity = numAlerts;
  purgeRecords();
  return 0;
}

int32_t GlobalCollisionAlert::addRecord(GameObject* first, GameObject* second, float separation,
                                        float time) {
  if (count >= capacity)
    return collisionAlertsFull;
  records[count++] = CollisionAlertRecord{first, second, separation, time};
  return 0;
}

void GlobalCollisionAlert::purgeRecords() {
  // The whole capacity is reset, not just the used part, because init relies on this loop for
  // fresh memory.
  for (uint32_t i = 0; i < capacity; ++i)
    records[i] = CollisionAlertRecord{};
  count = 0;
}

void GlobalCollisionAlert::destroy() {
  systemFree(records);
  records = nullptr;
  capacity = 0;
  count = 0;
}

CollisionAlertRecord* GlobalCollisionAlert::findAlert(GameObject* object,
                                                      CollisionAlertRecord* after) {
  // Null starts at the first record. Passing the previous result goes on behind it, so repeated
  // calls walk through all alerts of an object: after record 2 the search resumes at 3.
  uint32_t i = 0;
  if (after != nullptr) {
    // A pointer outside the used records ends the walk; this catches one kept across a purge, when
    // the count is back at 0.
    if (after < records || after >= records + count)
      return nullptr;
    i = static_cast<uint32_t>(after - records) + 1;
  }
  for (; i < count; ++i)
    if (records[i].first == object || records[i].second == object)
      return &records[i];
  return nullptr;
}

// ---- The grid

int32_t CollisionGrid::init(UserHeap* from, uint32_t side, uint32_t size) {
  // Must come before the heap is replaced: destroy gives the old blocks back to the heap they came
  // from.
  destroy();
  heap = from;
  columns = side;
  rows = side;
  cellSize = size;
  const uint64_t cellCount = static_cast<uint64_t>(side) * side;
  cells = static_cast<int32_t*>(heap->malloc(static_cast<uint32_t>(cellCount * sizeof(int32_t))));
  if (cells == nullptr)
    return collisionNoCells;
  pool = static_cast<CollisionNode*>(heap->malloc(collisionPoolStart * sizeof(CollisionNode)));
  if (pool == nullptr)
    return collisionNoNodes;
  capacity = collisionPoolStart;
  // Half of side + 1 cells: with 10 cells of 100 the offset is 550, so x = 0 falls in the middle
  // of column 5 and the columns span -550 to 450.
  xOffset = static_cast<int32_t>(static_cast<uint64_t>(size) * (side + 1) / 2);
  yOffset = xOffset;
  xExtent = static_cast<int32_t>(static_cast<uint64_t>(side) * size);
  yExtent = xExtent;
  // clear does nothing until ready is set. A failed allocation above leaves it false, and add then
  // refuses objects.
  ready = true;
  clear();
  return 0;
}

void CollisionGrid::clear() {
  if (!ready)
    return;
  // -1 ends a chain, so this empties the cells. The nodes themselves need no wiping, as nodesUsed
  // = 0 lets them be overwritten.
  for (uint32_t i = 0; i < columns * rows; ++i)
    cells[i] = -1;
  nodesUsed = 0;
  largeObjects = -1;
  largestCellRadius = 0.0f;
}

bool CollisionGrid::growPool() {
  // The collision heap is sized once; a busier frame takes a larger pool from the system heap
  // and keeps it for the rest of the mission.
  const uint64_t larger = static_cast<uint64_t>(capacity) * 2;
  if (larger > 0x7FFFFFFFu / sizeof(CollisionNode))
    return false;
  auto* grown = static_cast<CollisionNode*>(systemMalloc(larger * sizeof(CollisionNode)));
  if (grown == nullptr)
    return false;
  // Nodes link by index, not by address, so the chains and cell heads stay valid in the copy.
  std::memcpy(static_cast<void*>(grown), pool, nodesUsed * sizeof(CollisionNode));
  // The first pool belongs to the collision heap and later ones to the system heap; poolGrown
  // tells which of the two must free it.
  if (poolGrown)
    systemFree(pool);
  else
    heap->free(pool);
  pool = grown;
  poolGrown = true;
  capacity = static_cast<uint32_t>(larger);
  return true;
}

int32_t CollisionGrid::add(uint32_t cell, GameObject* object) {
  if (cell >= columns * rows)
    return collisionBadCell;
  if (nodesUsed >= capacity && !growPool())
    return collisionPoolFull;
  // The new node goes in front of the chain: with head 4 and nodesUsed 9, node 9 gets next 4 and
  // the cell's head becomes 9. The pool must have room before this, as growing it moves the nodes.
  pool[nodesUsed] = CollisionNode{object, cells[cell]};
  cells[cell] = static_cast<int32_t>(nodesUsed++);
  return 0;
}

uint32_t CollisionGrid::cellOf(float x, float y) const {
  // Positions off the map land in the edge cells, so objects out there are still tested.
  const float cx = clampToGrid(x + static_cast<float>(xOffset), xExtent);
  const float cy = clampToGrid(y + static_cast<float>(yOffset), yExtent);
  uint32_t column = static_cast<uint32_t>(cx) / cellSize;
  uint32_t row = static_cast<uint32_t>(cy) / cellSize;
  // Large extents lose their low bits as floats. With 4 columns of 4194305 the extent is 16777220,
  // and its last value 16777219 rounds up to 16777220, which would give column 4, one past the
  // end.
  if (column >= columns)
    column = columns - 1;
  if (row >= rows)
    row = rows - 1;
  return column + row * columns;
}

int32_t CollisionGrid::add(GameObject* object) {
  if (object == nullptr || object->collisionFlag == 0)
    return 0;
  if (!ready)
    return collisionNoCells;
  const float radius = object->getExtentRadius();
  // An object wider than the neighbourhood scan can cover goes on a separate list that is tested
  // against all cells. It must not raise largestCellRadius, which sets how far that scan reaches.
  if (radius > static_cast<float>(cellSize)) {
    if (nodesUsed >= capacity && !growPool())
      return collisionPoolFull;
    pool[nodesUsed] = CollisionNode{object, largeObjects};
    largeObjects = static_cast<int32_t>(nodesUsed++);
    return 0;
  }
  if (radius > largestCellRadius)
    largestCellRadius = radius;
  return add(cellOf(object->position.x, object->position.y), object);
}

void CollisionGrid::checkGrid(CollisionSystem* system, GameObject* object, int32_t chain) {
  for (int32_t at = chain; at != -1; at = pool[at].next) {
    // Asked again at each step, since the touch just handled may have removed the object itself; a
    // removed partner only skips its own step.
    if (CollisionSystem::gone(object))
      return;
    GameObject* other = pool[at].object;
    if (CollisionSystem::gone(other) || skippedPair(object->objectClass, other->objectClass))
      continue;
    system->detectCollision(object, other);
  }
}

void CollisionGrid::createGrid(CollisionSystem* system) {
  if (!ready)
    return;
  // Large objects meet just those behind them in the list, so a pair comes up once. Their pairs
  // with cell objects follow in the loop below.
  for (int32_t at = largeObjects; at != -1; at = pool[at].next)
    checkGrid(system, pool[at].object, pool[at].next);
  // Two objects in cells k columns (or rows) apart are more than k - 1 cells apart, so a pair
  // can touch across one cell only when the radii of the cell objects allow it: the scan
  // reaches two cells then, else one.
  const int32_t reach = 2.0f * largestCellRadius > static_cast<float>(cellSize) ? 2 : 1;
  // Cells outside the grid read as empty chains, which lets the scan run over the edges without
  // tests of its own.
  const auto cellHead = [&](int32_t row, int32_t column) {
    if (row < 0 || column < 0 || row >= static_cast<int32_t>(rows) ||
        column >= static_cast<int32_t>(columns))
      return -1;
    return cells[column + row * static_cast<int32_t>(columns)];
  };
  for (int32_t row = 0; row < static_cast<int32_t>(rows); ++row) {
    for (int32_t column = 0; column < static_cast<int32_t>(columns); ++column) {
      for (int32_t at = cellHead(row, column); at != -1; at = pool[at].next) {
        GameObject* object = pool[at].object;
        // Objects removed earlier in the pass keep their nodes, so they have to be skipped here.
        if (CollisionSystem::gone(object))
          continue;
        checkGrid(system, object, largeObjects);
        // Starts behind the object in its own chain, so that it never meets itself and a pair in
        // one cell is tested once.
        checkGrid(system, object, pool[at].next);
        // The forward half of the neighbourhood: the rest of this row, then the rows below
        // from `reach` columns to the left (so no pair across a corner is left out).
        for (int32_t dc = 1; dc <= reach; ++dc)
          checkGrid(system, object, cellHead(row, column + dc));
        // Rows above have already tested this cell from their side. A reach of 1 thus looks at 4
        // neighbouring cells, a reach of 2 at 12.
        for (int32_t dr = 1; dr <= reach; ++dr)
          for (int32_t dc = -reach; dc <= reach; ++dc)
            checkGrid(system, object, cellHead(row + dr, column + dc));
      }
    }
  }
}

void CollisionGrid::destroy() {
  // The same choice of heap as in growPool. The collision heap must still exist here unless
  // nothing was taken from it.
  if (poolGrown)
    systemFree(pool);
  else if (heap != nullptr && pool != nullptr)
    heap->free(pool);
  if (heap != nullptr && cells != nullptr)
    heap->free(cells);
  // Cleared pointers and flags make a second destroy harmless, which init counts on when it calls
  // destroy first.
  pool = nullptr;
  cells = nullptr;
  poolGrown = false;
  ready = false;
  capacity = 0;
  nodesUsed = 0;
  largeObjects = -1;
}

// ---- The system

void* CollisionSystem::operator new(size_t size) noexcept { return systemMalloc(size); }

void CollisionSystem::operator delete(void* block) noexcept { systemFree(block); }

int32_t CollisionSystem::init(VarEzaFile* file) {
  if (file == nullptr)
    return collisionBadGrid;
  int32_t result = file->seekBlock("CollisionSystem");
  if (result != 0)
    return result;
  uint32_t xGrid = 0;
  uint32_t yGrid = 0;
  uint32_t radius = 0;
  uint32_t objects = 0;
  uint32_t collisions = 0;
  uint32_t pending = 0;
  float warning = 0.0f;
  float alert = 0.0f;
  uint32_t alerts = 0;
  uint32_t heapSize = 0;
  // The chain stops at the first failed read and returns its code; the values sit in locals until
  // then, so a bad block leaves the running system as it was.
  if ((result = file->readIdULong("XGridSize", xGrid)) != 0 ||
      (result = file->readIdULong("YGridSize", yGrid)) != 0 ||
      (result = file->readIdULong("GridRadius", radius)) != 0 ||
      (result = file->readIdULong("MaxObjects", objects)) != 0 ||
      (result = file->readIdULong("MaxCollisions", collisions)) != 0 ||
      (result = file->readIdULong("MaxPending", pending)) != 0 ||
      (result = file->readIdFloat("WarningDist", warning)) != 0 ||
      (result = file->readIdFloat("AlertTime", alert)) != 0 ||
      (result = file->readIdULong("NumAlerts", alerts)) != 0 ||
      (result = file->readIdULong("CollisionHeapSize", heapSize)) != 0)
    return result;
  yGridSize = yGrid;
  alertTime = alert;
  // The grid is square, with XGridSize for both sides, and the heap's size is worked out from the
  // counts rather than taken from the block.
  result = init(xGrid, radius, collisions, warning, alerts);
  maxPending = pending;
  return result;
}

int32_t CollisionSystem::init(uint32_t xGrid, uint32_t radius, uint32_t collisions, float warning,
                              uint32_t alerts) {
  destroy();
  // These limits keep the 32-bit sums in range: side times cell size must fit the int32_t extents,
  // 1048576 records take 16 MB, and 4096 x 4096 cell heads take 64 MB.
  if (xGrid == 0 || radius == 0 || xGrid > largestGridSide ||
      static_cast<uint64_t>(xGrid) * radius > 0x7FFFFFFFu || collisions > 0x100000u)
    return collisionBadGrid;
  xGridSize = xGrid;
  gridRadius = radius;
  maxObjects = collisionPoolStart;
  maxCollisions = collisions;
  warningDist = warning;

  // The heap holds the record buffer, the cell heads and the first node pool.
  const uint64_t bytes = static_cast<uint64_t>(collisions) * collisionRecordSize +
                         static_cast<uint64_t>(xGrid) * xGrid * sizeof(int32_t) +
                         static_cast<uint64_t>(collisionPoolStart) * sizeof(CollisionNode) +
                         4 * heapBlockSlack + 4096;
  // A failure from here on returns with the parts made so far still in place; destroy takes them
  // down, and the next init calls it first.
  collisionHeap = new (std::nothrow) UserHeap;
  if (collisionHeap == nullptr)
    return collisionNoHeap;
  int32_t result = collisionHeap->init(static_cast<uint32_t>(bytes), "CollisionHeap");
  if (result != 0)
    return result;
  if (collisions > 0) {
    collisionBuffer =
        static_cast<uint8_t*>(collisionHeap->malloc(collisions * collisionRecordSize));
    if (collisionBuffer == nullptr)
      return collisionNoBuffer;
    std::memset(collisionBuffer, 0, collisions * collisionRecordSize);
  }
  grid = new (std::nothrow) CollisionGrid;
  if (grid == nullptr)
    return collisionNoGrid;
  if ((result = grid->init(collisionHeap, xGrid, radius)) != 0)
    return result;
  bufferWords[0] = bufferWords[1] = 0;
  bufferHead = nullptr;
  globalCollisionAlert = new (std::nothrow) GlobalCollisionAlert;
  if (globalCollisionAlert == nullptr)
    return collisionNoAlerts;
  // Set once the grid and the heap stand, so static touches are not routed to a half-built system.
  staticCollisionHook = routeStaticCollision;
  return globalCollisionAlert->init(alerts);
}

// During a pass a removed object is still in memory, so its flag can be read; null counts as gone
// too.
bool CollisionSystem::gone(const GameObject* object) {
  return object == nullptr || object->leaving;
}

int32_t CollisionSystem::checkObjects() {
  if (grid == nullptr || !grid->ready)
    return collisionNoCells;
  // The nodes still hold plain pointers from the last pass, whose objects may have been deleted
  // since, so they are dropped before anything else happens.
  grid->clear();
  if (globalCollisionAlert != nullptr)
    globalCollisionAlert->purgeRecords();
  if (collisionBuffer != nullptr)
    std::memset(collisionBuffer, 0, maxCollisions * collisionRecordSize);
  bufferWords[0] = bufferWords[1] = 0;
  bufferHead = nullptr;

  // Inside the pass nothing is freed: whatever leaves (destroyed here or by a type's own
  // handling of the touch) is marked, skipped by the rest of the pass, and deleted at its end.
  if (objectList != nullptr)
    objectList->beginPass();
  int32_t result = 0;
  ObjectQueueNode* list = objectList != nullptr ? objectList->first() : nullptr;
  for (int32_t n = 0; n < 3 && list != nullptr; ++n, list = list->next) {
    for (BaseObject* base = list->head; base != nullptr; base = base->next) {
      if (base->getObjectType() == nullptr || base->leaving)
        continue;
      // The cast is unchecked: whatever has a type in these three lists must be a GameObject.
      auto* object = static_cast<GameObject*>(base);
      if ((result = grid->add(object)) != 0) {
        // The pool only fails to grow when memory is gone: the frame's pairs are tested with
        // what was placed.
        std::fprintf(stderr, "collision pass: object %d left out (0x%08X)\n",
                     static_cast<int>(object->partId), static_cast<unsigned>(result));
        // An object left out also misses its static collision handling this time.
        continue;
      }
      // The object is already in the grid here; if this call removes it, the gone tests in
      // createGrid pass over its node.
      object->handleStaticCollision();
    }
  }
  grid->createGrid(this);
  if (objectList != nullptr)
    objectList->endPass();
  return result;
}

void CollisionSystem::detectCollision(GameObject* a, GameObject* b) {
  if (gone(a) || gone(b))
    return;
  // Two objects with classes below ExplosionClass are compared by map place, not by distance: they
  // touch only in the same block, vertex and cell, and never raise an alert.
  if (a->objectClass < ExplosionClass && b->objectClass < ExplosionClass) {
    int32_t blockA = -1;
    int32_t vertexA = -1;
    int32_t blockB = -1;
    int32_t vertexB = -1;
    a->getBlockAndVertexNumber(blockA, vertexA);
    b->getBlockAndVertexNumber(blockB, vertexB);
    if (blockA != blockB || vertexA != vertexB)
      return;
    _ObjectPosition* at = a->getObjPosition();
    _ObjectPosition* bt = b->getObjPosition();
    // An object without a map position touches nothing on this path.
    if (at != nullptr && bt != nullptr && at->cellRow == bt->cellRow && at->cellCol == bt->cellCol)
      checkExtents(a, b, 0);
    return;
  }
  const float reach = a->getExtentRadius() + b->getExtentRadius();
  const float dx = b->position.x - a->position.x;
  const float dy = b->position.y - a->position.y;
  // Squares save the root, and height plays no part. Radii of 30 and 20 touch at 49 apart (2500 >
  // 2401) but not at exactly 50.
  if (reach * reach > dx * dx + dy * dy)
    checkExtents(a, b, 0);
  // The handlers behind checkExtents may have removed either object, so both are asked again
  // before the alert test.
  if (!gone(a) && !gone(b))
    checkCollisionAlerts(a, b, 1);
}

int32_t CollisionSystem::detectStaticCollision(GameObject* object, GameObject* other) {
  if (gone(object) || gone(other))
    return 0;
  const float reach = object->getExtentRadius() + other->getExtentRadius();
  const float dx = other->position.x - object->position.x;
  const float dy = other->position.y - object->position.y;
  // Written as a negated test so that a NaN position counts as no touch.
  if (!(reach * reach > dx * dx + dy * dy))
    return 0;
  // Trees and miscellaneous terrain objects are left out of this exception: a unit within their
  // reach touches them even on passable ground.
  if (isUnitClass(object->objectClass) && other->objectClass != TreeClass &&
      other->objectClass != MiscTerrainObjectClass) {
    // A unit standing on open ground is passing by, not running into the object.
    _ObjectPosition* at = object->getObjPosition();
    if (at != nullptr && GameMap != nullptr) {
      const _MapTile* tile = GameMap->tileAt(at->tileRow, at->tileCol);
      // The cell numbers are checked before they form the index row * mapCellDim + column; a unit
      // with no valid cell is treated as touching.
      if (tile != nullptr && at->cellRow >= 0 && at->cellRow < mapCellDim && at->cellCol >= 0 &&
          at->cellCol < mapCellDim && tile->getPassable(at->cellRow * mapCellDim + at->cellCol))
        return 0;
    }
  }
  checkExtents(object, other, 0);
  // Tells that the extents met and the handlers were called, not that anything was destroyed.
  return 1;
}

int32_t CollisionSystem::checkExtents(GameObject* a, GameObject* b, int32_t) {
  if (gone(a) || gone(b))
    return 0;
  ObjectType* typeA = a->getObjectType();
  ObjectType* typeB = b->getObjectType();
  // Both types get to handle the touch before either object is destroyed; a nonzero answer asks
  // for that object's destruction.
  const int32_t ca = typeA != nullptr ? typeA->handleCollision(a, b) : 0;
  // A type's own handling of the touch may already have removed the other object.
  const int32_t cb = typeB != nullptr && !gone(b) ? typeB->handleCollision(b, a) : 0;
  // A nonzero answer implies that the type exists, so it needs no null test here.
  if (ca != 0 && !gone(a) && typeA->handleDestruction(a, b) != 0)
    removeDestroyed(a);
  // Destroying the first object may have taken the second with it, hence the new test.
  if (cb != 0 && !gone(b) && typeB->handleDestruction(b, a) != 0)
    removeDestroyed(b);
  return 1;
}

void CollisionSystem::removeDestroyed(GameObject* object) {
  // During a pass the list only marks the object, so callers can go on reading it until endPass.
  if (objectList != nullptr)
    objectList->removeObject(object);
}

float CollisionSystem::checkCollisionAlerts(GameObject* a, GameObject* b, int32_t record) {
  const auto isGroundUnit = [](int32_t c) {
    return c == BattleVornClass || c == GroundVehicleClass;
  };
  // A negative result means no alert: -1 for a pair that is not a concern, or the negative time
  // itself for one that is drawing apart.
  if (gone(a) || gone(b) || !isGroundUnit(a->objectClass) || !isGroundUnit(b->objectClass))
    return -1.0f;
  const vector_3d d = b->position - a->position;
  // Two BattleVornClass units of different alignments are not watched; a pair with a ground
  // vehicle in it is, whatever the sides.
  const bool watched = a->getAlignment() == b->getAlignment() ||
                       a->objectClass == GroundVehicleClass || b->objectClass == GroundVehicleClass;
  // warningDist is compared with the squared ground distance, so a value of 10000 reaches 100
  // world units.
  if (!watched || !(d.x * d.x + d.y * d.y < warningDist))
    return -1.0f;
  const vector_3d va = a->getVelocity() * worldUnitsPerMeter;
  const vector_3d vb = b->getVelocity() * worldUnitsPerMeter;
  const vector_3d w = vb - va;
  const float speed2 = w | w;
  // The time of closest approach at constant velocities: with b 100 ahead and closing at 20, d | w
  // is -2000 and speed2 is 400, giving 5 seconds. Equal velocities never close, so they get a huge
  // time instead of a division by zero.
  const float t = speed2 > 0.0f ? -(d | w) / speed2 : 10000000.0f;
  if (t < 0.0f)
    return t;
  float stopA = 0.0f;
  float stopB = 0.0f;
  float unused = 0.0f;
  if (auto* unit = dynamic_cast<Mover*>(a))
    unit->getStopInfo(stopA, unused);
  if (auto* unit = dynamic_cast<Mover*>(b))
    unit->getStopInfo(stopB, unused);
  // No alert if both can stop before they are closest: at t = 5, stop times of 3 and 4 end here,
  // while 3 and 6 go on. An object that is no Mover keeps a stop time of 0.
  if (t > stopA && t > stopB)
    return -1.0f;
  const vector_3d pa = a->position + va * t;
  const vector_3d pb = b->position + vb * t;
  const float sx = pb.x - pa.x;
  const float sy = pb.y - pa.y;
  // Stays squared, both for the test below and in the alert record: 10 apart with a reach of 15
  // gives 100 against 225, an alert.
  const float separation = sx * sx + sy * sy;
  const float reach = a->getExtentRadius() + b->getExtentRadius();
  if (separation >= reach * reach)
    return -1.0f;
  // With record 0 a caller gets the time without adding to the table; a full table drops the
  // record, but the time is still returned.
  if (record != 0 && globalCollisionAlert != nullptr)
    globalCollisionAlert->addRecord(a, b, separation, t);
  return t;
}

void CollisionSystem::destroy() {
  // The hook is cleared only while it is still this system's, so one set by other code survives.
  if (staticCollisionHook == routeStaticCollision)
    staticCollisionHook = nullptr;
  // The grid goes before the heap, because its destroy hands the cells and the first pool back to
  // that heap.
  if (grid != nullptr) {
    grid->destroy();
    delete grid;
    grid = nullptr;
  }
  if (collisionHeap != nullptr) {
    collisionHeap->destroy();
    delete collisionHeap;
    collisionHeap = nullptr;
  }
  // The buffer was a block of the heap and went with it, so only the pointer is left to clear.
  collisionBuffer = nullptr;
  if (globalCollisionAlert != nullptr) {
    delete globalCollisionAlert;
    globalCollisionAlert = nullptr;
  }
}
