// The arithmetic of the results screen: experience turned into skill, bar lengths, the order
// keys of the pilot and score tables.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mission/MissionResultsExperience.h"
#include "mission/MissionResultsScreen.h"

namespace {

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// The loop as the results screen states it, one subtraction at a time.
int32_t spendByLoop(float& skill, float& points, float maxSkill) {
  int32_t rises = 0;
  while (points >= skill) {
    points -= skill;
    if (skill < maxSkill && rises < maxSkillRisesPerMission) {
      skill += 1.0f;
      ++rises;
    }
  }
  return rises;
}

struct SpendCase {
  float skill, points, maxSkill;
  float wantSkill, wantPoints;
  int32_t wantRises;
};

TEST(SkillPointsTest, PointsBuySkillAsTheMissionRulesSay) {
  const SpendCase cases[] = {
      {4, 13, 100, 6, 4, 2},       // 13 >= 4: 5 and 9; 9 >= 5: 6 and 4; 4 < 6 stops
      {3, 100, 100, 6, 4, 3},      // three rises at most: 100 - 3 - 4 - 5 - 6 x 14 = 4
      {100, 250, 100, 100, 50, 0}, // at the maximum the points are still spent
      {99, 500, 100, 100, 1, 1},   // one rise reaches the maximum, then 401 - 4 x 100
      {50, 49, 100, 50, 49, 0},    // not enough for one step
      {0, 500, 100, 0, 500, 0},    // a skill of 0 takes nothing
      {-5, 500, 100, -5, 500, 0},  // nor does a negative one
  };
  for (const SpendCase& c : cases) {
    float skill = c.skill;
    float points = c.points;
    EXPECT_EQ(spendSkillPoints(skill, points, c.maxSkill), c.wantRises)
        << c.skill << " " << c.points;
    EXPECT_FLOAT_EQ(skill, c.wantSkill) << c.skill << " " << c.points;
    EXPECT_FLOAT_EQ(points, c.wantPoints) << c.skill << " " << c.points;
  }
}

TEST(SkillPointsTest, DivisionGivesWhatTheLoopGives) {
  for (float skill : {1.0f, 2.0f, 7.0f, 12.5f, 40.0f, 98.0f})
    for (float points : {0.0f, 1.0f, 6.0f, 37.0f, 250.0f, 1234.0f, 9999.0f})
      for (float maxSkill : {0.0f, 10.0f, 41.0f, 100.0f}) {
        float loopSkill = skill, loopPoints = points;
        float fastSkill = skill, fastPoints = points;
        const int32_t loopRises = spendByLoop(loopSkill, loopPoints, maxSkill);
        EXPECT_EQ(spendSkillPoints(fastSkill, fastPoints, maxSkill), loopRises);
        EXPECT_FLOAT_EQ(fastSkill, loopSkill) << skill << " " << points << " " << maxSkill;
        EXPECT_FLOAT_EQ(fastPoints, loopPoints) << skill << " " << points << " " << maxSkill;
      }
}

TEST(SkillPointsTest, TinySkillsHugePointsAndOddNumbersEndAtOnce) {
  float skill = 1e-6f;
  float points = 1e30f;
  EXPECT_EQ(spendSkillPoints(skill, points, 100.0f), 3);
  EXPECT_GE(points, 0.0f);
  EXPECT_LT(points, skill);

  const float odd[][2] = {{nan, 10}, {inf, 10}, {5, inf}, {5, nan}};
  for (const auto& values : odd) {
    float s = values[0];
    float p = values[1];
    EXPECT_EQ(spendSkillPoints(s, p, 100.0f), 0);
  }
}

TEST(SkillBarTest, LengthsScaleToFiftyFivePixelsAndClamp) {
  struct Case {
    float value, minSkill, maxSkill;
    int32_t length;
  };
  const Case cases[] = {
      {50, 0, 100, 27},    {100, 0, 100, 55}, {150, 0, 100, 55}, {-10, 0, 100, 0},
      {35.9f, 10, 60, 27}, // trunc(25.9) = 25; 25 x 55 / 50 = 27.5
      {50, 40, 40, 0},     {50, 60, 40, 0},   {nan, 0, 100, 0},  {50, 0, inf, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(skillBarLength(c.value, c.minSkill, c.maxSkill), c.length)
        << c.value << " in " << c.minSkill << ".." << c.maxSkill;
}

TEST(PilotOrderTest, KeysPutHigherRanksFirstAndReadNothingPastTheName) {
  // (10 x 'A') ^ 2 = 648, (10 x 'b') ^ 1 = 981, (10 x 'c') ^ 0 = 990.
  EXPECT_EQ(pilotSortKey(3, "Abc"), 2619);
  EXPECT_EQ(pilotSortKey(0, "Abc"), 32619);
  // A one-letter name: the characters past its end count as 0 (0 ^ 1 = 1).
  EXPECT_EQ(pilotSortKey(3, "A"), 649);
  EXPECT_EQ(pilotSortKey(3, nullptr), 3);
  // Signed bytes: a character above 127 counts negative.
  EXPECT_LT(pilotSortKey(1, "\xC4x"), pilotSortKey(1, "Ax"));

  PilotResult elite;
  elite.sortKey = pilotSortKey(3, "Zed");
  PilotResult green;
  green.sortKey = pilotSortKey(0, "Abe");
  EXPECT_EQ(ComparePilots(elite, green), -1);
  EXPECT_EQ(ComparePilots(green, elite), 1);
  EXPECT_EQ(ComparePilots(green, green), 0);
}

TEST(PilotOrderTest, CommandersSortByDescendingScore) {
  const CommanderScore high{2, 9};
  const CommanderScore low{4, 1};
  const CommanderScore none{5, -1};
  EXPECT_EQ(CompareCommanders(high, low), -1);
  EXPECT_EQ(CompareCommanders(low, high), 1);
  EXPECT_EQ(CompareCommanders(none, low), 1);
  EXPECT_EQ(CompareCommanders(low, low), 0);
}

TEST(TruncationTest, NonFiniteAndHugeValuesStayInRange) {
  EXPECT_EQ(truncatedValue(4.9f), 4);
  EXPECT_EQ(truncatedValue(-4.9f), -4);
  EXPECT_EQ(truncatedValue(nan), 0);
  EXPECT_EQ(truncatedValue(inf), 0);
  EXPECT_EQ(truncatedValue(1e20f), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(truncatedValue(-1e20f), std::numeric_limits<int32_t>::min());
}

} // namespace
