// The display palette: whole palettes waiting for the next display update, the fade to black,
// brightness, movie palettes and palettes taken from pictures, shown on the capture display.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "draw/AlphaTable.h"
#include "gui/GuiGlobals.h"
#include "platform/Clock.h"
#include "platform/DisplayCapture.h"
#include "platform/PaletteLookup.h"
#include "platform/StaticColours.h"
#include "render/PaletteDisplay.h"
#include "support/FailureCapture.h"

namespace {

// 256 distinct-enough 6-bit colours.
std::vector<uint8_t> rainbow(int seed = 0) {
  std::vector<uint8_t> out(768);
  for (int i = 0; i < 256; ++i) {
    // The modulo keeps every component in 0 to 63 for any seed that is not negative. Entry 100
    // with seed 0 is 36, 32, 27.
    out[i * 3] = uint8_t((i + seed) % 64);
    out[i * 3 + 1] = uint8_t((i / 4 + 7 + seed) % 64);
    out[i * 3 + 2] = uint8_t(63 - (i + seed) % 64);
  }
  return out;
}

// Each brightness level means one more pass through the brightening table, so 16 becomes 40 after
// one step. 0 and 255 stay as they are at any level.
uint8_t gammaSteps(uint8_t value, int steps) {
  for (int i = 0; i < steps; ++i)
    value = gammaColorTranslation(value);
  return value;
}

// Joins a display palette to a capture display under a fake clock, so waits and fades take no real
// time and their results can be read back. A whole palette goes in two steps, first stored as
// pending and then shown by setPendingPalette; the tests read what the display then holds, either
// as kept colours or as brightened screen values.
class DisplayPaletteTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The fake clock goes in before anything that may wait or read the time.
    keptClock = setClockSource(&clock);
    palette.attach(&screen);
    // A frame on the screen, so every palette change shows it again.
    const std::vector<uint8_t> frame(size_t(displayFrameWidth) * displayFrameHeight, 100);
    screen.presentFrame(frame.data(), displayFrameWidth);
  }
  void TearDown() override {
    // The palette lets go of the display first, and the clock source is restored last, since both
    // point at members of this fixture.
    palette.attach(nullptr);
    setClockSource(keptClock);
  }
  // The colour the display keeps for an entry (8 bits a component, before gamma).
  std::vector<uint8_t> kept(int index) const {
    const uint8_t* c = screen.lookup().colour(uint8_t(index));
    return {c[0], c[1], c[2]};
  }
  // Turns the 6-bit components of one entry into the display's 8-bit form: 36, 32, 27 becomes 144,
  // 128, 108. The index is an entry number, not a byte offset.
  std::vector<uint8_t> times4(const std::vector<uint8_t>& colours, int index) const {
    return {uint8_t(colours[index * 3] * 4), uint8_t(colours[index * 3 + 1] * 4),
            uint8_t(colours[index * 3 + 2] * 4)};
  }
  // An index that is not static gives an empty vector, which cannot equal any three-byte colour,
  // so a misplaced use fails instead of passing.
  std::vector<uint8_t> staticColour(int index) const {
    for (const StaticColour& s : staticColours)
      if (s.index == index)
        return {s.red, s.green, s.blue};
    return {};
  }
  // Stores the palette and runs the display update that shows it; false means the device is not a
  // 16-bit one.
  void showWhole(const std::vector<uint8_t>& colours) {
    palette.activatePalette(colours.data(), 0, 256);
    palette.setPendingPalette(false);
  }

  FakeClock clock;
  ClockSource* keptClock = nullptr;
  CaptureDisplay screen;
  DisplayPalette palette;
};

TEST_F(DisplayPaletteTest, WholePaletteWaitsForTheDisplayUpdate) {
  const std::vector<uint8_t> colours = rainbow();
  palette.activatePalette(colours.data(), 0, 256);
  ASSERT_TRUE(palette.palettePending());
  // The pending range is remembered as first entry and count, for the update to use later.
  EXPECT_EQ(palette.globalFirst, 0);
  EXPECT_EQ(palette.globalEntries, 256);
  EXPECT_NE(kept(100), times4(colours, 100)) << "shown before the display update";

  palette.setPendingPalette(false);
  EXPECT_FALSE(palette.palettePending());
  // The update waits at least 17 ms, seen here as time slept on the fake clock.
  EXPECT_GE(clock.sleptMilliseconds(), 17);
  // Outside a movie only entries 10 to 245 are the game's.
  for (int i = 0; i < 256; ++i) {
    // The static entries must hold their fixed colours even though the palette given has its own
    // values for them.
    if (isStaticColourIndex(i))
      EXPECT_EQ(kept(i), staticColour(i)) << i;
    else
      EXPECT_EQ(kept(i), times4(colours, i)) << i;
  }
}

