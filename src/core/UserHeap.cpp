/*
 * Hands out memory from one contiguous range, cut into tagged blocks that lie end to end up to an
 * in-use end marker. Free blocks also form a ring ordered by size, with freeHead_ at the smallest,
 * so malloc finds a best fit by walking up from there. free merges a block with its free
 * neighbours, found through its size and its previous offset, and puts the result back in order.
 * init must lay out the range first; walkHeap checks the chain and the ring, and a failure is kept
 * in heapState_.
 */
#include "core/UserHeap.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/Failure.h"

#if defined(__SANITIZE_ADDRESS__)
#define IRONVALE_HEAP_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define IRONVALE_HEAP_POISON 1
#endif
#endif

#ifdef IRONVALE_HEAP_POISON
#include <sanitizer/asan_interface.h>
#endif

// The boundary tag in front of every block. The two free-list links exist only in free
// blocks; in a block in use they are the first bytes of the caller's memory.
struct UserHeap::HeapBlock {
  uint32_t sizeWord; // whole size including this tag, a multiple of 8; bit 0 set: in use
  uint32_t previous; // offset of the block just below, noBlock for the first block
  uint32_t previousFree;
  uint32_t nextFree;
};

namespace {

// Cannot clash with a real block offset, since those are multiples of 8.
constexpr uint32_t noBlock = 0xFFFFFFFFu;
constexpr uint32_t inUseBit = 1;
constexpr uint32_t tagSize = 8;       // what a block in use spends on bookkeeping
constexpr uint32_t freeTagSize = 16;  // the tag of a free block, with its links
constexpr uint32_t minimumBlock = 16; // a free block must hold its tag and links
constexpr uint32_t alignment = 8;
constexpr uint32_t totalCoreLeftLimit = 10000;

HeapListSink listSink = nullptr;

void poison([[maybe_unused]] const void* address, [[maybe_unused]] size_t length) {
#ifdef IRONVALE_HEAP_POISON
  __asan_poison_memory_region(address, length);
#endif
}

void unpoison([[maybe_unused]] const void* address, [[maybe_unused]] size_t length) {
#ifdef IRONVALE_HEAP_POISON
  __asan_unpoison_memory_region(address, length);
#endif
}

} // namespace

HeapListSink setHeapListSink(HeapListSink sink) {
  HeapListSink previous = listSink;
  listSink = sink;
  return previous;
}

void stderrHeapListSink(const char* line) { std::fputs(line, stderr); }

UserHeap::~UserHeap() { destroy(); }

bool UserHeap::heapType() { return true; }

bool UserHeap::owns(const void* p) const {
  if (!base_ || !p)
    return false;
  const uintptr_t address = reinterpret_cast<uintptr_t>(p);
  const uintptr_t base = reinterpret_cast<uintptr_t>(base_);
  return address >= base && address - base < reservedSize_;
}

UserHeap::HeapBlock* UserHeap::blockAt(uint32_t offset) const {
  return reinterpret_cast<HeapBlock*>(base_ + offset);
}

uint32_t UserHeap::offsetOf(const HeapBlock* block) const {
  return static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(block) - base_);
}

namespace {

uint32_t sizeOf(const void* block) {
  uint32_t word;
  std::memcpy(&word, block, sizeof word);
  return word & ~inUseBit;
}

} // namespace

UserHeap::HeapBlock* UserHeap::nextFree(const HeapBlock* block) const {
  return blockAt(block->nextFree);
}

UserHeap::HeapBlock* UserHeap::previousFree(const HeapBlock* block) const {
  return blockAt(block->previousFree);
}

// Whether the heap may read length bytes at offset: memory the heap poisoned holds no tag.
bool UserHeap::readable([[maybe_unused]] uint32_t offset, [[maybe_unused]] uint32_t length) const {
#ifdef IRONVALE_HEAP_POISON
  return __asan_region_is_poisoned(base_ + offset, length) == nullptr;
#else
  return true;
#endif
}

