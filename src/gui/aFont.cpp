/*
 * Reads a font file whole into the GUI heap, has it parsed into the kit's font structure, and
 * measures and draws text through the kit. A non-null fontData is the sign of a loaded font:
 * without it measuring gives 0 and drawing gives fontNotLoaded. The zero-terminated and
 * up-to-newline forms work out a length and hand over to the forms that take one, so changes to
 * measuring or drawing strings belong in those.
 */
#include "gui/aFont.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/Failure.h"
#include "core/File.h"
#include "gui/FontFile.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiHeap.h"

namespace {

// Font files are small; anything larger is no font of ours and is not read into the heap.
constexpr int32_t fontFileLimit = 1 << 22;

} // namespace

aFont::aFont() {
  for (int i = 0; i < 256; ++i)
    colorTable[i] = uint8_t(i);
}

// The old font is released before the new file is looked for, so a failed init leaves the object
// empty and not with its former font.
int32_t aFont::init(const char* name) {
  destroy();
  const std::string path = std::string(fontPath) + (name ? name : "");
  File file;
  if (file.open(path.c_str(), fileModeRead) != 0) {
    char text[failureTextLimit];
    std::snprintf(text, sizeof text, "Unable to find '%s'", path.c_str());
    GeneralMsg(text);
    return fontNotFound;
  }
  const int32_t size = file.getLength();
  // Zero and negative lengths must be turned away before the size is cast to size_t, where a
  // negative value would become huge.
  if (size <= 0)
    return fontEmptyFile;
  if (size > fontFileLimit)
    return fontBadFile;
  uint8_t* data = static_cast<uint8_t*>(guiMalloc(size_t(size)));
  if (data == nullptr)
    return fontNoMemory;
  // Parsing runs only after a complete read. On failure the local buffer is freed and the partly
  // filled font is reset; fontData is still null, so isLoaded stays false.
  if (file.read(data, size) != size || parseFontFile(data, size_t(size), font, glyphs) != 0) {
    guiFree(data);
    font = KitFont{};
    return fontBadFile;
  }
  fontData = data;
  // The table is a public member, so a reload puts the identity mapping back in case it was
  // changed.
  for (int i = 0; i < 256; ++i)
    colorTable[i] = uint8_t(i);
  return 0;
}

void aFont::load(const char* name) {
  destroy();
  init(name);
}

void aFont::destroy() {
  guiFree(fontData);
  fontData = nullptr;
  font = KitFont{};
}

int32_t aFont::height() const { return fontData ? VFX_font_height(&font) : 0; }

// Character 0 has no width here, matching writeChar, which draws nothing for it. The forms with a
// length do not make this exception.
int32_t aFont::width(unsigned char c) const {
  return fontData && c != 0 ? VFX_character_width(&font, c) : 0;
}

int32_t aFont::width(const char* text, size_t length) const {
  if (fontData == nullptr || text == nullptr)
    return 0;
  int32_t sum = 0;
  // The cast keeps characters above 127 positive: where char is signed, byte 200 would otherwise
  // arrive as -56.
  for (size_t i = 0; i < length; ++i)
    sum += VFX_character_width(&font, uint8_t(text[i]));
  return sum;
}

int32_t aFont::width(const char* text) const { return text ? width(text, std::strlen(text)) : 0; }

int32_t aFont::writeChar(_pane* pane, int32_t x, int32_t y, unsigned char c) const {
  if (fontData == nullptr)
    return fontNotLoaded;
  if (c != 0)
    VFX_character_draw(pane, x, y, &font, c, colorTable);
  return 0;
}

int32_t aFont::writeString(_pane* pane, int32_t x, int32_t y, const char* text, size_t length,
                           int32_t maxWidth) const {
  if (fontData == nullptr)
    return fontNotLoaded;
  if (text == nullptr)
    return 0;
  // Only -1 means unlimited; another negative width lets no character through. With characters 8
  // wide and maxWidth 20, two are drawn, as a third would reach 24.
  if (maxWidth != -1)
    length = size_t(charactersToWidth(text, length, maxWidth, 0));
  for (size_t i = 0; i < length; ++i) {
    // The pen moves by the advance the kit returns from the draw, so no separate width lookup is
    // needed.
    const int32_t advance = VFX_character_draw(pane, x, y, &font, uint8_t(text[i]), colorTable);
    if (advance < 0)
      break; // the pane cannot be drawn into
    x += advance;
  }
  return 0;
}

int32_t aFont::writeString(_pane* pane, int32_t x, int32_t y, const char* text,
                           int32_t maxWidth) const {
  if (fontData == nullptr)
    return fontNotLoaded;
  return text ? writeString(pane, x, y, text, std::strlen(text), maxWidth) : 0;
}

int32_t aFont::writeStringToNewline(_pane* pane, int32_t x, int32_t y, const char* text) const {
  if (fontData == nullptr)
    return fontNotLoaded;
  if (text == nullptr)
    return 0;
  // The line feed itself is left out: "AB\nCD" draws two characters.
  const char* end = std::strchr(text, '\n');
  const size_t length = end ? size_t(end - text) : std::strlen(text);
  return writeString(pane, x, y, text, length, -1);
}

int32_t aFont::charactersToWidth(const char* text, size_t length, int32_t maxWidth,
                                 int wordBreak) const {
  if (text == nullptr)
    return wordBreak ? -1 : 0;
  // A part exactly maxWidth wide still fits. The sum is 64-bit so that a long text cannot overflow
  // it before the comparison.
  if (wordBreak == 0) {
    int64_t sum = 0;
    size_t fit = 0;
    while (fit < length) {
      sum += width(uint8_t(text[fit]));
      if (sum > maxWidth)
        break;
      ++fit;
    }
    return int32_t(fit);
  }
  if (width(text, length) <= maxWidth)
    return int32_t(length);
  // Walks back from the end, so the first blank that fits is the last usable one. With characters
  // 8 wide and maxWidth 40, "one two" measures 56, and the blank at index 3 leaves 24, so the
  // result is 3. A blank at index 0 can give 0, which callers must tell apart from -1. Testing
  // before the decrement ends the loop without using a wrapped index.
  for (size_t cut = length; cut-- > 0;) {
    if (text[cut] == ' ' && width(text, cut) <= maxWidth)
      return int32_t(cut);
  }
  return -1;
}

int32_t aFont::charactersToWidth(const char* text, int32_t maxWidth, int wordBreak) const {
  return charactersToWidth(text, text ? std::strlen(text) : 0, maxWidth, wordBreak);
}
