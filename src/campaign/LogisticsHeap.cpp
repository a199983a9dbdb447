/*
 * Runs the logistics phase's private heap: one UserHeap at a time behind a file-level pointer,
 * which logMalloc and logFree work on. Blocks can be had only between a successful create and the
 * next destroy.
 */
#include "campaign/LogisticsHeap.h"

#include <cstdint>
#include <cstring>

#include "core/UserHeap.h"

namespace {

// Made with the general allocator: the heap's own record must outlive every block in it.
UserHeap* heap = nullptr;

} // namespace

bool createLogisticsHeap(uint32_t size) {
  // An earlier heap is released first, so pointers to its blocks are invalid after this call even
  // when the new heap cannot be made.
  destroyLogisticsHeap();
  heap = new UserHeap;
  // On failure the pointer goes back to null, so logMalloc answers null instead of using a heap
  // that never started.
  if (heap->init(size, "logistics") != 0) {
    delete heap;
    heap = nullptr;
    return false;
  }
  return true;
}

void destroyLogisticsHeap() {
  if (heap == nullptr)
    return;
  heap->destroy();
  delete heap;
  heap = nullptr;
}

UserHeap* logisticsHeap() { return heap; }

void* logMalloc(size_t size) {
  // The size test comes before the cast to 32 bits, which would otherwise turn a huge request into
  // a small block.
  if (heap == nullptr || size > UINT32_MAX)
    return nullptr;
  // A request for 0 bytes becomes 1.
  return heap->malloc(static_cast<uint32_t>(size == 0 ? 1 : size));
}

void logFree(void* block) {
  // Once the heap is gone this does nothing, as the block went with it.
  if (heap != nullptr && block != nullptr)
    heap->free(block);
}

char* logCopyText(const char* text, size_t limit) {
  if (text == nullptr)
    return nullptr;
  // The length stops at the limit, so a text without a terminator is not read past it.
  const size_t length = ::strnlen(text, limit);
  char* copy = static_cast<char*>(logMalloc(length + 1));
  if (copy == nullptr)
    return nullptr;
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}
