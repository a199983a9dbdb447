#pragma once
// One bitmap font file held in memory, with the operations that measure text and draw it into
// a pane. Colours are part of the font file: every font draws through the identity colour
// table, so each text colour is a font file of its own.
//
// Texts are never written to: the forms that take a length measure and draw exactly that many
// bytes, and the zero-terminated forms pass the text's own length to them.

#include <cstddef>
#include <cstdint>

#include "draw/KitFont.h"
#include "draw/Pane.h"

// init: the font file is not there (after the general message returned).
inline constexpr int32_t fontNotFound = -1;
// init: the font file is empty.
inline constexpr int32_t fontEmptyFile = -2;
// init: no memory for the file.
inline constexpr int32_t fontNoMemory = 3;
// init: the file is not a font of our format (the code of the parser is not kept).
inline constexpr int32_t fontBadFile = -4;
// A draw with no font loaded.
inline constexpr int32_t fontNotLoaded = -3;

class aFont {
public:
  aFont();
  // Does nothing: the font may outlive the GUI heap's teardown order; call destroy first.
  ~aFont() = default;
  aFont(const aFont&) = delete;
  aFont& operator=(const aFont&) = delete;

  // Reads fontPath + name whole. 0, or one of the codes above; the font is then empty.
  int32_t init(const char* name);
  // destroy, then init; the result is dropped.
  void load(const char* name);
  void destroy();

  bool isLoaded() const { return fontData != nullptr; }
  int32_t height() const;
  int32_t width(unsigned char c) const;
  int32_t width(const char* text) const;
  int32_t width(const char* text, size_t length) const;
  int32_t width(const unsigned char* text) const {
    return width(reinterpret_cast<const char*>(text));
  }

  // Top-left corner at (x, y). 0, or fontNotLoaded.
  int32_t writeChar(_pane* pane, int32_t x, int32_t y, unsigned char c) const;
  // With maxWidth -1 the whole text; otherwise its longest leading part that is at most
  // maxWidth wide. 0, or fontNotLoaded.
  int32_t writeString(_pane* pane, int32_t x, int32_t y, const char* text,
                      int32_t maxWidth = -1) const;
  int32_t writeString(_pane* pane, int32_t x, int32_t y, const char* text, size_t length,
                      int32_t maxWidth) const;
  // The text up to its first line feed. 0, or fontNotLoaded.
  int32_t writeStringToNewline(_pane* pane, int32_t x, int32_t y, const char* text) const;

  // How many characters fit into maxWidth. Without wordBreak: the longest leading part.
  // With it: the whole length when everything fits, else the characters before the last
  // blank at which the part before it fits (the blank not counted); -1 when no blank does.
  int32_t charactersToWidth(const char* text, int32_t maxWidth, int wordBreak) const;
  int32_t charactersToWidth(const char* text, size_t length, int32_t maxWidth, int wordBreak) const;

  // The kit's view of the loaded font; null when none is loaded.
  const KitFont* kitFont() const { return fontData ? &font : nullptr; }

  uint8_t* fontData = nullptr; // the whole file as read, on the GUI heap
  uint8_t colorTable[256];     // identity, handed to every draw

private:
  KitFont font;
  KitGlyph glyphs[256];
};
