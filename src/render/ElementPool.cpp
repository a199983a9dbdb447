/*
 * Hands out blocks by lowering dataEdge from the top of one committed arena. init must come first;
 * reset raises the edge again, so later blocks reuse the memory of earlier ones.
 */
#include "render/ElementPool.h"

#include <new>

#include "core/HeapManager.h"

HeapManager* ElementPool::poolHeap = nullptr;
uint32_t ElementPool::size = 0;
int32_t ElementPool::dataEdge = 0;
uint8_t* ElementPool::start = nullptr;

int32_t ElementPool::init(uint32_t bytes) {
  free();
  // Clearing the low four bits turns 100 into 96, and 15 into 0, which is refused.
  const uint32_t rounded =
      (bytes < elementPoolMaxSize ? bytes : elementPoolMaxSize) & ~(elementPoolAlignment - 1);
  if (rounded == 0)
    return elementPoolNoArena;
  poolHeap = new (std::nothrow) HeapManager;
  if (poolHeap == nullptr)
    return elementPoolNoArena;
  int32_t status = poolHeap->createHeap(rounded);
  if (status == 0)
    status = poolHeap->commitHeap(rounded);
  if (status != 0) {
    free();
    return status;
  }
  start = poolHeap->getHeapPtr();
  size = rounded;
  reset();
  return 0;
}

void ElementPool::reset() { dataEdge = static_cast<int32_t>(size); }

void* ElementPool::addElement(uint32_t bytes) {
  // A request of 20 takes 32 bytes. The sum is 64-bit so that a request near the 32-bit limit
  // cannot wrap to a small one.
  const int64_t rounded =
      bytes == 0 ? int64_t{elementPoolAlignment}
                 : (int64_t{bytes} + elementPoolAlignment - 1) & ~int64_t{elementPoolAlignment - 1};
  if (start == nullptr || dataEdge < 0 || rounded > dataEdge) {
    dataEdge = -1; // exhausted: stays so until the next reset
    return nullptr;
  }
  dataEdge -= static_cast<int32_t>(rounded);
  return start + dataEdge;
}

void ElementPool::free() {
  delete poolHeap; // its destructor gives the range back
  poolHeap = nullptr;
  start = nullptr;
  size = 0;
  dataEdge = 0;
}
