/*
 * Follows fonts from file bytes to drawn pixels. A small font is built in code, encoded, written
 * to a temporary folder and loaded through fontPath, so that the measuring and drawing tests know
 * the width of each glyph beforehand. Drawings go into a 24 x 6 buffer that is rendered as text
 * and compared with golden files, and the buffer is refilled between drawings. Broken files are
 * tried both through the font object, which must end up empty, and directly on the parser. The
 * last test loads the generated start-up fonts and compares their heights.
 */
#include "gui/aFont.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "draw/KitPane.h"
#include "gui/FontFile.h"
#include "gui/GuiGlobals.h"
#include "support/FailureCapture.h"
#include "support/GuiFixture.h"

namespace {

namespace fs = std::filesystem;

// Height 4, characters ' '..'~': blank 2 wide, 'i' 1, 'W' 5, every other 3. Pixel (x, y) of
// character c is transparent (0) where (x + y + c) % 3 == 0, else colour c % 9 + 1.
FontImage fixtureImage() {
  FontImage image;
  image.first = ' ';
  image.last = '~';
  image.height = 4;
  image.transparent = 0;
  for (int c = ' '; c <= '~'; ++c) {
    FontGlyphImage glyph;
    glyph.width = c == ' ' ? 2 : c == 'i' ? 1 : c == 'W' ? 5 : 3;
    // Pixels go row by row. For 'a', 97, the colour is 97 % 9 + 1 = 8; pixel (0, 0) gives 97 % 3 =
    // 1 and is drawn, while (2, 0) gives 99 % 3 = 0 and stays transparent. Drawn colours run from
    // 1 to 9, so they don't collide with the transparent 0.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < glyph.width; ++x)
        glyph.pixels.push_back(c == ' ' || (x + y + c) % 3 == 0 ? 0 : uint8_t(c % 9 + 1));
    image.glyphs.push_back(glyph);
  }
  return image;
}

// Loads the fixture font into a fresh font object for each test and sets up a pane over a small
// pixel buffer. The global fontPath is changed for the test and put back afterwards.
class aFontTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path.empty());
    saved = fontPath;
    const std::string prefix = folder.path.string() + "/";
    // Strictly less, because the copy into fontPath also needs room for the terminator.
    ASSERT_LT(prefix.size(), guiPathSize);
    std::strcpy(fontPath, prefix.c_str());
    folder.write("fix.fnt", encodeFontFile(fixtureImage()));
    ASSERT_EQ(font.init("fix.fnt"), 0);
    // 50 is not a glyph colour, so untouched pixels stand out from drawn ones.
    pixels.assign(size_t(24 * 6), 50);
    // 23 and 5 are the last column and row, not the width and height.
    window = _window{pixels.data(), 23, 5, nullptr, nullptr};
    pane = _pane{&window, 0, 0, 23, 5};
  }
  void TearDown() override {
    font.destroy();
    std::strcpy(fontPath, saved.c_str());
  }
  std::string text() const { return guitest::render(window); }

  guitest::TempFolder folder;
  std::string saved;
  aFont font;
  // The window points into this buffer, so after SetUp it may be refilled but not reallocated.
  std::vector<uint8_t> pixels;
  _window window;
  _pane pane;
};

TEST_F(aFontTest, MeasuresCharactersAndTexts) {
  EXPECT_EQ(font.height(), 4);
  EXPECT_EQ(font.width(uint8_t('a')), 3);
  EXPECT_EQ(font.width(uint8_t('W')), 5);
  EXPECT_EQ(font.width(uint8_t(0)), 0);
  EXPECT_EQ(font.width(uint8_t(0xE9)), 0); // outside the font's range
  EXPECT_EQ(font.width("Wi a"), 5 + 1 + 2 + 3);
  EXPECT_EQ(font.width(""), 0);
  EXPECT_EQ(font.width(static_cast<const char*>(nullptr)), 0);
  // A freshly loaded font maps each colour to itself, so glyph colours reach the pane unchanged.
  for (int i = 0; i < 256; ++i)
    ASSERT_EQ(font.colorTable[i], i);
}

TEST_F(aFontTest, CharactersToWidth) {
  // "one two three": 11 letters of 3 and two blanks of 2, 37 in all; "one two" is 20.
  struct Case {
    const char* text;
    int32_t maxWidth;
    int wordBreak;
    int32_t expected;
  };
  // With word breaking the cut falls before a blank: at 36 the whole text, 37 wide, doesn't fit
  // and the count drops to the 7 characters of "one two"; at 8 not even "one", 9 wide, fits, which
  // gives -1. Without breaking, characters count one by one: at 22 the blank after "two" still
  // fits, 20 + 2, so the count is 8, and when nothing fits it is 0.
  const Case cases[] = {
      {"one two three", 20, 1, 7},
      {"one two three", 36, 1, 7},
      {"one two three", 37, 1, 13},
      {"one two three", 19, 1, 3},
      {"one two three", 8, 1, -1},
      {"one two three", 20, 0, 7},
      {"one two three", 21, 0, 7},
      {"one two three", 22, 0, 8},
      {"unbreakable", 10, 1, -1},
      {"unbreakable", 10, 0, 3},
      {"unbreakable", 2, 0, 0},
      {"", 5, 1, 0},
      {"a b", 0, 0, 0},
      {"Wi", 6, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.maxWidth) + " / " +
                 std::to_string(c.wordBreak));
    const std::string before = c.text;
    EXPECT_EQ(font.charactersToWidth(c.text, c.maxWidth, c.wordBreak), c.expected);
    EXPECT_EQ(before, c.text);
  }
  // A length given with the text: only that part is looked at, no terminator is needed.
  const char unterminated[3] = {'a', 'b', 'c'};
  EXPECT_EQ(font.charactersToWidth(unterminated, 2, 100, 1), 2);
}

