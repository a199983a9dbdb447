// A train car on the screen and against the map's structures: where camera 1 shows it, its
// render pass (sprite, sensor blip) and the static objects on its vertex it runs into.

#include <cstdio>

#include "render/Camera.h"
#include "render/CameraList.h"
#include "render/GVAppearance.h"
#include "world/ObjectQueue.h"
#include "world/StaticCollision.h"
#include "world/StructureVertex.h"
#include "world/Team.h"
#include "world/TrainCar.h"
#include "world/WorldState.h"

namespace {

constexpr int32_t lineOfSightContact = 1;
constexpr int32_t sensorContact = 2;

} // namespace

// Stamps lastVisibleFrame only when the sprite's bounds are in view. The early exits leave
// screenPosition as it was, so it can be stale after a 0.
int32_t TrainCar::onScreen() {
  if (onTrack == 0)
    return 0;
  Camera* camera = cameraList != nullptr ? cameraList->findCameraFromIDNumber(1) : nullptr;
  if (camera == nullptr || camera->active == 0)
    return 0;
  // Written before the bounds test, so render() has a current position for the blip even when the
  // sprite itself is out of view.
  screenPosition = camera->worldToScreen(position);
  const int32_t shown = appearance != nullptr ? appearance->recalcBounds(camera) : 0;
  if (shown != 0)
    lastVisibleFrame = turn;
  return shown;
}

int32_t TrainCar::isRevealed() {
  int32_t block = -1, vertex = -1, row = 0, column = 0;
  getBlockAndVertexNumber(block, vertex);
  if (block < 0)
    return 0;
  vertexOfBlock(block, vertex, row, column);
  // One visible corner of the car's vertex is enough to reveal it.
  return homeVisibleCorners(row, column) > 0 ? 1 : 0;
}

void TrainCar::render() {
  if (lost != 0 || fresh != 0)
    return;
  // The blip's shape steps once a frame, however many views draw the car.
  const bool frameWork = takeRenderWork(turn);
  // onScreen() has to run before the blip is drawn, because it refreshes screenPosition.
  const int32_t visible = onScreen() != 0 && onTrack != 0 ? 1 : 0;
  if (appearance != nullptr)
    appearance->visible = visible;
  const int32_t contact = homeTeam != nullptr ? homeTeam->getContactType(this) : 0;
  // A sensor contact draws the blip without asking for visible; the sprite needs both line of
  // sight and visible. Without a home team contact is 0 and nothing is drawn.
  if (contact == sensorContact) {
    drawStructureBlip(this, tonnage, screenPosition, blipFrame, blipTimer,
                      frameWork ? BlipStep::byOne : BlipStep::hold);
  } else if (contact == lineOfSightContact && visible != 0 && appearance != nullptr) {
    appearance->hazeTable = nullptr;
    appearance->render(0);
  }
}

// Returns 1 once the block's list has been walked, whether or not anything was hit, and 0 when no
// test could be made.
int32_t TrainCar::handleStaticCollision() {
  if (collisionFlag == 0 || onTrack == 0 || objectList == nullptr)
    return 0;
  int32_t block = -1, vertex = -1;
  getBlockAndVertexNumber(block, vertex);
  if (block < 0)
    return 0;
  char listName[32];
  // Block 12 looks up "TBlk12"; the buffer has room for any 32-bit number.
  std::snprintf(listName, sizeof listName, "TBlk%d", block);
  const ObjectQueueNode* list = objectList->findList(listName);
  if (list == nullptr)
    return 0;
  for (BaseObject* entry = list->head; entry != nullptr; entry = entry->next) {
    auto* object = dynamic_cast<GameObject*>(entry);
    if (object == nullptr || object->type == nullptr || entry->leaving)
      continue;
    switch (object->objectClass) {
    case BuildingClass:
    case TreeClass:
    case TerrainObjectClass:
    case TreeBuildingClass: {
      int32_t otherBlock = -1, otherVertex = -1;
      object->getBlockAndVertexNumber(otherBlock, otherVertex);
      if (otherBlock == block && otherVertex == vertex)
        detectStaticCollision(this, object);
      break;
    }
    // These are tested wherever they stand in the block, with no vertex comparison.
    case MiscTerrainObjectClass:
      detectStaticCollision(this, object);
      break;
    default:
      break;
    }
  }
  return 1;
}
