// What the game map's operations read of a unit: its side picks the gate row, its weight
// class the cost table, and its weapons make it able to block a capture.

#include "world/Mover.h"
#include "world/ScenarioMap.h"

namespace {

Mover* asUnit(GameObject* object) {
  if (object == nullptr)
    return nullptr;
  return isUnitClass(object->objectClass) ? static_cast<Mover*>(object) : nullptr;
}

} // namespace

int32_t ScenarioMap::getOverlayWeight(int32_t tileRow, int32_t tileCol, int32_t cellRow,
                                      int32_t cellCol, GameObject* mover) const {
  Mover* unit = asUnit(mover);
  if (unit == nullptr)
    return closedOverlayCost;
  return overlayWeight(tileRow, tileCol, cellRow, cellCol, unit->getAlignment(),
                       unit->getOverlayWeightClass());
}

int32_t weaponCountOf(GameObject* object) {
  Mover* unit = asUnit(object);
  return unit != nullptr ? unit->numWeapons : 0;
}
