// The ground vehicle's move record: built from the pilot's paths for the other players, and a
// received one turned into the path this copy of the vehicle drives.

#include "units/GroundVehicle.h"
#include "units/UnitMoveRecord.h"

int32_t GroundVehicle::buildMoveChunk() {
  unitMove::buildMoveRecord(*this, " Bad gvehicl movechunk: save mvchunk.dbg file! ");
  return 0;
}

int32_t GroundVehicle::handleMoveChunk(uint32_t word) {
  if (const int32_t error = unitMove::takeMoveRecord(*this, word); error != 0)
    return error;
  newMoveChunk = 1;
  return 0;
}
