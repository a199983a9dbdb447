// Infantry damage and weapon fire. Damage on the sample squads; fire from squads standing on
// the small battlefield of the walking machines' fire tests (whose test package has no effect
// objects, so every shot lands at once), and the scatter of misses through the sample
// package's real effect objects.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "VornFireFixture.h"
#include "ZozazudidFixture.h"
#include "core/ByteFlag.h"
#include "core/Random.h"
#include "render/Terrain.h"
#include "support/FailureCapture.h"
#include "units/UnitDamage.h"
#include "units/UnitObjectTypes.h"
#include "world/Bullet.h"
#include "world/FakePilot.h"
#include "world/MasterComponent.h"
#include "world/MoverGroup.h"
#include "world/MoverRules.h"
#include "world/ObjectQueue.h"
#include "world/Team.h"
#include "world/WeaponChunks.h"
#include "world/WorldFixture.h"
#include "world/WorldObjectTypes.h"
#include "world/WorldState.h"

namespace {

// A squad whose chance to hit the test sets (0 always misses, 100 always hits); it records
// whether the chance was given a point.
class AimedSquad : public Zozazudid {
public:
  // The real calculation runs first and its result decides what is returned. A result of -1000 or
  // lower goes through unchanged, so an illegal shot stays refused however high the test sets the
  // chance; otherwise a chance of 0 or more replaces it. With chance 100, a real 37 becomes 100
  // and a real -1000 stays -1000.
  float calcAttackChance(GameObject* target, int32_t aim, float time, int32_t weapon,
                         float modifier, int32_t* output, vector_3d* point) override {
    const float real =
        Zozazudid::calcAttackChance(target, aim, time, weapon, modifier, output, point);
    // One entry is added per call, so the length of the list also shows how often a shot asked for
    // its chance.
    chanceGotPoint.push_back(point != nullptr);
    return chance < 0.0f || real <= -1000.0f ? real : chance;
  }

  // Any negative value means the test sets no chance and the real one is returned.
  float chance = -1.0f;
  std::vector<bool> chanceGotPoint;
};

// A plain function serves as the removal hook and has no fixture to write to, so the ids are kept
// at file scope. They outlive a test and have to be cleared before the next one.
std::vector<int32_t> removedParts;
void recordRemoval(int32_t partId) { removedParts.push_back(partId); }

} // namespace

namespace unittest {
namespace {

const vector_3d origin(0.0f, 0.0f, 0.0f);
// A point on the x axis, given in metres and converted to world units, so that the distances in
// the tests compare directly with weapon ranges.
vector_3d east(float meters) { return vector_3d(meters * worldUnitsPerMeter, 0.0f, 0.0f); }

// More rows beside the walking machines' test components.
inline constexpr int32_t longRack10Id = 27;
// Neither cluster size applies to this rack: the volley test expects a single missile from it
// whatever the two sizes are.
inline constexpr int32_t otherRackId = 28;
inline constexpr int32_t streak4Id = 29;

// A target whose hit locations count up from 1, one per call.
class CountingVorn : public FireVorn {
public:
  // The increment comes after the value is taken, so the first volley lands at 1, the second at 2.
  // A shot that asked once for all its volleys would show the same location on each hit.
  int32_t calcHitLocation(GameObject*, int32_t, int32_t, int32_t) override { return next++; }
  int32_t next = 1;
};

// Adds infantry shooters to the walking machines' battlefield. The squads made here are kept in a
// list of their own, apart from the machines of the base fixture, and both have to lose their
// pilots before they are deleted.
class ZozazudidFireTest : public VornFireTest {
protected:
  void SetUp() override {
    VornFireTest::SetUp();
    // In these rows the first number after the form is the damage of one missile, and the 10 or 4
    // further on is the number of missiles. The number right after the ammunition id, 2, 3 or 1,
    // separates the long range, other and short range kinds, and the 1 after the missile count
    // marks the streak launcher.
    weapon(longRack10Id, MissileWeaponForm, 1.0f, 4.0f, rocketsId, 2, 10, 0, 1);
    weapon(otherRackId, MissileWeaponForm, 3.0f, 4.0f, rocketsId, 3, 10, 0, 1);
    weapon(streak4Id, MissileWeaponForm, 2.0f, 3.0f, rocketsId, 1, 4, 1, 1);
    // The cluster sizes are globals that the volley test overwrites, so they are set again before
    // each test.
    ClusterSizeSRM = 5;
    ClusterSizeLRM = 5;
  }
  // The fake pilots are locals of the test bodies and are gone by now. Their pointers are cleared
  // before any unit is deleted, first for the squads, which are deleted here, then for the
  // machines, which are left to the base fixture.
  void TearDown() override {
    for (AimedSquad* unit : squads) {
      unit->pilot = nullptr;
      delete unit;
    }
    squads.clear();
    for (BattleVorn* unit : machines)
      unit->pilot = nullptr;
    VornFireTest::TearDown();
  }

