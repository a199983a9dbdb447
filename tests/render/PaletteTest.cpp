// Loading a palette set and the colour tables it offers.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "PaletteTestSupport.h"
#include "core/File.h"
#include "core/Heaps.h"
#include "core/UserHeap.h"
#include "core/VarEzaFile.h"
#include "render/Palette.h"

namespace {

// The expected numbers follow from the set that PaletteFolder writes: a 256-colour game.pal, its
// settings text, 6 fade tables, 3 depth tables and 3 all-fade tables. A change to that set has to
// be matched here.
TEST(PaletteLoad, ReadsEveryFileOfTheSet) {
  PaletteFolder set;
  set.write();
  Palette palette;
  ASSERT_EQ(palette.init("test"), 0);

  EXPECT_EQ(palette.colorCount, 256);
  EXPECT_EQ(palette.firstIndex, 0);
  ASSERT_NE(palette.colors, nullptr);
  // The file opens with a 4-byte header, so the colours start at byte 4 and take 256 * 3 = 768
  // bytes. That makes the 772 expected for the file size below.
  EXPECT_EQ(std::memcmp(palette.colors, set.files["game.pal"].data() + 4, 768), 0);
  EXPECT_EQ(palette.paletteFileSize, 772);
  EXPECT_STREQ(palette.paletteFileName, "game");

  // Only the shifts and counts are stored in the settings; the rest is derived. HazeShift 3 gives
  // a range of 1 << 3 = 8 and a half range of 4, 2 haze levels give 2 * 256 = 512, and an entries
  // shift of 1 gives 1 << 1 = 2 entries per depth table.
  EXPECT_EQ(palette.hazeShift, 3);
  EXPECT_EQ(palette.hazeRange, 8);
  EXPECT_EQ(palette.halfHazeRange, 4);
  EXPECT_EQ(palette.numBitmapHazeLevels, 2);
  EXPECT_EQ(palette.hazeLevelsTimes256, 512);
  EXPECT_EQ(palette.entriesPerDepthTable, 2);
  // Three depth tables, each covering 1 << 4 = 16 units of altitude, reach up to 48.
  EXPECT_EQ(palette.maxAltitude, 3 << 4);

  ASSERT_NE(palette.bwPalette, nullptr);
  EXPECT_EQ(palette.bwPaletteSize, 772);
  // Two whole 772-byte records; the partial third one is not counted.
  EXPECT_EQ(palette.numExtraPalettes, 2);

  ASSERT_EQ(palette.numColorRanges, 1);
  const ColorRange& range = palette.colorRanges[0];
  // A range keeps the address of its palette, so it is tied to this one object.
  EXPECT_EQ(range.palette, &palette);
  EXPECT_EQ(range.baseColorIndex, 42);
  EXPECT_EQ(range.maxLitColor, 31);
  EXPECT_EQ(range.maxHazedColor, 24);
  EXPECT_EQ(range.baseRed, 55);
  EXPECT_EQ(range.baseGreen, 7);
  EXPECT_EQ(range.baseBlue, 5);
  EXPECT_EQ(range.lightSourceFlag, 1);
  EXPECT_EQ(range.depthCueFlag, 0);
  EXPECT_EQ(range.calcLightSource, 1);
  EXPECT_EQ(range.calcDepthCue, 0);

  // The table counts come from the file sizes: 6 * 256 bytes in the fade file and 3 * 256 in the
  // all-fade file.
  EXPECT_EQ(palette.numFadeTables, 6);
  EXPECT_EQ(palette.numAllFadeTables, 3);
  // Depth table 0 is selected at the end of the load.
  EXPECT_EQ(palette.firstDepth, 10);
  EXPECT_EQ(palette.lastDepth, 20);

  // destroy() must leave null pointers and zero counts behind, not just free the memory, so that
  // later lookups find nothing.
  palette.destroy();
  EXPECT_EQ(palette.colors, nullptr);
  EXPECT_EQ(palette.fadeTables, nullptr);
  EXPECT_EQ(palette.numFadeTables, 0);
}

// The black-and-white and extra palettes are optional: with their names gone from the settings,
// their files gone, or a bw.pal whose count of 300 is over the limit of 256, the load still
// returns 0. The main colours must be there, and bwPalette stays null in all three cases.
TEST(PaletteLoad, OptionalPalettesMayBeMissingOrBroken) {
  const std::vector<std::function<void(PaletteFolder&)>> changes = {
      [](PaletteFolder& set) {
        set.editSettings("st BWPaletteFileName=\"bw\"\n", "");
        set.editSettings("st ExPaletteFileName=\"extra\"\n", "");
      },
      [](PaletteFolder& set) {
        set.files.erase("bw.pal");
        set.files.erase("extra.pal");
      },
      [](PaletteFolder& set) { set.files["bw.pal"] = palFile(0, 300, 300); },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    // Each change starts from a fresh full set, so one case cannot hide the effect of another.
    PaletteFolder set;
    changes[i](set);
    set.write();
    Palette palette;
    EXPECT_EQ(palette.init("test"), 0) << i;
    EXPECT_EQ(palette.bwPalette, nullptr) << i;
    EXPECT_NE(palette.colors, nullptr) << i;
  }
}

// Each case spoils one thing in a good set and names the code that init() must return for it. The
// result tells which check stopped the load, so a case must leave whatever is checked earlier
// intact.
TEST(PaletteLoad, EachBrokenFileGivesItsCode) {
  struct Case {
    const char* what;
    std::function<void(PaletteFolder&)> change;
    int32_t expected;
  };
  const auto edit = [](const char* from, const char* to) {
    // The lambda keeps the two pointers, not the text. That holds because the callers pass string
    // literals, which live as long as the program.
    return [from, to](PaletteFolder& set) { set.editSettings(from, to); };
  };
  const auto file = [](const char* name, std::vector<uint8_t> bytes) {
    // The bytes are captured by value, because the parameter is gone by the time the change runs.
    return [name, bytes](PaletteFolder& set) { set.files[name] = bytes; };
  };
  const auto remove = [](const char* name) {
    return [name](PaletteFolder& set) { set.files.erase(name); };
  };
  // Sizes behind the file cases: the depth file must be exactly 3 tables * 2 entries * 4 bytes =
  // 24 bytes, so 25 and 16 both fail. The fade file needs at least 2N = 4 tables for 2 haze
  // levels, so 3 are too few. A colour count must lie in 1 to 256 and a first index below 256.
  const Case cases[] = {
      {"no settings file", remove("test.ovt"), fileNotFound},
      {"no Palette block", edit("[Palette]", "[Colours]"), ovtNoBlock},
      {"a number missing", edit("l AltitudeShift=4\n", ""), ovtNoKey},
      {"negative haze levels", edit("NumBitmapHazeLevels=2", "NumBitmapHazeLevels=-1"),
       paletteBadSetting},
      {"haze shift too large", edit("HazeShift=3", "HazeShift=31"), paletteBadSetting},
      {"entry shift negative", edit("EntriesShift=1", "EntriesShift=-1"), paletteBadSetting},
      {"no depth table", edit("LevelTables=3", "LevelTables=0"), paletteBadSetting},
      {"palette name too long", edit("\"game\"", "\"gamepalette\""), ovtTooLong},
      {"no palette file", remove("game.pal"), fileNotFound},
      {"empty palette file", file("game.pal", {}), paletteBadFile},
      {"palette header only", file("game.pal", palFile(0, 256, 0)), paletteBadFile},
      {"count above 256", file("game.pal", palFile(0, 257, 257)), paletteBadFile},
      {"count of 0", file("game.pal", palFile(0, 0, 0)), paletteBadFile},
      {"negative count", file("game.pal", palFile(0, -1, 1)), paletteBadFile},
      {"first index 256", file("game.pal", palFile(256, 1, 1)), paletteBadFile},
      {"triplets cut short", [](PaletteFolder& set) { set.files["game.pal"].pop_back(); },
       paletteBadFile},
      {"no Ranges block", edit("[Ranges]", "[Ramps]"), ovtNoBlock},
      {"more ranges than blocks", edit("NumColorRanges=1", "NumColorRanges=1000000"),
       paletteBadSetting},
      {"negative range count", edit("NumColorRanges=1", "NumColorRanges=-2"), paletteBadSetting},
      {"range block missing", edit("NumColorRanges=1", "NumColorRanges=2"), ovtNoBlock},
      {"range key missing", edit("uc CalcDepthCue=0\n", ""), ovtNoKey},
      {"no Tables block", edit("[Tables]", "[Tablets]"), ovtNoBlock},
      {"no depth file name", edit("st DepthTableFile=\"depth\"\n", ""), ovtNoKey},
      {"no depth file", remove("depth.tbl"), fileNotFound},
      {"depth file one byte long", [](PaletteFolder& set) { set.files["depth.tbl"].push_back(0); },
       paletteDepthWrongSize},
      {"depth file one table short", file("depth.tbl", depthFile({1, 2, 3, 4})),
       paletteDepthWrongSize},
      {"no fade file", remove("fade.tbl"), fileNotFound},
      {"fewer than 2N fade tables", file("fade.tbl", numberedTables(3)), paletteFewFadeTables},
      {"no all-fade file", remove("allfade.tbl"), fileNotFound},
  };
  for (const Case& c : cases) {
    PaletteFolder set;
    c.change(set);
    set.write();
    Palette palette;
    EXPECT_EQ(palette.init("test"), c.expected) << c.what;
  }
}

// A good load comes first, so the second one has 6 old tables to get rid of. When it fails on 3
// tables, the lookups must give null rather than a pointer to old or missing tables. Level 0 is
// left out since it gives null after a good load too.
TEST(PaletteLoad, FadeFileTooShortLeavesNoTableToReach) {
  PaletteFolder set;
  set.write();
  Palette palette;
  ASSERT_EQ(palette.init("test"), 0);
  set.files["fade.tbl"] = numberedTables(3);
  set.write();
  ASSERT_EQ(palette.init("test"), paletteFewFadeTables);
  for (int32_t level : {-2, -1, 1, 2})
    EXPECT_EQ(palette.getHazePalette(level), nullptr) << level;
  EXPECT_EQ(palette.getPaintSchemeTable(0), nullptr);
}

TEST(PaletteLoad, OutOfMemoryGivesTheLoadersCodes) {
  struct Case {
    const char* what;
    std::function<void(PaletteFolder&)> change;
    int32_t expected;
  };
  // A depth or fade file far larger than the heap that has to hold it.
  const Case cases[] = {
      {"depth tables",
       [](PaletteFolder& set) {
         // The file is made to fit the setting, 3 * 16384 entries * 4 bytes = 196608 bytes, so the
         // size check passes and the 64 KB heap is what fails. The 600 fade tables take 153600
         // bytes for the same reason.
         set.editSettings("EntriesShift=1", "EntriesShift=14");
         set.files["depth.tbl"] = std::vector<uint8_t>(3 * (1 << 14) * 4);
       },
       paletteNoDepthMemory},
      {"fade tables", [](PaletteFolder& set) { set.files["fade.tbl"] = numberedTables(600); },
       paletteNoTableMemory},
  };
  for (const Case& c : cases) {
    PaletteFolder set;
    c.change(set);
    set.write();
    UserHeap heap;
    ASSERT_EQ(heap.init(64 * 1024, "SmallHeap"), 0);
    UserHeap* kept = systemHeap;
    systemHeap = &heap;
    // Declared outside the inner block because the palette has to be gone before the result is
    // compared.
    int32_t result;
    {
      Palette palette;
      result = palette.init("test");
    } // freed while the small heap is still the system heap
    systemHeap = kept;
    EXPECT_EQ(result, c.expected) << c.what;
  }
}

// init() may be called again on a loaded palette. With 9 fade tables and 4 of them used for haze
// and darkening, 5 paint schemes remain.
TEST(PaletteLoad, ReloadingReplacesTheEarlierContent) {
  PaletteFolder set;
  set.write();
  Palette palette;
  ASSERT_EQ(palette.init("test"), 0);
  set.files["fade.tbl"] = numberedTables(9);
  set.write();
  ASSERT_EQ(palette.init("test"), 0);
  EXPECT_EQ(palette.numFadeTables, 9);
  EXPECT_EQ(palette.numPaintSchemes(), 5);
}

// Members are destroyed in reverse order, so the palette goes before the folder its files came
// from.
class PaletteTables : public ::testing::Test {
protected:
  void SetUp() override {
    set.write();
    ASSERT_EQ(palette.init("test"), 0);
  }
  // The number of the fade table a pointer lies at (each table holds its own number).
  int tableOf(const uint8_t* table) const {
    // The division drops any offset within a table, so this alone does not prove that the pointer
    // is at a table's start.
    return table == nullptr ? -1 : int((table - palette.fadeTables) / 256);
  }

