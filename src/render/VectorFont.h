#pragma once
// The font made of line strokes: drawn at any scale as thin one-colour lines straight onto a
// pane (the mission clock, statistics over the view, floating tags). Start-up makes lineFont
// from the font file "font".
//
// File (fontPath + name + ".bin", read whole): glyph records one after another, ended by a
// byte 0 (or by the end of the file):
//   1      character code (not 0)
//   1      width in pixels at scale 1
//   1      height in pixels at scale 1
//   5 x k  k strokes: kind (not 0), x0, y0, x1, y1, one unsigned byte each
//   1      0, the end of the glyph's strokes
// Stroke kind 1 is a line in pixels, scaled with the font; kind 2 a line in 256ths of the
// glyph's (scaled) width and height; other kinds are skipped. A glyph of code 255 does not
// count toward the font's height. Every record must lie wholly inside the file: a file with a
// record cut short is refused, so no lookup or draw reads past the data.

#include <cstddef>
#include <cstdint>

#include "draw/Pane.h"

// init: no memory for the file.
inline constexpr int32_t vectorFontNoMemory = static_cast<int32_t>(0xCCCC0000u);
// init: the file is empty, larger than vectorFontFileLimit, or a record runs past its end.
inline constexpr int32_t vectorFontBadFile = static_cast<int32_t>(0xCCCC0001u);

inline constexpr uint32_t vectorFontFileLimit = 1u << 20;
inline constexpr const char* vectorFontExtension = ".bin";

class Font {
public:
  Font();
  ~Font() { destroy(); }
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Resets the fields to their start values, reads fontPath + name + ".bin" whole into
  // systemHeap and takes the height. 0, the file's open error, vectorFontNoMemory or
  // vectorFontBadFile; on an error the font holds no glyphs.
  int32_t init(const char* name);
  // The same over a file image already in memory (copied).
  int32_t initFromMemory(const uint8_t* bytes, size_t length);
  // Frees the glyph data and forgets every cached glyph.
  void destroy();

  // The first glyph record of the code (pointing at its code byte), or null.
  const uint8_t* find(uint8_t code);
  // find, falling back from a lower-case letter to its capital.
  const uint8_t* findLetter(uint8_t code);

  // The glyph's width (scaled when the flag is set); 0 for code 0 or a missing glyph.
  int32_t printWidth(uint8_t code);
  // Without multiLine the summed width of every character; with it the widest line, lines
  // being separated by '\n', which has no width.
  int32_t printWidth(const char* text, bool multiLine);
  // The largest glyph height of the font, code 255 left out.
  int32_t getHeight() const;

  // Draws the glyph at the cursor without moving it; returns its (scaled) width.
  int32_t print(uint8_t code, const _pane* pane);
  // A colour other than -1 becomes the font's colour; draws every character, moving cursor x
  // by each width.
  void print(const char* text, int32_t newColour, const _pane* pane);
  // Sets the cursor first; nothing without a pane.
  void print(int32_t x, int32_t y, const char* text, int32_t newColour, const _pane* pane);
  // As print, up to the first '\n' or the end; returns the characters drawn.
  int32_t printToNewline(const char* text, int32_t newColour, const _pane* pane);
  // Sets the cursor first; 0 without a pane.
  int32_t printToNewline(int32_t x, int32_t y, const char* text, int32_t newColour,
                         const _pane* pane);

  int32_t cursorX = 0;
  int32_t cursorY = 0;
  int32_t colour = 15;
  int32_t height = 0;
  float scale = 2.0f;
  // When set, widths, heights and pixel coordinates are multiplied by scale, rounded down and
  // cut to 16 bits. Users set scale and this flag directly before printing.
  int32_t scaled = 1;
  uint8_t* glyphData = nullptr; // the whole file, on systemHeap
  uint32_t glyphDataLength = 0;
  // Per character code: its record once found, unknownGlyph until looked for. A code the
  // font lacks is looked for again each time.
  const uint8_t* glyphCache[256];

  static const uint8_t* const unknownGlyph;

private:
  void resetFields();
  int32_t scaleLength(int32_t value) const;
};

extern Font* lineFont;
