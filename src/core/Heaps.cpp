/*
 * Sends allocations to systemHeap once it is initialised and to the standard heap before that.
 * systemFree() decides by ownership, so blocks taken early still go back where they came from.
 */
#include "core/Heaps.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

UserHeap* systemHeap = nullptr;
UserHeap* guiHeap = nullptr;

void* systemMalloc(size_t size) {
  if (systemHeap && systemHeap->isInitialised()) {
    // The heap takes 32-bit sizes, so the cast would shorten a larger request.
    if (size > UINT32_MAX)
      return nullptr;
    return systemHeap->malloc(static_cast<uint32_t>(size));
  }
  return std::malloc(size);
}

char* systemCopyText(const char* text) {
  const size_t length = std::strlen(text);
  auto* copy = static_cast<char*>(systemMalloc(length + 1));
  if (copy != nullptr)
    std::memcpy(copy, text, length + 1);
  return copy;
}

void systemFree(void* p) {
  if (!p)
    return;
  if (systemHeap && systemHeap->owns(p))
    systemHeap->free(p);
  else
    std::free(p);
}
