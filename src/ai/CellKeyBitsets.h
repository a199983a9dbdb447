#pragma once
// A short run of keys, each holding a set of ids as a bitset (a summary word marks the id words
// in use): a push sets two bits, a pop takes the lowest key's lowest id with two bit scans. The
// cell open list keeps its keys below the bucket run here; the heap it replaced handed out equal
// keys lowest id first, and so does this, so searches expand cells in the same order.
//
// A set holds an id once: an id pushed twice under one key comes out once (the push says it
// was there). The cell search lowers a cell's key whenever it queues it again, so it never
// repeats a pair.

#include <cstddef>
#include <cstdint>
#include <vector>

class CellKeyBitsets {
public:
  // Room for ids 0 .. idCount - 1 under up to keyCount keys, or for nothing (capacity() 0)
  // when the ids need more than one summary word per key.
  void shape(int32_t idCount, int32_t keyCount);
  // The keys held become low .. low + capacity() - 1; the run must be empty.
  void anchor(int32_t low) { lowKey = low; }
  int32_t capacity() const { return keys; }
  int32_t low() const { return lowKey; }
  bool empty() const { return count == 0; }
  // Forgets every entry left.
  void clear();

  // key within low .. low + capacity() - 1, id within the shape's count. False when the pair
  // was already held (nothing changes).
  bool push(int32_t key, int32_t id) {
    const auto k = static_cast<size_t>(key - lowKey);
    const auto word = static_cast<uint32_t>(id) >> 6;
    uint64_t& set = bits[k * wordsPerKey + word];
    const uint64_t bit = uint64_t{1} << (id & 63);
    if ((set & bit) != 0)
      return false;
    set |= bit;
    summary[k] |= uint64_t{1} << word;
    if (static_cast<int32_t>(k) < cursor)
      cursor = static_cast<int32_t>(k);
    if (static_cast<int32_t>(k) > highest)
      highest = static_cast<int32_t>(k);
    ++count;
    return true;
  }

  // The lowest key's lowest id, left in place; the run must not be empty.
  void peek(int32_t& key, int32_t& id) {
    size_t word = 0;
    lowest(key, id, word);
  }

  // The lowest key's lowest id; the run must not be empty.
  void pop(int32_t& key, int32_t& id) {
    size_t word = 0;
    lowest(key, id, word);
    uint64_t& set = bits[word];
    set &= set - 1;
    if (set == 0)
      summary[static_cast<size_t>(cursor)] &= ~(uint64_t{1} << (word % wordsPerKey));
    --count;
  }

private:
  // The lowest key's lowest id and the index of its word in `bits`; moves the cursor to it.
  void lowest(int32_t& key, int32_t& id, size_t& word) {
    auto k = static_cast<size_t>(cursor);
    while (summary[k] == 0)
      ++k;
    cursor = static_cast<int32_t>(k);
    const auto inKey = static_cast<size_t>(__builtin_ctzll(summary[k]));
    word = k * wordsPerKey + inKey;
    key = lowKey + static_cast<int32_t>(k);
    id = static_cast<int32_t>(inKey << 6 | static_cast<size_t>(__builtin_ctzll(bits[word])));
  }

  std::vector<uint64_t> bits;    // by key, then id word
  std::vector<uint64_t> summary; // by key: its id words that are not zero
  size_t wordsPerKey = 0;
  int32_t keys = 0;
  int32_t lowKey = 0;
  int32_t cursor = 0;   // no key below it holds an id
  int32_t highest = -1; // the highest key used since the last clear
  int32_t count = 0;
};
