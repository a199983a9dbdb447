/*
 * Lays out the per-window vertex and quad arrays in one range of memory and ties each quad to its
 * four corner vertices.
 */
#include "render/TerrainLists.h"

#include <new>

template <typename Record> int32_t WindowArrays<Record>::init(int32_t windows, int32_t perWindow) {
  if (table != nullptr)
    return 0;
  // Rounding the address table up to 16 bytes keeps the records behind it aligned: three 8-byte
  // pointers take 24 bytes, so the records start at byte 32.
  const uint64_t tableBytes = (static_cast<uint64_t>(windows) * sizeof(Record*) + 15) & ~15ull;
  const uint64_t bytes = tableBytes + static_cast<uint64_t>(windows) *
                                          static_cast<uint64_t>(perWindow) * sizeof(Record);
  if (windows <= 0 || perWindow <= 0 || bytes > 0x7FFFFFFFu)
    return heapSizeOverflow;
  int32_t result = createHeap(static_cast<uint32_t>(bytes));
  if (result == 0)
    result = commitHeap(static_cast<uint32_t>(bytes));
  if (result != 0)
    return result;
  uint8_t* base = getHeapPtr();
  table = reinterpret_cast<Record**>(base);
  Record* records = reinterpret_cast<Record*>(base + tableBytes);
  for (int64_t i = 0; i < static_cast<int64_t>(windows) * perWindow; ++i)
    new (records + i) Record();
  for (int32_t w = 0; w < windows; ++w)
    table[w] = records + static_cast<int64_t>(w) * perWindow;
  windowCount = windows;
  perWindow_ = perWindow;
  return 0;
}

// The body of init is in this file, so a further record type needs its own line here before other
// files can link with it.
template class WindowArrays<Vertex>;
template class WindowArrays<TerrainBlock>;

int32_t TerrainBlock::init(Vertex* nw, Vertex* ne, Vertex* se, Vertex* sw) {
  northWest = nw;
  northEast = ne;
  southEast = se;
  southWest = sw;
  return 0;
}

bool TerrainBlock::allOffScreen() const {
  return northWest->offScreen && northEast->offScreen && southEast->offScreen &&
         southWest->offScreen;
}
