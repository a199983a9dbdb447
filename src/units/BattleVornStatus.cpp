// The walking machine's status word: body state, jump and eject orders and the pilot's target,
// built for the other players and applied when theirs arrive.

#include "core/Failure.h"
#include "units/BattleVorn.h"
#include "units/BattleVornDamageParts.h"
#include "units/UnitStatusTarget.h"
#include "units/VornDamageRules.h"
#include "world/Pilot.h"
#include "world/StatusChunk.h"
#include "world/WorldState.h"

namespace {

// The word's body state of a unit body state: standing 2, walking 1, the two falls 4 and 3.
int32_t wordBodyState(int32_t bodyState) {
  switch (bodyState) {
  case 0:
    return 2;
  case 1:
    return 1;
  case 7:
    return 4;
  case 8:
    return 3;
  default:
    return 0;
  }
}

} // namespace

int32_t BattleVorn::buildStatusChunk() {
  StatusChunk& chunk = statusChunk;
  chunk.init();
  const int32_t gesture = vornDamage::gesture(*this);
  chunk.bodyState = wordBodyState(gesture == 1 ? 0 : getBodyState());
  if (pilot != nullptr) {
    int16_t row = -1;
    int16_t column = -1;
    if (vornDamage::jumpOrdered(*this, row, column)) {
      chunk.jumpOrder = 1;
      chunk.targetCellRC[0] = row;
      chunk.targetCellRC[1] = column;
    } else {
      unitStatus::describeTarget(chunk, pilot->getLastTarget());
    }
  }
  chunk.ejectOrderGiven = ejectFlag != 0 ? 1 : 0;
  if (!chunk.pack(this)) {
    // A field our own state cannot put in its bits: the target is left out rather than sent
    // wrong.
    const int32_t bodyState = chunk.bodyState;
    const int32_t eject = chunk.ejectOrderGiven;
    chunk.init();
    chunk.bodyState = bodyState;
    chunk.ejectOrderGiven = eject;
    chunk.pack(this);
  }
  StatusChunk check;
  check.data = chunk.data;
  check.unpack(this);
  if (chunk.equalTo(&check) == 0 && StatusChunkUnpackErr == statusChunkGood)
    Fatal(0, " BAD status chunk in vorn: save stchunk.dbg file! ");
  return 0;
}

int32_t BattleVorn::handleStatusChunk(int32_t, uint32_t word) {
  StatusChunk& chunk = statusChunk;
  chunk.init();
  chunk.data = word;
  if (!chunk.unpack(this) || StatusChunkUnpackErr != statusChunkGood) {
    vornDropPeerRecord("status word", partId, word);
    return 0;
  }
  GameObject* target = unitStatus::findTarget(chunk);
  if (pilot != nullptr && pilot->getLastTarget() != target)
    vornDamage::setLastTarget(*pilot, target);
  if (chunk.ejectOrderGiven != 0 && ejectFlag == 0) {
    ejectFlag = 1;
    handleEjection();
  }
  return 0;
}
