/*
 * A single heap block holds the pairs: init replaces any earlier block, clear fills it with
 * sentinels and sort orders it in place. The caller writes pairs directly between clear and sort.
 */
#include "world/SortList.h"

#include <algorithm>
#include <bit>

#include "core/Failure.h"
#include "core/Heaps.h"

int32_t SortList::init(int32_t n) {
  destroy();
  // A negative n counts as zero, and the extra pair below keeps the request above zero bytes even
  // then.
  count = n > 0 ? n : 0;
  pairs = static_cast<SortPair*>(systemMalloc(sizeof(SortPair) * static_cast<size_t>(count + 1)));
  if (pairs == nullptr) {
    Fatal(0, " Unable to init sortList ");
    return 1;
  }
  return 0;
}

void SortList::clear(int32_t descending) {
  // Pairs the caller leaves unwritten sort behind ordinary values, so both calls need the same
  // direction.
  const float last = std::bit_cast<float>(descending != 0 ? 0xFF7FC99Eu : 0x7F7FC99Eu);
  for (int32_t i = 0; i < count; ++i)
    pairs[i] = SortPair{last, i};
}

void SortList::sort(int32_t descending) {
  if (pairs == nullptr)
    return;
  if (descending != 0)
    std::stable_sort(pairs, pairs + count,
                     [](const SortPair& a, const SortPair& b) { return a.value > b.value; });
  else
    std::stable_sort(pairs, pairs + count,
                     [](const SortPair& a, const SortPair& b) { return a.value < b.value; });
}

void SortList::destroy() {
  systemFree(pairs);
  pairs = nullptr;
}
