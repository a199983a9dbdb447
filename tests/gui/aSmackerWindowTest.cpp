#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "gui/GuiTestSupport.h"
#include "gui/ScreenTestSupport.h"
#include "gui/aSmackerWindow.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"

namespace {

using screentest::ScreenFixture;

constexpr int64_t frameMs = 100; // the sample movie's frame time

class SmackerWindowTest : public ScreenFixture {
protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    installMovieWindowHooks();
    setClockSource(&clock);
    movieOver = 0;
  }
  void TearDown() override {
    closeMovieWindow(smackerWindow);
    smackWindowPointer = nullptr;
    setClockSource(nullptr);
    ScreenFixture::TearDown();
  }
  static std::string sample() {
    return (guitest::sampleDataFolder() / "data" / "movies" / "sample.smk").string();
  }
  // A window of the tree playing through its off-screen buffer.
  aSmackerWindow* windowOver(int32_t x, int32_t y, int32_t width, int32_t height,
                             std::unique_ptr<MovieDecoder> movie) {
    auto* window = new aSmackerWindow;
    const RECT rect{x, y, width, height};
    EXPECT_EQ(window->init(&rect, nullptr), 0);
    EXPECT_EQ(window->startSmackerMovie(std::move(movie), 0), 0);
    screenWindow->addChild(window);
    children.push_back(window);
    return window;
  }

  FakeClock clock{1000};
};

} // namespace

TEST_F(SmackerWindowTest, ExclusiveMovieShowsItsFramesUntilTheLastThenGoes) {
  std::fill_n(OffScreenPointer, 640 * 480, uint8_t{5});
  ASSERT_EQ(startSmackerMovie(sample().c_str(), 0, nullptr, 1), 0);
  ASSERT_NE(smackerWindow, nullptr);
  EXPECT_EQ(smackWindowPointer, smackerWindow);
  EXPECT_TRUE(screenDisplay()->movieMode());
  EXPECT_EQ(smackerWindow->x(), 160);
  EXPECT_EQ(smackerWindow->y(), 120);
  // Never under the mouse, though it covers the middle of the screen.
  EXPECT_NE(screenWindow->findObject(320, 240), smackerWindow);
  EXPECT_EQ(smackerWindow->findObject(320, 240), nullptr);

  UpdateDisplay(0, 0, 0, 0, 0);
  // The first display cleared the frame before the first movie frame.
  EXPECT_EQ(OffScreenPointer[0], 0);
  EXPECT_EQ(OffScreenPointer[640 * 480 - 1], 0);
  // The movie's own colours in RGB, centred: its middle is ring colour 0 (black), and further
  // out the brighter rings are blue in the first palette.
  EXPECT_EQ(capture().pixel(320, 240) & 0xFFFFFF, 0u);
  uint32_t bluest = 0;
  for (int32_t x = 160; x < 480; ++x)
    bluest = std::max(bluest, capture().pixel(x, 240) & 0xFF);
  EXPECT_GT(bluest, 200u);
  EXPECT_EQ(capture().pixel(100, 240) & 0xFFFFFF, 0u); // black around it

  int32_t passes = 1;
  while (smackerWindow != nullptr && passes < 100) {
    ASSERT_EQ(movieOver, 0) << "the end came before the last frame";
    clock.advanceMilliseconds(frameMs);
    UpdateDisplay(0, 0, 0, 0, 0);
    ++passes;
  }
  EXPECT_EQ(passes, 30); // one frame a pass, and the window goes with the 30th
  EXPECT_EQ(movieOver, 1);
  EXPECT_EQ(smackWindowPointer, nullptr);
}

