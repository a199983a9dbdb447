// The weapon and ammunition bookkeeping every unit shares: shots and ammunition levels,
// spending rounds, ranges and attack chances, the optimal range and the weapon sort, the
// anti-missile systems, exploding bins, the refit test and the profile set-up helpers.

#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "FakePilot.h"
#include "TestMover.h"
#include "app/MainLoop.h"
#include "core/Random.h"
#include "world/MasterComponent.h"
#include "world/MoverRules.h"
#include "world/SortList.h"
#include "world/WeaponChunks.h"
#include "world/WeaponFX.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

// Component ids of the fixture's master list.
inline constexpr int32_t beamId = 20;
// Each id is also the index of its row in MasterComponentList, so a new one must be unique and
// below masterComponentRows.
inline constexpr int32_t cannonId = 22;
inline constexpr int32_t rackId = 24;
inline constexpr int32_t keshScreenId = 27;
inline constexpr int32_t otherScreenId = 28;
inline constexpr int32_t shellsId = 30;
inline constexpr int32_t rocketsId = 32;
inline constexpr int32_t pelletsId = 35;
inline constexpr int32_t plateId = 7;

// A unit that records the hits it takes.
class HitMover : public TestMover {
public:
  // The shot is copied, so a test can still read it after the caller's own shot is gone. The
  // result is the number of hits recorded so far.
  int32_t handleWeaponHit(_WeaponShotInfo* shot, int32_t network) override {
    hits.push_back(*shot);
    networkFlags.push_back(network);
    return static_cast<int32_t>(hits.size());
  }
  std::vector<_WeaponShotInfo> hits;
  std::vector<int32_t> networkFlags;
};

// SetUp fills a small master list and fixes the rules, the clock and the random seed. armed() then
// builds units from that list, so the numbers expected in the tests follow from the values given
// here.
class MoverWeaponsTest : public MoverTest {
protected:
  void SetUp() override {
    MoverTest::SetUp();
    resetMoverRules();
    MasterComponentList = new MasterComponent[masterComponentRows];
    NumMasterComponents = masterComponentRows;
    // After the form come the damage, the recycle time, the ammunition's id and kind, and four
    // ranges in metres: minimum, short, medium and long. The cannon therefore fires at more than
    // 30 and up to 180.
    weapon(beamId, EnergyWeaponForm, 5.0f, 2.5f, 0, 0, {0, 90, 180, 270});
    weapon(cannonId, BallisticWeaponForm, 4.0f, 1.0f, shellsId, 4, {30, 60, 120, 180});
    weapon(rackId, MissileWeaponForm, 2.0f, 3.0f, rocketsId, 1, {0, 90, 180, 270});
    weapon(keshScreenId, BallisticWeaponForm, 0.0f, 1.0f, pelletsId, 4, {0, 30, 60, 90});
    weapon(otherScreenId, BallisticWeaponForm, 0.0f, 1.0f, pelletsId, 4, {0, 30, 60, 90});
    // Ten rounds make a full load, and each round carries 3 points of damage, which the explosion
    // test multiplies out.
    ammo(shellsId, 10, 3.0f);
    ammo(rocketsId, 12, 2.0f);
    ammo(pelletsId, 20, 0.0f);
    row(plateId, SimpleForm).hitPoints = 2;
    MasterKeshAntiMissileSystemID = keshScreenId;
    NumRangeRatings = 10;
    RangeRatingIncrement = 30.0f;
    savedFrameLength = frameLength;
    // A tenth of a second per frame sets the step by which the still-time grows in the attack
    // chance test.
    frameLength = 0.1f;
    scenarioTime = 10.0f;
    turn = 100;
    // A fixed seed makes the dice fall the same way in each run of a test.
    seedRandom(7);
  }
  void TearDown() override {
    // frameLength is a global shared with other tests, so its former value goes back before the
    // base fixture tears down.
    frameLength = savedFrameLength;
    MasterKeshAntiMissileSystemID = -1;
    MoverTest::TearDown();
    resetMoverRules();
  }

  MasterComponent& row(int32_t id, int32_t form) {
    MasterComponent& r = MasterComponentList[id];
    r.masterID = id;
    r.form = form;
    return r;
  }
  void weapon(int32_t id, int32_t form, float damage, float recycle, int32_t ammoId,
              uint8_t ammoKind, std::vector<float> ranges) {
    MasterComponent& r = row(id, form);
    r.special2 = damage;
    r.special3 = recycle;
    r.ammoMasterID = ammoId;
    r.ammoType = ammoKind;
    r.hitPoints = 3;
    // The list isn't checked for length, so each call must pass at least four ranges.
    for (int32_t k = 0; k < 4; ++k)
      r.range[k] = ranges[static_cast<size_t>(k)];
  }
  void ammo(int32_t id, int32_t rounds, float damagePerRound) {
    MasterComponent& r = row(id, AmmoForm);
    r.specialWhole = rounds;
    r.special2 = damagePerRound;
    r.hitPoints = 1;
  }

