#pragma once
// The mine rules of a mission (game-system block "Mine") and the one place where a shot or a
// unit sets off an armed mine under a point.

#include <cstdint>

#include "core/Vector3d.h"

class VarEzaFile;

// Damage to a unit that steps on a mine; the damage and reach (metres) of the blast around
// it; the object type id of the blast (-1 none).
extern float MineDamage;
extern float MineSplashDamage;
extern float MineSplashRange;
extern int32_t MineExplosion;
extern int32_t MineLayThrottle;
extern int32_t MineSweepThrottle;
extern float MineWaitTime;

// Mine states of a tile, per side.
inline constexpr int32_t mineArmed = 2;
inline constexpr int32_t mineSpent = 3;

// Reads the "Mine" block: 0, or the reader's code for a missing block or required key
// (everything but the two throttles, which keep 50).
int32_t loadMineGameSystem(VarEzaFile* file);
// The start values (no mines: explosion -1, damage 0, throttles 50).
void resetMineRules();

// When the map tile under the point holds an armed mine for either side, sets it off: the
// mine's explosion at the point (splash damage, splash range in world units) and both sides'
// states of the tile become spent. 1 when a mine went off, 0 otherwise (no map, off the map,
// no armed mine).
int32_t setOffMineAt(const vector_3d& position);
