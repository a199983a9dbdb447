/*
 * Checks the TGA writers and the palette reader through real files in a temporary folder. Written
 * files are read back as raw bytes and compared with the expected header, colours and pixels, and
 * the reader is given both a written file and damaged copies of it. The tests share a palette of
 * 6-bit colours, which the files hold shifted left by two and in blue, green, red order.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "draw/Tga.h"

namespace {

class Tga : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time from deleting each other's
    // files.
    folder = std::filesystem::path(::testing::TempDir()) / ("tga-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // Red and blue add up to 63, so they are never equal and a swapped channel order shows. Entry
    // 65 is {1, 3, 62}.
    for (int i = 0; i < 256; ++i)
      palette[i] = VFX_RGB{static_cast<uint8_t>(i % 64), static_cast<uint8_t>((i * 3) % 64),
                           static_cast<uint8_t>(63 - i % 64)};
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  // A file that cannot be opened gives an empty vector, so callers assert the size before
  // indexing.
  std::vector<uint8_t> read(const std::string& name) {
    std::ifstream in(folder / name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  std::string path(const std::string& name) { return (folder / name).string(); }

  std::filesystem::path folder;
  VFX_RGB palette[256];
};

TEST_F(Tga, ScreenshotIsByteExact) {
  std::vector<uint8_t> screen(640 * 480);
  // The i / 640 term makes each row start 129 further on, modulo 256, instead of 128; without it
  // every second row would be identical and misplaced rows could pass.
  for (size_t i = 0; i < screen.size(); ++i)
    screen[i] = static_cast<uint8_t>(i * 7 + i / 640);
  ASSERT_EQ(0, writeTGA8Bit(path("scrn0001.tga").c_str(), screen.data(), 640, 480, palette));
  const std::vector<uint8_t> file = read("scrn0001.tga");
  // 18 header bytes + 256 * 3 palette bytes + 640 * 480 pixels = 307986.
  ASSERT_EQ(307986u, file.size());
  // Two-byte fields are little-endian: 0, 1 is 256 map entries, 0x80, 2 is 640 and 0xE0, 1 is 480.
  // The final 32 marks the top row as first.
  const std::vector<uint8_t> header = {0, 1, 1, 0,    0, 0,    1, 24, 0,
                                       0, 0, 0, 0x80, 2, 0xE0, 1, 8,  32};
  EXPECT_EQ(header, std::vector<uint8_t>(file.begin(), file.begin() + 18));
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(palette[i].b << 2, file[18 + 3 * i]);
    EXPECT_EQ(palette[i].g << 2, file[19 + 3 * i]);
    EXPECT_EQ(palette[i].r << 2, file[20 + 3 * i]);
  }
  EXPECT_TRUE(std::equal(screen.begin(), screen.end(), file.begin() + 18 + 768));
}

TEST_F(Tga, TrueColourWriterLooksUpEveryPixel) {
  const uint8_t pixels[] = {0, 1, 2, 255, 10, 20};
  ASSERT_EQ(0, writeTGA(path("true.tga").c_str(), pixels, 3, 2, palette));
  const std::vector<uint8_t> file = read("true.tga");
  ASSERT_EQ(18u + 3 * 6, file.size());
  const std::vector<uint8_t> header = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, 24, 32};
  EXPECT_EQ(header, std::vector<uint8_t>(file.begin(), file.begin() + 18));
  for (int p = 0; p < 6; ++p) {
    // Pixel 3 has index 255, colour {63, 61, 0}, so byte 27 is 0 and byte 29 is 252.
    EXPECT_EQ(palette[pixels[p]].b << 2, file[18 + 3 * p]);
    EXPECT_EQ(palette[pixels[p]].r << 2, file[20 + 3 * p]);
  }
}

TEST_F(Tga, WritersRefuseQuietly) {
  const uint8_t pixels[4] = {};
  EXPECT_EQ(tgaNotWritten,
            writeTGA8Bit(path("no/such/folder/x.tga").c_str(), pixels, 2, 2, palette));
  // A TGA width has 16 bits, at most 65535. The refusal must come before any pixel is read, as the
  // array holds only four, and before the file is created.
  EXPECT_EQ(tgaNotWritten, writeTGA8Bit(path("wide.tga").c_str(), pixels, 70000, 1, palette));
  EXPECT_EQ(tgaNotWritten, writeTGA(path("none.tga").c_str(), nullptr, 2, 2, palette));
  EXPECT_FALSE(std::filesystem::exists(folder / "wide.tga"));
}

TEST_F(Tga, PaletteReaderReadsWhatTheWriterWrote) {
  const uint8_t pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_EQ(0, writeTGA8Bit(path("pal.tga").c_str(), pixels, 4, 2, palette));
  const std::vector<uint8_t> file = read("pal.tga");
  VFX_RGB back[256];
  ASSERT_EQ(0, readTGAPalette(file.data(), static_cast<int32_t>(file.size()), back));
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(palette[i].r, back[i].r);
    EXPECT_EQ(palette[i].g, back[i].g);
    EXPECT_EQ(palette[i].b, back[i].b);
  }
}

TEST_F(Tga, PaletteReaderRefusesWhatItCannotRead) {
  const uint8_t pixels[8] = {};
  ASSERT_EQ(0, writeTGA8Bit(path("pal.tga").c_str(), pixels, 4, 2, palette));
  const std::vector<uint8_t> good = read("pal.tga");
  // Each case damages its own copy, so the good file stays intact for the next.
  auto with = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> copy = good;
    copy[at] = value;
    return copy;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int32_t length;
    int32_t result;
  };
  // The lengths sit just under a limit: 785 is one byte short of header plus map. With a 200-byte
  // image id the map would end at 986, past the stated 886. Setting byte 6 to 2 makes the map 512
  // entries long.
  const Case cases[] = {
      {"shorter than the header", good, 17, tgaTooShort},
      {"shorter than the colour map", good, 18 + 767, tgaTooShort},
      {"negative length", good, -5, tgaTooShort},
      {"image id pushes the map past the end", with(0, 200), 18 + 768 + 100, tgaTooShort},
      {"no colour map", with(1, 0), 18 + 768, tgaNotColourMapped},
      {"true-colour image", with(2, 2), 18 + 768, tgaNotColourMapped},
      {"16 bits a pixel", with(16, 16), 18 + 768, tgaNotColourMapped},
      {"map longer than 256", with(6, 2), 18 + 768, tgaBadColourMap},
      {"map starting at 1 with 256 entries", with(3, 1), 18 + 768, tgaBadColourMap},
      {"16-bit map entries", with(7, 16), 18 + 768, tgaBadColourMap},
      {"empty map",
       [&] {
         std::vector<uint8_t> copy = with(5, 0);
         // Byte 6 is the high half of the map length, 1 for 256 entries, so it must be cleared as
         // well.
         copy[6] = 0;
         return copy;
       }(),
       18 + 768, tgaBadColourMap},
  };
  for (const Case& c : cases) {
    VFX_RGB out[256];
    // A nonzero mark shows that the reader clears the palette even when it refuses.
    out[7] = VFX_RGB{1, 1, 1};
    EXPECT_EQ(c.result, readTGAPalette(c.bytes.data(), c.length, out)) << c.name;
    EXPECT_EQ(0, out[7].r) << c.name;
  }
  // A map of 16 entries from entry 4: the others read 0.
  std::vector<uint8_t> partial = with(3, 4);
  partial[5] = 16;
  partial[6] = 0;
  VFX_RGB out[256];
  // 48 bytes are exactly 16 entries of three, so no pixel data is needed. File entries 0 to 15
  // land in 4 to 19.
  ASSERT_EQ(0, readTGAPalette(partial.data(), 18 + 48, out));
  EXPECT_EQ(palette[0].r, out[4].r);
  EXPECT_EQ(palette[15].b, out[19].b);
  EXPECT_EQ(0, out[3].r + out[3].g + out[3].b);
  EXPECT_EQ(0, out[20].r + out[20].g + out[20].b);
}

} // namespace
