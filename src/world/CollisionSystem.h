#pragma once
// The frame's collision pass. Objects that collide are spread over a square grid of cells so
// that each is tested only against its own cell and three neighbours (those larger than a cell
// sit on one list tested against everything); each touching pair is handed to both objects'
// types, which decide what the touch does. Moving ground units are also tested for a coming
// near miss, kept in the alert table for the frame. Static collisions (a unit against a
// building or tree, an effect against what lies under it) are proposed by each object's
// handleStaticCollision and tested here.
//
// An object a collision destroys is only marked during the pass (every later test skips it)
// and leaves its list when the pass ends, so nothing the pass still holds is ever freed.
// One instance, `collisionSystem`, lives for a mission. Main thread only.

#include <cstddef>
#include <cstdint>

class GameObject;
class UserHeap;
class VarEzaFile;

// Codes of the collision system.
inline constexpr int32_t collisionNoCells = static_cast<int32_t>(0xCCEF0000u);
inline constexpr int32_t collisionNoNodes = static_cast<int32_t>(0xCCEF0001u);
inline constexpr int32_t collisionPoolFull = static_cast<int32_t>(0xCCEF0002u);
inline constexpr int32_t collisionBadCell = static_cast<int32_t>(0xCCEF0003u);
// XGridSize or GridRadius is 0, or the grid is too large to allocate.
inline constexpr int32_t collisionBadGrid = static_cast<int32_t>(0xCCEF0004u);
inline constexpr int32_t collisionNoHeap = static_cast<int32_t>(0xCCEF0006u);
inline constexpr int32_t collisionNoBuffer = static_cast<int32_t>(0xCCEF0007u);
inline constexpr int32_t collisionNoGrid = static_cast<int32_t>(0xCCEF0009u);
inline constexpr int32_t collisionNoAlerts = static_cast<int32_t>(0xCCEF000Au);
inline constexpr int32_t collisionAlertsFull = static_cast<int32_t>(0xCCEF000Bu);

// The node pool's first size; it doubles whenever a frame needs more.
inline constexpr uint32_t collisionPoolStart = 1200;

// A near miss of two units: the squared separation at the closest approach and when it comes
// (seconds from now).
struct CollisionAlertRecord {
  GameObject* first = nullptr;
  GameObject* second = nullptr;
  float separation = 0.0f;
  float time = 0.0f;
};

class GlobalCollisionAlert {
public:
  GlobalCollisionAlert() = default;
  GlobalCollisionAlert(const GlobalCollisionAlert&) = delete;
  GlobalCollisionAlert& operator=(const GlobalCollisionAlert&) = delete;
  ~GlobalCollisionAlert() { destroy(); }

  // 0, or collisionNoAlerts when the table cannot be allocated.
  int32_t init(uint32_t numAlerts);
  // 0, or collisionAlertsFull (the record is dropped).
  int32_t addRecord(GameObject* first, GameObject* second, float separation, float time);
  void purgeRecords();
  void destroy();
  // The next record after `after` (from the start when null) that names the object, or null.
  CollisionAlertRecord* findAlert(GameObject* object, CollisionAlertRecord* after);

  CollisionAlertRecord* records = nullptr;
  uint32_t capacity = 0;
  uint32_t count = 0;
};

// One object in a cell chain: chains link by pool index (-1 ends one), so the pool can grow
// without invalidating the chains.
struct CollisionNode {
  GameObject* object = nullptr;
  int32_t next = -1;
};

class CollisionSystem;

class CollisionGrid {
public:
  CollisionGrid() = default;
  CollisionGrid(const CollisionGrid&) = delete;
  CollisionGrid& operator=(const CollisionGrid&) = delete;
  ~CollisionGrid() { destroy(); }

