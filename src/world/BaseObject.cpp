/*
 * Allocates battlefield objects from the shared object heap, resets their identity and list link,
 * and ends every watch on them when they are destroyed.
 */
#include "world/BaseObject.h"

#include "core/UserHeap.h"
#include "world/ObjectTypeManager.h"
#include "world/ObjectWatchers.h"

void* BaseObject::operator new(size_t size) noexcept {
  UserHeap* heap = ObjectTypeManager::objectCache;
  // Since operator new is noexcept, null here makes the new expression yield null without running
  // a constructor; the size test keeps the cast below from truncating.
  if (heap == nullptr || !heap->isInitialised() || size > UINT32_MAX)
    return nullptr;
  return heap->malloc(static_cast<uint32_t>(size));
}

void BaseObject::operator delete(void* block) noexcept {
  UserHeap* heap = ObjectTypeManager::objectCache;
  if (block != nullptr && heap != nullptr && heap->owns(block))
    heap->free(block);
}

BaseObject::~BaseObject() { BaseObject::destroy(); }

int32_t BaseObject::init(ObjectType*) { return init(); }

int32_t BaseObject::init() {
  objectClass = BaseObjectClass;
  id = 0;
  partId = -1;
  next = nullptr;
  return 0;
}

void BaseObject::destroy() {
  if (objectWatchers != nullptr)
    objectWatchers->removeAnyWatches(this);
}
