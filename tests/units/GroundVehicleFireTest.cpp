// A ground vehicle's weapon fire: the refusals in their order, missile volleys against the
// cluster size and anti-missile fire, aimed shots on the move, the scatter of a miss, shots at a
// point, the server's record and its replay on a client with the replay's checks, and what a
// shot tells the target, the vehicle's group and the other side.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "VornFireFixture.h"
#include "core/Random.h"
#include "render/Terrain.h"
#include "units/GroundVehicle.h"
#include "units/GroundVehicleDynamics.h"
#include "world/Bullet.h"
#include "world/MoverGroup.h"
#include "world/ObjectQueue.h"
#include "world/ObjectTypeManager.h"
#include "world/WeaponFX.h"
#include "world/WorldState.h"

namespace unittest {
namespace {

// Launchers beside the fixture's: a five-missile rack and a four-missile streak rack.
inline constexpr int32_t shortRackId = 27;
inline constexpr int32_t smallStreakId = 28;

// Effect indexes whose effect is a bullet here: the tracer (the gun's) and the rocket (the
// launchers'). The beam's laser has no type, so its shots land at once.
inline constexpr int32_t tracerEffect = 0;
inline constexpr int32_t rocketEffect = 1;

const vector_3d origin(0.0f, 0.0f, 0.0f);

// Converts metres to world units along x only, which lets the tests state ranges in metres.
vector_3d east(float meters) { return vector_3d(meters * worldUnitsPerMeter, 0.0f, 0.0f); }

// Adds to the base fixture two launchers, bullet types for two effects, and two pilots whose skill
// fixes the outcome of the roll, so that a test can choose a hit or a miss. It also owns the
// vehicles it builds and deletes them in TearDown.
class GroundVehicleFireTest : public VornFireTest {
protected:
  void SetUp() override {
    VornFireTest::SetUp();
    // The last three arguments are the cluster size, the streak flag and the effect index.
    weapon(shortRackId, MissileWeaponForm, 2.0f, 3.0f, rocketsId, 1, 5, 0, rocketEffect);
    weapon(smallStreakId, MissileWeaponForm, 2.0f, 3.0f, rocketsId, 1, 4, 1, rocketEffect);
    // The type id comes from the effect table, which is how a shot with one of these effects ends
    // up as a bullet in flight instead of landing at once.
    for (const int32_t effect : {tracerEffect, rocketEffect}) {
      auto* type = new BulletType;
      type->typeId = weaponFXTable[effect];
      type->KeepMe = 1;
      objectTypeManager->add(type);
    }
    sharpshooter.skills[gunnerySkill] = 100000.0f; // every roll hits, aimed shots too
    blind.skills[gunnerySkill] = 0.0f;             // no roll hits
  }
  void TearDown() override {
    // The vehicles go first and the base fixture last, the reverse of SetUp.
    for (GroundVehicle* vehicle : vehicles)
      delete vehicle;
    vehicles.clear();
    VornFireTest::TearDown();
  }

  // A vehicle at the point (world units) on a side with the weapons and ammunition bins, and a
  // part id of its own.
  GroundVehicle* vehicle(const vector_3d& at, int32_t side, const std::vector<int32_t>& weapons,
                         const std::vector<std::pair<int32_t, int32_t>>& bins = {}) {
    auto* unit = new GroundVehicle;
    // Entered in the list before anything can go wrong, so TearDown deletes it in any case.
    vehicles.push_back(unit);
    // The checks in this function are EXPECT and not ASSERT because ASSERT cannot be used in a
    // function that returns a value.
    EXPECT_EQ(unit->init(), 0);
    unit->team = side == 1 ? &sideA : &sideB;
    unit->setAlignment(side);
    // The vehicle is already in the list, so the first one gets 601, the second 602.
    unit->setPartId(600 + static_cast<int32_t>(vehicles.size()));
    vector_3d where = at;
    unit->setPosition(where);
    EXPECT_TRUE(unit->allocateInventory(0, static_cast<int32_t>(weapons.size()),
                                        static_cast<int32_t>(bins.size())));
    for (size_t i = 0; i < weapons.size(); ++i)
      EXPECT_EQ(unit->setWeaponItem(static_cast<int32_t>(i), weapons[i], 1), 0);
    // Weapons fill the slots from 0 and the bins follow. With one gun and one bin the gun is slot
    // 0 and the bin slot 1, which the tests rely on when they name a weapon by its index.
    const auto firstBin = static_cast<int32_t>(weapons.size());
    for (size_t i = 0; i < bins.size(); ++i)
      EXPECT_EQ(
          unit->setAmmoItem(firstBin + static_cast<int32_t>(i), bins[i].first, bins[i].second), 0);
    // The totals are taken once every bin is in place; a bin set later would be missing from them.
    EXPECT_EQ(unit->calcAmmoTotals(), 0);
    unit->assignAmmoTypeIndexes();
    return unit;
  }

