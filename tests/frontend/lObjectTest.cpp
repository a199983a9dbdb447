// The logistics widget base: what destroy lets go of (timers, children, grab, focus, modal and
// hover), ports of its own or borrowed, resize, the clipped FillBox and the one hit test.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "core/UserHeap.h"
#include "frontend/lObject.h"
#include "frontend/lPort.h"
#include "gui/GuiInput.h"
#include "gui/GuiTestSupport.h"
#include "support/GuiFixture.h"

namespace {

int destroyed = 0;

// Counts destructor runs, which shows that a parent really deleted its children and did not merely
// unlink them.
class Counted : public lObject {
public:
  ~Counted() override { ++destroyed; }
};

class LogisticsObject : public fronttest::FrontendFixture {
protected:
  void SetUp() override {
    destroyed = 0;
    FrontendFixture::SetUp();
  }
};

TEST_F(LogisticsObject, LivesOnTheLogisticsHeapWithItsPortAndRectangle) {
  auto* widget = make<lObject>(3, 4, 10, 6);
  UserHeap* heap = logisticsHeap();
  EXPECT_TRUE(heap->owns(widget));
  ASSERT_NE(widget->lport(), nullptr);
  EXPECT_TRUE(heap->owns(widget->lport()));
  EXPECT_TRUE(heap->owns(widget->lport()->bits()));
  EXPECT_TRUE(heap->owns(widget->frame()));
  // The base class's port pointer and the logistics one must name the same object, so that drawing
  // through either reaches the same pixels.
  EXPECT_EQ(widget->port(), widget->lport());
}

TEST_F(LogisticsObject, DestroyingAScreenDeletesEveryChildAndEveryTimer) {
  // Measured before the first allocation. The same figure at the end shows that widgets, ports,
  // records and pixels all went back to the heap.
  const uint32_t before = logisticsHeap()->totalCoreLeft();
  // Made with plain new because the test deletes the tree itself. Deleting the screen must be
  // enough for its three children.
  auto* screen = new Counted;
  ASSERT_EQ(screen->init(0, 0, 100, 80), 0);
  screenWindow->addChild(screen);
  for (int i = 0; i < 3; ++i) {
    auto* child = new Counted;
    ASSERT_EQ(child->init(10 * i, 0, 8, 8), 0);
    screen->addChild(child);
    guiAddTimer(child, 0, 100, 0, 0, 0);
  }
  guiAddTimer(screen, 1, 100, 0, 0, 0);
  ASSERT_EQ(guiTimerManager->count(), 4);

  delete screen;
  // Four destructors are the screen and its three children. The four timers are one for each child
  // and one for the screen.
  EXPECT_EQ(destroyed, 4);
  EXPECT_EQ(guiTimerManager->count(), 0);
  EXPECT_EQ(screenWindow->numberOfChildren(), 0);
  EXPECT_EQ(logisticsHeap()->totalCoreLeft(), before);
}

// Names one owner slot of guiInput through a pointer to member, so a single test body can check
// all four slots.
struct Holder {
  const char* name;
  aObject* aInputOwners::*owner;
};

class LogisticsObjectRelease : public LogisticsObject,
                               public ::testing::WithParamInterface<Holder> {};

// A stale holder would send the event router into a freed widget.
TEST_P(LogisticsObjectRelease, DestroyingTheHolderLeavesNoneAndHoverFallsToWhatIsUnder) {
  auto* panel = make<lObject>(100, 100, 200, 100, screenWindow);
  auto* widget = new lObject;
  ASSERT_EQ(widget->init(10, 10, 40, 20), 0);
  panel->addChild(widget);
  // The widget covers columns 110 to 149 and rows 110 to 129 on screen, so the mouse at (120, 115)
  // is over it with the panel beneath. The hit test is asserted first, as the hover result depends
  // on this layout.
  AG_mouseX = 120;
  AG_mouseY = 115;
  ASSERT_EQ(screenWindow->findObject(120, 115), widget);
  guiInput.*GetParam().owner = widget;

  delete widget;
  // Hover is the one slot that gets a new holder: the mouse has not moved, so it goes to the panel
  // now exposed. Grab, text focus and modal become null.
  if (GetParam().owner == &aInputOwners::hover)
    EXPECT_EQ(guiInput.hover, panel);
  else
    EXPECT_EQ(guiInput.*GetParam().owner, nullptr);
  EXPECT_EQ(panel->numberOfChildren(), 0);
}

INSTANTIATE_TEST_SUITE_P(Owners, LogisticsObjectRelease,
                         ::testing::Values(Holder{"Grab", &aInputOwners::grab},
                                           Holder{"TextFocus", &aInputOwners::textFocus},
                                           Holder{"Modal", &aInputOwners::modal},
                                           Holder{"Hover", &aInputOwners::hover}),
                         [](const ::testing::TestParamInfo<Holder>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(LogisticsObject, DisplayCopiesItsOwnPortOnlyAndTransparentlyWhenAsked) {
  auto* own = make<lObject>(10, 10, 4, 2, screenWindow);
  // Box corners are inclusive, so (0, 0) to (3, 1) fills the whole 4 by 2 port. Column 1 is then
  // set to 255, the value a transparent copy skips.
  own->FillBox(0, 0, 3, 1, 5);
  own->FillBox(1, 0, 1, 1, 255);
  lPort borrowed;
  ASSERT_EQ(borrowed.init(4, 2, true), 0);
  auto* guest = new lObject;
  ASSERT_EQ(guest->init(20, 10, 4, 2, nullptr, &borrowed), 0);
  keep(guest);
  screenWindow->addChild(guest);
  // lport answers only for a port the widget owns. A borrowed one is reported through borrowedPort
  // instead.
  EXPECT_EQ(guest->lport(), nullptr);
  EXPECT_EQ(guest->borrowedPort(), &borrowed);

  own->display();
  guest->display();
  EXPECT_EQ(pixelAt(10, 10), 5);
  EXPECT_EQ(pixelAt(11, 10), 255);
  EXPECT_EQ(pixelAt(20, 10), 0) << "a widget on its parent's port copies nothing itself";

  // A new background value tells a skipped pixel from a copied one: after the transparent display
  // column 1 must still show 3, not 255.
  std::fill(pixels.begin(), pixels.end(), 3);
  own->SetTransparent(-1);
  own->display();
  EXPECT_EQ(pixelAt(10, 10), 5);
  EXPECT_EQ(pixelAt(11, 10), 3);
}

TEST_F(LogisticsObject, ResizeIgnoresEmptyNegativeAndSameSizes) {
  auto* widget = make<lObject>(30, 40, 10, 6, screenWindow);
  struct Case {
    int32_t w, h, expectW, expectH;
  };
  // The cases run in order on one widget, so an ignored size must leave the previous one standing.
  // Ignored sizes also return 0, which means the result does not tell a caller whether anything
  // changed.
  for (const Case& c : {Case{0, 5, 10, 6}, Case{7, -1, 10, 6}, Case{10, 6, 10, 6},
                        Case{13, 7, 13, 7}, Case{1, 1, 1, 1}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_EQ(widget->resize(c.w, c.h), 0);
    EXPECT_EQ(widget->width(), c.expectW);
    EXPECT_EQ(widget->height(), c.expectH);
    EXPECT_EQ(widget->lport()->width(), c.expectW);
    EXPECT_EQ(widget->lport()->height(), c.expectH);
    // Frame edges are inclusive. For 13 by 7 at (30, 40) the last column is 42 and the last row
    // 46.
    EXPECT_EQ(widget->frame()->x1, 30 + c.expectW - 1) << "no snapping to a grid";
    EXPECT_EQ(widget->frame()->y1, 40 + c.expectH - 1);
  }
}

TEST_F(LogisticsObject, FillBoxClipsToThePort) {
  auto* widget = make<lObject>(0, 0, 6, 4);
  struct Case {
    int16_t x0, y0, x1, y1;
    const char* expected;
  };
  // Corners are inclusive and are cut to the port's 6 by 4 pixels. A box from (-5, -5) to (2, 1)
  // leaves columns 0 to 2 of rows 0 and 1. Corners in reverse order, or a box that starts at
  // column 6, draw nothing.
  const Case cases[] = {
      {-5, -5, 2, 1, "###...\n###...\n......\n......\n"},
      {4, 2, 32767, 32767, "......\n......\n....##\n....##\n"},
      {-32768, -32768, 32767, 32767, "######\n######\n######\n######\n"},
      {3, 3, 2, 2, "......\n......\n......\n......\n"},
      {6, 0, 9, 3, "......\n......\n......\n......\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // All cases share the widget, so its pixels are reset before each one.
    widget->FillBox(0, 0, 5, 3, 0);
    widget->FillBox(c.x0, c.y0, c.x1, c.y1, 255);
    EXPECT_EQ(guitest::render(widget->lport()->bits(), 6, 4, 6), c.expected);
  }
}

TEST_F(LogisticsObject, HitTestTakesLeftAndTopEdgesOnly) {
  struct Case {
    int32_t x, y;
    bool inside;
  };
  // The rectangle starts at (10, 20) and is 4 by 3, so column 13 and row 22 are the last inside,
  // while column 14 and row 23 are out.
  for (const Case& c : {Case{10, 20, true}, Case{13, 22, true}, Case{14, 20, false},
                        Case{10, 23, false}, Case{9, 21, false}, Case{11, 19, false}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(lPointInside(10, 20, 4, 3, c.x, c.y), c.inside);
  }
  // In 32 bits the distance from the left edge, -2147483600 - 2147483600, would wrap to 96. That
  // is less than the width of 100 and would count as a hit.
  EXPECT_FALSE(lPointInside(2147483600, 0, 100, 1, -2147483600, 0)) << "no wrap at the range end";
  auto* widget = make<lObject>(10, 20, 4, 3, screenWindow);
  EXPECT_NE(widget->pointInside(13, 22), 0);
  EXPECT_EQ(widget->pointInside(14, 22), 0);
}

TEST_F(LogisticsObject, BackgroundArtIsDrawnTransparentlyAndAMissingOneIsNotKept) {
  // The second art pixel is 255 and must let the box colour 4 underneath show through.
  writeArt("back.tga", fronttest::tgaBytes(2, 1, {7, 255}));
  auto* widget = make<lObject>(0, 0, 2, 1);
  widget->FillBox(0, 0, 1, 0, 4);
  ASSERT_EQ(widget->setBackground("back.tga"), 0);
  widget->draw();
  EXPECT_EQ(widget->lport()->bits()[0], 7);
  EXPECT_EQ(widget->lport()->bits()[1], 4);

  writeArt("short.tga", std::vector<uint8_t>(20, 0));
  // The failed load also drops the art that was set before, so the widget is left with no
  // background and not with the old one.
  EXPECT_EQ(widget->setBackground("short.tga"), lPortBadArt);
  EXPECT_EQ(widget->backgroundArt(), nullptr);
}

} // namespace
