#include "units/UnitMoveRecord.h"

#include <cmath>

#include "core/Failure.h"
#include "units/BattleVorn.h"
#include "units/BattleVornFireRules.h"
#include "world/MoveChunk.h"
#include "world/MovePath.h"
#include "world/Pilot.h"
#include "world/ScenarioMap.h"

namespace unitMove {

namespace {

// The record's start cell as a world position; false when the record names no cell on the map
// (a receipt refuses such a record, so only a record set by other means gets here).
bool recordStart(const MoveChunk& record, vector_3d& start) {
  const int32_t* cell = record.stepPos[0];
  if (record.numSteps < 1 || GameMap == nullptr || !GameMap->inBounds(cell[0], cell[1]) ||
      cell[2] < 0 || cell[2] >= mapCellDim || cell[3] < 0 || cell[3] >= mapCellDim)
    return false;
  mapTileCellToWorldPos(cell[0], cell[1], cell[2], cell[3], start);
  return true;
}

} // namespace

void buildMoveRecord(Mover& unit, const char* mismatchText) {
  Pilot* pilot = unit.pilot;
  MovePath* current = pilot != nullptr ? pilot->moveOrders.paths[0] : nullptr;
  MovePath* next = pilot != nullptr ? pilot->moveOrders.paths[1] : nullptr;
  MoveChunk& record = unit.moveChunk;
  record.init();
  record.build(&unit, current, next);
  record.pack(&unit);
  // The record must read back as it was built before it goes out.
  MoveChunk copy;
  copy.data = record.data;
  copy.unpack(&unit);
  if (MoveChunkUnpackErr != 0) {
    record.build(&unit, unit.position);
    record.pack(&unit);
  } else if (copy.equalTo(&unit, record) == 0) {
    Fatal(0, mismatchText);
  }
}

int32_t takeMoveRecord(Mover& unit, uint32_t word) {
  // A record that does not unpack (an entry off the map) is refused whole: the last good record
  // and the path it gave stay.
  MoveChunk received;
  received.data = word;
  received.unpack(&unit);
  if (MoveChunkUnpackErr != 0)
    return MoveChunkUnpackErr;
  unit.moveChunk = received;
  Pilot* pilot = unit.pilot;
  if (pilot == nullptr)
    return 0;
  MovePath* path = pilot->moveOrders.paths[0];
  if (path == nullptr)
    path = pilot->getMovePath();
  if (path == nullptr)
    return 0;
  path->setMoveChunk(unit.moveChunk);
  // The last entry the unit already stands by is the one it heads for.
  int32_t step = path->numSteps - 1;
  while (step > 0 && !(unit.distanceFrom(path->stepList[step].destination) <= MapCellDiagonal))
    --step;
  path->setCurStep(step > 0 ? step : 0);
  return 0;
}

void followMoveRecord(Mover& unit, vector_3d& displacement, const char* unitKind) {
  vector_3d start;
  if (!recordStart(unit.moveChunk, start)) {
    fireLog("%s update: unit %d's move record names no cell on the map, position kept", unitKind,
            unit.partId);
    return;
  }
  const float dx = start.x - unit.position.x, dy = start.y - unit.position.y;
  if (std::sqrt(dx * dx + dy * dy) > WarpFactor) {
    displacement.x = dx;
    displacement.y = dy;
  }
}

} // namespace unitMove
