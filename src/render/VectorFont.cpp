/*
 * Loads a stroke font and draws its text as lines on a pane. The data is a run of glyph records,
 * each a three-byte header (code, width, height), five-byte strokes and a closing zero; a zero
 * code or the end of the data ends the run. Both init methods check the records before the font
 * keeps them, which lets print walk the strokes without bounds checks. find caches pointers into
 * that data, so destroy resets the cache whenever it frees the data.
 */
#include "render/VectorFont.h"

#include <cstring>
#include <string>

#include "core/File.h"
#include "core/Heaps.h"
#include "draw/KitLine.h"
#include "gui/GuiGlobals.h"
#include "render/DrawListMath.h"

Font* lineFont = nullptr;

// Marks a cache entry that has not been filled, using an address no glyph has.
const uint8_t* const Font::unknownGlyph = reinterpret_cast<const uint8_t*>(~uintptr_t{0});

namespace {

constexpr size_t glyphHeaderSize = 3;
constexpr size_t strokeSize = 5;

// The offset just past the glyph record at `at`, or 0 when the record runs past the end.
size_t recordEnd(const uint8_t* data, size_t length, size_t at) {
  // Callers pass an offset below length, so the unsigned subtraction cannot wrap. 0 can stand for
  // failure because a record that fits ends at offset 4 or later.
  if (length - at < glyphHeaderSize)
    return 0;
  at += glyphHeaderSize;
  for (;;) {
    if (at >= length)
      return 0;
    if (data[at] == 0)
      return at + 1;
    if (length - at < strokeSize)
      return 0;
    at += strokeSize;
  }
}

// True when every record lies wholly inside the data.
bool recordsFit(const uint8_t* data, size_t length) {
  size_t at = 0;
  while (at < length && data[at] != 0) {
    at = recordEnd(data, length, at);
    if (at == 0)
      return false;
  }
  return true;
}

int32_t clampToInt(int64_t value) {
  return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : int32_t(value);
}

} // namespace

Font::Font() { resetFields(); }

void Font::resetFields() {
  cursorX = cursorY = 0;
  colour = 15;
  height = 0;
  scale = 2.0f;
  scaled = 1;
  for (const uint8_t*& entry : glyphCache)
    entry = unknownGlyph;
}

int32_t Font::init(const char* name) {
  // The old font goes first, so a failed load leaves an empty font in which every lookup finds
  // nothing.
  destroy();
  resetFields();
  const std::string path = std::string(fontPath) + (name ? name : "") + vectorFontExtension;
  File file;
  const int32_t status = file.open(path.c_str(), fileModeRead);
  if (status != 0)
    return status;
  const int32_t size = file.getLength();
  if (size <= 0 || uint32_t(size) > vectorFontFileLimit)
    return vectorFontBadFile;
  uint8_t* data = static_cast<uint8_t*>(systemMalloc(size_t(size)));
  if (data == nullptr)
    return vectorFontNoMemory;
  if (file.read(data, size) != size || !recordsFit(data, size_t(size))) {
    systemFree(data);
    return vectorFontBadFile;
  }
  file.close();
  glyphData = data;
  glyphDataLength = uint32_t(size);
  // getHeight walks the glyph data, so the pointer and length must be set before it.
  height = getHeight();
  return 0;
}

int32_t Font::initFromMemory(const uint8_t* bytes, size_t length) {
  destroy();
  resetFields();
  if (bytes == nullptr || length == 0 || length > vectorFontFileLimit || !recordsFit(bytes, length))
    return vectorFontBadFile;
  uint8_t* data = static_cast<uint8_t*>(systemMalloc(length));
  if (data == nullptr)
    return vectorFontNoMemory;
  std::memcpy(data, bytes, length);
  glyphData = data;
  glyphDataLength = uint32_t(length);
  height = getHeight();
  return 0;
}

void Font::destroy() {
  systemFree(glyphData);
  glyphData = nullptr;
  glyphDataLength = 0;
  for (const uint8_t*& entry : glyphCache)
    entry = unknownGlyph;
}

const uint8_t* Font::find(uint8_t code) {
  if (glyphCache[code] != unknownGlyph)
    return glyphCache[code];
  size_t at = 0;
  while (glyphData != nullptr && at < glyphDataLength && glyphData[at] != 0) {
    // When a code occurs twice, the first record wins.
    if (glyphData[at] == code) {
      glyphCache[code] = glyphData + at;
      return glyphData + at;
    }
    at = recordEnd(glyphData, glyphDataLength, at);
    if (at == 0)
      break;
  }
  // A miss is not cached, so looking up an absent code walks the data again each time.
  return nullptr;
}

const uint8_t* Font::findLetter(uint8_t code) {
  const uint8_t* glyph = find(code);
  // Flipping bit 0x20 turns 'a' (97) into 'A' (65), so a font with capitals only still shows small
  // letters. Capitals have no such fallback.
  if (glyph == nullptr && code >= 'a' && code <= 'z')
    glyph = find(uint8_t(code ^ 0x20));
  return glyph;
}

