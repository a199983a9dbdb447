// Ground vehicle mines: setting them off, sweeping and laying them. Only the machine that
// decides hits (single play or the multiplayer server) changes the mines; the others learn of
// each change through its record.

#include <algorithm>

#include "app/MainLoop.h"
#include "units/GroundVehicle.h"
#include "world/Explosion.h"
#include "world/MineTiles.h"
#include "world/Mines.h"
#include "world/Pilot.h"
#include "world/ScenarioMap.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

// The message a crew radios after driving onto a mine.
constexpr int32_t mineRadioMessage = 22;
// The cause of a mine's hit: no attacker, no weapon.
constexpr int32_t mineCause = -2;
// A mine's hit, as calcHitLocation knows it.
constexpr int32_t mineHitKind = 3;
// Front armour a swept mine costs.
constexpr float sweepArmourCost = 1.0f;
// The centre cell of a tile, where a layer lays at once.
constexpr int32_t centreCell = 1;

} // namespace

void GroundVehicle::mineCheck() {
  if (multiplayerClient() || GameMap == nullptr)
    return;
  int32_t tileRow = -1, tileCol = -1, cellRow = 0, cellCol = 0;
  GameMap->worldToMapPos(position, tileRow, tileCol, cellRow, cellCol);
  _MapTile* tile = GameMap->tileAt(tileRow, tileCol);
  if (tile == nullptr)
    return;
  const uint32_t shift = endangeringMineShift(alignment);
  const int32_t owner = endangeringMineTeam(alignment);

  // Off the field again: the tile it now stands on is marked as known.
  if (onMineCell != 0 && tileMineField(*tile, shift) == 0) {
    onMineCell = 0;
    setTileMineField(*tile, shift, mineMarked);
    sendMineChange(tileRow * mapCellDim, tileCol * mapCellDim, owner, mineMarked,
                   mineChangeNoExplosion);
  }
  const int32_t armed = alignment == -1
                            ? GameMap->getAurelPactMine(tileRow, tileCol, cellRow, cellCol)
                            : GameMap->getKeshMine(tileRow, tileCol, cellRow, cellCol);
  if (armed == 0)
    return;

  raiseMineDanger(*GameMap, tileRow, tileCol, alignment);
  const int32_t row = tileRow * mapCellDim + cellRow;
  const int32_t col = tileCol * mapCellDim + cellCol;
  if (mineSweeper != 0) {
    sweepTimer = 0.0f;
    CreateExplosion(MineExplosion, position, 0.0f, 0.0f);
    // Armour is kept as a float: it stops at 0 rather than going below it.
    ArmorLocation& front = armorLocations[vehicleFront];
    front.armor = std::max(0.0f, front.armor - sweepArmourCost);
    if (multiplayerGame() && worldHooks.addWeaponHitChunk != nullptr) {
      _WeaponShotInfo shot;
      shot.init(nullptr, mineCause, sweepArmourCost, vehicleFront, 0.0f);
      worldHooks.addWeaponHitChunk(this, &shot);
    }
    if (front.armor <= 0.0f) {
      // The plough is worn through: no more sweeping, and the sweep order ends.
      mineSweeper = 0;
      sweepTimer = -1.0f;
      if (pilot != nullptr)
        pilot->clearCurTacOrder(0);
    }
    setTileMineField(*tile, shift, mineSpent);
    sendMineChange(row, col, owner, mineSpent, mineChangeSwept);
  } else if (mineLayer == 0) {
    // Spent before the hit, so nothing the hit sets off can meet the same mine again.
    setTileMineField(*tile, shift, mineSpent);
    CreateExplosion(MineExplosion, position, MineSplashDamage,
                    MineSplashRange * worldUnitsPerMeter);
    _WeaponShotInfo shot;
    shot.init(nullptr, mineCause, std::clamp(MineDamage, 0.0f, 255.0f),
              calcHitLocation(nullptr, -1, mineHitKind, 0), 0.0f);
    handleWeaponHit(&shot, multiplayerGame() ? 1 : 0);
    if (pilot != nullptr) {
      pilot->radioMessage(mineRadioMessage, 1);
      pilot->pausePath();
    }
    sendMineChange(row, col, owner, mineSpent, mineChangeSetOff);
  }
  // A layer knows the field and drives through it unharmed.
  onMineCell = 1;
}

int32_t GroundVehicle::isLayingMines() {
  return mineLayer != 0 && pilot != nullptr && pilot->curTacOrder.layMines != 0 ? 1 : 0;
}

void GroundVehicle::layMines() {
  if (multiplayerClient() || GameMap == nullptr || isLayingMines() == 0)
    return;
  int32_t tileRow = -1, tileCol = -1, cellRow = 0, cellCol = 0;
  GameMap->worldToMapPos(position, tileRow, tileCol, cellRow, cellCol);
  _MapTile* tile = GameMap->tileAt(tileRow, tileCol);
  if (tile == nullptr || (tileRow == lastMineRow && tileCol == lastMineCol))
    return;
  // The field goes down at the tile's centre, or wherever the layer is once it has driven
  // long enough without reaching it.
  mineLayTimer += frameLength;
  if (!(cellRow == centreCell && cellCol == centreCell) && mineLayTimer <= MineWaitTime)
    return;
  lastMineRow = tileRow;
  lastMineCol = tileCol;
  mineLayTimer = 0.0f;
  setTileMineField(*tile, ownMineShift(alignment), mineArmed);
  sendMineChange(tileRow * mapCellDim, tileCol * mapCellDim, ownMineTeam(alignment), mineArmed,
                 mineChangeNoExplosion);
}
