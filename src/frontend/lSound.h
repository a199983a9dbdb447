#pragma once
// The sound bites of the logistics widgets (button presses, rollovers) go through here to the
// sound system, heard at the camera. Silent while no sound system exists.

#include <cstdint>

// Plays bite `bite`; a negative bite is none.
void lPlaySound(int32_t bite);

// Tests put a recorder here; non-null, it takes every bite instead of the sound system.
extern void (*lSoundHook)(int32_t bite);
