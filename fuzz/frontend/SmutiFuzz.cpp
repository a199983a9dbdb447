// Arbitrary bytes as a formatted text (briefings come from files, chat lines from other
// players). The first byte picks the port's width, the second its height and the row the text
// starts on; the rest is the text. The port sits inside guard bands of its buffer that no
// write may touch, and measuring the text must answer the height that drawing it answered.
// The fonts are the sample data's (IRONVALE_SAMPLE_DATA), or none when it is not there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/AppFonts.h"
#include "frontend/Smuti.h"
#include "gui/GuiGlobals.h"
#include "gui/aPort.h"

namespace {

constexpr int32_t guard = 24;
constexpr uint8_t guardColour = 0xEE;

// A port whose pane is the inner part of a larger buffer.
class GuardedPort : public aPort {
public:
  bool make(int32_t width, int32_t height) {
    if (init(width + 2 * guard, height + 2 * guard) != 0)
      return false;
    std::memset(bits(), guardColour, size_t(portWidth) * size_t(portHeight));
    framePane->x0 = guard;
    framePane->y0 = guard;
    framePane->x1 = guard + width - 1;
    framePane->y1 = guard + height - 1;
    portWidth = width;
    portHeight = height;
    return true;
  }
  bool guardsIntact() const {
    const int32_t stride = bitmapWindow->wnd_x1 + 1;
    const int32_t rows = bitmapWindow->wnd_y1 + 1;
    for (int32_t y = 0; y < rows; ++y)
      for (int32_t x = 0; x < stride; ++x) {
        const bool inside =
            x >= guard && x < guard + portWidth && y >= guard && y < guard + portHeight;
        if (!inside && bitmapWindow->buffer[size_t(y) * size_t(stride) + size_t(x)] != guardColour)
          return false;
      }
    return true;
  }
};

void loadSampleFonts() {
  const char* sample = std::getenv("IRONVALE_SAMPLE_DATA");
  if (sample == nullptr)
    return;
  const std::string folder = std::string(sample) + "/data/fonts/";
  if (folder.size() >= guiPathSize)
    return;
  std::strcpy(fontPath, folder.c_str());
  loadFonts();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool fontsLoaded = (loadSampleFonts(), true);
  (void)fontsLoaded;
  if (size < 2)
    return 0;
  const int32_t width = 1 + data[0] % 96;
  const int32_t height = 1 + data[1] % 48;
  const int32_t y = int32_t(data[1] % 7) - 3;
  const char* text = reinterpret_cast<const char*>(data + 2);
  const size_t length = size - 2;

  GuardedPort port;
  if (!port.make(width, height))
    return 0;
  const int32_t drawn = smuti.process(text, length, &port, 0, y);
  if (!port.guardsIntact())
    std::abort();
  const int32_t measured = smuti.process(text, length, nullptr, width, y);
  if (measured != drawn || measured < y)
    std::abort();
  port.destroy();
  return 0;
}
