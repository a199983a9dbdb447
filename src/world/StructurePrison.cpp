/*
 * Answers capture questions from the mark and the structure's own state, and keeps prisoners in
 * fixed slots where null means free.
 */
#include "world/StructurePrison.h"

#include "world/BigGameObject.h"
#include "world/WorldState.h"

int32_t StructurePrison::isCaptureable(BigGameObject& structure) const {
  if (captureable == 0 || structure.status == 2)
    return 0;
  return multiplayerGame() || structure.isCaptured() == 0 ? 1 : 0;
}

int32_t StructurePrison::isPrison() const {
  for (Pilot* prisoner : prisoners)
    if (prisoner != nullptr)
      return 1;
  return 0;
}

bool StructurePrison::addPrisoner(Pilot* prisoner) {
  // The first free slot is taken without looking for duplicates, so a pilot added twice fills two.
  for (Pilot*& slot : prisoners)
    if (slot == nullptr) {
      slot = prisoner;
      return true;
    }
  return false;
}
