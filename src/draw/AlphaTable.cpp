/*
 * Turns the text of AlphaPal.ini into row descriptions and those into a lookup table of blended
 * palette indices. Bytes from memory or from a file go through the same line splitter, and each
 * line fills one entry of alphaBlends and its flag in SpecialColor. Building then reads both
 * arrays, so parsing has to come first, and it must be repeated whenever the palette changes
 * because the table stores palette indices, not colours.
 */
#include "draw/AlphaTable.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/Failure.h"
#include "core/File.h"

uint8_t AlphaTable[alphaTableRows][256];
uint8_t SpecialColor[alphaTableRows];
AlphaBlend alphaBlends[alphaTableRows];

namespace {

// What fgets with a 256-byte buffer would hand over: at most 255 characters.
constexpr size_t lineLimit = 255;

void failLine(const char* format, int32_t line) {
  char text[96];
  std::snprintf(text, sizeof text, format, static_cast<int>(line));
  Fatal(0, text);
}

// Line feed is left out on purpose: takeLine must stop at it to recognise a line that holds
// nothing but blanks.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Handles one line; false when reading must stop (the end marker, or a failure that returned).
bool takeLine(const char* line, int32_t lineNumber) {
  // Comment marks count only in the first column. A '#' after a space gets as far as strtol and is
  // reported as an invalid index.
  if (line[0] == '#' || line[0] == ';' || line[0] == '\n' || line[0] == '\0')
    return true;
  const char* p = line;
  while (isBlank(*p))
    ++p;
  if (*p == '\n' || *p == '\0')
    return false; // "%d" met the end of the line: the file's content ends here
  char* after = nullptr;
  errno = 0;
  const long index = std::strtol(p, &after, 10);
  // ERANGE is tested because strtol clamps a number too large for long instead of failing. The
  // range test keeps index valid for both arrays written below.
  if (after == p || errno == ERANGE || index < 0 || index >= alphaTableRows) {
    failLine("Invalid index field in AlphaPal.ini, line %d", lineNumber);
    return false;
  }
  SpecialColor[index] = 1;
  float values[5] = {0, 0, 0, 0, 0};
  p = after;
  for (float& value : values) {
    char* next = nullptr;
    const float read = std::strtof(p, &next);
    // No progress means the line has run out of numbers, so the remaining values keep their 0.
    if (next == p)
      break;
    value = read;
    p = next;
  }
  AlphaBlend& blend = alphaBlends[index];
  // The whole entry is replaced, so when an index appears twice the later line wins, including its
  // zeros.
  blend = AlphaBlend{values[0], values[1], values[2], values[3], values[4]};
  // A brightening row divides by 255 minus the channel in buildAlphaTable, so 255 would divide by
  // zero there.
  if (blend.a == 0 && blend.k == 0 && (blend.r == 255 || blend.g == 255 || blend.b == 255)) {
    failLine("Source color cannot be 255 in Alphapal.ini!, line %d", lineNumber);
    return false;
  }
  return true;
}

void clearDescriptions() {
  std::memset(SpecialColor, 0, sizeof SpecialColor);
  for (AlphaBlend& blend : alphaBlends)
    blend = AlphaBlend{};
}

// Splits the byte stream into lines the way a text-mode fgets(256) would and hands each over.
// nextByte returns the next byte, or -1 at the end.
template <class NextByte> void parseStream(NextByte nextByte) {
  clearDescriptions();
  char line[lineLimit + 1];
  int32_t lineNumber = 0;
  int pending = nextByte();
  while (pending >= 0) {
    size_t used = 0;
    while (pending >= 0 && used < lineLimit) {
      int c = pending;
      // One byte of lookahead is enough to tell a CR that belongs to a line end from a lone CR,
      // which is kept as a blank.
      pending = nextByte();
      if (c == '\r' && pending == '\n')
        continue; // text mode: CR LF reads as LF
      line[used++] = static_cast<char>(c);
      if (c == '\n')
        break;
    }
    line[used] = '\0';
    if (!takeLine(line, ++lineNumber))
      return;
  }
}

// Cuts a 0..255 result back to the palette's 6 bits: 150 gives 37, and 255 or more gives 63.
uint8_t channel(float value) {
  int32_t whole = 0;
  if (value >= 255)
    whole = 255;
  else if (value > 0)
    whole = static_cast<int32_t>(value); // NaN fails both tests and stays 0
  return static_cast<uint8_t>(whole >> 2);
}

// Its constructor runs during static initialization, which gives the table usable rows before a
// palette has been loaded.
struct DefaultTable {
  DefaultTable() { resetAlphaTable(); }
} defaultTable;

} // namespace

