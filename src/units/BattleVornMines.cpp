// A walking machine stepping on the mines its side must fear.

#include <algorithm>

#include "units/BattleVornMoveParts.h"
#include "world/Explosion.h"
#include "world/Mines.h"
#include "world/ScenarioMap.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

// Where a tile's second word keeps the mine state of the mines a side must fear, and the
// danger level known to that side.
uint32_t mineShift(int32_t alignment) { return alignment == -1 ? 11u : 13u; }
uint32_t dangerShift(int32_t alignment) { return alignment == -1 ? 25u : 27u; }

int32_t field(const _MapTile& tile, uint32_t shift) {
  return static_cast<int32_t>((tile.word1 >> shift) & 3u);
}
void setField(_MapTile& tile, uint32_t shift, int32_t value) {
  tile.word1 = (tile.word1 & ~(3u << shift)) | ((static_cast<uint32_t>(value) & 3u) << shift);
}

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
  const uint32_t shift = mineShift(alignment);
  if (onMine != 0 && field(*tile, shift) == 0) {
    onMine = 0;
    setField(*tile, shift, 1);
  }
  const int32_t armed = alignment == -1
                            ? GameMap->getAurelPactMine(tileRow, tileCol, cellRow, cellCol)
                            : GameMap->getKeshMine(tileRow, tileCol, cellRow, cellCol);
  if (armed == 0)
    return;

  // The side learns of the field around the tile, inside the map only.
  const uint32_t danger = dangerShift(alignment);
  for (int32_t row = std::max(0, tileRow - 1); row <= std::min(GameMap->height - 1, tileRow + 1);
       ++row)
    for (int32_t col = std::max(0, tileCol - 1); col <= std::min(GameMap->width - 1, tileCol + 1);
         ++col)
      if (_MapTile* around = GameMap->tileAt(row, col))
        setField(*around, danger, std::min(3, field(*around, danger) + 1));
  setField(*tile, shift, mineSpent);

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
