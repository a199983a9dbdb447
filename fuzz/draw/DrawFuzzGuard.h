#pragma once
// A 64 x 64 pane inside a 16-pixel guard band for the drawing fuzz targets: every draw is
// followed by a look at the band, and a pixel written there aborts the run (a finding).

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "draw/Pane.h"

class FuzzGuardedPane {
public:
  static constexpr int32_t side = 64;
  static constexpr int32_t band = 16;
  static constexpr int32_t stride = side + 2 * band;
  static constexpr uint8_t guard = 0xA5;

  FuzzGuardedPane() : pixels(static_cast<size_t>(stride * stride), guard) {
    window = _window{pixels.data(), stride - 1, stride - 1};
    pane = _pane{&window, band, band, band + side - 1, band + side - 1};
    for (int32_t y = 0; y < side; ++y)
      for (int32_t x = 0; x < side; ++x)
        pixels[static_cast<size_t>((y + band) * stride + x + band)] =
            static_cast<uint8_t>(x * 4 + y);
  }
  FuzzGuardedPane(const FuzzGuardedPane&) = delete;
  FuzzGuardedPane& operator=(const FuzzGuardedPane&) = delete;

  void check() const {
    static const std::vector<uint8_t> guardRow(static_cast<size_t>(stride), guard);
    for (int32_t y = 0; y < stride; ++y) {
      const uint8_t* row = pixels.data() + static_cast<size_t>(y) * stride;
      const bool bandRow = y < band || y >= band + side;
      if (bandRow ? std::memcmp(row, guardRow.data(), stride) != 0
                  : std::memcmp(row, guardRow.data(), band) != 0 ||
                        std::memcmp(row + band + side, guardRow.data(), band) != 0)
        std::abort();
    }
  }

  std::vector<uint8_t> pixels;
  _window window;
  _pane pane;
};

// Failure reports are findings for the drawing loaders that answer with codes.
inline int abortingFailureSink(uint32_t, const char*) { std::abort(); }
