/*
 * Tracks one reserved address range whose committed part grows upward from the base. createHeap()
 * reserves it, commitHeap() extends the committed part, and destroy() gives everything back and
 * resets the fields through init().
 */
#include "core/HeapManager.h"

#include <cstdio>

#include "core/Failure.h"
#include "platform/VirtualMemory.h"

HeapManager::HeapManager() { init(); }

HeapManager::~HeapManager() { destroy(); }

void HeapManager::init() {
  base_ = nullptr;
  reserved_ = 0;
  reservedSize_ = 0;
  committedSize_ = 0;
}

// Call it only while no range is held, since base_ is overwritten without a release.
int32_t HeapManager::createHeap(uint32_t size) {
  vmPageSize();
  void* address = vmReserve(size);
  if (!address)
    return heapReserveRefused;
  base_ = static_cast<uint8_t*>(address);
  reserved_ = 1;
  reservedSize_ = size;
  committedSize_ = 0;
  return 0;
}

int32_t HeapManager::commitHeap(uint32_t size) {
  if (size == 0)
    size = reservedSize_;
  if (size > reservedSize_)
    return heapCommitTooLarge;
  // The committed size is counted in whole pages, so it may pass a reserved size that is
  // not a page multiple.
  const uint32_t left = committedSize_ < reservedSize_ ? reservedSize_ - committedSize_ : 0;
  if (left == 0)
    return heapNoFreeBlock;
  // A request above the remainder is trimmed; only one above the whole reservation is refused.
  if (size > left)
    size = left;
  const uint64_t page = vmPageSize();
  // Rounds up to whole pages: with 4096-byte pages, 5000 becomes 8192. The 64-bit sum cannot wrap
  // for sizes near 4 GiB.
  const uint64_t pages = (uint64_t{size} + page - 1) / page * page;
  // Each step commits after what is already committed, so a range grows page by page.
  if (int error = vmCommit(base_ + committedSize_, pages)) {
    char text[96];
    std::snprintf(text, sizeof text, " Could Not Commit %d bytes in Heap of size %d ",
                  static_cast<int32_t>(size), static_cast<int32_t>(reservedSize_));
    if (ErrorHandler)
      ErrorHandler(static_cast<uint32_t>(error), text, nullptr);
    return heapCommitRefused;
  }
  const uint64_t committed = committedSize_ + pages;
  // Rounding can reach 2^32, which would wrap to 0 and read as nothing committed, hence the clamp.
  committedSize_ = committed > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(committed);
  return 0;
}

void HeapManager::destroy() {
  if (base_) {
    if (committedSize_)
      vmDecommit(base_, committedSize_);
    vmRelease(base_, reservedSize_);
  }
  init();
}

uint8_t* HeapManager::getHeapPtr() {
  if (!reserved_ || reservedSize_ == 0 || committedSize_ == 0)
    return nullptr;
  return base_;
}

bool HeapManager::heapType() { return false; }
