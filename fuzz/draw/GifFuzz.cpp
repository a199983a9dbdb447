// Decodes arbitrary bytes as a GIF into a 64 x 64 pane inside a guard band and checks that
// nothing outside the pane was written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "draw/KitGif.h"
#include "draw/Pane.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr int32_t side = 64, border = 8, full = side + 2 * border;
  constexpr uint8_t guard = 0xA5;
  std::vector<uint8_t> pixels(full * full, guard);
  _window window{pixels.data(), full - 1, full - 1, nullptr, nullptr};
  _pane pane{&window, border, border, border + side - 1, border + side - 1};
  (void)VFX_GIF_resolution(data, size);
  (void)VFX_GIF_draw(&pane, data, size);
  for (int32_t y = 0; y < full; ++y)
    for (int32_t x = 0; x < full; ++x) {
      const bool inside = x >= border && x < border + side && y >= border && y < border + side;
      if (!inside && pixels[y * full + x] != guard)
        std::abort();
    }
  return 0;
}