int32_t UserHeap::init(uint32_t size, const char* name) {
  destroy();
  if (name)
    name_ = strdup(name);
  // The end marker stands 16 bytes below the end and one smallest block must fit under it.
  if (size < freeTagSize + minimumBlock)
    return heapTooSmall;
  if (size > maxUserHeapSize)
    return heapTooLarge;
  if (int32_t result = createHeap(size))
    return result;
  if (int32_t result = commitHeap(size)) {
    HeapManager::destroy();
    return result;
  }
  // For size 100 the marker lands at 80, which is also the first block's size; the smallest size,
  // 32, leaves one block of 16.
  const uint32_t end = (size - 16) & ~(alignment - 1);
  firstBlock_ = blockAt(0);
  endMarker_ = blockAt(end);
  // Marked in use so that free does not merge the last block past the end.
  endMarker_->sizeWord = inUseBit;
  endMarker_->previous = 0;
  firstBlock_->sizeWord = end;
  firstBlock_->previous = noBlock;
  std::memset(base_ + freeTagSize, 0xFF, end - freeTagSize);
  freeHead_ = nullptr;
  relink(firstBlock_);
  poison(base_ + freeTagSize, end - freeTagSize);
  poison(base_ + end + tagSize, committedSize_ - end - tagSize);
  sizeAsked_ = size;
  heapState_ = 0;
  lastError_ = 0;
  return 0;
}

void UserHeap::destroy() {
  // Poisoned shadow must not outlive the range: the addresses may be mapped again.
  if (base_ && committedSize_)
    unpoison(base_, committedSize_);
  HeapManager::destroy();
  firstBlock_ = nullptr;
  endMarker_ = nullptr;
  freeHead_ = nullptr;
  sizeAsked_ = 0;
  heapState_ = 0;
  lastError_ = 0;
  std::free(name_);
  name_ = nullptr;
}

void* UserHeap::fail(int32_t code) {
  lastError_ = code;
  return nullptr;
}

void* UserHeap::malloc(uint32_t size) {
  if (size == 0)
    return fail(heapZeroRequest);
  // The tag plus the request, rounded so that every block and every caller's pointer
  // stays 8-aligned.
  uint32_t need = (size + tagSize + alignment - 1) & ~(alignment - 1);
  if (need < minimumBlock)
    need = minimumBlock;
  // A request near 4 GB wraps: 0xFFFFFFFC rounds to 8, is raised to 16 and ends up below size.
  if (need < size)
    return fail(heapSizeOverflow);
  if (!freeHead_)
    return fail(heapNoFreeList);

  HeapBlock* block = freeHead_;
  // Sizes ascend from the head, so the first block that is large enough is also the smallest that
  // is; coming back to the head means there is none.
  while (sizeOf(block) < need) {
    block = nextFree(block);
    if (block == freeHead_)
      return fail(heapNoFreeBlock);
  }

  const uint32_t have = sizeOf(block);
  HeapBlock* given;
  // A remainder of 0 or 8 bytes could not hold a free tag, so the caller gets the whole block: a
  // request needing 32 takes all of a 40-byte block.
  if (have - need < minimumBlock) {
    unlinkFree(block);
    block->sizeWord = have | inUseBit;
    given = block;
  } else {
    // The caller gets the upper end; the free block keeps its place in the chain.
    const uint32_t rest = have - need;
    // Splitting a block of 80 at offset 0 for a need of 32 leaves 48 free, puts the new tag at 48
    // and the memory at 56, and makes the tag at 80 point back to 48.
    block->sizeWord = rest;
    given = blockAt(offsetOf(block) + rest);
    unpoison(given, tagSize);
    given->sizeWord = need | inUseBit;
    given->previous = offsetOf(block);
    blockAt(offsetOf(given) + need)->previous = offsetOf(given);
    reposition(block);
  }

  uint8_t* memory = reinterpret_cast<uint8_t*>(given) + tagSize;
  poison(memory, sizeOf(given) - tagSize);
  unpoison(memory, size);
  lastError_ = 0;
  return memory;
}

