#pragma once
// The dialogs' sound bites: played without position through the sound system (nothing while
// there is none). Tests listen through dialogSoundHook.

#include <cstdint>

void playDialogSound(int32_t bite);
// When set, takes every bite in place of the sound system.
extern void (*dialogSoundHook)(int32_t bite);
