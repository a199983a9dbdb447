#include "world/StructureWreck.h"

#include "world/Fire.h"
#include "world/ObjectQueue.h"
#include "world/ObjectWatchers.h"

namespace {

// Burn time a fire already on the wreck gets from a further hit.
constexpr float wreckBurnSeconds = 2.0f;

} // namespace

void lightWreckFire(GameObject* wreck, int32_t blownEffectId, BaseObjectWatcher& fireWatch,
                    int32_t& burning) {
  if (blownEffectId == -1) {
    if (Fire* fire = asFire(dynamic_cast<GameObject*>(fireWatch.get())))
      fire->addTimeLeftToBurn(wreckBurnSeconds);
  } else if (GameObject* made = createFireOn(wreck, blownEffectId)) {
    if (asFire(made) != nullptr) {
      fireWatch.setWatcher(made);
      // Its first update, which enters it into the effects' list, ran when it was made.
      burning = 1;
    } else if (objectList != nullptr && objectList->first() != nullptr) {
      objectList->first()->append(made);
    } else {
      delete made;
    }
  }
}

void putOutWreckFire(BaseObjectWatcher& fireWatch) {
  if (auto* fire = dynamic_cast<GameObject*>(fireWatch.get())) {
    fireWatch.free();
    fire->setPotentialContact(0);
    if (Fire* burningFire = asFire(fire))
      burningFire->owner = nullptr;
    destroyObject(fire);
  }
  fireWatch.free();
}
