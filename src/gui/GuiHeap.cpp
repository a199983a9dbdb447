/*
 * Picks the heap at each call: allocation by whether guiHeap is ready, release by which heap owns
 * the block.
 */
#include "gui/GuiHeap.h"

#include <cstdint>
#include <cstdlib>

#include "core/Heaps.h"

void* guiMalloc(size_t size) {
  if (guiHeap != nullptr && guiHeap->isInitialised()) {
    if (size > UINT32_MAX)
      return nullptr;
    return guiHeap->malloc(static_cast<uint32_t>(size));
  }
  // A zero size asks for one byte, so null here means failure.
  return std::malloc(size == 0 ? 1 : size);
}

void guiFree(void* p) {
  if (p == nullptr)
    return;
  if (guiHeap != nullptr && guiHeap->owns(p))
    guiHeap->free(p);
  else
    std::free(p);
}
