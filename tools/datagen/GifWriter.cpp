/*
 * Encodes one byte per pixel as a single-image GIF in memory: giflib passes its output to
 * appendBytes, which grows the vector that encodeGif returns.
 */
#include "GifWriter.h"

#include <gif_lib.h>

#include "DataFolder.h"

namespace {

// giflib takes any return other than count as a failed write.
int appendBytes(GifFileType* gif, const GifByteType* bytes, int count) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), bytes, bytes + count);
  return count;
}

} // namespace

std::vector<uint8_t> encodeGif(const std::vector<uint8_t>& pixels, int width, int height,
                               bool interlaced) {
  std::vector<uint8_t> out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, appendBytes, &error);
  if (!gif)
    generatorFailed("cannot start a GIF", error);

  GifColorType colours[256];
  // Red equals the index, so no two entries match; index 40 gives (40, 215, 24).
  for (int i = 0; i < 256; ++i)
    colours[i] = GifColorType{static_cast<GifByteType>(i), static_cast<GifByteType>(255 - i),
                              static_cast<GifByteType>((i * 7) & 255)};
  ColorMapObject* map = GifMakeMapObject(256, colours);
  if (!map || EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_ERROR ||
      EGifPutImageDesc(gif, 0, 0, width, height, interlaced, nullptr) == GIF_ERROR)
    generatorFailed("cannot write a GIF header", gif->Error);

  // An interlaced image is written in its four passes of rows.
  auto putRow = [&](int row) {
    // Rows are found by offset alone, so pixels must hold width * height bytes.
    auto* line = const_cast<GifPixelType*>(pixels.data() + static_cast<size_t>(row) * width);
    if (EGifPutLine(gif, line, width) == GIF_ERROR)
      generatorFailed("cannot write a GIF row", gif->Error);
  };
  if (interlaced) {
    // giflib only flags the interlacing, so the rows must arrive in pass order: for height 10, 0
    // 8, 4, 2 6, 1 3 5 7 9.
    const int starts[] = {0, 4, 2, 1};
    const int steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
      for (int row = starts[pass]; row < height; row += steps[pass])
        putRow(row);
  } else {
    for (int row = 0; row < height; ++row)
      putRow(row);
  }
  GifFreeMapObject(map);
  // Closing writes the trailer through appendBytes, so out is complete only afterwards.
  if (EGifCloseFile(gif, &error) == GIF_ERROR)
    generatorFailed("cannot finish a GIF", error);
  return out;
}
