// The window tree: depth order, hit tests, moves, window states, sliding, composing, the
// release of input owners and deletion while a handler runs.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gui/GuiInput.h"
#include "gui/aEvent.h"
#include "gui/aObject.h"
#include "gui/aPort.h"
#include "support/FailureCapture.h"
#include "support/GuiFixture.h"

namespace {

constexpr int32_t screenW = 64;
constexpr int32_t screenH = 48;

// Positions are in screen coordinates, whatever the receiver's place in the tree: an icon at (5,5)
// is pressed with (8,8) in the drag test below.
aEvent makeEvent(int32_t type, int32_t x = 0, int32_t y = 0, int32_t data1 = 0) {
  aEvent event;
  event.eventType = type;
  event.x = x;
  event.y = y;
  event.data1 = data1;
  return event;
}

// The shared GUI screen, a display of 64 x 48, with the mouse at the origin.
class WindowTree : public guitest::GuiFixture {
protected:
  WindowTree() : GuiFixture(screenW, screenH) {}

  void SetUp() override {
    // The pointer position is global and outlives a test, and one test below moves it to (10,10).
    // It is reset before the fixture builds anything, because the hover is worked out again from
    // it when an object goes away.
    AG_mouseX = 0;
    AG_mouseY = 0;
    ASSERT_NO_FATAL_FAILURE(GuiFixture::SetUp());
  }

  // A new object of the given place and size, added to `parent` (none: not in the tree).
  template <typename T = aObject>
  T* make(int32_t x, int32_t y, int32_t w, int32_t h, aObject* parent = nullptr,
          int32_t depth = 0) {
    // Builds an object in a fixed order: init first, then the depth, then the parent. The depth
    // has to be known before addChild, since that call picks the place in the parent's list by
    // depth.
    T* object = new T;
    EXPECT_NE(object, nullptr);
    EXPECT_EQ(object->init(x, y, w, h), 0);
    if (depth != 0)
      object->setDepth(depth);
    if (parent != nullptr)
      parent->addChild(object);
    return keep(object);
  }

  std::vector<aObject*> childrenOf(aObject* parent) {
    std::vector<aObject*> list;
    // Lists the children from back to front: index 0 is the rearmost, the last entry the foremost.
    for (int32_t i = 0; i < parent->numberOfChildren(); ++i)
      list.push_back(parent->child(i));
    return list;
  }
};

TEST_F(WindowTree, InitLeavesAShownNormalObjectWithItsOwnPort) {
  aObject* object = make(3, 4, 20, 10);
  EXPECT_EQ(object->state(), aStateNormal);
  EXPECT_EQ(object->IsShowing(), -1);
  EXPECT_EQ(object->kind(), -1);
  EXPECT_EQ(object->backColor(), 255);
  EXPECT_EQ(object->hideSide(), directionDown);
  ASSERT_NE(object->port(), nullptr);
  EXPECT_EQ(object->port()->width(), 20);
  EXPECT_EQ(object->port()->height(), 10);
  EXPECT_NE(object->ptr(), nullptr);
  const _pane* pane = object->frame();
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->window, screen->bitmap());
  EXPECT_EQ(pane->x0, 3);
  EXPECT_EQ(pane->y0, 4);
  // The pane's corners are inclusive, so the right edge is 3 + 20 - 1 = 22 and the bottom edge 4 +
  // 10 - 1 = 13.
  EXPECT_EQ(pane->x1, 22);
  EXPECT_EQ(pane->y1, 13);
  // init writes the same rectangle into all three states, so a switch to a state that was never
  // sized keeps the object's place and size.
  for (int32_t state : {aStateNormal, aStateMaximized, aStateIconized}) {
    const StateRect& r = object->stateRect(state);
    EXPECT_EQ(r.width, 20);
    EXPECT_EQ(r.height, 10);
    EXPECT_EQ(r.x, 3);
    EXPECT_EQ(r.y, 4);
  }
}

// One insertion: the depths already present, the depth added and the index it should get. The
// existing depths must be given in ascending order, because the test takes creation order as list
// order when it builds the expected list.
struct DepthCase {
  const char* name;
  std::vector<int32_t> existing;
  int32_t added;
  int32_t expectedIndex;
};

class DepthInsertion : public WindowTree, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(DepthInsertion, NewChildLandsLastAmongItsDepth) {
  const DepthCase& c = GetParam();
  aObject* parent = make(0, 0, 40, 40, screenWindow);
  std::vector<aObject*> older;
  for (int32_t depth : c.existing)
    older.push_back(make(0, 0, 4, 4, parent, depth));
  aObject* added = make(0, 0, 4, 4, parent, c.added);

  std::vector<aObject*> expected = older;
  // The older children must keep their relative order, so the expected list is the old one with a
  // single entry pushed in.
  expected.insert(expected.begin() + c.expectedIndex, added);
  EXPECT_EQ(childrenOf(parent), expected);
  for (aObject* child : expected)
    EXPECT_EQ(child->parent(), parent);
}

// The expected index equals the number of existing children whose depth is not above the new one.
// With 0, 5, 5, 10 and a new 5, three qualify, so it lands at index 3, behind both older fives and
// before the 10.
INSTANTIATE_TEST_SUITE_P(Table, DepthInsertion,
                         ::testing::Values(DepthCase{"AfterOlderEquals", {0, 5, 5, 10}, 5, 3},
                                           DepthCase{"LowestGoesFirst", {0, 5, 5, 10}, -3, 0},
                                           DepthCase{"AfterTheZeros", {0, 0, 5}, 0, 2},
                                           DepthCase{"HighestGoesLast", {0, 5, 5, 10}, 20, 4},
                                           DepthCase{"BetweenGroups", {0, 10}, 5, 1},
                                           DepthCase{"FirstChild", {}, 7, 0}),
                         [](const ::testing::TestParamInfo<DepthCase>& info) {
                           return info.param.name;
                         });

