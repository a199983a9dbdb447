// data\fonts\*.fnt: the 26 bitmap fonts start-up loads, eight colours in three sizes and two
// drop-shadow fonts. The glyphs are the public-domain "misc-fixed" bitmap fonts of the
// xfonts-base package (6x10 base, 6x13 medium, 7x14 large), read from their compressed PCF
// files and recoloured from the sample palette. They cover the 8-bit Windows Latin code page,
// so names with accents draw.

#include <algorithm>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"
#include "SamplePalette.h"
#include "gui/FontFile.h"

namespace {

const std::string fontFolder = "/usr/share/fonts/X11/misc/";

std::vector<uint8_t> readGzip(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr)
    generatorFailed("cannot open " + path + " (install xfonts-base)", 0);
  std::vector<uint8_t> bytes;
  uint8_t chunk[16384];
  int got;
  while ((got = gzread(file, chunk, sizeof chunk)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + got);
  gzclose(file);
  if (got < 0 || bytes.empty())
    generatorFailed("cannot read " + path, got);
  return bytes;
}

// The parts of a PCF font file the renderer needs: per-glyph metrics and bitmaps and the
// encoding table from character code to glyph.
class PcfFont {
public:
  explicit PcfFont(const std::string& path) : name(path), bytes(readGzip(path)) {
    if (bytes.size() < 8 || bytes[0] != 1 || bytes[1] != 'f' || bytes[2] != 'c' || bytes[3] != 'p')
      fail("not a PCF font");
    const uint32_t tables = word(4, false, 4);
    for (uint32_t i = 0; i < tables; ++i) {
      const size_t at = 8 + size_t(i) * 16;
      tableType.push_back(word(at, false, 4));
      tableOffset.push_back(word(at + 12, false, 4));
    }
    readAccelerators();
    readMetrics();
    readBitmaps();
    readEncodings();
  }

  struct Glyph {
    int left = 0, right = 0, advance = 0, ascent = 0, descent = 0;
    size_t bitmap = 0; // offset of its rows in the file
  };

  int ascent = 0, descent = 0;

  // The glyph for a Unicode code point, null when the font has none.
  const Glyph* find(uint32_t code) const {
    const uint32_t byte1 = code >> 8, byte2 = code & 0xFF;
    if (byte1 < minByte1 || byte1 > maxByte1 || byte2 < minByte2 || byte2 > maxByte2)
      return nullptr;
    const uint32_t index =
        encodings[(byte1 - minByte1) * (maxByte2 - minByte2 + 1) + byte2 - minByte2];
    return index < glyphs.size() ? &glyphs[index] : nullptr;
  }

  // Whether the glyph's bit at (column, row) of its ink box is set.
  bool ink(const Glyph& glyph, int column, int row) const {
    const int widthBits = glyph.right - glyph.left;
    const size_t rowBytes = size_t((widthBits + 7) / 8 + rowPad - 1) / rowPad * rowPad;
    size_t inRow = size_t(column / 8);
    // Bytes of a scan unit stored in the other order than its bits are read mirrored.
    if (scanUnit > 1 && bitsMsbFirst != bytesMsbFirst)
      inRow = inRow / scanUnit * scanUnit + (scanUnit - 1 - inRow % scanUnit);
    const size_t at = glyph.bitmap + size_t(row) * rowBytes + inRow;
    check(at, 1);
    const int bit = column % 8;
    return (bytes[at] >> (bitsMsbFirst ? 7 - bit : bit)) & 1;
  }

private:
  enum : uint32_t {
    accelerators = 2,
    metrics = 4,
    bitmaps = 8,
    bdfEncodings = 32,
    bdfAccelerators = 256,
    byteMask = 1u << 2,
    compressedMetrics = 0x100,
  };

  [[noreturn]] void fail(const std::string& why) const { generatorFailed(name + ": " + why, 0); }
  void check(size_t at, size_t size) const {
    if (at > bytes.size() || size > bytes.size() - at)
      fail("truncated");
  }
  uint32_t word(size_t at, bool msbFirst, int size) const {
    check(at, size_t(size));
    uint32_t value = 0;
    for (int i = 0; i < size; ++i)
      value |= uint32_t(bytes[at + i]) << (8 * (msbFirst ? size - 1 - i : i));
    return value;
  }
  int16_t half(size_t at, bool msbFirst) const { return int16_t(word(at, msbFirst, 2)); }