TEST_F(DisplayPaletteTest, PendingPaletteIsDroppedOnASixteenBitDevice) {
  const std::vector<uint8_t> colours = rainbow();
  palette.activatePalette(colours.data(), 0, 256);
  // True is the 16-bit case: the pending palette is forgotten without being shown.
  palette.setPendingPalette(true);
  EXPECT_FALSE(palette.palettePending());
  EXPECT_NE(kept(100), times4(colours, 100));
}

TEST_F(DisplayPaletteTest, EntriesFromANonZeroFirstChangeAtOnce) {
  const std::vector<uint8_t> colours = rainbow(5);
  // The pointer is to the start of a whole table, and entry 216 is read from its own place in it,
  // not from the table's beginning.
  palette.activatePalette(colours.data(), 216, 8);
  EXPECT_FALSE(palette.palettePending());
  for (int i = 216; i < 224; ++i)
    EXPECT_EQ(kept(i), times4(colours, i)) << i;
  EXPECT_NE(kept(224), times4(colours, 224));
  // A count running past the end of the table stops at entry 255 (which stays static).
  palette.activatePalette(colours.data(), 240, 100);
  EXPECT_EQ(kept(245), times4(colours, 245));
  EXPECT_EQ(kept(246), staticColour(246));
}

TEST_F(DisplayPaletteTest, MoviePaletteSetsAllEntries) {
  std::vector<uint8_t> movie(768);
  // Movie colours use the full 8 bits and are kept as they are, without the factor of four: entry
  // 0 is 255, 254, 253.
  for (int i = 0; i < 768; ++i)
    movie[i] = uint8_t(255 - i % 256);
  // Movie mode must be on before the palette is set, since it is what opens the static entries to
  // change.
  screen.setMovieMode(true);
  palette.activateSmackerPalette(movie.data());
  for (int i : {0, 9, 10, 245, 246, 255})
    EXPECT_EQ(kept(i), std::vector<uint8_t>({movie[i * 3], movie[i * 3 + 1], movie[i * 3 + 2]}))
        << i;
  // Leaving movie mode brings the static colours back without a new palette.
  screen.setMovieMode(false);
  EXPECT_EQ(kept(0), staticColour(0));
}

TEST_F(DisplayPaletteTest, TweakNeedsAReadyDisplay) {
  const std::vector<uint8_t> colours = rainbow();
  // The two refusals differ: -1 with a display attached that is not ready, 0 with none attached at
  // all.
  EXPECT_EQ(palette.tweakDDPalette(10, 1, colours.data(), true), -1); // a window
  palette.attach(nullptr);
  EXPECT_EQ(palette.tweakDDPalette(10, 1, colours.data(), true), 0);
}

TEST_F(DisplayPaletteTest, GammaLevelsBrightenTheShownColours) {
  // The brightening table: round(255 x (i / 255)^(1 / 1.5)).
  const struct { uint8_t in, out; } spots[] = {{0, 0}, {1, 6}, {16, 40}, {128, 161}, {255, 255}};
  for (const auto& s : spots)
    EXPECT_EQ(gammaColorTranslation(s.in), s.out) << int(s.in);

  const std::vector<uint8_t> colours = rainbow();
  showWhole(colours);
  for (int level : {0, 1, 2, 3}) {
    palette.gammaCorrectCurrentPalette(level);
    EXPECT_EQ(screen.gammaLevel(), level);
    const std::vector<uint8_t> c = times4(colours, 100);
    // Entry 100 keeps 144, 128, 108. At level 1 its green is shown as 161, and each further level
    // starts from the kept 128 again, so repeated changes do not pile up.
    const uint32_t expected = 0xFF000000u | uint32_t(gammaSteps(c[0], level)) << 16 |
                              uint32_t(gammaSteps(c[1], level)) << 8 | gammaSteps(c[2], level);
    EXPECT_EQ(screen.lookup().argb(100), expected) << level;
    // The colours themselves are kept unbrightened.
    EXPECT_EQ(kept(100), c);
  }
  // A whole palette set at level 3 is shown three times brightened too.
  const std::vector<uint8_t> other = rainbow(9);
  // Level 3 is still in force from the last pass of the loop.
  showWhole(other);
  const std::vector<uint8_t> c = times4(other, 50);
  EXPECT_EQ(screen.lookup().argb(50), 0xFF000000u | uint32_t(gammaSteps(c[0], 3)) << 16 |
                                          uint32_t(gammaSteps(c[1], 3)) << 8 | gammaSteps(c[2], 3));
}