  PaletteFolder set;
  Palette palette;
};

// Level n above 0 gives table n - 1 and level -n gives table N + n - 1, both held at the last
// table of their half. INT32_MIN is the edge case, since its negation does not fit in 32 bits.
TEST_F(PaletteTables, HazeLevelsChooseTheirTable) {
  // N = 2: haze tables 0 and 1, darkening tables 2 and 3.
  const struct {
    int32_t level;
    int expected;
  } cases[] = {{0, -1}, {1, 0},  {2, 1},   {99, 1},       {INT32_MAX, 1},
               {-1, 2}, {-2, 3}, {-99, 3}, {INT32_MIN, 3}};
  for (const auto& c : cases) {
    const uint8_t* table = palette.getHazePalette(c.level);
    EXPECT_EQ(tableOf(table), c.expected) << c.level;
    if (table != nullptr) {
      // The last byte also proves the start: a pointer one byte too far would read the next
      // table's number here.
      EXPECT_EQ(table[255], c.expected) << c.level;
    }
  }
}

// The first 2N = 4 tables belong to haze and darkening, which leaves 6 - 4 = 2 schemes. Scheme 2
// would be table 6, just past the end, so it must give null.
TEST_F(PaletteTables, PaintSchemesFollowTheHazeTables) {
  ASSERT_EQ(palette.numPaintSchemes(), 2);
  EXPECT_EQ(tableOf(palette.getPaintSchemeTable(0)), 4);
  EXPECT_EQ(tableOf(palette.getPaintSchemeTable(1)), 5);
  for (int32_t scheme : {-1, 2, 1000, INT32_MIN})
    EXPECT_EQ(palette.getPaintSchemeTable(scheme), nullptr) << scheme;
}

// The table is altitude >> 4, held between 0 and 2: 15 gives table 0, 16 gives table 1, and 48
// would give 3 and is held at 2. Negative altitudes use table 0.
TEST_F(PaletteTables, AltitudeSelectsTheDepthTable) {
  // 3 tables of 2 entries; AltitudeShift 4, so each table covers 16 units of altitude.
  const struct {
    int32_t altitude;
    int32_t first, last;
  } cases[] = {{0, 10, 20},  {15, 10, 20},      {16, 30, 40}, {47, 50, 60},
               {48, 50, 60}, {1 << 30, 50, 60}, {-5, 10, 20}, {INT32_MIN, 10, 20}};
  for (const auto& c : cases) {
    palette.recalculateDepthVsHazeInfo(c.altitude);
    EXPECT_EQ(palette.firstDepth, c.first) << c.altitude;
    EXPECT_EQ(palette.lastDepth, c.last) << c.altitude;
    EXPECT_EQ(palette.currentDepthTable[0], c.first) << c.altitude;
  }
}

TEST(PaletteColours, TweakWrapsEntryNumbersAroundTheTable) {
  Palette palette;
  const std::vector<uint8_t> image = palFile(0, 256, 256);
  ASSERT_EQ(palette.initRgbData(image.data()), 0);
  Palette* kept = gamePalette;
  // tweakPalette is static and works on the palette that gamePalette points at. The pointer is put
  // back before the checks, so it does not outlive this local palette.
  gamePalette = &palette;
  const uint8_t colours[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Three entries from 255 on land in entries 255, 0 and 1. Byte 6, the start of entry 2, must
  // keep its loaded value.
  Palette::tweakPalette(255, 3, colours);
  gamePalette = kept;
  EXPECT_EQ(std::vector<uint8_t>(palette.colors + 255 * 3, palette.colors + 768),
            std::vector<uint8_t>({1, 2, 3}));
  EXPECT_EQ(std::vector<uint8_t>(palette.colors, palette.colors + 6),
            std::vector<uint8_t>({4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(palette.colors[6], image[4 + 6]);
}

TEST(PaletteColours, ShortPaletteFileLeavesTheRestBlack) {
  Palette palette;
  const std::vector<uint8_t> image = palFile(0, 2, 2);
  // initRgbData gets no length, so the size has to be checked against the header's count
  // beforehand.
  ASSERT_EQ(checkPaletteImage(image.data(), image.size()), 0);
  ASSERT_EQ(palette.initRgbData(image.data()), 0);
  EXPECT_EQ(palette.colorCount, 2);
  // Two colours fill bytes 0 to 5, and colour byte 5 is file byte 4 + 5 = 9. All bytes from 6 to
  // 767 must be zero.
  EXPECT_EQ(palette.colors[5], image[9]);
  for (int i = 6; i < 768; ++i)
    ASSERT_EQ(palette.colors[i], 0) << i;
}

} // namespace
