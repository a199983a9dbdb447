// Ground vehicle hits: armour then structure, death of a location, where a hit lands, whom it
// tells, the refit truck's refit points, disabling, the combat value and the effectiveness.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "../world/SmokeFixture.h"
#include "GroundVehicleDamageFixture.h"
#include "core/Random.h"
#include "units/VornRules.h"
#include "world/MasterComponent.h"
#include "world/ObjectQueue.h"
#include "world/Smoke.h"
#include "world/Team.h"
#include "world/WorldState.h"

namespace unitstest {
namespace {

// Each row gets a fresh vehicle, so no damage carries over. Damage comes off the armour first and
// only the rest off the structure: 10 on 6 armour leaves 4, and 20 - 4 = 16. The state becomes 1
// once the structure is down to half its maximum, so 10 of 20 is damaged while 10.5 is still
// intact. It becomes 2 when a hit gets past the armour and leaves no structure, and that ends the
// vehicle.
TEST_F(VehicleDamageTest, HitsSpendArmourThenStructure) {
  struct Case {
    const char* name;
    int32_t location;
    float armor, structure;
    uint8_t maxStructure;
    float damage;
    float armorAfter, structureAfter;
    int32_t stateAfter;
    size_t destroyed;
  };
  // The two turret rows belong together: with neither armour nor structure even half a point
  // kills, yet 3 armour against 3 damage keeps state 0 although there is no structure behind it.
  // The last three rows hold that zero, negative and not-a-number damage changes nothing; a
  // negative value must not add armour, and a NaN must not spread into the stored numbers.
  const Case cases[] = {
      {"front 10 on 6 armour", vehicleFront, 6, 20, 20, 10, 0, 16, 0, 0},
      {"armour takes it all", vehicleLeft, 6, 20, 20, 6, 0, 20, 0, 0},
      {"half the structure left is damaged", vehicleRight, 6, 20, 20, 16, 0, 10, 1, 0},
      {"just above half is intact", vehicleRear, 0, 20, 20, 9.5f, 0, 10.5f, 0, 0},
      {"structure gone", vehicleRear, 2, 20, 20, 22, 0, 0, 2, 1},
      {"no turret on a turretless hull", vehicleTurret, 0, 0, 0, 0.5f, 0, 0, 2, 1},
      {"turret armour holds", vehicleTurret, 3, 0, 0, 3, 0, 0, 0, 0},
      {"no damage", vehicleFront, 6, 20, 20, 0, 6, 20, 0, 0},
      {"negative damage", vehicleFront, 6, 20, 20, -4, 6, 20, 0, 0},
      {"not a number", vehicleFront, 6, 20, 20, std::nanf(""), 6, 20, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder is shared by the rows, so it is emptied for the checks below to see only this
    // row's vehicle.
    destruction.destroyed.clear();
    GroundVehicle* tank = sampleVehicle(sampleTankType);
    setLocation(tank, c.location, c.armor, 30, c.structure, c.maxStructure);
    hit(tank, c.location, c.damage);
    EXPECT_FLOAT_EQ(tank->armorLocations[c.location].armor, c.armorAfter);
    EXPECT_FLOAT_EQ(tank->bodyLocations[c.location].curInternalStructure, c.structureAfter);
    EXPECT_EQ(tank->bodyLocations[c.location].damageState, c.stateAfter);
    // This has to stop the test on a mismatch, because the next checks read the first element.
    ASSERT_EQ(destruction.destroyed.size(), c.destroyed);
    if (c.destroyed != 0) {
      EXPECT_EQ(destruction.destroyed[0].first, tank);
      EXPECT_EQ(destruction.destroyed[0].second, nullptr);
      // The pilot hears that its own vehicle is gone.
      ASSERT_EQ(pilotOf(tank).handled.size(), 1u);
      // Order 6 reaches the pilot exactly once, and only in the rows where the vehicle dies.
      EXPECT_EQ(pilotOf(tank).handled[0].first, 6);
    }
  }
}

// One point on a turret the scout does not have goes straight through and destroys it. The later
// hit checks that a wreck neither loses armour nor reports its destruction a second time.
TEST_F(VehicleDamageTest, SampleScoutWithoutTurretDiesOfATurretHit) {
  GroundVehicle* scout = sampleVehicle(sampleScoutType);
  hit(scout, vehicleTurret, 1.0f);
  ASSERT_EQ(destruction.destroyed.size(), 1u);
  EXPECT_TRUE(scout->isDestroyed());
  // A destroyed vehicle takes no more hits.
  const float front = scout->armorLocations[vehicleFront].armor;
  hit(scout, vehicleFront, 5.0f);
  EXPECT_FLOAT_EQ(scout->armorLocations[vehicleFront].armor, front);
  EXPECT_EQ(destruction.destroyed.size(), 1u);
}

// The refit points of a refit truck are its turret armour, so a turret hit spends them: 30 - 12 =
// 18. The second hit of 22 uses up those 18 and the remaining 4 reach the structure, 9 - 4 = 5.
TEST_F(VehicleDamageTest, RefitTruckSpendsRefitPointsOnTurretHits) {
  GroundVehicle* truck = sampleVehicle(sampleTankType);
  truck->refitVehicle = 1;
  setLocation(truck, vehicleTurret, 30, 30, 9, 9);
  hit(truck, vehicleTurret, 12.0f);
  EXPECT_FLOAT_EQ(truck->getRefitPoints(), 18.0f);
  EXPECT_FLOAT_EQ(truck->bodyLocations[vehicleTurret].curInternalStructure, 9.0f);
  // Past the refit points the structure takes the rest.
  hit(truck, vehicleTurret, 22.0f);
  EXPECT_FLOAT_EQ(truck->getRefitPoints(), 0.0f);
  EXPECT_FLOAT_EQ(truck->bodyLocations[vehicleTurret].curInternalStructure, 5.0f);
  // With the points at 0 a request to burn one more is refused with 0.
  EXPECT_EQ(truck->burnRefitPointsIfLeft(1.0f), 0);
}

// The role ends only when a hit meets armour at the front. A hit on the left side leaves it, and
// so does a front hit that finds the armour already at 0 and goes to the structure.
TEST_F(VehicleDamageTest, FrontArmourHitEndsTheSweeperRole) {
  GroundVehicle* sweeper = sampleVehicle(sampleTankType);
  sweeper->mineSweeper = 1;
  hit(sweeper, vehicleLeft, 1.0f);
  EXPECT_EQ(sweeper->mineSweeper, 1);
  setLocation(sweeper, vehicleFront, 0, 30, 12, 12);
  hit(sweeper, vehicleFront, 1.0f);
  EXPECT_EQ(sweeper->mineSweeper, 1) << "no Front armour left to hit";
  // The last hit took a point of structure, so the location is set up afresh; this time one point
  // of armour is there to be hit.
  setLocation(sweeper, vehicleFront, 1, 30, 12, 12);
  hit(sweeper, vehicleFront, 1.0f);
  EXPECT_EQ(sweeper->mineSweeper, 0);
}

TEST_F(VehicleDamageTest, HitsAreQueuedForTheOtherPlayersEvenWithoutDamage) {
  // A static counter can be used by a lambda that captures nothing. It is set to 0 separately
  // because a static keeps its value when the test is repeated in one process.
  static int32_t queued = 0;
  queued = 0;
  worldHooks.addWeaponHitChunk = [](GameObject*, _WeaponShotInfo*) { ++queued; };
  GroundVehicle* tank = sampleVehicle(sampleTankType);
  const float armor = tank->armorLocations[vehicleFront].armor;
  // The last argument asks for the hit to be queued. With 1 even a hit of 0 damage is passed on,
  // though it costs no armour and raises no alarm; with 0 the armour falls by 2 and nothing is
  // queued.
  hit(tank, vehicleFront, 0.0f, 20, nullptr, 1);
  EXPECT_EQ(queued, 1);
  EXPECT_FLOAT_EQ(tank->armorLocations[vehicleFront].armor, armor);
  EXPECT_TRUE(pilotOf(tank).alarms.empty());
  hit(tank, vehicleFront, 2.0f, 20, nullptr, 0);
  EXPECT_EQ(queued, 1);
  EXPECT_FLOAT_EQ(tank->armorLocations[vehicleFront].armor, armor - 2.0f);
}

// A location of -1 means the shot is spent: no armour lost, no alarm and nothing logged. The other
// values outside the hull still do their 3 points of damage somewhere. Because the test does not
// fix where, it compares the armour summed over the whole vehicle.
TEST_F(VehicleDamageTest, HitLocationsOutsideTheHullAreSpentOrLandElsewhere) {
  struct Case {
    int32_t location;
    bool lands;
  };
  const Case cases[] = {{-1, false}, {5, true}, {7, true}, {-3, true}, {4096, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location);
    GroundVehicle* tank = sampleVehicle(sampleTankType);
    float before = 0.0f;
    for (int32_t i = 0; i < groundVehicleLocations; ++i)
      before += tank->armorLocations[i].armor;
    // Only one capture of stderr may be open at a time, so each pass closes its own before the
    // next begins.
    testing::internal::CaptureStderr();
    const _WeaponShotInfo shot = hit(tank, c.location, 3.0f);
    const std::string log = testing::internal::GetCapturedStderr();
    float after = 0.0f;
    for (int32_t i = 0; i < groundVehicleLocations; ++i)
      after += tank->armorLocations[i].armor;
    EXPECT_FLOAT_EQ(before - after, c.lands ? 3.0f : 0.0f);
    EXPECT_EQ(shot.hitLocation, c.location) << "the caller's shot is left as it was";
    EXPECT_EQ(pilotOf(tank).alarms.size(), c.lands ? 1u : 0u);
    // The logged line gives the location that was asked for, not the one where the hit landed.
    if (c.lands)
      EXPECT_NE(log.find("GVehicle.handleWeaponHit: [attacker?]20 for 3.00 at " +
                         std::to_string(c.location)),
                std::string::npos)
          << log;
    else
      EXPECT_EQ(log, "");
  }
}

// The side comes from where the attacker stands relative to the vehicle's facing, and a separate
// roll can move the hit to the turret. The first four rows stand on the vehicle's axes, and the
// fifth is slightly off the front axis and still counts as front.
TEST_F(VehicleDamageTest, HitLocationFollowsTheAttackersBearing) {
  GroundVehicle* tank = sampleVehicle(sampleTankType);
  GroundVehicle* other = sampleVehicle(sampleScoutType);
  tank->frame = NULL_frame_of_ref;
  // A unit of this frame faces (1, -1) on the ground; its left is (1, 1).
  const float s = 100.0f;
  struct Case {
    vector_3d at;
    int32_t location;
  };
  const Case cases[] = {{{s, -s, 0}, vehicleFront},
                        {{s, s, 0}, vehicleLeft},
                        {{-s, -s, 0}, vehicleRight},
                        {{-s, s, 0}, vehicleRear},
                        {{s, -0.9f * s, 0}, vehicleFront}};
  for (const Case& c : cases) {
    int32_t turret = 0;
    for (int32_t i = 0; i < 400; ++i) {
      other->position = c.at;
      const int32_t location = tank->calcHitLocation(other, -1, 0, 0);
      if (location == vehicleTurret)
        ++turret;
      else
        ASSERT_EQ(location, c.location) << c.at.x << "," << c.at.y;
    }
    // Two rolls averaging 70 or more: 1770 of the 10000 pairs.
    EXPECT_GT(turret, 40);
    // With rolls of 0 to 99 a sum of at least 140 has 59 * 60 / 2 = 1770 pairs, so 400 tries give
    // about 71 turret hits. The limits lie roughly four standard deviations away on either side,
    // which leaves room for chance but would catch a wrong threshold.
    EXPECT_LT(turret, 105);
  }
  for (int32_t i = 0; i < 100; ++i) {
    // The attacker still stands ahead, where some hits would go to the turret. With 2 as the third
    // argument none does.
    EXPECT_EQ(tank->calcHitLocation(other, -1, 2, 0), vehicleFront) << "a blow from above";
    // Without an attacker there is no bearing to work from, so the hit counts as front unless the
    // turret roll takes it.
    const int32_t unaimed = tank->calcHitLocation(nullptr, -1, 0, 0);
    EXPECT_TRUE(unaimed == vehicleFront || unaimed == vehicleTurret) << unaimed;
  }
}

// The alarm depends on the cause: ramming raises 10, the other causes here raise 1. The value is
// the attacker's part id, or 0 without an attacker, except that a mine passes its own cause.
TEST_F(VehicleDamageTest, HitsRaiseTheAlarmsOfTheirCause) {
  GroundVehicle* tank = sampleVehicle(sampleTankType);
  GroundVehicle* attacker = sampleVehicle(sampleScoutType);
  struct Case {
    const char* name;
    GameObject* attacker;
    int32_t cause;
    int32_t alarm;
    uint32_t value;
  };
  // Part ids are signed but alarm values unsigned, so both sides are compared as uint32_t. The
  // mine's -2 thus arrives as 4294967294.
  const uint32_t attackerId = static_cast<uint32_t>(attacker->partId);
  const Case cases[] = {
      {"weapon of a unit", attacker, 20, 1, attackerId},
      {"ammunition explosion", attacker, -4, 1, attackerId},
      {"ramming unit", attacker, -1, 10, attackerId},
      {"weapon without attacker", nullptr, 0, 1, 0},
      {"ammunition explosion without attacker", nullptr, -4, 1, 0},
      {"mine", nullptr, -2, 1, static_cast<uint32_t>(-2)},
  };
  // The rows share one vehicle, which takes six hits of 0.5, 3 points in all, and must outlast
  // them, since a dying victim raises a different alarm.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pilotOf(tank).alarms.clear();
    hit(tank, vehicleRear, 0.5f, c.cause, c.attacker);
    ASSERT_EQ(pilotOf(tank).alarms.size(), 1u);
    EXPECT_EQ(pilotOf(tank).alarms[0].first, c.alarm);
    EXPECT_EQ(pilotOf(tank).alarms[0].second, c.value);
  }
  EXPECT_TRUE(pilotOf(attacker).alarms.empty());

  // The hit that kills tells the attacker, not the victim.
  pilotOf(tank).alarms.clear();
  // One point of structure and no armour make the next hit of 2 fatal.
  setLocation(tank, vehicleRear, 0, 14, 1, 8);
  hit(tank, vehicleRear, 2.0f, 20, attacker);
  EXPECT_TRUE(pilotOf(tank).alarms.empty());
  ASSERT_EQ(pilotOf(attacker).alarms.size(), 1u);
  // Alarm 12 reaches the attacker with the victim's part id, whereas the hits above left the
  // attacker's pilot without an alarm.
  EXPECT_EQ(pilotOf(attacker).alarms[0].first, 12);
  EXPECT_EQ(pilotOf(attacker).alarms[0].second, static_cast<uint32_t>(tank->partId));
}

// The switch spares only units on the home team's side, here 1. The vehicle on side -1 takes the
// same hit in full, 12 - 4 = 8. The hook keeps a pointer to the switch, so the value is static and
// outlives the test body.
TEST_F(VehicleDamageTest, InvulnerabilitySwitchSparesTheHomeTeamInSinglePlay) {
  static const int32_t on = 1;
  worldHooks.cantTouchThis = &on;
  Team home;
  home.alignment = 1;
  homeTeam = &home;
  GroundVehicle* ours = sampleVehicle(sampleTankType);
  GroundVehicle* theirs = sampleVehicle(sampleScoutType);
  pilotOf(ours).side = 1;
  pilotOf(theirs).side = -1;
  const float front = ours->armorLocations[vehicleFront].armor;
  hit(ours, vehicleFront, 4.0f);
  hit(theirs, vehicleFront, 4.0f);
  EXPECT_FLOAT_EQ(ours->armorLocations[vehicleFront].armor, front);
  EXPECT_FLOAT_EQ(theirs->armorLocations[vehicleFront].armor, 8.0f);
  // The global must not go on pointing at the local team once this function returns.
  homeTeam = nullptr;
}

TEST_F(VehicleDamageTest, InventoryHitsAreRefusedAndLogged) {
  GroundVehicle* tank = sampleVehicle(sampleTankType);
  testing::internal::CaptureStderr();
  // The refusal returns 0, logs a line and leaves the item's damage at 0.
  EXPECT_EQ(tank->hitInventoryItem(3, 0), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Vehicles should never suffer inventory"),
            std::string::npos);
  EXPECT_EQ(tank->inventory[3].damage, 0);
}

// Disabling sets the timer from 1 to 0 and gives the vehicle a smoke at its position. The sample
// smoke started here has to be ended again, after the vehicle has dropped its own.
TEST_F(VehicleDamageTest, DisablingStartsTheDeathTimerAndTrailsSmokeOnce) {
  worldtest::startSampleSmoke(std::filesystem::path(samplePath("data")).parent_path());
  GroundVehicle* tank = sampleVehicle(sampleTankType);
  tank->position = vector_3d(40.0f, 60.0f, 5.0f);
  EXPECT_FLOAT_EQ(tank->deathTimer, 1.0f);
  tank->disable(0);
  EXPECT_TRUE(tank->isDisabled());
  EXPECT_FLOAT_EQ(tank->deathTimer, 0.0f);
  auto* smoke = dynamic_cast<Smoke*>(tank->smoke.get());
  ASSERT_NE(smoke, nullptr);
  ASSERT_NE(smoke->type, nullptr);
  EXPECT_EQ(smoke->type->typeId, 450);
  EXPECT_TRUE(samePoint(smoke->ownerPosition, tank->position));
  // The vehicle drives its smoke itself: no list updates it too.
  EXPECT_FALSE(weaponList->contains(smoke));
  // A second disable (an ejection from the wreck) starts nothing again.
  tank->deathTimer = -0.5f;
  // The timer was moved to -0.5, a value disabling never sets here, so a restart by the second
  // call would show. The same smoke pointer shows that no new one was made.
  tank->disable(3);
  EXPECT_FLOAT_EQ(tank->deathTimer, -0.5f);
  EXPECT_EQ(tank->smoke.get(), smoke);
  // The smoke goes with its vehicle.
  tank->dropSmoke();
  EXPECT_EQ(tank->smoke.get(), nullptr);
  worldtest::endSampleSmoke();
}

// A BattleRating in the profile replaces the computed value, for the maximum and the current value
// alike, and damage does not lower it. The line is spliced into the sample profile's text just
// ahead of its icon entry.
TEST_F(VehicleDamageTest, BattleRatingIsTheCombatValueWhateverTheDamage) {
  GroundVehicle* rated = vehicleOf(sampleVehicleType(sampleTankType));
  ASSERT_EQ(readVehicleProfile(rated, replaced(sampleProfile("rampart.ovt"),
                                               "st icon=", "l BattleRating=300\r\nst icon=")),
            0);
  EXPECT_EQ(rated->getMaxCV(), 300);
  EXPECT_EQ(rated->getCurCV(), 300);
  // The vehicle's own type is noted before the recorder takes its place; afterwards the pointer
  // would be lost.
  ownTypes.emplace_back(rated, rated->type);
  rated->type = &destruction;
  hit(rated, vehicleRear, 20.0f);
  hit(rated, vehicleTurret, 40.0f);
  EXPECT_EQ(rated->getCurCV(), 300);
  EXPECT_EQ(rated->calcCV(0), 300);
  EXPECT_EQ(rated->calcCV(1), 300);
}

TEST_F(VehicleDamageTest, CombatValueCountsWhatIsLeft) {
  GroundVehicle* tank = sampleVehicle(sampleTankType);
  const int32_t full = tank->calcCV(1);
  EXPECT_EQ(tank->getMaxCV(), full);
  EXPECT_EQ(tank->getCurCV(), tank->calcCV(0));
  EXPECT_EQ(tank->calcCV(0), full) << "a whole vehicle";
  // Armour and structure lost count one for one.
  hit(tank, vehicleFront, 35.0f);
  EXPECT_EQ(tank->calcCV(1), full);
  EXPECT_EQ(tank->calcCV(0), full - 35);
  EXPECT_EQ(tank->getCurCV(), full - 35);
  // A broken weapon counts only toward the maximum.
  const int32_t weapon = tank->firstWeaponIndex();
  const MasterComponent* component = masterComponent(tank->inventory[weapon].masterID);
  ASSERT_NE(component, nullptr);
  tank->inventory[weapon].disabled = 1;
  EXPECT_EQ(tank->calcCV(1), full);
  // The weapon's share is its combat value times the speed over 18. The value itself is a whole
  // number, hence the tolerance of 1.
  EXPECT_NEAR(tank->calcCV(0),
              static_cast<float>(full - 35) - component->combatValue * tank->maxSpeed / 18.0f,
              1.0f);
}

TEST_F(VehicleDamageTest, SpeedPicksTheMoveModifierRowAndTheLastBeyondIt) {
  // Without inventory the value is structure, armour, tonnage class and the speed's modifier.
  GroundVehicle* bare = vehicleOf(sampleVehicleType(sampleTankType));
  // Speed 0 falls in the first row, whose modifier is 0, so this is the value without any speed
  // share.
  bare->maxSpeed = 0.0f;
  const int32_t base = bare->calcCV(1);
  struct Case {
    float speed;
    int32_t modifier;
  };
  // A row's upper limit belongs to that row: 6 still gives 0 and 6.5 gives 1. Each step adds 10,
  // so 28 gives base + 40, and speeds past the last limit, such as 5000, keep that modifier.
  const Case cases[] = {{6, 0}, {6.5f, 1}, {12, 1}, {18, 2}, {27, 3}, {28, 4}, {999, 4}, {5000, 4}};
  for (const Case& c : cases) {
    bare->maxSpeed = c.speed;
    EXPECT_EQ(bare->calcCV(1), base + 10 * c.modifier) << c.speed;
  }
}

TEST_F(VehicleDamageTest, EffectivenessFollowsArmourWoundsAndAmmunition) {
  GroundVehicle* tank = sampleVehicle(sampleTankType);
  EXPECT_FLOAT_EQ(tank->getTotalEffectiveness(), 1.0f);
  struct Case {
    const char* name;
    float frontArmor;
    uint8_t turretMax;
    float wounds;
    int32_t roundsLeft; // percent of every ammunition type's start
    float expected;
  };
  const Case cases[] = {
      {"half the front armour", 15, 18, 0, 100, 0.7f},
      {"no turret armour to lose", 30, 0, 0, 100, 1.0f},
      {"wounded pilot", 30, 18, 4.5f, 100, 0.5f},
      {"dying pilot", 30, 18, 6, 100, 0.0f},
      {"half the rounds", 30, 18, 0, 50, 0.5f},
      {"all of it", 0, 18, 1, 0, 0.0f},
  };
  // Without an ammunition type the rows about rounds would pass or fail for the wrong reason.
  ASSERT_GT(tank->numAmmoTypes, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row sets all the inputs it varies, so the shared vehicle carries nothing over. A
    // turret maximum of 0 sets the armour to 0 as well and counts as no loss.
    tank->armorLocations[vehicleFront].armor = c.frontArmor;
    tank->armorLocations[vehicleTurret].maxArmor = c.turretMax;
    tank->armorLocations[vehicleTurret].armor = c.turretMax;
    pilotOf(tank).wounds = c.wounds;
    for (int32_t i = 0; i < tank->numAmmoTypes; ++i) {
      tank->ammoTypes[i].start = 40;
      // The percentage is applied to the start of 40, so 50 leaves 20 rounds.
      tank->ammoTypes[i].total = 40 * c.roundsLeft / 100;
    }
    EXPECT_NEAR(tank->getTotalEffectiveness(), c.expected, 1e-5f);
  }
  // Maxima of 0 everywhere count as whole armour, and no starting rounds as full.
  pilotOf(tank).wounds = 0;
  for (int32_t i = 0; i < groundVehicleLocations; ++i)
    tank->armorLocations[i] = ArmorLocation{};
  for (int32_t i = 0; i < tank->numAmmoTypes; ++i)
    tank->ammoTypes[i].start = tank->ammoTypes[i].total = 0;
  EXPECT_FLOAT_EQ(tank->getTotalEffectiveness(), 1.0f);
  // Disabling overrides the rest: the same vehicle had just come out at 1.
  tank->disable(0);
  EXPECT_FLOAT_EQ(tank->getTotalEffectiveness(), 0.0f);
}

TEST_F(VehicleDamageTest, NoCrewWhenTheMarineCannotBeMade) {
  // Without the sprite system the marine type makes no squad.
  GroundVehicle* tank = sampleVehicle(sampleTankType);
  testing::internal::CaptureStderr();
  // When no marine can be made, the vehicle must be left as if nothing was tried: no crew unit, no
  // marine counted, and the pilot untouched and without orders.
  tank->createVehiclePilot();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Couldnt create Marine for vehicle"),
            std::string::npos);
  EXPECT_EQ(tank->crewUnit.get(), nullptr);
  EXPECT_EQ(NumMarines, 0);
  EXPECT_EQ(pilotOf(tank).lobotomies, 0);
  EXPECT_TRUE(pilotOf(tank).orders.empty());
}

} // namespace
} // namespace unitstest
