/*
 * Turns a target into the status word's fields and back into an object. Movers go by net roster
 * index, static and train targets by part id, so the lookup must follow the same split. A target
 * that cannot be named leaves the chunk untouched, so the chunk must already say "no target" when
 * it comes in.
 */
#include "units/UnitStatusTarget.h"

#include "units/VornDamageRules.h"
#include "world/ChunkTargets.h"
#include "world/GameObject.h"
#include "world/Mover.h"
#include "world/WeaponChunks.h"

namespace unitStatus {

void describeTarget(StatusChunk& chunk, GameObject* target) {
  if (target == nullptr)
    return;
  const int32_t id = target->partId;
  switch (vornStatusTargetTypeOfClass(target->getObjectClass())) {
  case statusTargetStatic: {
    const StaticTargetParts parts = staticTargetParts(id);
    // Tested before the first write, so a refused id leaves no half-filled target.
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
    // A drone shares the train type under a fixed train number, with its offset from the drone
    // base as the car.
    if (target->getObjectClass() == CameraDroneClass) {
      chunk.targetBlockOrTrainNumber = droneTrainNumber;
      chunk.targetVertexOrCarNumber = id - dronePartIdBase;
    } else {
      // An offset of 305 from the base gives train 3, car 5.
      chunk.targetBlockOrTrainNumber = (id - trainPartIdBase) / 100;
      chunk.targetVertexOrCarNumber = (id - trainPartIdBase) % 100;
    }
    return;
  default:
    return;
  }
}

GameObject* findTarget(const StatusChunk& chunk) {
  if (chunk.jumpOrder != 0)
    return nullptr;
  if (chunk.targetType == statusTargetMover)
    return chunkTargets::findRosterMover(chunk.targetId);
  if (chunk.targetType == statusTargetStatic || chunk.targetType == statusTargetTrain)
    return chunkTargets::findPart(chunk.targetId);
  return nullptr;
}

} // namespace unitStatus
