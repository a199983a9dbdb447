// Where repair points go and what the repair sliders and skill bars show, by table.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "campaign/LogVorn.h"
#include "frontend/RepairMath.h"

namespace {

using Armor = std::array<std::array<uint8_t, 2>, vornArmorLocations>;

// Each pair is maximum first, current second, the layout of the unit's own armor table. Only the
// armor is filled in; the rest of the unit stays as LogVorn's constructor leaves it.
LogVorn unitWith(const Armor& armor) {
  LogVorn unit;
  for (int32_t i = 0; i < vornArmorLocations; ++i) {
    unit.armor[i][0] = armor[size_t(i)][0];
    unit.armor[i][1] = armor[size_t(i)][1];
  }
  return unit;
}

// The argument order matches the stored pair, so allAt(20, 10) is a unit with half its armour at
// each location.
Armor allAt(uint8_t maximum, uint8_t current) {
  Armor armor;
  for (auto& location : armor)
    location = {maximum, current};
  return armor;
}

// Takes the table by value, so a shared table such as `full` is not changed by the cases built
// from it. Only the current value at index 1 is replaced; the maximum stays.
Armor with(Armor armor, std::initializer_list<std::pair<int32_t, uint8_t>> currents) {
  for (auto [location, current] : currents)
    armor[size_t(location)][1] = current;
  return armor;
}

std::array<uint8_t, vornArmorLocations> currents(const LogVorn& unit) {
  std::array<uint8_t, vornArmorLocations> out{};
  for (int32_t i = 0; i < vornArmorLocations; ++i)
    out[size_t(i)] = unit.armor[i][1];
  return out;
}

// Points are handed out one at a time, and the weakest location is chosen again after each. In the
// first case the head takes one point, then the rear centre weighs 0.5 * 0.6 = 0.30 and after one
// point 0.33. Both are under the centre torso's 0.40, so it takes the other two and ends at 12.
TEST(RepairMath, ArmourGoesToTheHeadFirstThenToTheWeakestByWeight) {
  struct Case {
    const char* what;
    Armor armor;
    int32_t points;
    std::array<uint8_t, vornArmorLocations> expected;
  };
  const Armor full = allAt(20, 20);
  // In "ties", location 2 gets the first point (11 of 20), which leaves location 3 weakest at 10.
  // Its point makes them equal at 11, and as the previous choice it also gets the third, ending at
  // 12.
  const Case cases[] = {
      // Head missing 1 of 3 points; the rear centre (weighted 0.6) is weakest after it.
      {"head first",
       with(allAt(20, 10), {{0, 19}}),
       3,
       {20, 10, 10, 10, 10, 10, 10, 10, 12, 10, 10}},
      // Centre torso at 50 % weighs 40 %, below the left arm's 45 %.
      {"weighted centre torso",
       with(full, {{1, 10}, {4, 9}}),
       1,
       {20, 11, 20, 20, 9, 20, 20, 20, 20, 20, 20}},
      // Equal ratios: the lowest-numbered wins, then the previous choice keeps ties.
      {"ties", with(full, {{2, 10}, {3, 10}}), 3, {20, 20, 11, 12, 20, 20, 20, 20, 20, 20, 20}},
      {"negative repairs all",
       with(allAt(20, 0), {}),
       -1,
       {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20}},
      {"more than missing",
       with(full, {{5, 18}}),
       50,
       {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20}},
      {"head takes all",
       with(full, {{0, 10}, {6, 5}}),
       4,
       {14, 20, 20, 20, 20, 20, 5, 20, 20, 20, 20}},
  };
  for (const Case& c : cases) {
    LogVorn unit = unitWith(c.armor);
    repairVornArmor(unit, c.points);
    EXPECT_EQ(currents(unit), c.expected) << c.what;
  }
}

// Location 2 has a maximum of 0. If it counted as empty it would be the weakest and draw points it
// cannot hold; counted as full it is passed over, so the five points take location 7 from 10 to
// 15.
TEST(RepairMath, AZeroMaximumCountsAsFullEverywhere) {
  Armor armor = with(allAt(20, 20), {{7, 10}});
  armor[2] = {0, 0};
  LogVorn unit = unitWith(armor);
  repairVornArmor(unit, 5);
  EXPECT_EQ(unit.armor[2][1], 0);
  EXPECT_EQ(unit.armor[7][1], 15);

  // With a maximum sum of 0 there is nothing to divide by: the knob sits at the full end, a point
  // is worth no pixels and nothing is missing.
  const uint8_t none[3][2] = {{0, 0}, {0, 0}, {0, 0}};
  EXPECT_EQ(sliderKnobX(none, 3), sliderFullX);
  EXPECT_EQ(pixelsPerPoint(none, 3), 0.0f);
  EXPECT_EQ(missingPoints(none, 3), 0);
  EXPECT_EQ(damageCategory(0, 0), 1);
}

TEST(RepairMath, InternalStructureStartsAtTheCentreTorsoAndFollowsItsWeights) {
  LogVorn unit;
  for (auto& internal : unit.internal) {
    internal[0] = 10;
    internal[1] = 5;
  }
  // 50 % everywhere: centre torso 0.25, legs 0.3, head 0.35, side torsos 0.4, arms 0.5.
  repairVornInternal(unit, 3);
  // The centre torso keeps its tie with the legs at 0.30, then the left leg wins at 0.35.
  EXPECT_EQ(unit.internal[1][1], 7);
  EXPECT_EQ(unit.internal[6][1], 6);
  // Unlike armour, internal structure gives the head no priority: at a weighted 0.35 it is still
  // waiting when the three points run out.
  EXPECT_EQ(unit.internal[0][1], 5);
  repairVornInternal(unit, -1);
  for (auto& internal : unit.internal)
    EXPECT_EQ(internal[1], 10);
  repairVornInternal(unit, 5); // all full: nothing changes
  for (auto& internal : unit.internal)
    EXPECT_EQ(internal[1], 10);
}

// The knob runs 61 pixels, from 234 when empty to 295 when full. Half is 20 / 40 * 61 = 30.5, cut
// to 30, which gives 264.
TEST(RepairMath, SliderKnobsAndEngineDetents) {
  const uint8_t half[2][2] = {{20, 10}, {20, 10}};
  const uint8_t full[2][2] = {{20, 20}, {20, 20}};
  const uint8_t empty[2][2] = {{20, 0}, {20, 0}};
  const uint8_t over[1][2] = {{10, 30}}; // a current above its maximum shows full
  EXPECT_EQ(sliderKnobX(half, 2), 264);
  EXPECT_EQ(sliderKnobX(full, 2), 295);
  EXPECT_EQ(sliderKnobX(empty, 2), 234);
  EXPECT_EQ(sliderKnobX(over, 1), 295);
  EXPECT_FLOAT_EQ(pixelsPerPoint(half, 2), 61.0f / 40.0f);

  // The pairs sit on both sides of each boundary: up to 244 is level 3, up to 264 level 2, up to
  // 284 level 1, and beyond that 0. Positions off the track, 200 and 400, take the nearest end's
  // level.
  const struct {
    int32_t x, level;
  } detents[] = {{200, 3}, {244, 3}, {245, 2}, {264, 2}, {265, 1}, {284, 1}, {285, 0}, {400, 0}};
  for (auto d : detents)
    EXPECT_EQ(engineLevelAtKnob(d.x), d.level) << d.x;
  EXPECT_EQ(engineLevel(9), 3);
}

// A balance of 100 at price 10 buys 10 of the 50 points wanted. A price of 0 grants the whole wish
// even with a negative balance, and a negative wish yields 0.
TEST(RepairMath, AffordablePointsNeverGoNegativeAndFreeRepairsNeverDivide) {
  const struct {
    int32_t balance, price, wanted, affordable;
  } cases[] = {
      {1000, 10, 50, 50}, {100, 10, 50, 10}, {5, 10, 50, 0},    {-100, 10, 50, 0},
      {-100, 0, 50, 50},  {0, 0, 7, 7},      {1000, 10, -3, 0}, {INT32_MAX, 1, 5, 5},
  };
  for (auto c : cases)
    EXPECT_EQ(affordablePoints(c.balance, c.price, c.wanted), c.affordable)
        << c.balance << " " << c.price << " " << c.wanted;
  EXPECT_EQ(chargePoints(100, 10, 3), 70);
  // Negative points are a refund: 100 + 3 * 10 = 130. Results that would leave the int32_t range
  // stop at its limits, as the next two checks show.
  EXPECT_EQ(chargePoints(100, 10, -3), 130);
  EXPECT_EQ(chargePoints(INT32_MIN + 5, 10, 3), INT32_MIN);
  EXPECT_EQ(chargePoints(INT32_MAX - 5, 10, -3), INT32_MAX);
}

TEST(RepairMath, DamageCategoriesAndSkillBarEnds) {
  // The boundaries belong to the worse category: 16 of 20 is still 1, but 15 (75 %) is 2, 10 (50
  // %) is 3 and 5 (25 %) is 4. Category 0 is kept for a current of zero; 1 of 100 is still 4.
  const struct {
    int32_t current, maximum, category;
  } categories[] = {{20, 20, 1}, {16, 20, 1}, {15, 20, 2}, {11, 20, 2}, {10, 20, 3},
                    {6, 20, 3},  {5, 20, 4},  {1, 100, 4}, {0, 20, 0},  {30, 20, 1}};
  for (auto c : categories)
    EXPECT_EQ(damageCategory(c.current, c.maximum), c.category) << c.current << "/" << c.maximum;

  // The last two arguments of skillBarEnd are the track's start and width, so a skill of 50 in 0
  // to 100 ends at 10 + 54 / 2 = 37. Limits in reverse order give an empty bar, like equal ones.
  const struct {
    float skill, minSkill, maxSkill;
    int32_t end;
  } bars[] = {
      {50.0f, 0.0f, 100.0f, 10 + 27},  {100.0f, 0.0f, 100.0f, 10 + 54},
      {150.0f, 0.0f, 100.0f, 10 + 54}, // above the range: clamped to the track
      {-20.0f, 0.0f, 100.0f, 10},      {40.0f, 40.0f, 40.0f, 10}, // equal limits: empty
      {40.0f, 60.0f, 20.0f, 10},
  };
  for (auto b : bars)
    EXPECT_EQ(skillBarEnd(b.skill, b.minSkill, b.maxSkill, 10, 54), b.end) << b.skill;
}

} // namespace