TEST_F(WindowTree, LeftClickBringsTheChildAndItsAncestorsToTheFrontOfTheirDepth) {
  aObject* panel = make(0, 0, 40, 40, screenWindow);
  aObject* otherPanel = make(0, 0, 40, 40, screenWindow);
  aObject* low = make(0, 0, 4, 4, panel, 0);
  aObject* clicked = make(0, 0, 4, 4, panel, 5);
  aObject* peer = make(0, 0, 4, 4, panel, 5);
  aObject* high = make(0, 0, 4, 4, panel, 10);
  // The second panel was added last and is already in front. The assert after this pins the
  // starting order, without which the final check on the panels would prove nothing.
  otherPanel->bringToFront(0);
  ASSERT_EQ(childrenOf(screenWindow), (std::vector<aObject*>{panel, otherPanel}));

  aEvent click = makeEvent(aEventLeftDown, 2, 2);
  aDeliverEvent(clicked, &click);

  // The clicked child passes its peer of depth 5 but not the child of depth 10: a click reorders
  // within a depth and never lifts a child above a higher one.
  EXPECT_EQ(childrenOf(panel), (std::vector<aObject*>{low, peer, clicked, high}));
  // The parent came to the front of its own siblings first.
  EXPECT_EQ(childrenOf(screenWindow), (std::vector<aObject*>{otherPanel, panel}));
}

TEST_F(WindowTree, SetDepthMovesTheChildToTheEndOfItsNewDepthGroup) {
  aObject* parent = make(0, 0, 40, 40, screenWindow);
  aObject* a = make(0, 0, 4, 4, parent, 1);
  aObject* b = make(0, 0, 4, 4, parent, 2);
  aObject* c = make(0, 0, 4, 4, parent, 2);
  aObject* d = make(0, 0, 4, 4, parent, 3);
  // Changing the depth of a child already in the tree must also re-sort the parent's list. The
  // child joins behind b and c, which had depth 2 before it.
  a->setDepth(2);
  EXPECT_EQ(childrenOf(parent), (std::vector<aObject*>{b, c, a, d}));
  EXPECT_EQ(parent->foremostChild(2), a);
  EXPECT_EQ(parent->foremostChild(3), d);
  // The search is for an exact depth: no child has depth 9, so the answer is null and not the
  // nearest lower one.
  EXPECT_EQ(parent->foremostChild(9), nullptr);
}

TEST_F(WindowTree, ChildIndexOutsideTheListIsNull) {
  aObject* parent = make(0, 0, 40, 40, screenWindow);
  aObject* only = make(0, 0, 4, 4, parent);
  EXPECT_EQ(parent->child(0), only);
  // With one child, index 1 is the first past the end. 254 is the last index a full list can have
  // and 255 the first it can never have.
  for (int32_t index : {-1, 1, 254, 255})
    EXPECT_EQ(parent->child(index), nullptr) << index;
}

TEST_F(WindowTree, RemoveChildClosesTheGapAndIgnoresStrangers) {
  aObject* parent = make(0, 0, 40, 40, screenWindow);
  aObject* a = make(0, 0, 4, 4, parent);
  aObject* b = make(0, 0, 4, 4, parent);
  aObject* c = make(0, 0, 4, 4, parent);
  aObject* stranger = make(0, 0, 4, 4, screenWindow);

  parent->removeChild(a);
  EXPECT_EQ(childrenOf(parent), (std::vector<aObject*>{b, c}));
  EXPECT_EQ(parent->child(2), nullptr);
  EXPECT_EQ(a->parent(), nullptr);

  // A child of another parent and a null pointer must both leave the list alone. The stranger must
  // also keep its own parent link, or it would sit in the screen's list without knowing it.
  parent->removeChild(stranger);
  parent->removeChild(nullptr);
  EXPECT_EQ(childrenOf(parent), (std::vector<aObject*>{b, c}));
  EXPECT_EQ(stranger->parent(), screenWindow);
}

TEST_F(WindowTree, AddingIsRefusedForAFullListAnotherParentsChildOrADeadObject) {
  aObject* parent = make(0, 0, 40, 40, screenWindow);
  // Fills the list to its limit of 255, so that the next addChild is the first to be refused.
  for (int32_t i = 0; i < aMaxChildren; ++i)
    make(0, 0, 1, 1, parent);
  EXPECT_EQ(parent->numberOfChildren(), 255);
  aObject* extra = make(0, 0, 1, 1);
  // A failed assert in the GUI code arrives here as a FailureRaised exception. FAIL covers the
  // case where the call returns normally, which would otherwise pass unnoticed.
  try {
    parent->addChild(extra);
    FAIL() << "a 256th child was taken";
  } catch (const FailureRaised& failure) {
    // The code is 256 here and 0 for the foreign child below, so the two refusals can be told
    // apart by number as well as by text.
    EXPECT_EQ(failure.code, 256u);
    EXPECT_NE(std::string(failure.what()).find("Too many children!"), std::string::npos);
  }
  EXPECT_EQ(parent->numberOfChildren(), 255);
  // A refused child must not be left half attached: neither the count nor its parent link has
  // changed.
  EXPECT_EQ(extra->parent(), nullptr);

  aObject* owner = make(0, 0, 10, 10, screenWindow);
  aObject* owned = make(0, 0, 4, 4, owner);
  try {
    screenWindow->addChild(owned);
    FAIL() << "a child of another parent was taken";
  } catch (const FailureRaised& failure) {
    EXPECT_EQ(failure.code, 0u);
    EXPECT_NE(std::string(failure.what()).find("someone else's"), std::string::npos);
  }
  EXPECT_EQ(owned->parent(), owner);

  // Created with plain new and not through make, because the test deletes it itself. After the
  // delete the pointer is used as an address to ask about or pass on, and the test never reads
  // through it.
  aObject* gone = new aObject;
  ASSERT_EQ(gone->init(0, 0, 2, 2), 0);
  delete gone;
  EXPECT_FALSE(aObject::isLive(gone));
  EXPECT_THROW(owner->addChild(gone), FailureRaised);
  EXPECT_EQ(owner->numberOfChildren(), 1);
}

