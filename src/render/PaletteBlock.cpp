/*
 * Validates a palette file image and copies its triplets into a buffer that is reused from load to
 * load. checkPaletteImage must accept the image first: initRgbData gets no length and relies on
 * the header's count.
 */
#include "render/PaletteBlock.h"

#include <cstring>

#include "core/Heaps.h"

namespace {

// The cast to 16 bits restores the sign: bytes FF FF give -1, which the range check then refuses.
int32_t readShort(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }

} // namespace

int32_t checkPaletteImage(const uint8_t* image, size_t length) {
  if (image == nullptr || length < static_cast<size_t>(paletteFileHeaderSize))
    return paletteBadFile;
  const int32_t first = readShort(image);
  const int32_t count = readShort(image + 2);
  if (first < 0 || first >= paletteEntries || count < 1 || count > paletteEntries)
    return paletteBadFile;
  // The subtraction cannot wrap, because a length below 4 has already returned. A count of 256
  // needs 768 bytes after the header, 772 in all.
  if (length - paletteFileHeaderSize < static_cast<size_t>(count) * 3)
    return paletteBadFile;
  return 0;
}

void* PaletteBlock::operator new(size_t size) noexcept { return systemMalloc(size); }

void PaletteBlock::operator delete(void* block) { systemFree(block); }

int32_t PaletteBlock::initRgbData(const uint8_t* fileImage) {
  if (colors == nullptr) {
    colors = static_cast<uint8_t*>(systemMalloc(paletteColorBytes));
    if (colors == nullptr)
      return paletteNoMemory;
  }
  firstIndex = static_cast<int16_t>(readShort(fileImage));
  colorCount = static_cast<int16_t>(readShort(fileImage + 2));
  // Clearing matters on reuse: 16 colours loaded over 256 would otherwise leave the old entries 16
  // to 255.
  std::memset(colors, 0, paletteColorBytes);
  std::memcpy(colors, fileImage + paletteFileHeaderSize, static_cast<size_t>(colorCount) * 3);
  return 0;
}

void PaletteBlock::destroy() {
  systemFree(colors);
  colors = nullptr;
  colorCount = 0;
  firstIndex = 0;
}
