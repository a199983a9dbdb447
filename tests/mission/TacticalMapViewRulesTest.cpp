/*
 * Checks the map view's small rule functions, which turn plain numbers into colours, table
 * entries, text numbers and pixel lengths, without a panel or world. Each test walks a table of
 * inputs placed on and beside the thresholds, with zero, negative, oversized or NaN values where a
 * rule must withstand them. The failing input is streamed into the loop checks, so a broken row
 * can be identified.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "mission/TacticalMapViewRules.h"

namespace {

// Ordered comparisons with NaN are false, so these rows pin down which branch a rule falls through
// to.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// A threshold belongs to the lower band: 76 of 100 gives 11, but 75 gives 242, 50 gives 235 and 25
// gives 239. Armour differs only at zero, where 25 wins even if full is zero too.
TEST(TacticalMapViewRules, LocationColoursFollowThePercentThresholds) {
  struct Case {
    float current, full;
    uint8_t structure, armour;
  } cases[] = {
      {76, 100, 11, 11},   {75, 100, 242, 242}, {51, 100, 242, 242}, {50, 100, 235, 235},
      {26, 100, 235, 235}, {25, 100, 239, 239}, {1, 100, 239, 239},  {0, 100, 239, 25},
      {100, 100, 11, 11},  {250, 100, 11, 11}, // more than full
      {0, 0, 11, 25},      {5, 0, 11, 11},     // nothing to lose counts as intact
      {nan, 100, 11, 11},  {3, 4, 242, 242},   // 75 % exactly after the cut
  };
  for (const Case& c : cases) {
    EXPECT_EQ(conditionColour(c.current, c.full), c.structure) << c.current << "/" << c.full;
    EXPECT_EQ(armourColour(c.current, c.full), c.armour) << c.current << "/" << c.full;
  }
}

// Colour and set decide together: 11 gives table 20 in set 0 but 24 in set 2. Colour 25 has no
// table and yields -1.
TEST(TacticalMapViewRules, EachColourHasItsShadingTable) {
  const struct {
    uint8_t colour;
    int32_t set, table;
  } cases[] = {{11, 0, 20}, {235, 0, 21}, {242, 0, 22}, {239, 0, 23}, {12, 0, 24},
               {11, 2, 24}, {239, 1, 25}, {25, 0, -1},  {25, 3, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(shadingTableIndex(c.colour, c.set), c.table) << int(c.colour) << " set " << c.set;
}

// The length is the clamped value times 75, cut to a whole pixel: 0.49 gives 36.75, so 36.
// Clamping has to come first because converting NaN or an out-of-range float to an integer is
// undefined.
TEST(TacticalMapViewRules, EffectivenessIsClampedBeforeItBecomesPixels) {
  const struct {
    float value;
    int32_t length;
    uint8_t colour;
  } cases[] = {{1.0f, 75, 11},   {0.5f, 37, 11},
               {0.49f, 36, 242}, {0.21f, 15, 242},
               {0.2f, 15, 239},  {0.0f, 0, 239},
               {-3.0f, 0, 239},  {7.0f, 75, 11},
               {nan, 0, 239},    {std::numeric_limits<float>::infinity(), 75, 11}};
  for (const auto& c : cases) {
    EXPECT_EQ(effectivenessBarLength(c.value), c.length) << c.value;
    EXPECT_EQ(effectivenessColour(c.value), c.colour) << c.value;
  }
}

TEST(TacticalMapViewRules, WoundsRanksAndWeightClasses) {
  // A started wound counts as a whole mark, so 0.5 gives 1, and the count stops at 6.
  const struct {
    float wounds;
    int32_t marks;
  } wounds[] = {{0, 0}, {0.5f, 1}, {1, 1}, {3, 3}, {6, 6}, {8, 6}, {-2, 0}, {nan, 0}};
  for (const auto& c : wounds)
    EXPECT_EQ(woundMarks(c.wounds), c.marks) << c.wounds;
  // Ranks 0 to 3 map to 134 plus the rank; the values just outside give 0.
  EXPECT_EQ(rankText(0), 134);
  EXPECT_EQ(rankText(3), 137);
  EXPECT_EQ(rankText(4), 0);
  EXPECT_EQ(rankText(-1), 0);
  // Each class starts at its lower bound: 39 tons is still 130, 40 is already 131.
  const struct {
    int32_t tons, text;
  } classes[] = {{0, 130}, {39, 130}, {40, 131}, {59, 131}, {60, 132}, {79, 132}, {80, 133}};
  for (const auto& c : classes)
    EXPECT_EQ(weightClassText(c.tons), c.text) << c.tons;
}

TEST(TacticalMapViewRules, PayloadSectionsKeysAndAmmunition) {
  // The upper bound belongs to the nearer section: 75 is section 0, 75.5 is section 1.
  const struct {
    float range;
    int32_t section;
  } sections[] = {{0, 0}, {75, 0}, {75.5f, 1}, {150, 1}, {150.5f, 2}, {900, 2}};
  for (const auto& c : sections)
    EXPECT_EQ(weaponSection(c.range), c.section) << c.range;
  // The key is section * 10000 plus the damage cut to an integer, so section outweighs damage: 5.9
  // at range 151 gives 20000 + 5.
  EXPECT_EQ(weaponSortKey(5.9f, 75), 5);
  EXPECT_EQ(weaponSortKey(5.9f, 75.5f), 10005);
  EXPECT_EQ(weaponSortKey(5.9f, 151), 20005);
  // A damage that would leave 16 bits stays at the top of its band, never wraps below it.
  EXPECT_EQ(weaponSortKey(1.0e9f, 151), 32767);
  EXPECT_EQ(weaponSortKey(nan, 151), 20000);

  // Half or more left gives 12, so 5 of 10 passes and 5 of 11 does not. Empty is decided first,
  // which makes 0 of 0 give 239.
  const struct {
    int32_t left, full;
    uint8_t colour;
  } ammo[] = {{5, 11, 242}, {5, 10, 12}, {0, 10, 239}, {0, 0, 239}, {10, 10, 12}, {1, 0, 12}};
  for (const auto& c : ammo)
    EXPECT_EQ(ammoColour(c.left, c.full), c.colour) << c.left << " of " << c.full;
}

TEST(TacticalMapViewRules, ObjectiveEntriesStayInsideTheirTables) {
  // Types -1 to 3 shift up by one and the others share entry 4. The largest integer is listed
  // because adding one to it before a range check would overflow.
  const struct {
    int32_t type, entry;
  } types[] = {{-1, 0},
               {0, 1},
               {1, 2},
               {2, 3},
               {3, 4},
               {50, 4},
               {-2, 4},
               {std::numeric_limits<int32_t>::max(), 4},
               {std::numeric_limits<int32_t>::min(), 4}};
  for (const auto& c : types)
    EXPECT_EQ(objectiveTypeEntry(c.type), c.entry) << c.type;
  const struct {
    int32_t status, entry;
    uint8_t colour;
  } states[] = {{0, 0, 242}, {1, 1, 11}, {2, 2, 239}, {3, 3, 31}, {7, 3, 31}, {-9999, 3, 31}};
  for (const auto& c : states) {
    EXPECT_EQ(objectiveStatusEntry(c.status), c.entry) << c.status;
    EXPECT_EQ(objectiveColour(c.status), c.colour) << c.status;
  }
}

TEST(TacticalMapViewRules, StringTableFormatsAreUsedOnlyWithTheirConversions) {
  // Conversions are compared in order with the expected letters; %d counts as i, and %% consumes
  // no argument.
  EXPECT_TRUE(formatMatches("%s %s 'Vorn %iT", "ssi"));
  EXPECT_TRUE(formatMatches("    [%i rounds]", "i"));
  EXPECT_TRUE(formatMatches("100%% %d", "i"));
  // Too few conversions are refused as well as wrong ones, and a null format is answered with
  // false instead of being read.
  EXPECT_FALSE(formatMatches("%s %s", "ssi"));
  EXPECT_FALSE(formatMatches("%s %s %s %n", "ssi"));
  EXPECT_FALSE(formatMatches("[%s rounds]", "i"));
  EXPECT_FALSE(formatMatches("trailing %", "i"));
  EXPECT_FALSE(formatMatches(nullptr, "i"));
}

} // namespace
