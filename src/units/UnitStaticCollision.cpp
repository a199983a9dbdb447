#include "units/UnitStaticCollision.h"

#include <cstdio>

#include "world/GameObject.h"
#include "world/ObjectQueue.h"
#include "world/StaticCollision.h"

int32_t collideWithBlockObjects(GameObject& unit) {
  if (objectList == nullptr)
    return 0;
  int32_t block = -1, vertex = -1;
  unit.getBlockAndVertexNumber(block, vertex);
  if (block < 0)
    return 0;
  char name[32];
  std::snprintf(name, sizeof name, "TBlk%d", block);
  // A block without a list has nothing to run into.
  const ObjectQueueNode* list = objectList->findList(name);
  if (list == nullptr)
    return 0;
  for (BaseObject* entry = list->head; entry != nullptr; entry = entry->next) {
    auto* object = dynamic_cast<GameObject*>(entry);
    if (object == nullptr || object->type == nullptr || entry->leaving)
      continue;
    bool counts = false;
    switch (object->objectClass) {
    case BuildingClass:
    case TreeClass:
    case TerrainObjectClass:
    case TreeBuildingClass: {
      int32_t otherBlock = -1, otherVertex = -1;
      object->getBlockAndVertexNumber(otherBlock, otherVertex);
      counts = object->collisionFlag != 0 && otherBlock == block && otherVertex == vertex;
      break;
    }
    // The walls of class 24 count once walls are objects of their own with a kind.
    default:
      break;
    }
    if (counts)
      detectStaticCollision(&unit, object);
  }
  return 1;
}
