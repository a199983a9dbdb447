#include "units/FireReveal.h"

#include "render/Terrain.h"
#include "world/Mover.h"
#include "world/ObjectQueue.h"
#include "world/WorldState.h"

namespace {

// The other side's seen-map numbers of the terrain.
inline constexpr uint8_t firstSideMap = 1;
inline constexpr uint8_t secondSideMap = 2;

// Whether any object of the list lies nearer to the unit than the visual range.
bool enemyWithinSight(Mover* unit, ObjectQueueNode* list) {
  if (list == nullptr)
    return false;
  for (BaseObject* entry = list->head; entry != nullptr; entry = entry->next) {
    auto* object = dynamic_cast<GameObject*>(entry);
    if (object != nullptr && unit->distanceFrom(object->getPosition()) < maxVisualRange)
      return true;
  }
  return false;
}

} // namespace

void revealFiringUnit(Mover* unit) {
  if (unit == nullptr || land == nullptr || unit->isRevealed() != 0)
    return;
  const int32_t side = unit->getAlignment();
  if (side == 1 && enemyWithinSight(unit, keshVornList))
    land->markRadiusSeen(unit->getPosition(), 0, 360.0f, fireVisualRange, secondSideMap);
  else if (side == -1 && enemyWithinSight(unit, aurelPactVornList))
    land->markRadiusSeen(unit->getPosition(), 0, 360.0f, fireVisualRange, firstSideMap);
}
