// Draws arbitrary bytes as a terrain tile in its three modes (as stored, through a table, as
// fog) at positions in, across and outside a pane with a guard band checked after each draw.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "DrawFuzzGuard.h"
#include "core/Failure.h"
#include "draw/BlitTile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setFailureSink(abortingFailureSink);
  std::vector<uint8_t> tile(data, data + size);
  const uint8_t* bytes = tile.empty() ? nullptr : tile.data();
  static uint8_t table[256];
  for (int i = 0; i < 256; ++i)
    table[i] = static_cast<uint8_t>(i ^ 0x55);
  FuzzGuardedPane target;
  const int32_t spots[] = {-260, -30, 0, 32, 63, 300};
  const uint8_t* const modes[] = {nullptr, table, tileFogTable};
  for (const uint8_t* mode : modes)
    for (int32_t y : spots)
      for (int32_t x : spots) {
        _VFX_nTile_draw(&target.pane, bytes, size, x, y, mode);
        target.check();
      }
  return 0;
}
