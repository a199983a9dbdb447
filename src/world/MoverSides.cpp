/*
 * Forwards a unit's questions to its group, team, sensor and maps, and converts between world
 * points, tiles and map cells. The group, team and map calls accept a missing partner and answer
 * with a neutral value, so callers need no null checks of their own; the sensor calls and the
 * relative walk need a valid object. Cells are numbered across the whole map, each tile holding
 * mapCellDim cells a side, and the cell functions build on each other: a cell is first tested
 * against the map, then turned into a point, then given its height.
 */
#include "world/MoverSides.h"

#include "render/Terrain.h"
#include "world/GameObject.h"
#include "world/Mover.h"
#include "world/MoverGroup.h"
#include "world/ObjectMap.h"
#include "world/ScenarioMap.h"
#include "world/SensorSystem.h"
#include "world/Team.h"

namespace moverSides {

int32_t groupId(MoverGroup* group) { return group != nullptr ? group->getId() : -1; }

Mover* groupPoint(MoverGroup* group) { return group != nullptr ? group->getPoint() : nullptr; }

int32_t sideCode(Team* team) { return team != nullptr ? team->alignment : 0; }

_SystemTracker* addECM(Team* team, GameObject* carrier, int32_t masterId) {
  return team != nullptr ? team->addECM(carrier, masterId) : nullptr;
}

_SystemTracker* addJammer(Team* team, GameObject* carrier, int32_t masterId) {
  return team != nullptr ? team->addJammer(carrier, masterId) : nullptr;
}

void removeECM(Team* team, _SystemTracker* record) {
  if (team != nullptr && record != nullptr)
    team->removeECM(record);
}

void removeJammer(Team* team, _SystemTracker* record) {
  if (team != nullptr && record != nullptr)
    team->removeJammer(record);
}

int32_t teamLineOfSight(Team* team, const vector_3d& point) {
  return team != nullptr ? team->lineOfSight(point) : 0;
}

// The team is set before the period, and the period is written straight into the sensor's scan
// interval.
void sensorSetTeam(SensorSystem* sensor, Team* team, float contactPeriod) {
  sensor->setTeam(team);
  sensor->scanInterval = contactPeriod;
}

void sensorReapplyRange(SensorSystem* sensor) { sensor->setRange(sensor->getRange()); }

void sensorDisable(SensorSystem* sensor) { sensor->disable(); }

void sensorFree(SensorSystem* sensor) {
  // Off its team first: a sensor freed while it still held contacts would leave them behind.
  sensor->disable();
  // The sensor is already off its team here, so with no manager left only the hand-back is
  // skipped.
  if (sensorSystemManager != nullptr)
    sensorSystemManager->freeSensor(sensor);
}

void objectMapUpdate(Mover* unit) {
  if (GameObjectMap != nullptr)
    GameObjectMap->updateObject(unit, 0);
}

// Without a game map there is nothing to block a shot, so the answer is 1.
int32_t mapLineOfFire(const vector_3d& from, const vector_3d& to) {
  return GameMap != nullptr ? GameMap->lineOfFire(from, to) : 1;
}

void mapLineOfSensor(const vector_3d& from, const vector_3d& to, int32_t& blockKind,
                     int32_t& blocker) {
  // Cleared first, so without a game map the caller reads zeros and not its own old values.
  blockKind = 0;
  blocker = 0;
  if (GameMap != nullptr)
    GameMap->lineOfSensor(from, to, blockKind, blocker);
}

bool mapTileOf(const vector_3d& point, int32_t& row, int32_t& column) {
  row = 0;
  column = 0;
  if (GameMap != nullptr) {
    GameMap->worldToMapTilePos(point, row, column);
    return GameMap->inBounds(row, column);
  }
  // Before the game map exists the conversion tables of the terrain still place the point.
  const int32_t side = Terrain::mapVertexSide();
  // The fallback holds only once the terrain has a side from 1 to maxMapTiles; otherwise the point
  // has no tile.
  if (side <= 0 || side > maxMapTiles)
    return false;
  worldCoordToMapTile(point, row, column);
  return row >= 0 && column >= 0 && row < side && column < side;
}

bool mapCellOf(const vector_3d& point, int32_t& row, int32_t& column) {
  row = 0;
  column = 0;
  if (GameMap == nullptr)
    return false;
  int32_t tileRow = 0;
  int32_t tileCol = 0;
  int32_t cellRow = 0;
  int32_t cellCol = 0;
  GameMap->worldToMapPos(point, tileRow, tileCol, cellRow, cellCol);
  if (!GameMap->inBounds(tileRow, tileCol))
    return false;
  // With a mapCellDim of 3, cell 2 of tile 4 becomes 4 * 3 + 2 = 14. On a false return both
  // outputs stay 0.
  row = tileRow * mapCellDim + cellRow;
  column = tileCol * mapCellDim + cellCol;
  return true;
}

bool mapCellOnMap(int32_t row, int32_t column) {
  // Negatives go out before the division below, which rounds towards zero and would turn cell -1
  // into tile 0.
  if (row < 0 || column < 0)
    return false;
  if (GameMap == nullptr)
    return row < maxMapCells && column < maxMapCells;
  return GameMap->inBounds(row / mapCellDim, column / mapCellDim);
}

vector_3d mapCellCentre(int32_t row, int32_t column) {
  vector_3d centre;
  if (!mapCellOnMap(row, column))
    return centre;
  mapCellToWorldPos(row, column, centre);
  // The height is looked up at the centre's x and y, so it must follow the conversion.
  if (GameMap != nullptr)
    centre.z = GameMap->getTerrainElevation(centre);
  return centre;
}

// When the walk finds no passable point, or there is no map, the answer is the object's own x and
// y with height 0, not the target.
vector_3d relativeWalk(GameObject* object, const vector_3d& target, uint32_t flags) {
  const vector_3d at = object->getPosition();
  vector_3d answer;
  if (GameMap == nullptr || !walkToPassable(at, target, flags, answer))
    return vector_3d(at.x, at.y, 0.0f);
  answer.z = GameMap->getTerrainElevation(answer);
  return answer;
}

} // namespace moverSides
