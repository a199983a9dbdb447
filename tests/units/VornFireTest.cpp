// A walking machine's weapon fire: refusals, hits and misses, missile volleys, the scatter of
// a miss at two game scales, the server's record and its replay, and the estimates.

#include <gtest/gtest.h>

#include "VornFireFixture.h"
#include "core/Random.h"
#include "units/BattleVornFireRules.h"
#include "world/MasterComponent.h"
#include "world/MoverRules.h"
#include "world/WorldState.h"

namespace unittest {
namespace {

const vector_3d origin(0.0f, 0.0f, 0.0f);

// Metres east of the origin in world units.
vector_3d east(float meters) { return vector_3d(meters * worldUnitsPerMeter, 0.0f, 0.0f); }

// Fires until a shot hits or misses as asked (the roll is 0-99 against a chance of 50); the
// weapon is made ready before each try. False when 200 tries never gave it.
bool fireUntil(FireVorn* shooter, FireVorn* target, int32_t weapon, bool wantHit) {
  for (int32_t tries = 0; tries < 200; ++tries) {
    const size_t before = target->hits.size();
    shooter->inventory[weapon].readyTime = 0.0f;
    const int32_t shots = shooter->getWeaponShots(weapon);
    EXPECT_EQ(shooter->fireWeapon(target, 0.0f, weapon, 0, -1, nullptr), 0);
    const bool hit = target->hits.size() > before ||
                     (shooter->getWeaponShots(weapon) != shots && target->hits.size() > before);
    if (hit == wantHit)
      return true;
  }
  return false;
}

TEST_F(VornFireTest, RefusalsComeInTheirOrder) {
  struct Case {
    const char* name;
    int32_t status;
    int32_t bodyState;
    float readyTime;
    float distance; // metres
    bool targetDestroyed;
    int32_t expected;
  };
  const Case cases[] = {
      {"disabled", moverDisabled, 1, 0.0f, 100.0f, false, 1},
      {"powered down", moverPoweredDown, 1, 0.0f, 100.0f, false, 1},
      {"fallen", moverNormal, 7, 0.0f, 100.0f, false, 1},
      {"no body state", moverNormal, 0, 0.0f, 100.0f, false, 1},
      {"recycling", moverNormal, 1, 11.0f, 100.0f, false, 3},
      {"target destroyed", moverNormal, 1, 0.0f, 100.0f, true, 4},
      {"beyond long range", moverNormal, 1, 0.0f, 300.0f, false, 4},
      {"fires", moverNormal, 1, 10.0f, 100.0f, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FireVorn* shooter = machine(origin, 1, {beamId});
    FireVorn* target = machine(east(c.distance), -1, {beamId});
    shooter->status = c.status;
    shooter->bodyState = c.bodyState;
    shooter->inventory[0].readyTime = c.readyTime;
    target->status = c.targetDestroyed ? moverDestroyed : moverNormal;
    EXPECT_EQ(shooter->fireWeapon(target, 0.0f, 0, 0, -1, nullptr), c.expected);
  }
  // No target and no point; an index that is no weapon.
  FireVorn* shooter = machine(origin, 1, {beamId});
  EXPECT_EQ(shooter->fireWeapon(nullptr, 0.0f, 0, 0, -1, nullptr), 4);
  EXPECT_EQ(shooter->fireWeapon(nullptr, 0.0f, 5, 0, -1, nullptr), 3);
  // A gun with no rounds left.
  FireVorn* empty = machine(origin, 1, {cannonId}, {{shellsId, 0}});
  EXPECT_EQ(empty->fireWeapon(machine(east(50.0f), -1, {}), 0.0f, 0, 0, -1, nullptr), 4);
}

TEST_F(VornFireTest, HitsCarryDamageLocationAndPracticeAndStartTheRecycle) {
  FireVorn* shooter = machine(origin, 1, {beamId});
  FireVorn* target = machine(east(100.0f), -1, {beamId});
  worldtest::FakePilot pilot, targetPilot;
  shooter->pilot = &pilot;
  target->pilot = &targetPilot;
  target->location = 8;
  ASSERT_TRUE(fireUntil(shooter, target, 0, true));
  const _WeaponShotInfo& shot = target->hits.back();
  EXPECT_EQ(shot.attacker, shooter);
  EXPECT_EQ(shot.masterId, beamId);
  EXPECT_FLOAT_EQ(shot.damage, 5.0f);
  EXPECT_EQ(shot.hitLocation, 8);
  EXPECT_GE(pilot.hits, 1);
  EXPECT_GE(pilot.shots, pilot.hits); // the target's side is -1: every shot counts
  EXPECT_FLOAT_EQ(shooter->inventory[0].readyTime, scenarioTime + 2.0f);
  // The beam never runs out; the target's pilot learns who fired.
  EXPECT_EQ(shooter->getWeaponShots(0), 9999);
  ASSERT_FALSE(targetPilot.attackers.empty());
  EXPECT_EQ(targetPilot.attackers.back().first, shooter->partId);
  ASSERT_FALSE(targetPilot.alarms.empty());
  EXPECT_EQ(targetPilot.alarms.back().first, 0);
  shooter->pilot = nullptr;
  target->pilot = nullptr;
}

TEST_F(VornFireTest, MissileVolleysOnHitAndMiss) {
  struct Case {
    int32_t weapon;
    bool hit;
    float damage; // on the target, 0 for none
    int32_t roundsSpent;
  };
  const Case cases[] = {
      {rackId, true, 10.0f, 1},    // 10 missiles: 5 fly, 2 each
      {rackId, false, 0.0f, 1},    // 5 go to the scatter point
      {streakId, true, 40.0f, 1},  // a streak rack fires all 20
      {streakId, false, 0.0f, 0},  // and spends nothing when it misses
      {longRackId, true, 1.0f, 1}, // a one-missile rack fires its one
      {longRackId, false, 0.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.weapon << (c.hit ? " hit" : " miss"));
    FireVorn* shooter = machine(origin, 1, {c.weapon}, {{rocketsId, 12}});
    FireVorn* target = machine(east(100.0f), -1, {});
    // Find a seed whose first roll gives the outcome.
    bool found = false;
    for (uint32_t n = 1; n < 100 && !found; ++n) {
      const uint32_t seed = n * 2654435761u;
      seedRandom(seed);
      found = (RandomNumber(100) < 50) == c.hit;
      if (found)
        seedRandom(seed);
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(shooter->fireWeapon(target, 0.0f, 0, 0, -1, nullptr), 0);
    if (c.damage > 0.0f) {
      ASSERT_EQ(target->hits.size(), 1u);
      EXPECT_FLOAT_EQ(target->hits[0].damage, c.damage);
    } else {
      EXPECT_TRUE(target->hits.empty());
    }
    EXPECT_EQ(12 - shooter->getWeaponShots(0), c.roundsSpent);
    EXPECT_GT(shooter->inventory[0].readyTime, scenarioTime);
  }
}

TEST_F(VornFireTest, AntiMissileSystemThatStopsEverythingEndsTheHit) {
  FireVorn* shooter = machine(origin, 1, {streakId}, {{rocketsId, 12}});
  FireVorn* target = machine(east(100.0f), -1, {});
  target->stopsMissiles = 99;
  for (int32_t i = 0; i < 20; ++i) {
    shooter->inventory[0].readyTime = 0.0f;
    EXPECT_EQ(shooter->fireWeapon(target, 0.0f, 0, 0, -1, nullptr), 0);
  }
  EXPECT_TRUE(target->hits.empty());
  EXPECT_FLOAT_EQ(shooter->inventory[0].readyTime, scenarioTime + 3.0f);
}

TEST_F(VornFireTest, AMovingUnitsAimedShotNeverHits) {
  FireVorn* shooter = machine(origin, 1, {beamId});
  FireVorn* target = machine(east(100.0f), -1, {});
  shooter->velocity = vector_3d(1.0f, 0.0f, 0.0f);
  for (int32_t i = 0; i < 50; ++i) {
    shooter->inventory[0].readyTime = 0.0f;
    EXPECT_EQ(shooter->fireWeapon(target, 0.0f, 0, 0, 3, nullptr), 0);
  }
  EXPECT_TRUE(target->hits.empty());
}

// Ranges are metres, positions world units: the same metres give the same answers at any
// scale, and a miss scatters by world units around the target.
TEST_F(VornFireTest, RangeAndScatterAtTwoGameScales) {
  for (const float scale : {1.0f, 3.34f}) {
    SCOPED_TRACE(scale);
    setGameScale(scale);
    FireVorn* shooter = machine(origin, 1, {beamId});
    EXPECT_EQ(shooter->fireWeapon(machine(east(269.0f), -1, {}), 0.0f, 0, 0, -1, nullptr), 0);
    shooter->inventory[0].readyTime = 0.0f;
    EXPECT_EQ(shooter->fireWeapon(machine(east(271.0f), -1, {}), 0.0f, 0, 0, -1, nullptr), 4);
    // A miss at a point: the shot leaves for the scatter point, never for the target.
    shooter->inventory[0].readyTime = 0.0f;
    vector_3d point = east(150.0f);
    EXPECT_EQ(shooter->fireWeapon(nullptr, 0.0f, 0, 0, -1, &point), 0);
  }
}

TEST_F(VornFireTest, RankAndWeightClassEnterTheChance) {
  FireVorn* shooter = machine(origin, 1, {beamId});
  FireVorn* target = machine(east(100.0f), -1, {});
  const float bare = shooter->calcAttackChance(target, -1, 0.0f, 0, 0.0f, nullptr, nullptr);
  worldtest::FakePilot pilot;
  pilot.rank = 0;
  shooter->pilot = &pilot;
  shooter->tonnage = 100.0f; // assault
  const int32_t weightClass = shooter->getVornClass();
  const float green = shooter->calcAttackChance(target, -1, 0.0f, 0, 0.0f, nullptr, nullptr);
  EXPECT_FLOAT_EQ(green - bare, rankVersusChassisModifier(0, weightClass) * 0.5f);
  EXPECT_FLOAT_EQ(shooter->calcAttackChance(target, -1, 0.0f, 7, 0.0f, nullptr, nullptr), -1000.0f);
  shooter->pilot = nullptr;
}

TEST_F(VornFireTest, TheServersRecordClampsMissilesAndReplaysOnThePeer) {
  worldtest::FakeMultiplayer::install();
  worldtest::FakeMultiplayer::server = 1;
  FireVorn* shooter = machine(origin, 1, {streakId, beamId}, {{rocketsId, 12}});
  FireVorn* target = machine(east(100.0f), -1, {});
  shooter->setNetRosterIndex(0);
  target->setNetRosterIndex(1);
  worldtest::FakeMultiplayer::roster = {shooter, target};
  ASSERT_TRUE(fireUntil(shooter, target, 0, true));
  ASSERT_GE(shooter->numWeaponFireChunks[0], 1);
  WeaponFireChunk sent;
  sent.data = shooter->weaponFireChunks[0][shooter->numWeaponFireChunks[0] - 1];
  ASSERT_TRUE(sent.unpack(shooter));
  EXPECT_EQ(sent.hit, 1);
  EXPECT_EQ(sent.numMissiles, 15); // 20 missiles fired, the field holds 15
  EXPECT_EQ(sent.targetId, 1);

  // The peer replays it: the target takes the recorded missiles' damage.
  worldtest::FakeMultiplayer::server = 0;
  target->hits.clear();
  shooter->inventory[0].readyTime = 0.0f;
  EXPECT_TRUE(shooter->replayWeaponFireChunk(sent.data));
  ASSERT_EQ(target->hits.size(), 1u);
  EXPECT_FLOAT_EQ(target->hits[0].damage, 2.0f * static_cast<float>(sent.numMissilesHit));
  EXPECT_GT(shooter->inventory[0].readyTime, scenarioTime);
}

TEST_F(VornFireTest, BadPeerRecordsAreDroppedAndLogged) {
  worldtest::FakeMultiplayer::install();
  worldtest::FakeMultiplayer::server = 0;
  FireVorn* shooter = machine(origin, 1, {beamId});
  FireVorn* target = machine(east(100.0f), -1, {});
  target->setNetRosterIndex(0);
  worldtest::FakeMultiplayer::roster = {target};
  // Weapon 3 of a one-weapon unit; a roster entry that is empty; a hit with no target.
  const uint32_t words[] = {3u << 2 | 1u << 7, 1u << 7 | (5u << 8), 0xFFFFFFFFu};
  for (const uint32_t word : words)
    EXPECT_FALSE(shooter->replayWeaponFireChunk(word)) << word;
  worldtest::FakeMultiplayer::roster = {target, nullptr};
  EXPECT_FALSE(shooter->replayWeaponFireChunk(1u << 7 | (1u << 8)));
  EXPECT_EQ(shooter->handleWeaponFire(0, nullptr, nullptr, 1, 0.0f, 0, 0, 0, 1), 0);
  vector_3d point = east(10.0f);
  EXPECT_EQ(shooter->handleWeaponFire(0, target, &point, 0, 0.0f, 0, 0, 0, -1), 0);
  EXPECT_EQ(shooter->handleWeaponFire(0, target, nullptr, 1, 0.0f, 0, 0, 0, 40), 0);
  EXPECT_TRUE(target->hits.empty());
  // The replay's own checks log to the error stream; the machine's checks to the fire log.
  EXPECT_GE(logged.size(), 3u);
}

TEST_F(VornFireTest, AReplayedMissileHitSpendsTheTargetsAntiMissileRounds) {
  FireVorn* shooter = machine(origin, 1, {rackId}, {{rocketsId, 12}});
  FireVorn* target = machine(east(100.0f), -1, {});
  EXPECT_EQ(shooter->handleWeaponFire(0, target, nullptr, 1, 0.0f, 5, 0, 3, 2), 0);
  EXPECT_EQ(target->antiMissileSpent, 3);
  EXPECT_TRUE(target->hits.empty()); // no missile got through
  EXPECT_EQ(shooter->getWeaponShots(0), 11);
  EXPECT_EQ(shooter->handleWeaponFire(0, target, nullptr, 1, 90.0f, 5, 4, 0, 2), 0);
  ASSERT_EQ(target->hits.size(), 1u);
  EXPECT_FLOAT_EQ(target->hits[0].damage, 8.0f);
  EXPECT_EQ(target->hits[0].hitLocation, 2);
}

TEST_F(VornFireTest, FirepowerAndEffectiveness) {
  ClusterSizeSRM = 2;
  ClusterSizeLRM = 5;
  FireVorn* unit = machine(origin, 1, {beamId, rackId}, {{rocketsId, 12}});
  // Beam 5 x 10 / 2 = 25; rack (half of 10 in clusters of 2 = 6) 2 x 6 x 10 / 3 = 40.
  EXPECT_FLOAT_EQ(unit->calcMaxTargetDamage(), (25.0f + 40.0f) * 100.0f);
  EXPECT_FLOAT_EQ(unit->expectedDamage, 6500.0f);
  EXPECT_FLOAT_EQ(unit->calcExpectedTargetDamage(nullptr), 0.0f); // no pilot

  EXPECT_FLOAT_EQ(unit->getTotalEffectiveness(), 1.0f);
  unit->armorLocations[0].armor = 0.0f; // the head gone: 0.4
  unit->armorLocations[8].armor = 5.0f; // the rear centre torso halved: 0.75
  EXPECT_FLOAT_EQ(unit->getTotalEffectiveness(), 0.4f * 0.75f);
  worldtest::FakePilot pilot;
  pilot.wounds = 4.0f;
  unit->pilot = &pilot;
  EXPECT_FLOAT_EQ(unit->getTotalEffectiveness(), 0.4f * 0.75f * 0.5f);
  unit->pilot = nullptr;
  unit->status = moverDestroyed;
  EXPECT_FLOAT_EQ(unit->getTotalEffectiveness(), 0.0f);
}

} // namespace
} // namespace unittest