// The block whose memory starts at pointer, when pointer is the memory of a block in use
// of this heap's chain; null otherwise. Nothing is read before it is known to be a tag
// inside the laid-out range.
UserHeap::HeapBlock* UserHeap::checkedBlock(const uint8_t* pointer) const {
  const uintptr_t distance =
      reinterpret_cast<uintptr_t>(pointer) - reinterpret_cast<uintptr_t>(base_);
  const uint32_t end = offsetOf(endMarker_);
  if (distance < tagSize || distance % alignment != 0 || distance - tagSize >= end)
    return nullptr;
  const uint32_t offset = static_cast<uint32_t>(distance - tagSize);
  if (!readable(offset, tagSize))
    return nullptr;
  HeapBlock* block = blockAt(offset);
  if (!(block->sizeWord & inUseBit))
    return nullptr;
  const uint32_t size = sizeOf(block);
  // Bounding the size by the marker keeps the next tag inside the range, so the neighbour above
  // can be read and must point back here.
  if (size < minimumBlock || size % alignment != 0 || size > end - offset)
    return nullptr;
  if (!readable(offset + size, tagSize) || blockAt(offset + size)->previous != offset)
    return nullptr;
  const uint32_t previous = block->previous;
  if (previous == noBlock)
    return offset == 0 ? block : nullptr;
  if (previous >= offset || previous % alignment != 0 || !readable(previous, tagSize))
    return nullptr;
  // The block below must end exactly here; the sum is 64-bit so that a damaged size cannot wrap
  // into a match.
  if (uint64_t{previous} + sizeOf(blockAt(previous)) != offset)
    return nullptr;
  return block;
}

int32_t UserHeap::free(void* pointer) {
  if (!pointer || !firstBlock_ || !owns(pointer))
    return 0;
  HeapBlock* block = checkedBlock(static_cast<const uint8_t*>(pointer));
  if (!block) {
    // A rejected pointer may mean damaged tags, so the chain is checked without listing it; if it
    // is intact, the call is just ignored.
    walkHeap(false, false);
    return 0;
  }
  const uint32_t offset = offsetOf(block);
  uint32_t size = sizeOf(block);
  unpoison(block, freeTagSize);

  HeapBlock* above = blockAt(offset + size);
  // The block above leaves the ring before its size is absorbed, and the tag beyond it then points
  // back to the merged block.
  if (!(above->sizeWord & inUseBit)) {
    unlinkFree(above);
    size += sizeOf(above);
    block->sizeWord = size | inUseBit;
    blockAt(offset + size)->previous = offset;
  }

  // The block below is already in the ring, so it grows in place and moves by size. With 32 free
  // below, 16 being freed and 48 free above, size is 64 here and the lower block grows to 96.
  if (block->previous != noBlock && !(blockAt(block->previous)->sizeWord & inUseBit)) {
    HeapBlock* below = blockAt(block->previous);
    below->sizeWord = sizeOf(below) + size;
    blockAt(offset + size)->previous = block->previous;
    reposition(below);
    poison(block, size);
  } else {
    // The size word must be final before relink, which sorts by it.
    block->sizeWord = size;
    relink(block);
    poison(reinterpret_cast<uint8_t*>(block) + freeTagSize, size - freeTagSize);
  }
  return 1;
}

// Leaves freeHead_ alone: the place in front of the head is also the end of the ring, so the
// caller decides whether the block is the new smallest or the new largest.
void UserHeap::insertBefore(HeapBlock* block, HeapBlock* at) {
  HeapBlock* before = previousFree(at);
  block->previousFree = offsetOf(before);
  block->nextFree = offsetOf(at);
  before->nextFree = offsetOf(block);
  at->previousFree = offsetOf(block);
}

void UserHeap::unlinkFree(HeapBlock* block) {
  if (nextFree(block) == block) {
    freeHead_ = nullptr;
    return;
  }
  HeapBlock* before = previousFree(block);
  HeapBlock* after = nextFree(block);
  before->nextFree = offsetOf(after);
  after->previousFree = offsetOf(before);
  if (freeHead_ == block)
    freeHead_ = after;
}

void UserHeap::relink(HeapBlock* block) {
  if (!freeHead_) {
    block->previousFree = block->nextFree = offsetOf(block);
    freeHead_ = block;
    return;
  }
  const uint32_t size = sizeOf(block);
  if (size < sizeOf(freeHead_)) {
    insertBefore(block, freeHead_);
    freeHead_ = block;
    return;
  }
  HeapBlock* at = nextFree(freeHead_);
  // Among 16, 48 and 96, a block of 64 stops at 96; one larger than those comes back to the head
  // and goes in as the last.
  while (at != freeHead_ && size > sizeOf(at))
    at = nextFree(at);
  insertBefore(block, at);
}

