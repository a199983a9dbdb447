// Arbitrary bytes as a movie opened from memory: either refused with a status, or a movie
// whose first frames decode (as indices with a palette, and in RGB at a fixed size) without
// reading outside what the decoder hands out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/MovieDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int32_t status = 0;
  std::unique_ptr<MovieDecoder> movie =
      MovieDecoder::openMemory(std::vector<uint8_t>(data, data + size), true, &status);
  if (movie == nullptr) {
    if (status == MOVIE_OK)
      std::abort();
    return 0;
  }
  // Pictures larger than the screen are not worth the fuzzer's time.
  if (movie->width() > 2048 || movie->height() > 2048)
    return 0;
  volatile uint32_t sum = 0;
  for (int frame = 0; frame < 4 && movie->decode(); ++frame) {
    movie->takePaletteChange();
    int32_t pitch = 0;
    if (const uint8_t* pixels = movie->indices(&pitch)) {
      const int32_t rows = movie->frameHeight();
      for (int32_t y = 0; y < rows; ++y)
        sum = sum + pixels[static_cast<size_t>(y) * pitch + movie->frameWidth() - 1];
    }
    if (const uint8_t* rgb = movie->rgb(64, 48, &pitch))
      sum = sum + rgb[47 * pitch + 63 * 3 + 2];
  }
  movie->takeEnd();
  return 0;
}