  // A unit with the given weapons and bins (master id, rounds), totals and indexes set.
  template <typename Unit = TestMover>
  Unit* armed(const std::vector<int32_t>& weapons,
              const std::vector<std::pair<int32_t, int32_t>>& bins, int32_t others = 0) {
    // The unit is created here and not by makeMover because the caller may ask for a derived type
    // such as HitMover.
    Unit* unit = new Unit;
    EXPECT_NE(unit, nullptr);
    if (unit == nullptr)
      return nullptr;
    // The type lives while an instance of it does: the first unit made keeps it.
    if (moverType == nullptr)
      moverType = makeMover()->getObjectType();
    unit->init(moverType);
    // Recording the unit in the fixture's list leaves its release to tear-down, so callers must
    // not delete the pointer themselves.
    made.push_back(unit);
    EXPECT_TRUE(unit->allocateInventory(others, static_cast<int32_t>(weapons.size()),
                                        static_cast<int32_t>(bins.size())));
    for (int32_t i = 0; i < others; ++i)
      EXPECT_EQ(unit->setOtherItem(i, plateId), 0);
    for (size_t i = 0; i < weapons.size(); ++i)
      EXPECT_EQ(unit->setWeaponItem(others + static_cast<int32_t>(i), weapons[i], 1), 0);
    // The inventory is laid out as others, weapons, bins. With one plate and one beam the plate is
    // entry 0, the beam 1 and the first bin 2; the tests index it directly by this rule.
    const int32_t firstBin = others + static_cast<int32_t>(weapons.size());
    for (size_t i = 0; i < bins.size(); ++i)
      EXPECT_EQ(
          unit->setAmmoItem(firstBin + static_cast<int32_t>(i), bins[i].first, bins[i].second), 0);
    // Totals and type indexes come before the weapon figures, because a weapon without rounds
    // doesn't count towards the longest range or the effectiveness.
    EXPECT_EQ(unit->calcAmmoTotals(), 0);
    unit->assignAmmoTypeIndexes();
    unit->calcLongestRangeWeapon();
    unit->calcWeaponEffectiveness(1);
    return unit;
  }

  float savedFrameLength = 0.0f;
  ObjectType* moverType = nullptr;
};

TEST_F(MoverWeaponsTest, ShotsAndLevelsFollowTheAmmunitionTypes) {
  // Entries 0 and 1 are the weapons, 2 and 3 the bins. Both bins hold the same shells, so they
  // form one ammunition type with a total of 20.
  TestMover* unit = armed({beamId, cannonId}, {{shellsId, 10}, {shellsId, 10}});
  EXPECT_EQ(unit->getWeaponShots(0), 9999); // the beam needs no rounds
  EXPECT_EQ(unit->getWeaponShots(1), 20);
  EXPECT_EQ(unit->getWeaponShots(2), -1); // a bin is no weapon
  EXPECT_FLOAT_EQ(unit->getWeaponAmmoLevel(0), 1.0f);
  EXPECT_FLOAT_EQ(unit->getWeaponAmmoLevel(2), -1.0f);

  // Bins are drained in order: the first gives all its 10 rounds, the second gives the other 5 and
  // keeps 5.
  EXPECT_EQ(unit->reduceAmmo(shellsId, 15), 15);
  EXPECT_EQ(unit->inventory[2].ammoAmount, 0);
  EXPECT_EQ(unit->inventory[3].ammoAmount, 5);
  EXPECT_EQ(unit->getWeaponShots(1), 5);
  EXPECT_EQ(unit->tallyAmmo(shellsId), 5);
  // 5 rounds left of the 20 at the start.
  EXPECT_FLOAT_EQ(unit->getWeaponAmmoLevel(1), 0.25f);
  EXPECT_EQ(unit->needsRefit(), 0); // only walking machines refit

  // A type that started with no rounds counts as full, never as a division by zero.
  TestMover* empty = armed({cannonId}, {{shellsId, 0}});
  EXPECT_EQ(empty->getWeaponShots(0), 0);
  EXPECT_FLOAT_EQ(empty->getWeaponAmmoLevel(0), 1.0f);
  EXPECT_FLOAT_EQ(ratioOfMaximum(3.0f, 0.0f), 1.0f);
  EXPECT_FLOAT_EQ(ratioOfMaximum(3.0f, 12.0f), 0.25f);
}

