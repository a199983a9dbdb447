// The formatted text renderer against the same text written piece by piece with the fonts
// themselves: colour segments, word and character wrapping, centred runs, tabs, size changes,
// the codes that name no font, a run longer than the pending buffer, and the file reader.
// Every case is also measured without a port, which must answer the height drawing answered.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "campaign/LogisticsError.h"
#include "campaign/LogisticsHeap.h"
#include "draw/KitPane.h"
#include "frontend/Smuti.h"
#include "gui/GuiTestSupport.h"
#include "gui/aFont.h"
#include "gui/aPort.h"
#include "gui/aTextFonts.h"
#include "support/GuiFixture.h"

namespace {

// Both ports of a comparison are wiped to this index, and the last test counts every pixel that
// differs from it as ink.
constexpr uint8_t paper = 255;

// One piece of the expected picture: a text in one font at a place.
struct Piece {
  int32_t colour;
  int32_t size;
  int32_t x;
  int32_t y;
  std::string text;
};

// Takes the same colour digit the %fc codes carry; size 0 is the starting size and 2 is what %fl
// asks for.
aFont* font(int32_t colour, int32_t size) { return smutiFont(colour, size); }
// Expected places are computed from the loaded fonts' own measurements, so no pixel width is
// written into the cases.
int32_t w(int32_t colour, int32_t size, const std::string& text) {
  return font(colour, size)->width(text.c_str());
}
int32_t h(int32_t colour = 3, int32_t size = 0) { return font(colour, size)->height(); }
// Small green, the colour and size every text starts in.
int32_t gw(const std::string& text) { return w(3, 0, text); }

// The three functions are called inside the test loop, once the fixture has put the fonts in
// place.
struct Case {
  const char* name;
  std::string text;
  // The port's width (the line), given the fonts.
  std::function<int32_t()> width;
  std::function<std::vector<Piece>()> pieces;
  std::function<int32_t()> height;
};

class SmutiTest : public guitest::GuiFixture {
protected:
  static void SetUpTestSuite() {
    loadSampleFonts(fontColumnCount, true);
    // As start-up fills it: the drop-shadow fonts serve the medium size too.
    for (int32_t row : {fontRowYellowDrop, fontRowBlueDrop})
      fonts->table[row][fontSizeMedium] = fonts->table[row][fontSizePlain];
  }
  static void TearDownTestSuite() { freeSampleFonts(); }

  // The base fixture comes up first and goes down last. A failed heap assertion here makes
  // GoogleTest skip the test body.
  void SetUp() override {
    GuiFixture::SetUp();
    useFonts(fonts->table);
    ASSERT_TRUE(createLogisticsHeap(1 << 20));
  }
  void TearDown() override {
    destroyLogisticsHeap();
    GuiFixture::TearDown();
  }