int32_t Font::scaleLength(int32_t value) const {
  return scaled ? floorToShort(float(value) * scale) : value;
}

int32_t Font::printWidth(uint8_t code) {
  if (code == 0)
    return 0;
  const uint8_t* glyph = findLetter(code);
  return glyph ? scaleLength(glyph[1]) : 0;
}

int32_t Font::printWidth(const char* text, bool multiLine) {
  if (text == nullptr)
    return 0;
  int64_t widest = 0, line = 0;
  for (const char* c = text; *c != 0; ++c) {
    // Without multiLine a newline is measured like any other code and the whole text counts as one
    // line.
    if (multiLine && *c == '\n') {
      widest = line > widest ? line : widest;
      line = 0;
      continue;
    }
    line += printWidth(uint8_t(*c));
  }
  // The last line has no newline after it, so it is compared here.
  widest = line > widest ? line : widest;
  return clampToInt(multiLine ? widest : line);
}

int32_t Font::getHeight() const {
  int32_t tallest = 0;
  size_t at = 0;
  while (glyphData != nullptr && at < glyphDataLength && glyphData[at] != 0) {
    // Glyph 255 is left out of the height, which is in font units before scaling.
    if (glyphData[at] != 255 && glyphData[at + 2] > tallest)
      tallest = glyphData[at + 2];
    at = recordEnd(glyphData, glyphDataLength, at);
    if (at == 0)
      break;
  }
  return tallest;
}

// Draws one glyph at the cursor and returns its scaled width. The cursor stays put; the text
// overloads advance it by the result, which is 0 for a missing glyph.
int32_t Font::print(uint8_t code, const _pane* pane) {
  const uint8_t* glyph = code != 0 ? findLetter(code) : nullptr;
  if (glyph == nullptr)
    return 0;
  const int64_t w = scaleLength(glyph[1]);
  const int64_t h = scaleLength(glyph[2]);
  const int64_t cx = cursorX, cy = cursorY;
  for (const uint8_t* s = glyph + glyphHeaderSize; *s != 0; s += strokeSize) {
    int64_t x0, y0, x1, y1;
    // Kind 1 strokes hold offsets in font units, each scaled on its own.
    if (s[0] == 1) {
      x0 = cx + scaleLength(s[1]);
      y0 = cy + scaleLength(s[2]);
      x1 = cx + scaleLength(s[3]);
      y1 = cy + scaleLength(s[4]);
    } else if (s[0] == 2) {
      // Kind 2 strokes hold 256ths of the scaled glyph box: with w at 20, 128 lands on 10 and 255
      // on 19.
      x0 = cx + ((s[1] * w) >> 8);
      y0 = cy + ((s[2] * h) >> 8);
      x1 = cx + ((s[3] * w) >> 8);
      y1 = cy + ((s[4] * h) >> 8);
    } else {
      // Other kinds draw nothing, but the loop still steps over their five bytes.
      continue;
    }
    VFX_line_draw(pane, clampToInt(x0), clampToInt(y0), clampToInt(x1), clampToInt(y1),
                  lineModeDraw, colour);
  }
  return int32_t(w);
}

void Font::print(const char* text, int32_t newColour, const _pane* pane) {
  // The colour stays set for later prints; -1 keeps the current one.
  if (newColour != -1)
    colour = newColour;
  if (text == nullptr)
    return;
  // A newline is looked up like any other code here and does not move cursorY.
  for (const char* c = text; *c != 0; ++c)
    cursorX = clampToInt(int64_t{cursorX} + print(uint8_t(*c), pane));
}

void Font::print(int32_t x, int32_t y, const char* text, int32_t newColour, const _pane* pane) {
  if (pane == nullptr)
    return;
  cursorX = x;
  cursorY = y;
  print(text, newColour, pane);
}

int32_t Font::printToNewline(const char* text, int32_t newColour, const _pane* pane) {
  if (newColour != -1)
    colour = newColour;
  if (text == nullptr)
    return 0;
  int32_t drawn = 0;
  // Characters without a glyph count too, so text plus the result points at the newline or the
  // closing zero: "ab\ncd" gives 2.
  for (const char* c = text; *c != 0 && *c != '\n'; ++c, ++drawn)
    cursorX = clampToInt(int64_t{cursorX} + print(uint8_t(*c), pane));
  return drawn;
}

int32_t Font::printToNewline(int32_t x, int32_t y, const char* text, int32_t newColour,
                             const _pane* pane) {
  // Without a pane the cursor and colour stay as they were.
  if (pane == nullptr)
    return 0;
  cursorX = x;
  cursorY = y;
  return printToNewline(text, newColour, pane);
}
