// Turrets and camera drones: an enemy drone becomes the target, is left alone for its first two
// seconds after launch and then fired at; the server's record names the drone by its number.

#include "TurretFixture.h"
#include "world/Artillery.h"
#include "world/CameraDrone.h"
#include "world/EffectObjectTypes.h"
#include "world/MasterComponent.h"
#include "world/ObjectQueue.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

constexpr int32_t sampleDrone = 517;
// The gun's slug thrower, made to arc so that the fire does not hang on the line of fire.
constexpr int32_t slugThrower = 22;
constexpr uint8_t arcsOverObstacles = 2;

class CameraDroneTurretTest : public TurretTest {
protected:
  void SetUp() override {
    TurretTest::SetUp();
    MasterComponentList[slugThrower].ammoType = arcsOverObstacles;
  }
  // A drone of the side, `meters` east of the turret, launched now.
  CameraDrone* launchDrone(int32_t side, float meters, int32_t number = 0) {
    auto* drone = dynamic_cast<CameraDrone*>(createGameObject(sampleDrone));
    EXPECT_NE(drone, nullptr);
    if (drone == nullptr)
      return nullptr;
    drone->setPartId(firstCameraDronePart + number);
    drone->setPosition(vector_3d(meters * worldUnitsPerMeter, 0.0f, 0.0f));
    drone->setAlignment(side);
    objectList->first()->append(drone);
    cameraDroneLaunched(drone);
    return drone;
  }
};

TEST_F(CameraDroneTurretTest, AnEnemyDroneThatIsStillFlyingBecomesTheTarget) {
  Turret* gun = makeTurret(sampleGunTurret);
  ASSERT_NE(gun, nullptr);
  struct Case {
    const char* what;
    int32_t side;
    bool wrecked;
    bool target;
  };
  const Case cases[] = {
      {"an enemy drone", -1, false, true},
      {"a drone of its own side", 1, false, false},
      {"an allied drone", 0, false, false},
      {"an enemy wreck", -1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gun->setTarget(nullptr);
    CameraDrone* drone = launchDrone(c.side, 50.0f);
    ASSERT_NE(drone, nullptr);
    if (c.wrecked) {
      _WeaponShotInfo shot;
      shot.init(nullptr, -1, 100.0f, -1, 0.0f);
      drone->handleWeaponHit(&shot, 0);
    }
    gun->type->handleCollision(gun, drone);
    EXPECT_EQ(gun->target() == drone, c.target);
  }
}

TEST_F(CameraDroneTurretTest, ADroneIsFiredAtOnlyTwoSecondsAfterItsLaunch) {
  struct Case {
    float sinceLaunch;
    bool fires;
  };
  const Case cases[] = {{0.0f, false}, {1.99f, false}, {2.0f, true}, {5.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("after " + std::to_string(c.sinceLaunch) + " s");
    scenarioTime = 10.0f;
    Turret* gun = makeTurret(sampleGunTurret);
    ASSERT_NE(gun, nullptr);
    CameraDrone* drone = launchDrone(-1, 50.0f);
    ASSERT_NE(drone, nullptr);
    ASSERT_FLOAT_EQ(drone->launchTime, 10.0f);
    scenarioTime = 10.0f + c.sinceLaunch;
    const int32_t effectsBefore = effectCount();
    gun->fireWeapon(drone);
    // A shot recycles the weapon (hit or miss) and sends an effect on its way.
    EXPECT_EQ(gun->weaponReadyTime > scenarioTime, c.fires);
    EXPECT_EQ(effectCount() > effectsBefore, c.fires);
  }
}

TEST_F(CameraDroneTurretTest, TheTurretsUpdateHoldsItsFireAndTheServerRecordsTheDrone) {
  playAs(2);
  Turret* gun = makeTurret(sampleGunTurret);
  ASSERT_NE(gun, nullptr);
  CameraDrone* drone = launchDrone(-1, 50.0f, 7);
  ASSERT_NE(drone, nullptr);
  gun->type->handleCollision(gun, drone);
  ASSERT_EQ(gun->target(), drone);
  // Frame after frame during the first two seconds: aimed at, never fired at.
  for (int32_t frame = 0; frame < 29; ++frame) {
    scenarioTime += effectFrameLength;
    gun->update();
  }
  EXPECT_EQ(gun->numWeaponFireChunks[0], 0);
  EXPECT_FLOAT_EQ(gun->weaponReadyTime, 0.0f);
  scenarioTime = drone->launchTime + droneSafeSeconds;
  gun->update();
  ASSERT_EQ(gun->numWeaponFireChunks[0], 1);
  WeaponFireChunk record;
  record.data = gun->weaponFireChunks[0][0];
  ASSERT_TRUE(record.unpack(gun));
  // A drone hovering in reach is always hit: skill 60, short range +5, standing still +50.
  EXPECT_EQ(record.hit, 1);
  EXPECT_EQ(record.targetBlockOrTrainNumber, droneTrainNumber);
  EXPECT_EQ(record.targetVertexOrCarNumber, 7);
  playAs(0);
}

} // namespace
} // namespace worldtest
