/*
 * Unpacks the fire words queued on a unit and hands each shot to the unit's handleWeaponFire.
 * updateWeaponFireChunks empties one of two queues through replayWeaponFireQueue, which passes its
 * words one by one to replayWeaponFireWord. A word whose fields, weapon or target cannot be
 * resolved is logged and dropped.
 */
#include "units/BattleVornFireReplay.h"

#include "units/BattleVorn.h"

#include "units/BattleVornFireRules.h"
#include "world/ChunkTargets.h"
#include "world/Mover.h"
#include "world/MoverSides.h"
#include "world/WeaponChunks.h"

bool replayWeaponFireWord(Mover* unit, uint32_t word) {
  if (unit == nullptr)
    return false;
  WeaponFireChunk chunk;
  chunk.data = word;
  if (!chunk.unpack(unit)) {
    fireLog("weapon fire: dropped word %08X of unit %d (fields out of range)", word, unit->partId);
    return false;
  }
  // Set as soon as the fields unpack, so it can also hold a word that is dropped further down.
  CurMoverWeaponFireChunk = chunk;
  // The word counts weapons from 0, the inventory from firstWeaponIndex: with the first weapon at
  // item 5, weapon 2 is item 7.
  const int32_t weapon = unit->firstWeaponIndex() + chunk.weaponIndex;
  if (unit->isWeaponIndex(weapon) == 0) {
    fireLog("weapon fire: dropped word %08X of unit %d (no weapon %d)", word, unit->partId,
            chunk.weaponIndex);
    return false;
  }
  if (chunk.targetType == chunkTargetLocation) {
    vector_3d point = moverSides::mapCellCentre(chunk.targetCellRC[0], chunk.targetCellRC[1]);
    unit->handleWeaponFire(weapon, nullptr, &point, chunk.hit, 0.0f, -1, chunk.numMissilesHit, 0,
                           chunk.numMissiles);
    return true;
  }
  GameObject* target = chunk.targetType == chunkTargetMover
                           ? chunkTargets::findRosterMover(chunk.targetId)
                           : chunkTargets::findPart(chunk.targetId);
  if (target == nullptr) {
    fireLog("weapon fire: dropped word %08X of unit %d (target %d of kind %d missing)", word,
            unit->partId, chunk.targetId, chunk.targetType);
    return false;
  }
  unit->handleWeaponFire(weapon, target, nullptr, chunk.hit, quadrantAngle(chunk.entryAngle),
                         chunk.hitLocation, chunk.numMissilesHit, chunk.numAntiMissiles,
                         chunk.numMissiles);
  return true;
}

int32_t replayWeaponFireQueue(Mover* unit, int32_t queue) {
  if (unit == nullptr || queue < 0 || queue > 1)
    return 0;
  const int32_t count = unit->numWeaponFireChunks[queue];
  // The second limit keeps a count above the queue's length from reading past its end. A dropped
  // word does not stop the ones after it.
  for (int32_t i = 0; i < count && i < weaponFireQueueLength; ++i)
    replayWeaponFireWord(unit, unit->weaponFireChunks[queue][i]);
  // Emptying the queue keeps the same shots from being replayed on the next call.
  unit->numWeaponFireChunks[queue] = 0;
  return 0;
}

int32_t BattleVorn::updateWeaponFireChunks(int32_t queue) {
  return replayWeaponFireQueue(this, queue);
}