TEST_F(MoverWeaponsTest, TheLastRoundRecountsTheWeaponsAndThePilotSaysSo) {
  struct Case {
    std::vector<int32_t> weapons;
    int32_t message;
  } cases[] = {
      {{cannonId}, 35},                   // nothing left to fire
      {{cannonId, cannonId, beamId}, 34}, // the beam alone is under half the start
  };
  for (const Case& c : cases) {
    // One bin of four rounds feeds all the cannons, so spending four through weapon 0 silences the
    // second cannon as well.
    TestMover* unit = armed(c.weapons, {{shellsId, 4}});
    FakePilot pilot;
    // The pilot is a local of this loop while the unit lives until tear-down, so the pointer is
    // cleared again at the end of the pass.
    unit->pilot = &pilot;
    unit->deductWeaponShot(0, 4);
    EXPECT_EQ(unit->getWeaponShots(0), 0);
    ASSERT_EQ(pilot.messages.size(), 1u);
    EXPECT_EQ(pilot.messages[0], c.message);
    EXPECT_LT(unit->curWeaponEffectiveness, unit->startWeaponEffectiveness);
    if (c.message == 35) {
      // With nothing left to fire, the stored weapon, the reach and the optimal range all fall
      // back to their empty values. They are recounted by the deduction itself, with no further
      // call from here.
      EXPECT_EQ(unit->longestRangeWeapon, noItem);
      EXPECT_FLOAT_EQ(unit->getMaxFireRange(), -1.0f);
      EXPECT_FLOAT_EQ(unit->optimalRange, 0.0f);
    } else {
      EXPECT_EQ(unit->longestRangeWeapon, 2); // the beam now reaches farthest
    }
    unit->pilot = nullptr;
  }
}

