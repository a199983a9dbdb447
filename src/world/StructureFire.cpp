#include "world/StructureFire.h"

#include "world/Fire.h"
#include "world/ObjectQueue.h"
#include "world/WorldState.h"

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
  if (made != nullptr && listOther && objectList != nullptr && objectList->first() != nullptr)
    objectList->first()->append(made);
  else
    delete made;
  return nullptr;
}
