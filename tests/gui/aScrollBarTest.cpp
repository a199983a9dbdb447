// Scroll bars: where the tab and the page areas go for a position (short bars included), the
// position messages with their clamping and notices, arrows and page areas under the router
// with their auto-repeat, dragging the tab, and the tab's pixels.

#include <gtest/gtest.h>

#include <ostream>

#include "ScrollWidgetFixture.h"
#include "gui/aScrollBar.h"

namespace {

using namespace scrolltest;

class ScrollBars : public ScrollWidgets {
protected:
  // A bar at (10, 20) of the panel, i.e. at (110, 120) on the screen.
  aScrollBar* bar(Recorder* parent, int32_t height, int16_t max, int16_t pos) {
    auto* b = make<aScrollBar>(10, 20, 50, height, parent);
    // The maximum goes first, because SetScrollPos clamps to the maximum in force: set while that
    // is still 0, any position would become 0. The width of 50 passed above is not kept; the bar
    // takes scrollBarWidth.
    b->SetScrollMax(max);
    b->SetScrollPos(pos);
    return b;
  }
};

TEST_F(ScrollBars, InitBuildsTheArrowsAreasAndHiddenTab) {
  Recorder* parent = panel();
  aScrollBar* b = bar(parent, 100, 0, 0);
  EXPECT_EQ(b->width(), scrollBarWidth);
  EXPECT_EQ(b->depth(), 10);
  EXPECT_EQ(b->backColor(), 11);
  ASSERT_EQ(b->numberOfChildren(), 5);
  EXPECT_EQ(b->upButton->messageCode, aMessageScrollUp);
  EXPECT_EQ(b->downButton->messageCode, aMessageScrollDown);
  EXPECT_EQ(b->upperArea->messageCode, aMessageScrollPageUp);
  EXPECT_EQ(b->lowerArea->messageCode, aMessageScrollPageDown);
  EXPECT_EQ(b->upButton->y(), 1);
  // The down arrow starts 9 rows above the bar's end, 100 - 9 = 91, and with its 8 rows ends at
  // 98, leaving row 99 for the frame.
  EXPECT_EQ(b->downButton->y(), 91);
  EXPECT_EQ(b->upButton->height(), 8);
  EXPECT_NE(b->upButton->background(), nullptr);
  EXPECT_EQ(b->upperArea->port(), nullptr);
  EXPECT_EQ(b->lowerArea->y(), 99);
  EXPECT_EQ(b->scrollTabObject->depth(), -12);
  // IsShowing answers 0 for hidden and -1 for showing, so a comparison with 1 would never match.
  EXPECT_EQ(b->scrollTabObject->IsShowing(), 0);
  // The frame of a piece is on the screen, relative to the bar's place.
  EXPECT_EQ(b->lowerArea->frame()->y0, 120 + 99);
}

// One bar and the layout expected of it; the y values are counted from the bar's own top, not the
// screen's.
struct GeometryCase {
  int32_t height;
  int16_t max, pos;
  int32_t tabY, upperHeight, lowerHeight, lowerY;
};

class ScrollGeometry : public ScrollBars, public ::testing::WithParamInterface<GeometryCase> {};

// The tab is 16 rows high and slides over height - 34 rows starting at row 9: 9 + 5 * 66 / 10 = 42
// for position 5 of 10. The upper area fills the 33 rows above the tab; the lower one starts at 42
// + 16 = 58.
TEST_P(ScrollGeometry, TabAndPageAreasFollowThePosition) {
  const GeometryCase& c = GetParam();
  aScrollBar* b = bar(panel(), c.height, c.max, c.pos);
  EXPECT_EQ(b->scrollTabObject->y(), c.tabY);
  EXPECT_EQ(b->upperArea->y(), 9);
  EXPECT_EQ(b->upperArea->height(), c.upperHeight);
  EXPECT_EQ(b->lowerArea->height(), c.lowerHeight);
  EXPECT_EQ(b->lowerArea->y(), c.lowerY);
  EXPECT_EQ(b->scrollTabObject->IsShowing(), -1);
  // An area's frame covers exactly its rows.
  EXPECT_EQ(b->lowerArea->frame()->y1 - b->lowerArea->frame()->y0 + 1, c.lowerHeight);
}

// Division rounds down. With position 1 of 3, 66 / 3 = 22 puts the tab at 31, and the lower area
// gets 67 - 22 = 45 rows. A height of 30 would give 30 - 34 = -4 rows of track, which must count
// as none.
INSTANTIATE_TEST_SUITE_P(
    Bars, ScrollGeometry,
    ::testing::Values(GeometryCase{100, 10, 5, 42, 33, 34, 58},
                      GeometryCase{100, 10, 0, 9, 0, 67, 25},
                      GeometryCase{100, 10, 10, 75, 66, 1, 91},
                      GeometryCase{100, 3, 1, 31, 22, 45, 47},
                      // Too short for a track: the tab stays at the top, the areas have no rows.
                      GeometryCase{30, 10, 5, 9, 0, 0, 25}, GeometryCase{18, 4, 4, 9, 0, 0, 25},
                      GeometryCase{10, 2, 1, 9, 0, 0, 25}));

TEST_F(ScrollBars, MaximumZeroHidesTheTabAndKeepsTheAreas) {
  aScrollBar* b = bar(panel(), 100, 10, 5);
  b->SetScrollMax(0);
  EXPECT_EQ(b->scrollTabObject->IsShowing(), 0);
  // Lowering the maximum hides the tab but does not touch the position or the areas; the 5 stays,
  // above the new maximum, until the next SetScrollPos clamps it.
  EXPECT_EQ(b->scrollPos, 5);
  EXPECT_EQ(b->upperArea->height(), 33);
  EXPECT_EQ(b->lowerArea->height(), 34);
  b->SetScrollPos(3);
  EXPECT_EQ(b->scrollPos, 0);
  b->SetScrollMax(20);
  EXPECT_EQ(b->scrollTabObject->IsShowing(), -1);
  b->SetScrollMax(-4);
  // A negative maximum is stored as 0.
  EXPECT_EQ(b->scrollMax, 0);
}

struct MessageCase {
  const char* name;
  int16_t start;
  int32_t message;
  int32_t data2;
  int16_t position;
  int notices;
};

// Found by googletest through the parameter's namespace, so a failing case is shown by its name.
void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }

class ScrollMessages : public ScrollBars, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(ScrollMessages, SetThePositionWithinRangeAndNotifyTheParent) {
  const MessageCase& c = GetParam();
  Recorder* parent = panel();
  aScrollBar* b = bar(parent, 100, 10, c.start);
  aEvent e = event(c.message);
  e.data2 = c.data2;
  aDeliverEvent(b, &e);
  EXPECT_EQ(b->scrollPos, c.position);
  EXPECT_EQ(parent->count(aMessageScrollChanged), c.notices);
  // Counts all messages the parent got, so a notice of another kind fails the test too.
  EXPECT_EQ(int(parent->messages.size()), c.notices);
}

// A page is 10 steps: 8 + 10 = 18 is clamped to 10, and 5 - 10 to 0. Arrow, page and 106 messages
// notify the parent even when the position stays put, as in upAtTop; 107 moves the bar silently.
INSTANTIATE_TEST_SUITE_P(
    Table, ScrollMessages,
    ::testing::Values(
        MessageCase{"up", 4, 101, 0, 3, 1}, MessageCase{"upAtTop", 0, 101, 0, 0, 1},
        MessageCase{"down", 4, 102, 0, 5, 1}, MessageCase{"downAtEnd", 10, 102, 0, 10, 1},
        MessageCase{"pageUp", 5, 103, 0, 0, 1}, MessageCase{"pageDownClamped", 8, 104, 0, 10, 1},
        MessageCase{"set", 0, 106, 0 + 7, 7, 1}, MessageCase{"setAbove", 0, 106, 50, 10, 1},
        MessageCase{"setBelow", 5, 106, -5, 0, 1},
        MessageCase{"setPastShort", 5, 106, 70000, 10, 1}, MessageCase{"setQuiet", 0, 107, 6, 6, 0},
        MessageCase{"setQuietClamped", 3, 107, 99, 10, 0},
        MessageCase{"otherEvent", 3, aEventKeyDown, 0, 3, 0}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return info.param.name; });