  // Builds a shooter ready to fire. Weapons take the first inventory slots in the order given, and
  // the bins, pairs of ammunition id and rounds, follow them. The steps depend on their order:
  // slots are allocated before they are filled, and the ammunition totals, type indexes and
  // longest range are worked out once all items are in place.
  AimedSquad* squad(const vector_3d& at, int32_t side, const std::vector<int32_t>& weapons,
                    const std::vector<std::pair<int32_t, int32_t>>& bins = {}) {
    auto* unit = new AimedSquad;
    // Listed before any check, so that the squad is deleted in TearDown even if its setup fails.
    squads.push_back(unit);
    EXPECT_EQ(unit->init(), 0);
    // Side 1 is the first side; any other value, -1 in these tests, gives the second. Team and
    // alignment are set together so that they agree.
    unit->team = side == 1 ? &sideA : &sideB;
    unit->setAlignment(side);
    vector_3d where = at;
    unit->setPosition(where);
    EXPECT_TRUE(unit->allocateInventory(0, static_cast<int32_t>(weapons.size()),
                                        static_cast<int32_t>(bins.size())));
    for (size_t i = 0; i < weapons.size(); ++i)
      EXPECT_EQ(unit->setWeaponItem(static_cast<int32_t>(i), weapons[i], 1), 0);
    // With three weapons and two bins the bins take slots 3 and 4, and index 5 is the first one
    // past the inventory.
    const auto firstBin = static_cast<int32_t>(weapons.size());
    for (size_t i = 0; i < bins.size(); ++i)
      EXPECT_EQ(
          unit->setAmmoItem(firstBin + static_cast<int32_t>(i), bins[i].first, bins[i].second), 0);
    EXPECT_EQ(unit->calcAmmoTotals(), 0);
    unit->assignAmmoTypeIndexes();
    unit->calcLongestRangeWeapon();
    return unit;
  }