TEST_F(WindowTree, FindObjectAnswersTheFrontmostShowingObject) {
  aObject* panel = make(10, 10, 30, 20, screenWindow);
  aObject* back = make(0, 0, 20, 20, panel);   // screen 10..29 x 10..29
  aObject* front = make(10, 0, 20, 20, panel); // screen 20..39 x 10..29
  // Depth 50 puts this child in front of both others, so it would win at (12,12) if hidden objects
  // were not skipped. It covers 10..14 in both directions on the screen.
  aObject* hiddenChild = make(0, 0, 5, 5, panel, 50);
  hiddenChild->ShowGUIWindow(0);

  struct Probe {
    int32_t x, y;
    aObject* expected;
  };
  const Probe probes[] = {
      {25, 15, front},      // covered by both: the later child
      {12, 12, back},       // the hidden child in front there is skipped
      {35, 29, front},      // bottom-right corner is inside (inclusive)
      {5, 5, screenWindow}, // only the root
      {64, 10, nullptr},    // right of everything
  };
  for (const Probe& probe : probes)
    EXPECT_EQ(screenWindow->findObject(probe.x, probe.y), probe.expected)
        << probe.x << "," << probe.y;

  // Hiding the panel takes its children out of the search too, although they are still marked as
  // showing themselves. At (25,15) the search then falls through to the root.
  panel->ShowGUIWindow(0);
  for (const Probe& probe : probes)
    EXPECT_EQ(panel->findObject(probe.x, probe.y), nullptr);
  EXPECT_EQ(screenWindow->findObject(25, 15), screenWindow);

  // An iconized panel answers for itself and hides its children.
  panel->ShowGUIWindow(-1);
  // The point (25,15) still lies inside the panel, because its iconized rectangle is the copy init
  // made. The front child covers that point as well but must not be reported.
  panel->setState(aStateIconized);
  EXPECT_EQ(screenWindow->findObject(25, 15), panel);
}

TEST_F(WindowTree, MoveToCarriesTheWholeSubtree) {
  aObject* parent = make(10, 10, 40, 30, screenWindow);
  aObject* child = make(5, 6, 20, 20, parent);
  aObject* grandchild = make(1, 2, 4, 4, child);
  // Global positions add up along the parents: 10 + 5 + 1 = 16 across and 10 + 6 + 2 = 18 down.
  EXPECT_EQ(grandchild->globalX(), 16);
  EXPECT_EQ(grandchild->globalY(), 18);

  parent->moveTo(20, 3, 0);
  EXPECT_EQ(grandchild->globalX(), 20 + 5 + 1);
  EXPECT_EQ(grandchild->globalY(), 3 + 6 + 2);
  // The panes hold screen coordinates, so a move has to update those of all descendants and not
  // just the moved object's. The grandchild, 4 wide, now runs from 26 to 26 + 4 - 1 = 29.
  const _pane* pane = grandchild->frame();
  EXPECT_EQ(pane->x0, 26);
  EXPECT_EQ(pane->y0, 11);
  EXPECT_EQ(pane->x1, 29);
  EXPECT_EQ(pane->y1, 14);
  EXPECT_EQ(child->frame()->x0, 25);
  EXPECT_EQ(child->frame()->y1, 9 + 19);
  EXPECT_EQ(parent->homePositionX(), 20);

  // keepHome leaves the remembered position alone.
  parent->moveTo(0, 0, -1);
  EXPECT_EQ(parent->homePositionX(), 20);
  EXPECT_EQ(parent->homePositionY(), 3);
  EXPECT_EQ(grandchild->frame()->x0, 6);
}

TEST_F(WindowTree, SetStateSavesAndRestoresEachStatesRectangle) {
  aObject* window = make(5, 6, 30, 20, screenWindow);
  // Leaving the normal state stores 30 x 20 at (5,6). The resize and move that follow belong to
  // the maximized state and are stored in turn when that state is left.
  window->setState(aStateMaximized);
  window->resize(60, 40);
  window->moveTo(0, 0, 0);

  window->setState(aStateNormal);
  EXPECT_EQ(window->width(), 30);
  EXPECT_EQ(window->height(), 20);
  EXPECT_EQ(window->x(), 5);
  EXPECT_EQ(window->y(), 6);
  // The port has to follow the restored size, not just the width and height fields, since drawing
  // goes into the port.
  EXPECT_EQ(window->port()->width(), 30);
  EXPECT_EQ(window->frame()->x1, 34);

  window->maximize();
  EXPECT_EQ(window->state(), aStateMaximized);
  EXPECT_EQ(window->width(), 60);
  EXPECT_EQ(window->height(), 40);
  EXPECT_EQ(window->x(), 0);

  // Asking for the current state only saves it.
  window->moveTo(2, 2, 0);
  // The move alone does not count as saved; the rectangle is read after a setState to the same
  // state, which stores x = 2 and leaves the window where it is.
  window->setState(aStateMaximized);
  EXPECT_EQ(window->stateRect(aStateMaximized).x, 2);
  EXPECT_EQ(window->x(), 2);

  // 7 is not a window state. The call is ignored and the state stays as it was.
  window->setState(7);
  EXPECT_EQ(window->state(), aStateMaximized);
}

