// A building's one update: it takes its place on its vertex and, for a type whose extent is
// to be measured, the extent radius from its sprite.

#include <cmath>
#include <cstdio>

#include "render/BuildingAppearance.h"
#include "world/Building.h"
#include "world/CollisionSystem.h"
#include "world/StructureVertex.h"
#include "world/WorldState.h"

int32_t Building::update() {
  if (unplaced != 0)
    place();
  return 1;
}

void Building::place() {
  unplaced = 0;
  BuildingType* own = buildingType();
  // The collision offsets, when the type has them, say where the building stands better than
  // the sprite's pixel offsets.
  const int32_t dx =
      own != nullptr && own->CollisionOffsetX != 0 ? own->CollisionOffsetX : pixelOffsetX;
  const int32_t dy =
      own != nullptr && own->CollisionOffsetY != 0 ? own->CollisionOffsetY : pixelOffsetY;
  const VertexPlace place =
      placeOnVertex(blockNumber, vertexNumber, static_cast<float>(dx), static_cast<float>(dy));
  position = place.position;
  vertexRow = place.vertexRow;
  vertexColumn = place.vertexColumn;
  if (!place.onMap && !placedOffMap) {
    // The map-object loader refuses such records: this is our own fault, not the data's.
    placedOffMap = true;
    std::fprintf(stderr, " bldng MapTile Out of Bounds (building %u, row %d, column %d)\n",
                 static_cast<unsigned>(id), static_cast<int>(vertexRow),
                 static_cast<int>(vertexColumn));
  }
  if (own == nullptr)
    return;
  if (own->ExtentRadius < 0.0f)
    measureExtent();
  if (own->ExtentRadius != 0.0f)
    collisionFlag = 1;
}

void Building::measureExtent() {
  BuildingType* own = buildingType();
  if (appearance == nullptr || own == nullptr)
    return;
  appearance->visible = 1;
  appearance->update();
  // The box is measured on the picture at the current damage stage.
  if (appearance->building != nullptr)
    appearance->currentShape = appearance->building->getShape(appearance->damageFrame);
  appearance->calcCollideBounds();
  const float width = appearance->boundsRight - appearance->boundsLeft;
  const float height = appearance->boundsBottom - appearance->boundsTop;
  const float scale = worldUnitsPerMeter != 0.0f ? worldUnitsPerMeter : 1.0f;
  const float radius = std::sqrt(width * width + height * height) / scale * 1.25f;
  // The collision grid keeps objects larger than its cells on a list of their own, so a large
  // building still collides; it is reported once for its type.
  if (radius > static_cast<float>(CollisionSystem::gridRadius) && !own->extentWarned) {
    own->extentWarned = true;
    std::fprintf(stderr, " Object extent radius TOO large (type %d: %d, grid %u)\n",
                 static_cast<int>(own->typeId), static_cast<int>(radius),
                 static_cast<unsigned>(CollisionSystem::gridRadius));
  }
  own->ExtentRadius = radius;
}
