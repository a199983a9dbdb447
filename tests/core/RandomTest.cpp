/*
 * Pins the random number generator to exact values and then checks the ranges of the functions
 * that scale its rolls. All of them draw from one hidden sequence, so every call moves the next
 * result along, and a test must call seedRandom before it can expect particular numbers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/Random.h"

namespace {

// Takes the next rolls in order and leaves the generator advanced by that many.
std::vector<int32_t> draw(int count) {
  std::vector<int32_t> values;
  for (int i = 0; i < count; ++i)
    values.push_back(nextRandom());
  return values;
}

TEST(Random, GeneratorSequenceAndReplay) {
  seedRandom(1);
  EXPECT_EQ(draw(5), (std::vector<int32_t>{41, 18467, 6334, 26500, 19169}));

  seedRandom(0xDEADBEEF);
  const std::vector<int32_t> first = draw(200);
  seedRandom(0xDEADBEEF);
  EXPECT_EQ(draw(200), first);
  for (int32_t value : first) {
    EXPECT_GE(value, 0);
    EXPECT_LT(value, randomValueRange);
  }
  seedRandom(2);
  EXPECT_NE(draw(200), first);

  // The clock seed is returned so that a run can be repeated later: seeding with it by hand must
  // give the same rolls.
  const uint32_t seed = seedRandomFromClock();
  const std::vector<int32_t> clocked = draw(10);
  seedRandom(seed);
  EXPECT_EQ(draw(10), clocked);
}

// Seed 1 gives the rolls 41, 18467, 6334, 26500, 19169; each function scales one roll.
TEST(Random, ScalesEachRollExactly) {
  const struct {
    int32_t n;
    int32_t expected[5];
  } cases[] = {
      {0, {0, 0, 0, 0, 0}},
      {1, {0, 0, 0, 0, 0}},
      {100, {0, 56, 19, 80, 58}},
      {6, {0, 3, 1, 4, 3}},
      // n * r passes 32 bits here; the result must still be n * r / 32768.
      {2000000000, {2502441, 1127136230, 386596679, 1617431640, 1169982910}},
      {INT32_MAX, {2686975, 1210253311, 415105023, 1736703999, 1256259583}},
  };
  // Results are rounded down: with n = 100, roll 18467 gives 1846700 / 32768 = 56.36, so 56.
  // Seeding again for each case makes every row start from roll 41.
  for (const auto& c : cases) {
    seedRandom(1);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(RandomNumber(c.n), c.expected[i]) << c.n << " roll " << i;
  }
}

TEST(Random, RangesHoldForManyRolls) {
  seedRandom(12345);
  for (int i = 0; i < 20000; ++i) {
    // The largest roll is 32767 of 32768, so even INT32_MAX as the limit is never reached.
    const int32_t big = RandomNumber(INT32_MAX);
    EXPECT_GE(big, 0);
    EXPECT_LT(big, INT32_MAX);
    EXPECT_EQ(RandomNumber(1), 0);
    EXPECT_EQ(RandomNumber(0), 0);
    const int32_t die = RandomNumber(6);
    EXPECT_GE(die, 0);
    EXPECT_LE(die, 5);
    // The signed range is half open: -n can occur, n cannot.
    const int32_t signedValue = SignedRandomNumber(1500000000);
    EXPECT_GE(signedValue, -1500000000);
    EXPECT_LT(signedValue, 1500000000);
    const int32_t small = SignedRandomNumber(25);
    EXPECT_GE(small, -25);
    EXPECT_LE(small, 24);
    // Percentiles run from 0 to 99, so a chance of 0 never succeeds and 100 always does.
    EXPECT_FALSE(RollDice(0));
    EXPECT_TRUE(RollDice(100));
  }
}

TEST(Random, SignedAndPercentRolls) {
  // Roll 41 of 32768 is the percentile 0, roll 18467 the percentile 56.
  seedRandom(1);
  // The percentile must be strictly below the chance: 0 < 1 succeeds, 56 < 56 fails, and 57 below
  // succeeds on the same roll.
  EXPECT_TRUE(RollDice(1));
  EXPECT_FALSE(RollDice(56));
  seedRandom(1);
  // Drops roll 41 so that the next call works on 18467.
  nextRandom();
  EXPECT_TRUE(RollDice(57));

  seedRandom(1);
  EXPECT_EQ(SignedRandomNumber(25), -25); // 50 * 41 / 32768 = 0
  EXPECT_EQ(SignedRandomNumber(25), 3);   // 50 * 18467 / 32768 = 28
  seedRandom(1);
  nextRandom();
  // 2n passes 32 bits: 3,000,000,000 * 18467 / 32768 - 1,500,000,000.
  EXPECT_EQ(SignedRandomNumber(1500000000), 190704345);
}

} // namespace
