/*
 * Looks up characters in a font record and writes their visible pixels through the pane's clip,
 * with an optional colour table. The single-character and string draws share glyphOf and
 * drawGlyph. Pane coordinates are turned into window coordinates once per glyph, before clipping.
 */
#include "draw/KitFont.h"

#include <algorithm>

#include "draw/KitClip.h"

namespace {

// glyphs[0] belongs to the character first, so with first = 32 the letter 'A' (65) is entry 33.
// Null covers both a missing font and a character outside its range.
const KitGlyph* glyphOf(const KitFont* font, uint8_t character) {
  if (font == nullptr || font->glyphs == nullptr || character < font->first ||
      character > font->last)
    return nullptr;
  return &font->glyphs[character - font->first];
}

void drawGlyph(const KitClip& clip, int64_t x, int64_t y, const KitFont& font,
               const KitGlyph& glyph, const uint8_t* colorTable) {
  const int64_t width = glyph.width, height = font.height;
  if (glyph.pixels == nullptr || width <= 0 || height <= 0)
    return;
  // These bounds are relative to the glyph's corner. A glyph at x = -2 with clip.left 0 starts at
  // column 2, and one wholly outside gets an empty range.
  const int64_t left = std::max<int64_t>(x, clip.left) - x;
  const int64_t right = std::min<int64_t>(x + width - 1, clip.right) - x;
  const int64_t top = std::max<int64_t>(y, clip.top) - y;
  const int64_t bottom = std::min<int64_t>(y + height - 1, clip.bottom) - y;
  for (int64_t row = top; row <= bottom; ++row) {
    const uint8_t* source = glyph.pixels + row * width;
    uint8_t* target = clip.row(int32_t(y + row));
    for (int64_t column = left; column <= right; ++column) {
      const uint8_t p = source[column];
      // The test is on the stored index, before the colour table. A transparent value of -1
      // matches no byte, so every pixel is drawn.
      if (p == font.transparent)
        continue;
      target[x + column] = colorTable ? colorTable[p] : p;
    }
  }
}

} // namespace

int32_t VFX_font_height(const KitFont* font) {
  return font == nullptr ? 0 : std::max<int32_t>(font->height, 0);
}

int32_t VFX_character_width(const KitFont* font, uint8_t character) {
  const KitGlyph* glyph = glyphOf(font, character);
  return glyph == nullptr ? 0 : std::max<int32_t>(glyph->width, 0);
}

int32_t VFX_character_draw(const _pane* pane, int32_t x, int32_t y, const KitFont* font,
                           uint8_t character, const uint8_t* colorTable) {
  KitClip clip;
  if (int32_t status = kitClipPane(pane, clip); status != 0)
    return status;
  const KitGlyph* glyph = glyphOf(font, character);
  if (glyph == nullptr)
    return 0;
  if (!clip.empty())
    drawGlyph(clip, int64_t(clip.left) + x, int64_t(clip.top) + y, *font, *glyph, colorTable);
  // The width is returned even when the clip is empty, so callers can still advance.
  return std::max<int32_t>(glyph->width, 0);
}

int32_t VFX_string_draw(const _pane* pane, int32_t x, int32_t y, const KitFont* font,
                        const char* string, const uint8_t* colorTable) {
  KitClip clip;
  if (int32_t status = kitClipPane(pane, clip); status != 0)
    return status;
  if (string == nullptr)
    return 0;
  // Kept in 64 bits so that a long string cannot overflow the position; the result is capped at
  // INT32_MAX.
  int64_t advance = 0;
  for (const char* c = string; *c != '\0'; ++c) {
    const KitGlyph* glyph = glyphOf(font, static_cast<uint8_t>(*c));
    // A character without a glyph takes no space.
    if (glyph == nullptr)
      continue;
    if (!clip.empty())
      drawGlyph(clip, int64_t(clip.left) + x + advance, int64_t(clip.top) + y, *font, *glyph,
                colorTable);
    // A negative width counts as 0, so the text never moves backwards.
    advance += std::max<int32_t>(glyph->width, 0);
  }
  return static_cast<int32_t>(std::min<int64_t>(advance, INT32_MAX));
}