TEST_F(WindowTree, ResizeSnapsToTheGridWhenAsked) {
  struct Case {
    int32_t asked, snapped;
  };
  // Snapped sizes are multiples of 40, rounded to the nearest with halves going up and never below
  // 40. So 59 gives 40, 60 is one and a half steps and gives 80, 100 gives 120, and 10 is raised
  // to 40.
  for (Case c : {Case{59, 40}, Case{60, 80}, Case{100, 120}, Case{10, 40}, Case{41, 40}}) {
    aObject* object = make(0, 0, 1, 1, screenWindow);
    object->setSnap(-1);
    EXPECT_EQ(object->resize(c.asked, c.asked), 0);
    EXPECT_EQ(object->width(), c.snapped) << c.asked;
    EXPECT_EQ(object->height(), c.snapped) << c.asked;
    EXPECT_EQ(object->port()->height(), c.snapped);
  }
  aObject* plain = make(0, 0, 8, 8, screenWindow);
  EXPECT_EQ(plain->resize(13, 7), 0);
  EXPECT_EQ(plain->width(), 13);
  EXPECT_EQ(plain->frame()->x1, 12);
  // A width or height of zero or less is refused as a whole: with 5 and -1 the valid width is not
  // taken either, and the object stays 13 x 7.
  for (auto [w, h] : {std::pair{0, 5}, std::pair{5, -1}}) {
    plain->resize(w, h);
    EXPECT_EQ(plain->width(), 13);
    EXPECT_EQ(plain->height(), 7);
  }
}

TEST_F(WindowTree, SnappingSiblingsInTheSameCellArePlacedAtItsCorner) {
  // The mover at (45,50) and its sibling at (70,41) share a grid cell whose corner is at (45,45),
  // one step of 40 plus 5. The sibling is therefore pulled there, while the one at (50,45) lies in
  // the same cell but has not asked for snapping and stays.
  aObject* mover = make(45, 50, 10, 10, screenWindow);
  aObject* sameCell = make(70, 41, 10, 10, screenWindow);
  aObject* otherCell = make(5, 5, 10, 10, screenWindow);
  aObject* notSnapping = make(50, 45, 10, 10, screenWindow);
  for (aObject* o : {mover, sameCell, otherCell})
    o->setSnap(-1);
  mover->bringToFront(0);
  EXPECT_EQ(sameCell->x(), 45);
  EXPECT_EQ(sameCell->y(), 45);
  EXPECT_EQ(sameCell->snapping(), -1);
  EXPECT_EQ(otherCell->x(), 5);
  EXPECT_EQ(notSnapping->x(), 50);
  EXPECT_EQ(mover->x(), 45);
  EXPECT_EQ(childrenOf(screenWindow).back(), mover);
}

TEST_F(WindowTree, DisplayComposesChildrenOverParentsAndHonoursTransparency) {
  aObject* panel = make(4, 4, 20, 10, screenWindow);
  aObject* child = make(2, 3, 4, 2, panel);
  aObject* seeThrough = make(10, 3, 4, 2, panel);
  // Ports hold one byte per pixel, so the panel needs 20 * 10 = 200 bytes and each child 4 * 2 =
  // 8.
  std::memset(panel->ptr(), 1, 200);
  std::memset(child->ptr(), 2, 8);
  std::memset(seeThrough->ptr(), 255, 8);
  seeThrough->SetBit(0, 0, 3);
  seeThrough->SetTransparent(-1);

  panel->display();
  EXPECT_EQ(pixelAt(3, 3), 0);
  EXPECT_EQ(pixelAt(4, 4), 1);
  // The child at (2,3) in a panel at (4,4) covers 6..9 by 7..8 on the screen. This probe and the
  // next are its opposite corners, and (10,8) is the first pixel beyond it.
  EXPECT_EQ(pixelAt(6, 7), 2);
  EXPECT_EQ(pixelAt(9, 8), 2);
  EXPECT_EQ(pixelAt(10, 8), 1);
  EXPECT_EQ(pixelAt(14, 7), 3);
  EXPECT_EQ(pixelAt(15, 7), 1); // 255 lets the panel show through
  // The last pixel of the panel, 4 + 20 - 1 by 4 + 10 - 1; the next probe is one column outside
  // and must still be untouched.
  EXPECT_EQ(pixelAt(23, 13), 1);
  EXPECT_EQ(pixelAt(24, 13), 0);

  // Objects that are not shown compose nothing, children included.
  std::fill(pixels.begin(), pixels.end(), 0);
  panel->ShowGUIWindow(0);
  panel->display();
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), screenW * screenH);

  // Composing into another port instead of the screen.
  aPort target;
  ASSERT_EQ(target.init(32, 32), 0);
  std::memset(target.bits(), 9, 32 * 32);
  panel->ShowGUIWindow(-1);
  panel->setDisplayPort(&target);
  panel->display();
  // The target's rows are 32 wide, so this is pixel (6,7), the child's first. Only the panel was
  // given the new port, which shows that its children are composed into the same place and at the
  // same position as on the screen.
  EXPECT_EQ(target.bits()[7 * 32 + 6], 2);
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), screenW * screenH);
}

