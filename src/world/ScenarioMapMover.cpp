// The overlay cost as a unit pays it: its side picks the gate row, its weight class the
// cost table.

#include "world/GameObject.h"
#include "world/ScenarioMap.h"

int32_t ScenarioMap::getOverlayWeight(int32_t tileRow, int32_t tileCol, int32_t cellRow,
                                      int32_t cellCol, GameObject* mover) const {
  if (mover == nullptr)
    return closedOverlayCost;
  return overlayWeight(tileRow, tileCol, cellRow, cellCol, mover->getAlignment(), 0);
}

int32_t weaponCountOf(GameObject*) { return 0; }
