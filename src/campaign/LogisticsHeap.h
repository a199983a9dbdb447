#pragma once
// Every object of the logistics phase (lists, records, texts) lives on the one named heap
// "logistics" that the logistics controller makes at its start and releases whole at its end,
// so nothing of the phase survives into a mission. Records take their memory from it through
// LogHeapObject's operator new.

#include <cstddef>
#include <cstdint>

class UserHeap;

// Makes the heap of `size` bytes (the setting LogisticsHeapSize); false when it cannot.
bool createLogisticsHeap(uint32_t size);
// Releases the heap and all it holds. Nothing when none exists.
void destroyLogisticsHeap();
// The heap while it exists, else null.
UserHeap* logisticsHeap();

// Blocks of the heap: null without a heap or room. logFree(null) does nothing.
void* logMalloc(size_t size);
void logFree(void* block);
// A copy of at most `limit` characters of `text` (terminated) on the heap; null when it cannot
// be made.
char* logCopyText(const char* text, size_t limit);

// The base of every record of the phase: its memory comes from the logistics heap (a null
// answer when the heap has no room; callers check).
struct LogHeapObject {
  static void* operator new(size_t size) noexcept { return logMalloc(size); }
  static void operator delete(void* block) noexcept { logFree(block); }
};
