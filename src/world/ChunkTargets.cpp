/*
 * Looks up the objects that packed records name and appends readable lines about them to the
 * shared dump text. The describe functions change nothing but that text, so their calls set the
 * order of the dump.
 */
#include "world/ChunkTargets.h"

#include "world/ChunkDebug.h"
#include "world/Mover.h"
#include "world/MoverSides.h"
#include "world/ObjectQueue.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace chunkTargets {

GameObject* findPart(int32_t partId) {
  if (objectList == nullptr)
    return nullptr;
  // The list yields a BaseObject; one that is no GameObject comes back as null, like an unknown
  // part id.
  return dynamic_cast<GameObject*>(objectList->findObjectFromPart(partId));
}

GameObject* findRosterMover(int32_t index) { return multiplayerRosterMover(index); }

namespace {} // namespace

void describeTarget(GameObject* target) {
  if (target == nullptr) {
    appendChunkDebug("target = ???\n");
    return;
  }
  if (auto* unit = dynamic_cast<Mover*>(target); unit != nullptr && isUnitClass(unit->objectClass))
    appendChunkDebug("target = %s (%d)\n", unit->getIfaceName(), unit->partId);
  else
    appendChunkDebug("target = objClass %d (%d)\n", target->objectClass, target->partId);
}

void describeVertex(int32_t block, int32_t vertex) {
  int32_t found = 0;
  for (int32_t slot = 0; slot < 8; ++slot) {
    // The eight slots of a vertex have part ids of their own, and a slot without an object prints
    // nothing.
    const int32_t part = staticTargetPartId(block, vertex, slot);
    if (GameObject* object = findPart(part)) {
      appendChunkDebug("    %d: objClass %d (%d)\n", slot, object->objectClass, object->partId);
      ++found;
    }
  }
  // An empty vertex leaves no count line.
  if (found > 0)
    appendChunkDebug("    There are %d terrain objects in this tile.\n", found);
}

void describeCell(int32_t row, int32_t column) {
  const vector_3d centre = moverSides::mapCellCentre(row, column);
  appendChunkDebug("target point = (%f, %f, %f)\n", static_cast<double>(centre.x),
                   static_cast<double>(centre.y), static_cast<double>(centre.z));
}

} // namespace chunkTargets
