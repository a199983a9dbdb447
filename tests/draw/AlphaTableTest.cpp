#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "draw/AlphaTable.h"
#include "support/FailureCapture.h"

namespace {

// A palette whose entries 10..245 are distinct 6-bit colours: entry i = (i % 64, i / 4 % 64,
// 63 - i % 64).
struct TestPalette {
  VFX_RGB entries[256];
  TestPalette() {
    for (int i = 0; i < 256; ++i)
      entries[i] = VFX_RGB{static_cast<uint8_t>(i % 64), static_cast<uint8_t>(i / 4 % 64),
                           static_cast<uint8_t>(63 - i % 64)};
  }
};

void parse(const std::string& text) { readAlphaPal(text.data(), text.size()); }

// The line of the failure parse raises, or "" when it raises none.
std::string failureOf(const std::string& text) {
  try {
    parse(text);
  } catch (const FailureRaised& failure) {
    EXPECT_EQ(0u, failure.code);
    return failure.what();
  }
  return "";
}

class AlphaTableTest : public ::testing::Test {
protected:
  void TearDown() override { resetAlphaTable(); }
  TestPalette palette;
};

TEST_F(AlphaTableTest, ReadsRowsSkipsCommentsAndStopsAtTheFirstEmptyLine) {
  parse("# comment\n"
        "; another\n"
        "\n"
        "12 1 2 3 0.5 0.25\r\n"
        "  13 7\n"
        "279 9 9 9 1 0\n"
        "   \n"
        "14 1 1 1 1 1\n");
  EXPECT_EQ(1, SpecialColor[12]);
  EXPECT_FLOAT_EQ(3, alphaBlends[12].b);
  EXPECT_FLOAT_EQ(0.25f, alphaBlends[12].k);
  EXPECT_EQ(1, SpecialColor[13]);
  EXPECT_FLOAT_EQ(7, alphaBlends[13].r);
  EXPECT_FLOAT_EQ(0, alphaBlends[13].g) << "missing values stay 0";
  EXPECT_EQ(1, SpecialColor[279]);
  EXPECT_EQ(0, SpecialColor[14]) << "the blank line ended the file";
  // A new read starts from nothing.
  parse("15 1 1 1 1 1\n");
  EXPECT_EQ(0, SpecialColor[12]);
  EXPECT_EQ(1, SpecialColor[15]);
}

TEST_F(AlphaTableTest, FileErrorsAreFatalWithTheirLineNumber) {
  struct Case {
    const char* text;
    const char* failure; // "" for none
  };
  const Case cases[] = {
      {"# one\n; two\n300 1 1 1 1 1\n", "00000000 - Invalid index field in AlphaPal.ini, line 3"},
      {"-1 1 1 1 1 1\n", "00000000 - Invalid index field in AlphaPal.ini, line 1"},
      {"12 1 1 1 1 1\nred 1 1 1\n", "00000000 - Invalid index field in AlphaPal.ini, line 2"},
      {"99999999999999999999 1 1 1\n", "00000000 - Invalid index field in AlphaPal.ini, line 1"},
      {"\n20 255 0 0 0 0\n", "00000000 - Source color cannot be 255 in Alphapal.ini!, line 2"},
      {"20 0 0 255\n", "00000000 - Source color cannot be 255 in Alphapal.ini!, line 1"},
      {"20 255 0 0 0.5 0\n", ""},
      {"280 1 1 1 1 1\n", "00000000 - Invalid index field in AlphaPal.ini, line 1"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(std::string(c.failure), failureOf(c.text)) << c.text;
}

TEST_F(AlphaTableTest, LongLinesContinueAsTheNextLine) {
  // 255 characters are one line; what follows is read as the next one.
  std::string line = "12 1 1 1 1 1";
  line.resize(255, ' ');
  EXPECT_EQ("00000000 - Invalid index field in AlphaPal.ini, line 2", failureOf(line + "x\n"));
  EXPECT_EQ("", failureOf(line + "13\n"));
  EXPECT_EQ(1, SpecialColor[13]);
}

TEST_F(AlphaTableTest, TableRows) {
  parse("20 0 0 0 0 0.5\n"   // darken: R' = R * 0.5
        "21 64 0 0 0 0\n"    // brighten towards red
        "264 4 8 12 1 0\n"); // effect row: always the source colour
  buildAlphaTable(palette.entries);
  for (int j = 0; j < 256; ++j) {
    EXPECT_EQ(j, AlphaTable[0][j]);
    EXPECT_EQ(j, AlphaTable[255][j]);
    EXPECT_EQ(7, AlphaTable[7][j]) << "a row without a line replaces the destination";
    EXPECT_EQ(265 & 0xFF, AlphaTable[265][j]);
    if (j < 10 || j > 245) {
      EXPECT_EQ(255, AlphaTable[20][j]);
      EXPECT_EQ(255, AlphaTable[264][j]);
    }
  }
  // Row 264 mixes to (4, 8, 12) / 4 = (1, 2, 3) for every destination.
  const int32_t source = FindClosest(palette.entries, 1, 2, 3);
  for (int j = 10; j <= 245; ++j)
    EXPECT_EQ(source, AlphaTable[264][j]);
  // Destination 100 = (36, 25, 27): times 4 (144, 100, 108), halved (72, 50, 54), >> 2.
  EXPECT_EQ(FindClosest(palette.entries, 18, 12, 13), AlphaTable[20][100]);
  // Brightening: R' = 144 * 255 / (255 - 64) = 192 (truncated), G and B unchanged.
  EXPECT_EQ(FindClosest(palette.entries, 192 >> 2, 100 >> 2, 108 >> 2), AlphaTable[21][100]);
  // Brightening clamps at 255: destination 60 has red 60 * 4 = 240 -> 320.
  EXPECT_EQ(FindClosest(palette.entries, 63, 15, 3), AlphaTable[21][60]);
}

TEST_F(AlphaTableTest, FindClosestSearchesTenToTwoFortyFiveAndPrefersTheLowerIndex) {
  VFX_RGB flat[256];
  for (VFX_RGB& entry : flat)
    entry = VFX_RGB{30, 30, 30};
  flat[5] = VFX_RGB{1, 2, 3};   // outside the searched range
  flat[40] = VFX_RGB{1, 2, 4};  // one blue step away
  flat[41] = VFX_RGB{1, 2, 2};  // equally near: 40 wins
  flat[250] = VFX_RGB{1, 2, 3}; // outside the searched range
  EXPECT_EQ(40, FindClosest(flat, 1, 2, 3));
  flat[200] = VFX_RGB{1, 2, 3};
  EXPECT_EQ(200, FindClosest(flat, 1, 2, 3));
  // Weights: a green step (51) costs more than a red one (39).
  flat[40] = VFX_RGB{0, 2, 3};
  flat[41] = VFX_RGB{1, 1, 3};
  flat[200] = VFX_RGB{30, 30, 30};
  EXPECT_EQ(40, FindClosest(flat, 1, 2, 3));
}

// InitAlphaLookup reads AlphaPal.ini from the working folder through File.
TEST_F(AlphaTableTest, InitReadsTheFileInTheWorkingFolder) {
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("alphapal-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  EXPECT_THROW(InitAlphaLookup(palette.entries), FailureRaised) << "no file: Assert fails";
  {
    std::ofstream out("alphapal.INI", std::ios::binary); // spelled differently on disk
    out << "; test\n30 0 0 0 0 0.5\n";
  }
  EXPECT_NO_THROW(InitAlphaLookup(palette.entries));
  EXPECT_EQ(1, SpecialColor[30]);
  EXPECT_EQ(255, AlphaTable[30][3]);
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}

} // namespace
