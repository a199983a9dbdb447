#pragma once
// A fixed number of (value, id) pairs sorted by value. Callers clear it for the order they
// want, write the values and ids of the first pairs, sort and read the ids in order. Sorting
// is stable (equal values keep their places), so a run replays the same on every machine.

#include <cstdint>

struct SortPair {
  float value;
  int32_t id;
};

class SortList {
public:
  SortList() = default;
  SortList(const SortList&) = delete;
  SortList& operator=(const SortList&) = delete;
  ~SortList() { destroy(); }

  // Room for n pairs: 0, or 1 when the memory was refused (after the failure report).
  int32_t init(int32_t n);
  // Ids to their indexes, values to the extreme that sorts last: -3.4e38 descending, else
  // +3.4e38 (the float nearest 3.4e38, not the largest float).
  void clear(int32_t descending);
  void sort(int32_t descending);
  void destroy();

  SortPair* pairs = nullptr;
  int32_t count = 0;
};