// The paint routine receives just the object, so the log is reached through this pointer. It must
// be set before anything with that routine is drawn, and cleared before the test's local log goes
// away.
std::vector<std::string>* paintLog = nullptr;
void logPaint(aObject* object) {
  paintLog->push_back("paint " + std::to_string(object->x()) + " sees " +
                      std::to_string(object->ptr()[0]));
}

// Gives an object a background picture the way setBackground does, without a file.
class PictureObject : public aObject {
public:
  void useBackground(aPort* picture) { backgroundPort = picture; }
};

TEST_F(WindowTree, DrawPutsBackgroundThenPaintThenChildrenInOrder) {
  std::vector<std::string> log;
  paintLog = &log;
  auto* panel = make<PictureObject>(0, 0, 8, 8, screenWindow);
  aObject* first = make(1, 0, 2, 2, panel);
  aObject* second = make(2, 0, 2, 2, panel);
  auto* picture = new aPort;
  ASSERT_EQ(picture->init(8, 8), 0);
  std::memset(picture->bits(), 6, 64);
  panel->useBackground(picture);
  // The panel starts at 0, so a 6 seen by its paint routine proves that the background was copied
  // in before the routine ran.
  std::memset(panel->ptr(), 0, 64);
  std::memset(first->ptr(), 1, 4);
  std::memset(second->ptr(), 2, 4);
  for (aObject* o : {static_cast<aObject*>(panel), first, second})
    o->setPaintRoutine(logPaint);

  aRedrawScreen();
  EXPECT_EQ(log, (std::vector<std::string>{"paint 0 sees 6", "paint 1 sees 1", "paint 2 sees 2"}));

  // Iconized: only the icon (none here), no background and no paint.
  panel->setState(aStateIconized);
  // Cleared after the state change, so that the check covers the draw call alone.
  log.clear();
  std::memset(panel->ptr(), 0, 64);
  panel->draw();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(panel->ptr()[0], 0);
  paintLog = nullptr;
}

struct SlideCase {
  const char* name;
  DIRECTION direction;
};

class Sliding : public WindowTree, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(Sliding, HideTakesOneDisplayToLeaveAndShowOneToComeBack) {
  aObject* bar = make(10, 8, 20, 10, screenWindow);
  std::memset(bar->ptr(), 5, 200);
  bar->SetHideDirection(GetParam().direction);

  // HideMe only sets the distance to travel; the bar moves when it is next displayed.
  bar->HideMe(1);
  EXPECT_EQ(bar->IsHidden(), -1);
  EXPECT_NE(bar->slideDistance(), 0);
  bar->HideMe(1); // already asked: nothing changes
  bar->display();
  EXPECT_EQ(bar->slideDistance(), 0);
  // No overlap with the screen's rectangle means that the bar is fully outside, whichever side it
  // left by.
  EXPECT_EQ(bar->rectIntersect(0, 0, screenW, screenH), 0);
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 5), 0);

  // Hidden and still: the next display does nothing at all.
  const int32_t hiddenX = bar->x();
  const int32_t hiddenY = bar->y();
  bar->display();
  EXPECT_EQ(bar->x(), hiddenX);
  EXPECT_EQ(bar->y(), hiddenY);

  bar->HideMe(0);
  EXPECT_EQ(bar->IsHidden(), 0);
  bar->display();
  EXPECT_EQ(bar->slideDistance(), 0);
  EXPECT_EQ(bar->x(), 10);
  EXPECT_EQ(bar->y(), 8);
  // All 20 * 10 pixels are back, so the bar is neither cut off nor one pixel short of its old
  // place.
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 5), 200);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, Sliding,
    ::testing::Values(SlideCase{"Left", directionLeft}, SlideCase{"Up", directionUp},
                      SlideCase{"Right", directionRight}, SlideCase{"Down", directionDown}),
    [](const ::testing::TestParamInfo<SlideCase>& info) { return info.param.name; });

TEST_F(WindowTree, SlidingAChildUsesGlobalPositions) {
  aObject* panel = make(8, 6, 40, 30, screenWindow);
  aObject* bar = make(4, 4, 10, 10, panel);
  bar->SetHideDirection(directionDown);
  bar->HideMe(1);
  // The bar's top is at 6 + 4 = 10 on the screen, so it has 48 - 10 = 38 rows to go until it
  // starts at row 48, the first below the screen. Measured from its own y of 4 the distance would
  // be wrong.
  EXPECT_EQ(bar->slideDistance(), screenH - 10);
  bar->display();
  EXPECT_EQ(bar->globalY(), screenH);
  bar->HideMe(0);
  bar->display();
  EXPECT_EQ(bar->x(), 4);
  EXPECT_EQ(bar->y(), 4);

  // An unknown direction does not hide.
  bar->SetHideDirection(9);
  bar->HideMe(1);
  EXPECT_EQ(bar->IsHidden(), 0);
  EXPECT_EQ(bar->slideDistance(), 0);
}

// The three lists grow together: the entries at one index describe the same delivery.
struct Recorder {
  std::vector<int32_t> types;
  std::vector<int32_t> data;
  std::vector<aObject*> objects;
};
// Event routines get no context of their own, so they find the recorder here. It points at a local
// of the running test, which has to set it before the first delivery and reset it at the end.
Recorder* recorder = nullptr;
void recordEvent(aObject* object, aEvent* event) {
  recorder->types.push_back(event->eventType);
  recorder->data.push_back(event->data1);
  recorder->objects.push_back(object);
}

