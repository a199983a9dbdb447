// Reads arbitrary bytes as an 8-bit colour-mapped TGA's palette: a code or 256 colours of
// 6 bits, never a read past the input.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/Failure.h"
#include "draw/Tga.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 24)
    return 0;
  std::vector<uint8_t> image(data, data + size);
  VFX_RGB palette[256];
  const int32_t result =
      readTGAPalette(image.empty() ? nullptr : image.data(), static_cast<int32_t>(size), palette);
  for (const VFX_RGB& colour : palette)
    if (colour.r > 63 || colour.g > 63 || colour.b > 63 ||
        (result != 0 && (colour.r | colour.g | colour.b) != 0))
      std::abort();
  return 0;
}
