#pragma once
// The mission family's routines by theme; qelMissionRoutine asks each in turn.

#include <cstdint>

#include "qel/QelRun.h"

// Music, sound effects, the announcer and the video hooks.
QelRunFunction qelMissionSoundRoutine(int32_t key);
// The scenario-script messages of a multiplayer game, the local side and the server question.
QelRunFunction qelMissionMessageRoutine(int32_t key);