  size_t table(uint32_t type, bool required = true) const {
    for (size_t i = 0; i < tableType.size(); ++i)
      if (tableType[i] == type)
        return tableOffset[i];
    if (required)
      fail("missing table " + std::to_string(type));
    return SIZE_MAX;
  }

  void readAccelerators() {
    size_t at = table(bdfAccelerators, false);
    if (at == SIZE_MAX)
      at = table(accelerators);
    const bool msb = word(at, false, 4) & byteMask;
    ascent = int32_t(word(at + 12, msb, 4));
    descent = int32_t(word(at + 16, msb, 4));
  }

  void readMetrics() {
    const size_t at = table(metrics);
    const uint32_t format = word(at, false, 4);
    const bool msb = format & byteMask;
    if (format & compressedMetrics) {
      const int count = uint16_t(half(at + 4, msb));
      for (int i = 0; i < count; ++i) {
        const size_t m = at + 6 + size_t(i) * 5;
        check(m, 5);
        glyphs.push_back(Glyph{bytes[m] - 0x80, bytes[m + 1] - 0x80, bytes[m + 2] - 0x80,
                               bytes[m + 3] - 0x80, bytes[m + 4] - 0x80, 0});
      }
    } else {
      const uint32_t count = word(at + 4, msb, 4);
      for (uint32_t i = 0; i < count; ++i) {
        const size_t m = at + 8 + size_t(i) * 12;
        glyphs.push_back(Glyph{half(m, msb), half(m + 2, msb), half(m + 4, msb), half(m + 6, msb),
                               half(m + 8, msb), 0});
      }
    }
  }

  void readBitmaps() {
    const size_t at = table(bitmaps);
    const uint32_t format = word(at, false, 4);
    const bool msb = format & byteMask;
    bytesMsbFirst = msb;
    bitsMsbFirst = format & (1u << 3);
    rowPad = size_t(1) << (format & 3);
    scanUnit = size_t(1) << ((format >> 4) & 3);
    const uint32_t count = word(at + 4, msb, 4);
    if (count != glyphs.size())
      fail("bitmap and metric counts differ");
    const size_t data = at + 8 + size_t(count) * 4 + 16;
    for (uint32_t i = 0; i < count; ++i)
      glyphs[i].bitmap = data + word(at + 8 + size_t(i) * 4, msb, 4);
  }

  void readEncodings() {
    const size_t at = table(bdfEncodings);
    const bool msb = word(at, false, 4) & byteMask;
    minByte2 = uint16_t(half(at + 4, msb));
    maxByte2 = uint16_t(half(at + 6, msb));
    minByte1 = uint16_t(half(at + 8, msb));
    maxByte1 = uint16_t(half(at + 10, msb));
    if (maxByte2 < minByte2 || maxByte1 < minByte1)
      fail("bad encoding range");
    const size_t count = size_t(maxByte2 - minByte2 + 1) * (maxByte1 - minByte1 + 1);
    for (size_t i = 0; i < count; ++i)
      encodings.push_back(uint16_t(half(at + 14 + i * 2, msb)));
  }

