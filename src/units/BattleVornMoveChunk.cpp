// The walking machine's move record: built from the pilot's paths for the other players, and a
// received one turned into the path this copy of the machine walks.

#include "units/BattleVorn.h"
#include "units/UnitMoveRecord.h"

int32_t BattleVorn::buildMoveChunk() {
  unitMove::buildMoveRecord(*this, " Bad vorn movechunk: save mvchunk.dbg file! ");
  return 0;
}

int32_t BattleVorn::handleMoveChunk(uint32_t word) {
  if (const int32_t error = unitMove::takeMoveRecord(*this, word); error != 0)
    return error;
  newMoveChunk = 1;
  return 0;
}

void BattleVorn::applyMoveRecord(vector_3d& displacement) {
  if (newMoveChunk == 0)
    return;
  newMoveChunk = 0;
  // A machine the owner reports jumping flies its own arc to the recorded cell.
  if (statusChunk.jumpOrder == 0)
    unitMove::followMoveRecord(*this, displacement, "vorn");
}