TEST_F(WindowTree, DestroyReleasesCaptureFocusModalAndHover) {
  Recorder seen;
  recorder = &seen;
  // Static, because the hooks are lambdas without a capture and could not reach ordinary locals.
  // They survive the test for that reason and are cleared first in case it is repeated.
  static std::vector<int> captures;
  static std::vector<aObject*> timersDropped;
  captures.clear();
  timersDropped.clear();
  guiHooks.mouseCapture = [](int held) { captures.push_back(held); };
  guiHooks.removeTimers = [](aObject* object) { timersDropped.push_back(object); };

  aObject* under = make(0, 0, 30, 30, screenWindow);
  aObject* dialog = make(20, 20, 20, 20, screenWindow);
  dialog->setEventRoutine(recordEvent);
  guiGrab(dialog);
  guiSetText(dialog);
  dialog->startModal();
  guiSetCurrentObject(dialog);
  // Only the stored position changes and no mouse event is sent, so the hover stays on the dialog.
  // The point (10,10) is inside the lower object and outside the dialog, which begins at 20; the
  // hover must land there once the dialog is destroyed.
  AG_mouseX = 10;
  AG_mouseY = 10;
  EXPECT_EQ(seen.data, (std::vector<int32_t>{aFocusGained}));

  dialog->destroy();
  EXPECT_EQ(guiInput.grab, nullptr);
  EXPECT_EQ(guiInput.textFocus, nullptr);
  EXPECT_EQ(guiInput.modal, nullptr);
  EXPECT_EQ(guiInput.hover, under);
  // The dialog hears about the lost focus while it can still take events, and gets no other event
  // on its way out.
  EXPECT_EQ(seen.types, (std::vector<int32_t>{aEventTextFocus, aEventTextFocus}));
  EXPECT_EQ(seen.data, (std::vector<int32_t>{aFocusGained, aFocusLost}));
  // The grab took the mouse capture and the destroy gave it back, exactly once each.
  EXPECT_EQ(captures, (std::vector<int>{1, 0}));
  EXPECT_EQ(timersDropped, (std::vector<aObject*>{dialog}));
  EXPECT_EQ(dialog->parent(), nullptr);
  EXPECT_EQ(dialog->port(), nullptr);
  EXPECT_EQ(dialog->frame(), nullptr);

  // A second destroy finds nothing left to do.
  dialog->destroy();
  EXPECT_EQ(seen.types.size(), 2u);
  EXPECT_EQ(guiInput.hover, under);
  recorder = nullptr;
}

// The counterpart of the test before: an object that holds none of the four roles must not clear
// them for the one that does.
TEST_F(WindowTree, DestroyKeepsWhatOthersHold) {
  aObject* holder = make(0, 0, 10, 10, screenWindow);
  aObject* other = make(20, 0, 10, 10, screenWindow);
  guiGrab(holder);
  guiSetText(holder);
  holder->startModal();
  guiSetCurrentObject(holder);
  other->destroy();
  EXPECT_EQ(guiInput.grab, holder);
  EXPECT_EQ(guiInput.textFocus, holder);
  EXPECT_EQ(guiInput.modal, holder);
  EXPECT_EQ(guiInput.hover, holder);
}

TEST_F(WindowTree, DestroyingAnObjectWithChildrenFailsAnAssert) {
  aObject* parent = make(0, 0, 10, 10, screenWindow);
  aObject* child = make(0, 0, 4, 4, parent);
  try {
    parent->destroy();
    FAIL() << "destroy with a child went through";
  } catch (const FailureRaised& failure) {
    EXPECT_NE(std::string(failure.what()).find("Number of Children NOT Zero"), std::string::npos);
  }
  // Takes the child out so that the parent has none left and can be destroyed without failing the
  // same assert.
  parent->removeChild(child);
}

TEST_F(WindowTree, DestroyEventDestroysAndBroadcastReachesTheWholeSubtree) {
  Recorder seen;
  recorder = &seen;
  aObject* panel = make(0, 0, 20, 20, screenWindow);
  aObject* child = make(0, 0, 10, 10, panel);
  aObject* grandchild = make(0, 0, 5, 5, child);
  for (aObject* o : {panel, child, grandchild})
    o->setEventRoutine(recordEvent);
  aEvent broadcast = makeEvent(aEventBroadcast);
  aDeliverEvent(panel, &broadcast);
  // A broadcast goes down first: children handle it before their parent, so the deepest object
  // comes first and the panel last.
  EXPECT_EQ(seen.objects, (std::vector<aObject*>{grandchild, child, panel}));

  seen = Recorder{};
  aEvent destroyEvent = makeEvent(aEventDestroy);
  aDeliverEvent(grandchild, &destroyEvent);
  EXPECT_EQ(grandchild->port(), nullptr);
  EXPECT_EQ(child->numberOfChildren(), 0);
  // The event routine still hears of the destroy event, once, and neither the parent nor the panel
  // is told.
  EXPECT_EQ(seen.objects, (std::vector<aObject*>{grandchild}));
  recorder = nullptr;
}

class CountingObject : public aObject {
public:
  void enter() override { ++entered; }
  int entered = 0;
};

