// A walking machine stepping on the mines its side must fear.

#include <algorithm>

#include "units/BattleVornMoveParts.h"
#include "world/Explosion.h"
#include "world/MineTiles.h"
#include "world/Mines.h"
#include "world/ScenarioMap.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

// The message a pilot radios after stepping on a mine.
constexpr int32_t mineRadioMessage = 22;
// The cause of a mine's hit.
constexpr int32_t mineCause = -2;

} // namespace

void BattleVorn::mineCheck() {
  if (multiplayerClient() || jumpOrdered != 0 || GameMap == nullptr)
    return;
  int32_t tileRow = -1, tileCol = -1, cellRow = 0, cellCol = 0;
  GameMap->worldToMapPos(position, tileRow, tileCol, cellRow, cellCol);
  _MapTile* tile = GameMap->tileAt(tileRow, tileCol);
  if (tile == nullptr)
    return;
  const uint32_t shift = endangeringMineShift(alignment);
  if (onMine != 0 && tileMineField(*tile, shift) == 0) {
    onMine = 0;
    setTileMineField(*tile, shift, mineMarked);
  }
  const int32_t armed = alignment == -1
                            ? GameMap->getAurelPactMine(tileRow, tileCol, cellRow, cellCol)
                            : GameMap->getKeshMine(tileRow, tileCol, cellRow, cellCol);
  if (armed == 0)
    return;

  // The side learns of the field around the tile, inside the map only.
  raiseMineDanger(*GameMap, tileRow, tileCol, alignment);
  setTileMineField(*tile, shift, mineSpent);

  if (pilot != nullptr)
    pilot->pausePath();
  CreateExplosion(MineExplosion, position, MineSplashDamage, MineSplashRange * worldUnitsPerMeter);
  _WeaponShotInfo shot;
  shot.init(nullptr, mineCause, std::clamp(MineDamage, 0.0f, 255.0f),
            calcHitLocation(nullptr, -1, 3, 0), 0.0f);
  handleWeaponHit(&shot, multiplayerGame() ? 1 : 0);
  if (pilot != nullptr)
    pilot->radioMessage(mineRadioMessage, 1);
  onMine = 1;
}
