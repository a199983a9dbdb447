#pragma once
// Every chance roll of the game goes through these functions, over one linear congruential
// generator of our own so that a seed replays the same rolls on every platform:
//   state = state * 214013 + 2531011 (mod 2^32), value = bits 16..30 of the new state.
// Start-up seeds it once from the clock; tests and replays seed it with a fixed value.

#include <cstdint>

inline constexpr int32_t randomValueRange = 32768; // values are 0 .. 32767

void seedRandom(uint32_t seed);
// The generator's state, for replay checks that compare two runs.
uint32_t randomState();
// Seeds from the wall clock and returns the seed used, so a run can be replayed.
uint32_t seedRandomFromClock();

// The generator's next value, 0 .. 32767.
int32_t nextRandom();

// n * r / 32768 with the next value r, truncated: 0 .. n - 1 for a positive n, 0 for n of 0
// or 1. Computed in 64 bits, so any 32-bit n stays in range.
int32_t RandomNumber(int32_t n);

// A percentile roll: true when 100 * r / 32768 (0 .. 99) is below percent.
bool RollDice(int32_t percent);

// RandomNumber(2n) - n: -n .. n - 1 for a positive n.
int32_t SignedRandomNumber(int32_t n);
