/*
 * Checks the fire rules as plain functions, with no unit built: mostly tables of inputs beside
 * expected results, with the values at and past the limits among them. The scatter test draws from
 * the seeded random generator instead and looks at the range it reaches. The log test swaps the
 * shared sink for one that writes through capturedLines, then puts the old one back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "core/Random.h"
#include "units/BattleVornFireRules.h"

namespace {

TEST(BattleVornFireRules, MissileVolleys) {
  struct Case {
    int32_t count;
    bool streak;
    int32_t onHit;
    int32_t onMiss;
  };
  // Without streak a hit lands half the volley rounded up, so 5 gives 3 and 15 gives 8; with
  // streak all 10 of 10 land. A miss uses the rounded-up half either way, and a count of zero or
  // less gives 0.
  const Case cases[] = {
      {10, false, 5, 5}, {10, true, 10, 5}, {1, false, 1, 1}, {1, true, 1, 1},  {2, false, 1, 1},
      {5, false, 3, 3},  {15, false, 8, 8}, {0, false, 0, 0}, {-3, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(missilesOnHit(c.count, c.streak), c.onHit);
    EXPECT_EQ(missilesOnMiss(c.count), c.onMiss);
  }
}

TEST(BattleVornFireRules, RecordValuesAreClampedAndRounded) {
  const int32_t counts[][2] = {{-1, 0}, {0, 0}, {7, 7}, {15, 15}, {16, 15}, {40, 15}};
  for (const auto& c : counts)
    EXPECT_EQ(clampRecordMissiles(c[0]), c[1]) << c[0];
  // Damage is cut down to a quarter, not rounded to the nearest: 7.74 gives 7.5 although 7.75 is
  // closer.
  const float damages[][2] = {{5.0f, 5.0f},  {5.3f, 5.25f},  {0.2f, 0.0f}, {7.74f, 7.5f},
                              {-1.0f, 0.0f}, {2.75f, 2.75f}, {1e9f, 1e9f}};
  for (const auto& d : damages)
    EXPECT_FLOAT_EQ(roundDownToQuarter(d[0]), d[1]) << d[0];
  // NaN fails every ordered comparison, so a range check alone may let it through; the result has
  // to be 0.
  EXPECT_EQ(roundDownToQuarter(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(BattleVornFireRules, RankAndWeightClassModifier) {
  EXPECT_EQ(rankVersusChassisModifier(0, 4), -25.0f);
  EXPECT_EQ(rankVersusChassisModifier(3, 1), 15.0f);
  EXPECT_EQ(rankVersusChassisModifier(1, 3), -5.0f);
  EXPECT_EQ(rankVersusChassisModifier(2, 0), 0.0f);
  // A rank or class outside the table reads its nearest edge, never beyond it.
  EXPECT_EQ(rankVersusChassisModifier(9, 9), 0.0f);
  // Rank -1 reads as rank 0, hence the same -25 as in the first check.
  EXPECT_EQ(rankVersusChassisModifier(-1, 4), -25.0f);
}

TEST(BattleVornFireRules, PilotWoundFactors) {
  // 0.9 still gives the full factor and 1.0 the first step down; from 6 on nothing is left, and a
  // negative value counts as unhurt.
  const float cases[][2] = {{0.0f, 1.0f},  {0.9f, 1.0f}, {1.0f, 0.95f}, {2.5f, 0.85f},
                            {3.0f, 0.75f}, {4.0f, 0.5f}, {5.9f, 0.3f},  {6.0f, 0.0f},
                            {40.0f, 0.0f}, {-2.0f, 1.0f}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(pilotWoundFactor(c[0]), c[1]) << c[0];
}

// A miss of a gun lands from 0 to 2 x spread - 1 on each axis, a volley from -spread to
// spread - 1: both ends are reached and nothing lies outside.
TEST(BattleVornFireRules, ScatterBoundsByWeaponForm) {
  // The fixed seed repeats the same 20000 draws, so reaching both ends does not depend on the run.
  seedRandom(7);
  for (const int32_t spread : {scatterSpreadObject, scatterSpreadPoint}) {
    for (const bool missile : {false, true}) {
      int32_t low = 1000, high = -1000;
      for (int32_t i = 0; i < 20000; ++i) {
        const int32_t offset = scatterOffset(missile, spread);
        low = std::min(low, offset);
        high = std::max(high, offset);
      }
      EXPECT_EQ(low, missile ? -spread : 0);
      EXPECT_EQ(high, missile ? spread - 1 : 2 * spread - 1);
    }
  }
}

TEST(BattleVornFireRules, FirepowerOfGunsAndLaunchers) {
  EXPECT_EQ(firepowerMissiles(false, 0, 0, 2, 5), 1);
  // SRM 6: half 3 in clusters of 2 counts 4; LRM 20: half 10 in clusters of 5 counts 10.
  EXPECT_EQ(firepowerMissiles(true, missileKindShortRange, 6, 2, 5), 4);
  EXPECT_EQ(firepowerMissiles(true, missileKindLongRange, 20, 2, 5), 10);
  // Half of 1 is 0 in whole numbers, so no cluster counts, unlike the rounded-up half of
  // missilesOnHit.
  EXPECT_EQ(firepowerMissiles(true, missileKindLongRange, 1, 2, 5), 0);
  EXPECT_EQ(firepowerMissiles(true, 3, 20, 2, 5), 1);
  EXPECT_EQ(firepowerMissiles(true, missileKindShortRange, 6, 0, 5), 1);
  // 5 x 1 / 2 is 2.5 and the result is ten times that; a last argument of zero or less gives 0
  // instead of a division.
  EXPECT_FLOAT_EQ(weaponFirepower(5.0f, 1, 2.0f), 25.0f);
  EXPECT_EQ(weaponFirepower(5.0f, 1, 0.0f), 0.0f);
  EXPECT_EQ(weaponFirepower(5.0f, 1, -1.0f), 0.0f);
}

TEST(BattleVornFireRules, EffectivenessFactors) {
  // The centre torso uses the side with fewer points, the front when equal.
  EXPECT_FLOAT_EQ(centreTorsoFactor(10.0f, 20.0f, 4.0f, 8.0f), 0.75f);
  EXPECT_FLOAT_EQ(centreTorsoFactor(4.0f, 8.0f, 10.0f, 10.0f), 0.75f);
  // Both sides have 5 points here: the front's 5 of 10 gives 0.75, while the rear is at its full 5
  // of 5.
  EXPECT_FLOAT_EQ(centreTorsoFactor(5.0f, 10.0f, 5.0f, 5.0f), 0.75f);
  EXPECT_FLOAT_EQ(armFactor(0.0f, 10.0f), 0.6f * 0.75f);
  EXPECT_FLOAT_EQ(armFactor(10.0f, 10.0f), 1.0f);
  EXPECT_FLOAT_EQ(sideTorsoFactor(0.0f, 40.0f), 0.75f);
  EXPECT_FLOAT_EQ(headFactor(0.0f, 9.0f), 0.4f);
  // A zero maximum counts as full armour, not a division by zero.
  EXPECT_FLOAT_EQ(headFactor(0.0f, 0.0f), 1.0f);
  EXPECT_FLOAT_EQ(armorRatio(30.0f, 20.0f), 1.0f);
}

// The sink is a plain function and carries no state, so it finds the test's list through this
// pointer, which must be set before a line is logged.
std::vector<std::string>* capturedLines = nullptr;
void captureLine(const char* line) { capturedLines->push_back(line); }

TEST(BattleVornFireRules, LogSinkReceivesFormattedLines) {
  std::vector<std::string> lines;
  capturedLines = &lines;
  const FireLogSink previous = setFireLogSink(captureLine);
  fireLog("dropped record %d of unit %s", 3, "x");
  // Put back before the asserts: a failed ASSERT_EQ leaves the test, and the sink would go on
  // writing to a list that is gone.
  setFireLogSink(previous);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "dropped record 3 of unit x");
}

} // namespace
