/*
 * Connects the renderer's hook table to the battlefield's globals through small adapter functions.
 * The adapters read the globals when called, so the hooks can be installed before an object list
 * or block manager exists. The object block hooks form a separate set with its own install and
 * remove calls, and they create and destroy the global objectBlockManager.
 */
#include "world/WorldRenderHooks.h"

#include "render/RenderHooks.h"
#include "world/BaseObject.h"
#include "world/ObjectBlockManager.h"
#include "world/ObjectQueue.h"
#include "world/WorldState.h"

namespace {

int32_t currentTurn() { return turn; }

float scale() { return worldUnitsPerMeter; }

void renderObjectLists() {
  if (objectList != nullptr)
    objectList->render();
}

// Without an object list this finds nothing and returns null.
BaseObject* objectOfPart(int32_t part) {
  return objectList != nullptr ? objectList->findObjectFromPart(part) : nullptr;
}

BaseObject* objectOfType(int32_t typeId) {
  return objectList != nullptr ? objectList->findObjectId(typeId) : nullptr;
}

int32_t createObjectBlocks(const char* terrainName) {
  // Deletes any earlier manager first, since overwriting the pointer would leak it.
  endObjectBlocks();
  objectBlockManager = new ObjectBlockManager;
  const int32_t result = objectBlockManager->init(terrainName);
  // The terrain destroys only what it made: a failed manager goes at once.
  if (result != 0)
    endObjectBlocks();
  return result;
}

void updateObjectBlocks() {
  if (objectBlockManager != nullptr)
    objectBlockManager->updateAllObjects();
}

} // namespace

// Clearing the pointer makes a second call harmless, as deleting null does nothing.
void endObjectBlocks() {
  delete objectBlockManager;
  objectBlockManager = nullptr;
}

void installObjectBlockHooks() {
  renderHooks.createObjectBlockManager = createObjectBlocks;
  renderHooks.destroyObjectBlockManager = endObjectBlocks;
  renderHooks.updateAllObjects = updateObjectBlocks;
}

// Only detaches the hooks; an existing manager stays alive until endObjectBlocks() is called.
void removeObjectBlockHooks() {
  renderHooks.createObjectBlockManager = nullptr;
  renderHooks.destroyObjectBlockManager = nullptr;
  renderHooks.updateAllObjects = nullptr;
}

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
