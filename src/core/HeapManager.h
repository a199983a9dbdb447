#pragma once
// One range of virtual address space: reserved as a whole, committed in steps from its
// start, and given back as a whole. Bare managers hold address ranges used directly (flag
// maps, map blocks); UserHeap runs an allocator inside one.

#include <cstdint>

inline constexpr int32_t heapNoFreeBlock =
    static_cast<int32_t>(0xBADD0001u); // also: nothing left to commit
inline constexpr int32_t heapZeroRequest = static_cast<int32_t>(0xBADD0002u);
inline constexpr int32_t heapSizeOverflow = static_cast<int32_t>(0xBADD0003u);
inline constexpr int32_t heapNoFreeList = static_cast<int32_t>(0xBADD0004u);
inline constexpr int32_t heapCheckFailed = static_cast<int32_t>(0xBADD0005u);
inline constexpr int32_t heapTooSmall = static_cast<int32_t>(0xBADD0006u);
inline constexpr int32_t heapCommitTooLarge = static_cast<int32_t>(0xBADD0007u);
inline constexpr int32_t heapCommitRefused = static_cast<int32_t>(0xBADD0008u);
inline constexpr int32_t heapReserveRefused = static_cast<int32_t>(0xBADD0009u);
inline constexpr int32_t heapTooLarge = static_cast<int32_t>(0xBADD000Au);

class HeapManager {
public:
  HeapManager();
  virtual ~HeapManager();

  HeapManager(const HeapManager&) = delete;
  HeapManager& operator=(const HeapManager&) = delete;

  // Forgets the range without giving it back; only for a manager that holds none.
  void init();

  // Reserves size bytes of address space. 0, or heapReserveRefused.
  int32_t createHeap(uint32_t size);

  // Commits the next size bytes after what is already committed (0: all that is left).
  // 0, heapCommitTooLarge, heapNoFreeBlock when nothing is left, or heapCommitRefused
  // after reporting the system's error through ErrorHandler.
  int32_t commitHeap(uint32_t size = 0);

  // Decommits and releases the range and clears the fields.
  void destroy();

  // The base address once the range is reserved and committed; null otherwise.
  uint8_t* getHeapPtr();

  // False for a bare manager, true for a UserHeap.
  virtual bool heapType();

  uint32_t reservedSize() const { return reservedSize_; }
  uint32_t committedSize() const { return committedSize_; }

  // Writes a map of the process's address space to path, created anew; nothing when the
  // file cannot be created.
  static void MemoryDump(const char* path = "memdump.txt");

protected:
  uint8_t* base_ = nullptr;
  int32_t reserved_ = 0;
  uint32_t reservedSize_ = 0;
  uint32_t committedSize_ = 0; // whole pages
};
