#pragma once
// The cell search's open list. Keys are small integers that mostly rise by a few steps at a
// time, so a run of buckets indexed by key beats a binary heap: push and pop are a few array
// writes. The cell search's heuristic is not consistent (cost-1 diagonals, jumps), so a key may
// arrive below the lowest one queued. Keys just below the bucket run wait in bitsets by key (the
// cheap roads' diagonals send most of a search there), keys further out in two small heaps, one
// below and one above. Below the run, equal keys come out lowest id first. A lowered key is
// pushed again; the caller drops stale entries when they come out (the entry's key no longer
// matches the cell's).

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "ai/CellKeyBitsets.h"

class CellOpenList {
public:
  // Empties the list for a search over ids 0 .. idCount - 1 (ids past it are queued only in
  // the bucket run and the heaps, slower).
  void reset(int32_t idCount);

  // Inlined into each of the search's neighbour steps: a call costs about as much as the push.
  // Before the first push the run lies far above every key, so that push too goes outside and
  // places it: the common push tests one range.
  __attribute__((always_inline)) void push(int32_t key, int32_t id) {
    const int64_t offset = static_cast<int64_t>(key) - base;
    if (static_cast<uint64_t>(offset) >= static_cast<uint64_t>(bucketCount)) {
      pushOutside(key, id);
      return;
    }
    const auto k = static_cast<int32_t>(offset);
    if (used == capacity)
      grow();
    Link& entry = entries[static_cast<size_t>(used)];
    entry.next = head[static_cast<size_t>(k)];
    entry.id = id;
    head[static_cast<size_t>(k)] = used++;
    // Both seldom move: a branch each costs less than always writing them.
    if (k > highest)
      highest = k;
    if (k < cursor)
      cursor = k;
  }

  // The entry with the smallest key; false when the list is empty.
  bool pop(int32_t& key, int32_t& id) {
    if (underRun != 0)
      return popFrom(key, id);
    // The cursor's bucket holds an entry, or one up to the highest does, or none is left.
    int32_t k = cursor;
    while (head[static_cast<size_t>(k)] < 0)
      if (++k > highest)
        return popFrom(key, id);
    cursor = k;
    const Link& entry = entries[static_cast<size_t>(head[static_cast<size_t>(k)])];
    head[static_cast<size_t>(k)] = entry.next;
    key = static_cast<int32_t>(base) + k;
    id = entry.id;
    return true;
  }

private:
  using Entry = std::pair<int32_t, int32_t>; // key, id
  static constexpr int32_t bucketCount = 2048;
  // Keys this far below the bucket run wait in the bitsets.
  static constexpr int32_t lowerKeyCount = 128;
  static constexpr int64_t unplaced = int64_t{1} << 40;

  void pushOutside(int32_t key, int32_t id);
  // The entry comes back through a copy, so the caller's key and id need no address and stay
  // in registers.
  bool popFrom(int32_t& key, int32_t& id) {
    Entry entry;
    if (!popOutside(entry))
      return false;
    key = entry.first;
    id = entry.second;
    return true;
  }
  bool popOutside(Entry& out);
  static void heapPush(std::vector<Entry>& heap, Entry entry);
  static Entry heapPop(std::vector<Entry>& heap);
  // Moves the bucket run up to the lowest key waiting above it.
  void rebase();
  // Room for more entries.
  void grow();

  // An entry of a bucket's stack: the one pushed before it (-1 none) and its id, side by side
  // so a pop reads one place.
  struct Link {
    int32_t next;
    int32_t id;
  };
  // Bucket k holds keys base + k as a stack of entries.
  std::vector<int32_t> head = std::vector<int32_t>(bucketCount, -1);
  // The entries pushed since the last reset or rebase are the first used; the vector only
  // grows, so a push costs no size bookkeeping beyond the count.
  std::vector<Link> entries;
  int32_t used = 0;
  int32_t capacity = 0; // entries' size
  // Far above every key until the first push places the run.
  int64_t base = unplaced;
  int32_t cursor = 0;       // no bucket below it holds an entry
  int32_t underRun = 0;     // entries below the run (bitsets and heap), one test for the pop
  int32_t highest = -1;     // the highest bucket used since the last reset or rebase
  CellKeyBitsets lower;     // keys base - lowerKeyCount .. base - 1
  std::vector<Entry> below; // keys under those, min-heap
  std::vector<Entry> above; // keys at base + bucketCount and over, min-heap
  // Ids the bitsets can hold: below 0 or from here up they go to the heap.
  int32_t idLimit = 0;
};
