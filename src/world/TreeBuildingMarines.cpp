// The marines of a destroyed tree building stand on a circle of one and a half extent radii
// round it, where they are put.

#include <cmath>

#include "core/Random.h"
#include "world/Mover.h"
#include "world/ObjectMap.h"
#include "world/StructureMarines.h"
#include "world/TreeBuilding.h"

namespace {

// How far out the marines stand, in extent radii.
constexpr float marineCircle = 1.5f;

// The point on the marines' circle a random offset within the extent square points to.
vector_3d marinePlace(const vector_3d& centre, float r) {
  const int32_t spread = static_cast<int32_t>(std::trunc(2.0f * r));
  float x = static_cast<float>(RandomNumber(spread)) - r;
  float y = static_cast<float>(RandomNumber(spread)) - r;
  const float length = std::sqrt(x * x + y * y);
  if (length > 0.0f) {
    x /= length;
    y /= length;
  }
  return vector_3d(centre.x + x * marineCircle * r, centre.y + y * marineCircle * r, centre.z);
}

void placeMarine(Mover& marine, BigGameObject& building) {
  const vector_3d where = marinePlace(building.position, building.getExtentRadius());
  marine.setPosition(where);
  marine.lastValidPosition = where;
  // It stands where it was put: no bounce to a neighbouring cell.
  if (GameObjectMap != nullptr)
    GameObjectMap->addObject(&marine);
}

} // namespace

void TreeBuilding::createBuildingMarines() {
  if (const TreeBuildingType* own = treeBuildingType())
    createStructureMarines(*this, own->NumMarines, "tree building", placeMarine);
}
