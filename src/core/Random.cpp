/*
 * Advances one shared 32-bit state per roll and scales the 15-bit value to the caller's range, so
 * an extra roll anywhere shifts what later rolls see.
 */
#include "core/Random.h"

#include <chrono>

namespace {

uint32_t state = 1;

// n * r / 32768 truncated toward zero, in 64 bits; |result| < |n| whenever r < 32768.
int64_t scaleRoll(int64_t n) { return n * nextRandom() / randomValueRange; }

} // namespace

void seedRandom(uint32_t seed) { state = seed; }

uint32_t randomState() { return state; }

uint32_t seedRandomFromClock() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const uint32_t seed =
      static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
  seedRandom(seed);
  return seed;
}

int32_t nextRandom() {
  // Unsigned arithmetic supplies the modulo 2^32. From state 1 the new state is 2745024 and the
  // value 41.
  state = state * 214013u + 2531011u;
  return static_cast<int32_t>((state >> 16) & 0x7FFFu);
}

int32_t RandomNumber(int32_t n) { return static_cast<int32_t>(scaleRoll(n)); }

bool RollDice(int32_t percent) { return scaleRoll(100) < percent; }

int32_t SignedRandomNumber(int32_t n) {
  return static_cast<int32_t>(scaleRoll(2 * static_cast<int64_t>(n)) - n);
}
