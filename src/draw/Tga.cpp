/*
 * Writes 8-bit pixels as uncompressed TGA files, colour-mapped or true colour, and reads the
 * palette out of a colour-mapped image in memory. Both writers share writeImage, which checks its
 * arguments, creates the file and writes the header, the map if there is one, and then the rows;
 * the first failed write stops the later ones. The reader checks type, map range and length before
 * it copies an entry.
 */
#include "draw/Tga.h"

#include <cstring>
#include <vector>

#include "core/File.h"

namespace {

void putWord(uint8_t* p, uint32_t value) {
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
}

void makeHeader(uint8_t (&header)[tgaHeaderSize], bool mapped, uint32_t width, uint32_t height) {
  std::memset(header, 0, sizeof header);
  header[1] = mapped ? 1 : 0;
  header[2] = mapped ? 1 : 2;
  if (mapped) {
    putWord(header + 5, 256);
    header[7] = 24;
  }
  putWord(header + 12, width);
  putWord(header + 14, height);
  header[16] = mapped ? 8 : 24;
  header[17] = 32;
}

bool writeAll(File& file, const void* bytes, size_t count) {
  return file.write(bytes, static_cast<int32_t>(count)) == static_cast<int32_t>(count);
}

// Colour of a palette entry as the file holds it: blue, green, red, each times 4.
void toFileColour(const VFX_RGB& entry, uint8_t* out) {
  // The largest 6-bit value, 63, is stored as 252; readTGAPalette shifts it back to 63.
  out[0] = static_cast<uint8_t>(entry.b << 2);
  out[1] = static_cast<uint8_t>(entry.g << 2);
  out[2] = static_cast<uint8_t>(entry.r << 2);
}

int32_t writeImage(const char* fileName, const uint8_t* pixels, uint32_t width, uint32_t height,
                   const VFX_RGB* palette, bool mapped) {
  // Checked before the file is created, so a refused call leaves an existing file alone. The size
  // limit is that of the header's 16-bit fields.
  if (fileName == nullptr || pixels == nullptr || palette == nullptr || width > 0xFFFF ||
      height > 0xFFFF)
    return tgaNotWritten;
  File file;
  if (file.create(fileName) != 0)
    return tgaNotWritten;
  uint8_t header[tgaHeaderSize];
  makeHeader(header, mapped, width, height);
  bool ok = writeAll(file, header, sizeof header);
  if (mapped) {
    uint8_t map[256 * 3];
    for (int32_t i = 0; i < 256; ++i)
      toFileColour(palette[i], map + 3 * i);
    ok = ok && writeAll(file, map, sizeof map);
    for (uint32_t y = 0; ok && y < height; ++y)
      ok = writeAll(file, pixels + static_cast<size_t>(y) * width, width);
  } else {
    // One buffer serves each row in turn, which gives one write per row, not one per pixel.
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    for (uint32_t y = 0; ok && y < height; ++y) {
      const uint8_t* source = pixels + static_cast<size_t>(y) * width;
      for (uint32_t x = 0; x < width; ++x)
        toFileColour(palette[source[x]], row.data() + 3 * x);
      ok = writeAll(file, row.data(), row.size());
    }
  }
  file.close();
  return ok ? 0 : tgaNotWritten;
}

uint32_t word(const uint8_t* p) { return static_cast<uint32_t>(p[0]) | p[1] << 8; }

} // namespace

int32_t writeTGA8Bit(const char* fileName, const uint8_t* pixels, uint32_t width, uint32_t height,
                     const VFX_RGB* palette) {
  return writeImage(fileName, pixels, width, height, palette, true);
}

int32_t writeTGA(const char* fileName, const uint8_t* pixels, uint32_t width, uint32_t height,
                 const VFX_RGB* palette) {
  return writeImage(fileName, pixels, width, height, palette, false);
}

int32_t readTGAPalette(const uint8_t* image, int32_t length, VFX_RGB* palette) {
  for (int32_t i = 0; i < 256; ++i)
    palette[i] = VFX_RGB{};
  // The cast keeps the comparison signed; against an unsigned 18, a length of -1 would count as
  // huge and pass.
  if (image == nullptr || length < static_cast<int32_t>(tgaHeaderSize))
    return tgaTooShort;
  if (image[1] != 1 || (image[2] != 1 && image[2] != 9) || image[16] != 8)
    return tgaNotColourMapped;
  const uint32_t first = word(image + 3);
  const uint32_t count = word(image + 5);
  const uint32_t entryBits = image[7];
  // Both words are at most 65535, so the sum cannot wrap. A map of 16 entries starting at 240 just
  // fits.
  if (count == 0 || first + count > 256 || (entryBits != 24 && entryBits != 32))
    return tgaBadColourMap;
  const uint32_t entrySize = entryBits / 8;
  // The image id lies between header and map: an id of 10 bytes puts the map at 28.
  const uint64_t start = tgaHeaderSize + static_cast<uint64_t>(image[0]);
  if (start + static_cast<uint64_t>(count) * entrySize > static_cast<uint64_t>(length))
    return tgaTooShort;
  const uint8_t* entry = image + start;
  // Stepping by entrySize passes over the fourth byte of a 32-bit entry, which is not used.
  for (uint32_t i = 0; i < count; ++i, entry += entrySize) {
    VFX_RGB& colour = palette[first + i];
    colour.r = static_cast<uint8_t>(entry[2] >> 2);
    colour.g = static_cast<uint8_t>(entry[1] >> 2);
    colour.b = static_cast<uint8_t>(entry[0] >> 2);
  }
  return 0;
}
