// A tile set of arbitrary bytes: the input holds the ".pak" file, the "90.pak" file and the
// preload list, each as a 4-byte little-endian length and its bytes (a length running past
// the input takes what is left; files the input does not reach are absent). The cache is
// made on a small heap, preloads, and every tile is looked up and drawn as a terrain tile
// and, when it is one, as a fast shape into a guarded pane.

#include <cstdint>
#include <cstdio>

#include "../draw/DrawFuzzGuard.h"
#include "TerrainFuzzWorld.h"
#include "draw/BlitTile.h"
#include "draw/FastShape.h"
#include "render/RenderHooks.h"
#include "render/TerrainTiles.h"

namespace {

int32_t fuzzTurn = 0;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  terrain_fuzz::makeWorld();
  renderHooks.turn = [] { return fuzzTurn; };
  const char* names[] = {"z.pak", "z90.pak", "z.pre"};
  size_t at = 0;
  for (const char* name : names) {
    std::remove((terrain_fuzz::folder() + name).c_str());
    if (at + 4 > size)
      continue;
    size_t length = static_cast<size_t>(data[at]) | static_cast<size_t>(data[at + 1]) << 8 |
                    static_cast<size_t>(data[at + 2]) << 16 |
                    static_cast<size_t>(data[at + 3]) << 24;
    at += 4;
    if (length > size - at)
      length = size - at;
    terrain_fuzz::putFile(name, data + at, length);
    at += length;
  }
  TerrainTiles tiles;
  if (tiles.init("z", 96 * 1024) == 0) {
    fuzzTurn = -1;
    tiles.preload("z");
    FuzzGuardedPane guarded;
    const int32_t count = tiles.tileCount < 600 ? tiles.tileCount : 600;
    for (int32_t n = -1; n <= count; ++n) {
      fuzzTurn = n / 4; // now and then the heap frees older tiles
      TerrainTileEntry* entry = tiles.lookup(n);
      if (entry == nullptr)
        continue;
      _VFX_nTile_draw(&guarded.pane, entry->data, entry->length, 20 + n % 30, 10 + n % 40, nullptr);
      if (isFastShapeTable(entry->data, entry->length))
        fastShapeDraw(&guarded.pane, entry->data, entry->length, 0, 30, 30, nullptr);
      guarded.check();
    }
    tiles.dumpLRU();
  }
  tiles.destroy();
  renderHooks.turn = nullptr;
  return 0;
}
