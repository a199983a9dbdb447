#pragma once
// The unit kind of the battlefield tests: a Mover whose position is set directly and whose
// kind-filled operations (movement, one-shot requests, record queues, missile weapons) are
// counted or answered from fields. Its type class is registered for testMoverTypeNum; a
// MoverTest starts the objects with a mover type and an ordinary test type.

#include <string>
#include <vector>

#include "WorldFixture.h"
#include "world/Control.h"
#include "world/Mover.h"

namespace worldtest {

// The type number and type id of the test movers in a MoverTest's package.
inline constexpr int32_t testMoverTypeNum = 5;
inline constexpr int32_t testMoverTypeId = 1;
// An ordinary object type of the same package.
inline constexpr int32_t testObjectTypeId = 2;

class TestMover : public Mover {
public:
  int32_t init(ObjectType* type) override;
  ~TestMover() override { ++destroyed; }

  void updateMovement() override { ++movementUpdates; }
  void netUpdateMovement() override { ++netMovementUpdates; }
  void updateDamageTakenRate() override { ++damageRateUpdates; }
  int32_t updateWeaponFireChunks(int32_t queue) override {
    replayedQueues.push_back(queue);
    return 0;
  }
  int32_t updateCriticalHitChunks(int32_t queue) override {
    replayedQueues.push_back(10 + queue);
    return 0;
  }
  int32_t updateRadioChunks(int32_t queue) override {
    replayedQueues.push_back(20 + queue);
    return 0;
  }
  int32_t takeOneShotRequest(int32_t which) override;
  int32_t isWeaponMissile(int32_t index) override;
  const char* getIfaceName() override { return name.c_str(); }
  void destroyBodyLocation(int32_t location) override { destroyedLocations.push_back(location); }
  int32_t canMove() override { return canMoveAnswer; }
  float getJumpRange(int32_t*, int32_t*) override { return jumpRange; }
  // Records each replayed shot: weapon, target, point given, missiles, hit location.
  int32_t handleWeaponFire(int32_t weapon, GameObject* target, vector_3d* point, int32_t hit,
                           float angle, int32_t missiles, int32_t missilesHit, int32_t antiMissiles,
                           int32_t hitLocation) override {
    shots.push_back({weapon, target, point != nullptr, hit, angle, missiles, missilesHit,
                     antiMissiles, hitLocation});
    return 0;
  }

  std::string name = "Test Mover";
  int32_t pendingRequest[2] = {0, 0};
  // Inventory indexes of the weapons that fire missiles.
  std::vector<int32_t> missileWeapons;
  int32_t movementUpdates = 0;
  int32_t netMovementUpdates = 0;
  int32_t damageRateUpdates = 0;
  std::vector<int32_t> replayedQueues;
  std::vector<int32_t> destroyedLocations;
  int32_t canMoveAnswer = 1;
  float jumpRange = 0.0f;
  struct Shot {
    int32_t weapon;
    GameObject* target;
    bool atPoint;
    int32_t hit;
    float angle;
    int32_t missiles;
    int32_t missilesHit;
    int32_t antiMissiles;
    int32_t hitLocation;
  };
  std::vector<Shot> shots;

  static int32_t destroyed;
  // The class number the next test mover takes (a kind's, or the base's).
  static int32_t nextClass;
};

// Reads the common block; its destruction handler counts its calls.
class TestMoverType : public ObjectType {
public:
  int32_t init(File* package, uint32_t size) override;
  BaseObject* createInstance() override { return makeInstance<TestMover>(); }
  int32_t handleDestruction(GameObject* object, GameObject* other) override;

  static int32_t destructions;
};

// Control data with five command bytes and the infantry's jump command.
class TestControlData : public ControlData {
public:
  void reset() override { flagWord &= ~7u; }
  int8_t* commandByte(int32_t n) override { return n >= 0 && n < 5 ? &bytes[n] : nullptr; }
  void setJumpCommand(int32_t on, float value) override {
    jump = on;
    jumpValue = value;
  }

  int8_t bytes[5] = {0, 0, 0, 0, 0};
  int32_t jump = 0;
  float jumpValue = 0.0f;
};

// A multiplayer game for the record tests: the roster is this vector (null entries are empty
// slots) and the server flag is `server`. install() points the world's hooks at it.
struct FakeMultiplayer {
  static std::vector<Mover*> roster;
  static int32_t server;
  static void install();
};

class MoverTest : public WorldTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // A new test mover of a class (not in a list; deleted by TearDown unless a test deleted it
  // through deleteMover first); its position is set directly.
  TestMover* makeMover(int32_t objectClass = MoverClass);
  void deleteMover(TestMover* unit);
  // Lays out a terrain of 240 x 240 tiles of 32 m (no terrain files).
  static void setTerrainSize(int32_t blocksMapSide = 12, int32_t verticesBlockSide = 20,
                             float metersPerVertex = 32.0f);

  // Makes GameMap a map of open ground over the whole terrain (deleted by TearDown).
  static void startOpenMap();

  std::vector<TestMover*> made;
};

} // namespace worldtest
