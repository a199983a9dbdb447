/*
 * Records a unit's shots for sending, and uncovers the ground around a shooter for the other side.
 * A record is built for its kind of target, packed, unpacked again and compared, and only then
 * queued on the unit. A target that cannot be expressed or a full queue drops it with a log line,
 * while a mismatch is fatal.
 */
#include "units/UnitWeaponFire.h"

#include "core/Failure.h"
#include "render/Terrain.h"
#include "units/BattleVornFireRules.h"
#include "world/Mover.h"
#include "world/ObjectQueue.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

void sendWeaponFireRecord(Mover* unit, int32_t weapon, GameObject* target, const vector_3d* point,
                          bool hit, float entryAngle, int32_t missilesFired, int32_t missilesHit,
                          int32_t antiMissileShots, int32_t hitLocation, const char* mismatchText) {
  // The record counts weapons from zero: with the first weapon at inventory index 4, weapon 6 goes
  // out as 2.
  const int32_t index = weapon - unit->firstWeaponIndex();
  const int32_t didHit = hit ? 1 : 0;
  const int32_t fired = clampRecordMissiles(missilesFired);
  WeaponFireChunk chunk;
  bool built = false;
  // The cast gives null for a null target too, so the branches after the null test may read
  // target. A point is tested first and wins over an object.
  auto* object = dynamic_cast<BigGameObject*>(target);
  if (point != nullptr)
    built = chunk.buildLocationTarget(*point, index, didHit, fired);
  else if (object == nullptr)
    built = false;
  else if (isUnitClass(target->objectClass))
    built = chunk.buildMoverTarget(object, index, didHit, entryAngle, fired,
                                   clampRecordMissiles(missilesHit),
                                   clampRecordMissiles(antiMissileShots), hitLocation);
  else if (target->objectClass == CameraDroneClass)
    built = chunk.buildCameraDroneTarget(object, index, didHit, entryAngle, fired);
  else if (target->objectClass == TrainCarClass)
    built = chunk.buildTrainTarget(object, index, didHit, entryAngle, fired);
  else
    built = chunk.buildTerrainTarget(object, index, didHit, fired);
  if (!built) {
    fireLog("weapon fire: unit %d sent no record for weapon %d (target not expressible)",
            unit->partId, index);
    return;
  }
  chunk.pack(unit);
  WeaponFireChunk check;
  check.data = chunk.data;
  if (!check.unpack(unit) || check.equalTo(&chunk) == 0) {
    DebugWeaponFireChunk(&chunk, &check, unit);
    Fatal(0, mismatchText);
    return;
  }
  // Checked before the write, so the index used below stays under the queue's length.
  if (unit->numWeaponFireChunks[0] >= weaponFireQueueLength) {
    fireLog("weapon fire: unit %d's send queue is full, record dropped", unit->partId);
    return;
  }
  unit->weaponFireChunks[0][unit->numWeaponFireChunks[0]++] = chunk.data;
  LogWeaponFireChunk(&chunk, unit, target);
}

void revealShooter(Mover* unit) {
  const int32_t side = unit->getAlignment();
  // The negated comparison also turns away a range that is not a number.
  if (land == nullptr || !(FireVisualRange > 0.0f) || (side != 1 && side != -1))
    return;
  // The first side's units watch from the second side's list, and the other way round.
  ObjectQueueNode* watchers = side == 1 ? keshVornList : aurelPactVornList;
  if (watchers == nullptr)
    return;
  for (BaseObject* at = watchers->head; at != nullptr; at = at->next) {
    auto* watcher = dynamic_cast<GameObject*>(at);
    if (watcher == nullptr || watcher == unit)
      continue;
    // One watcher in range is enough: the ground is marked once, around the shooter, and the scan
    // ends.
    if (unit->distanceFrom(watcher->getPosition()) < MaxVisualRange) {
      // The last argument names the watchers' side, not the shooter's: GroundVehicle::update
      // passes 2 for a vehicle of alignment -1, and here 2 goes with a shooter of side 1.
      land->markRadiusSeen(unit->getPosition(), 0, 360.0f, FireVisualRange, side == 1 ? 2 : 1);
      return;
    }
  }
}
