#include "core/Heaps.h"

#include <cstdint>
#include <cstdlib>

UserHeap* systemHeap = nullptr;
UserHeap* guiHeap = nullptr;

void* systemMalloc(size_t size) {
  if (systemHeap && systemHeap->isInitialised()) {
    if (size > UINT32_MAX)
      return nullptr;
    return systemHeap->malloc(static_cast<uint32_t>(size));
  }
  return std::malloc(size);
}

void systemFree(void* p) {
  if (!p)
    return;
  if (systemHeap && systemHeap->owns(p))
    systemHeap->free(p);
  else
    std::free(p);
}
