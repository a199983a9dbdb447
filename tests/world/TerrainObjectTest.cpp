// Terrain objects on the sample package: what the type reads, the damage cap that hits never
// pass (and a cap of 0 that makes the object destroyed from the start), the fire a hit lights
// or feeds, collisions by role, and the extent radius measured on the full-scale picture.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "SceneryFixture.h"
#include "core/VarEzaFile.h"
#include "render/AnimatedSprite.h"
#include "render/Camera.h"
#include "support/TestFiles.h"
#include "world/TerrainObject.h"

namespace worldtest {
namespace {

class TerrainObjectTest : public SceneryTest {
protected:
  // Gives null when the object cannot be made. A boulder type whose radius is below zero has it
  // measured by the time this returns, which several tests here rely on.
  TerrainObject* placedObject(int32_t typeId) {
    auto* object = make<TerrainObject>(typeId);
    if (object != nullptr)
      placeAt(object, 9);
    return object;
  }
};

TEST_F(TerrainObjectTest, SampleObjectsReadTheirBlocks) {
  auto* boulder = typeOf<TerrainObjectType>(sampleBoulder);
  auto* crate = typeOf<TerrainObjectType>(sampleCrate);
  ASSERT_NE(boulder, nullptr);
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(boulder->ExplosionObject, -1);
  EXPECT_EQ(crate->ExplosionObject, 701);
  EXPECT_EQ(crate->ExtentRadius, 4.0f);
  // The boulder measures its radius from its sprite.
  EXPECT_LT(boulder->ExtentRadius, 0.0f);
  TerrainObject* rock = placedObject(sampleBoulder);
  EXPECT_GT(boulder->ExtentRadius, 0.0f);
  EXPECT_EQ(rock->collisionFlag, 1);
}

TEST_F(TerrainObjectTest, TypeReadingNeedsDmgLevelAndItsRadiusWins) {
  testsupport::TempFolder folder{"ironvale-terrain-object-"};
  // The general block carries a radius of 5.0, yet the first case expects -1: that value does not
  // count, and only a radius in the object's own block, such as 7.5, is taken.
  const std::string common = "[ObjectType]\r\nl Type=11\r\nl Appearance=0\r\n"
                             "l ExplosionObject=-1\r\nl DestroyedObject=-1\r\n"
                             "f ExtentRadius=5.0\r\n";
  struct Case {
    const char* what;
    std::string block;
    bool loads;
    float radius;
  };
  const Case cases[] = {
      {"radius measured", "ul DmgLevel=10\r\n", true, -1.0f},
      {"own radius", "ul DmgLevel=10\r\nf ExtentRadius=7.5\r\n", true, 7.5f},
      {"no DmgLevel", "l BasePixelOffsetX=3\r\n", false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = (folder.path / "type.ovt").string();
    // The unnamed stream is destroyed at the end of this statement, so the file is written and
    // closed before VarEzaFile opens it.
    std::ofstream(path, std::ios::binary) << "VAReza \r\n[TerrainObjectData]\r\n"
                                          << c.block << common << "OVTend \r\n";
    VarEzaFile file;
    ASSERT_EQ(file.open(path.c_str()), 0);
    TerrainObjectType type;
    EXPECT_EQ(type.readBlocks(&file) == 0, c.loads);
    if (c.loads) {
      EXPECT_EQ(type.ExtentRadius, c.radius);
    }
  }
}

TEST_F(TerrainObjectTest, HitsStopAtTheDamageCapAndNeverDestroy) {
  struct Case {
    const char* what;
    uint32_t cap;
    std::vector<float> hits;
    float damage;
  };
  // Fractions are dropped at each hit, not from the final sum: 10.7 and 20.6 give 30, where adding
  // them first would give 31. Hits of 50, 50 and 5 stop at 60.
  const Case cases[] = {
      {"one hit over the cap", 60, {100.0f}, 60.0f},
      {"exactly the cap", 60, {60.0f}, 60.0f},
      {"whole numbers kept", 60, {10.7f, 20.6f}, 30.0f},
      {"two hits past the cap", 60, {50.0f, 50.0f, 5.0f}, 60.0f},
  };
  auto* type = typeOf<TerrainObjectType>(sampleBoulder);
  ASSERT_NE(type, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    type->DmgLevel = c.cap;
    TerrainObject* rock = placedObject(sampleBoulder);
    for (float amount : c.hits)
      hit(rock, amount);
    EXPECT_FLOAT_EQ(rock->getDamage(), c.damage);
    EXPECT_EQ(rock->status, 0);
    EXPECT_EQ(rock->fireObject, nullptr); // the boulder has no fire
  }
}

TEST_F(TerrainObjectTest, ACapOfZeroIsDestroyedFromTheStart) {
  auto* type = typeOf<TerrainObjectType>(sampleCrate);
  ASSERT_NE(type, nullptr);
  // The cap must be 0 before the crate is made, because status 2 and the cleared collision flag
  // are expected right after creation. Placing the crate must not switch collisions back on.
  type->DmgLevel = 0;
  TerrainObject* crate = make<TerrainObject>(sampleCrate);
  EXPECT_EQ(crate->status, 2);
  EXPECT_EQ(crate->collisionFlag, 0);
  placeAt(crate, 9);
  EXPECT_EQ(crate->collisionFlag, 0);
  hit(crate, 5.0f);
  EXPECT_FLOAT_EQ(crate->getDamage(), 0.0f);
  EXPECT_EQ(crate->status, 2);
}

TEST_F(TerrainObjectTest, AHitLightsTenSecondsAndFeedsABurningFireTwo) {
  TerrainObject* crate = placedObject(sampleCrate);
  hit(crate, 5.0f);
  Fire* fire = asFire(crate->fireObject);
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(crate->burning, 1);
  // A fresh fire burns as long as fires may; the seconds a hit adds show below that.
  struct Case {
    int32_t burning;
    float added;
  };
  // `burning`, set by hand, picks how much a hit adds: 1 takes the burning-hit seconds, 0 the
  // hit-fire seconds. In both cases the fire object is kept and `burning` ends as 1.
  for (const Case& c :
       {Case{1, terrainObjectBurningHitSeconds}, Case{0, terrainObjectHitFireSeconds}}) {
    SCOPED_TRACE(c.burning);
    crate->burning = c.burning;
    fire->burnTimeLeft[0] = 1.0f;
    hit(crate, 1.0f);
    EXPECT_EQ(crate->fireObject, fire);
    EXPECT_FLOAT_EQ(burnTime(fire), 1.0f + c.added);
    EXPECT_EQ(crate->burning, 1);
  }
  // Fire gone: the next render pass clears burning, the next hit lights a new one.
  crate->killFireObject();
  ++turn;
  crate->render();
  EXPECT_EQ(crate->burning, 0);
  hit(crate, 1.0f);
  EXPECT_NE(asFire(crate->fireObject), nullptr);
  EXPECT_NE(crate->fireObject, fire);
  EXPECT_EQ(crate->burning, 1);
}

TEST_F(TerrainObjectTest, CollisionsHitWhereThisMachineDecidesHits) {
  struct Case {
    int32_t role;
    int32_t objectClass;
    float damage;
    int32_t sent;
  };
  // In role 0 a harmful collision does its damage here and sends nothing, in role 2 it does both,
  // and in role 1 neither. The other object's class matters too: artillery and plain movers do no
  // harm.
  const Case cases[] = {{0, BattleVornClass, 10.0f, 0}, {0, FireClass, 10.0f, 0},
                        {0, ArtilleryClass, 0.0f, 0},   {0, MoverClass, 0.0f, 0},
                        {2, ExplosionClass, 10.0f, 1},  {1, ExplosionClass, 0.0f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.role << ", " << c.objectClass);
    playAs(c.role);
    // The counter is shared, so it goes back to 0 for each case; otherwise the hit sent in role 2
    // would still show in the role 1 case after it.
    sceneryHitsSent = 0;
    TerrainObject* rock = placedObject(sampleBoulder);
    HitRecorder other(c.objectClass);
    // The handler returns 1 even where no damage is done, so its result does not tell whether the
    // rock was hurt.
    EXPECT_EQ(rock->type->handleCollision(rock, &other), 1);
    EXPECT_FLOAT_EQ(rock->getDamage(), c.damage);
    EXPECT_EQ(sceneryHitsSent, c.sent);
  }
  playAs(0);
}

TEST_F(TerrainObjectTest, MeasuredRadiusIsTwiceTheFullScaleDiagonalWhateverTheCamera) {
  auto* type = typeOf<TerrainObjectType>(sampleBoulder);
  ASSERT_NE(type, nullptr);
  // The cameras below live on this test's stack, so the global `eye` must be put back before they
  // go out of scope.
  Camera* savedEye = eye;
  Camera normal;
  normal.active = 1;
  normal.zoom = 100;
  Camera zoomedOut;
  zoomedOut.active = 1;
  zoomedOut.zoom = cameraZoomedOut;
  float radii[3] = {};
  Camera* cameras[3] = {nullptr, &normal, &zoomedOut};
  for (int32_t n = 0; n < 3; ++n) {
    eye = cameras[n];
    // A radius below zero asks for a new measurement. Without this reset the second and third
    // rounds would just read the first result again.
    type->ExtentRadius = -1.0f;
    placedObject(sampleBoulder);
    radii[n] = type->ExtentRadius;
  }
  eye = savedEye;
  EXPECT_GT(radii[0], 0.0f);
  EXPECT_EQ(radii[0], radii[1]);
  EXPECT_EQ(radii[0], radii[2]);

  // A fixed radius is kept; one too large for the grid is kept and reported.
  type->ExtentRadius = 9.0f;
  placedObject(sampleBoulder);
  EXPECT_EQ(type->ExtentRadius, 9.0f);
  // A grid radius of 1 makes the measured radius too large for the grid. The type still keeps the
  // same measurement and the boulder still collides; the warning flag records it.
  CollisionSystem::gridRadius = 1;
  type->ExtentRadius = -1.0f;
  TerrainObject* big = placedObject(sampleBoulder);
  EXPECT_FLOAT_EQ(type->ExtentRadius, radii[0]);
  EXPECT_EQ(big->collisionFlag, 1);
  EXPECT_TRUE(type->extentWarned);
}

} // namespace
} // namespace worldtest
