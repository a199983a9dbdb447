// The walking machine's status word: body state, jump and eject orders and the pilot's target,
// built for the other players and applied when theirs arrive.

#include "core/Failure.h"
#include "units/BattleVorn.h"
#include "units/BattleVornDamageParts.h"
#include "units/VornDamageRules.h"
#include "world/ChunkTargets.h"
#include "world/Pilot.h"
#include "world/WeaponChunks.h"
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

// Fills the target fields for the pilot's last target; a target of a class the word cannot
// name goes as no target.
void describeTarget(StatusChunk& chunk, GameObject* target) {
  if (target == nullptr)
    return;
  const int32_t id = target->partId;
  switch (vornStatusTargetTypeOfClass(target->getObjectClass())) {
  case statusTargetStatic: {
    const StaticTargetParts parts = staticTargetParts(id);
    if (parts.block < 0)
      return;
    chunk.targetType = statusTargetStatic;
    chunk.targetId = id;
    chunk.targetBlockOrTrainNumber = parts.block;
    chunk.targetVertexOrCarNumber = parts.vertex;
    chunk.targetItemNumber = static_cast<int8_t>(parts.item);
    return;
  }
  case statusTargetMover: {
    auto* unit = dynamic_cast<Mover*>(target);
    if (unit == nullptr || unit->getNetRosterIndex() < 0)
      return;
    chunk.targetType = statusTargetMover;
    chunk.targetId = unit->getNetRosterIndex();
    return;
  }
  case statusTargetTrain:
    chunk.targetType = statusTargetTrain;
    chunk.targetId = id;
    if (target->getObjectClass() == CameraDroneClass) {
      chunk.targetBlockOrTrainNumber = droneTrainNumber;
      chunk.targetVertexOrCarNumber = id - dronePartIdBase;
    } else {
      chunk.targetBlockOrTrainNumber = (id - trainPartIdBase) / 100;
      chunk.targetVertexOrCarNumber = (id - trainPartIdBase) % 100;
    }
    return;
  default:
    return;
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
      describeTarget(chunk, pilot->getLastTarget());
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
  GameObject* target = nullptr;
  if (chunk.jumpOrder == 0) {
    if (chunk.targetType == statusTargetMover)
      target = chunkTargets::findRosterMover(chunk.targetId);
    else if (chunk.targetType == statusTargetStatic || chunk.targetType == statusTargetTrain)
      target = chunkTargets::findPart(chunk.targetId);
  }
  if (pilot != nullptr && pilot->getLastTarget() != target)
    vornDamage::setLastTarget(*pilot, target);
  if (chunk.ejectOrderGiven != 0 && ejectFlag == 0) {
    ejectFlag = 1;
    handleEjection();
  }
  return 0;
}