  std::vector<AimedSquad*> squads;
};

// Code 1 stands for the shooter's own state, 3 for a weapon that is recycling or does not exist, 4
// for a shot that cannot be made at this target, range, aim or ammunition, and 0 for a shot that
// went off. The refused cases also prove that no round, recycle time or pilot count moved.
TEST_F(ZozazudidFireTest, RefusalsComeWithTheirCodesAndChangeNothing) {
  struct Case {
    const char* name;
    int32_t status;
    // Compared with the scenario time: 0 is already past, while 11 is still to come and keeps the
    // weapon recycling.
    float readyTime;
    int32_t weapon; // inventory index: 0 the beam, 1 the rack, 2 the cannon, 5 none
    float distance; // metres
    bool targetDestroyed;
    bool noTarget;
    int32_t aim;
    int32_t shells;
    int32_t expected;
  };
  // The last two rows are the counterparts of refusals above them. Powering up may fire although
  // powering down may not, and aiming at a location is refused for missiles but allowed for the
  // beam.
  const Case cases[] = {
      {"disabled", moverDisabled, 0.0f, 0, 100.0f, false, false, -1, 5, 1},
      {"destroyed", moverDestroyed, 0.0f, 0, 100.0f, false, false, -1, 5, 1},
      {"powering down", moverPoweringDown, 0.0f, 0, 100.0f, false, false, -1, 5, 1},
      {"powered down", moverPoweredDown, 0.0f, 0, 100.0f, false, false, -1, 5, 1},
      {"recycling", moverNormal, 11.0f, 0, 100.0f, false, false, -1, 5, 3},
      {"not a weapon", moverNormal, 0.0f, 5, 100.0f, false, false, -1, 5, 3},
      {"target destroyed", moverNormal, 0.0f, 0, 100.0f, true, false, -1, 5, 4},
      {"beyond long range", moverNormal, 0.0f, 0, 300.0f, false, false, -1, 5, 4},
      {"neither target nor point", moverNormal, 0.0f, 0, 100.0f, false, true, -1, 5, 4},
      {"no rounds left", moverNormal, 0.0f, 2, 100.0f, false, false, -1, 0, 4},
      {"aimed missiles", moverNormal, 0.0f, 1, 100.0f, false, false, 2, 5, 4},
      {"powering up fires", moverPoweringUp, 0.0f, 0, 100.0f, false, false, -1, 5, 0},
      {"aimed beam fires", moverNormal, 0.0f, 0, 100.0f, false, false, 2, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AimedSquad* shooter =
        squad(origin, 1, {beamId, rackId, cannonId}, {{rocketsId, 12}, {shellsId, c.shells}});
    FireVorn* target = machine(east(c.distance), -1, {});
    worldtest::FakePilot pilot;
    shooter->pilot = &pilot;
    // A certain hit, so that an untouched target can be put down to the refusal and not to a miss.
    shooter->chance = 100.0f;
    shooter->status = c.status;
    for (int32_t w = 0; w < 3; ++w)
      shooter->inventory[w].readyTime = c.readyTime;
    target->status = c.targetDestroyed ? moverDestroyed : moverNormal;
    EXPECT_EQ(shooter->fireWeapon(c.noTarget ? nullptr : target, 0.0f, c.weapon, 0, c.aim, nullptr),
              c.expected);
    if (c.expected != 0) {
      EXPECT_EQ(pilot.shots, 0);
      EXPECT_TRUE(target->hits.empty());
      // Weapon 1 is the rack, which draws on the bin of 12 rockets.
      EXPECT_EQ(shooter->getWeaponShots(1), 12);
      for (int32_t w = 0; w < 3; ++w)
        EXPECT_FLOAT_EQ(shooter->inventory[w].readyTime, c.readyTime);
    } else {
      EXPECT_EQ(pilot.shots, 1);
      ASSERT_EQ(target->hits.size(), 1u);
      // An unaimed shot lands where the target's own choice puts it, an aimed one at the location
      // that was asked for.
      EXPECT_EQ(target->hits[0].hitLocation, c.aim == -1 ? target->location : c.aim);
    }
    // The pilot ends with this pass of the loop, but the squad lives until TearDown.
    shooter->pilot = nullptr;
  }
}

// The missiles that fly are split into volleys of the cluster size, with the remainder as a last,
// smaller volley, and each volley is one hit whose damage is its missiles times the damage of one.
// Five missiles of 2 points in clusters of 2 make 2, 2 and 1 missiles, so 4, 4 and 2 points.
TEST_F(ZozazudidFireTest, MissileHitsFlyInVolleysOfTheirKindsClusterSize) {
  struct Case {
    const char* name;
    int32_t weapon;
    int32_t srm;
    int32_t lrm;
    std::vector<float> damages; // one per volley, in order
  };
  // A cluster larger than the salvo adds nothing: size 10 with five missiles is one volley of 10
  // points. The streak launcher sends all four missiles, in threes: 3 and 1 of them at 2 points
  // each, so 6 and 2.
  const Case cases[] = {
      // 10 missiles, half of them fly: 5.
      {"short range, cluster 5", rackId, 5, 5, {10.0f}},
      {"short range, cluster 2", rackId, 2, 5, {4.0f, 4.0f, 2.0f}},
      {"short range, cluster 10", rackId, 10, 5, {10.0f}},
      {"short range, cluster 1", rackId, 1, 5, {2.0f, 2.0f, 2.0f, 2.0f, 2.0f}},
      {"long range, cluster 3", longRack10Id, 5, 3, {3.0f, 2.0f}},
      // Other missiles go as one volley of one missile.
      {"other kind", otherRackId, 2, 2, {3.0f}},
      // A streak launcher fires all it has.
      {"streak, cluster 3", streak4Id, 3, 5, {6.0f, 2.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClusterSizeSRM = c.srm;
    ClusterSizeLRM = c.lrm;
    AimedSquad* shooter = squad(origin, 1, {c.weapon}, {{rocketsId, 12}});
    auto* target = new CountingVorn;
    arm(target, east(100.0f), -1, {}, {});
    shooter->chance = 100.0f;
    EXPECT_EQ(shooter->fireWeapon(target, 0.0f, 0, 0, -1, nullptr), 0);
    // Stops the test on a wrong count, since the loop below indexes both lists with the same
    // number.
    ASSERT_EQ(target->hits.size(), c.damages.size());
    for (size_t n = 0; n < c.damages.size(); ++n) {
      EXPECT_FLOAT_EQ(target->hits[n].damage, c.damages[n]);
      // Each volley picks its own hit location.
      EXPECT_EQ(target->hits[n].hitLocation, static_cast<int32_t>(n) + 1);
      EXPECT_EQ(target->hits[n].attacker, shooter);
    }
    // The whole salvo costs a single round, however many missiles or volleys it had.
    EXPECT_EQ(shooter->getWeaponShots(0), 11);
  }
}

TEST_F(ZozazudidFireTest, AllMissilesShotDownMakeNothingYetTheTargetHearsTheFire) {
  AimedSquad* shooter = squad(origin, 1, {longRack10Id}, {{rocketsId, 12}});
  FireVorn* target = machine(east(100.0f), -1, {});
  worldtest::FakePilot targetPilot;
  target->pilot = &targetPilot;
  // Far more than the rack's ten missiles, so none can get through.
  target->stopsMissiles = 99;
  shooter->partId = 77;
  shooter->chance = 100.0f;
  EXPECT_EQ(shooter->fireWeapon(target, 0.0f, 0, 0, -1, nullptr), 0);
  EXPECT_TRUE(target->hits.empty());
  // The defence is used once for the whole salvo, not once per missile.
  EXPECT_EQ(target->antiMissileSpent, 1);
  EXPECT_EQ(shooter->getWeaponShots(0), 11);
  ASSERT_EQ(targetPilot.alarms.size(), 1u);
  // Alarm 0 tells a pilot that his unit was fired at and carries the shooter's part id.
  EXPECT_EQ(targetPilot.alarms[0], std::make_pair(0, 77u));
}

// A miss still counts as a shot for the pilot, recycles the weapon and warns the target. The
// rounds are where the weapons differ: the rack and the cannon spend one, the streak launcher
// keeps its round, and the beam has none to spend.
TEST_F(ZozazudidFireTest, MissesSpendRoundsButAStreakMissSpendsNothing) {
  struct Case {
    int32_t weapon;
    int32_t roundsSpent;
  };
  const Case cases[] = {{rackId, 1}, {streak4Id, 0}, {cannonId, 1}, {beamId, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon);
    AimedSquad* shooter = squad(origin, 1, {c.weapon}, {{rocketsId, 12}, {shellsId, 12}});
    FireVorn* target = machine(east(100.0f), -1, {});
    worldtest::FakePilot pilot, targetPilot;
    shooter->pilot = &pilot;
    target->pilot = &targetPilot;
    shooter->chance = 0.0f;
    // A weapon that needs no ammunition reports 9999 shots, which is how the beam is told apart
    // below.
    const int32_t before = shooter->getWeaponShots(0);
    EXPECT_EQ(shooter->fireWeapon(target, 0.0f, 0, 0, -1, nullptr), 0);
    EXPECT_EQ(before - shooter->getWeaponShots(0), before == 9999 ? 0 : c.roundsSpent);
    EXPECT_TRUE(target->hits.empty());
    EXPECT_EQ(pilot.shots, 1);
    EXPECT_EQ(pilot.hits, 0);
    // The weapon recycles and the target learns it was fired at, streak or not.
    EXPECT_GT(shooter->inventory[0].readyTime, scenarioTime);
    EXPECT_EQ(targetPilot.attackers.size(), 1u);
    EXPECT_EQ(targetPilot.alarms.size(), 1u);
    shooter->pilot = nullptr;
  }
}

TEST_F(ZozazudidFireTest, AWeaponWithoutAmmunitionNeverRunsOut) {
  AimedSquad* shooter = squad(origin, 1, {beamId});
  FireVorn* target = machine(east(50.0f), -1, {});
  // Hits and misses alternate, so both paths are shown to leave the count at 9999; the 20 even
  // passes are the hits counted at the end.
  for (int32_t n = 0; n < 40; ++n) {
    shooter->chance = n % 2 == 0 ? 100.0f : 0.0f;
    // Undoes the recycling started by the shot before, which would otherwise refuse this one with
    // code 3.
    shooter->inventory[0].readyTime = 0.0f;
    EXPECT_EQ(shooter->fireWeapon(target, 0.0f, 0, 0, -1, nullptr), 0);
    EXPECT_EQ(shooter->getWeaponShots(0), 9999);
  }
  EXPECT_EQ(target->hits.size(), 20u);
}

// The hit is credited to the pilot from the roll of the chance, before the movement of an aiming
// shooter turns the shot into a miss. The call therefore returns 0 and adds a hit for the pilot
// while the target receives nothing.
TEST_F(ZozazudidFireTest, AnAimedShotOnTheMoveCountsForThePilotButMisses) {
  AimedSquad* shooter = squad(origin, 1, {beamId});
  FireVorn* target = machine(east(50.0f), -1, {});
  worldtest::FakePilot pilot;
  shooter->pilot = &pilot;
  shooter->chance = 100.0f;
  // Any movement will do; the speed itself is not what is tested.
  shooter->velocity = vector_3d(1.0f, 0.0f, 0.0f);
  EXPECT_EQ(shooter->fireWeapon(target, 0.0f, 0, 0, 3, nullptr), 0);
  EXPECT_TRUE(target->hits.empty());
  EXPECT_EQ(pilot.hits, 1);
  // Standing still it hits where it aimed; unaimed on the move it hits as well.
  shooter->velocity = vector_3d();
  shooter->inventory[0].readyTime = 0.0f;
  EXPECT_EQ(shooter->fireWeapon(target, 0.0f, 0, 0, 3, nullptr), 0);
  shooter->velocity = vector_3d(1.0f, 0.0f, 0.0f);
  shooter->inventory[0].readyTime = 0.0f;
  EXPECT_EQ(shooter->fireWeapon(target, 0.0f, 0, 0, -1, nullptr), 0);
  ASSERT_EQ(target->hits.size(), 2u);
  EXPECT_EQ(target->hits[0].hitLocation, 3);
  EXPECT_EQ(target->hits[1].hitLocation, target->location);
  shooter->pilot = nullptr;
}

// One shot has three listeners: the target takes the hit with its angle, the target's pilot learns
// who attacked and when, and the shooter's group mates get an alarm of their own.
TEST_F(ZozazudidFireTest, AHitCarriesTheEntryAngleAndTellsTheTargetAndTheGroup) {
  AimedSquad* shooter = squad(origin, 1, {beamId});
  FireVorn* target = machine(east(50.0f), -1, {});
  worldtest::FakePilot targetPilot, matePilot;
  target->pilot = &targetPilot;
  shooter->partId = 41;
  shooter->chance = 100.0f;
  MoverGroup group;
  AimedSquad* mate = squad(east(-20.0f), 1, {});
  mate->pilot = &matePilot;
  ASSERT_EQ(group.add(mate), 1);
  ASSERT_EQ(group.add(shooter), 1);
  EXPECT_EQ(shooter->fireWeapon(target, 0.0f, 0, 0, -1, nullptr), 0);
  ASSERT_EQ(target->hits.size(), 1u);
  // The angle is seen from the target toward the shooter, not along the flight of the shot.
  EXPECT_FLOAT_EQ(target->hits[0].entryAngle, target->relFacingTo(shooter->position, -1));
  EXPECT_FLOAT_EQ(target->hits[0].damage, 5.0f);
  EXPECT_EQ(target->hits[0].masterId, beamId);
  ASSERT_EQ(targetPilot.attackers.size(), 1u);
  EXPECT_EQ(targetPilot.attackers[0], std::make_pair(41, scenarioTime));
  EXPECT_EQ(targetPilot.alarms, (std::vector<std::pair<int32_t, uint32_t>>{{0, 41u}}));
  // The mates hear that one of them fired.
  EXPECT_NE(std::find(matePilot.alarms.begin(), matePilot.alarms.end(), std::make_pair(13, 41u)),
            matePilot.alarms.end());
  // The group is a local and ends before the squads do, so both leave it first.
  group.remove(mate);
  group.remove(shooter);
  mate->pilot = nullptr;
  target->pilot = nullptr;
}

// Two chances times two weapons make four shots, of which the two at chance 100 count as hits. The
// rack fires twice, once hitting and once missing, and spends a round each time, so its 12 rockets
// become 10.
TEST_F(ZozazudidFireTest, AShotAtAPointHandsThePointToTheChanceAndEndsTheOrder) {
  AimedSquad* shooter = squad(origin, 1, {beamId, rackId}, {{rocketsId, 12}});
  worldtest::FakePilot pilot;
  shooter->pilot = &pilot;
  vector_3d point = east(80.0f);
  for (const float chance : {100.0f, 0.0f}) {
    SCOPED_TRACE(chance);
    for (int32_t weapon = 0; weapon < 2; ++weapon) {
      shooter->chance = chance;
      shooter->chanceGotPoint.clear();
      shooter->inventory[weapon].readyTime = 0.0f;
      pilot.orderClears = 0;
      EXPECT_EQ(shooter->fireWeapon(nullptr, 0.0f, weapon, 0, -1, &point), 0);
      // Exactly one entry: the chance is worked out once per shot, and it was given the point.
      EXPECT_EQ(shooter->chanceGotPoint, std::vector<bool>{true});
      EXPECT_EQ(pilot.orderClears, 1);
    }
  }
  EXPECT_EQ(shooter->getWeaponShots(1), 10);
  EXPECT_EQ(pilot.shots, 4);
  EXPECT_EQ(pilot.hits, 2);
  // A point out of range is refused like a target.
  vector_3d far = east(400.0f);
  // The beam has to be ready again, or the refusal would be 3 for recycling instead of 4 for the
  // range.
  shooter->inventory[0].readyTime = 0.0f;
  EXPECT_EQ(shooter->fireWeapon(nullptr, 0.0f, 0, 0, -1, &far), 4);
  shooter->pilot = nullptr;
}

// A hidden squad that fires gives itself away to an enemy within sight, and only then.
TEST_F(ZozazudidFireTest, AShotRevealsAHiddenShooterToEnemiesInSight) {
  // A terrain frees the visible maps it holds when it ends: this one lives to the program's
  // end, when the fixture has long taken its maps back.
  static Terrain ground;
  land = &ground;
  // These globals place the map. With its corner at -3840, 3840 and 32 between vertices, the squad
  // at the origin stands 3840 / 32 = 120 vertices from the corner along both axes. The old values
  // are put back at the end.
  const vector_3d savedTopLeft = Terrain::mapTopLeft3d100;
  const float savedPerVertex = Terrain::OneOvermetersPerVertex;
  Terrain::mapTopLeft3d100 = vector_3d(-3840.0f, 3840.0f, 0.0f);
  Terrain::OneOvermetersPerVertex = 1.0f / 32.0f;
  FireVisualRange = 100.0f;
  struct Case {
    const char* name;
    float sight; // metres
    bool revealed;
  };
  const Case cases[] = {{"enemy in sight", 200.0f, true}, {"enemy out of sight", 80.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The enemy stands 100 metres away, inside a sight of 200 and outside one of 80.
    MaxVisualRange = c.sight;
    // The first side sees nothing yet; the squad is on the second side.
    ByteFlag hidden;
    hidden.init(1024, 1024, 0);
    Terrain::terrainVisibleBits = &hidden;
    AimedSquad* shooter = squad(origin, -1, {beamId});
    FireVorn* target = machine(east(100.0f), 1, {});
    // The enemy has to be on its side's list to be looked for among those who could see the shot.
    aurelPactVornList->append(target);
    // Shows that it is the shot, not the squad's place, that reveals it.
    ASSERT_EQ(shooter->isRevealed(), 0);
    EXPECT_EQ(shooter->fireWeapon(target, 0.0f, 0, 0, -1, nullptr), 0);
    // The ground around the squad (vertex 120, 120 of the map) is seen now.
    EXPECT_EQ(hidden.getFlag(120, 120), c.revealed);
    // Two vertices further along, so that an area and not just the squad's own vertex is checked.
    EXPECT_EQ(hidden.getFlag(120, 122), c.revealed);
    // The list only lends the machine: the fixture deletes it.
    aurelPactVornList->head = aurelPactVornList->tail = nullptr;
    // The local map ends with this pass, so the global is pointed back at the fixture's.
    Terrain::terrainVisibleBits = &seenA;
  }
  Terrain::mapTopLeft3d100 = savedTopLeft;
  Terrain::OneOvermetersPerVertex = savedPerVertex;
  land = nullptr;
}

TEST_F(ZozazudidFireTest, ATargetWithoutAHitLocationFailsTheCheck) {
  AimedSquad* shooter = squad(origin, 1, {beamId});
  FireVorn* target = machine(east(50.0f), -1, {});
  // An unaimed shot asks the target for its location, and -2 is not one it can use.
  target->location = -2;
  shooter->chance = 100.0f;
  try {
    shooter->fireWeapon(target, 0.0f, 0, 0, -1, nullptr);
    // Reached only if the call returns normally; a failed check arrives here as an exception.
    ADD_FAILURE() << "the check did not fail";
  } catch (const FailureRaised& failure) {
    EXPECT_NE(std::string(failure.what()).find(" Zozazudid.FireWeapon: Bad Hit Location "),
              std::string::npos);
  }
}

// The one valid index is 0. Index 1 is the ammunition bin, which exists in the inventory but is no
// weapon; 2 and 40 lie past the end and -1 before it. The calls name the class, so they go round
// the chance set by AimedSquad.
TEST_F(ZozazudidFireTest, TheChanceOfAnIndexOutsideTheWeaponsIsMinusAThousand) {
  AimedSquad* shooter = squad(origin, 1, {beamId}, {{shellsId, 5}});
  FireVorn* target = machine(east(50.0f), -1, {});
  int32_t band = 0;
  for (const int32_t index : {-1, 1, 2, 40})
    EXPECT_FLOAT_EQ(
        shooter->Zozazudid::calcAttackChance(target, -1, 0.0f, index, 0.0f, &band, nullptr),
        -1000.0f);
  // For a real weapon the squad adds nothing of its own and gives the same chance as the general
  // mover.
  EXPECT_FLOAT_EQ(shooter->Zozazudid::calcAttackChance(target, -1, 0.0f, 0, 0.0f, &band, nullptr),
                  shooter->Mover::calcAttackChance(target, -1, 0.0f, 0, 0.0f, &band, nullptr));
}

} // namespace
} // namespace unittest

namespace unitstest {
namespace {

// A squad type that records the destructions it is asked for.
class RecordingSquadType : public ZozazudidType {
public:
  // Does not call the base class, so the request is recorded and nothing else happens to the unit.
  int32_t handleDestruction(GameObject* unit, GameObject* attacker) override {
    destroyed.emplace_back(unit, attacker);
    return 1;
  }
  std::vector<std::pair<GameObject*, GameObject*>> destroyed;
};

class ZozazudidSampleFireTest : public ZozazudidTest {
protected:
  void SetUp() override {
    ZozazudidTest::SetUp();
    // Ids recorded by an earlier test would otherwise still be in the list.
    removedParts.clear();
    worldHooks.removeVorn = recordRemoval;
  }
  void TearDown() override {
    // The pilots are locals of the tests and already gone when the base fixture takes down the
    // squads.
    for (int32_t i = 0; i < numSquads; ++i)
      squads[i]->pilot = nullptr;
    ZozazudidTest::TearDown();
  }

  static _WeaponShotInfo shot(GameObject* attacker, int32_t masterId, float damage,
                              int32_t location) {
    _WeaponShotInfo info;
    info.attacker = attacker;
    info.masterId = masterId;
    info.damage = damage;
    info.hitLocation = location;
    return info;
  }
};

// Health is a whole number and what is left is cut down to one, so a fraction costs a full point:
// 11 - 3.7 = 7.3 leaves 7, and 11 - 10.9 = 0.1 leaves 0, which destroys the squad. Health may go
// below zero, as 11 - 50 = -39 shows. Damage of zero or less, or a location of -1, changes
// nothing.
TEST_F(ZozazudidSampleFireTest, HitsTakeWholePointsFromTheHealthPool) {
  struct Case {
    float damage;
    int32_t location;
    int32_t health;
  };
  const Case cases[] = {
      {0.5f, 0, 10},   {1.0f, 0, 10}, {3.7f, 2, 7},   {10.9f, 0, 0},
      {50.0f, 0, -39}, {0.0f, 0, 11}, {-3.0f, 0, 11}, {50.0f, -1, 11},
  };
  ZozazudidType* marines = squadType(sampleMarineType);
  ASSERT_NE(marines, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.damage << " at " << c.location);
    Zozazudid* unit = bareSquad(marines);
    numSquads = 0; // deleted here, so that any number of cases fit
    unit->health = 11;
    _WeaponShotInfo hit = shot(nullptr, 3, c.damage, c.location);
    EXPECT_EQ(unit->handleWeaponHit(&hit, 1), 0);
    EXPECT_EQ(unit->health, c.health);
    EXPECT_EQ(unit->isDestroyed() != 0, c.health <= 0);
    // The damage taken is kept with its fraction: the hit of 3.7 costs 4 points of health but is
    // recorded as 3.7.
    EXPECT_FLOAT_EQ(unit->damageTaken, c.health == 11 ? 0.0f : c.damage);
    delete unit;
  }
  // No shot at all is ignored.
  Zozazudid* unit = bareSquad(marines);
  EXPECT_EQ(unit->handleWeaponHit(nullptr, 0), 0);
  EXPECT_EQ(unit->health, unit->maxHealth);
}

// A squad that cannot jump is taken off at once by handleWeaponHit itself: marked destroyed,
// handed to the removal hook and left out of both destruction counts. Its pilot gets event 7 after
// event 6, where a jump squad's pilot gets just 6.
TEST_F(ZozazudidSampleFireTest, AMarineLeavesQuietly) {
  Zozazudid* unit = bareSquad(squadType(sampleMarineType));
  Zozazudid* attacker = bareSquad(squadType(sampleJumpSquadType));
  ASSERT_NE(unit, nullptr);
  ASSERT_EQ(unit->jumpCapable, 0);
  worldtest::FakePilot pilot;
  unit->pilot = &pilot;
  unit->partId = 300;
  attacker->partId = 12;
  // The same as the damage of the hit, so health ends at exactly 0, which already counts as
  // destroyed.
  unit->health = 3;
  // Set beforehand so that the reset to 0 can be seen.
  unit->exploded = 1;
  _WeaponShotInfo hit = shot(attacker, 5, 3.0f, 0);
  EXPECT_EQ(unit->handleWeaponHit(&hit, 0), 0);
  EXPECT_EQ(unit->status, moverDestroyed);
  EXPECT_FLOAT_EQ(unit->deathTimer, 0.0f);
  EXPECT_EQ(unit->exploded, 0);
  EXPECT_EQ(removedParts, std::vector<int32_t>{300});
  EXPECT_EQ(friendlyDestroyed, 0);
  EXPECT_EQ(enemyDestroyed, 0);
  EXPECT_EQ(pilot.handled, (std::vector<std::pair<int32_t, uint32_t>>{{6, 0u}, {7, 0u}}));
  EXPECT_EQ(pilot.alarms, (std::vector<std::pair<int32_t, uint32_t>>{{1, 12u}}));
  EXPECT_FLOAT_EQ(unit->damageTaken, 3.0f);
  EXPECT_EQ(unit->damageRateWord, 3);
  EXPECT_EQ(BadGuy, attacker);
  // Once gone, hits change nothing but the last attacker.
  _WeaponShotInfo late = shot(nullptr, 5, 4.0f, 0);
  EXPECT_EQ(unit->handleWeaponHit(&late, 0), 0);
  // The last attacker is noted before the squad's state is looked at, so a late shot without an
  // attacker still clears it, while health stays at 0.
  EXPECT_EQ(BadGuy, nullptr);
  EXPECT_EQ(unit->health, 0);
  EXPECT_EQ(pilot.alarms.size(), 1u);
}

TEST_F(ZozazudidSampleFireTest, AJumpSquadIsDestroyedThroughItsType) {
  RecordingSquadType recorder;
  Zozazudid* unit = bareSquad(squadType(sampleJumpSquadType));
  ASSERT_NE(unit, nullptr);
  ASSERT_EQ(unit->jumpCapable, 1);
  // The recorder takes the place of the real type to catch the request. It is a local, so the
  // squad has to let go of it before the test ends.
  unit->type = &recorder;
  worldtest::FakePilot pilot;
  unit->pilot = &pilot;
  unit->health = 2;
  _WeaponShotInfo hit = shot(nullptr, 5, 2.0f, 0);
  EXPECT_EQ(unit->handleWeaponHit(&hit, 0), 0);
  EXPECT_EQ(unit->health, 0);
  ASSERT_EQ(recorder.destroyed.size(), 1u);
  EXPECT_EQ(recorder.destroyed[0],
            std::make_pair(static_cast<GameObject*>(unit), static_cast<GameObject*>(nullptr)));
  // The type's destruction does the rest: the squad itself is not taken off here.
  EXPECT_TRUE(removedParts.empty());
  EXPECT_EQ(pilot.handled, (std::vector<std::pair<int32_t, uint32_t>>{{6, 0u}}));
  unit->type = nullptr;
}

// The alarm depends on the weapon id and the attacker together. A weapon id of 0 is still a weapon
// and raises alarm 1; -1 with an attacker raises 10; -1 without one falls back to 1 with id 0.
TEST_F(ZozazudidSampleFireTest, ThePilotHearsOfEachHitByItsCause) {
  Zozazudid* unit = bareSquad(squadType(sampleJumpSquadType));
  Zozazudid* other = bareSquad(squadType(sampleJumpSquadType));
  worldtest::FakePilot pilot;
  unit->pilot = &pilot;
  // Enough to survive all three hits, so no destruction event mixes with the alarms.
  unit->health = 100;
  other->partId = 9;
  _WeaponShotInfo weaponHit = shot(other, 0, 1.0f, 0);
  _WeaponShotInfo bump = shot(other, -1, 1.0f, 0);
  _WeaponShotInfo unknown = shot(nullptr, -1, 1.0f, 0);
  unit->handleWeaponHit(&weaponHit, 0);
  unit->handleWeaponHit(&bump, 0);
  unit->handleWeaponHit(&unknown, 0);
  EXPECT_EQ(pilot.alarms, (std::vector<std::pair<int32_t, uint32_t>>{{1, 9u}, {10, 9u}, {1, 0u}}));
  EXPECT_EQ(unit->health, 97);
  EXPECT_TRUE(pilot.handled.empty());
}

// Misses through the sample package's effect objects: the bullet flies to the scatter point.
TEST_F(ZozazudidSampleFireTest, MissesScatterAroundTheTargetOrThePoint) {
  struct Case {
    const char* name;
    int32_t form;
    bool atPoint;
    float low;
    float high;
  };
  const Case cases[] = {
      {"gun at a target", BallisticWeaponForm, false, 0.0f, 49.0f},
      {"missiles at a target", MissileWeaponForm, false, -25.0f, 24.0f},
      {"gun at a point", BallisticWeaponForm, true, 0.0f, 9.0f},
      {"missiles at a point", MissileWeaponForm, true, -5.0f, 4.0f},
  };
  const int32_t gunId = 200;
  MasterComponent& gun = MasterComponentList[gunId];
  // Starts from an empty row, so nothing left in the shared table takes part.
  gun = MasterComponent();
  gun.masterID = gunId;
  gun.hitPoints = 3;
  gun.special2 = 2.0f;
  gun.special3 = 1.0f;
  gun.ammoType = 1; // fires shells of its own, needs no line of fire
  gun.ammoMasterID = gunId + 1;
  MasterComponent& shells = MasterComponentList[gunId + 1];
  shells = MasterComponent();
  shells.masterID = gunId + 1;
  shells.form = AmmoForm;
  shells.hitPoints = 3;
  shells.specialWhole = 2000;
  gun.value35 = 4;
  gun.value34 = 0; // the tracer round, a bullet
  for (int32_t k = 0; k < 4; ++k)
    gun.range[k] = 100.0f * static_cast<float>(k);
  // A fixed seed makes the shots repeatable, which the exact limits checked at the end rely on.
  seedRandom(7);
  // The battlefield's own effect classes make the bullets.
  registerWorldObjectTypes();
  // Both stand on the first side, which sees the whole of a small terrain.
  Team side;
  side.alignment = 1;
  ByteFlag seen;
  seen.init(1024, 1024, 1);
  Terrain::terrainVisibleBits = &seen;
  // A map of 12 blocks of 20 vertices, 32 metres apart, is 7680 metres to a side.
  Terrain::blocksMapSide = 12;
  Terrain::verticesBlockSide = 20;
  Terrain::metersPerVertex = 32.0f;
  Terrain::metersMapSide = 12.0f * 20.0f * 32.0f;
  ZozazudidType* jumpers = squadType(sampleJumpSquadType);
  Zozazudid* target = bareSquad(jumpers);
  target->team = &side;
  vector_3d where(0.0f, 0.0f, 0.0f);
  target->setPosition(where);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same row serves all cases; the form is changed before the shooter is given the weapon.
    gun.form = c.form;
    Zozazudid* shooter = bareSquad(jumpers);
    shooter->team = &side;
    ASSERT_TRUE(shooter->allocateInventory(0, 1, 1));
    ASSERT_EQ(shooter->setWeaponItem(0, gunId, 1), 0);
    // The bin is slot 1, right after the single weapon.
    ASSERT_EQ(shooter->setAmmoItem(1, gunId + 1, -1), 0);
    ASSERT_EQ(shooter->calcAmmoTotals(), 0);
    shooter->assignAmmoTypeIndexes();
    where = vector_3d(-60.0f * worldUnitsPerMeter, 0.0f, 0.0f);
    shooter->setPosition(where);
    vector_3d point(0.0f, 0.0f, 5.0f);
    // Both start beyond any possible offset, so the first bullet replaces them.
    float low = 1e9f, high = -1e9f;
    for (int32_t n = 0; n < 300; ++n) {
      shooter->inventory[0].readyTime = 0.0f;
      // A shot far out of the gunnery's reach misses: the chance is low at this range.
      const int32_t result = shooter->fireWeapon(c.atPoint ? nullptr : target, 0.0f, 0, 0, -1,
                                                 c.atPoint ? &point : nullptr);
      ASSERT_EQ(result, 0);
      for (BaseObject* entry = weaponList->head; entry != nullptr;) {
        // Taken before the removal, which deletes the entry.
        BaseObject* next = entry->next;
        auto* bullet = dynamic_cast<Bullet*>(entry);
        if (bullet != nullptr && bullet->targetPosition != nullptr) {
          for (const float offset : {bullet->targetPosition->x, bullet->targetPosition->y}) {
            low = std::min(low, offset);
            high = std::max(high, offset);
          }
          // Height is not scattered: it stays that of the target or the point.
          EXPECT_FLOAT_EQ(bullet->targetPosition->z, c.atPoint ? 5.0f : 0.0f);
        }
        weaponList->remove(entry); // unlinks and deletes it
        entry = next;
      }
    }
    // Equality checks both ways: no offset goes past the limit, and the limit itself is reached
    // within the 300 shots.
    EXPECT_FLOAT_EQ(low, c.low);
    EXPECT_FLOAT_EQ(high, c.high);
  }
  // The map of seen ground is a local, so the global must not keep pointing at it; the sizes go
  // back to zero with it.
  Terrain::terrainVisibleBits = nullptr;
  Terrain::blocksMapSide = 0;
  Terrain::verticesBlockSide = 0;
  Terrain::metersPerVertex = 0.0f;
  Terrain::metersMapSide = 0.0f;
  // The real effect classes are withdrawn before the test types and the unit types are registered
  // again for what runs next.
  unregisterWorldObjectTypes();
  worldtest::registerTestTypes();
  registerUnitObjectTypes();
}

} // namespace
} // namespace unitstest
