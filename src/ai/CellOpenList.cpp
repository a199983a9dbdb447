/*
 * Handles the rarer paths of the open list: resetting, growing, and keys outside the bucket run.
 * Such keys wait in the bitsets or the lower heap, which are emptied first, or in the upper heap,
 * which refills the buckets once all else is used up.
 */
#include "ai/CellOpenList.h"

#include <algorithm>
#include <functional>

void CellOpenList::reset(int32_t idCount) {
  // Buckets above the highest used are still -1, so a short search costs a short reset.
  for (int32_t k = 0; k <= highest; ++k)
    head[static_cast<size_t>(k)] = -1;
  highest = -1;
  used = 0;
  if (entries.size() < static_cast<size_t>(idCount))
    entries.resize(static_cast<size_t>(idCount));
  capacity = static_cast<int32_t>(entries.size());
  base = unplaced;
  cursor = 0;
  below.clear();
  above.clear();
  underRun = 0;
  lower.shape(idCount, lowerKeyCount);
  // When the bitsets have no room for this many ids the limit is 0, and every key below the run
  // goes to the heap.
  idLimit = lower.capacity() > 0 ? idCount : 0;
}

void CellOpenList::grow() {
  entries.resize(std::max<size_t>(64, 2 * entries.size()));
  capacity = static_cast<int32_t>(entries.size());
}

void CellOpenList::heapPush(std::vector<Entry>& heap, Entry entry) {
  heap.push_back(entry);
  // With greater the smallest pair is at the front: lowest key first, then lowest id.
  std::push_heap(heap.begin(), heap.end(), std::greater<>());
}

CellOpenList::Entry CellOpenList::heapPop(std::vector<Entry>& heap) {
  std::pop_heap(heap.begin(), heap.end(), std::greater<>());
  const Entry entry = heap.back();
  heap.pop_back();
  return entry;
}

void CellOpenList::pushOutside(int32_t key, int32_t id) {
  if (base == unplaced) {
    // The first key places the bucket run.
    base = key;
    cursor = 0;
    // With 128 bitset keys, a first key of 1000 gives the bitsets 872 to 999 and the buckets 1000
    // to 3047.
    lower.anchor(key - lower.capacity());
    // The offset is now 0, so this push lands in a bucket and does not return here.
    push(key, id);
  } else if (key < base && key >= lower.low() && id >= 0 && id < idLimit) {
    // Every entry below the run must come out once for the count to reach 0 again.
    if (lower.push(key, id))
      ++underRun;
  } else if (key < base) {
    heapPush(below, {key, id});
    ++underRun;
  } else {
    heapPush(above, {key, id});
  }
}

// Runs only when the buckets and everything below them are empty and `above` is not, so restarting
// the entry storage at 0 loses nothing.
void CellOpenList::rebase() {
  for (int32_t k = 0; k <= highest; ++k)
    head[static_cast<size_t>(k)] = -1;
  highest = -1;
  used = 0;
  base = above.front().first;
  cursor = 0;
  lower.anchor(above.front().first - lower.capacity());
  // For a base of 5000, keys up to 7047 move into the buckets. The 64-bit difference cannot
  // overflow.
  while (!above.empty() && static_cast<int64_t>(above.front().first) - base < bucketCount) {
    const Entry entry = heapPop(above);
    push(entry.first, entry.second);
  }
}

bool CellOpenList::popOutside(Entry& out) {
  // Keys below the bucket run come first, lowest first. The heap's are below the bitsets'
  // but for ids the bitsets have no room for.
  int32_t lowerKey = 0, lowerId = 0;
  if (!lower.empty())
    lower.peek(lowerKey, lowerId);
  if (!below.empty() && (lower.empty() || below.front() < Entry{lowerKey, lowerId})) {
    out = heapPop(below);
    --underRun;
    return true;
  }
  if (!lower.empty()) {
    lower.pop(out.first, out.second);
    --underRun;
    return true;
  }
  if (above.empty())
    return false;
  rebase();
  // The lowest key now sits in bucket 0, so this pop succeeds without coming back here.
  return pop(out.first, out.second);
}
