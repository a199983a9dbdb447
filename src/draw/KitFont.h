#pragma once
// Bitmap-font primitives over an in-memory font record (the font file's loader builds it).
//
// KitFont: height (rows of every glyph), first and last (the character codes that have glyph
// entries, 0..255), transparent (the glyph index left undrawn; -1 for none) and glyphs
// (last - first + 1 entries). KitGlyph: width in columns and pixels, height rows of width
// indices each, row by row. A glyph with width 0 or no pixels draws nothing; characters
// outside first..last have width 0. Visible glyph pixels p are written as colorTable[p]
// (p itself when no table is given). Every byte of a string is one character.

#include <cstdint>

#include "draw/Pane.h"

struct KitGlyph {
  int32_t width = 0;
  const uint8_t* pixels = nullptr;
};

struct KitFont {
  int32_t height = 0;
  int32_t first = 0;
  int32_t last = -1;
  int32_t transparent = 0;
  const KitGlyph* glyphs = nullptr;
};

// Height in pixels; 0 for a null font or a negative height.
int32_t VFX_font_height(const KitFont* font);

// Width of one character in pixels; 0 when the font has no glyph for it.
int32_t VFX_character_width(const KitFont* font, uint8_t character);

// Draws one character with its top-left corner at (x, y) in pane coordinates and returns its
// width (0 when nothing was drawn), or kitNoPane.
int32_t VFX_character_draw(const _pane* pane, int32_t x, int32_t y, const KitFont* font,
                           uint8_t character, const uint8_t* colorTable);

// Draws a zero-terminated string from (x, y) on, each character right after the previous one,
// and returns the summed width (0 for a null string), or kitNoPane.
int32_t VFX_string_draw(const _pane* pane, int32_t x, int32_t y, const KitFont* font,
                        const char* string, const uint8_t* colorTable);
