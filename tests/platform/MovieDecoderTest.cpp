/*
 * Runs the movie decoder over sample movies: opening by path or from memory, frame timing, pixels
 * and palettes, sound, and the end signal. The samples are written once for the whole suite into a
 * temporary folder, while each test gets its own fake clock, which it moves by hand. A test opens
 * a decoder, calls decode until it returns false and checks what each frame offers on the way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/AudioMixer.h"
#include "platform/Clock.h"
#include "platform/MovieDecoder.h"
#include "support/SampleData.h"

namespace {

namespace fs = std::filesystem;

class MovieDecoderTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    const std::string unique =
        std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    // The clock count in the name keeps runs that share one temporary directory apart.
    folder = new fs::path(fs::path(::testing::TempDir()) / ("ironvale-movies-" + unique));
    // Zero means the samples were written. The result is kept because SetUp asserts it, which
    // stops each test before it opens a missing file.
    written = testsupport::writeSampleData(*folder) == 0;
  }
  static void TearDownTestSuite() {
    fs::remove_all(*folder);
    delete folder;
  }
  void SetUp() override {
    ASSERT_TRUE(written);
    setClockSource(&clock);
  }
  // The clock source points at a member of the fixture, so it has to be reset before the fixture
  // is destroyed.
  void TearDown() override { setClockSource(nullptr); }
  static std::string movie(const char* name) {
    return (*folder / "data" / "movies" / name).string();
  }

  // Static, because the suite's set-up runs before any fixture object exists.
  static fs::path* folder;
  static bool written;
  FakeClock clock{1000};
};

fs::path* MovieDecoderTest::folder = nullptr;
bool MovieDecoderTest::written = false;

} // namespace

TEST_F(MovieDecoderTest, SmackerFramesComeWithTheirPalettesAndSound) {
  int32_t status = -1;
  // Spelled as the game spells it, in another letter case.
  const std::string spelled = folder->string() + "\\DATA\\Movies\\SAMPLE.SMK";
  std::unique_ptr<MovieDecoder> decoder = MovieDecoder::openFile(spelled, true, &status);
  ASSERT_NE(decoder, nullptr) << std::hex << status;
  EXPECT_EQ(decoder->width(), 320);
  EXPECT_EQ(decoder->height(), 240);
  EXPECT_EQ(decoder->frameCount(), 30);
  EXPECT_TRUE(decoder->paletted());
  EXPECT_TRUE(decoder->hasSound());

  decoder->start();
  ASSERT_TRUE(decoder->frameDue());
  ASSERT_TRUE(decoder->decode());
  EXPECT_TRUE(decoder->takePaletteChange());
  int32_t pitch = 0;
  const uint8_t* pixels = decoder->indices(&pitch);
  ASSERT_NE(pixels, nullptr);
  // The rings: 16 colours, the centre colour 0 in the first frame, each 4 x 4 cell one colour.
  std::set<uint8_t> colours(pixels, pixels + pitch * 240);
  // The set covers pitch * 240 bytes, so if the pitch exceeds 320 the bytes past each row's end
  // count too and must add no further value.
  EXPECT_EQ(colours.size(), 16u);
  EXPECT_EQ(pixels[120 * pitch + 160], 0);
  // Row 3, column 3 is the far corner of the first 4 x 4 cell.
  EXPECT_EQ(pixels[0], pixels[3 * pitch + 3]);
  // Entry 15 is the brightest of the 16: blue at first.
  const uint8_t* palette = decoder->palette();
  // Palette entries take three bytes, red first: entry 15 has its red at byte 45 and its blue at
  // 47.
  EXPECT_GT(palette[15 * 3 + 2], 200);
  EXPECT_EQ(palette[15 * 3], 0);

  // The next frame is due 100 ms later, not before.
  clock.advanceMilliseconds(99);
  EXPECT_FALSE(decoder->frameDue());
  clock.advanceMilliseconds(1);
  EXPECT_TRUE(decoder->frameDue());
  ASSERT_TRUE(decoder->decode());
  EXPECT_FALSE(decoder->takePaletteChange()); // a new palette every fifth frame
  EXPECT_GT(audioMixer().queuedFrames(0) + 1, 1u);

  // Two frames are decoded already, so the loop adds 28 to reach 30, and the last frame has index
  // 29.
  int frames = 2;
  bool paletteChanged = false;
  int reddest = 0;
  // The clock stands still in this loop: decode does not wait for frameDue, which is left to the
  // caller to respect.
  while (!decoder->lastFrame()) {
    EXPECT_FALSE(decoder->takeEnd());
    ASSERT_TRUE(decoder->decode());
    paletteChanged |= decoder->takePaletteChange();
    reddest = std::max<int>(reddest, decoder->palette()[15 * 3]);
    ++frames;
  }
  EXPECT_EQ(frames, 30);
  EXPECT_EQ(decoder->currentFrame(), 29);
  EXPECT_TRUE(paletteChanged);
  EXPECT_GT(reddest, 200); // red by the middle
  // The end is told once, right after the last frame.
  EXPECT_TRUE(decoder->takeEnd());
  EXPECT_FALSE(decoder->takeEnd());
  EXPECT_FALSE(decoder->decode());
}

TEST_F(MovieDecoderTest, AviFramesScaleToRgb) {
  std::unique_ptr<MovieDecoder> decoder = MovieDecoder::openFile(movie("sample.avi"), true);
  ASSERT_NE(decoder, nullptr);
  EXPECT_EQ(decoder->width(), 640);
  EXPECT_EQ(decoder->height(), 352);
  EXPECT_FALSE(decoder->paletted());
  EXPECT_TRUE(decoder->hasSound());
  ASSERT_TRUE(decoder->decode());
  int32_t pitch = 0;
  // A movie without a palette has no index picture; its pixels come only through rgb.
  EXPECT_EQ(decoder->indices(&pitch), nullptr);
  const uint8_t* rgb = decoder->rgb(640, 352, &pitch);
  ASSERT_NE(rgb, nullptr);
  EXPECT_EQ(pitch, 640 * 3);
  // The bright square of the first frame sits at x 40..103, y 144..207.
  const uint8_t* inside = rgb + 176 * pitch + 70 * 3;
  // The point is column 70, row 176, within the square. A sum above 540 means the three channels
  // average more than 180.
  EXPECT_GT(inside[0] + inside[1] + inside[2], 3 * 180);
  // The same frame can be fetched again at another size, and the pitch follows the requested
  // width: 320 * 3 = 960.
  const uint8_t* half = decoder->rgb(320, 176, &pitch);
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(pitch, 320 * 3);
  int frames = 1;
  while (decoder->decode())
    ++frames;
  EXPECT_EQ(frames, 45);
  EXPECT_TRUE(decoder->takeEnd());
}

TEST_F(MovieDecoderTest, AnAbsurdSoundRatePlaysThePicturesWithoutSound) {
  std::ifstream in(movie("sample.avi"), std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  // The sound stream's format chunk: its rate follows the format tag and the channel count.
  const std::string sound = "auds", format = "strf";
  auto audio = std::search(bytes.begin(), bytes.end(), sound.begin(), sound.end());
  ASSERT_NE(audio, bytes.end());
  // Searching from the sound stream's tag onwards keeps the patch away from a format chunk that
  // belongs to an earlier stream.
  auto chunk = std::search(audio, bytes.end(), format.begin(), format.end());
  ASSERT_GT(bytes.end() - chunk, 16);
  const uint32_t rate = 1445116800;
  // Offset 12 skips the chunk's tag (4 bytes), its size (4), the format tag (2) and the channel
  // count (2). The rate is stored low byte first.
  for (int k = 0; k < 4; ++k)
    chunk[12 + k] = static_cast<uint8_t>(rate >> (8 * k));
  int32_t status = -1;
  std::unique_ptr<MovieDecoder> decoder = MovieDecoder::openMemory(bytes, true, &status);
  ASSERT_NE(decoder, nullptr);
  // An unusable sound stream is no opening error; only hasSound tells the caller about it.
  EXPECT_EQ(status, MOVIE_OK);
  EXPECT_FALSE(decoder->hasSound());
  int frames = 0;
  while (decoder->decode())
    ++frames;
  EXPECT_EQ(frames, 45);
}

TEST_F(MovieDecoderTest, WhatIsNoMovieIsRefused) {
  int32_t status = 0;
  EXPECT_EQ(MovieDecoder::openFile(movie("none.smk"), false, &status), nullptr);
  EXPECT_EQ(status, MOVIE_ERR_OPEN);
  EXPECT_EQ(MovieDecoder::openMemory({1, 2, 3, 4, 5}, false, &status), nullptr);
  EXPECT_EQ(status, MOVIE_ERR_FORMAT);
  // A Smacker header cut short.
  std::ifstream in(movie("sample.smk"), std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  bytes.resize(120);
  std::unique_ptr<MovieDecoder> cut = MovieDecoder::openMemory(bytes, true, &status);
  // Two outcomes are accepted: the decoder refuses the bytes, or it opens them and then reports
  // the end at once without a frame.
  if (cut != nullptr) {
    EXPECT_FALSE(cut->decode());
    EXPECT_TRUE(cut->takeEnd());
  }
}
