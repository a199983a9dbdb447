/*
 * Decodes with giflib from a memory buffer. Both entry points clear their outputs, then let
 * openFirstImage walk the records to the first image and check its size. The size query stops
 * there, while the decoder goes on to read the rows and fills the picture only once every row has
 * succeeded. giflib pulls its bytes through readMemory, so the MemoryReader must outlive the
 * GifHandle that uses it.
 */
#include "platform/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace {

struct MemoryReader {
  const uint8_t* data;
  size_t length;
  size_t position;
};

int readMemory(GifFileType* gif, GifByteType* out, int count) {
  auto* reader = static_cast<MemoryReader*>(gif->UserData);
  if (count <= 0)
    return 0;
  // position never passes length, so the subtraction cannot wrap. Near the end the count comes
  // back short, such as 3 when 10 were wanted, which tells giflib the data ran out.
  const size_t take =
      std::min<size_t>(static_cast<size_t>(count), reader->length - reader->position);
  std::memcpy(out, reader->data + reader->position, take);
  reader->position += take;
  return static_cast<int>(take);
}

struct GifHandle {
  GifFileType* gif = nullptr;
  // Closes the decoder on every return path, early errors included; a failed open leaves gif null.
  ~GifHandle() {
    if (gif != nullptr) {
      int error = 0;
      DGifCloseFile(gif, &error);
    }
  }
};

// Opens the stream and reads up to the first image descriptor. Returns 0 with gif->Image set.
int32_t openFirstImage(MemoryReader& reader, GifHandle& handle) {
  if (reader.data == nullptr)
    return gifNotReadable;
  int error = 0;
  handle.gif = DGifOpen(&reader, readMemory, &error);
  if (handle.gif == nullptr)
    return gifNotReadable;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(handle.gif, &type) == GIF_ERROR)
      return gifBadData;
    if (type == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(handle.gif) == GIF_ERROR)
        return gifBadData;
      const uint64_t width = static_cast<uint64_t>(std::max(handle.gif->Image.Width, 0));
      const uint64_t height = static_cast<uint64_t>(std::max(handle.gif->Image.Height, 0));
      if (width == 0 || height == 0)
        return gifBadData;
      // 4096 x 4096 is exactly the cap and passes; 5000 x 4000 makes 20,000,000 pixels and is
      // refused.
      if (width > 0xFFFF || height > 0xFFFF || width * height > gifMaxPixels)
        return gifTooLarge;
      return 0;
    }
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(handle.gif, &code, &block) == GIF_ERROR)
        return gifBadData;
      // An extension is a chain of sub-blocks, which must be read to its end before the next
      // record type can be.
      while (block != nullptr)
        if (DGifGetExtensionNext(handle.gif, &block) == GIF_ERROR)
          return gifBadData;
      continue;
    }
    return gifBadData; // trailer or unknown record before any image
  }
}

} // namespace

int32_t gifFirstImageSize(const uint8_t* data, size_t length, int32_t& width, int32_t& height) {
  width = height = 0;
  MemoryReader reader{data, length, 0};
  GifHandle handle;
  if (int32_t status = openFirstImage(reader, handle); status != 0)
    return status;
  width = handle.gif->Image.Width;
  height = handle.gif->Image.Height;
  return 0;
}

int32_t gifDecodeFirstImage(const uint8_t* data, size_t length, GifPicture& picture) {
  picture = GifPicture{};
  MemoryReader reader{data, length, 0};
  GifHandle handle;
  if (int32_t status = openFirstImage(reader, handle); status != 0)
    return status;
  const int32_t width = handle.gif->Image.Width;
  const int32_t height = handle.gif->Image.Height;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  // DGifGetLine yields rows in stream order; the caller only chooses where each one lands.
  auto readRow = [&](int32_t row) {
    return DGifGetLine(handle.gif, &pixels[static_cast<size_t>(row) * width], width) != GIF_ERROR;
  };
  if (handle.gif->Image.Interlace) {
    // The four passes of an interlaced image: every 8th row from 0, every 8th from 4,
    // every 4th from 2, every 2nd from 1.
    static constexpr int32_t start[4] = {0, 4, 2, 1};
    static constexpr int32_t step[4] = {8, 8, 4, 2};
    // With height 10 the rows arrive as 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
    for (int pass = 0; pass < 4; ++pass)
      for (int32_t row = start[pass]; row < height; row += step[pass])
        if (!readRow(row))
          return gifBadData;
  } else {
    for (int32_t row = 0; row < height; ++row)
      if (!readRow(row))
        return gifBadData;
  }
  picture.width = width;
  picture.height = height;
  picture.pixels = std::move(pixels);
  return 0;
}
