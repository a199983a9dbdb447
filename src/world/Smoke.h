#pragma once
// A smoke emitter: for its duration it emits small animated puffs at its owner's hot spot (or at
// a point it is given), each drifting with the owner's velocity scaled down, rising, perhaps
// landing and spreading, and playing once through its shape. Units own emitters (they set
// themselves as owner); bullets, bolts and jump-jet flames trail one (they hand it a position
// and a velocity each frame and stop it when they end). Emitters and their puffs live on the
// smoke manager's heaps.

#include <cstdint>

#include "core/Vector3d.h"
#include "world/BigGameObject.h"

class Smoke : public BigGameObject {
public:
  // The object whose hot spot the puffs come from, and which hot spot.
  void setOwner(BaseObject* owner);
  void setOwnerHotSpot(int32_t hotSpot);
  // The point and the velocity puffs start from when there is no owner (or, for the velocity,
  // in place of the owner's).
  void setOwnerPosition(const vector_3d& at);
  void setOwnerVelocity(const vector_3d& velocity);
  // No more puffs; the emitter ends once its puffs are gone.
  void stopSmoking();
  // The draw depth of the puffs before their screen height is taken off.
  void setDepthBase(int32_t depth);
};
