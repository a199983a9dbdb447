/*
 * Routes the operators new and delete of controls, dynamics and their types to the two heaps held
 * by ObjectTypeManager.
 */
#include "world/Control.h"

#include "core/UserHeap.h"
#include "world/ObjectTypeManager.h"

namespace {

void* heapMalloc(UserHeap* heap, size_t size) {
  // The size is tested before the cast narrows it: 4294967296 would become a request for 0 bytes.
  if (heap == nullptr || !heap->isInitialised() || size > UINT32_MAX)
    return nullptr;
  return heap->malloc(static_cast<uint32_t>(size));
}

void heapFree(UserHeap* heap, void* block) {
  if (block != nullptr && heap != nullptr && heap->owns(block))
    heap->free(block);
}

} // namespace

void* objectHeapMalloc(size_t size) noexcept {
  return heapMalloc(ObjectTypeManager::objectCache, size);
}

void objectHeapFree(void* block) noexcept { heapFree(ObjectTypeManager::objectCache, block); }

void* typeHeapMalloc(size_t size) noexcept {
  return heapMalloc(ObjectTypeManager::objectTypeCache, size);
}

void typeHeapFree(void* block) noexcept { heapFree(ObjectTypeManager::objectTypeCache, block); }

Dynamics* DynamicsType::createInstance() {
  Dynamics* dynamics = new Dynamics;
  // A noexcept operator new that answers null skips the constructor, so the failure arrives here
  // as a null pointer.
  if (dynamics != nullptr)
    dynamics->init(this, nullptr);
  return dynamics;
}
