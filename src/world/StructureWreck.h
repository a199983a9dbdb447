#pragma once
// The fire on a wrecked structure (a turret or a gate): lit when the structure is wrecked and
// put out when the structure ends. The structure watches its fire, which ends (and is deleted)
// on its own.

#include <cstdint>

class BaseObjectWatcher;
class GameObject;

// The structure has just been wrecked and is not yet burning: without a blown effect a fire
// already on it burns on a little longer; else the effect is made on it. A fire made is watched
// and the structure burns; anything else made goes into the first object list (or is dropped
// without one).
void lightWreckFire(GameObject* wreck, int32_t blownEffectId, BaseObjectWatcher& fireWatch,
                    int32_t& burning);
// The structure ends: its fire, when it still burns, loses its owner and ends with it.
void putOutWreckFire(BaseObjectWatcher& fireWatch);
