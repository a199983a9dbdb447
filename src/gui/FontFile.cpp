/*
 * Converts between font file bytes and font records in both directions, refusing input that breaks
 * a limit. Parsing copies no pixels: the glyph records point into the caller's bytes, and font is
 * filled only after the last length check. Encoding returns an empty vector at the first broken
 * limit.
 */
#include "gui/FontFile.h"

namespace {

uint32_t readLong(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

} // namespace

int32_t parseFontFile(const uint8_t* bytes, size_t length, KitFont& font, KitGlyph (&glyphs)[256]) {
  // Cleared first so that each failure below leaves font without glyphs, even when part of the
  // glyphs array has already been overwritten.
  font = KitFont{};
  if (bytes == nullptr || length < fontFileHeaderSize)
    return fontFileTruncated;
  if (readLong(bytes) != fontFileMagic || bytes[4] != fontFileVersion)
    return fontFileBadMagic;
  const int32_t first = bytes[5], last = bytes[6], height = bytes[7];
  const uint32_t transparent = uint32_t(bytes[8]) | uint32_t(bytes[9]) << 8;
  if (last < first || height < 1 || height > fontMaxHeight ||
      (transparent > 255 && transparent != fontNoTransparent))
    return fontFileBadHeader;

  size_t at = fontFileHeaderSize;
  for (int32_t code = first; code <= last; ++code) {
    if (at >= length)
      return fontFileTruncated;
    const int32_t width = bytes[at++];
    if (width > fontMaxWidth)
      return fontFileBadHeader;
    const size_t size = size_t(width) * size_t(height);
    // Since at never exceeds length here, the subtraction cannot wrap. A glyph 8 wide and 10 high
    // needs 80 bytes after its width byte.
    if (size > length - at)
      return fontFileTruncated;
    // Entries count from the first character: with first 32, character 65 goes to entry 33.
    glyphs[code - first] = KitGlyph{width, width > 0 ? bytes + at : nullptr};
    at += size;
  }
  if (at != length)
    return fontFileTrailingBytes;

  font.height = height;
  font.first = first;
  font.last = last;
  font.transparent = transparent == fontNoTransparent ? -1 : int32_t(transparent);
  font.glyphs = glyphs;
  return 0;
}

std::vector<uint8_t> encodeFontFile(const FontImage& image) {
  // The range includes both ends, so characters 32 to 126 need exactly 95 glyphs.
  if (image.last < image.first || image.height < 1 || image.height > fontMaxHeight ||
      image.transparent < -1 || image.transparent > 255 ||
      image.glyphs.size() != size_t(image.last - image.first + 1))
    return {};
  std::vector<uint8_t> out{
      'I', 'V', 'F', 'N', fontFileVersion, image.first, image.last, uint8_t(image.height)};
  const uint16_t transparent =
      image.transparent < 0 ? fontNoTransparent : uint16_t(image.transparent);
  out.push_back(uint8_t(transparent & 0xFF));
  out.push_back(uint8_t(transparent >> 8));
  for (const FontGlyphImage& glyph : image.glyphs) {
    if (glyph.width < 0 || glyph.width > fontMaxWidth ||
        glyph.pixels.size() != size_t(glyph.width) * size_t(image.height))
      return {};
    out.push_back(uint8_t(glyph.width));
    out.insert(out.end(), glyph.pixels.begin(), glyph.pixels.end());
  }
  return out;
}