TEST_F(MoverWeaponsTest, RangeBandsAndTheFireRanges) {
  TestMover* unit = armed({cannonId}, {{shellsId, 10}});
  // Band 0 means out of range, and 2, 3 and 4 are short, medium and long. The minimum is exclusive
  // and the upper limits are inclusive: 30 is still too close, while 60 is short and 180 is long.
  const struct {
    float distance;
    int32_t band;
  } cases[] = {{30.0f, 0}, {30.5f, 2}, {60.0f, 2}, {120.0f, 3}, {180.0f, 4}, {180.5f, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(unit->weaponInRange(0, c.distance), c.band) << c.distance;
  // Entry 1 is the bin, which has no range to be in.
  EXPECT_EQ(unit->weaponInRange(1, 60.0f), 0);
  EXPECT_FLOAT_EQ(unit->getFireRange(-2), 180.0f);
  EXPECT_FLOAT_EQ(unit->getFireRange(-3), 0.0f);
  EXPECT_FLOAT_EQ(unit->getFireRange(7), -1.0f);
  EXPECT_FLOAT_EQ(unit->largestMinRange, 30.0f);
}

TEST_F(MoverWeaponsTest, AttackChanceByRangeAimAndAStillTarget) {
  // Rating a shot also updates the still-time kept on the shooter, so the expectations below
  // depend on their order and can't be shuffled.
  TestMover* unit = armed({cannonId}, {{shellsId, 10}});
  TestMover* target = makeMover(BattleVornClass);
  unit->position = vector_3d(0.0f, 0.0f, 0.0f);
  // Entries 0 to 2 are the modifiers for short, medium and long range, 3 is the penalty for aiming
  // at the head, and 23 is the full bonus against a target that stands still.
  WeaponFireModifiers[0] = 10.0f;
  WeaponFireModifiers[1] = 0.0f;
  WeaponFireModifiers[2] = -10.0f;
  WeaponFireModifiers[3] = -50.0f;
  WeaponFireModifiers[6] = 5.0f;
  WeaponFireModifiers[23] = 20.0f;
  MaxStationaryTime = 0.2f;
  const float metres = worldUnitsPerMeter;
  auto at = [&](float m) { target->position = vector_3d(m * metres, 0.0f, 0.0f); };

  EXPECT_FLOAT_EQ(unit->calcAttackChance(nullptr, -1, 0.0f, 0, 0.0f, nullptr, nullptr),
                  notAWeaponChance);
  at(50.0f);
  // The inventory has two entries, so weapon 5 doesn't exist. That answer is a different code from
  // the -1 given for a target out of range.
  EXPECT_FLOAT_EQ(unit->calcAttackChance(target, -1, 0.0f, 5, 0.0f, nullptr, nullptr),
                  notAWeaponChance);
  // 20 m is inside the cannon's minimum of 30, and 200 m is beyond its reach of 180.
  at(20.0f);
  EXPECT_FLOAT_EQ(unit->calcAttackChance(target, -1, 0.0f, 0, 0.0f, nullptr, nullptr), -1.0f);
  at(200.0f);
  EXPECT_FLOAT_EQ(unit->calcAttackChance(target, -1, 0.0f, 0, 0.0f, nullptr, nullptr), -1.0f);

  // No pilot: gunnery 50, so the chance is half of (modifiers + 100). A new target has not yet
  // stood still.
  at(50.0f);
  // Short range adds 10: (100 + 10) x 50 / 100 = 55.
  EXPECT_FLOAT_EQ(unit->calcAttackChance(target, -1, 0.0f, 0, 0.0f, nullptr, nullptr), 55.0f);
  // Aimed at the head of a walking machine: no stillness bonus either way.
  EXPECT_FLOAT_EQ(unit->calcAttackChance(target, 0, 0.0f, 0, 0.0f, nullptr, nullptr), 30.0f);

  // The still-time grows once a frame, however many weapons are rated in it.
  EXPECT_FLOAT_EQ(unit->calcAttackChance(target, -1, 0.0f, 0, 0.0f, nullptr, nullptr), 55.0f);
  // Raising turn stands for the start of the next frame. Without it the still-time would not grow,
  // as the repeated call just above shows.
  ++turn;
  // One frame of 0.1 is half of MaxStationaryTime, so half of the 20 is added: (100 + 10 + 10) / 2
  // = 60. The second call in the same frame changes nothing.
  EXPECT_FLOAT_EQ(unit->calcAttackChance(target, -1, 0.0f, 0, 0.0f, nullptr, nullptr), 60.0f);
  EXPECT_FLOAT_EQ(unit->calcAttackChance(target, -1, 0.0f, 0, 0.0f, nullptr, nullptr), 60.0f);
  EXPECT_FLOAT_EQ(unit->stillTime, 0.1f);
  ++turn;
  // At 0.2 the whole bonus counts: (100 + 10 + 20) / 2 = 65.
  EXPECT_FLOAT_EQ(unit->calcAttackChance(target, -1, 0.0f, 0, 0.0f, nullptr, nullptr), 65.0f);
  ++turn; // past MaxStationaryTime the bonus stays full
  EXPECT_FLOAT_EQ(unit->calcAttackChance(target, -1, 0.0f, 0, 0.0f, nullptr, nullptr), 65.0f);

  // Moving resets it; so does another target.
  target->velocity = vector_3d(1.0f, 0.0f, 0.0f);
  ++turn;
  EXPECT_FLOAT_EQ(unit->calcAttackChance(target, -1, 0.0f, 0, 0.0f, nullptr, nullptr), 55.0f);
  target->velocity = vector_3d();
  // The frame in which the target moved put the time back to 0, so this one is the first to count
  // again and gives half the bonus.
  ++turn;
  EXPECT_FLOAT_EQ(unit->calcAttackChance(target, -1, 0.0f, 0, 0.0f, nullptr, nullptr), 60.0f);
  TestMover* other = makeMover(GroundVehicleClass);
  // The new target stands on the same spot, so the range modifier is equal and the drop to 55
  // comes from the restarted still-time alone.
  other->position = target->position;
  ++turn;
  EXPECT_FLOAT_EQ(unit->calcAttackChance(other, -1, 0.0f, 0, 0.0f, nullptr, nullptr), 55.0f);

  // A zero MaxStationaryTime gives the full bonus at the first grown frame.
  MaxStationaryTime = 0.0f;
  // The ratio of still-time to maximum would divide by zero here, so this case must be handled
  // apart from the others.
  ++turn;
  EXPECT_FLOAT_EQ(unit->calcAttackChance(other, -1, 0.0f, 0, 0.0f, nullptr, nullptr), 65.0f);

  // A point, the band output and a pilot's gunnery.
  vector_3d point(130.0f * metres, 0.0f, 0.0f);
  // The band output follows these general limits, while the chance uses the cannon's own ranges.
  // 130 m lies between 100 and 150, hence band 1, but it is long range for the cannon: (100 - 10)
  // x 80 / 100 = 72. A bare point earns no stillness bonus.
  WeaponRange[0] = 100.0f;
  WeaponRange[1] = 150.0f;
  int32_t band = -1;
  FakePilot pilot;
  pilot.skills[gunnerySkill] = 80.0f;
  unit->pilot = &pilot;
  EXPECT_FLOAT_EQ(unit->calcAttackChance(nullptr, -1, 0.0f, 0, 0.0f, &band, &point), 72.0f);
  EXPECT_EQ(band, 1);
  unit->pilot = nullptr;
}

TEST_F(MoverWeaponsTest, AttackChanceAtBothGameScales) {
  TestMover* unit = armed({cannonId}, {{shellsId, 10}});
  TestMover* target = makeMover(BattleVornClass);
  for (float scale : {1.0f, 3.34f}) {
    // The two scales are reciprocals and must change together, or positions and ranges would be
    // converted by different factors.
    worldUnitsPerMeter = scale;
    metersPerWorldUnit = 1.0f / scale;
    // 150 m lies in the medium band (60..120 is medium, 120..180 long) at either scale.
    target->position = vector_3d(150.0f * scale, 0.0f, 0.0f);
    // distanceFrom answers in metres: at 3.34 the target stands 501 units away, which is 150 m
    // again and falls in the cannon's long band, 4.
    EXPECT_EQ(unit->weaponInRange(0, unit->distanceFrom(target->position)), 4) << scale;
    // 25 m is under the minimum of 30. At 3.34 that is 83.5 world units, which would pass for
    // medium range if the conversion were left out.
    target->position = vector_3d(25.0f * scale, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(unit->calcAttackChance(target, -1, 0.0f, 0, 0.0f, nullptr, nullptr), -1.0f)
        << scale;
  }
}

TEST_F(MoverWeaponsTest, OptimalRangeBreaksTiesByDamageThenByTheFartherBand) {
  // Four bands 50 m apart stand for the distances 0, 50, 100 and 150.
  NumRangeRatings = 4;
  RangeRatingIncrement = 50.0f;
  // Beam (0..270): every band rates; cannon (30..180): band 0 (0 m) is inside its minimum.
  TestMover* unit = armed({beamId, cannonId}, {{shellsId, 10}});
  ASSERT_EQ(unit->calcWeaponRangeRatings(), 0);
  // An unusable band keeps its hit chance of 50 and takes a penalty of 1000, which puts it below
  // each usable one.
  EXPECT_FLOAT_EQ(unit->inventory[1].rangeRatings[0].rating, 50.0f - 1000.0f);
  EXPECT_FLOAT_EQ(unit->inventory[1].rangeRatings[1].rating, 50.0f);
  // Chance 50 times damage 5 times 10, divided by the recycle time of 2.5, is a rate of 1000.
  EXPECT_FLOAT_EQ(unit->inventory[0].rangeRatings[1].damageRate, 50.0f * 5.0f * 10.0f / 2.5f);
  // Bands 1-3 tie on rating and on damage: the farthest wins.
  EXPECT_EQ(unit->calcOptimalRange(nullptr), 1);
  EXPECT_FLOAT_EQ(unit->optimalRange, 150.0f);
  // The result says whether the optimal range changed, so the same answer a second time gives 0.
  EXPECT_EQ(unit->calcOptimalRange(nullptr), 0); // unchanged

  // Equal ratings, different damage rates: the higher rate wins.
  unit->inventory[1].rangeRatings[2].damageRate += 1.0f;
  // The altered rate survives because calcOptimalRange reads the stored ratings and doesn't work
  // them out again. Band 2 at 50 m a band is 100.
  EXPECT_EQ(unit->calcOptimalRange(nullptr), 1);
  EXPECT_FLOAT_EQ(unit->optimalRange, 100.0f);

  // Outranging a unit target: just inside our reach.
  TestMover* enemy = armed({beamId}, {});
  enemy->objectClass = GroundVehicleClass;
  // Changing the id after arming gives the enemy the cannon's reach without a bin. The
  // longest-range weapon is stored, so it has to be recalculated afterwards.
  enemy->inventory[0].masterID = cannonId; // reaches 180
  enemy->calcLongestRangeWeapon();
  EXPECT_EQ(unit->calcOptimalRange(enemy), 1);
  // The beam reaches 270 against the enemy's 180, so the unit settles 10 m inside its own reach,
  // where it can't be answered.
  EXPECT_FLOAT_EQ(unit->optimalRange, 260.0f);

  // One rating over the limit is refused by both functions, each with its own code.
  NumRangeRatings = maxRangeRatings + 1;
  EXPECT_EQ(unit->calcWeaponRangeRatings(), moverTooManyRangeRatings);
  EXPECT_EQ(unit->calcOptimalRange(nullptr), moverTooManySortEntries);
}

TEST_F(MoverWeaponsTest, SortWeaponsByChance) {
  TestMover* unit = armed({beamId, cannonId, rackId}, {{shellsId, 10}, {rocketsId, 12}});
  TestMover* target = makeMover(BattleVornClass);
  // 80 m is short range for the beam and the rack, which go up to 90, and medium for the cannon,
  // whose short range ends at 60.
  target->position = vector_3d(80.0f * worldUnitsPerMeter, 0.0f, 0.0f);
  WeaponFireModifiers[0] = 10.0f;  // short: beam and rack
  WeaponFireModifiers[1] = -20.0f; // medium: cannon
  int32_t weapons[3] = {};
  int32_t chances[3] = {};
  // The target comes from the pilot, so without a pilot there is nothing to rate against. A count
  // of -1 makes the function fill the arrays with the unit's own weapons, so both need room for
  // each of them.
  EXPECT_EQ(unit->sortWeapons(weapons, chances, -1, 0, 0), moverNoTarget);
  FakePilot pilot;
  pilot.currentTarget = target;
  unit->pilot = &pilot;
  EXPECT_EQ(unit->sortWeapons(weapons, chances, -1, 1, 0), moverBadSortMode);
  ASSERT_EQ(unit->sortWeapons(weapons, chances, -1, 0, 0), 0);
  EXPECT_EQ(std::vector<int32_t>(weapons, weapons + 3), (std::vector<int32_t>{0, 2, 1}));
  // Short range gives (100 + 10) / 2 = 55 for beam and rack, medium gives (100 - 20) / 2 = 40 for
  // the cannon. The one-point margin allows for the conversion to whole numbers.
  EXPECT_EQ(chances[0], chances[1]);
  EXPECT_NEAR(chances[0], 55, 1);
  EXPECT_NEAR(chances[2], 40, 1);

  // A list with an empty entry keeps it last.
  int32_t list[3] = {1, -1, 2};
  // With a real count the caller's list is sorted in place and its order on entry doesn't matter.
  ASSERT_EQ(unit->sortWeapons(list, chances, 3, 0, 0), 0);
  EXPECT_EQ(std::vector<int32_t>(list, list + 3), (std::vector<int32_t>{2, 1, -1}));
  // An empty entry is rated -999, below any real chance, and that is what sinks it to the end.
  EXPECT_EQ(chances[2], -999);

  // The arrays have the full length asked for, so the refusal is down to the limit and not to the
  // size of the caller's storage.
  std::vector<int32_t> many(maxRangeRatings + 1, 0), manyChances(maxRangeRatings + 1, 0);
  EXPECT_EQ(unit->sortWeapons(many.data(), manyChances.data(), maxRangeRatings + 1, 0, 0),
            moverTooManySortEntries);
  unit->pilot = nullptr;
}

TEST_F(MoverWeaponsTest, FiltersKeepReadyLockedAndInRangeWeapons) {
  TestMover* unit = armed({beamId, cannonId, rackId}, {{shellsId, 10}, {rocketsId, 12}});
  // The cannon stays unready for one more second, which leaves the beam and the rack.
  unit->inventory[1].readyTime = scenarioTime + 1.0f;
  int32_t list[3] = {};
  // A null list asks for the count alone.
  EXPECT_EQ(unit->getWeaponsReady(nullptr, -1), 2);
  EXPECT_EQ(unit->getWeaponsReady(list, -1), 2);
  EXPECT_EQ(list[1], 2);
  // Both filters measure against the pilot's target and give this code while there is no pilot.
  EXPECT_EQ(unit->getWeaponsLocked(list, -1), moverNoTarget);
  EXPECT_EQ(unit->getWeaponsInRange(list, -1, 0.0f), moverNoTarget);
  unit->startWeaponRecycle(0);
  // The ready time is the present time plus the beam's recycle time of 2.5.
  EXPECT_FLOAT_EQ(unit->inventory[0].readyTime, scenarioTime + 2.5f);
  EXPECT_EQ(unit->isWeaponReady(0), 0);

  TestMover* target = makeMover(BattleVornClass);
  target->position = vector_3d(200.0f * worldUnitsPerMeter, 0.0f, 0.0f);
  FakePilot pilot;
  pilot.currentTarget = target;
  unit->pilot = &pilot;
  // The list is filtered in place and closed up: 0, 1, 2 becomes 0, 2. Readiness plays no part, so
  // the beam counts although it is still recycling.
  int32_t all[3] = {0, 1, 2};
  EXPECT_EQ(unit->getWeaponsInRange(all, 3, 0.0f), 2); // the cannon reaches only 180
  EXPECT_EQ(all[0], 0);
  EXPECT_EQ(all[1], 2);
  unit->pilot = nullptr;
  EXPECT_EQ(unit->Mover::isWeaponMissile(2), 1);
  EXPECT_EQ(unit->Mover::isWeaponMissile(1), 0);
}

TEST_F(MoverWeaponsTest, AntiMissileSystemsStopMissilesAndNeverAnswerNegative) {
  AntiMissileSystemStats[0][0] = 1;
  AntiMissileSystemStats[0][1] = 2;
  AntiMissileSystemStats[1][0] = 3;
  AntiMissileSystemStats[1][1] = 1;
  // Both systems draw on one bin of 20 pellets.
  TestMover* unit = armed({keshScreenId, otherScreenId}, {{pelletsId, 20}});
  ASSERT_EQ(unit->addAntiMissileSystem(0), 0);
  ASSERT_EQ(unit->addAntiMissileSystem(1), 0);
  // armed() assigned the type indexes before the two systems were added, so they are assigned
  // again now that the list of systems is filled.
  unit->assignAmmoTypeIndexes();
  // The small volleys matter most: with fewer missiles than the systems can stop, a plain
  // subtraction would go below 0. Of 6 missiles at most 3 may get through, of 2 none.
  for (int32_t missiles : {1, 2, 6, 20, 40}) {
    int32_t used = -1;
    const int32_t through = unit->fireAntiMissileSystem(missiles, used);
    EXPECT_GE(through, 0) << missiles;
    EXPECT_LE(through, std::max(missiles - 3, 0)) << missiles; // three dice of one or more
    EXPECT_GE(used, 1);
  }
  // Firing reports the rounds in used but doesn't take them from the bin. After five volleys all
  // 20 are still there, and this call brings them down to 15.
  EXPECT_EQ(unit->reduceAntiMissileAmmo(5), 5);
  EXPECT_EQ(unit->tallyAmmo(pelletsId), 15);

  // Without rounds the systems stay silent.
  unit->reduceAmmo(pelletsId, 15);
  int32_t used = -1;
  // Dry systems stop nothing, so all 6 missiles pass, and used is set to 0 rather than left at its
  // old value.
  EXPECT_EQ(unit->fireAntiMissileSystem(6, used), 6);
  EXPECT_EQ(used, 0);

  // The list holds 16; a 17th is refused with a code, not a stop.
  for (int32_t k = 2; k < maxAntiMissileSystems; ++k)
    ASSERT_EQ(unit->addAntiMissileSystem(0), 0);
  // Two systems were added above and the loop adds fourteen, reusing the same item. The refusal
  // must leave the count at the limit.
  EXPECT_EQ(unit->addAntiMissileSystem(1), moverTooManyAntiMissileSystems);
  EXPECT_EQ(unit->numAntiMissileSystems, maxAntiMissileSystems);
}

TEST_F(MoverWeaponsTest, AnAmmunitionExplosionSpendsTheRoundsItHeld) {
  // Only this derived type records hits. The explosion reaches the unit through the ordinary hit
  // handler, so its damage can be read there.
  HitMover* unit = armed<HitMover>({cannonId}, {{shellsId, 10}, {shellsId, 8}});
  FakePilot pilot;
  unit->pilot = &pilot;
  unit->inventory[1].bodyLocation = 3;
  EXPECT_EQ(unit->ammoExplosion(1), 1);
  EXPECT_EQ(unit->inventory[1].ammoAmount, 0);
  EXPECT_EQ(unit->getWeaponShots(0), 8); // 18 less the 10 it held
  ASSERT_EQ(unit->hits.size(), 1u);
  // 10 rounds of 3 points each. The bin's own location is passed on as the place hit, and no
  // attacker is named.
  EXPECT_FLOAT_EQ(unit->hits[0].damage, 30.0f);
  EXPECT_EQ(unit->hits[0].hitLocation, 3);
  EXPECT_EQ(unit->hits[0].attacker, nullptr);
  EXPECT_EQ(unit->networkFlags[0], 0);
  ASSERT_EQ(pilot.injuries.size(), 1u);
  EXPECT_FLOAT_EQ(pilot.injuries[0].first, 2.0f);
  EXPECT_EQ(pilot.injuries[0].second, 1);

  // 120 rounds of 3 is 360: two hits of 255 and 105. A bin that lost its type still blows.
  unit->inventory[2].ammoAmount = 120;
  // Without a type index there is no total to reduce, so the damage must come from the bin itself
  // and the cannon's count below stays at 8.
  unit->inventory[2].ammoTypeIndex = -1;
  unit->hits.clear();
  unit->ammoExplosion(2);
  ASSERT_EQ(unit->hits.size(), 2u);
  EXPECT_FLOAT_EQ(unit->hits[0].damage, 255.0f);
  EXPECT_FLOAT_EQ(unit->hits[1].damage, 105.0f);
  EXPECT_EQ(unit->hits[1].hitLocation, -1); // no body location
  EXPECT_EQ(unit->getWeaponShots(0), 8);

  // Not a bin: refused.
  EXPECT_EQ(unit->ammoExplosion(0), -1);
  // The inventory ends at entry 2, so 3 is past its end.
  EXPECT_EQ(unit->ammoExplosion(3), -1);
  unit->pilot = nullptr;
}

TEST_F(MoverWeaponsTest, ProfileItemsClampAndRefuse) {
  // The plate is entry 0, the beam 1 and the bin 2. Each setter accepts only entries of its own
  // section.
  TestMover* unit = armed({beamId}, {{shellsId, -1}}, 1);
  EXPECT_EQ(unit->inventory[2].ammoAmount, 10); // -1 is the full load
  EXPECT_EQ(unit->setAmmoItem(2, shellsId, 40000), 0);
  // Amounts are held to the largest signed 16-bit value, and the starting amount is clamped along
  // with the current one so that the ratio of the two stays right.
  EXPECT_EQ(unit->inventory[2].ammoAmount, 32767);
  EXPECT_EQ(unit->inventory[2].startAmount, 32767);
  // First a weapon is offered to a bin's entry, then proper ammunition to a weapon's entry. Both
  // the row's form and the section of the inventory have to match.
  EXPECT_EQ(unit->setAmmoItem(2, beamId, 5), moverBadInventoryItem);
  EXPECT_EQ(unit->setAmmoItem(1, shellsId, 5), moverBadInventoryItem);
  EXPECT_EQ(unit->setOtherItem(1, plateId), moverBadInventoryItem);
  EXPECT_EQ(unit->setOtherItem(0, 200), moverBadInventoryItem); // undefined row

  // Rating: 5 x 10 / 2.5 = 20, times the medium range 180 / 24 = 150.
  EXPECT_EQ(unit->inventory[1].effectiveness, 150);
  EXPECT_EQ(unit->inventory[1].numRangeRatings, NumRangeRatings);
  // The figure is worked out when the item is set, so the entry has to be set again after its row
  // changes. A million points of damage would rate 30 million, which is held at 32767.
  MasterComponentList[beamId].special2 = 1.0e6f;
  ASSERT_EQ(unit->setWeaponItem(1, beamId, 1), 0);
  EXPECT_EQ(unit->inventory[1].effectiveness, 32767);
  // The recycle time is a divisor in the rating, so zero is refused, and so is a negative value.
  MasterComponentList[beamId].special3 = 0.0f;
  EXPECT_EQ(unit->setWeaponItem(1, beamId, 1), moverBadRecycleTime);
  MasterComponentList[beamId].special3 = -1.0f;
  EXPECT_EQ(unit->setWeaponItem(1, beamId, 1), moverBadRecycleTime);
  // The valid time is put back so that the next refusal can only come from the number of range
  // ratings.
  MasterComponentList[beamId].special3 = 2.5f;
  NumRangeRatings = maxRangeRatings + 1;
  EXPECT_EQ(unit->setWeaponItem(1, beamId, 1), moverTooManyRangeRatings);
  // The number of ratings is still too high here, yet the answer names the item: the row's form is
  // checked first.
  EXPECT_EQ(unit->setWeaponItem(1, shellsId, 1), moverBadInventoryItem);

  // Health drops one a hit and stops at 0 (the plate has 2 hit points).
  EXPECT_EQ(unit->getInventoryDamage(0), 2);
  EXPECT_EQ(unit->damageItem(0), 1);
  EXPECT_EQ(unit->damageItem(0), 0);
  EXPECT_EQ(unit->damageItem(0), -1);
  // The hit that was refused isn't counted, so the damage never exceeds the hit points and the
  // health can't turn negative.
  EXPECT_EQ(unit->inventory[0].damage, 2);
  EXPECT_EQ(unit->getInventoryDamage(0), 0);
  EXPECT_EQ(unit->damageItem(9), -1);
}

TEST_F(MoverWeaponsTest, RefitWantsArmorStructureOrRounds) {
  TestMover* unit = armed({cannonId}, {{shellsId, 10}});
  // Only walking machines refit, so without this class each answer below would be 0.
  unit->objectClass = BattleVornClass;
  // There are more armor locations than body locations, so entries 8 to 10 have no body location
  // with the same index.
  ASSERT_TRUE(unit->allocateBodyLocations(8));
  ASSERT_TRUE(unit->allocateArmorLocations(11));
  for (int32_t j = 0; j < 8; ++j)
    unit->bodyLocations[j].maxInternalStructure = 10;
  for (int32_t j = 0; j < 8; ++j)
    unit->bodyLocations[j].curInternalStructure = 10.0f;
  for (int32_t j = 0; j < 11; ++j) {
    unit->armorLocations[j].maxArmor = 12;
    unit->armorLocations[j].armor = 12.0f;
  }
  EXPECT_EQ(unit->needsRefit(), 0);
  // Half a point missing is enough. Entry 9 lies past the eight body locations and shows that the
  // remaining armor is looked at too.
  unit->armorLocations[9].armor = 11.5f;
  EXPECT_EQ(unit->needsRefit(), 1);
  unit->armorLocations[9].armor = 12.0f;
  // A lost arm is skipped, armor and all.
  unit->bodyLocations[4].damageState = 2;
  unit->bodyLocations[4].curInternalStructure = 0.0f;
  unit->armorLocations[4].armor = 0.0f;
  EXPECT_EQ(unit->needsRefit(), 0);
  // This location is damaged but not lost, so it isn't skipped and its missing point counts.
  unit->bodyLocations[6].curInternalStructure = 9.0f;
  EXPECT_EQ(unit->needsRefit(), 1);
  unit->bodyLocations[6].curInternalStructure = 10.0f;
  // Armor and structure are whole again, apart from the lost arm, so the one round spent is the
  // only reason left.
  unit->reduceAmmo(shellsId, 1);
  EXPECT_EQ(unit->needsRefit(), 1);
  // With this flag set the answer is 0 even though the round is still missing.
  unit->refit = 1;
  EXPECT_EQ(unit->needsRefit(), 0);
}

// The effect types come from a table and can't be computed from the index: 0 gives 50, 2 gives 51
// and 3 gives 54. Indexes run up to weaponFXCount - 1, and -1 is the answer outside them.
TEST(WeaponFXTest, EffectIndexesNameTheEffectTypes) {
  EXPECT_EQ(weaponEffectType(0), 50);
  EXPECT_EQ(weaponEffectType(2), 51);
  EXPECT_EQ(weaponEffectType(3), 54);
  EXPECT_EQ(weaponEffectType(-1), -1);
  EXPECT_EQ(weaponEffectType(weaponFXCount), -1);
  EXPECT_EQ(weaponEffectType(weaponFXCount), -1); // reported once, answered always
}

} // namespace
} // namespace worldtest