  // Pixels no text touches keep this fill, so the drawn and the expected port both need it before
  // their bitmaps can be compared.
  static void clear(aPort& port) { VFX_pane_wipe(port.frame(), paper); }
};

// Rows are spaced in two ways: a wrap or %n puts the next row at h() + 1, while a %c in the middle
// of a line puts it at h() with no extra pixel. The expected heights follow, 2 * h() + 1 against 2
// * h().
TEST_F(SmutiTest, DrawsEveryCaseAsItsPiecesAndMeasuresWhatItDraws) {
  const std::string longRun(300, 'a');
  const std::vector<Case> cases = {
      {"colour segments", "%fc6White %fc1red", [] { return 200; },
       [] {
         return std::vector<Piece>{{6, 0, 0, 0, "White "}, {1, 0, w(6, 0, "White "), 0, "red"}};
       },
       [] { return h(1); }},
      {"word wrap at the last blank", "one two three", [] { return gw("one two t"); },
       [] {
         // The line has room for "one two t" but not for "three", so the whole word moves down and
         // the blank before it is dropped.
         return std::vector<Piece>{{3, 0, 0, 0, "one two"}, {3, 0, 0, h() + 1, "three"}};
       },
       [] { return 2 * h() + 1; }},
      {"long word broken before its last character", "abcdefgh", [] { return gw("abcdef"); },
       [] {
         // The line is exactly as wide as "abcdef", yet the first row is expected to hold only
         // "abcd".
         return std::vector<Piece>{{3, 0, 0, 0, "abcd"}, {3, 0, 0, h() + 1, "efgh"}};
       },
       [] { return 2 * h() + 1; }},
      {"centred line then new line", "%cTitle%nbody", [] { return 101; },
       [] {
         // Integer division drops the odd pixel: a title 30 wide on this line of 101 would start
         // at 71 / 2 = 35.
         return std::vector<Piece>{{3, 0, (101 - gw("Title")) / 2, 0, "Title"},
                                   {3, 0, 0, h() + 1, "body"}};
       },
       [] { return 2 * h() + 1; }},
      {"centre code mid-line starts a line", "ab%cTitle", [] { return 100; },
       [] {
         return std::vector<Piece>{{3, 0, 0, 0, "ab"},
                                   {3, 0, (100 - gw("Title")) / 2, h(), "Title"}};
       },
       [] { return 2 * h(); }},
      {"centred run wider than the line", "%cWWWWWWWW", [] { return 5 * gw("W") - 1; },
       [] {
         // One pixel short of five letters leaves room for four, so eight make two rows. Both
         // start at x 0, with no centring of the space left over.
         return std::vector<Piece>{{3, 0, 0, 0, "WWWW"}, {3, 0, 0, h() + 1, "WWWW"}};
       },
       [] { return 2 * h() + 1; }},
      {"text after a centred run follows it", "%cab%%cd", [] { return 100; },
       [] {
         // Only "ab" counts for the centring. The %% ends the centred run, and "%cd" goes on from
         // the pen without shifting "ab" to the left.
         const int32_t x = (100 - gw("ab")) / 2;
         return std::vector<Piece>{{3, 0, x, 0, "ab%cd"}};
       },
       [] { return h(); }},
      {"trailing percent", "ab%", [] { return 100; },
       [] {
         // A percent with nothing after it is dropped instead of being drawn.
         return std::vector<Piece>{{3, 0, 0, 0, "ab"}};
       },
       [] { return h(); }},
      {"literal and unknown codes", "5%% %q", [] { return 100; },
       [] {
         // A doubled percent draws one, while an unknown code is drawn as it stands, percent
         // included.
         return std::vector<Piece>{{3, 0, 0, 0, "5% %q"}};
       },
       [] { return h(); }},
      {"line ends in the text are skipped", "a\r\nb\tc", [] { return 100; },
       [] {
         // The tab character is skipped like the line ends, and no blank takes the place of any of
         // them.
         return std::vector<Piece>{{3, 0, 0, 0, "abc"}};
       },
       [] { return h(); }},
      // A tab moves the pending text's start along with the pen.
      {"tab moves pen and pending text", "a%t10b%fc3c", [] { return 100; },
       [] {
         // The "a" has not been drawn when %t10 arrives, so it is shifted to x 10 with the "b"
         // behind it. The %fc3 then closes the segment even though the colour stays the same.
         return std::vector<Piece>{{3, 0, 10, 0, "ab"}, {3, 0, 10 + gw("ab"), 0, "c"}};
       },
       [] { return h(); }},
      {"huge tab is clamped and wraps", "a%t99999999999999999999b", [] { return 100; },
       [] {
         // The digits exceed any 32-bit value. The pending "a" goes with the tab, so the first row
         // stays empty and "ab" starts the second.
         return std::vector<Piece>{{3, 0, 0, h() + 1, "ab"}};
       },
       [] { return 2 * h() + 1; }},
      {"size change applies to the whole pending segment", "ab%flcd", [] { return 200; },
       [] {
         // Unlike a colour code, %fl does not close the pending segment, so the "ab" read before
         // it also comes out in size 2.
         return std::vector<Piece>{{3, 2, 0, 0, "abcd"}};
       },
       [] { return h(3, 2); }},
      {"drop colours have no large size; bad digits name nothing", "%fc8%flA%fcxB%fc9C",
       [] { return 100; },
       [] {
         // Large was asked for, but colours 8 and 9 are expected in size 1. The %fcx changes
         // nothing, so "A" and "B" stay in one font.
         return std::vector<Piece>{{8, 1, 0, 0, "AB"}, {9, 1, w(8, 1, "AB"), 0, "C"}};
       },
       [] { return h(9, 1); }},
      {"run longer than the pending buffer", longRun, [] { return 4000; },
       [longRun] {
         // The 300 characters must come out as one unbroken row: nothing may be lost or shifted
         // where the buffer is emptied.
         return std::vector<Piece>{{3, 0, 0, 0, longRun}};
       },
       [] { return h(); }},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t width = c.width();
    aPort drawn;
    ASSERT_EQ(drawn.init(width, 40), 0);
    clear(drawn);
    // With a port the width argument is 0 and the port's own width sets the line; the measuring
    // calls below have no port and pass the same width themselves.
    const int32_t drawnHeight = smuti.process(c.text.c_str(), &drawn, 0, 0);

    aPort expected;
    ASSERT_EQ(expected.init(width, 40), 0);
    clear(expected);
    for (const Piece& piece : c.pieces())
      font(piece.colour, piece.size)
          ->writeString(expected.frame(), piece.x, piece.y, piece.text.c_str());

    // Whole bitmaps are compared, so stray ink fails the case just as missing ink does.
    EXPECT_EQ(guitest::render(*drawn.bitmap()), guitest::render(*expected.bitmap()));
    EXPECT_EQ(drawnHeight, c.height());
    EXPECT_EQ(smuti.process(c.text.c_str(), nullptr, width, 0), drawnHeight);
    // The start row is part of the answer: the result is the row below the text, not the text's
    // height alone.
    EXPECT_EQ(smuti.process(c.text.c_str(), nullptr, width, 7), drawnHeight + 7);
  }
}

// A port that is the middle of a larger buffer: whatever lands in the band around it was
// written outside the port.
class BandedPort : public aPort {
public:
  static constexpr int32_t band = 16;
  static constexpr uint8_t bandColour = 0xEE;