TEST_F(aFontTest, DrawsAgainstGoldenPixels) {
  EXPECT_EQ(font.writeString(&pane, 1, 1, "Wire"), 0);
  EXPECT_TRUE(guitest::matchesGolden("font_write_string", text()));

  // Shortened to what fits in 7 pixels ("Wi"), the caller's text untouched.
  std::fill(pixels.begin(), pixels.end(), 50);
  char writable[] = "Wire";
  // "Wi" takes 5 + 1 = 6 of the 7 pixels; 'r' would bring it to 9.
  EXPECT_EQ(font.writeString(&pane, 0, 0, writable, 7), 0);
  EXPECT_STREQ(writable, "Wire");
  EXPECT_TRUE(guitest::matchesGolden("font_write_string_cut", text()));

  // Clipped by a sub-pane, starting left of it.
  std::fill(pixels.begin(), pixels.end(), 50);
  // The pane has columns 0 to 8 and rows 0 to 2. The text is 12 wide and starts at -2, so it
  // covers columns -2 to 9: both ends are cut, and so is the fourth row of the glyphs.
  _pane inner{&window, 4, 1, 12, 3};
  EXPECT_EQ(font.writeString(&inner, -2, 0, "abcd"), 0);
  EXPECT_TRUE(guitest::matchesGolden("font_write_string_clipped", text()));

  std::fill(pixels.begin(), pixels.end(), 50);
  // Drawing stops at the newline, so "cd" must not appear. "ab" is 6 wide, which leaves column 10
  // free for the 'z'.
  EXPECT_EQ(font.writeStringToNewline(&pane, 0, 1, "ab\ncd"), 0);
  EXPECT_EQ(font.writeChar(&pane, 10, 0, uint8_t('z')), 0);
  EXPECT_TRUE(guitest::matchesGolden("font_to_newline_and_char", text()));
}

TEST_F(aFontTest, CallsThatDrawNothing) {
  // Each call below succeeds with 0, and one comparison at the end shows that none of them changed
  // a pixel.
  const std::vector<uint8_t> blank = pixels;
  EXPECT_EQ(font.writeString(&pane, 0, 0, "abc", 0), 0);
  EXPECT_EQ(font.writeStringToNewline(&pane, 0, 0, "\nabc"), 0);
  EXPECT_EQ(font.writeString(&pane, 0, 0, ""), 0);
  EXPECT_EQ(font.writeString(&pane, 0, 0, nullptr), 0);
  EXPECT_EQ(font.writeChar(&pane, 0, 0, 0), 0);
  EXPECT_EQ(font.writeString(&pane, 30, 0, "abc"), 0); // wholly outside the pane
  EXPECT_EQ(pixels, blank);
}

TEST_F(aFontTest, AnEmptyFontMeasuresZeroAndRefusesToDraw) {
  font.destroy();
  EXPECT_EQ(font.fontData, nullptr);
  // Measuring an empty font gives 0 without an error, whereas drawing with it reports
  // fontNotLoaded.
  EXPECT_EQ(font.height(), 0);
  EXPECT_EQ(font.width("abc"), 0);
  EXPECT_EQ(font.width(uint8_t('a')), 0);
  EXPECT_EQ(font.writeChar(&pane, 0, 0, 'a'), fontNotLoaded);
  EXPECT_EQ(font.writeString(&pane, 0, 0, "a"), fontNotLoaded);
  EXPECT_EQ(font.writeStringToNewline(&pane, 0, 0, "a"), fontNotLoaded);
  // load drops its result; the font is usable again.
  font.load("fix.fnt");
  EXPECT_EQ(font.height(), 4);
}

