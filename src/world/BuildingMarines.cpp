// The marines of a destroyed building stand at a random point of its extent square and step
// off it onto free ground.

#include <cmath>

#include "core/Random.h"
#include "world/Building.h"
#include "world/Mover.h"
#include "world/ObjectMap.h"
#include "world/StructureMarines.h"

namespace {

void placeMarine(Mover& marine, BigGameObject& building) {
  const float r = building.getExtentRadius();
  const int32_t spread = static_cast<int32_t>(std::trunc(2.0f * r));
  vector_3d where = building.position;
  where.x += static_cast<float>(RandomNumber(spread)) - r;
  where.y += static_cast<float>(RandomNumber(spread)) - r;
  marine.setPosition(where);
  if (GameObjectMap != nullptr)
    GameObjectMap->addObject(&marine);
  marine.bounceToAdjCell();
  marine.bounceToAdjCell();
}

} // namespace

void Building::createBuildingMarines() {
  if (const BuildingType* own = buildingType())
    createStructureMarines(*this, own->NumMarines, "building", placeMarine);
}
