// Explosions on the sample types: creation, the one damage frame, the end with the animation,
// the damage to what they touch and the static pass over the map blocks around them.

#include <cstdio>
#include <set>

#include "../../tools/datagen/model/SampleTypes.h"
#include "EffectsFixture.h"
#include "render/Terrain.h"
#include "world/Explosion.h"
#include "world/ObjectQueue.h"
#include "world/ObjectTypeManager.h"
#include "world/StaticCollision.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

// The sample large blast: radius 30, damage 12, a 12-frame animation at 15 frames a second.
constexpr int32_t largeBlast = 652;

using ExplosionTest = EffectsTest;

// A radius of 0 takes both radius and damage from the type, while a positive radius makes both
// arguments count. The type id -1 makes nothing, so just the two later explosions reach the
// default list.
TEST_F(ExplosionTest, CreateExplosionSizesOnlyWithARadius) {
  EXPECT_EQ(CreateExplosion(-1, vector_3d(), 5.0f, 5.0f), nullptr);

  // The 99 is dropped because the radius is 0: the blast keeps the sample's damage of 12.
  GameObject* typed = CreateExplosion(largeBlast, vector_3d(10, 20, 0), 99.0f, 0.0f);
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->objectClass, ExplosionClass);
  EXPECT_FLOAT_EQ(typed->getExtentRadius(), 30.0f);
  EXPECT_FLOAT_EQ(typed->getExplDmg(), 12.0f);
  EXPECT_FLOAT_EQ(typed->position.x, 10.0f);

  GameObject* sized = CreateExplosion(largeBlast, vector_3d(), 7.0f, 3.0f);
  ASSERT_NE(sized, nullptr);
  EXPECT_FLOAT_EQ(sized->getExtentRadius(), 3.0f);
  EXPECT_FLOAT_EQ(sized->getExplDmg(), 7.0f);
  EXPECT_EQ(inDefaultList(ExplosionClass).size(), 2u);
}

// Neither appearance 0 nor the tracer's appearance gives createInstance an animation to play, so
// it returns null. No explosion then refers to the type, and the test can delete it straight away.
TEST_F(ExplosionTest, ATypeWithoutAnAnimatedSpriteMakesNoExplosion) {
  for (const uint32_t appearance : {0u, tracerType}) {
    auto* type = new ExplosionType;
    ASSERT_NE(type, nullptr);
    type->Appearance = static_cast<int32_t>(appearance);
    EXPECT_EQ(type->createInstance(), nullptr) << appearance;
    delete type;
  }
}

// At 15 frames a second the twelfth update reaches 12 / 15 = 0.8 s and returns 0. Its flag is not
// recorded, which leaves 11 entries. The eighth update, index 7, ends at 8 / 15 = 0.533 s and is
// the one with the flag set.
TEST_F(ExplosionTest, DamagesInOneFrameOnlyAndEndsWithItsAnimation) {
  GameObject* explosion = CreateExplosion(largeBlast, vector_3d(), 0.0f, 0.0f);
  ASSERT_NE(explosion, nullptr);
  std::vector<int32_t> flags;
  // The cap of 100 stops the loop if an explosion never ends; the size check below then fails.
  while (explosion->update() != 0 && flags.size() < 100)
    flags.push_back(explosion->collisionFlag);
  // The eighth frame ends 0.533 s after the start; the animation has played at 0.8 s.
  ASSERT_EQ(flags.size(), 11u);
  for (size_t frame = 0; frame < flags.size(); ++frame)
    EXPECT_EQ(flags[frame], frame == 7 ? 1 : 0) << frame;
}

