// The ground vehicle's status word: its sprite state, an ejection and what its pilot aims at,
// built for the other players and applied when theirs arrive.

#include "core/Failure.h"
#include "render/GVAppearance.h"
#include "units/GroundVehicle.h"
#include "units/VornDamageRules.h"
#include "world/ChunkTargets.h"
#include "world/Pilot.h"
#include "world/WeaponChunks.h"

namespace {

// Fills the target fields for the pilot's last target. A target of a class the word has no
// type for, or one whose numbers do not fit it (a unit outside the roster), goes as no target.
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

int32_t GroundVehicle::getBodyState() {
  // Only the vehicle sprite has states; a pop-up or missing sprite stands.
  const auto* sprite = dynamic_cast<GVAppearance*>(appearance);
  return sprite != nullptr ? sprite->currentState : 0;
}

int32_t GroundVehicle::buildStatusChunk() {
  StatusChunk& chunk = statusChunk;
  chunk.init();
  const int32_t bodyState = getBodyState();
  chunk.bodyState = bodyState >= 0 && bodyState <= 3 ? bodyState : 0;
  if (pilot != nullptr)
    describeTarget(chunk, pilot->getLastTarget());
  chunk.ejectOrderGiven = ejectFlag != 0 ? 1 : 0;
  if (!chunk.pack(this)) {
    // A target whose numbers do not fit their bits is left out rather than sent wrong.
    const int32_t state = chunk.bodyState;
    const int32_t eject = chunk.ejectOrderGiven;
    chunk.init();
    chunk.bodyState = state;
    chunk.ejectOrderGiven = eject;
    chunk.pack(this);
  }
  StatusChunk check;
  check.data = chunk.data;
  check.unpack(this);
  if (chunk.equalTo(&check) == 0 && StatusChunkUnpackErr == statusChunkGood)
    Fatal(0, " BAD Statuschunk: save stchunk.dbg file! ");
  return 0;
}

int32_t GroundVehicle::handleStatusChunk(int32_t, uint32_t word) {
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
    pilot->setLastTarget(target);
  if (chunk.ejectOrderGiven != 0 && ejectFlag == 0) {
    ejectFlag = 1;
    handleEjection();
  }
  return 0;
}