TEST_F(ScrollBars, RoutedClicksOnThePiecesStepThePosition) {
  Recorder* parent = panel();
  aScrollBar* b = bar(parent, 100, 30, 5);
  // Bar on screen 110..127 x 120..219; tab at 120 + 9 + 5 * 66 / 30 = 140.
  ASSERT_EQ(b->scrollTabObject->frame()->y0, 140);
  route(aEventLeftDown, 115, 180); // lower page area
  route(aEventLeftUp, 115, 180);
  EXPECT_EQ(b->scrollPos, 15);
  route(aEventLeftDown, 115, 122); // up arrow
  route(aEventLeftUp, 115, 122);
  EXPECT_EQ(b->scrollPos, 14);
  // Read afresh, because the area has moved with the tab: at position 14 the tab's top is 120 + 9
  // + 14 * 66 / 30 = 159, and the area covers the rows above it from 129.
  const int32_t upperY = b->upperArea->frame()->y0 + 1;
  route(aEventLeftDown, 115, upperY);
  route(aEventLeftUp, 115, upperY);
  EXPECT_EQ(b->scrollPos, 4);
  route(aEventLeftDown, 115, 215); // down arrow
  route(aEventLeftUp, 115, 215);
  EXPECT_EQ(b->scrollPos, 5);
  EXPECT_EQ(parent->count(aMessageScrollChanged), 4);
  EXPECT_EQ(guiInput.grab, nullptr);
  EXPECT_EQ(manager->count(), 0);
}

// One step comes with the press, the next at 1000 ms, then at 1200 and 1400, so 1450 ms finds
// position 4. After the release, time up to 3000 ms must add nothing.
TEST_F(ScrollBars, HeldPieceStepsAtThePressAfterASecondThenEvery200Ms) {
  Recorder* parent = panel();
  aScrollBar* b = bar(parent, 100, 100, 0);
  send(b->downButton, aEventLeftDown, 115, 215);
  EXPECT_EQ(guiInput.grab, b->downButton);
  EXPECT_EQ(b->scrollPos, 1);
  runUntil(990);
  EXPECT_EQ(b->scrollPos, 1);
  runUntil(1010);
  EXPECT_EQ(b->scrollPos, 2);
  runUntil(1190);
  EXPECT_EQ(b->scrollPos, 2);
  runUntil(1450);
  EXPECT_EQ(b->scrollPos, 4);
  send(b->downButton, aEventLeftUp, 115, 215);
  EXPECT_EQ(guiInput.grab, nullptr);
  EXPECT_EQ(manager->count(), 0);
  runUntil(3000);
  EXPECT_EQ(b->scrollPos, 4);
  EXPECT_EQ(parent->count(aMessageScrollChanged), 4);
}

// A held area has one timer running and the mouse captured. Both refer to a child of the bar, so
// deleting the bar has to drop them; the final run lets any timer left behind fire into the
// deleted object.
TEST_F(ScrollBars, DestroyingTheBarWhileAnAreaIsHeldLeavesNoTimerOrCapture) {
  aScrollBar* b = bar(panel(), 100, 100, 50);
  send(b->lowerArea, aEventLeftDown, 115, 200);
  ASSERT_EQ(manager->count(), 1);
  ASSERT_EQ(guiInput.grab, b->lowerArea);
  delete b;
  EXPECT_EQ(manager->count(), 0);
  EXPECT_EQ(guiInput.grab, nullptr);
  runUntil(2000);
}

struct DragCase {
  int32_t height;
  int16_t max, start;
  int32_t pointerY; // screen row; the bar's top is at 120
  int16_t position;
  int notices;
};

