// The drag box over the first sample mission's pane: a drag past the drag distance selects the
// bar's units whose sprites lie inside the box (Shift adds to the selection), a shorter one is
// a click, the box stays inside the pane, and the selection stops at twelve units.
#include <gtest/gtest.h>

#include <vector>

#include "InterfaceFixture.h"
#include "gui/MouseCursor.h"
#include "mission/Parser.h"
#include "world/Mover.h"

namespace {

class DragBoxTest : public InterfaceFixture {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(InterfaceFixture::SetUp());
    own = ownUnits();
    ASSERT_GE(own.size(), 4u);
    // Everything far off in the lower right unless a test moves it.
    for (Mover* unit : own)
      placeOnScreen(unit, 600.0f, 400.0f);
    placeOnScreen(own[1], 100.0f, 100.0f);
    placeOnScreen(own[2], 150.0f, 120.0f);
    placeOnScreen(own[3], 300.0f, 300.0f);
  }

  void send(int32_t type, int32_t x, int32_t y, bool shift = false) {
    aEvent event = paneEvent(type, x, y, shift, type == aEventMouseMove);
    iface->handlePointerEvent(&event);
  }

  void drag(int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool shift = false) {
    send(aEventLeftDown, x0, y0, shift);
    send(aEventMouseMove, x1, y1, shift);
    send(aEventLeftUp, x1, y1, shift);
  }

  std::vector<int32_t> selection() const {
    return std::vector<int32_t>(iface->selectedIds, iface->selectedIds + iface->numSelected);
  }

  std::vector<Mover*> own;
};

TEST_F(DragBoxTest, ABoxReplacesTheSelectionAndWithShiftAddsToIt) {
  iface->SelectVorn(own[0]->partId);
  drag(80, 80, 200, 200);
  EXPECT_EQ(selection(), (std::vector<int32_t>{own[1]->partId, own[2]->partId}));
  EXPECT_EQ(own[0]->selected, 0);
  // The box is gone, the cursor free again.
  EXPECT_EQ(iface->dragOwner, nullptr);
  EXPECT_EQ(pane->selectX1, 0.0f);
  EXPECT_EQ(cursorLocked, 0);

  // Drawn from the lower right up to the upper left, with Shift: added.
  drag(320, 320, 250, 250, true);
  EXPECT_EQ(selection(), (std::vector<int32_t>{own[1]->partId, own[2]->partId, own[3]->partId}));
  // The order parser's subjects follow the box (the first drag cleared them).
  EXPECT_EQ(subjects(), selection());
}

TEST_F(DragBoxTest, WhileDraggingTheBoxFollowsThePointerInsideThePaneUnderAPlainLockedCursor) {
  send(aEventLeftDown, 50, 60);
  send(aEventMouseMove, 120, 90);
  EXPECT_EQ(iface->dragOwner, pane);
  EXPECT_EQ(cursorLocked, 1);
  EXPECT_EQ(iface->lastCursor, cursorNormal);
  EXPECT_EQ(pane->selectX0, 50.0f);
  EXPECT_EQ(pane->selectY0, 60.0f);
  EXPECT_EQ(pane->selectX1, 120.0f);
  EXPECT_EQ(pane->selectY1, 90.0f);
  // Past the pane's edges the corner stops at them.
  send(aEventMouseMove, pane->width() + 50, -20);
  EXPECT_EQ(pane->selectX1, static_cast<float>(pane->width() - 1));
  EXPECT_EQ(pane->selectY1, 0.0f);
  // Another cursor asked for meanwhile is not shown.
  iface->setCursor(cursorMove);
  EXPECT_EQ(cursorLocked, 1);
  send(aEventLeftUp, pane->width() + 50, -20);
  EXPECT_EQ(cursorLocked, 0);
}

TEST_F(DragBoxTest, AMoveWithinTheDragDistanceIsAClick) {
  iface->SelectVorn(own[0]->partId);
  // The drag distance is 4: 3 across is no drag.
  send(aEventLeftDown, 98, 98);
  send(aEventMouseMove, 101, 98);
  EXPECT_EQ(iface->dragOwner, nullptr);
  EXPECT_EQ(cursorLocked, 0);
  send(aEventLeftUp, 101, 98);
  EXPECT_EQ(selection(), (std::vector<int32_t>{own[0]->partId}));
  EXPECT_EQ(iface->leftPressed, 0);
  // 5 across is.
  send(aEventLeftDown, 98, 98);
  send(aEventMouseMove, 103, 98);
  EXPECT_EQ(iface->dragOwner, pane);
  send(aEventLeftUp, 103, 98);
}

TEST_F(DragBoxTest, TheThirteenthUnitOfABoxIsNotSelected) {
  // A full bar of twelve (the enemy's units stand in for more of the player's), all inside
  // the box, and one unit already selected.
  std::vector<Mover*> extra = enemyUnits();
  const size_t extraCount = unitBarCapacity - own.size();
  ASSERT_GE(extra.size(), extraCount);
  for (size_t i = 0; i < extraCount; ++i) {
    auto* icon = new FriendlyVornIcon;
    icon->init(0, unitIconTop, unitIconWidth, unitIconHeight);
    icon->unitId = extra[i]->partId;
    iface->unitBar->buttons[iface->unitBar->count++] = icon;
  }
  ASSERT_EQ(iface->unitBar->count, 12);
  for (size_t i = 0; i < unitBarCapacity; ++i)
    placeOnScreen(i < own.size() ? own[i] : extra[i - own.size()], 20.0f + 10 * i, 50.0f);
  Mover* first = alliedUnits().at(0);
  iface->SelectVorn(first->partId);
  drag(10, 10, 200, 100, true);
  EXPECT_EQ(iface->numSelected, 12);
  EXPECT_EQ(iface->selectedIds[0], first->partId);
  // The bar's last unit found no place, as the order's subject neither.
  Mover* last = extra[extraCount - 1];
  EXPECT_FALSE(iface->vornSelected(last->partId));
  EXPECT_EQ(iface->parser->isSubject(last->partId), 0);
  EXPECT_EQ(iface->parser->unitCount(), 11);
  EXPECT_EQ(last->selected, 0);
}

TEST_F(DragBoxTest, ABoxEndsLanceFormingAndARightClickClearsTheSelection) {
  iface->mode = modeFormLanceFirst;
  cursorLocked = 1;
  drag(80, 80, 200, 200);
  EXPECT_EQ(iface->mode, modeNone);
  EXPECT_EQ(cursorLocked, 0);
  EXPECT_EQ(iface->numSelected, 2);
  send(aEventRightUp, 10, 10);
  EXPECT_EQ(iface->numSelected, 0);
  EXPECT_EQ(own[1]->selected, 0);
}

} // namespace
