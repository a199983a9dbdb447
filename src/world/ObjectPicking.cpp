// Finding the object under the mouse.

#include <algorithm>

#include "render/Camera.h"
#include "render/Terrain.h"
#include "world/GameObject.h"
#include "world/ObjectAppearances.h"
#include "world/ObjectEvent.h"
#include "world/ObjectQueue.h"
#include "world/ObjectType.h"
#include "world/WorldState.h"

namespace {

// A vertex whose screen x equals this value has no screen position to test against, so
// terrainObjectHit answers false for it; screen y is not checked for the mark.
inline constexpr int32_t notProjected = 0x11111111;

// Walls, bridges and forest edges have no sprite of their own: they are hit in a box above
// their terrain vertex.
bool terrainObjectHit(GameObject* object, const Camera* camera, float x, float y) {
  // The counts must be positive before the clamps below: with a count of 0 the upper bound would
  // be -1, below the lower bound, which std::clamp does not allow.
  if (Terrain::screenPosX == nullptr || Terrain::screenPosY == nullptr ||
      Terrain::totalBlocks <= 0 || Terrain::totalVertices <= 0)
    return false;
  int32_t block = 0;
  int32_t vertex = 0;
  object->getBlockAndVertexNumber(block, vertex);
  block = std::clamp(block, 0, Terrain::totalBlocks - 1);
  vertex = std::clamp(vertex, 0, Terrain::totalVertices - 1);
  // Vertices are stored block after block, so with 400 vertices a block, vertex 5 of block 3 is
  // entry 1205. The product is taken in 64 bits so that it cannot overflow.
  const int64_t index = static_cast<int64_t>(block) * Terrain::totalVertices + vertex;
  const int32_t sx = Terrain::screenPosX[index];
  if (sx == notProjected)
    return false;
  const int32_t sy = Terrain::screenPosY[index];
  // Zoom 1 halves both the box and its offset. A Type 5 object there with its vertex at (200, 100)
  // gets half 25 and centre (200, 135), so it is hit from x 175 to 225 and y 110 to 160, edges
  // included.
  const float z = camera != nullptr && camera->zoom == 1 ? 0.5f : 1.0f;
  const float half = (object->type != nullptr && object->type->Type == 5 ? 50.0f : 30.0f) * z;
  const float cx = static_cast<float>(sx);
  const float cy = static_cast<float>(sy) + 70.0f * z;
  return x >= cx - half && x <= cx + half && y >= cy - half && y <= cy + half;
}

} // namespace

// Returns the first hit in list order, not the nearest one. A list with block -1 is always
// searched, any other only while its block is in usedBlockList.
GameObject* ObjectQueueNode::findObjectFromEvent(ObjectEvent* event, int32_t skipDead) {
  if (event == nullptr || (block != -1 && blockInList(block) == 0))
    return nullptr;
  const PickView* view = event->view;
  Camera* camera = view != nullptr ? view->pickCamera() : nullptr;
  const float x = static_cast<float>(event->event.x - (view != nullptr ? view->pickLeft() : 0));
  const float y = static_cast<float>(event->event.y - (view != nullptr ? view->pickTop() : 0));
  for (BaseObject* at = head; at != nullptr; at = at->next) {
    // The class test must come before the cast, as only entries with a positive objectClass are
    // treated as GameObject here.
    if (at->objectClass <= 0 || at->leaving)
      continue;
    auto* object = static_cast<GameObject*>(at);
    if (appearanceShown(object)) {
      // At turn 100 an object last visible on turn 97 or earlier is passed over, while 98 still
      // counts.
      if (object->getWindowsVisible() <= turn - 3)
        continue;
      if (!appearanceHit(object, camera, x, y))
        continue;
      if (object->isDisabled() == 0 && object->isDestroyed() == 0)
        return object;
      if (skipDead == 0)
        return object;
      continue;
    }
    if (object->objectClass == MiscTerrainObjectClass && terrainObjectHit(object, camera, x, y))
      return object;
  }
  return nullptr;
}

GameObject* ObjectQueueNode::handleEvent(ObjectEvent* event) {
  GameObject* object = findObjectFromEvent(event, 0);
  if (object != nullptr)
    object->handleEvent(event);
  return object;
}

GameObject* ObjectQueue::findObjectFromEvent(ObjectEvent* event) const {
  // First the machines of the side facing the home team, then the effects and wrecks, with
  // dead objects passed over; then every list with them allowed.
  const bool homeIsSecondSide = homeTeam != nullptr && worldHooks.teamAlignment != nullptr &&
                                worldHooks.teamAlignment(homeTeam) == -1;
  ObjectQueueNode* opposing = homeIsSecondSide ? aurelPactVornList : keshVornList;
  if (opposing != nullptr)
    if (GameObject* found = opposing->findObjectFromEvent(event, 1))
      return found;
  if (GameObject* found = firstList->findObjectFromEvent(event, 1))
    return found;
  for (ObjectQueueNode* list = firstList; list != nullptr; list = list->next)
    if (GameObject* found = list->findObjectFromEvent(event, 0))
      return found;
  return nullptr;
}

GameObject* ObjectQueue::handleEvent(ObjectEvent* event) const {
  // Lists are tried in chain order with dead objects allowed, without the side preference of
  // findObjectFromEvent, and the first list with a hit ends the search.
  for (ObjectQueueNode* list = firstList; list != nullptr; list = list->next)
    if (GameObject* found = list->handleEvent(event))
      return found;
  return nullptr;
}