TEST_F(SmackerWindowTest, WindowInTheTreeShowsRemappedFramesWhenDue) {
  int32_t status = 0;
  aSmackerWindow* window =
      windowOver(10, 20, 320, 240, MovieDecoder::openFile(sample(), false, &status));
  ASSERT_NE(window->movie(), nullptr);
  UpdateDisplay(0, 0, 0, 0, 0);
  int32_t pitch = 0;
  const uint8_t* pixels = window->movie()->indices(&pitch);
  ASSERT_NE(pixels, nullptr);
  // Each movie colour became the nearest game colour.
  const uint8_t* movieColours = window->movie()->palette();
  for (int32_t i = 0; i < 256; ++i) {
    const uint8_t* chosen = screenDisplay()->lookup().colour(window->remapTable()[i]);
    int32_t best = INT32_MAX;
    for (int32_t j = 0; j < 256; ++j) {
      const uint8_t* c = screenDisplay()->lookup().colour(static_cast<uint8_t>(j));
      int32_t d = 0;
      for (int k = 0; k < 3; ++k)
        d += (c[k] - movieColours[3 * i + k]) * (c[k] - movieColours[3 * i + k]);
      best = std::min(best, d);
    }
    int32_t d = 0;
    for (int k = 0; k < 3; ++k)
      d += (chosen[k] - movieColours[3 * i + k]) * (chosen[k] - movieColours[3 * i + k]);
    ASSERT_EQ(d, best) << i;
  }
  for (const auto& [x, y] : {std::pair{0, 0}, {160, 120}, {319, 239}, {75, 200}})
    EXPECT_EQ(shown(10 + x, 20 + y), window->remapTable()[pixels[y * pitch + x]]) << x << " " << y;

  // The next frame waits for its time.
  EXPECT_EQ(window->movie()->currentFrame(), 0);
  clock.advanceMilliseconds(frameMs - 1);
  UpdateDisplay(0, 0, 0, 0, 0);
  EXPECT_EQ(window->movie()->currentFrame(), 0);
  clock.advanceMilliseconds(1);
  UpdateDisplay(0, 0, 0, 0, 0);
  EXPECT_EQ(window->movie()->currentFrame(), 1);
  EXPECT_FALSE(screenDisplay()->movieMode());
}

TEST_F(SmackerWindowTest, TooBigOrEmptyMoviesEndWithoutEndingTheGame) {
  aSmackerWindow* tooBig = windowOver(0, 0, 300, 240, MovieDecoder::openFile(sample(), false));
  EXPECT_NO_THROW(UpdateDisplay(0, 0, 0, 0, 0));
  EXPECT_EQ(movieOver, 1);
  EXPECT_EQ(tooBig->movie(), nullptr);

  // The header and trees of the sample, and no frame: the decoder's end ends it.
  std::ifstream in(sample(), std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  bytes.resize(104 + 30 * 5 + 64);
  std::unique_ptr<MovieDecoder> empty = MovieDecoder::openMemory(bytes, false);
  if (empty == nullptr)
    GTEST_SKIP() << "the cut movie does not open";
  movieOver = 0;
  windowOver(0, 0, 320, 240, std::move(empty));
  UpdateDisplay(0, 0, 0, 0, 0);
  EXPECT_EQ(movieOver, 1);
}

TEST_F(SmackerWindowTest, EscEndsTheExclusiveMovieAndTheWindowGoesAtTheNextFrame) {
  ASSERT_EQ(startSmackerMovie(sample().c_str(), 0, nullptr, 1), 0);
  UpdateDisplay(0, 0, 0, 0, 0);
  InputMessage esc;
  esc.message = msgKeyDown;
  esc.wParam = vkEscape;
  screenWindowMessage(esc);
  EXPECT_EQ(escapedSmackerMovie, -1);
  EXPECT_EQ(movieOver, 1);
  ASSERT_NE(smackerWindow, nullptr); // ended and destroyed; deleted by the next update
  UpdateDisplay(0, 0, 0, 0, 0);
  EXPECT_EQ(smackerWindow, nullptr);
  escapedSmackerMovie = 0;

  EXPECT_EQ(startSmackerMovie("no-such-movie.smk", 0, nullptr, 1), smackerNoMovie);
  EXPECT_EQ(smackerWindow, nullptr);
}

TEST(ColourRemap, PicksTheNearestEntry) {
  uint8_t game[768] = {};
  for (int i = 0; i < 256; ++i)
    game[3 * i] = game[3 * i + 1] = game[3 * i + 2] = static_cast<uint8_t>(i & ~15);
  uint8_t movie[768] = {};
  movie[3] = 200;
  movie[4] = 210;
  movie[5] = 205; // grey ~205: entry 208 (first of its run)
  movie[6] = 255; // pure red, as near to grey 80 as to any
  uint8_t table[256];
  buildColourRemap(movie, game, table);
  EXPECT_EQ(table[0], 0);
  EXPECT_EQ(table[1], 208);
  EXPECT_EQ(table[2], 80);
}
