#include "ai/CellOpenList.h"

#include <algorithm>
#include <functional>

void CellOpenList::reset(int32_t idCount) {
  for (int32_t k = 0; k <= highest; ++k)
    head[static_cast<size_t>(k)] = -1;
  highest = -1;
  used = 0;
  if (entries.size() < static_cast<size_t>(idCount))
    entries.resize(static_cast<size_t>(idCount));
  base = cursor = 0;
  inBuckets = 0;
  below.clear();
  above.clear();
  underRun = 0;
  lower.shape(idCount, lowerKeyCount);
  idLimit = lower.capacity() > 0 ? idCount : 0;
  started = false;
}

void CellOpenList::grow() { entries.resize(std::max<size_t>(64, 2 * entries.size())); }

void CellOpenList::heapPush(std::vector<Entry>& heap, Entry entry) {
  heap.push_back(entry);
  std::push_heap(heap.begin(), heap.end(), std::greater<>());
}

CellOpenList::Entry CellOpenList::heapPop(std::vector<Entry>& heap) {
  std::pop_heap(heap.begin(), heap.end(), std::greater<>());
  const Entry entry = heap.back();
  heap.pop_back();
  return entry;
}

void CellOpenList::pushOutside(int32_t key, int32_t id) {
  if (!started) {
    // The first key places the bucket run.
    base = cursor = key;
    lower.anchor(base - lower.capacity());
    started = true;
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

void CellOpenList::rebase() {
  for (int32_t k = 0; k <= highest; ++k)
    head[static_cast<size_t>(k)] = -1;
  highest = -1;
  used = 0;
  base = cursor = above.front().first;
  lower.anchor(base - lower.capacity());
  while (!above.empty() && static_cast<int64_t>(above.front().first) - base < bucketCount) {
    const Entry entry = heapPop(above);
    push(entry.first, entry.second);
  }
}

bool CellOpenList::popOutside(int32_t& key, int32_t& id) {
  // Keys below the bucket run come first, lowest first. The heap's are below the bitsets'
  // but for ids the bitsets have no room for.
  int32_t lowerKey = 0, lowerId = 0;
  if (!lower.empty())
    lower.peek(lowerKey, lowerId);
  if (!below.empty() && (lower.empty() || below.front() < Entry{lowerKey, lowerId})) {
    const Entry entry = heapPop(below);
    --underRun;
    key = entry.first;
    id = entry.second;
    return true;
  }
  if (!lower.empty()) {
    lower.pop(key, id);
    --underRun;
    return true;
  }
  if (above.empty())
    return false;
  rebase();
  return pop(key, id);
}
