#pragma once
// Our bitmap font file (".fnt"): one font in one colour set, read whole into memory and
// viewed as the drawing kit's KitFont record, the glyph pixels pointing into the file bytes.
//
// Layout (all numbers little-endian):
//   0   4  magic "IVFN"
//   4   1  version, 1
//   5   1  first character code
//   6   1  last character code, not below the first
//   7   1  height: rows of every glyph, 1..fontMaxHeight
//   8   2  transparent pixel index 0..255, or 0xFFFF when every pixel is drawn
//   10     one glyph per character first..last, in order:
//            1 byte width in columns, 0..fontMaxWidth (0: the character is not drawn)
//            width x height pixel indices, row by row
// The file ends with the last glyph. Characters outside first..last have width 0.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "draw/KitFont.h"

inline constexpr uint32_t fontFileMagic = 0x4E465649u; // "IVFN"
inline constexpr uint8_t fontFileVersion = 1;
inline constexpr size_t fontFileHeaderSize = 10;
inline constexpr int32_t fontMaxHeight = 64;
inline constexpr int32_t fontMaxWidth = 64;
inline constexpr uint16_t fontNoTransparent = 0xFFFF;

// Shorter than the header, or a glyph runs past the end of the file.
inline constexpr int32_t fontFileTruncated = static_cast<int32_t>(0xEEEEF001u);
// Not our magic or version.
inline constexpr int32_t fontFileBadMagic = static_cast<int32_t>(0xEEEEF002u);
// Character range, height, transparent index or a glyph width out of range.
inline constexpr int32_t fontFileBadHeader = static_cast<int32_t>(0xEEEEF003u);
// Bytes after the last glyph.
inline constexpr int32_t fontFileTrailingBytes = static_cast<int32_t>(0xEEEEF004u);

// Checks the whole file and fills font and glyphs (one entry per character first..last; the
// pixels point into bytes, which must outlive them). Returns 0 or a code above; font is left
// empty (no glyphs) on a failure.
int32_t parseFontFile(const uint8_t* bytes, size_t length, KitFont& font, KitGlyph (&glyphs)[256]);

// A font to be written: glyphs[i] is the character first + i.
struct FontGlyphImage {
  int32_t width = 0;
  std::vector<uint8_t> pixels; // width x height
};
struct FontImage {
  uint8_t first = 0;
  uint8_t last = 0;
  int32_t height = 0;
  int32_t transparent = -1; // -1 for none
  std::vector<FontGlyphImage> glyphs;
};

// The file bytes of a font; empty when the image breaks a limit of the layout.
std::vector<uint8_t> encodeFontFile(const FontImage& image);
