/*
 * Checks a stroke font from its bytes to its pixels. Glyph lists become font files in memory, Font
 * loads them, and the results are looked up, measured or drawn on a small canvas that is compared
 * as a text picture. The fixture tests share one glyph table loaded in SetUp(), while the others
 * load their own Font. Tests that load by name change the global fontPath and have to put it back.
 */
#include "render/VectorFont.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "core/File.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiTestSupport.h"

namespace {

// One record of the file: three header bytes, then five bytes for each stroke. In the table below,
// kind 1 gives pixels of the unscaled glyph, while kind 2 spreads 0 to 255 over the whole box, so
// 128 is its middle.
struct Glyph {
  uint8_t code, width, height;
  std::vector<std::array<uint8_t, 5>> strokes; // kind, x0, y0, x1, y1
};

// A zero ends the strokes of each glyph and one more zero ends the file, so neither a code nor a
// stroke kind may be 0. A 'B' of 4 x 10 without strokes becomes 66, 4, 10, 0.
std::vector<uint8_t> fontBytes(const std::vector<Glyph>& glyphs, bool endByte = true) {
  std::vector<uint8_t> out;
  for (const Glyph& g : glyphs) {
    out.insert(out.end(), {g.code, g.width, g.height});
    for (const auto& s : g.strokes)
      out.insert(out.end(), s.begin(), s.end());
    out.push_back(0);
  }
  if (endByte)
    out.push_back(0);
  return out;
}

// 'A' 8 x 8: a pixel line along the top, a box line across the middle, and a stroke of an
// unknown kind down the left edge that must be skipped. 'B'..'E' are plain widths.
const std::vector<Glyph> fixture = {
    {'A', 8, 8, {{1, 0, 0, 7, 0}, {2, 0, 128, 255, 128}, {9, 0, 0, 0, 7}}},
    {'B', 4, 10, {}},
    {'C', 6, 6, {}},
    {'D', 5, 6, {}},
    {'E', 3, 6, {}},
    {255, 2, 40, {}}, // taller than all, but code 255 never counts toward the height
    {'B', 30, 9, {}}, // a second 'B': the first one wins
};

// A pane of width x height pixels of colour 0.
struct Canvas {
  // The window and pane take the last column and row, not the size: 28 x 12 gives 27 and 11. The
  // window points into pixels and the pane at the window, so a copied Canvas would still refer to
  // the first one.
  Canvas(int32_t width, int32_t height) : pixels(size_t(width * height), 0) {
    window = _window{pixels.data(), width - 1, height - 1, nullptr, nullptr};
    pane = _pane{&window, 0, 0, width - 1, height - 1};
  }
  std::string text() const { return guitest::render(window); }
  std::vector<uint8_t> pixels;
  _window window;
  _pane pane;
};

class VectorFontTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(font.initFromMemory(bytes.data(), bytes.size()), 0); }

  // Declared before font, so the buffer is destroyed after it.
  std::vector<uint8_t> bytes = fontBytes(fixture);
  Font font;
};

TEST(VectorFontFileTest, LoadsNamePlusBinFromTheFontFolder) {
  guitest::TempFolder folder;
  const std::string saved = fontPath;
  const std::string prefix = folder.path.string() + "/";
  // strcpy checks no length; the prefix must be shorter than the array to leave room for its
  // closing zero.
  ASSERT_LT(prefix.size(), guiPathSize);
  std::strcpy(fontPath, prefix.c_str());
  folder.write("strokes.bin", fontBytes(fixture));

  Font font;
  // Values other than the start values, so that the checks after init() can tell a reset from
  // fields left alone.
  font.scale = 0.5f;
  font.scaled = 0;
  font.colour = 3;
  EXPECT_EQ(font.init("strokes"), 0);
  // The height of the first 'B', the tallest glyph that counts.
  EXPECT_EQ(font.height, 10);
  EXPECT_EQ(font.scale, 2.0f); // start values again
  EXPECT_EQ(font.scaled, 1);
  EXPECT_EQ(font.colour, 15);
  EXPECT_NE(font.find('A'), nullptr);

  // A failed init() also drops the font loaded before it, so no old glyph can be found.
  EXPECT_EQ(font.init("absent"), fileNotFound);
  EXPECT_EQ(font.find('A'), nullptr);
  EXPECT_EQ(font.height, 0);
  std::strcpy(fontPath, saved.c_str());
}

