// Labels in the generated interface pictures.

#include "LabelFont.h"

LabelFont::LabelFont(const std::string& folder, const std::string& name)
    : bytes(readWholeFile(folder + "/data/fonts/" + name)) {
  if (const int32_t result = parseFontFile(bytes.data(), bytes.size(), font, glyphs); result != 0)
    generatorFailed("cannot read the font " + name, result);
}

// Characters the font has no glyph for add nothing, just as drawLabel skips them without moving
// on, so the result is the distance drawLabel advances. Glyphs 5 and 6 pixels wide at scale 2 give
// 22.
int32_t LabelFont::width(const std::string& text, int32_t scale) const {
  int32_t w = 0;
  for (char c : text)
    if (const KitGlyph* g = glyph(static_cast<uint8_t>(c)))
      w += g->width * scale;
  return w;
}

void drawLabel(FlatPicture& picture, const LabelFont& font, int32_t x, int32_t y,
               const std::string& line, int32_t ink, int32_t scale) {
  for (char ch : line) {
    // The cast keeps characters above 127 from turning into negative glyph codes where char is
    // signed.
    const KitGlyph* g = font.glyph(static_cast<uint8_t>(ch));
    if (g == nullptr)
      continue;
    // A glyph without pixels draws nothing but still moves x on by its width below.
    for (int32_t gy = 0; g->pixels != nullptr && gy < font.height(); ++gy)
      for (int32_t gx = 0; gx < g->width; ++gx)
        if (const uint8_t p = g->pixels[gy * g->width + gx]; p != font.transparent())
          picture.fill(x + gx * scale, y + gy * scale, x + gx * scale + scale - 1,
                       y + gy * scale + scale - 1, ink >= 0 ? static_cast<uint8_t>(ink) : p);
    x += g->width * scale;
  }
}