// Printed field by field: the default printer dumps the padding bytes too, so the case names
// would differ from build to build.
void PrintTo(const DragCase& c, std::ostream* out) {
  *out << "height " << c.height << " max " << c.max << " start " << c.start << " pointer "
       << c.pointerY << " position " << c.position << " notices " << c.notices;
}

class ScrollDrag : public ScrollBars, public ::testing::WithParamInterface<DragCase> {};

// Dragging divides by height - 18, while placing the tab uses height - 34. For a height of 100 and
// maximum 82, row 160 gives 82 * 40 / 82 = 40. A drag that ends on the current position sends no
// notice, unlike an arrow press at the end of the range.
TEST_P(ScrollDrag, MovingTheGrabbedTabSetsThePosition) {
  const DragCase& c = GetParam();
  Recorder* parent = panel();
  aScrollBar* b = bar(parent, c.height, c.max, c.start);
  aObject* tab = b->scrollTabObject;
  send(tab, aEventLeftDown, 115, tab->globalY() + 3);
  EXPECT_EQ(guiInput.grab, tab);
  // The pointer is put on the tab's centre.
  EXPECT_EQ(AG_mouseX.load(), 110 + 1 + 8);
  // Grabbing 3 rows below the tab's top still moves the pointer to 8, so the place of the press
  // inside the tab does not matter.
  EXPECT_EQ(AG_mouseY.load(), tab->globalY() + 8);
  send(tab, aEventMouseMove, 115, c.pointerY);
  EXPECT_EQ(b->scrollPos, c.position);
  EXPECT_EQ(parent->count(aMessageScrollChanged), c.notices);
  send(tab, aEventLeftUp, 115, c.pointerY);
  EXPECT_EQ(guiInput.grab, nullptr);
  // A move without the grab changes nothing.
  send(tab, aEventMouseMove, 115, 120);
  EXPECT_EQ(b->scrollPos, c.position);
}

INSTANTIATE_TEST_SUITE_P(Bars, ScrollDrag,
                         ::testing::Values(
                             // p = max * (y - 120) / (height - 18)
                             DragCase{100, 82, 0, 160, 40, 1}, DragCase{100, 82, 40, 160, 40, 0},
                             DragCase{100, 10, 5, 500, 10, 1}, DragCase{100, 10, 5, 60, 0, 1},
                             // No track to drag along: never a division by zero.
                             DragCase{18, 5, 2, 200, 2, 0}, DragCase{12, 5, 2, 200, 2, 0}));

TEST_F(ScrollBars, TabIsARaisedBlockInsideTheFramedBar) {
  aScrollBar* b = bar(panel(), 100, 10, 5);
  b->draw();
  aObject* tab = b->scrollTabObject;
  EXPECT_EQ(pixel(tab, 0, 0), 0);
  EXPECT_EQ(pixel(tab, 15, 15), 0);
  EXPECT_EQ(pixel(tab, 1, 1), 61);
  EXPECT_EQ(pixel(tab, 1, 5), 61);
  EXPECT_EQ(pixel(tab, 2, 2), 59);
  // The rings' shared corners belong to the dark sides: the top right pixel of the outer ring is
  // 53, not 61, and the bottom left of the inner one is 55, not 59.
  EXPECT_EQ(pixel(tab, 14, 1), 53);
  EXPECT_EQ(pixel(tab, 5, 14), 53);
  EXPECT_EQ(pixel(tab, 13, 5), 55);
  EXPECT_EQ(pixel(tab, 2, 13), 55);
  EXPECT_EQ(pixel(tab, 7, 7), 57);
  EXPECT_EQ(pixel(b, 0, 50), 15);
  EXPECT_EQ(pixel(b, 17, 50), 15);
  EXPECT_EQ(pixel(b, 8, 99), 15);
  // At position 5 the tab covers rows 42 to 57, so this spot lies behind it; the bar's own picture
  // must still hold the back colour there.
  EXPECT_EQ(pixel(b, 8, 50), 11);
}

} // namespace