  // The bullets in flight, oldest first.
  static std::vector<Bullet*> bullets() {
    std::vector<Bullet*> found;
    for (BaseObject* at = weaponList->head; at != nullptr; at = at->next)
      if (auto* bullet = dynamic_cast<Bullet*>(at))
        found.push_back(bullet);
    return found;
  }
  static void clearBullets() {
    // Takes everything off the list, not just bullets, and always from the head, so no pointer to
    // a removed element is used.
    while (weaponList->head != nullptr)
      weaponList->remove(weaponList->head);
  }

  // Fires once more with the weapon made ready.
  static int32_t fireAgain(GroundVehicle* shooter, GameObject* target, int32_t weapon,
                           int32_t aimLocation = -1, vector_3d* point = nullptr) {
    // A weapon still recycling would refuse with 3, so its ready time is put back first. An aim
    // location of -1 means an unaimed shot, and a shot at a point passes null as the target.
    shooter->inventory[weapon].readyTime = 0.0f;
    return shooter->fireWeapon(target, 0.0f, weapon, 0, aimLocation, point);
  }

  worldtest::FakePilot sharpshooter;
  worldtest::FakePilot blind;
  std::vector<GroundVehicle*> vehicles;
};

// The result names the first check that fails: 1 the vehicle's status, 2 no weapon in that slot, 3
// recycling, 4 target or range, 5 weapons lowered, and then 4 again for no rounds. Rows that break
// two rules at once fix the order: lowered and out of range gives 4, lowered and empty gives 5.
TEST_F(GroundVehicleFireTest, RefusalsComeInTheirOrderAndChangeNothing) {
  struct Case {
    const char* name;
    int32_t status;
    int32_t weapon;
    float readyTime;
    float distance; // metres
    bool targetDestroyed;
    int32_t weaponsReady;
    int32_t rounds;
    int32_t expected;
  };
  // The ready times frame the clock: the weapon at 10 fires and the one at 11 is refused, so a
  // ready time equal to the present would count as ready. In the bin row the slot is in use, but
  // it holds no weapon.
  const Case cases[] = {
      {"disabled", moverDisabled, 0, 0.0f, 100.0f, false, 1, 10, 1},
      {"powering up", moverPoweringUp, 0, 0.0f, 100.0f, false, 1, 10, 1},
      {"destroyed and lowered", moverDestroyed, 0, 0.0f, 100.0f, false, 0, 10, 1},
      {"past the inventory", moverNormal, 5, 0.0f, 100.0f, false, 1, 10, 2},
      {"an ammunition bin", moverNormal, 1, 0.0f, 100.0f, false, 1, 10, 2},
      {"recycling", moverNormal, 0, 11.0f, 100.0f, false, 1, 10, 3},
      {"target destroyed", moverNormal, 0, 0.0f, 100.0f, true, 1, 10, 4},
      {"beyond long range", moverNormal, 0, 0.0f, 300.0f, false, 1, 10, 4},
      {"inside the minimum range", moverNormal, 0, 0.0f, 0.0f, false, 1, 10, 4},
      // The range is decided before the weapons' state, the rounds after it.
      {"lowered and out of range", moverNormal, 0, 0.0f, 300.0f, false, 0, 10, 4},
      {"weapons lowered", moverNormal, 0, 0.0f, 100.0f, false, 0, 10, 5},
      {"lowered and empty", moverNormal, 0, 0.0f, 100.0f, false, 0, 0, 5},
      {"no rounds", moverNormal, 0, 0.0f, 100.0f, false, 1, 0, 4},
      {"fires", moverNormal, 0, 10.0f, 100.0f, false, 1, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GroundVehicle* shooter = vehicle(origin, 1, {cannonId}, {{shellsId, c.rounds}});
    FireVorn* target = machine(east(c.distance), -1, {});
    worldtest::FakePilot targetPilot;
    target->pilot = &targetPilot;
    shooter->pilot = &sharpshooter;
    shooter->status = c.status;
    shooter->weaponsReady = c.weaponsReady;
    shooter->inventory[0].readyTime = c.readyTime;
    target->status = c.targetDestroyed ? moverDestroyed : moverNormal;
    // The pilot's tally and the list of bullets are shared by the rows, so the counts are compared
    // with those taken just before the shot.
    const int32_t shotsBefore = sharpshooter.shots;
    const size_t flyingBefore = bullets().size();
    EXPECT_EQ(shooter->fireWeapon(target, 0.0f, c.weapon, 0, -1, nullptr), c.expected);
    if (c.expected != 0) {
      // A refused shot must leave no trace: rounds, ready time, the shooter's tally, the target's
      // pilot and the bullets are as before.
      EXPECT_EQ(shooter->getWeaponShots(0), c.rounds);
      EXPECT_FLOAT_EQ(shooter->inventory[0].readyTime, c.readyTime);
      EXPECT_EQ(sharpshooter.shots, shotsBefore);
      EXPECT_TRUE(targetPilot.attackers.empty());
      EXPECT_TRUE(targetPilot.alarms.empty());
      EXPECT_EQ(bullets().size(), flyingBefore);
    } else {
      EXPECT_EQ(bullets().size(), flyingBefore + 1);
      EXPECT_EQ(shooter->getWeaponShots(0), c.rounds - 1);
      EXPECT_EQ(sharpshooter.shots, shotsBefore + 1);
    }
    // The target's pilot is a local of this pass, so the pointer is cleared before it goes out of
    // scope.
    target->pilot = nullptr;
    shooter->pilot = nullptr;
  }
  GroundVehicle* shooter = vehicle(origin, 1, {beamId});
  EXPECT_EQ(shooter->fireWeapon(nullptr, 0.0f, 0, 0, -1, nullptr), 4) << "no target, no point";
  // There is no target here either, yet the result is 2 and not 4: the weapon's slot is checked
  // before the target.
  EXPECT_EQ(shooter->fireWeapon(nullptr, 0.0f, -1, 0, -1, nullptr), 2);
}

// The beam lands within the call, so what the target received can be read straight away. One shot
// raises the shooter's shots and hits by one each, and the target's pilot learns of the attacker
// once through its attacker record and once through alarm 0.
TEST_F(GroundVehicleFireTest, AHitCarriesDamageLocationAndEntryAngleAndTellsThePilots) {
  GroundVehicle* shooter = vehicle(origin, 1, {beamId});
  FireVorn* target = machine(east(100.0f), -1, {});
  worldtest::FakePilot targetPilot;
  target->pilot = &targetPilot;
  target->location = 3;
  shooter->pilot = &sharpshooter;
  EXPECT_EQ(fireAgain(shooter, target, 0), 0);
  ASSERT_EQ(target->hits.size(), 1u); // the beam has no effect type: it lands at once
  EXPECT_EQ(target->hits[0].attacker, shooter);
  EXPECT_EQ(target->hits[0].masterId, beamId);
  EXPECT_FLOAT_EQ(target->hits[0].damage, 5.0f);
  EXPECT_EQ(target->hits[0].hitLocation, 3);
  // The angle is measured from the target's facing toward the shooter, not the other way round.
  EXPECT_FLOAT_EQ(target->hits[0].entryAngle, target->relFacingTo(shooter->position, -1));
  // The vehicle has no ammunition bins, and the count for the beam still reads 9999 after a shot.
  EXPECT_EQ(shooter->getWeaponShots(0), 9999);
  EXPECT_FLOAT_EQ(shooter->inventory[0].readyTime, scenarioTime + 2.0f);
  EXPECT_EQ(sharpshooter.shots, 1);
  EXPECT_EQ(sharpshooter.hits, 1);
  ASSERT_EQ(targetPilot.attackers.size(), 1u);
  EXPECT_EQ(targetPilot.attackers[0].first, shooter->partId);
  ASSERT_EQ(targetPilot.alarms.size(), 1u);
  EXPECT_EQ(targetPilot.alarms[0], std::make_pair(0, static_cast<uint32_t>(shooter->partId)));

  // Shots at a unit of the own side count on neither of the pilot's tallies; an aimed shot
  // standing still takes its aimed location.
  FireVorn* friendly = machine(east(100.0f), 1, {});
  // The aimed location 6 is used for the hit. The tallies below stay at 1 although this shot also
  // hit.
  EXPECT_EQ(fireAgain(shooter, friendly, 0, 6), 0);
  ASSERT_EQ(friendly->hits.size(), 1u);
  EXPECT_EQ(friendly->hits[0].hitLocation, 6);
  EXPECT_EQ(sharpshooter.shots, 1);
  EXPECT_EQ(sharpshooter.hits, 1);
  target->pilot = nullptr;
  shooter->pilot = nullptr;
}

// A hit by an ordinary launcher brings half the cluster, rounded up: 10 gives 5, 5 gives 3 and 1
// gives 1. A streak brings all of it, 4 of 4. The salvo flies as a single bullet whose one shot
// carries the damage of every missile that hits.
TEST_F(GroundVehicleFireTest, MissileHitsFlyHalfTheClusterOrAStreaksWhole) {
  struct Case {
    int32_t weapon;
    int32_t missiles;
  };
  const Case cases[] = {
      {rackId, 5},        // cluster 10
      {shortRackId, 3},   // cluster 5
      {longRackId, 1},    // cluster 1
      {smallStreakId, 4}, // streak, cluster 4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon);
    clearBullets();
    GroundVehicle* shooter = vehicle(origin, 1, {c.weapon}, {{rocketsId, 12}});
    FireVorn* target = machine(east(100.0f), -1, {});
    target->location = 2;
    shooter->pilot = &sharpshooter;
    EXPECT_EQ(fireAgain(shooter, target, 0), 0);
    const std::vector<Bullet*> flying = bullets();
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying[0]->getTarget(), target);
    ASSERT_EQ(flying[0]->shotCount, 1);
    // The damage of one missile comes from the weapon's table entry, so three missiles of the
    // short rack carry three times that value.
    const float perMissile = MasterComponentList[c.weapon].special2;
    EXPECT_FLOAT_EQ(flying[0]->shots[0].damage, perMissile * static_cast<float>(c.missiles));
    EXPECT_EQ(flying[0]->shots[0].hitLocation, 2);
    EXPECT_EQ(shooter->getWeaponShots(0), 11) << "one salvo spends one round";
    shooter->pilot = nullptr;
  }
}

// The salvo is stopped completely, so no bullet starts and the target takes no hit. The round is
// spent all the same, and the server still records the shot as a hit with 5 missiles sent, none
// arriving and one anti-missile round used, so that a client can spend the same rounds.
TEST_F(GroundVehicleFireTest, AntiMissileFireThatStopsTheSalvoLeavesOnlyTheRecord) {
  worldtest::FakeMultiplayer::install();
  worldtest::FakeMultiplayer::server = 1;
  GroundVehicle* shooter = vehicle(origin, 1, {rackId}, {{rocketsId, 12}});
  FireVorn* target = machine(east(100.0f), -1, {});
  worldtest::FakePilot targetPilot;
  target->pilot = &targetPilot;
  target->stopsMissiles = 99; // one anti-missile round stops everything
  shooter->setNetRosterIndex(0);
  target->setNetRosterIndex(1);
  // The roster index given to each unit has to match its place in this list, because the record
  // names the target by that index.
  worldtest::FakeMultiplayer::roster = {shooter, target};
  shooter->pilot = &sharpshooter;
  EXPECT_EQ(fireAgain(shooter, target, 0), 0);
  EXPECT_TRUE(bullets().empty());
  EXPECT_TRUE(target->hits.empty());
  EXPECT_EQ(target->antiMissileSpent, 1);
  EXPECT_EQ(shooter->getWeaponShots(0), 11);
  ASSERT_EQ(shooter->numWeaponFireChunks[0], 1);
  WeaponFireChunk sent;
  // The record is stored as packed data. Copying it into an empty chunk and unpacking it checks
  // what a receiver would read.
  sent.data = shooter->weaponFireChunks[0][0];
  ASSERT_TRUE(sent.unpack(shooter));
  EXPECT_EQ(sent.targetType, chunkTargetMover);
  EXPECT_EQ(sent.hit, 1);
  EXPECT_EQ(sent.numMissiles, 5);
  EXPECT_EQ(sent.numMissilesHit, 0);
  EXPECT_EQ(sent.numAntiMissiles, 1);
  // The shot was still fired at the target.
  ASSERT_EQ(targetPilot.alarms.size(), 1u);
  EXPECT_EQ(targetPilot.alarms[0].first, 0);
  target->pilot = nullptr;
  shooter->pilot = nullptr;
}

// An aimed shot is refused a hit as soon as the vehicle moves in either sense: through its own
// velocity, or through the hull's speed, forward or backward. The pilot's skill makes every other
// shot hit, so a miss here can only come from the movement.
TEST_F(GroundVehicleFireTest, AnAimedShotOnTheMoveNeverHits) {
  struct Case {
    const char* name;
    vector_3d velocity;
    float hullSpeed;
    bool hits;
  };
  const Case cases[] = {
      {"standing", vector_3d(0.0f, 0.0f, 0.0f), 0.0f, true},
      {"driving", vector_3d(0.0f, 0.0f, 0.0f), 4.0f, false},
      {"reversing", vector_3d(0.0f, 0.0f, 0.0f), -1.0f, false},
      {"pushed", vector_3d(0.0f, 0.5f, 0.0f), 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GroundVehicle* shooter = vehicle(origin, 1, {beamId});
    FireVorn* target = machine(east(100.0f), -1, {});
    shooter->pilot = &sharpshooter;
    shooter->velocity = c.velocity;
    auto* hull = new GroundVehicleDynamics;
    hull->velocity = c.hullSpeed;
    shooter->dynamics = hull;
    // Twenty shots make a lucky miss or a lucky hit unlikely to pass for the rule.
    for (int32_t i = 0; i < 20; ++i)
      EXPECT_EQ(fireAgain(shooter, target, 0, 1), 0);
    EXPECT_EQ(target->hits.size(), c.hits ? 20u : 0u);
    // Unaimed, the moving vehicle hits as well as the standing one.
    EXPECT_EQ(fireAgain(shooter, target, 0), 0);
    // The unaimed shot adds one hit in every row: 20 + 1 standing, 0 + 1 moving.
    EXPECT_EQ(target->hits.size(), c.hits ? 21u : 1u);
    shooter->pilot = nullptr;
  }
}

// A miss flies to the target's position (or the point) moved by the scatter: a missile salvo
// lands around it, any other shot only beyond it in x and y (kept as recorded games have it).
TEST_F(GroundVehicleFireTest, MissesScatterAroundOrBeyondTheAimPoint) {
  setGameScale(1.0f);
  struct Case {
    const char* name;
    int32_t weapon;
    bool atPoint;
    int32_t low;
    int32_t high;
  };
  // The width is 50 at a unit and 10 at a point. A gun starts from 0, which gives 0 to 49 or 0 to
  // 9; missiles start from half the width below, which gives -25 to 24 or -5 to 4.
  const Case cases[] = {
      {"gun at a unit", cannonId, false, 0, 49},
      {"missiles at a unit", rackId, false, -25, 24},
      {"gun at a point", cannonId, true, 0, 9},
      {"missiles at a point", rackId, true, -5, 4},
  };
  const vector_3d aim(100.0f, 40.0f, 7.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The test demands that both ends of the range really occur. A fixed seed keeps that
    // repeatable, and 300 shots with two offsets each give 600 draws per row.
    seedRandom(23);
    clearBullets();
    // Both kinds of ammunition are loaded so that one vehicle setup serves either weapon. The 300
    // rounds match the 300 shots, hence 0 left at the end.
    GroundVehicle* shooter = vehicle(origin, 1, {c.weapon}, {{shellsId, 300}, {rocketsId, 300}});
    FireVorn* target = machine(aim, -1, {});
    shooter->pilot = &blind;
    vector_3d point = aim;
    int32_t low = INT_MAX, high = INT_MIN;
    for (int32_t i = 0; i < 300; ++i)
      ASSERT_EQ(
          fireAgain(shooter, c.atPoint ? nullptr : target, 0, -1, c.atPoint ? &point : nullptr), 0);
    const std::vector<Bullet*> flying = bullets();
    ASSERT_EQ(flying.size(), 300u);
    for (Bullet* bullet : flying) {
      ASSERT_NE(bullet->targetPosition, nullptr);
      // A miss flies to a position and names neither a target nor a location, so it cannot be
      // taken for a hit on the unit.
      EXPECT_EQ(bullet->getTarget(), nullptr);
      EXPECT_EQ(bullet->shots[0].hitLocation, -1);
      const vector_3d& at = *bullet->targetPosition;
      // The height is not taken from the aim point, whose z is 7.
      EXPECT_FLOAT_EQ(at.z, 0.0f);
      for (const float offset : {at.x - aim.x, at.y - aim.y}) {
        // Casting to a whole number and back must give the same value, so the scatter comes in
        // whole units. Both axes feed the same low and high.
        EXPECT_EQ(offset, static_cast<float>(static_cast<int32_t>(offset)));
        low = std::min(low, static_cast<int32_t>(offset));
        high = std::max(high, static_cast<int32_t>(offset));
      }
    }
    EXPECT_EQ(low, c.low);
    EXPECT_EQ(high, c.high);
    EXPECT_TRUE(target->hits.empty());
    EXPECT_EQ(shooter->getWeaponShots(0), 0);
    // A miss at a point leaves the point attack on.
    EXPECT_EQ(blind.orderClears, 0);
    shooter->pilot = nullptr;
  }
}

// A streak that would miss is not launched: no round, no bullet and no alarm, only the recycle
// time. For a gun fired at a point, success means the bullet goes to that exact point without
// scatter, and the pilot's order is cleared.
TEST_F(GroundVehicleFireTest, AMissingStreakSpendsNothingAndAHitAtAPointEndsTheOrder) {
  GroundVehicle* streak = vehicle(origin, 1, {smallStreakId}, {{rocketsId, 12}});
  FireVorn* target = machine(east(100.0f), -1, {});
  worldtest::FakePilot targetPilot;
  target->pilot = &targetPilot;
  streak->pilot = &blind;
  EXPECT_EQ(fireAgain(streak, target, 0), 0);
  EXPECT_EQ(streak->getWeaponShots(0), 12);
  EXPECT_TRUE(bullets().empty());
  EXPECT_TRUE(targetPilot.alarms.empty());
  EXPECT_GT(streak->inventory[0].readyTime, scenarioTime) << "the weapon still recycles";
  streak->pilot = nullptr;
  target->pilot = nullptr;

  GroundVehicle* gun = vehicle(origin, 1, {cannonId}, {{shellsId, 10}});
  gun->pilot = &sharpshooter;
  vector_3d point = east(120.0f);
  EXPECT_EQ(fireAgain(gun, nullptr, 0, -1, &point), 0);
  const std::vector<Bullet*> flying = bullets();
  ASSERT_EQ(flying.size(), 1u);
  ASSERT_NE(flying[0]->targetPosition, nullptr);
  EXPECT_FLOAT_EQ(flying[0]->targetPosition->x, point.x);
  EXPECT_FLOAT_EQ(flying[0]->targetPosition->y, point.y);
  // A point has no hull, so location and entry angle stay at -1 and 0 even for a hit.
  EXPECT_EQ(flying[0]->shots[0].hitLocation, -1);
  EXPECT_FLOAT_EQ(flying[0]->shots[0].entryAngle, 0.0f);
  EXPECT_EQ(sharpshooter.orderClears, 1);
  EXPECT_EQ(sharpshooter.shots, 0) << "a point is no enemy";
  EXPECT_EQ(gun->getWeaponShots(0), 9);
  gun->pilot = nullptr;
}

// The server fires one hit and one miss, each from a different weapon, and the stored records are
// then played on the same objects with the server flag off. The replay must use the recorded
// outcome and not roll again.
TEST_F(GroundVehicleFireTest, TheServersRecordsReplayOnAClient) {
  startOpenMap(); // a miss's record names a map cell
  worldtest::FakeMultiplayer::install();
  worldtest::FakeMultiplayer::server = 1;
  GroundVehicle* shooter = vehicle(origin, 1, {beamId, cannonId}, {{shellsId, 10}});
  FireVorn* target = machine(east(100.0f), -1, {});
  target->location = 4;
  shooter->setNetRosterIndex(0);
  target->setNetRosterIndex(1);
  worldtest::FakeMultiplayer::roster = {shooter, target};
  shooter->pilot = &sharpshooter;
  EXPECT_EQ(fireAgain(shooter, target, 0), 0);
  shooter->pilot = &blind;
  EXPECT_EQ(fireAgain(shooter, target, 1), 0);
  ASSERT_EQ(shooter->numWeaponFireChunks[0], 2);
  WeaponFireChunk hit, miss;
  hit.data = shooter->weaponFireChunks[0][0];
  miss.data = shooter->weaponFireChunks[0][1];
  ASSERT_TRUE(hit.unpack(shooter));
  ASSERT_TRUE(miss.unpack(shooter));
  EXPECT_EQ(hit.targetType, chunkTargetMover);
  EXPECT_EQ(hit.hit, 1);
  EXPECT_EQ(hit.hitLocation, 4);
  EXPECT_EQ(hit.weaponIndex, 0);
  // The shot was fired at the unit, but a miss is recorded by the place it flies to.
  EXPECT_EQ(miss.targetType, chunkTargetLocation);
  EXPECT_EQ(miss.hit, 0);
  EXPECT_EQ(miss.weaponIndex, 1);

  // The client replays both: the hit lands where the server said, the miss flies to the
  // recorded cell, and each spends and recycles as the server's shot did.
  worldtest::FakeMultiplayer::server = 0;
  // The shooter has no pilot during the replay, so the outcome cannot depend on a skill. The hits,
  // bullets and ready times of the live shots are cleared too, and whatever is found afterwards
  // comes from the replay.
  shooter->pilot = nullptr;
  target->hits.clear();
  clearBullets();
  for (int32_t w = 0; w < 2; ++w)
    shooter->inventory[w].readyTime = 0.0f;
  worldtest::FakePilot targetPilot;
  target->pilot = &targetPilot;
  EXPECT_TRUE(shooter->replayWeaponFireChunk(hit.data));
  EXPECT_TRUE(shooter->replayWeaponFireChunk(miss.data));
  ASSERT_EQ(target->hits.size(), 1u);
  EXPECT_FLOAT_EQ(target->hits[0].damage, 5.0f);
  EXPECT_EQ(target->hits[0].hitLocation, 4);
  const std::vector<Bullet*> flying = bullets();
  // The beam lands without a bullet, so the one in flight belongs to the gun's miss.
  ASSERT_EQ(flying.size(), 1u);
  EXPECT_EQ(flying[0]->getTarget(), nullptr);
  ASSERT_NE(flying[0]->targetPosition, nullptr);
  // The live shot and its replay each took a round from the same bin: 10 - 1 - 1 = 8.
  EXPECT_EQ(shooter->getWeaponShots(1), 8);
  EXPECT_GT(shooter->inventory[0].readyTime, scenarioTime);
  EXPECT_GT(shooter->inventory[1].readyTime, scenarioTime);
  ASSERT_EQ(targetPilot.alarms.size(), 1u) << "only the hit named the target";
  EXPECT_EQ(targetPilot.alarms[0].first, 0);
  target->pilot = nullptr;
}

TEST_F(GroundVehicleFireTest, AReplayedMissileHitSpendsTheTargetsAntiMissileRounds) {
  GroundVehicle* shooter = vehicle(origin, 1, {rackId}, {{rocketsId, 12}});
  FireVorn* target = machine(east(100.0f), -1, {});
  // The arguments after the hit flag are the entry angle, the missiles sent, the missiles that got
  // through, the anti-missile rounds used and the location. Here 5 were sent, none arrived and 3
  // rounds were used.
  EXPECT_EQ(shooter->handleWeaponFire(0, target, nullptr, 1, 0.0f, 5, 0, 3, 2), 0);
  EXPECT_EQ(target->antiMissileSpent, 3);
  EXPECT_TRUE(bullets().empty()) << "no missile got through";
  EXPECT_EQ(shooter->getWeaponShots(0), 11);
  // The weapon is not made ready between these calls, yet each one fires: a received shot is not
  // held back by the recycle time.
  EXPECT_EQ(shooter->handleWeaponFire(0, target, nullptr, 1, 90.0f, 5, 4, 0, 2), 0);
  const std::vector<Bullet*> flying = bullets();
  ASSERT_EQ(flying.size(), 1u);
  EXPECT_EQ(flying[0]->getTarget(), target);
  // Only the 4 missiles that got through count, at 2 points each.
  EXPECT_FLOAT_EQ(flying[0]->shots[0].damage, 8.0f);
  EXPECT_EQ(flying[0]->shots[0].hitLocation, 2);
  EXPECT_FLOAT_EQ(flying[0]->shots[0].entryAngle, 90.0f);
  EXPECT_EQ(shooter->getWeaponShots(0), 10);
  // A received miss at a point: the salvo's missiles fly there.
  vector_3d point = east(80.0f);
  EXPECT_EQ(shooter->handleWeaponFire(0, nullptr, &point, 0, 0.0f, 3, 3, 0, 0), 0);
  ASSERT_EQ(bullets().size(), 2u);
  // On a miss the 3 missiles still carry 3 * 2 = 6 points to the point.
  EXPECT_FLOAT_EQ(bullets()[1]->shots[0].damage, 6.0f);
  EXPECT_FLOAT_EQ(bullets()[1]->targetPosition->x, point.x);
  EXPECT_EQ(shooter->getWeaponShots(0), 9);
}

// A dropped replay returns 0 just like a good one, so the single logged line and the unchanged
// state are the only signs of it. A streak that missed is among the rejected, since a missing
// streak launches nothing.
TEST_F(GroundVehicleFireTest, ReplaysThatBreakTheRulesAreDroppedWithoutAChange) {
  GroundVehicle* shooter =
      vehicle(origin, 1, {cannonId, smallStreakId}, {{shellsId, 10}, {rocketsId, 12}});
  FireVorn* target = machine(east(100.0f), -1, {});
  vector_3d point = east(50.0f);
  struct Case {
    const char* name;
    int32_t weapon;
    bool withTarget;
    bool withPoint;
    int32_t hit;
    int32_t location;
  };
  // Slots 0 and 1 hold the weapons and slot 2 the first bin, so the first row names an existing
  // slot that is not a weapon. A miss needs a point and no target; a hit needs one of the two.
  const Case cases[] = {
      {"no weapon", 2, true, false, 1, 1},
      {"a negative weapon", -1, true, false, 1, 1},
      {"a miss naming a target", 0, true, true, 0, -1},
      {"a miss without a point", 0, false, false, 0, -1},
      {"a streak that missed", 1, false, true, 0, -1},
      {"a hit at nothing", 0, false, false, 1, -1},
      {"a hit at location -2", 0, true, false, 1, -2},
      {"a hit at location 40", 0, true, false, 1, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t linesBefore = logged.size();
    EXPECT_EQ(shooter->handleWeaponFire(c.weapon, c.withTarget ? target : nullptr,
                                        c.withPoint ? &point : nullptr, c.hit, 0.0f, 4, 4, 0,
                                        c.location),
              0);
    // Comparing with the count from before the call shows that each row logs exactly one line.
    EXPECT_EQ(logged.size(), linesBefore + 1);
  }
  EXPECT_TRUE(target->hits.empty());
  EXPECT_TRUE(bullets().empty());
  EXPECT_EQ(shooter->getWeaponShots(0), 10);
  EXPECT_EQ(shooter->getWeaponShots(1), 12);
  EXPECT_FLOAT_EQ(shooter->inventory[0].readyTime, 0.0f);
  EXPECT_FLOAT_EQ(shooter->inventory[1].readyTime, 0.0f);
  // A peer's word naming a weapon the vehicle lacks never reaches the vehicle.
  EXPECT_FALSE(shooter->replayWeaponFireChunk(7u << 2 | 3u));
}

// A shot shows the shooter's place to the other side only if one of its units is within sight, and
// only out to the reveal radius. The group hears of the shot in every row, whether or not anyone
// saw it.
TEST_F(GroundVehicleFireTest, AShotGivesTheShooterAwayAndTellsItsGroup) {
  setGameScale(1.0f);
  const float savedStep = Terrain::OneOvermetersPerVertex;
  const vector_3d savedCorner = Terrain::mapTopLeft3d100;
  Terrain::OneOvermetersPerVertex = 1.0f / Terrain::metersPerVertex;
  // This corner puts the origin, where the shooter stands, in the middle of the map.
  Terrain::mapTopLeft3d100 = vector_3d(-Terrain::metersMapSide / 2, Terrain::metersMapSide / 2, 0);
  land = new Terrain;
  MaxVisualRange = 400.0f;
  FireVisualRange = 100.0f;
  // Vertices lie 32 m apart, so half the map's side divided by 32 gives the shooter's vertex in
  // both directions.
  const int32_t shooterVertex = static_cast<int32_t>(Terrain::metersMapSide / 2 / 32.0f);
  struct Case {
    const char* name;
    float watcherDistance; // metres; 0: none
    float revealRadius;
    bool seen;
  };
  const Case cases[] = {
      {"watched", 350.0f, 100.0f, true},
      {"beyond sight", 450.0f, 100.0f, false},
      {"nobody there", 0.0f, 100.0f, false},
      {"no reveal radius", 350.0f, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flags set by an earlier row would otherwise make a later one look seen.
    seenB.resetAll(0);
    FireVisualRange = c.revealRadius;
    GroundVehicle* shooter = vehicle(origin, 1, {beamId});
    FireVorn* target = machine(east(100.0f), -1, {});
    FireVorn* watcher = machine(vector_3d(0.0f, c.watcherDistance, 0.0f), -1, {});
    // The watcher is built in every row but joins the list only when it has a distance; off the
    // list it cannot see the shot.
    if (c.watcherDistance > 0.0f)
      keshVornList->append(watcher);
    MoverGroup group;
    group.init();
    worldtest::FakePilot mate;
    GroundVehicle* other = vehicle(east(-20.0f), 1, {});
    other->pilot = &mate;
    group.add(shooter);
    group.add(other);
    EXPECT_EQ(fireAgain(shooter, target, 0), 0);
    EXPECT_EQ(seenB.getFlag(shooterVertex, shooterVertex), c.seen);
    // Four vertices are 4 * 32 = 128 m, past the reveal radius of 100.
    EXPECT_EQ(seenB.getFlag(shooterVertex + 4, shooterVertex), false) << "128 m away";
    // The whole list is compared, so the other member gets alarm 13 exactly once, with the
    // shooter's part id.
    EXPECT_EQ(mate.alarms, (std::vector<std::pair<int32_t, uint32_t>>{
                               {13, static_cast<uint32_t>(shooter->partId)}}));
    // The list does not own the fixture's machines.
    keshVornList->head = keshVornList->tail = nullptr;
    // The members leave before the group, a local of this pass, is destroyed.
    group.remove(other);
    group.remove(shooter);
    other->pilot = nullptr;
  }
  // The terrain would free the visible maps: they are the fixture's.
  ByteFlag* first = Terrain::terrainVisibleBits;
  ByteFlag* second = Terrain::KeshVisibleBits;
  // Both pointers are null while the terrain is deleted and are put back afterwards, so the
  // fixture keeps its maps.
  Terrain::terrainVisibleBits = Terrain::KeshVisibleBits = nullptr;
  delete land;
  land = nullptr;
  Terrain::terrainVisibleBits = first;
  Terrain::KeshVisibleBits = second;
  Terrain::OneOvermetersPerVertex = savedStep;
  Terrain::mapTopLeft3d100 = savedCorner;
}

TEST_F(GroundVehicleFireTest, TheChanceIsTheMoversForWeaponsOnly) {
  GroundVehicle* shooter = vehicle(origin, 1, {beamId});
  FireVorn* target = machine(east(100.0f), -1, {});
  // The vehicle has a single slot, 0. A negative index, the one just past the end and one far
  // beyond it all give -1000.
  for (const int32_t notAWeapon : {-1, 1, 200})
    EXPECT_FLOAT_EQ(shooter->calcAttackChance(target, -1, 0.0f, notAWeapon, 0.0f, nullptr, nullptr),
                    -1000.0f);
  int32_t band = -1;
  // The result equals the base class's although the third argument is 5 here and 0 there, so that
  // argument makes no difference to the chance. The range band is written through the pointer,
  // which the last check shows by its change from -1.
  EXPECT_FLOAT_EQ(shooter->calcAttackChance(target, -1, 5.0f, 0, 10.0f, &band, nullptr),
                  shooter->Mover::calcAttackChance(target, -1, 0.0f, 0, 10.0f, nullptr, nullptr));
  EXPECT_NE(band, -1);
}

} // namespace
} // namespace unittest
