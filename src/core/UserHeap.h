#pragma once
// A named general allocator inside one HeapManager range. Blocks carry boundary tags and
// tile the range from its base to an end marker; free blocks sit on a circular list sorted
// by size, and a request takes the smallest block that fits. Links inside the range are
// 32-bit offsets from the base, so the bookkeeping is the same size on every platform.
//
// Failed requests return null and report nothing: every caller reports its own failure.
// Under AddressSanitizer the memory of free blocks and the slack behind each request are
// poisoned, so a use after free or an overrun inside a named heap is caught.

#include <cstdint>

#include "core/HeapManager.h"

// Receives each line that walkHeap lists; null (the start value) drops them.
using HeapListSink = void (*)(const char* line);
HeapListSink setHeapListSink(HeapListSink sink);
// A sink that writes the lines to stderr, for a developer who wants to see them.
void stderrHeapListSink(const char* line);

// Heap sizes come from data files, and a heap is filled whole when it is laid out: a size
// past this (the sample data's largest heap is 16 MB) is a broken file, refused before gigabytes
// are touched.
inline constexpr uint32_t maxUserHeapSize = 256u << 20;

class UserHeap : public HeapManager {
public:
  UserHeap() = default;
  ~UserHeap() override;

  // Reserves and commits size bytes and lays them out as one free block. 0, heapTooSmall
  // when the range cannot hold one block and the end marker, heapTooLarge past
  // maxUserHeapSize, or the first error of reserving or committing. A heap that was already
  // laid out is destroyed first.
  int32_t init(uint32_t size, const char* name = nullptr);

  // Memory for size bytes, 8-aligned; null on failure (the code is kept in lastError).
  void* malloc(uint32_t size);

  // Gives back memory from malloc. 0 for null, for a pointer outside the range (memory
  // from elsewhere is ignored) and for one that fails its check, which also starts a heap
  // check; nonzero when the block was freed.
  int32_t free(void* pointer);

  // Sum of the free blocks' usable sizes; 0 after a failed check, with no free block, or
  // with 10,000 free blocks or more.
  uint32_t totalCoreLeft();
  // Usable size of the largest free block; 0 after a failed check or with no free block.
  uint32_t coreLeft();

  // Checks the chain of blocks; on the first fault the heap state becomes heapCheckFailed
  // (for good) and ErrorHandler is told. With list set, each block (with freeOnly, each free
  // block) is sent to the heap list sink.
  void walkHeap(bool list = false, bool freeOnly = false);

  // Releases the range and forgets the name; the heap can be laid out again.
  void destroy();

  bool heapType() override;
  bool isInitialised() const { return sizeAsked_ != 0; }
  // True when p lies in the heap's reserved range.
  bool owns(const void* p) const;
  int32_t heapState() const { return heapState_; }
  const char* name() const { return name_; }
  uint32_t heapSize() const { return sizeAsked_; }
  // The failure code of the last malloc, 0 when it succeeded.
  int32_t lastError() const { return lastError_; }

private:
  struct HeapBlock;

  HeapBlock* blockAt(uint32_t offset) const;
  uint32_t offsetOf(const HeapBlock* block) const;
  HeapBlock* nextFree(const HeapBlock* block) const;
  HeapBlock* previousFree(const HeapBlock* block) const;
  bool readable(uint32_t offset, uint32_t length) const;
  HeapBlock* checkedBlock(const uint8_t* pointer) const;
  bool freeLinkValid(uint32_t offset) const;

  void insertBefore(HeapBlock* block, HeapBlock* at);
  void unlinkFree(HeapBlock* block);
  void relink(HeapBlock* block);
  void reposition(HeapBlock* block);
  void* fail(int32_t code);
  void reportCheckFailed();

  HeapBlock* firstBlock_ = nullptr;
  HeapBlock* endMarker_ = nullptr;
  HeapBlock* freeHead_ = nullptr;
  uint32_t sizeAsked_ = 0;
  int32_t heapState_ = 0;
  int32_t lastError_ = 0;
  char* name_ = nullptr;
};
