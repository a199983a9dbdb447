#pragma once
// A font of the sample data read back from its file, for writing labels into the interface
// pictures the generators draw.

#include <cstdint>
#include <string>
#include <vector>

#include "FlatPicture.h"
#include "gui/FontFile.h"

class LabelFont {
public:
  // Reads data/fonts/NAME of the folder; the generator stops when it cannot.
  LabelFont(const std::string& folder, const std::string& name);
  const KitGlyph* glyph(uint8_t c) const {
    return c >= font.first && c <= font.last ? &glyphs[c - font.first] : nullptr;
  }
  // Each font pixel drawn as a scale x scale block.
  int32_t width(const std::string& text, int32_t scale = 1) const;
  int32_t height() const { return font.height; }
  int32_t transparent() const { return font.transparent; }

private:
  std::vector<uint8_t> bytes;
  KitFont font;
  KitGlyph glyphs[256];
};

// Writes the line with its top-left corner at (x, y), each font pixel a scale x scale block:
// in the glyphs' own colours, or all in `ink` when it is 0 or more.
void drawLabel(FlatPicture& picture, const LabelFont& font, int32_t x, int32_t y,
               const std::string& line, int32_t ink = -1, int32_t scale = 1);
