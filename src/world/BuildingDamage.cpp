// A building's hits, its destruction (once: fire, explosion, marines) and its fires.

#include "world/Building.h"
#include "world/ObjectQueue.h"
#include "world/SensorSystem.h"
#include "world/StructureFire.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

// Damage adds up until it reaches the type's DmgLevel; the hit that gets there leaves status 2,
// which turns later hits away.
int32_t Building::handleWeaponHit(_WeaponShotInfo* shot, int32_t send) {
  if (shot == nullptr)
    return 0;
  // Sent before the status check, so a hit on a building already destroyed still goes out.
  if (send != 0 && worldHooks.addWeaponHitChunk != nullptr)
    worldHooks.addWeaponHitChunk(this, shot);
  BuildingType* own = buildingType();
  if (status == 2 || own == nullptr)
    return 0;
  const float points = static_cast<float>(own->DmgLevel);
  const float total = damage + shot->damage;
  // With DmgLevel 100 and damage 90, a hit of 9 is only stored, while a hit of 10 gives 100 and
  // destroys.
  if (total < points) {
    setDamage(total);
    return 0;
  }

  if (sensorSystem != nullptr)
    sensorSystem->disable();
  if (addStructureBurnTime(fireObject, 2.0f)) {
    // A burning building burns on a little longer.
  } else if (fireObject == nullptr && own->BlownEffectId != -1) {
    if (GameObject* fire = startStructureFire(this, own->BlownEffectId, true)) {
      fireObject = fire;
      burning = 1;
    }
  }
  own->createExplosion(position, explosionDamage, explosionRadius);
  status = 2;
  if (isCaptured() != 0 && worldHooks.removeSalvage != nullptr)
    worldHooks.removeSalvage(this, 1);
  if (!multiplayerGame())
    createBuildingMarines();
  // Damage beyond DmgLevel is dropped: 90 plus 50 is passed on as 100, not 140.
  setDamage(points);
  return 0;
}

void Building::lightOnFire(float seconds) {
  BuildingType* own = buildingType();
  if (own == nullptr || own->BlownEffectId == -1)
    return;
  // A fire already attached is reused, not replaced.
  if (fireObject == nullptr)
    fireObject = startStructureFire(this, own->BlownEffectId, false);
  if (addStructureBurnTime(fireObject, seconds))
    burning = 1;
}
