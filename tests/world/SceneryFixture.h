#pragma once
// Trees and terrain objects on the sample package: the effects' battlefield with a one-block
// terrain of the small map's vertices, the fire table ready for their fires, and objects that
// the fixture makes, places and deletes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EffectsFixture.h"
#include "app/MainLoop.h"
#include "render/RenderFolders.h"
#include "render/Terrain.h"
#include "support/SampleData.h"
#include "world/CollisionSystem.h"
#include "world/Fire.h"
#include "world/ObjectQueue.h"
#include "world/ObjectTypeManager.h"
#include "world/WorldState.h"

namespace worldtest {

inline constexpr int32_t samplePine = 20;
inline constexpr int32_t sampleBoulder = 21;
inline constexpr int32_t sampleOak = 22;
inline constexpr int32_t sampleCrate = 23;

// What the network hook was handed.
inline int32_t sceneryHitsSent = 0;

class SceneryTest : public EffectsTest {
protected:
  void SetUp() override {
    EffectsTest::SetUp();
    // The trees read their shadows from the sample sprites, whatever ran before.
    savedSpriteFolder = spriteFolder;
    spriteFolder = (testsupport::sampleDataFolder() / "data/sprites/").string();
    savedBlockMeters = Terrain::metersBlockSide;
    Terrain::metersBlockSide = vertexMeters * mapSide;
    startOpenMap();
    endFires();
    maxFiresBurning = 24;
    maxFireBurnTime = 100.0f;
    frameLength = effectFrameLength;
    turn = 1;
    sceneryHitsSent = 0;
    worldHooks.addWeaponHitChunk = [](GameObject*, _WeaponShotInfo*) { ++sceneryHitsSent; };
    savedGrid = CollisionSystem::gridRadius;
    CollisionSystem::gridRadius = 100000;
  }

  void TearDown() override {
    for (GameObject* object : made)
      delete object;
    made.clear();
    endObjects();
    endFires();
    CollisionSystem::gridRadius = savedGrid;
    Terrain::metersBlockSide = savedBlockMeters;
    spriteFolder = savedSpriteFolder;
    worldUnitsPerMeter = 1.0f;
    turn = 0;
    EffectsTest::TearDown();
  }

  // The loaded type, kept while the test changes it.
  template <typename Type> static Type* typeOf(int32_t id) {
    objectTypeManager->load(id, 0);
    auto* type = dynamic_cast<Type*>(objectTypeManager->find(id));
    if (type != nullptr)
      type->KeepMe = 1;
    return type;
  }

  // An object of a sample type, unplaced, deleted by the fixture.
  template <typename Object> Object* make(int32_t typeId) {
    GameObject* object = createGameObject(typeId);
    auto* typed = dynamic_cast<Object*>(object);
    if (typed == nullptr) {
      delete object;
      ADD_FAILURE() << "type " << typeId << " made nothing of its class";
      return nullptr;
    }
    made.push_back(typed);
    return typed;
  }

  // Sets the object's vertex (block 0) and places it with its one update.
  static void placeAt(GameObject* object, int32_t vertex) {
    vector_2d offsets(0.0f, 0.0f);
    vector_2d vertexAndBlock(static_cast<float>(vertex), 0.0f);
    object->setTerrainPosition(offsets, vertexAndBlock);
    object->update();
  }

  static void hit(GameObject* object, float amount) {
    _WeaponShotInfo shot;
    shot.init(nullptr, -1, amount, 0, 0.0f);
    object->handleWeaponHit(&shot, 0);
  }

  // The burn time left of a fire's first flame, -1 for no fire.
  static float burnTime(GameObject* object) {
    Fire* fire = asFire(object);
    return fire != nullptr && fire->flameCount > 0 ? fire->burnTimeLeft[0] : -1.0f;
  }

  std::vector<GameObject*> made;

private:
  float savedBlockMeters = 0.0f;
  std::string savedSpriteFolder;
  uint32_t savedGrid = 0;
};

} // namespace worldtest