void readAlphaPal(const char* text, size_t length) {
  size_t at = 0;
  // The unsigned cast keeps bytes from 0x80 up positive; as negative numbers they would look like
  // the end of the text.
  parseStream([&]() -> int { return at < length ? static_cast<unsigned char>(text[at++]) : -1; });
}

void loadAlphaPal() {
  File file;
  const int32_t status = file.open(alphaPalFileName);
  if (status != 0) {
    clearDescriptions();
    Assert(0, static_cast<uint32_t>(status), "Could not open alphapal.ini");
    return;
  }
  uint8_t block[4096];
  int32_t have = 0;
  int32_t at = 0;
  parseStream([&]() -> int {
    if (at == have) {
      have = file.read(block, sizeof block);
      at = 0;
      // A read error ends the text just as the end of the file does; lines already taken stay in
      // effect.
      if (have <= 0) {
        have = 0;
        return -1;
      }
    }
    return block[at++];
  });
  file.close();
}

int32_t FindClosest(const VFX_RGB* palette, int32_t r, int32_t g, int32_t b) {
  // Larger than any distance between 6-bit colours, which is at most 100 * 63 * 63 = 396900, so
  // entry 10 always replaces it.
  int32_t best = 16581375;
  int32_t bestIndex = 10;
  for (int32_t i = 10; i <= 245; ++i) {
    const int32_t dr = r - palette[i].r;
    const int32_t dg = g - palette[i].g;
    const int32_t db = b - palette[i].b;
    const int32_t distance = 39 * dr * dr + 51 * dg * dg + 10 * db * db;
    if (distance < best) {
      best = distance;
      bestIndex = i;
      if (distance == 0)
        break;
    }
  }
  return bestIndex;
}

void buildAlphaTable(const VFX_RGB* palette) {
  for (int32_t i = 0; i < alphaTableRows; ++i) {
    uint8_t* row = AlphaTable[i];
    if (i == 0 || i == 255) {
      for (int32_t j = 0; j < 256; ++j)
        row[j] = static_cast<uint8_t>(j);
      continue;
    }
    if (SpecialColor[i] == 0 || palette == nullptr) {
      // For example, row 264 without a description turns each destination into colour 8.
      std::memset(row, i & 0xFF, 256);
      continue;
    }
    const AlphaBlend& blend = alphaBlends[i];
    const bool brighten = blend.a == 0 && blend.k == 0;
    for (int32_t j = 0; j < 256; ++j) {
      // The same bounds as in FindClosest: the entries at both ends of the palette are neither
      // blended nor chosen as a blend result.
      if (j < 10 || j > 245) {
        row[j] = 255;
        continue;
      }
      // Scales 6-bit channels to 0..252, near the 0..255 range of the descriptions; channel()
      // undoes it after the blend.
      const float red = static_cast<float>(palette[j].r * 4);
      const float green = static_cast<float>(palette[j].g * 4);
      const float blue = static_cast<float>(palette[j].b * 4);
      float r2, g2, b2;
      // With a palette red of 25, so 100 here, a brightening r of 155 gives 100 * 255 / 100 = 255,
      // stored as 63. With r 200 and both a and k 0.5, the mix is 100 + 50 = 150, stored as 37.
      if (brighten) {
        r2 = red * 255.0f / (255.0f - blend.r);
        g2 = green * 255.0f / (255.0f - blend.g);
        b2 = blue * 255.0f / (255.0f - blend.b);
      } else {
        r2 = blend.r * blend.a + red * blend.k;
        g2 = blend.g * blend.a + green * blend.k;
        b2 = blend.b * blend.a + blue * blend.k;
      }
      row[j] = static_cast<uint8_t>(FindClosest(palette, channel(r2), channel(g2), channel(b2)));
    }
  }
}

void resetAlphaTable() {
  clearDescriptions();
  buildAlphaTable(nullptr);
}

void InitAlphaLookup(const VFX_RGB* palette) {
  loadAlphaPal();
  buildAlphaTable(palette);
}
