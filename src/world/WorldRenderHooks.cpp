#include "world/WorldRenderHooks.h"

#include "render/RenderHooks.h"
#include "world/BaseObject.h"
#include "world/ObjectQueue.h"
#include "world/WorldState.h"

namespace {

int32_t currentTurn() { return turn; }

float scale() { return worldUnitsPerMeter; }

void renderObjectLists() {
  if (objectList != nullptr)
    objectList->render();
}

BaseObject* objectOfPart(int32_t part) {
  return objectList != nullptr ? objectList->findObjectFromPart(part) : nullptr;
}

BaseObject* objectOfType(int32_t typeId) {
  return objectList != nullptr ? objectList->findObjectId(typeId) : nullptr;
}

} // namespace

void installWorldRenderHooks() {
  renderHooks.turn = currentTurn;
  renderHooks.worldUnitsPerMeter = scale;
  renderHooks.renderObjects = renderObjectLists;
  renderHooks.findObjectFromPart = objectOfPart;
  renderHooks.findObjectId = objectOfType;
}

void removeWorldRenderHooks() {
  renderHooks.turn = nullptr;
  renderHooks.worldUnitsPerMeter = nullptr;
  renderHooks.renderObjects = nullptr;
  renderHooks.findObjectFromPart = nullptr;
  renderHooks.findObjectId = nullptr;
}
