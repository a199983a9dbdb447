// A building's hits, its destruction (once: fire, explosion, marines) and its fires.

#include "world/Building.h"
#include "world/Fire.h"
#include "world/ObjectQueue.h"
#include "world/SensorSystem.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

// More burn time for an attached fire.
bool addBurnTime(GameObject* object, float seconds) {
  Fire* fire = asFire(object);
  if (fire == nullptr)
    return false;
  fire->addTimeLeftToBurn(seconds);
  return true;
}

} // namespace

int32_t Building::handleWeaponHit(_WeaponShotInfo* shot, int32_t send) {
  if (shot == nullptr)
    return 0;
  if (send != 0 && worldHooks.addWeaponHitChunk != nullptr)
    worldHooks.addWeaponHitChunk(this, shot);
  BuildingType* own = buildingType();
  if (status == 2 || own == nullptr)
    return 0;
  const float points = static_cast<float>(own->DmgLevel);
  const float total = damage + shot->damage;
  if (total < points) {
    setDamage(total);
    return 0;
  }

  if (sensorSystem != nullptr)
    sensorSystem->disable();
  if (addBurnTime(fireObject, 2.0f)) {
    // A burning building burns on a little longer.
  } else if (fireObject == nullptr && own->BlownEffectId != -1) {
    GameObject* made = createFireOn(this, own->BlownEffectId);
    if (asFire(made) != nullptr) {
      fireObject = made;
      burning = 1;
    } else if (made != nullptr && objectList != nullptr && objectList->first() != nullptr) {
      objectList->first()->append(made);
    } else {
      delete made;
    }
  }
  own->createExplosion(position, explosionDamage, explosionRadius);
  status = 2;
  if (isCaptured() != 0 && worldHooks.removeSalvage != nullptr)
    worldHooks.removeSalvage(this, 1);
  if (!multiplayerGame())
    createBuildingMarines();
  setDamage(points);
  return 0;
}

void Building::lightOnFire(float seconds) {
  BuildingType* own = buildingType();
  if (own == nullptr || own->BlownEffectId == -1)
    return;
  if (fireObject == nullptr) {
    // The fire joins the effects' list at once (createFireOn updates it), so it burns and
    // ends like any fire; anything else the type makes is no fire and goes again.
    GameObject* made = createFireOn(this, own->BlownEffectId);
    if (asFire(made) != nullptr)
      fireObject = made;
    else
      delete made;
  }
  if (addBurnTime(fireObject, seconds))
    burning = 1;
}