TEST_F(DisplayPaletteTest, GammaKeyStepsAndWraps) {
  // Without an argument the call moves one level up from the starting 0, and after 3 it returns to
  // 0.
  const int expected[] = {1, 2, 3, 0, 1};
  for (int level : expected) {
    palette.gammaCorrectCurrentPalette();
    EXPECT_EQ(palette.gammaLevel(), level);
  }
  // A level from the preferences outside 0 to 3 is brought into range.
  palette.gammaCorrectCurrentPalette(2000000000);
  EXPECT_EQ(palette.gammaLevel(), 3);
  palette.gammaCorrectCurrentPalette(-4);
  EXPECT_EQ(palette.gammaLevel(), 0);
}

TEST_F(DisplayPaletteTest, FadeTakesAboutOneSecondWhateverThePassesCost) {
  // The fade waits by sleeping; passes that cost time of their own (time lost at every clock
  // reading) take larger steps, so there are fewer of them.
  const struct {
    uint64_t countsPerReading;
    double shortest, longest;
    uint64_t fewestPasses, mostPasses;
  } cases[] = {{0, 0.99, 1.1, 200, 256}, {20000, 0.99, 2.2, 20, 60}};
  for (const auto& c : cases) {
    // Readings are free during the setup, so that only the fade itself is timed.
    clock.setStepPerReading(0);
    // The fade leaves the palette black, so each case needs its colours shown anew.
    showWhole(rainbow());
    // A brightness other than 0 lets the test see that the fade takes it away and brings it back.
    palette.gammaCorrectCurrentPalette(2);
    clock.setStepPerReading(c.countsPerReading);
    // Both values are taken after the setup, whose own presentations and time must not count
    // towards the fade.
    const uint64_t start = clock.counter();
    const uint64_t presentsBefore = screen.presentCount();
    palette.fadeDownCurrentPalette();
    const double seconds = double(clock.counter() - start) / double(clock.frequency());
    clock.setStepPerReading(0);
    // One presentation for each pass, and two for taking the brightness away and back.
    const uint64_t passes = screen.presentCount() - presentsBefore - 2;

    EXPECT_GE(seconds, c.shortest) << c.countsPerReading;
    EXPECT_LE(seconds, c.longest) << c.countsPerReading;
    EXPECT_GE(passes, c.fewestPasses) << c.countsPerReading;
    EXPECT_LE(passes, c.mostPasses) << c.countsPerReading;
    // Only the game's entries go black; the static ones, such as 5, keep their colours.
    for (int i = 10; i < 246; ++i)
      ASSERT_EQ(kept(i), std::vector<uint8_t>({0, 0, 0})) << c.countsPerReading << " " << i;
    EXPECT_EQ(kept(5), staticColour(5));
    EXPECT_EQ(screen.gammaLevel(), 2) << "the brightness comes back after the fade";
    palette.gammaCorrectCurrentPalette(0);
  }
}

TEST_F(DisplayPaletteTest, FadeOfABlackPaletteDoesNothing) {
  std::vector<uint8_t> colours = rainbow();
  // A zero red in entry 10 is enough for the palette to count as black already, although the other
  // entries still have colour. The fade then returns at once, spending no clock time and leaving
  // the display as it was.
  colours[30] = 0; // entry 10's red
  showWhole(colours);
  const uint64_t start = clock.counter();
  const std::vector<uint8_t> before = kept(100);
  palette.fadeDownCurrentPalette();
  EXPECT_EQ(clock.counter(), start);
  EXPECT_EQ(kept(100), before);
}

TEST_F(DisplayPaletteTest, PendingPaletteFadesTheOldOneFirst) {
  showWhole(rainbow());
  const std::vector<uint8_t> next = rainbow(3);
  palette.activatePalette(next.data(), 0, 256);
  // The fade works on the palette now on show, while the waiting one stays stored and is shown
  // untouched by the next update.
  palette.fadeForPendingPalette();
  EXPECT_EQ(kept(100), std::vector<uint8_t>({0, 0, 0}));
  palette.setPendingPalette(false);
  EXPECT_EQ(kept(100), times4(next, 100));
}

