// The pilots' path request queue.

#include "ai/MovePathManager.h"

#include <new>

#include "core/Heaps.h"

int32_t NumPathsInQueue = 0;

MovePathManager::MovePathManager() { init(); }
MovePathManager::~MovePathManager() = default;
int32_t MovePathManager::init() { return 0; }
void MovePathManager::request(VornRider*, int32_t, uint32_t, float) {}
void MovePathManager::remove(VornRider*) {}
void MovePathManager::remove(_PathQueueRec*) {}
void MovePathManager::calcPath() {}
void MovePathManager::update() {}

void* MovePathManager::operator new(size_t size) {
  if (void* block = systemMalloc(size))
    return block;
  throw std::bad_alloc();
}
void MovePathManager::operator delete(void* pointer) { systemFree(pointer); }
