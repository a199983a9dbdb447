// The scroll pane with the sample data's scroll bar art: the thumb kept on its track whatever
// the content's height and position, the pixel offset kept when a taller display port comes,
// the arrow stepping a row at once and every 200 ms while held until the end, rows of no
// height stepping by the font's line, and what display() puts on the screen.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/FrontendFixture.h"
#include "frontend/PortFill.h"
#include "frontend/ScrollPane.h"
#include "frontend/lObject.h"
#include "frontend/lPort.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiInput.h"
#include "gui/GuiTestSupport.h"
#include "gui/aFont.h"
#include "gui/aTextFonts.h"

namespace {

// The pane lies away from the screen's origin, so screen and pane coordinates differ. The helpers
// below take pane rows and add paneY themselves.
constexpr int32_t paneX = 20;
constexpr int32_t paneY = 30;
constexpr int32_t paneWidth = 60;
constexpr int32_t paneHeight = 100;

class ScrollPaneTest : public fronttest::FrontendFixture {
protected:
  static void SetUpTestSuite() { loadSampleFonts(1); }
  static void TearDownTestSuite() { freeSampleFonts(); }

  // artPath is a fixed buffer, so the length is checked before the copy; the strict comparison
  // leaves room for the terminating zero. The folder ends in a slash because file names are
  // appended to it.
  void SetUp() override {
    FrontendFixture::SetUp();
    useFonts(fonts->table);
    const std::string art = (testsupport::sampleDataFolder() / "data/art").string() + "/";
    ASSERT_LT(art.size(), sizeof artPath);
    std::strcpy(artPath, art.c_str());
  }

  // Builds a shown pane scrolled to the top, its content as wide as the pane less the scroll bar.
  // It checks init() with EXPECT because gtest's ASSERT macros need a function that returns void.
  ScrollPane* makePane(int32_t contentHeight, int32_t width = paneWidth,
                       int32_t height = paneHeight) {
    auto* pane = keep(new ScrollPane);
    EXPECT_EQ(pane->init(paneX, paneY, width, height), 0);
    screenWindow->addChild(pane);
    pane->ShowGUIWindow(1);
    pane->setDisplayPort(makeFilledPort(width - scrollBarWidth, contentHeight, 16), true, true);
    return pane;
  }

  // Rows of the thumb's edge colour in the bar (the art never uses it).
  static std::vector<int32_t> thumbRows(ScrollPane* pane) {
    std::vector<int32_t> rows;
    lPort* bar = pane->getSliderPort();
    // Samples only the leftmost pixel of each bar row. The rows come out in ascending order, so
    // front() is the thumb's top row and back() its bottom row.
    for (int32_t y = 0; y < bar->height(); ++y)
      if (bar->bits()[size_t(y) * scrollBarWidth] == scrollThumbEdge)
        rows.push_back(y);
    return rows;
  }

