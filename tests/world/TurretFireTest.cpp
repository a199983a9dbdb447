// A turret's weapon fire on the sample types: the chance by range band, the line of fire, what
// a shot, a miss and a streak miss do, the target pilot's record and alarm, and the two record
// lists with their replay of a peer's words.

#include <memory>

#include "TurretFixture.h"
#include "app/MainLoop.h"
#include "core/ByteFlag.h"
#include "render/Terrain.h"
#include "world/Bullet.h"
#include "world/MasterComponent.h"
#include "world/ObjectQueue.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

// The sample weapons: the gun's slug thrower (ranges 0/60/120/180 m, recycle 1 s, damage
// 4.25), the pop-up's short rocket rack (4 rockets of 2), and a streak rocket rack.
constexpr int32_t slugThrower = 22;
constexpr int32_t guidedRocketRack = 26;
constexpr uint8_t arcsOverObstacles = 2;

class TurretFireTest : public TurretTest {
protected:
  // The fire tests aim past the line of fire (it has its own test): their weapons arc.
  void SetUp() override {
    TurretTest::SetUp();
    for (int32_t row : {slugThrower, 24, guidedRocketRack})
      MasterComponentList[row].ammoType = arcsOverObstacles;
  }
  // A location record of the turret's weapon at a map cell.
  static uint32_t cellWord(int32_t row, int32_t column, int32_t weapon = 0) {
    return ((static_cast<uint32_t>(row) << 10 | static_cast<uint32_t>(column)) << 1) << 5 |
           static_cast<uint32_t>(weapon) << 2 | 3u;
  }
  std::vector<Bullet*> bullets() const {
    std::vector<Bullet*> found;
    for (ObjectQueueNode* list = objectList->first(); list != nullptr; list = list->next)
      for (BaseObject* object = list->head; object != nullptr; object = object->next)
        if (auto* bullet = dynamic_cast<Bullet*>(object))
          found.push_back(bullet);
    return found;
  }
};

