#pragma once
// The effect objects of weapon fire. A weapon's component row names its effect by a small
// index (the effect column of the component list); this table turns the index into the object
// type id of the bullet, laser or projectile laser that carries the shot. The profiles preload
// the types, the fire code creates them.

#include <cstdint>

inline constexpr int32_t weaponFXCount = 5;

// Index: 0 tracer round, 1 rocket, 2 beam laser, 3 particle cannon, 4 energy bolt.
extern const int32_t weaponFXTable[weaponFXCount];

// The object type id of an effect index, or -1 for an index outside the table (then no effect
// is made; each such index is reported once on the error stream).
int32_t weaponEffectType(int32_t effectIndex);
