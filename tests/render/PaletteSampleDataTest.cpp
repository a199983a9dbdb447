// The palette set the data generator writes loads through the palette system, and its tables
// do what their names say.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "render/Palette.h"
#include "support/SampleData.h"

namespace {

namespace fs = std::filesystem;

// The data generator runs once for the suite into a folder of its own, and each test then loads
// the palette from there. The palette looks for its files relative to the current directory, so
// SetUp enters the folder before the load and TearDown leaves it again. The tests compare the
// loaded colours with the raw file and check the order and range of the haze, darkening and depth
// tables.
class PaletteSampleData : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // ctest runs each test in a process of its own, in parallel: each needs its own folder.
    const std::string unique =
        std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    folder = new fs::path(fs::path(::testing::TempDir()) / ("ironvale-palette-data-" + unique));
    fs::remove_all(*folder);
    // Only noted here; SetUp asserts it, so every test reports a failed generator instead of a
    // puzzling load error.
    written = testsupport::writeSampleData(*folder) == 0;
  }
  static void TearDownTestSuite() {
    fs::remove_all(*folder);
    delete folder;
  }
  void SetUp() override {
    ASSERT_TRUE(written) << "the data generator failed";
    previous = fs::current_path();
    fs::current_path(*folder);
    ASSERT_EQ(palette.init("palette"), 0); // from the default folder, "data\palette\"
  }
  void TearDown() override {
    palette.destroy();
    // The path is still empty when SetUp stopped before entering the folder, and then there is
    // nothing to go back to.
    if (!previous.empty())
      fs::current_path(previous);
  }
  // A file that cannot be opened gives an empty vector, which the callers catch by checking the
  // size first.
  static std::vector<uint8_t> read(const char* name) {
    std::ifstream in(*folder / "data" / "palette" / name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  const uint8_t* colour(int index) const { return palette.colors + index * 3; }
  // The plain sum of the three components, enough for comparing colours as darker or lighter.
  int brightness(int index) const { return colour(index)[0] + colour(index)[1] + colour(index)[2]; }

  static fs::path* folder;
  static bool written;
  fs::path previous;
  Palette palette;
};

fs::path* PaletteSampleData::folder = nullptr;
bool PaletteSampleData::written = false;

TEST_F(PaletteSampleData, WholeSetLoads) {
  const std::vector<uint8_t> file = read("gamepal.pal");
  // Four leading bytes and 256 x 3 colour bytes; the comparison below skips the first four.
  ASSERT_EQ(file.size(), 772u);
  EXPECT_EQ(std::memcmp(palette.colors, file.data() + 4, 768), 0);
  EXPECT_NE(palette.bwPalette, nullptr);
  EXPECT_EQ(palette.numExtraPalettes, 2);
  EXPECT_EQ(palette.numColorRanges, 6);
  EXPECT_EQ(palette.numBitmapHazeLevels, 8);
  EXPECT_GE(palette.numPaintSchemes(), 1);
  EXPECT_GT(palette.numAllFadeTables, 0);

  const std::vector<uint8_t> gif = read("palette.gif");
  ASSERT_GE(gif.size(), 6u);
  EXPECT_EQ(std::string(gif.begin(), gif.begin() + 3), "GIF");
}

TEST_F(PaletteSampleData, HazeAndDarkeningTablesKeepTheSystemColours) {
  // Positive levels are haze and negative ones darkening. Level 0 is left out.
  for (int level = -8; level <= 8; ++level) {
    if (level == 0)
      continue;
    const uint8_t* table = palette.getHazePalette(level);
    ASSERT_NE(table, nullptr) << level;
    for (int j = 0; j < 256; ++j) {
      // Entries 0 to 9 and 246 to 255 map to themselves, and no game colour may turn into one of
      // them, so the system colours keep their meaning at each level.
      if (j < 10 || j > 245)
        ASSERT_EQ(table[j], j) << level << " " << j;
      else
        ASSERT_TRUE(table[j] >= 10 && table[j] <= 245) << level << " " << j;
    }
  }
}

TEST_F(PaletteSampleData, DarkeningDeepensWithTheLevel) {
  // Summed over the game colours, each darkening level is darker than the one before, and the
  // deepest is far darker than the palette.
  long previous = 0;
  for (int j = 10; j < 246; ++j)
    previous += brightness(j);
  const long full = previous;
  for (int level = 1; level <= 8; ++level) {
    const uint8_t* table = palette.getHazePalette(-level);
    long sum = 0;
    // The table gives a palette index, so the brightness is that of the replacement colour and not
    // of entry j.
    for (int j = 10; j < 246; ++j)
      sum += brightness(table[j]);
    EXPECT_LT(sum, previous) << level;
    previous = sum;
  }
  // The last sum is that of level 8, which must be less than a third of the undarkened total.
  EXPECT_LT(previous * 3, full);
}

TEST_F(PaletteSampleData, DepthTablesRise) {
  for (int altitude : {0, 300, 700, 5000}) {
    palette.recalculateDepthVsHazeInfo(altitude);
    // Starts at 1 so that each entry has one before it; equal neighbours fail as well, since the
    // depths must rise strictly at each altitude.
    for (int e = 1; e < palette.entriesPerDepthTable; ++e)
      EXPECT_LT(palette.currentDepthTable[e - 1], palette.currentDepthTable[e]) << altitude;
    EXPECT_LT(palette.firstDepth, palette.lastDepth);
  }
}

} // namespace
