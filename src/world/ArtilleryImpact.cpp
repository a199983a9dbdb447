// What a strike sets off on the ground in its impact frame: the armed mines of both sides on
// the tiles around it, and the map objects of the map blocks around it (handed to the
// collision system's static pass).

#include <cstdio>

#include "render/Terrain.h"
#include "world/Artillery.h"
#include "world/Explosion.h"
#include "world/MineTiles.h"
#include "world/Mines.h"
#include "world/ObjectQueue.h"
#include "world/ScenarioMap.h"
#include "world/StaticCollision.h"
#include "world/WorldState.h"

namespace {

// Where each side's mine state sits in a tile's second word, and the team that owns it.
struct MineSide {
  uint32_t shift;
  int32_t team;
};
// The second side's mines first, then the first side's.
constexpr MineSide mineSides[] = {{13, 1}, {11, 0}};
// Cells of a tile a side.
constexpr int32_t cellsPerTile = 3;

} // namespace

void Artillery::setOffMinesAround() {
  if (GameMap == nullptr)
    return;
  int32_t tileRow = -1;
  int32_t tileCol = -1;
  GameMap->worldToMapTilePos(position, tileRow, tileCol);
  if (!GameMap->inBounds(tileRow, tileCol))
    return;
  for (int32_t r = tileRow - 1; r <= tileRow + 1; ++r) {
    for (int32_t c = tileCol - 1; c <= tileCol + 1; ++c) {
      _MapTile* tile = GameMap->tileAt(r, c);
      if (tile == nullptr)
        continue;
      for (const MineSide& side : mineSides) {
        if (tileMineField(*tile, side.shift) != mineArmed)
          continue;
        setTileMineField(*tile, side.shift, mineSpent);
        sendMineChange(r * cellsPerTile, c * cellsPerTile, side.team, mineSpent, mineChangeSetOff);
        vector_3d centre;
        mapTileCellToWorldPos(r, c, 1, 1, centre);
        CreateExplosion(MineExplosion, centre, MineSplashDamage,
                        MineSplashRange * worldUnitsPerMeter);
      }
    }
  }
}

int32_t Artillery::handleStaticCollision() {
  if (collisionFlag == 0)
    return 0;
  setOffMinesAround();
  if (objectList == nullptr)
    return 0;
  return detectBlockCollisions(this);
}