TEST_F(WindowTree, AnIconCanBeDraggedAndDoubleClickedBackToNormal) {
  auto* target = make<CountingObject>(40, 30, 20, 16, screenWindow);
  aObject* icon = make(5, 5, 20, 20, screenWindow);
  icon->setState(aStateIconized);
  // The smaller size belongs to the iconized state. The normal rectangle, 20 x 20 at (5,5), was
  // stored by the state change above and comes back with the double click.
  icon->resize(10, 10);

  // The press at (8,8) is 3 pixels into the icon both ways, and the drag keeps that offset: moving
  // to (20,12) puts the icon at (17,9), and (45,35) at (42,32).
  aEvent down = makeEvent(aEventLeftDown, 8, 8);
  aDeliverEvent(icon, &down);
  EXPECT_EQ(guiInput.grab, icon);
  aEvent move = makeEvent(aEventMouseMove, 20, 12);
  aDeliverEvent(icon, &move);
  EXPECT_EQ(icon->x(), 17);
  EXPECT_EQ(icon->y(), 9);
  aEvent moveAgain = makeEvent(aEventMouseMove, 45, 35);
  aDeliverEvent(icon, &moveAgain);
  EXPECT_EQ(icon->x(), 42);
  EXPECT_EQ(icon->y(), 32);

  // Over an object of depth 100 the icon stays where it is.
  auto* movie = make(0, 40, 64, 8, screenWindow, 100);
  aEvent overMovie = makeEvent(aEventMouseMove, 30, 44);
  aDeliverEvent(icon, &overMovie);
  EXPECT_EQ(icon->x(), 42);
  // Out of the way for the drop: at (58,44) it would otherwise cover the target, which spans
  // 40..59 by 30..45. The icon itself ends at x = 51 and does not cover that point either, so the
  // target is found and entered.
  movie->ShowGUIWindow(0);

  aEvent up = makeEvent(aEventLeftUp, 58, 44);
  aDeliverEvent(icon, &up);
  EXPECT_EQ(guiInput.grab, nullptr);
  EXPECT_EQ(target->entered, 1);

  aEvent twice = makeEvent(aEventLeftDoubleClick, 45, 35);
  aDeliverEvent(icon, &twice);
  EXPECT_EQ(icon->state(), aStateNormal);
  EXPECT_EQ(icon->width(), 20);
  EXPECT_EQ(icon->x(), 5);
}

TEST_F(WindowTree, ModalObjectComesToTheFront) {
  // Added first and so behind its sibling; startModal has to reorder the list as well as record
  // the modal object.
  aObject* dialog = make(0, 0, 10, 10, screenWindow);
  aObject* other = make(0, 0, 10, 10, screenWindow);
  dialog->startModal();
  EXPECT_EQ(guiInput.modal, dialog);
  EXPECT_EQ(childrenOf(screenWindow), (std::vector<aObject*>{other, dialog}));
  dialog->stopModal();
  EXPECT_EQ(guiInput.modal, nullptr);
}

TEST_F(WindowTree, BoxesBitsAndFillsStayInsideThePort) {
  aObject* box = make(0, 0, 6, 5, screenWindow);
  uint8_t* p = box->ptr();
  auto at = [&](int32_t x, int32_t y) { return p[y * 6 + x]; };

  std::memset(p, 0, 30);
  // With -1 for all four coordinates the box runs along the edge of the whole port.
  box->drawBox(7, -1, -1, -1, -1);
  for (int32_t y = 0; y < 5; ++y)
    for (int32_t x = 0; x < 6; ++x) {
      const bool edge = x == 0 || y == 0 || x == 5 || y == 4;
      EXPECT_EQ(at(x, y), edge ? 7 : 0) << x << "," << y;
    }

  box->SetBit(2, 2, 9);
  EXPECT_EQ(at(2, 2), 9);
  // The whole port is compared, because a write past a row's end can land inside the buffer: x = 6
  // in row 0 would be the same byte as (0,1).
  std::vector<uint8_t> before(p, p + 30);
  for (auto [x, y] : {std::pair{-1, 0}, std::pair{6, 0}, std::pair{0, 5}, std::pair{0, -1}})
    box->SetBit(x, y, 1);
  EXPECT_EQ(std::vector<uint8_t>(p, p + 30), before);

  box->FillBox(4, 3, 20, 20, 8); // clipped to the port
  EXPECT_EQ(at(4, 3), 8);
  EXPECT_EQ(at(5, 4), 8);
  EXPECT_EQ(at(3, 3), 0);
}

TEST_F(WindowTree, FramesAreLitFromTheTopLeftUnlessPressed) {
  aObject* button = make(0, 0, 8, 7, screenWindow);
  uint8_t* p = button->ptr();
  auto at = [&](int32_t x, int32_t y) { return p[y * 8 + x]; };
  struct FrameCase {
    int pressed;
    uint8_t lit1, lit2, shade1, shade2;
  };
  // Pressed swaps the two colour pairs: the lit side takes the shade colours and the other way
  // round, which makes the button look sunken. The outline of 16 and the fill are the same in both
  // cases.
  for (FrameCase c : {FrameCase{0, 12, 10, 4, 6}, FrameCase{1, 4, 6, 12, 10}}) {
    button->setBackColor(3);
    button->drawFramed(c.pressed, 1);
    EXPECT_EQ(at(0, 0), 16);
    EXPECT_EQ(at(7, 6), 16);
    EXPECT_EQ(at(3, 1), c.lit1);   // ring 1, top
    EXPECT_EQ(at(1, 3), c.lit1);   // ring 1, left
    EXPECT_EQ(at(2, 2), c.lit2);   // ring 2, top-left corner
    EXPECT_EQ(at(6, 3), c.shade1); // ring 1, right
    EXPECT_EQ(at(3, 5), c.shade1); // ring 1, bottom
    EXPECT_EQ(at(5, 3), c.shade2); // ring 2, right
    EXPECT_EQ(at(3, 4), c.shade2); // ring 2, bottom
    // The outline and two rings take three pixels on each side, so an 8 x 7 button has an interior
    // of only 2 x 1 pixels, and (3,3) is one of them.
    EXPECT_EQ(at(3, 3), 3);        // filled with the back colour
  }
  // A back colour of 255 fills nothing.
  std::memset(p, 0, 56);
  button->setBackColor(255);
  button->drawFramed(0, 1);
  EXPECT_EQ(at(3, 3), 0);
}

