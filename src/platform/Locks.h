#pragma once
// The two locks the main thread shares with the cursor and sound tick: one for the cursor and
// the screen, one for the sound channels. Both may be taken again by the thread that holds
// them. They live for the whole process and are never destroyed, so a tick still running
// while the program exits cannot find them gone. The tick takes one at a time, never both.

#include <mutex>

std::recursive_mutex& MouseCritSec();
std::recursive_mutex& SoundCritSec();
