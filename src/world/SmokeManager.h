#pragma once
// The scenario's smoke: the game-system "Smoke" budget and the manager whose two heaps hold
// every emitter and its puffs.

#include <cstdint>

class VarEzaFile;

// The game-system block "Smoke": 0, or the reader's code.
int32_t loadSmokeGameSystem(VarEzaFile* gameSystem);
// Makes the manager from the scenario file's "Smoke Manager" block once the object types can
// load: 0, or a coded error.
int32_t startSmokeManager(VarEzaFile* scenario);
// Frees the manager and its heaps, after every emitter and smoke type is gone.
void endSmokeManager();