TEST_F(aFontTest, LoadFailuresLeaveTheFontEmpty) {
  std::vector<uint8_t> good = encodeFontFile(fixtureImage());
  // One byte missing and one byte too many are both refused: the file's length has to match its
  // contents exactly.
  std::vector<uint8_t> truncated(good.begin(), good.end() - 1);
  std::vector<uint8_t> trailing = good;
  trailing.push_back(0);
  std::vector<uint8_t> badMagic = good;
  badMagic[0] = 'X';
  folder.write("empty.fnt", {});
  folder.write("truncated.fnt", truncated);
  folder.write("trailing.fnt", trailing);
  folder.write("magic.fnt", badMagic);
  const std::pair<const char*, int32_t> cases[] = {{"empty.fnt", fontEmptyFile},
                                                   {"truncated.fnt", fontBadFile},
                                                   {"trailing.fnt", fontBadFile},
                                                   {"magic.fnt", fontBadFile}};
  for (const auto& [name, status] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(font.init(name), status);
    // The font was loaded before the first case, so a failed init must also drop what the font
    // held. TearDown then calls destroy on a font that is already empty.
    EXPECT_EQ(font.fontData, nullptr);
    EXPECT_EQ(font.writeChar(&pane, 0, 0, 'a'), fontNotLoaded);
  }
  // A missing file is not reported by a status: init raises a failure that names the full path, so
  // returning normally is the error here.
  try {
    font.init("absent.fnt");
    ADD_FAILURE() << "no failure report";
  } catch (const FailureRaised& failure) {
    EXPECT_EQ(failure.code, 0xFFFFFFFFu);
    EXPECT_NE(std::string(failure.what())
                  .find("Unable to find '" + folder.path.string() + "/absent.fnt'"),
              std::string::npos);
  }
}

TEST(FontFileParse, RefusesEveryBrokenHeaderAndGlyph) {
  std::vector<uint8_t> good = encodeFontFile(fixtureImage());
  ASSERT_FALSE(good.empty());
  KitFont font;
  // One slot for each value a byte can have. The caller supplies the table, and the parsed font
  // refers to it.
  KitGlyph glyphs[256];
  ASSERT_EQ(parseFontFile(good.data(), good.size(), font, glyphs), 0);
  EXPECT_EQ(font.first, ' ');
  EXPECT_EQ(font.last, '~');
  EXPECT_EQ(font.transparent, 0);

  struct Case {
    const char* what;
    size_t at;
    uint8_t value;
    int32_t status;
  };
  // Each row spoils one byte. Offset 6 is the last character, set to 31 when the first is 32, an
  // empty range; offset 10 is the first byte after the header, the width of the first glyph.
  const Case cases[] = {
      {"version", 4, 2, fontFileBadMagic},      {"range", 6, ' ' - 1, fontFileBadHeader},
      {"height 0", 7, 0, fontFileBadHeader},    {"height", 7, fontMaxHeight + 1, fontFileBadHeader},
      {"transparent", 9, 1, fontFileBadHeader}, {"glyph width", 10, 200, fontFileBadHeader},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so that one spoiled byte doesn't carry over into the next.
    std::vector<uint8_t> bytes = good;
    bytes[c.at] = c.value;
    EXPECT_EQ(parseFontFile(bytes.data(), bytes.size(), font, glyphs), c.status);
    // The same KitFont held a good font from the parse above; a refusal must clear its glyph
    // pointer.
    EXPECT_EQ(font.glyphs, nullptr);
  }
  // Nothing at all, one byte short of the header, the header without glyphs, and the last pixel
  // missing.
  for (size_t length : {size_t(0), size_t(9), size_t(10), good.size() - 1})
    EXPECT_EQ(parseFontFile(good.data(), length, font, glyphs), fontFileTruncated) << length;
  // A font without a transparent index draws every pixel.
  good[8] = 0xFF;
  good[9] = 0xFF;
  ASSERT_EQ(parseFontFile(good.data(), good.size(), font, glyphs), 0);
  EXPECT_EQ(font.transparent, -1);
}

// The 26 fonts start-up loads, as the data generator writes them.
TEST(GeneratedFonts, AllStartupFontsLoadAndCoverTheLatinPage) {
  guitest::SampleFontFolder folder;
  int32_t heights[3] = {};
  for (int32_t row = 0; row < 8; ++row)
    for (int32_t size = 0; size < 3; ++size) {
      const std::string name = guitest::sampleFontName(row, size);
      SCOPED_TRACE(name);
      aFont font;
      ASSERT_EQ(font.init(name.c_str()), 0);
      // The first row of fonts sets the height expected for each size; 0 means not yet known.
      if (heights[size] == 0)
        heights[size] = font.height();
      EXPECT_EQ(font.height(), heights[size]); // every colour of one size alike
      // Letters, digits, accented letters and the euro sign of the Windows Latin page.
      const unsigned char sample[] = {'A', 'z', '0', 0xE9, 0xC4, 0x80};
      for (unsigned char c : sample)
        EXPECT_GT(font.width(c), 0) << int(c);
      // The newline has no glyph, so it adds nothing to a measured width.
      EXPECT_EQ(font.width(uint8_t('\n')), 0);
      font.destroy();
    }
  EXPECT_LT(heights[0], heights[1]);
  EXPECT_LT(heights[1], heights[2]);
  for (const char* name : {"yelldrp.fnt", "bluedrp.fnt"}) {
    SCOPED_TRACE(name);
    aFont font;
    ASSERT_EQ(font.init(name), 0);
    EXPECT_EQ(font.height(), heights[0] + 1); // the shadow adds a row below
    EXPECT_GT(font.width(uint8_t('A')), 0);
    font.destroy();
  }
}

} // namespace
