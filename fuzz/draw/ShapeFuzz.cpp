// Draws arbitrary bytes as a run-length shape table through every shape draw path, at
// positions in, across and outside a pane with a guard band checked after each draw.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "DrawFuzzGuard.h"
#include "core/Failure.h"
#include "draw/AlphaTable.h"
#include "draw/BlitContext.h"
#include "draw/BlitShape.h"
#include "draw/BlitSprite.h"
#include "draw/ShapeTable.h"

// For each index the run queries the shape's measures, then draws it at 25 positions; the scaled
// draws follow for each zoom and mirror setting. One pane takes all the draws without being reset,
// so checking after each call ties a stray pixel to the call that wrote it. The lookaside table
// and blit context are shared state, set before the draws that rely on them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setFailureSink(abortingFailureSink);
  // An exact copy, so any read past the table's end is caught.
  std::vector<uint8_t> table(data, data + size);
  const uint8_t* bytes = table.empty() ? nullptr : table.data();
  static uint8_t translation[256];
  for (int i = 0; i < 256; ++i)
    translation[i] = static_cast<uint8_t>(255 - i);
  static std::vector<uint8_t> scratch(shapeScratchSize);

  FuzzGuardedPane target;
  const int32_t count = VFX_shape_count(bytes, size);
  const int32_t last = count < 4 ? count : 4;
  const int32_t spots[] = {-40, 0, 20, 60, 100};
  // Starts below the first index and, for a table of up to four shapes, ends one past the last:
  // three shapes give -1 to 3.
  for (int32_t n = -1; n <= last; ++n) {
    (void)VFX_shape_bounds(bytes, size, n);
    (void)VFX_shape_resolution(bytes, size, n);
    (void)VFX_shape_minxy(bytes, size, n);
    for (int32_t y : spots)
      for (int32_t x : spots) {
        // These add the pane's origin, so x = 20 becomes 36; the calls given plain x and y get the
        // unshifted spot.
        const int32_t wx = target.pane.x0 + x, wy = target.pane.y0 + y;
        AG_shape_draw(&target.pane, bytes, size, n, wx, wy);
        target.check();
        AG_shape_lookaside(translation);
        AG_shape_translate_draw(&target.pane, bytes, size, n, wx, wy);
        target.check();
        AG_shape_fill(&target.pane, bytes, size, n, wx, wy);
        target.check();
        VFX_shape_draw(&target.pane, bytes, size, n, x, y);
        target.check();
        // Only the five spots with equal coordinates go on to the transforms, eight draws each.
        if (x != y)
          continue;
        for (int32_t mirror : {0, 1})
          for (int32_t full : {0, 1}) {
            AG_shape_transform(&target.pane, bytes, size, n, x, y, scratch.data(), mirror, full);
            target.check();
            AG_shape_translate_transform(&target.pane, bytes, size, n, x, y, scratch.data(), mirror,
                                         full);
            target.check();
          }
      }
  }
  for (int32_t zoom : {0, 1}) {
    blitContext = BlitContext{&target.pane, zoom};
    for (int32_t mirror : {0, 1}) {
      scaleDraw(bytes, size, 0, 30, 30, mirror, nullptr);
      target.check();
      scaleDraw(bytes, size, 1 << 30, -10, 70, mirror, translation);
      target.check();
    }
  }
  // The context points at the local target, so it must be cleared before returning.
  blitContext = BlitContext{};
  AG_shape_lookaside(nullptr);
  return 0;
}