// Adds a private folder, made the current directory, and an art path inside it, so pictures are
// looked up first under art and then by the name as given. The art path, the current directory and
// the blend table are shared by the whole process and must be restored.
class DisplayPaletteFromPicture : public DisplayPaletteTest {
protected:
  void SetUp() override {
    DisplayPaletteTest::SetUp();
    // The process number keeps tests that run in parallel processes out of each other's folders.
    folder = std::filesystem::path(::testing::TempDir()) /
             ("ironvale-tga-palette-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "art");
    previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    // The old art path is saved before the next line overwrites it.
    std::strcpy(keptArtPath, artPath);
    std::strcpy(artPath, "art/");
    // The file's text is "100 0 0 0 0 0.5", one line describing row 100; building the blend table
    // for a new palette needs it in the current directory.
    put("AlphaPal.ini", std::vector<uint8_t>{'1', '0', '0', ' ', '0', ' ', '0', ' ', '0', ' ', '0',
                                             ' ', '0', '.', '5', '\n'});
  }
  void TearDown() override {
    std::strcpy(artPath, keptArtPath);
    // The current directory must be left before the folder is removed.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    // Loading a picture's palette also rebuilds the global blend table, which would otherwise
    // carry over to later tests.
    resetAlphaTable();
    DisplayPaletteTest::TearDown();
  }
  void put(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // A 2 x 1 colour-mapped picture whose map holds 8-bit blue, green, red.
  static std::vector<uint8_t> picture(const std::vector<uint8_t>& colours6) {
    // These 18 bytes are followed by 768 bytes of colour map and one index byte for each of the
    // two pixels, 788 in all.
    std::vector<uint8_t> out = {0, 1, 1, 0, 0, 0, 1, 24, 0, 0, 0, 0, 2, 0, 1, 0, 8, 32};
    for (int i = 0; i < 256; ++i) {
      // Stored as 8-bit values in the order blue, green, red, so the reader must both swap the
      // components and divide by four to get the original colours back.
      out.push_back(uint8_t(colours6[i * 3 + 2] * 4));
      out.push_back(uint8_t(colours6[i * 3 + 1] * 4));
      out.push_back(uint8_t(colours6[i * 3] * 4));
    }
    out.push_back(1);
    out.push_back(2);
    return out;
  }
  // Returns the message of the failure raised while loading. With no failure it returns an empty
  // string, in which the expected text is not found, so a picture that loads by mistake is
  // noticed.
  std::string failureOf(const char* name) {
    try {
      palette.activatePaletteFromTGA(name);
    } catch (const FailureRaised& failure) {
      EXPECT_EQ(failure.code, 0xFFFFFFFFu);
      return failure.what();
    }
    return "";
  }

  std::filesystem::path folder, previous;
  char keptArtPath[guiPathSize];
};

TEST_F(DisplayPaletteFromPicture, PictureInTheArtFolderBringsItsPalette) {
  const std::vector<uint8_t> colours = rainbow(11);
  put("art/sky.tga", picture(colours));
  palette.activatePaletteFromTGA("sky.tga");
  ASSERT_TRUE(palette.palettePending());
  // Equal to the 6-bit source, which shows that the order and the scale were both undone.
  EXPECT_EQ(std::vector<uint8_t>(palette.paletteRgb, palette.paletteRgb + 768), colours);
  // The blend table was rebuilt for it: row 100 is described by the AlphaPal.ini above.
  EXPECT_EQ(SpecialColor[100], 1);
  palette.setPendingPalette(false);
  EXPECT_EQ(kept(77), times4(colours, 77));
}

TEST_F(DisplayPaletteFromPicture, NameAsGivenWhenNotInTheArtFolder) {
  const std::vector<uint8_t> colours = rainbow(4);
  // Written beside the art folder and not in it, so the first lookup fails and the plain name is
  // tried.
  put("ground.tga", picture(colours));
  palette.activatePaletteFromTGA("ground.tga");
  ASSERT_TRUE(palette.palettePending());
  // Byte 30 is the red of entry 10.
  EXPECT_EQ(palette.paletteRgb[30], colours[30]);
}

TEST_F(DisplayPaletteFromPicture, UnreadablePicturesEndTheProgram) {
  put("empty.tga", {});
  std::vector<uint8_t> cut = picture(rainbow());
  // Ends 300 bytes into the 768-byte colour map, so the header is whole but the colours are not.
  cut.resize(18 + 300);
  put("cut.tga", cut);
  std::vector<uint8_t> trueColour = picture(rainbow());
  trueColour[1] = 0;
  trueColour[2] = 2;
  put("true.tga", trueColour);
  EXPECT_NE(failureOf("missing.tga").find("Error reading 'missing.tga'"), std::string::npos);
  EXPECT_NE(failureOf("empty.tga").find("Error reading 'empty.tga'"), std::string::npos);
  EXPECT_NE(failureOf("cut.tga").find("Error reading 'cut.tga'"), std::string::npos);
  EXPECT_NE(failureOf("true.tga").find("Error reading 'true.tga'"), std::string::npos);
  // None of the failed loads may leave a half-read palette waiting for the display.
  EXPECT_FALSE(palette.palettePending());
}

} // namespace
