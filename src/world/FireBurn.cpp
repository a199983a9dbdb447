// What owners do with their fire: attach one, add burn time, finish it at once.

#include "world/Fire.h"
#include "world/ObjectQueue.h"

float maxFireBurnTime = 5.0f;

Fire* asFire(GameObject* object) {
  return object != nullptr && object->objectClass == FireClass ? static_cast<Fire*>(object)
                                                               : nullptr;
}

void Fire::addTimeLeftToBurn(float seconds) {
  for (int32_t i = 0; i < flameCount && burnTimeLeft != nullptr; ++i)
    if (burnTimeLeft[i] + seconds < maxFireBurnTime)
      burnTimeLeft[i] += seconds;
}

void Fire::finishFireNow() {
  for (int32_t i = 0; i < flameCount && loopCounters != nullptr; ++i) {
    loopCounters[i] = 2;
    flameDelays[i] = 0.0f;
    burnTimeLeft[i] = 0.0f;
  }
  finishing = 1;
}

GameObject* createFireOn(GameObject* owner, int32_t typeId) {
  if (owner == nullptr)
    return nullptr;
  GameObject* made = createGameObject(typeId);
  if (made == nullptr)
    return nullptr;
  made->setPosition(owner->getPosition());
  if (Fire* fire = asFire(made)) {
    fire->setPotentialContact(3);
    fire->owner = owner;
    fire->setTonnage(40.0f);
    // Its first update enters it into the effects' list, which burns it from then on.
    fire->update();
  }
  return made;
}