// Moves a free block whose size changed to its place in the size order.
void UserHeap::reposition(HeapBlock* block) {
  HeapBlock* next = nextFree(block);
  if (next == block)
    return;
  const uint32_t size = sizeOf(block);
  // With two blocks the links are right either way, and the choice of head alone sets the size
  // order.
  if (nextFree(next) == block) {
    if (size < sizeOf(next))
      freeHead_ = block;
    else if (sizeOf(next) < size)
      freeHead_ = next;
    return;
  }
  HeapBlock* previous = previousFree(block);
  // The ring wraps from largest to smallest, so the last block has no upper limit and the head no
  // lower one.
  const bool fitsAbove = size <= sizeOf(next) || next == freeHead_;
  const bool fitsBelow = size >= sizeOf(previous) || block == freeHead_;
  if (fitsAbove && fitsBelow)
    return;

  unlinkFree(block);
  if (!fitsAbove) {
    HeapBlock* at = next;
    while (sizeOf(at) < size) {
      at = nextFree(at);
      if (at == freeHead_)
        break;
    }
    insertBefore(block, at);
  } else {
    // Walks down to the first block no larger than this one; reaching the head without one makes
    // this block the smallest, and the head moves to it below.
    HeapBlock* at = previous;
    for (;;) {
      if (sizeOf(at) <= size) {
        insertBefore(block, nextFree(at));
        break;
      }
      if (at == freeHead_) {
        insertBefore(block, freeHead_);
        break;
      }
      at = previousFree(at);
    }
  }
  if (size < sizeOf(freeHead_))
    freeHead_ = block;
}

uint32_t UserHeap::totalCoreLeft() {
  if (heapState_ != 0 || !freeHead_)
    return 0;
  uint32_t total = 0;
  uint32_t count = 0;
  const HeapBlock* block = freeHead_;
  do {
    // Gives up at the 10000th free block, which also ends the walk on a ring that does not close.
    if (++count >= totalCoreLeftLimit)
      return 0;
    total += sizeOf(block) - tagSize;
    block = nextFree(block);
  } while (block != freeHead_);
  return total;
}

uint32_t UserHeap::coreLeft() {
  if (heapState_ != 0 || !freeHead_)
    return 0;
  // The head's predecessor is the largest block. Its size less the tag is the largest request that
  // fits: a block of 80 serves 72 bytes.
  return sizeOf(previousFree(freeHead_)) - tagSize;
}

bool UserHeap::freeLinkValid(uint32_t offset) const {
  // Tested before a link is followed, so that a damaged one is not dereferenced.
  return offset < offsetOf(endMarker_) && offset % alignment == 0 && readable(offset, freeTagSize);
}

void UserHeap::walkHeap(bool list, bool freeOnly) {
  if (!firstBlock_ || heapState_ != 0)
    return;
  const uint32_t end = offsetOf(endMarker_);
  uint32_t offset = 0;
  uint32_t previous = noBlock;
  for (;;) {
    if (!readable(offset, tagSize))
      return reportCheckFailed();
    const HeapBlock* block = blockAt(offset);
    if (block->previous != previous)
      return reportCheckFailed();
    if (offset == end) {
      if (block->sizeWord != inUseBit)
        return reportCheckFailed();
      return;
    }
    const uint32_t size = sizeOf(block);
    // A size of at least 16 keeps the walk moving, and the upper bound lets it land on the marker
    // without passing it.
    if (size < minimumBlock || size % alignment != 0 || size > end - offset)
      return reportCheckFailed();
    const bool inUse = block->sizeWord & inUseBit;
    if (!inUse) {
      if (!freeLinkValid(block->previousFree) || !freeLinkValid(block->nextFree))
        return reportCheckFailed();
      if (previousFree(block)->nextFree != offset || nextFree(block)->previousFree != offset)
        return reportCheckFailed();
    }
    if (list && listSink && (!freeOnly || !inUse)) {
      char line[96];
      std::snprintf(line, sizeof line, "%s block at DS:%08" PRIXPTR ", size = %u \n",
                    inUse ? "Allocated" : "Free", reinterpret_cast<uintptr_t>(block), size);
      listSink(line);
    }
    previous = offset;
    offset += size;
  }
}

void UserHeap::reportCheckFailed() {
  // From here on totalCoreLeft and coreLeft answer 0 and walkHeap returns at once, until init or
  // destroy resets the state.
  heapState_ = heapCheckFailed;
  if (!ErrorHandler)
    return;
  const std::string text = std::string("Heap check failed.\n") + " " + (name_ ? name_ : "") + "\n";
  ErrorHandler(static_cast<uint32_t>(heapCheckFailed), text.c_str(), nullptr);
}