  std::string name;
  std::vector<uint8_t> bytes;
  std::vector<uint32_t> tableType, tableOffset;
  std::vector<Glyph> glyphs;
  std::vector<uint16_t> encodings;
  uint32_t minByte1 = 0, maxByte1 = 0, minByte2 = 0, maxByte2 = 0;
  bool bytesMsbFirst = false, bitsMsbFirst = false;
  size_t rowPad = 1, scanUnit = 1;
};

// Unicode points of the Windows Latin code page's 0x80..0x9F; 0 where the page has none.
constexpr uint16_t latinHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

uint32_t unicodeOf(int code) {
  if (code >= 0x80 && code < 0xA0)
    return latinHigh[code - 0x80];
  return uint32_t(code);
}

constexpr uint8_t clear = 255; // the fonts' transparent index
constexpr uint8_t shadow = 0;  // black under the drop-shadow fonts
// Control characters have no glyphs, except the three marks of the Kesh weapons in the data
// view's payload list (short, medium and long range): one, two and three dots.
constexpr int firstCode = 29;
constexpr int firstPrintable = 0x20;

FontGlyphImage weaponMark(int code, int advance, int height, int ascent, uint8_t ink, int extra) {
  FontGlyphImage out;
  out.width = advance + extra;
  out.pixels.assign(size_t(out.width) * height, clear);
  const int dots = code - firstCode + 1;
  const int top = std::max(ascent / 2 - 1, 0);
  for (int d = 0; d < dots; ++d)
    for (int y = top; y < top + 2 && y < height; ++y)
      for (int x = 2 * d; x < 2 * d + 1 + (dots == 1 ? 1 : 0) && x < out.width; ++x)
        out.pixels[size_t(y) * out.width + x] = ink;
  return out;
}

// Every character of the code page in one colour; with a drop shadow each glyph grows one
// pixel right and down and the shadow sits under the ink, offset by one.
FontImage renderFont(const PcfFont& pcf, uint8_t ink, bool dropShadow) {
  FontImage image;
  image.first = firstCode;
  image.last = 0xFF;
  const int extra = dropShadow ? 1 : 0;
  image.height = pcf.ascent + pcf.descent + extra;
  image.transparent = clear;
  for (int code = firstCode; code <= 0xFF; ++code) {
    if (code < firstPrintable) {
      const PcfFont::Glyph* space = pcf.find(' ');
      const int advance = space != nullptr && space->advance > 0 ? space->advance : 6;
      image.glyphs.push_back(
          weaponMark(code, advance, image.height, pcf.ascent + extra, ink, extra));
      continue;
    }
    FontGlyphImage out;
    const uint32_t unicode = unicodeOf(code);
    const PcfFont::Glyph* glyph = unicode ? pcf.find(unicode) : nullptr;
    if (glyph != nullptr && glyph->advance > 0) {
      out.width = glyph->advance + extra;
      out.pixels.assign(size_t(out.width) * image.height, clear);
      const int top = pcf.ascent - glyph->ascent;
      for (int pass = dropShadow ? 0 : 1; pass < 2; ++pass) {
        const int shift = pass == 0 ? 1 : 0;
        for (int row = 0; row < glyph->ascent + glyph->descent; ++row)
          for (int column = 0; column < glyph->right - glyph->left; ++column) {
            const int x = glyph->left + column + shift, y = top + row + shift;
            if (x < 0 || x >= out.width || y < 0 || y >= image.height ||
                !pcf.ink(*glyph, column, row))
              continue;
            out.pixels[size_t(y) * out.width + x] = pass == 0 ? shadow : ink;
          }
      }
    }
    image.glyphs.push_back(std::move(out));
  }
  return image;
}

struct FontColour {
  const char* names[3]; // base, medium, large
  int r, g, b;
};

constexpr FontColour colours[] = {
    {{"blkfnt.fnt", "blkfnt10.fnt", "blkfnt12.fnt"}, 0, 0, 0},
    {{"red.fnt", "red10.fnt", "red12.fnt"}, 220, 30, 20},
    {{"yellow.fnt", "yellow10.fnt", "yellow12.fnt"}, 240, 220, 40},
    {{"green.fnt", "green10.fnt", "green12.fnt"}, 40, 190, 50},
    {{"blue.fnt", "blue10.fnt", "blue12.fnt"}, 40, 80, 230},
    {{"gryfnt.fnt", "gryfnt10.fnt", "gryfnt12.fnt"}, 160, 160, 160},
    {{"white.fnt", "white10.fnt", "white12.fnt"}, 255, 255, 255},
    {{"dim.fnt", "dim10.fnt", "dim12.fnt"}, 96, 96, 96},
};

void writeFont(const std::string& path, const FontImage& image) {
  std::vector<uint8_t> bytes = encodeFontFile(image);
  if (bytes.empty())
    generatorFailed("cannot encode " + path, 0);
  writeWholeFile(path, bytes);
}

} // namespace

void writeFonts(const std::string& folder) {
  const std::string target = folder + "/data/fonts/";
  makeFolder(target);
  const PcfFont sizes[3] = {PcfFont(fontFolder + "6x10.pcf.gz"),
                            PcfFont(fontFolder + "6x13.pcf.gz"),
                            PcfFont(fontFolder + "7x14.pcf.gz")};
  for (const FontColour& colour : colours) {
    const uint8_t ink = nearestColour(colour.r, colour.g, colour.b);
    for (int size = 0; size < 3; ++size)
      writeFont(target + colour.names[size], renderFont(sizes[size], ink, false));
  }
  writeFont(target + "yelldrp.fnt", renderFont(sizes[0], nearestColour(240, 220, 40), true));
  writeFont(target + "bluedrp.fnt", renderFont(sizes[0], nearestColour(40, 80, 230), true));
}
