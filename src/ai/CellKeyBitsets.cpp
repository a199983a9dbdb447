/*
 * Sizes and empties the bitset table that the header's push and pop work on. A search with the
 * same shape as the last keeps the storage and pays only for clearing leftovers.
 */
#include "ai/CellKeyBitsets.h"

#include <algorithm>

void CellKeyBitsets::shape(int32_t idCount, int32_t keyCount) {
  // Rounds up: 64 ids need one word, 65 need two. A summary word marks at most 64 words, so beyond
  // 4096 ids no keys are held.
  const size_t words = (static_cast<size_t>(std::max(idCount, 1)) + 63) / 64;
  const int32_t wanted = words <= 64 ? keyCount : 0;
  if (words == wordsPerKey && wanted == keys) {
    clear();
    return;
  }
  wordsPerKey = words;
  keys = wanted;
  bits.assign(static_cast<size_t>(keys) * wordsPerKey, 0);
  summary.assign(static_cast<size_t>(keys), 0);
  cursor = keys;
  highest = -1;
  count = 0;
}

void CellKeyBitsets::clear() {
  // Pops clear what they take: only the keys used can hold what is left.
  for (int32_t k = 0; k <= highest; ++k) {
    uint64_t& used = summary[static_cast<size_t>(k)];
    for (; used != 0; used &= used - 1)
      bits[static_cast<size_t>(k) * wordsPerKey + static_cast<size_t>(__builtin_ctzll(used))] = 0;
  }
  cursor = keys;
  highest = -1;
  count = 0;
}