TEST(VectorFontFileTest, EveryRecordMustLieInsideTheFile) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int32_t status;
  };
  // A file may stop after a complete record or at the end byte, but not inside a record. The
  // oversized case is all zeros and would pass as an empty font by its first byte, so only the
  // size check can refuse it.
  const std::vector<Case> cases = {
      {"empty file", {}, vectorFontBadFile},
      {"code only", {'A'}, vectorFontBadFile},
      {"no height", {'A', 8}, vectorFontBadFile},
      {"no stroke end", {'A', 8, 8}, vectorFontBadFile},
      {"stroke cut short", {'A', 8, 8, 1, 0, 0}, vectorFontBadFile},
      {"whole stroke, no end", {'A', 8, 8, 1, 0, 0, 7, 0}, vectorFontBadFile},
      {"second record cut", {'A', 8, 8, 0, 'B', 4}, vectorFontBadFile},
      {"end byte alone", {0}, 0},
      {"no end byte after the last record", {'A', 8, 8, 1, 0, 0, 7, 0, 0}, 0},
      {"bytes after the end byte are not read", {'A', 8, 8, 0, 0, 'B', 4}, 0},
      {"larger than the limit", std::vector<uint8_t>(vectorFontFileLimit + 1, 0),
       vectorFontBadFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Font font;
    EXPECT_EQ(font.initFromMemory(c.bytes.data(), c.bytes.size()), c.status);
    if (c.status != 0) {
      EXPECT_EQ(font.glyphData, nullptr);
      EXPECT_EQ(font.find('A'), nullptr);
    } else {
      // None of the files that load has a 'B' before its end byte, so finding one would mean
      // reading past the end.
      EXPECT_EQ(font.find('B'), nullptr);
    }
  }
}

TEST_F(VectorFontTest, FindsCachesAndFallsBackToCapitals) {
  const uint8_t* a = font.find('A');
  ASSERT_NE(a, nullptr);
  // 'A' is the first record, so its pointer is the start of the glyph data.
  EXPECT_EQ(a, font.glyphData);
  EXPECT_EQ(font.glyphCache['A'], a);

  EXPECT_EQ(font.find('B')[1], 4); // the first 'B' of the file
  // find() takes the code as it is; findLetter() tries the capital when a small letter is missing.
  EXPECT_EQ(font.find('a'), nullptr);
  EXPECT_EQ(font.findLetter('a'), a);
  EXPECT_EQ(font.findLetter('7'), nullptr);
  EXPECT_EQ(font.glyphCache['7'], Font::unknownGlyph); // a missing code is not cached
  EXPECT_EQ(font.findLetter('{'), nullptr);            // 'z' + 1: no fall-back outside the letters

  // The cached pointers lead into the glyph data, so destroy() has to reset them along with it.
  font.destroy();
  EXPECT_EQ(font.glyphCache['A'], Font::unknownGlyph);
  EXPECT_EQ(font.find('A'), nullptr);
}

