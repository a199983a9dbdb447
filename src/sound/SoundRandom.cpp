/*
 * A linear congruential generator; its state advances even when n permits only 0.
 */
#include "sound/SoundRandom.h"

namespace {
uint32_t state = 1;
}

int32_t soundRandomNumber(int32_t n) {
  state = state * 214013u + 2531011u;
  const int64_t value = (state >> 16) & 0x7FFF;
  if (n <= 1)
    return 0;
  return static_cast<int32_t>(int64_t{n} * value / 32768);
}

void seedSoundRandom(uint32_t seed) { state = seed; }