// A dialog that deletes itself when its button reports a click, and a button that goes on
// using itself after reporting: the road that leaves a freed object on the stack.
class SelfClosingDialog : public aObject {
public:
  aObject* button = nullptr;
  // The button has to go first, because aObject::destroy fails an assert while children remain.
  // The class has no destructor, and a virtual call from the base destructor would no longer reach
  // this override, so destroy must run while the dialog is still whole. Clearing the pointer makes
  // a second call harmless.
  void destroy() override {
    if (button != nullptr && aObject::isLive(button)) {
      removeChild(button);
      delete button;
    }
    button = nullptr;
    aObject::destroy();
  }
  void handleEvent(aEvent* event) override {
    if (event->eventType == aMessageBase + 13)
      deleteLater();
    aObject::handleEvent(event);
  }
};

class ReportingButton : public aObject {
public:
  int presses = 0;
  void handleEvent(aEvent* event) override {
    if (event->eventType == aEventLeftUp) {
      aEvent close = makeEvent(aMessageBase + 13);
      // A delivery inside a delivery: the dialog's handler returns first while the button's is
      // still running. Deleting at the end of the inner one would free the button under its own
      // handler.
      aDeliverEvent(parent(), &close);
      ++presses; // still ours: the dialog waits for this handler to return
      drawBox(4, -1, -1, -1, -1);
    }
    aObject::handleEvent(event);
  }
};

TEST_F(WindowTree, AnObjectClosedFromItsOwnHandlerIsDeletedAfterItReturns) {
  auto* dialog = new SelfClosingDialog;
  ASSERT_EQ(dialog->init(5, 5, 30, 30), 0);
  screenWindow->addChild(dialog);
  // Both objects are made with plain new, because the code under test deletes them: the closing
  // dialog takes its button along.
  auto* button = new ReportingButton;
  ASSERT_EQ(button->init(2, 2, 10, 6), 0);
  dialog->addChild(button);
  dialog->button = button;
  guiSetCurrentObject(button);

  aEvent up = makeEvent(aEventLeftUp, 8, 8);
  aDeliverEvent(button, &up);

  EXPECT_FALSE(aObject::isLive(dialog));
  EXPECT_FALSE(aObject::isLive(button));
  EXPECT_EQ(screenWindow->numberOfChildren(), 0);
  // The hover passed on to what is now under the pointer.
  EXPECT_EQ(guiInput.hover, screenWindow);
  // The count must return to zero, since a deleteLater call made with no handler running is
  // expected to delete at once.
  EXPECT_EQ(aObject::handlerDepth(), 0);
}

void deleteMyself(aObject* object, aEvent*) {
  object->deleteLater();
  // Still whole until the delivery is over.
  EXPECT_TRUE(aObject::isLive(object));
  EXPECT_TRUE(object->deletionPending());
  // Draws into the port after the request, which works only if the port has not been released yet.
  object->drawBox(1, -1, -1, -1, -1);
}

TEST_F(WindowTree, DeleteLaterWaitsForTheOutermostDeliveryOnly) {
  aObject* self = new aObject;
  ASSERT_EQ(self->init(0, 0, 4, 4), 0);
  screenWindow->addChild(self);
  self->setEventRoutine(deleteMyself);
  aEvent any = makeEvent(aMessageBase + 1);
  aDeliverEvent(self, &any);
  EXPECT_FALSE(aObject::isLive(self));
  EXPECT_EQ(screenWindow->numberOfChildren(), 0);

  // Outside any delivery it is immediate.
  aObject* now = new aObject;
  ASSERT_EQ(now->init(0, 0, 4, 4), 0);
  screenWindow->addChild(now);
  now->deleteLater();
  EXPECT_FALSE(aObject::isLive(now));

  // Deleted directly while waiting: it leaves the queue and is not deleted twice.
  static aObject* victim = nullptr;
  victim = new aObject;
  ASSERT_EQ(victim->init(0, 0, 4, 4), 0);
  aObject* killer = make(0, 0, 4, 4, screenWindow);
  killer->setEventRoutine([](aObject*, aEvent*) {
    // The victim is queued and then deleted within the same delivery. If its entry stayed in the
    // queue, the end of the delivery would delete freed memory.
    victim->deleteLater();
    delete victim;
  });
  aDeliverEvent(killer, &any);
  EXPECT_FALSE(aObject::isLive(victim));
  EXPECT_TRUE(aObject::isLive(killer));
}

TEST_F(WindowTree, EventsForDeadObjectsFailAnAssert) {
  aObject* gone = new aObject;
  ASSERT_EQ(gone->init(0, 0, 4, 4), 0);
  delete gone;
  aEvent any = makeEvent(aEventPaint);
  // The assert must fire before the handler count goes up, or the count must be undone. Otherwise
  // later deleteLater calls would wait for a delivery that never ends.
  EXPECT_THROW(aDeliverEvent(gone, &any), FailureRaised);
  EXPECT_EQ(aObject::handlerDepth(), 0);
  aDeliverEvent(nullptr, &any); // no receiver: dropped
}

} // namespace