// Calls the type's collision handler directly, so neither the animation's time nor the collision
// flag matters here. Damage to units goes out in whole hits of 5, rounded up: 12 becomes three
// hits, 15 in all. A building takes the exact sum, split at 255: 300 becomes 255 and 45.
TEST_F(ExplosionTest, HitsWhatItTouches) {
  struct Case {
    const char* what;
    int32_t objectClass;
    float damage;
    // Reach is the distance less the target's little extent, compared with the radius of 10: 30 -
    // 20 = 10 still counts, 31 - 20 = 11 does not.
    float distance; // from the explosion, for turrets and gates
    // 0 is single play, 1 a multiplayer client and 2 the server.
    int32_t role;
    std::vector<float> hits;
    bool aimed; // hit locations chosen by the unit
  };
  const Case cases[] = {
      {"a unit takes ceil(12 / 5) hits of 5", BattleVornClass, 12.0f, 0.0f, 0, {5, 5, 5}, true},
      {"a vehicle the same", GroundVehicleClass, 10.0f, 0.0f, 0, {5, 5}, true},
      {"no damage, no hit", MoverClass, 0.0f, 0.0f, 0, {}, true},
      {"a building takes the whole damage", BuildingClass, 12.0f, 0.0f, 0, {12}, false},
      {"over one shot's limit in several hits", BuildingClass, 300.0f, 0.0f, 0, {255, 45}, false},
      {"a turret 30 away with little extent 20 is in reach of radius 10",
       TurretClass,
       7.0f,
       30.0f,
       0,
       {5, 5},
       false},
      {"a gate 31 away is out of reach", GateClass, 7.0f, 31.0f, 0, {}, false},
      {"a multiplayer client deals nothing", BattleVornClass, 12.0f, 0.0f, 1, {}, true},
      {"the server deals it", BattleVornClass, 7.0f, 0.0f, 2, {5, 5}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    playAs(c.role);
    GameObject* explosion = CreateExplosion(largeBlast, vector_3d(), c.damage, 10.0f);
    ASSERT_NE(explosion, nullptr);
    // Set again on the explosion itself, so the row without damage does not depend on how
    // CreateExplosion treats a 0.
    explosion->setExplDmg(c.damage);
    // A new recorder for each row keeps the hits apart and starts the chosen locations at 1 again.
    // It goes into no list, so the test deletes it.
    auto* other = new HitRecorder(c.objectClass);
    other->position = vector_3d(c.distance, 0, 0);
    EXPECT_EQ(explosion->type->handleCollision(explosion, other), 0);
    // Must stop the test on a mismatch, since the loop below indexes both lists by the expected
    // size.
    ASSERT_EQ(other->hits.size(), c.hits.size());
    for (size_t n = 0; n < c.hits.size(); ++n) {
      EXPECT_FLOAT_EQ(other->hits[n].damage, c.hits[n]);
      EXPECT_EQ(other->hits[n].hitLocation, c.aimed ? static_cast<int32_t>(n) + 1 : 0);
      EXPECT_EQ(other->hits[n].networkFlag, c.role == 0 ? 0 : 1);
      EXPECT_EQ(other->hits[n].attacker, nullptr);
    }
    delete other;
  }
}

// Every static object the explosion's static pass hands over.
std::vector<GameObject*> handedOver;
// The hook is a plain function, so it can only report through the list above, which must be
// cleared before each pass that is counted.
int32_t recordStatic(GameObject*, GameObject* object) {
  handedOver.push_back(object);
  return 0;
}

// Each block holds two lists with one typed object each, so the count is twice the number of
// blocks visited. The corner has 4 blocks in and around it (8 objects), the centre 9 (18) and the
// east edge 6 (12).
TEST_F(ExplosionTest, TheStaticPassSkipsBlocksPastTheMapEdges) {
  const int32_t saved[] = {Terrain::blocksMapSide, Terrain::verticesBlockSide,
                           Terrain::verticesMapSide};
  // Three blocks a side of four vertices 128 m apart; block 0 is the north-west corner.
  Terrain::blocksMapSide = 3;
  Terrain::verticesBlockSide = 4;
  // Half of the 3 x 4 = 12 vertices along a side, which puts the origin in the middle of block 4.
  // The map then runs from -768 to 768 m, and x = -700 falls in the first column of 512 m.
  Terrain::verticesMapSide = 6;
  ObjectType* anyType = objectTypeManager->load(11, 1);
  ASSERT_NE(anyType, nullptr);
  std::vector<HitRecorder*> inBlock(9);
  for (int32_t block = 0; block < 9; ++block) {
    for (const char* kind : {"TBlk%d", "RBlk%d"}) {
      char name[16];
      std::snprintf(name, sizeof name, kind, block);
      auto* list = new ObjectQueueNode(name, block);
      objectList->addList(list);
      auto* object = new HitRecorder(BuildingClass);
      object->type = anyType;
      list->append(object);
      // An object without a type is passed over.
      list->append(new HitRecorder(BuildingClass));
    }
  }
  staticCollisionHook = recordStatic;
  struct Case {
    const char* where;
    vector_3d position;
    size_t expected;
  };
  const Case cases[] = {{"north-west corner block", vector_3d(-700, 700, 0), 8},
                        {"centre block", vector_3d(0, 0, 0), 18},
                        {"east edge block", vector_3d(700, 0, 0), 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // The radius of 30 reaches no neighbouring block from any of these positions, yet their
    // objects are expected: the pass goes by blocks, not by distance.
    GameObject* explosion = CreateExplosion(largeBlast, c.position, 0.0f, 0.0f);
    ASSERT_NE(explosion, nullptr);
    handedOver.clear();
    explosion->handleStaticCollision();
    EXPECT_TRUE(handedOver.empty()) << "only while the collision flag is set";
    // Set by hand to save running the explosion up to its damage frame.
    explosion->collisionFlag = 1;
    explosion->handleStaticCollision();
    EXPECT_EQ(handedOver.size(), c.expected);
    // The set drops repeats, so equal sizes show that no object was handed over twice.
    EXPECT_EQ(std::set<GameObject*>(handedOver.begin(), handedOver.end()).size(), c.expected);
    for (GameObject* object : handedOver)
      EXPECT_NE(object->type, nullptr);
  }
  // The hook and the terrain sizes are global and would otherwise carry over into later tests.
  staticCollisionHook = nullptr;
  Terrain::blocksMapSide = saved[0];
  Terrain::verticesBlockSide = saved[1];
  Terrain::verticesMapSide = saved[2];
}

} // namespace
} // namespace worldtest