TEST_F(VectorFontTest, MeasuresCharactersAndLines) {
  EXPECT_EQ(font.height, 10);
  EXPECT_EQ(font.getHeight(), 10);
  struct Case {
    const char* text;
    bool multiLine;
    int32_t scaled;
    float scale;
    int32_t width;
  };
  // Small letters take the widths of their capitals, and a newline adds nothing: 8 + 4 + 6 + 5 + 3
  // = 26 on one line. With multiLine the widest line counts, and empty lines are 0 wide.
  const Case cases[] = {
      {"ab\ncde", true, 0, 1.0f, 14},  // the wider second line: 6 + 5 + 3
      {"ab\ncde", false, 0, 1.0f, 26}, // all five letters
      {"A", false, 1, 1.5f, 12},       // 8 at scale 1.5
      {"E", false, 1, 1.5f, 4},        // 4.5 rounded down
      {"A", false, 0, 1.5f, 8},        // the flag off: unscaled
      {"A7", false, 0, 1.0f, 8},       // a missing digit has no width
      {"", true, 0, 1.0f, 0},          {"\n\nB\n", true, 0, 1.0f, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    font.scaled = c.scaled;
    font.scale = c.scale;
    EXPECT_EQ(font.printWidth(c.text, c.multiLine), c.width);
  }
  EXPECT_EQ(font.printWidth(uint8_t(0)), 0);
  EXPECT_EQ(font.printWidth(nullptr, false), 0);
}

TEST_F(VectorFontTest, DrawsStrokesAtTheCursorAndAdvances) {
  Canvas canvas(28, 12);
  font.scale = 1.5f;
  // Each glyph advances by 8 x 1.5 = 12. The pixel line ends at 7 x 1.5 = 10.5, cut to 10, which
  // leaves a one-pixel gap before the second glyph; the box line fills all 12 columns and joins
  // up.
  font.print(2, 3, "Aa", 7, &canvas.pane);
  EXPECT_EQ(font.cursorX, 2 + 12 + 12);
  EXPECT_EQ(font.cursorY, 3);
  EXPECT_EQ(font.colour, 7);
  // Pixel line (0,0)-(7,0) scaled to (0,0)-(10,0); box line across the middle of the 12 x 12
  // scaled box to (0,6)-(11,6); the unknown stroke kind draws nothing.
  EXPECT_EQ(canvas.text(), "............................\n"
                           "............................\n"
                           "............................\n"
                           "..77777777777.77777777777...\n"
                           "............................\n"
                           "............................\n"
                           "............................\n"
                           "............................\n"
                           "............................\n"
                           "..777777777777777777777777..\n"
                           "............................\n"
                           "............................\n");

  Canvas plain(12, 6);
  // Unscaled, the box line falls on row 4 and ends in column 7 of the glyph. The colour is still
  // the 7 left by the call above.
  font.scaled = 0;
  font.cursorX = 1;
  font.cursorY = 0;
  EXPECT_EQ(font.print(uint8_t('A'), &plain.pane), 8);
  EXPECT_EQ(font.cursorX, 1); // one glyph does not move the cursor
  EXPECT_EQ(plain.text(), ".77777777...\n"
                          "............\n"
                          "............\n"
                          "............\n"
                          ".77777777...\n"
                          "............\n");
}

TEST_F(VectorFontTest, PrintToNewlineStopsAtTheLineEnd) {
  Canvas canvas(40, 12);
  font.scaled = 0;
  font.colour = 5;
  // Returns the number of characters printed before the newline.
  EXPECT_EQ(font.printToNewline(0, 0, "AB\nA", -1, &canvas.pane), 2);
  EXPECT_EQ(font.cursorX, 8 + 4);
  EXPECT_EQ(font.colour, 5); // -1 keeps the colour
  // The 'A' after the newline would start at column 12, so everything from there on must stay
  // blank.
  for (int32_t x = 12; x < 40; ++x)
    for (int32_t y = 0; y < 12; ++y)
      ASSERT_EQ(canvas.pixels[size_t(y * 40 + x)], 0) << x << "," << y;

  EXPECT_EQ(font.printToNewline(0, 0, "\nA", 6, &canvas.pane), 0);
  // Without a pane nothing happens, not even the cursor move.
  font.cursorX = 3;
  EXPECT_EQ(font.printToNewline(20, 20, "A", 6, nullptr), 0);
  font.print(20, 20, "A", 6, nullptr);
  EXPECT_EQ(font.cursorX, 3);
}

TEST(VectorFontSampleTest, GeneratedFontCoversWhatTheGamePrints) {
  const std::string folder = (guitest::sampleDataFolder() / "data/fonts/").string();
  ASSERT_LT(folder.size(), guiPathSize);
  const std::string saved = fontPath;
  std::strcpy(fontPath, folder.c_str());
  Font font;
  ASSERT_EQ(font.init("font"), 0);
  std::strcpy(fontPath, saved.c_str());

  EXPECT_EQ(font.height, 10);
  for (const char* c = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ:.,-+/%()!?' "; *c; ++c)
    EXPECT_NE(font.find(uint8_t(*c)), nullptr) << *c;
  font.scale = 1.5f;
  // Four digits of 8 and a colon of 4, each at scale 1.5, make 54.
  EXPECT_EQ(font.printWidth("12:34", false), 4 * 12 + 6); // the clock
  font.scaled = 0;
  EXPECT_EQ(font.printWidth("Uplinking...", false), 9 * 8 + 3 * 4);

  Canvas canvas(64, 12);
  font.print(0, 0, "GO", 9, &canvas.pane);
  // Counts pixels in the printed colour. The bound is loose, so the strokes of the sample font may
  // change without breaking the test.
  size_t lit = 0;
  for (uint8_t p : canvas.pixels)
    lit += p == 9;
  EXPECT_GT(lit, 20u);
}

} // namespace
