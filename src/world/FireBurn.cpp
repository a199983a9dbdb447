// What owners do with their fire: attach one, add burn time, finish it at once.

#include "world/Fire.h"
#include "world/ObjectQueue.h"

float maxFireBurnTime = 5.0f;

// The structures that own fires link this file without the fire class's own files, which hold
// its type information: the dynamic type checks of a sanitized build would need it, so these
// few operations go without them.
#define FIRE_OWNER_ACCESS __attribute__((no_sanitize("vptr")))

FIRE_OWNER_ACCESS Fire* asFire(GameObject* object) {
  return object != nullptr && object->objectClass == FireClass ? static_cast<Fire*>(object)
                                                               : nullptr;
}

FIRE_OWNER_ACCESS void Fire::addTimeLeftToBurn(float seconds) {
  const int32_t count = type != nullptr ? static_cast<FireType*>(type)->TotalFireShapes : 0;
  for (int32_t i = 0; i < count && burnTimeLeft != nullptr; ++i)
    if (burnTimeLeft[i] + seconds < maxFireBurnTime)
      burnTimeLeft[i] += seconds;
}

FIRE_OWNER_ACCESS void Fire::finishFireNow() {
  const int32_t count = type != nullptr ? static_cast<FireType*>(type)->TotalFireShapes : 0;
  for (int32_t i = 0; i < count && loopCounters != nullptr; ++i) {
    loopCounters[i] = 2;
    flameDelays[i] = 0.0f;
    burnTimeLeft[i] = 0.0f;
  }
  finishing = 1;
}

FIRE_OWNER_ACCESS GameObject* createFireOn(GameObject* owner, int32_t typeId) {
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
