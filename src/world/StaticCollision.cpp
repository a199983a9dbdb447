/*
 * Finds the map objects near a moving object by building list names from block numbers, and passes
 * each usable one to a replaceable hook. The hook's answers are dropped here, so any effect of a
 * collision has to come from the hook itself.
 */
#include "world/StaticCollision.h"

#include <cstdio>

#include "render/Terrain.h"
#include "world/GameObject.h"
#include "world/ObjectQueue.h"

StaticCollisionHook staticCollisionHook = nullptr;

int32_t detectStaticCollision(GameObject* object, GameObject* staticObject) {
  return staticCollisionHook != nullptr ? staticCollisionHook(object, staticObject) : 0;
}

int32_t detectBlockCollisions(GameObject* object) {
  if (object == nullptr || objectList == nullptr)
    return 0;
  int32_t block = -1;
  int32_t vertex = -1;
  object->getBlockAndVertexNumber(block, vertex);
  const int32_t side = Terrain::blocksMapSide;
  if (block < 0 || side <= 0)
    return 0;
  // Blocks are numbered row by row: with side 10, block 25 is row 2, column 5, and the loops visit
  // 14-16, 24-26 and 34-36.
  for (int32_t r = block / side - 1; r <= block / side + 1; ++r) {
    for (int32_t c = block % side - 1; c <= block % side + 1; ++c) {
      // A block past the map's edge does not exist; numbering on would wrap to the far side.
      if (r < 0 || c < 0 || r >= side || c >= side)
        continue;
      for (const char* kind : {"TBlk%d", "RBlk%d"}) {
        char name[32];
        std::snprintf(name, sizeof name, kind, r * side + c);
        const ObjectQueueNode* list = objectList->findList(name);
        if (list == nullptr)
          continue;
        // The next link is read after the hook returns, so the hook must leave the current object
        // linked.
        for (BaseObject* each = list->head; each != nullptr; each = each->next) {
          auto* target = dynamic_cast<GameObject*>(each);
          if (target == nullptr || target->type == nullptr || each->leaving)
            continue;
          detectStaticCollision(object, target);
        }
      }
    }
  }
  return 0;
}