  // Allocates the cell heads and the node pool from the heap (collisionNoCells,
  // collisionNoNodes) and computes the offsets and extents.
  int32_t init(UserHeap* heap, uint32_t columns, uint32_t cellSize);
  // Empties every cell, the pool and the large-object list (each frame).
  void clear();
  // Puts an object into a cell: 0, collisionBadCell for a cell beyond the grid, or
  // collisionPoolFull when the pool cannot grow.
  int32_t add(uint32_t cell, GameObject* object);
  // Places an object by its position and extent radius (0 and nothing done when its
  // collision flag is 0).
  int32_t add(GameObject* object);
  // The cell an object at a position falls in (clamped into the grid).
  uint32_t cellOf(float x, float y) const;
  // Runs the pair tests of the frame.
  void createGrid(CollisionSystem* system);
  // Tests one object against a chain (pool index) of nodes.
  void checkGrid(CollisionSystem* system, GameObject* object, int32_t chain);
  void destroy();

  uint32_t columns = 0;
  uint32_t rows = 0;
  uint32_t cellSize = 0;
  uint32_t capacity = 0;
  int32_t largeObjects = -1;
  int32_t* cells = nullptr;
  CollisionNode* pool = nullptr;
  uint32_t nodesUsed = 0;
  bool ready = false;
  int32_t xOffset = 0;
  int32_t yOffset = 0;
  int32_t xExtent = 0;
  int32_t yExtent = 0;
  // The largest extent radius placed in a cell this frame: it decides how far the pair scan
  // reaches.
  float largestCellRadius = 0.0f;

private:
  bool growPool();
  UserHeap* heap = nullptr;
  // Whether the pool was grown out of the collision heap (then it is the system heap's).
  bool poolGrown = false;
};

class CollisionSystem {
public:
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block) noexcept;

  CollisionSystem() = default;
  CollisionSystem(const CollisionSystem&) = delete;
  CollisionSystem& operator=(const CollisionSystem&) = delete;
  ~CollisionSystem() { destroy(); }

  // Reads the block "CollisionSystem" (every key required: the reader's code for a missing
  // one), creates the collision heap sized for the structures, the record buffer, the grid and
  // its arrays, and globalCollisionAlert. 0 or a code above. Also routes the battlefield's
  // static-collision calls here.
  int32_t init(VarEzaFile* file);
  // The same from the values themselves (tools and tests).
  int32_t init(uint32_t xGrid, uint32_t radius, uint32_t collisions, float warning,
               uint32_t alerts);
  // The frame's pass over the first three object lists: 0, or the code that stopped it.
  int32_t checkObjects();
  // One pair from the grid.
  void detectCollision(GameObject* a, GameObject* b);
  // A pair an object's handleStaticCollision proposes: 1 when they collided.
  int32_t detectStaticCollision(GameObject* object, GameObject* other);
  // Lets both types decide, then removes what they destroyed (at the end of the pass).
  int32_t checkExtents(GameObject* a, GameObject* b, int32_t unused);
  // The near-miss test of two units: the time of the closest approach, or -1.
  float checkCollisionAlerts(GameObject* a, GameObject* b, int32_t record);
  void destroy();

  // Whether an object is out of the running pass (destroyed by an earlier collision).
  static bool gone(const GameObject* object);

  static uint32_t xGridSize;
  static uint32_t yGridSize;
  static uint32_t gridRadius;
  static uint32_t maxObjects;
  static uint32_t maxCollisions;
  static float warningDist;
  static float alertTime;
  static UserHeap* collisionHeap;

  CollisionGrid* grid = nullptr;
  // The collision record buffer (16 bytes a record), cleared each frame; nothing reads it.
  uint8_t* collisionBuffer = nullptr;
  uint32_t bufferWords[2] = {0, 0};
  void* bufferHead = nullptr;
  uint32_t maxPending = 0;

private:
  // Takes the object out of its list: at the end of the running pass when there is one.
  void removeDestroyed(GameObject* object);
};

extern CollisionSystem* collisionSystem;
extern GlobalCollisionAlert* globalCollisionAlert;
