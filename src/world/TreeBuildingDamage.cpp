// A tree building's hits, its one destruction (the animation, a fire, the explosion and the
// marines) and its fires.

#include "render/AnimatedSprite.h"
#include "world/Fire.h"
#include "world/ObjectQueue.h"
#include "world/Pilot.h"
#include "world/SensorSystem.h"
#include "world/StructureFire.h"
#include "world/TreeBuilding.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

// The pilot of a unit that destroys a building is told so (with the building's part id).
constexpr int32_t buildingDestroyedAlarm = 12;
// The destruction's sound plays only once the scenario has run this many frames.
constexpr int32_t firstSoundFrame = 6;
// More burn time for a fire already on the building when it is destroyed.
constexpr float destroyedBurnSeconds = 2.0f;

} // namespace

int32_t TreeBuilding::handleWeaponHit(_WeaponShotInfo* shot, int32_t send) {
  if (shot == nullptr)
    return 0;
  if (send != 0 && worldHooks.addWeaponHitChunk != nullptr)
    worldHooks.addWeaponHitChunk(this, shot);
  TreeBuildingType* own = treeBuildingType();
  if (status == 2 || own == nullptr)
    return 0;
  damage += shot->damage;
  damaged = 1;
  if (damage < static_cast<float>(own->DmgLevel) || settled != 0 || blowingUp != 0)
    return 0;

  blowingUp = 1;
  collisionFlag = 0;
  status = 2;
  if (isCaptured() != 0 && worldHooks.removeSalvage != nullptr)
    worldHooks.removeSalvage(this, 1);
  if (GameObject* attacker = shot->attacker;
      attacker != nullptr && isUnitClass(attacker->objectClass))
    if (Pilot* pilot = attacker->getPilot())
      pilot->triggerAlarm(buildingDestroyedAlarm, static_cast<uint32_t>(partId));
  if (!multiplayerGame())
    createBuildingMarines();
  if (own->DamageEffectId != -1 && turn >= firstSoundFrame)
    playDigitalSample(own->DamageEffectId, 1, this, 1, 0);
  if (sensorSystem != nullptr)
    sensorSystem->disable();
  if (appearance != nullptr)
    appearance->setTypeId(treeBuildingSecondBlowingUp, noSubState);

  if (!addStructureBurnTime(fireObject, destroyedBurnSeconds))
    startFire(true);
  own->createExplosion(position, explosionDamage, explosionRadius);
  return 0;
}

void TreeBuilding::startFire(bool listOther) {
  const TreeBuildingType* own = treeBuildingType();
  if (fireObject != nullptr || own == nullptr || own->BlownEffectId == -1)
    return;
  if (GameObject* fire = startStructureFire(this, own->BlownEffectId, listOther)) {
    fireObject = fire;
    burning = 1;
  }
}

void TreeBuilding::lightOnFire(float seconds) {
  const TreeBuildingType* own = treeBuildingType();
  if (own == nullptr)
    return;
  if (own->BlownEffectId == -1) {
    // Nothing to burn with: the flames lick it instead.
    landPlainHit(this, 1.0f);
    return;
  }
  startFire(false);
  if (addStructureBurnTime(fireObject, seconds))
    burning = 1;
}
