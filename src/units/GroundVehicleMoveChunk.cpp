// The ground vehicle's move record: built from the pilot's paths for the other players, and a
// received one turned into the path this copy of the vehicle drives.

#include "core/Failure.h"
#include "units/GroundVehicleMoveParts.h"
#include "world/MoveChunk.h"
#include "world/ScenarioMap.h"

using namespace gvMove;

int32_t GroundVehicle::buildMoveChunk() {
  MovePath* current = pilot != nullptr ? pilot->moveOrders.paths[0] : nullptr;
  MovePath* next = pilot != nullptr ? pilot->moveOrders.paths[1] : nullptr;
  moveChunk.init();
  moveChunk.build(this, current, next);
  moveChunk.pack(this);
  // The record must read back as it was built before it goes out.
  MoveChunk copy;
  copy.data = moveChunk.data;
  copy.unpack(this);
  if (MoveChunkUnpackErr != 0) {
    moveChunk.build(this, position);
    moveChunk.pack(this);
  } else if (copy.equalTo(this, moveChunk) == 0) {
    Fatal(0, " Bad gvehicl movechunk: save mvchunk.dbg file! ");
  }
  return 0;
}

int32_t GroundVehicle::handleMoveChunk(uint32_t word) {
  // A record that does not unpack (an entry off the map) is refused whole: the last good record
  // and the path it gave stay.
  MoveChunk received;
  received.data = word;
  received.unpack(this);
  if (MoveChunkUnpackErr != 0)
    return MoveChunkUnpackErr;
  moveChunk = received;
  if (pilot != nullptr) {
    MovePath* path = pilot->moveOrders.paths[0];
    if (path == nullptr)
      path = pilot->getMovePath();
    if (path != nullptr) {
      path->setMoveChunk(moveChunk);
      // The last entry the vehicle already stands by is the one it heads for.
      int32_t step = path->numSteps - 1;
      while (step > 0 && !(distanceFrom(path->stepList[step].destination) <= MapCellDiagonal))
        --step;
      path->setCurStep(step > 0 ? step : 0);
    }
  }
  newMoveChunk = 1;
  return 0;
}
