/*
 * Holds the mission's mine settings and sets off armed mines under a point. The settings are
 * globals that are reset or loaded from the "Mine" block, and the detonation takes its blast from
 * them, so they must be loaded before mines can act as the mission defines.
 */
#include "world/Mines.h"

#include "core/VarEzaFile.h"
#include "world/Explosion.h"
#include "world/ScenarioMap.h"
#include "world/WorldState.h"

float MineDamage = 0.0f;
float MineSplashDamage = 0.0f;
float MineSplashRange = 0.0f;
int32_t MineExplosion = -1;
int32_t MineLayThrottle = 50;
int32_t MineSweepThrottle = 50;
float MineWaitTime = 0.0f;

namespace {

// Where the two sides' mine states sit in a tile's second word.
constexpr uint32_t firstSideMineShift = 11;
constexpr uint32_t secondSideMineShift = 13;

} // namespace

void resetMineRules() {
  MineDamage = MineSplashDamage = MineSplashRange = 0.0f;
  MineExplosion = -1;
  MineLayThrottle = MineSweepThrottle = 50;
  MineWaitTime = 0.0f;
}

// Values go straight into the globals, so a missing required key returns with the earlier ones
// already replaced.
int32_t loadMineGameSystem(VarEzaFile* file) {
  int32_t result = file->seekBlock("Mine");
  if (result != 0)
    return result;
  if ((result = file->readIdFloat("BaseDamage", MineDamage)) != 0 ||
      (result = file->readIdFloat("SplashDamage", MineSplashDamage)) != 0 ||
      (result = file->readIdFloat("SplashRange", MineSplashRange)) != 0 ||
      (result = file->readIdLong("Explosion", MineExplosion)) != 0 ||
      (result = file->readIdFloat("MineWaitTime", MineWaitTime)) != 0)
    return result;
  // A throttle is optional: a failed read restores 50 and does not fail the load.
  if (file->readIdLong("MineLayThrottle", MineLayThrottle) != 0)
    MineLayThrottle = 50;
  if (file->readIdLong("MineSweepThrottle", MineSweepThrottle) != 0)
    MineSweepThrottle = 50;
  return 0;
}

int32_t setOffMineAt(const vector_3d& position) {
  if (GameMap == nullptr)
    return 0;
  int32_t tileRow = -1, tileCol = -1, cellRow = 0, cellCol = 0;
  GameMap->worldToMapPos(position, tileRow, tileCol, cellRow, cellCol);
  _MapTile* tile = GameMap->tileAt(tileRow, tileCol);
  if (tile == nullptr)
    return 0;
  // One armed side is enough to continue.
  if (tile->getAurelPactMineState() != mineArmed && tile->getKeshMineState() != mineArmed)
    return 0;
  CreateExplosion(MineExplosion, position, MineSplashDamage, MineSplashRange * worldUnitsPerMeter);
  // The mask is 0x7800, bits 11 to 14. Both fields are cleared and set to spent, even for a side
  // that had nothing armed, so a second call on this tile returns 0.
  const uint32_t bothSides = (3u << firstSideMineShift) | (3u << secondSideMineShift);
  tile->word1 = (tile->word1 & ~bothSides) |
                (static_cast<uint32_t>(mineSpent) << firstSideMineShift) |
                (static_cast<uint32_t>(mineSpent) << secondSideMineShift);
  return 1;
}
