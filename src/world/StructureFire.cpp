/*
 * Starts a fire on a structure, prolongs it and turns burning time into plain hits. The caller
 * owns the timer and the burning flag and passes them to burnStructure, which goes through
 * landPlainHit for each hit.
 */
#include "world/StructureFire.h"

#include "app/MainLoop.h"
#include "world/Fire.h"
#include "world/ObjectQueue.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

void landPlainHit(GameObject* structure, float amount) {
  _WeaponShotInfo shot;
  shot.init(nullptr, -1, amount, 0, 0.0f);
  landShot(structure, &shot);
}

void burnStructure(GameObject* structure, const GameObject* fire, bool clockRuns, float timeToBurn,
                   float perHit, float& burnTimer, int32_t& burning) {
  if (fire == nullptr) {
    burning = 0;
    return;
  }
  if (!clockRuns)
    return;
  burnTimer += frameLength;
  // At most one hit lands per call, and time beyond the limit is dropped instead of carried over.
  if (burnTimer > timeToBurn) {
    burnTimer = 0.0f;
    landPlainHit(structure, perHit);
  }
}

bool addStructureBurnTime(GameObject* object, float seconds) {
  Fire* fire = asFire(object);
  if (fire == nullptr)
    return false;
  fire->addTimeLeftToBurn(seconds);
  return true;
}

GameObject* startStructureFire(GameObject* structure, int32_t effectId, bool listOther) {
  GameObject* made = createFireOn(structure, effectId);
  if (asFire(made) != nullptr)
    return made;
  // Once appended, the effect stays alive although the caller gets null. Otherwise it is deleted,
  // which does nothing for null.
  if (made != nullptr && listOther && objectList != nullptr && objectList->first() != nullptr)
    objectList->first()->append(made);
  else
    delete made;
  return nullptr;
}
