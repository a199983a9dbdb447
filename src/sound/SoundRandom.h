#pragma once
// The sound system's chance rolls (the music's choice of tune, a radio message's variant and
// burst) come from a generator of their own: when they happen depends on playback, so drawing
// them from the game's generator would make a run with sound differ from one without, and
// peers drift apart. The game's formula on a state of its own.

#include <cstdint>

// 0 .. n - 1 for a positive n, else 0.
int32_t soundRandomNumber(int32_t n);
void seedSoundRandom(uint32_t seed);
