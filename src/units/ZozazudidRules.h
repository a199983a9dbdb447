#pragma once
// The infantry's rules of the game-system file: the damage a walking machine takes stepping
// into a squad and the range inside which a squad plans no jumps toward its target. Both
// globals are read by other layers (the walking machine's collision, the path search); only
// loadZozazudidGameSystem writes them at the scenario start.

#include <cstdint>

class VarEzaFile;

// Built-in values, in force until the game-system file is read.
inline constexpr float defaultElmDamageOnImpact = 0.0f;
inline constexpr float defaultZozazudidTargetNoJumpDistance = 75.0f;

// Both rules back to their built-in values.
void resetZozazudidGameSystem();
// Reads "Zozazudid:Collision" (DamageOnImpact) and "Zozazudid:Combat" (NoJumpRange, metres);
// every block and key is required. 0, or the reader's code of the first one missing (the rules
// read before it keep their new values).
int32_t loadZozazudidGameSystem(VarEzaFile* file);
