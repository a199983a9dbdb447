// Draws arbitrary bytes as a "DNAH" fast-shape table, plain and translated, at positions in,
// across and outside a pane with a guard band checked after each draw.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "DrawFuzzGuard.h"
#include "core/Failure.h"
#include "draw/AlphaTable.h"
#include "draw/FastShape.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setFailureSink(abortingFailureSink);
  std::vector<uint8_t> table(data, data + size);
  const uint8_t* bytes = table.empty() ? nullptr : table.data();
  static uint8_t translation[256];
  for (int i = 0; i < 256; ++i)
    translation[i] = static_cast<uint8_t>(i * 7);
  FuzzGuardedPane target;
  const int32_t spots[] = {-300, -20, 0, 30, 63, 90};
  for (int32_t n = -1; n < 4; ++n)
    for (int32_t y : spots)
      for (int32_t x : spots) {
        fastShapeDraw(&target.pane, bytes, size, n, x, y, nullptr);
        target.check();
        fastShapeDraw(&target.pane, bytes, size, n, x, y, translation);
        target.check();
      }
  return 0;
}