  // The click lands five pixels inside the right edge, on the bar. This holds only for panes of
  // the default paneWidth.
  void press(ScrollPane* pane, int32_t paneRow) {
    fronttest::deliver(pane, aEventLeftDown, paneX + paneWidth - 5, paneY + paneRow);
  }
  void release(ScrollPane* pane, int32_t paneRow) {
    fronttest::deliver(pane, aEventLeftUp, paneX + paneWidth - 5, paneY + paneRow);
  }
  // One millisecond more than the interval, because a step comes only after the interval has
  // passed, not exactly on it.
  void repeat() { advance(scrollArrowRepeat + 1); }
};

// The moves run one after another on the same pane, so each starts where the last one left the
// thumb. Heights 100 and 101 are the two sides of the boundary between content that fits and
// content that scrolls.
TEST_F(ScrollPaneTest, TheThumbStaysOnItsTrack) {
  struct Move {
    const char* name;
    void (*apply)(ScrollPane*);
    bool atEnd;
  };
  const Move moves[] = {
      {"thumb above the track", [](ScrollPane* p) { p->setSliderPos(-50); }, false},
      {"thumb at the top", [](ScrollPane* p) { p->setSliderPos(16); }, false},
      {"thumb below the track", [](ScrollPane* p) { p->setSliderPos(1000); }, true},
      {"negative percent", [](ScrollPane* p) { p->setScrollPos(-5); }, false},
      {"half way", [](ScrollPane* p) { p->setScrollPos(50); }, false},
      {"far past the end", [](ScrollPane* p) { p->setScrollPos(1e9); }, true},
  };
  for (int32_t content : {60, 100, 101, 150, 1000, 100000}) {
    ScrollPane* pane = makePane(content);
    for (const Move& move : moves) {
      SCOPED_TRACE(std::string(move.name) + ", content " + std::to_string(content));
      move.apply(pane);
      const std::vector<int32_t> rows = thumbRows(pane);
      // Content no taller than the pane has no thumb, and whatever the move asks for, the offset
      // stays 0.
      if (content <= paneHeight) {
        EXPECT_EQ(pane->getThumbLength(), 0);
        EXPECT_TRUE(rows.empty());
        EXPECT_EQ(pane->getScrollOffset(), 0);
        continue;
      }
      // The thumb has a minimum length: for content of 100000 rows its proportional share of the
      // track would be less than one pixel.
      ASSERT_GE(pane->getThumbLength(), 3);
      ASSERT_EQ(int32_t(rows.size()), pane->getThumbLength());
      EXPECT_EQ(rows.front(), pane->getThumbY());
      EXPECT_GE(rows.front(), scrollArrowRows);
      EXPECT_LE(rows.back(), paneHeight - scrollArrowRows - 1);
      EXPECT_GE(pane->getScrollOffset(), 0);
      // The end is reached exactly, without rounding from thumb pixels to content rows: content
      // 101 ends at offset 1, content 100000 at 99900.
      if (move.atEnd) {
        EXPECT_EQ(pane->getScrollOffset(), content - paneHeight);
      }
    }
  }
}

TEST_F(ScrollPaneTest, TheThumbFollowsADragAndATrackClickPagesTowardIt) {
  ScrollPane* pane = makePane(400);
  const int32_t length = pane->getThumbLength();
  // The track is 100 - 2 * 16 = 68 rows, and the pane shows a quarter of the content, so the thumb
  // is 68 / 4 = 17 rows long.
  ASSERT_EQ(length, 17);
  const int32_t x = paneX + paneWidth - 5;
  const auto drag = [&](int32_t from, int32_t to) {
    fronttest::deliver(pane, aEventLeftDown, x, paneY + from);
    fronttest::deliver(pane, aEventMouseMove, x, paneY + to);
    fronttest::deliver(pane, aEventLeftUp, x, paneY + to);
  };
  // The press is at row 20, four rows below the thumb's top at 16. That distance is kept during
  // the drag, so with the mouse at 30 the top is at 26.
  drag(20, 30);
  EXPECT_EQ(pane->getThumbY(), 26);
  // Row 30 is still on the thumb, now at 26 to 42. The mouse then goes far below the pane, the
  // thumb stops at the end of the track, and the release out there still ends the mouse grab.
  drag(30, 500);
  EXPECT_EQ(pane->getThumbY(), paneHeight - scrollArrowRows - length);
  EXPECT_EQ(pane->getScrollOffset(), 400 - paneHeight);
  EXPECT_EQ(guiInput.grab, nullptr);

  // A click on the track pages one thumb length toward it, however near a short thumb it is.
  pane = makePane(1000);
  const int32_t shortLength = pane->getThumbLength();
  // 68 * 100 / 1000 = 6.8, cut to 6.
  ASSERT_EQ(shortLength, 6);
  pane->setSliderPos(40);
  // The thumb covers rows 40 to 45 and the press is at 47, so it pages down to 46. The next press,
  // at 45, is just above the moved thumb and pages it back to 40.
  press(pane, 40 + shortLength + 1);
  release(pane, 40 + shortLength + 1);
  EXPECT_EQ(pane->getThumbY(), 40 + shortLength);
  press(pane, 40 + shortLength - 1);
  release(pane, 40 + shortLength - 1);
  EXPECT_EQ(pane->getThumbY(), 40);
}

// What is kept is the offset in pixels, not the percentage: 123 of 400 is 30.75 %, which in a port
// of 800 rows would be 246.
TEST_F(ScrollPaneTest, ANewDisplayPortKeepsThePixelOffsetUnlessToldOrTooShort) {
  struct Case {
    const char* name;
    int32_t offset;
    int32_t newHeight;
    bool resetToTop;
    int32_t expected;
  };
  const Case cases[] = {
      {"taller port", 123, 800, false, 123},
      {"at the old end", 300, 1000, false, 300},
      {"reset to the top", 123, 800, true, 0},
      {"shorter than the pane", 123, 80, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollPane* pane = makePane(400);
    // setScrollPos() takes a percentage of the whole content height, not of the scrollable part,
    // so offset 300 of 400 is 75 % and already the end.
    pane->setScrollPos(c.offset * 100.0 / 400);
    ASSERT_EQ(pane->getScrollOffset(), c.offset);
    pane->setDisplayPort(makeFilledPort(paneWidth - scrollBarWidth, c.newHeight, 16), true,
                         c.resetToTop);
    EXPECT_EQ(pane->getScrollOffset(), c.expected);
    EXPECT_EQ(pane->getDisplayPort()->height(), c.newHeight);
  }
}

TEST_F(ScrollPaneTest, AHeldArrowStepsARowAtOnceAndEvery200MsToTheEnd) {
  constexpr int32_t rowHeight = 20;
  constexpr int32_t rowCount = 40;
  ScrollPane* pane = makePane(rowHeight * rowCount);
  std::vector<lObject*> rows;
  for (int32_t i = 0; i < rowCount; ++i) {
    auto* row = new lObject;
    ASSERT_EQ(row->init(0, i * rowHeight, paneWidth - scrollBarWidth, rowHeight, nullptr,
                        pane->getDisplayPort()),
              0);
    pane->addChild(row);
    rows.push_back(row);
  }
  // The child rows move with the content: a row's y is its place in the content less the offset,
  // so row 7 is at 140 before scrolling and at 120 after one step.
  const auto expectAt = [&](int32_t offset) {
    EXPECT_EQ(pane->getScrollOffset(), offset);
    EXPECT_EQ(rows[0]->y(), -offset);
    EXPECT_EQ(rows[7]->y(), 7 * rowHeight - offset);
  };

  press(pane, paneHeight - 3);
  expectAt(rowHeight);
  // Exactly 200 ms after the press nothing has moved yet; the first repeat needs one millisecond
  // more.
  advance(scrollArrowRepeat);
  expectAt(rowHeight);
  // 20 * 40 - 100 = 700, a whole number of rows, so the last step lands on the end without being
  // shortened.
  const int32_t end = rowHeight * rowCount - paneHeight;
  for (int32_t offset = 2 * rowHeight; offset <= end; offset += rowHeight) {
    repeat();
    expectAt(offset);
  }
  repeat();
  expectAt(end);
  release(pane, paneHeight - 3);
  // arrowState is a static member shared by the panes, so the release has to set it back to 0.
  EXPECT_EQ(ScrollPane::arrowState, 0);
  repeat();
  expectAt(end);

  // The up arrow steps back a row at once; from between two rows, a step goes to the next
  // row's start either way.
  press(pane, 3);
  expectAt(end - rowHeight);
  release(pane, 3);
  // Offset 29 lies inside row 1, which spans 20 to 39. A step down therefore moves 11 pixels to
  // 40, and a step up moves 9 pixels to 20.
  pane->setScrollPos(29 * 100.0 / (rowHeight * rowCount));
  expectAt(29);
  press(pane, paneHeight - 3);
  release(pane, paneHeight - 3);
  expectAt(40);
  pane->setScrollPos(29 * 100.0 / (rowHeight * rowCount));
  press(pane, 3);
  release(pane, 3);
  expectAt(20);
}

// Here the step is measured on the thumb and not on the content: it moves by as many track rows as
// the font's line is high. A row of height 0 must not set the step, or the arrow would move
// nothing.
TEST_F(ScrollPaneTest, WithoutRowsOrWithARowOfNoHeightAStepIsTheFontsLine) {
  const int32_t line = aTableFont(fontRowBlack, fontSizePlain)->height();
  ASSERT_GT(line, 0);
  for (bool zeroRow : {false, true}) {
    SCOPED_TRACE(zeroRow ? "a row of no height" : "no rows");
    ScrollPane* pane = makePane(1000);
    if (zeroRow) {
      auto* row = new lObject;
      ASSERT_EQ(row->init(0, 0, 10, 0, nullptr, pane->getDisplayPort()), 0);
      pane->addChild(row);
    }
    press(pane, paneHeight - 3);
    release(pane, paneHeight - 3);
    EXPECT_EQ(pane->getThumbY(), scrollArrowRows + line);
    press(pane, 3);
    release(pane, 3);
    EXPECT_EQ(pane->getThumbY(), scrollArrowRows);
  }
}

TEST_F(ScrollPaneTest, DisplaysTheScrolledContentAndTheBar) {
  ScrollPane* pane = makePane(80, 24, 40);
  lPort* content = pane->getDisplayPort();
  // Bands of 10 rows, one colour each, with a transparent hole in the second band.
  for (int32_t y = 0; y < content->height(); ++y)
    for (int32_t x = 0; x < content->width(); ++x)
      content->bits()[size_t(y) * size_t(content->width()) + size_t(x)] =
          uint8_t(y >= 12 && y < 16 && x >= 4 && x < 8 ? 255 : 36 + y / 10);
  // 14 of 80 rows is 17.5 %. The pane then shows content rows 14 to 53, so the hole in rows 12 to
  // 15 is cut by the top edge and only its last two rows are in view.
  pane->setScrollPos(14 * 100.0 / 80);
  ASSERT_EQ(pane->getScrollOffset(), 14);
  pane->display();
  // The picture is compared from the pane's top-left pixel, 24 by 40, stepping by the full screen
  // width from row to row.
  EXPECT_TRUE(testsupport::matchesGoldenText(
      "frontend/golden", "scroll_pane_display",
      guitest::render(pixels.data() + size_t(paneY) * guitest::screenW + paneX, 24, 40,
                      guitest::screenW)));
}

} // namespace
