#pragma once
// The colours of one palette: a count of entries from a first index, as a palette file holds
// them (6-bit red, green, blue). Base of Palette.
//
// The colour buffer always has room for all 256 entries, whatever count the file gave: the
// current colours are addressed by palette entry (0..255) by every user, so a shorter file
// leaves its missing entries black instead of leaving them outside the buffer.

#include <cstddef>
#include <cstdint>

#include "render/PaletteCodes.h"

inline constexpr int32_t paletteEntries = 256;
inline constexpr int32_t paletteColorBytes = paletteEntries * 3;

// A palette file: 2-byte first index, 2-byte count n (both signed, little-endian), then n
// triplets.
inline constexpr int32_t paletteFileHeaderSize = 4;

// Checks a palette file image: a first index of 0..255, a count of 1..256 and room in the
// image for the count's triplets. Returns 0 or paletteBadFile.
int32_t checkPaletteImage(const uint8_t* image, size_t length);

class PaletteBlock {
public:
  // From systemHeap while it exists and is valid, else the standard heap. Null when there is
  // no memory (no exception): the caller reports its own failure.
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block);

  PaletteBlock() = default;
  virtual ~PaletteBlock() { destroy(); }
  PaletteBlock(const PaletteBlock&) = delete;
  PaletteBlock& operator=(const PaletteBlock&) = delete;

  // Copies the image's first index, count and count triplets (the image must have passed
  // checkPaletteImage). The colour buffer is taken the first time. 0, or paletteNoMemory.
  int32_t initRgbData(const uint8_t* fileImage);
  // Frees the colours.
  void destroy();

  int16_t colorCount = 0;
  int16_t firstIndex = 0;
  uint8_t* colors = nullptr; // 256 triplets
};
