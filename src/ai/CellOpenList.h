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
  __attribute__((always_inline)) void push(int32_t key, int32_t id) {
    const int64_t offset = static_cast<int64_t>(key) - base;
    if (!started || offset < 0 || offset >= bucketCount) {
      pushOutside(key, id);
      return;
    }
    const auto k = static_cast<size_t>(offset);
    if (used == static_cast<int32_t>(entries.size()))
      grow();
    entries[static_cast<size_t>(used)] = {head[k], id};
    head[k] = used++;
    if (static_cast<int32_t>(k) > highest)
      highest = static_cast<int32_t>(k);
    if (key < cursor)
      cursor = key;
    ++inBuckets;
  }

  // The entry with the smallest key; false when the list is empty.
  bool pop(int32_t& key, int32_t& id) {
    if (underRun != 0 || inBuckets == 0)
      return popOutside(key, id);
    auto k = static_cast<size_t>(cursor - base);
    while (head[k] < 0)
      ++k;
    cursor = base + static_cast<int32_t>(k);
    const Link& entry = entries[static_cast<size_t>(head[k])];
    head[k] = entry.next;
    --inBuckets;
    key = cursor;
    id = entry.id;
    return true;
  }

private:
  using Entry = std::pair<int32_t, int32_t>; // key, id
  static constexpr int32_t bucketCount = 2048;
  // Keys this far below the bucket run wait in the bitsets.
  static constexpr int32_t lowerKeyCount = 128;

  void pushOutside(int32_t key, int32_t id);
  bool popOutside(int32_t& key, int32_t& id);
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
  int32_t base = 0;
  int32_t cursor = 0;       // no bucket below it holds an entry
  int32_t inBuckets = 0;    // entries in the buckets
  int32_t underRun = 0;     // entries below them (bitsets and heap), one test for the pop
  int32_t highest = -1;     // the highest bucket used since the last reset or rebase
  CellKeyBitsets lower;     // keys base - lowerKeyCount .. base - 1
  std::vector<Entry> below; // keys under those, min-heap
  std::vector<Entry> above; // keys at base + bucketCount and over, min-heap
  bool started = false;
  // Ids the bitsets can hold: below 0 or from here up they go to the heap.
  int32_t idLimit = 0;
};