  // GoogleTest's ASSERT macros return from the function and cannot be used in a constructor, hence
  // EXPECT.
  BandedPort(int32_t width, int32_t height) {
    EXPECT_EQ(init(width + 2 * band, height + 2 * band), 0);
    // The wipe must come before the pane is narrowed, while it still covers the band. Pane edges
    // are inclusive: a port 20 wide spans columns 16 to 35 of a bitmap 52 wide.
    VFX_pane_wipe(framePane, bandColour);
    *framePane = _pane{bitmapWindow, band, band, band + width - 1, band + height - 1};
    // The renderer must see the small port, so the size set by init, which includes the band, is
    // replaced.
    portWidth = width;
    portHeight = height;
  }
  int32_t bandPixelsTouched() const {
    // wnd_x1 is the last column, not the count: 51 for a bitmap of 52 columns.
    const int32_t stride = bitmapWindow->wnd_x1 + 1;
    int32_t touched = 0;
    for (int32_t y = 0; y <= bitmapWindow->wnd_y1; ++y)
      for (int32_t x = 0; x < stride; ++x) {
        const bool inside = x >= band && x < band + portWidth && y >= band && y < band + portHeight;
        touched +=
            !inside && bitmapWindow->buffer[size_t(y) * size_t(stride) + size_t(x)] != bandColour;
      }
    return touched;
  }
  // The inside was wiped with the band colour too, so anything different there is text.
  int32_t insidePixelsInked() const {
    const int32_t stride = bitmapWindow->wnd_x1 + 1;
    int32_t inked = 0;
    for (int32_t y = band; y < band + portHeight; ++y)
      for (int32_t x = band; x < band + portWidth; ++x)
        inked += bitmapWindow->buffer[size_t(y) * size_t(stride) + size_t(x)] != bandColour;
    return inked;
  }
};

TEST_F(SmutiTest, NothingLandsOutsideThePort) {
  struct Hostile {
    const char* text;
    bool inksFirstLine; // something shows when the text starts at row 0
  };
  const Hostile texts[] = {
      {"%fc6%flWWWWWWWW WWWWWWWW%nWWWW", true},
      {"%cWWWWWWWWWWWWWWWWWWWWWWWWW", true},
      {"%t19x%t99999999999y%t5z", false},
      {"%fc2%flA very long line of text that wraps many times in a very small port", true},
  };
  // With 10 rows, starting at -6 cuts the text at the top edge and starting at 7 leaves only three
  // rows before the bottom.
  for (const Hostile& hostile : texts)
    for (int32_t y : {-6, 0, 7}) {
      SCOPED_TRACE(std::string(hostile.text) + " at row " + std::to_string(y));
      BandedPort port(20, 10);
      smuti.process(hostile.text, &port, 0, y);
      EXPECT_EQ(port.bandPixelsTouched(), 0);
      // Without this check a renderer that drew nothing at all would pass.
      if (hostile.inksFirstLine && y == 0) {
        EXPECT_GT(port.insidePixelsInked(), 0);
      }
    }
}

TEST_F(SmutiTest, ReadsTextFilesWithoutTheirClosingLineEnd) {
  testsupport::TempFolder folder;
  // The returned string lives until the end of the full expression, so its c_str() stays valid
  // throughout the init call it is passed to.
  const auto file = [&](const std::string& name, const std::string& bytes) {
    return folder.writeText(name, bytes).string();
  };
  aPort a;
  aPort b;
  ASSERT_EQ(a.init(60, 20), 0);
  ASSERT_EQ(b.init(60, 20), 0);
  clear(a);
  clear(b);
  int32_t height = -1;
  // The last line keeps its last characters whether or not a line end closes it.
  ASSERT_EQ(smuti.init(file("closed.txt", "ab%fc1cd\r\n").c_str(), &a, 0, &height), 0);
  // The text begins in colour 3 and ends in colour 1; the height expected is that of the font in
  // force at the end.
  EXPECT_EQ(height, h(1));
  ASSERT_EQ(smuti.init(file("open.txt", "ab%fc1cd").c_str(), &b, 0, &height), 0);
  EXPECT_EQ(guitest::render(*a.bitmap()), guitest::render(*b.bitmap()));
  // An empty file is no error and still measures one line of the starting font.
  ASSERT_EQ(smuti.init(file("empty.txt", "").c_str(), nullptr, 60, &height), 0);
  EXPECT_EQ(height, h());

  // Clearing first ensures that the code read below was set by this call.
  clearLogisticsError();
  EXPECT_EQ(smuti.init((folder.path / "missing.txt").string().c_str(), nullptr, 60, &height),
            smutiNoFile);
  EXPECT_EQ(logisticsErrorCode(), smutiNoFile);
  // rfind with position 0 matches only at the start, so the rest of the message is left open.
  EXPECT_EQ(std::string(logisticsErrorText()).rfind("Could not open SMUTI file", 0), 0u);
}

TEST_F(SmutiTest, SampleBriefingWrapsToTheBriefingPaneAndDrawsWhatItMeasured) {
  const std::string path = (testsupport::sampleDataFolder() / "data/missions/sample1.txt").string();
  int32_t measured = 0;
  // The first pass only measures. Its result becomes the exact height of the port for the second
  // pass, which must report the same number.
  ASSERT_EQ(smuti.init(path.c_str(), nullptr, 162, &measured), 0);
  // A paragraph of some 270 characters at 162 pixels takes several lines.
  EXPECT_GT(measured, 4 * h());
  aPort port;
  ASSERT_EQ(port.init(162, measured), 0);
  clear(port);
  int32_t drawn = 0;
  ASSERT_EQ(smuti.init(path.c_str(), &port, 0, &drawn), 0);
  EXPECT_EQ(drawn, measured);
  // Ink reaches the last line measured.
  bool lastLineInked = false;
  // Scans just the bottom h() rows; if drawing ended a line early, they would hold nothing but
  // paper.
  for (int32_t y = measured - h(); y < measured; ++y)
    for (int32_t x = 0; x < 162; ++x)
      lastLineInked |= port.bits()[size_t(y) * 162 + size_t(x)] != paper;
  EXPECT_TRUE(lastLineInked);
}

} // namespace