TEST_F(TurretFireTest, TheChanceFollowsTheRangeBands) {
  Turret* gun = makeTurret(sampleGunTurret);
  ASSERT_NE(gun, nullptr);
  MasterComponentList[slugThrower].range[0] = 20.0f;
  struct Case {
    const char* what;
    float meters;
    bool standing;
    float chance;
  };
  // Skill 60 plus the band's modifier; 50 more for a target standing still.
  const Case cases[] = {
      {"inside the minimum range: entry 14, not refused", 10.0f, false, 45.0f},
      {"short: entry 11", 40.0f, false, 65.0f},
      {"medium: entry 12", 100.0f, false, 60.0f},
      {"long: entry 13", 150.0f, false, 55.0f},
      {"standing still", 100.0f, true, 110.0f},
      {"beyond the long range", 200.0f, false, -1.0f},
  };
  for (const Case& c : cases) {
    TurretTarget* target = makeTarget(BattleVornClass, -1, c.meters);
    if (!c.standing)
      target->velocity = vector_3d(1.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(gun->calcAttackChance(target, nullptr), c.chance) << c.what;
  }
}

TEST_F(TurretFireTest, BeyondLongRangeNothingFiresAndNothingRecycles) {
  Turret* gun = makeTurret(sampleGunTurret);
  ASSERT_NE(gun, nullptr);
  TurretTarget* target = makeTarget(BattleVornClass, -1, 200.0f);
  gun->fireWeapon(target);
  EXPECT_EQ(effectCount(), 0);
  EXPECT_FLOAT_EQ(gun->weaponReadyTime, 0.0f);
  EXPECT_FLOAT_EQ(gun->lastFireTime, 0.0f);
}

TEST_F(TurretFireTest, AHitRecordsTheAttackerAndAlarmsThePilot) {
  Turret* gun = makeTurret(sampleGunTurret);
  ASSERT_NE(gun, nullptr);
  gun->partId = 4200;
  gun->turretType()->PilotSkill = 1000;
  TurretTarget* target = makeTarget(BattleVornClass, -1, 10.0f);
  target->hasPilot = true;
  gun->fireWeapon(target);
  ASSERT_EQ(effectCount(), 1);
  EXPECT_FLOAT_EQ(gun->weaponReadyTime, scenarioTime + 1.0f);
  EXPECT_FLOAT_EQ(gun->lastFireTime, scenarioTime);
  EXPECT_EQ(target->pilot.attackers,
            (std::vector<std::pair<int32_t, float>>{{4200, scenarioTime}}));
  EXPECT_EQ(target->pilot.alarms, (std::vector<std::pair<int32_t, uint32_t>>{{0, 4200u}}));

  // A unit without a pilot is shot at all the same.
  TurretTarget* unmanned = makeTarget(BattleVornClass, -1, 10.0f);
  gun->weaponReadyTime = 0.0f;
  gun->fireWeapon(unmanned);
  EXPECT_EQ(effectCount(), 2);
}

TEST_F(TurretFireTest, AMissileHitCarriesEveryRocketThatGetsThrough) {
  Turret* popUp = makeTurret(samplePopUpTurret);
  ASSERT_NE(popUp, nullptr);
  popUp->turretType()->PilotSkill = 1000;
  TurretTarget* target = makeTarget(BattleVornClass, 1, 50.0f);
  popUp->fireWeapon(target);
  const std::vector<Bullet*> made = bullets();
  ASSERT_EQ(made.size(), 1u);
  // Half of the rack of four (not a streak weapon), two damage each.
  ASSERT_EQ(made[0]->shotCount, 1);
  EXPECT_FLOAT_EQ(made[0]->shots[0].damage, 4.0f);
  EXPECT_EQ(made[0]->shots[0].hitLocation, 1);
}

TEST_F(TurretFireTest, AStreakMissFiresNothingButRecycles) {
  Turret* popUp = makeTurret(samplePopUpTurret);
  ASSERT_NE(popUp, nullptr);
  popUp->turretType()->WeaponType = guidedRocketRack;
  popUp->turretType()->PilotSkill = -1000;
  TurretTarget* target = makeTarget(BattleVornClass, 1, 50.0f);
  target->hasPilot = true;
  popUp->fireWeapon(target);
  EXPECT_EQ(effectCount(), 0);
  EXPECT_GT(popUp->weaponReadyTime, scenarioTime);
  EXPECT_EQ(target->pilot.attackers.size(), 1u);

  // An ordinary weapon's miss goes into the ground near the target.
  Turret* gun = makeTurret(sampleGunTurret);
  gun->turretType()->PilotSkill = -1000;
  gun->fireWeapon(makeTarget(BattleVornClass, -1, 50.0f));
  EXPECT_EQ(effectCount(), 1);
}

TEST_F(TurretFireTest, LineOfFireNeedsASeenCornerTheVisualRadiusAndAClearMap) {
  Turret* gun = makeTurret(sampleGunTurret);
  ASSERT_NE(gun, nullptr);
  ByteFlag seen;
  ASSERT_EQ(seen.init(mapSide + 1, mapSide + 1, 0), 0);
  ByteFlag* saved = Terrain::terrainVisibleBits;
  Terrain::terrainVisibleBits = &seen;
  const float savedRadius = MaxVisualRadius;
  MaxVisualRadius = 300.0f;
  TurretTarget* target = makeTarget(BattleVornClass, -1, 100.0f);
  EXPECT_EQ(gun->lineOfFire(target), 0) << "no corner seen";
  for (int32_t row = 0; row <= mapSide; ++row)
    for (int32_t column = 0; column <= mapSide; ++column)
      seen.setFlag(row, column, 1);
  EXPECT_EQ(gun->lineOfFire(target), 1);
  MaxVisualRadius = 50.0f;
  EXPECT_EQ(gun->lineOfFire(target), 0) << "beyond the visual radius";
  MaxVisualRadius = savedRadius;
  Terrain::terrainVisibleBits = saved;
}

TEST_F(TurretFireTest, ListsHoldEightRecordsAndHandOutThreeAMessage) {
  Turret* gun = makeTurret(sampleGunTurret);
  ASSERT_NE(gun, nullptr);
  std::vector<uint32_t> words;
  for (int32_t n = 0; n < 8; ++n) {
    WeaponFireChunk chunk;
    ASSERT_TRUE(chunk.buildLocationTarget(cellCentre(n % mapSide, 2), 0, 0, 0));
    EXPECT_EQ(gun->addWeaponFireChunk(0, &chunk), n + 1);
    words.push_back(chunk.data);
  }
  WeaponFireChunk ninth;
  ASSERT_TRUE(ninth.buildLocationTarget(cellCentre(1, 1), 0, 0, 0));
  EXPECT_EQ(gun->addWeaponFireChunk(0, &ninth), 0) << "the ninth is refused";
  EXPECT_EQ(gun->numWeaponFireChunks[0], 8);

  uint32_t out[8] = {};
  EXPECT_EQ(gun->grabWeaponFireChunks(0, out, turretRecordsPerMessage), 3);
  EXPECT_EQ(std::vector<uint32_t>(out, out + 3),
            std::vector<uint32_t>(words.begin(), words.begin() + 3));
  EXPECT_EQ(gun->numWeaponFireChunks[0], 5);
  EXPECT_EQ(gun->grabWeaponFireChunks(0, out, 8), 5);
  EXPECT_EQ(out[0], words[3]);
  EXPECT_EQ(gun->clearWeaponFireChunks(0), 0);

  // A peer's batch that overflows keeps the first eight.
  const std::vector<uint32_t> batch(10, words[0]);
  EXPECT_EQ(gun->addWeaponFireChunks(1, batch.data(), 10), 8);
}

TEST_F(TurretFireTest, TheServersRecordReplaysOnAClient) {
  playAs(2);
  Turret* server = makeTurret(sampleGunTurret);
  ASSERT_NE(server, nullptr);
  server->turretType()->PilotSkill = -1000; // a miss: a record of the map cell
  server->fireWeapon(makeTarget(BattleVornClass, -1, 50.0f));
  ASSERT_EQ(server->numWeaponFireChunks[0], 1);
  uint32_t word = 0;
  ASSERT_EQ(server->grabWeaponFireChunks(0, &word, turretRecordsPerMessage), 1);
  WeaponFireChunk check;
  check.data = word;
  ASSERT_TRUE(check.unpack(server));
  EXPECT_EQ(check.targetType, chunkTargetLocation);
  EXPECT_EQ(check.hit, 0);

  playAs(1);
  Turret* client = makeTurret(sampleGunTurret);
  const int32_t before = effectCount();
  EXPECT_EQ(client->addWeaponFireChunks(1, &word, 1), 1);
  client->update();
  EXPECT_EQ(client->numWeaponFireChunks[1], 0);
  EXPECT_EQ(effectCount(), before + 1);
  EXPECT_GT(client->weaponReadyTime, scenarioTime);
}

TEST_F(TurretFireTest, BadWordsOfAPeerAreDropped) {
  playAs(1);
  Turret* client = makeTurret(sampleGunTurret);
  ASSERT_NE(client, nullptr);
  struct Case {
    const char* what;
    uint32_t word;
  };
  const Case refused[] = {
      {"a unit outside the roster", 0x00000000u},
      {"a second weapon", cellWord(2, 2, 1)},
      {"a cell off the map", cellWord(1000, 2)},
  };
  for (const Case& c : refused)
    EXPECT_EQ(client->addWeaponFireChunks(1, &c.word, 1), 0) << c.what;

  // A static object that is not there: kept, then dropped by the replay (a normal race).
  const uint32_t nothingThere =
      ((static_cast<uint32_t>(3) << 12 | 7u << 3 | 1u) << 1) << 5 << 2 | 1u;
  EXPECT_EQ(client->addWeaponFireChunks(1, &nothingThere, 1), 1);
  client->update();
  EXPECT_EQ(client->numWeaponFireChunks[1], 0);
  EXPECT_EQ(effectCount(), 0);
  EXPECT_FLOAT_EQ(client->weaponReadyTime, 0.0f);
}

} // namespace
} // namespace worldtest
