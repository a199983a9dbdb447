// Button bars: the grid layout for each count, line length and direction, tables of add,
// insert and remove sequences with the slots and sizes they leave, the error answers, the tool
// bar's title window, its pushed states, and the bars' ownership of their buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuBarFixture.h"
#include "gui/aButton.h"
#include "gui/aTitleBar.h"
#include "gui/aToolBar.h"
#include "gui/aWindowBar.h"

namespace {

using menubar::Screen;
using menubar::send;

// One counter for the file. A static inside the Counted template would be separate for each button
// type.
int buttonsDeleted = 0;

// Counts deletions made through a base pointer as well, since the destructor overrides a virtual
// one. That is how the bars' own deletions become visible.
template <typename T> class Counted : public T {
public:
  ~Counted() override { ++buttonsDeleted; }
};

class ButtonBars : public Screen {
protected:
  // The count is reset for each test, because buttons deleted while an earlier test was being
  // cleaned up are counted too.
  void SetUp() override {
    Screen::SetUp();
    buttonsDeleted = 0;
  }

  // A button the bar will own; not put into the test's list of objects to delete.
  template <typename T = aButton> T* button() {
    T* made_ = new Counted<T>;
    EXPECT_EQ(made_->init(0, 0, 10, 10), 0);
    return made_;
  }

  // The ids of the bar's slots: index of the button in `order`, -1 for an empty slot.
  template <typename Bar, typename B>
  std::vector<int> slots(Bar* bar, const std::vector<B*>& order, int32_t count) {
    std::vector<int> ids;
    for (int32_t i = 0; i < count; ++i) {
      auto* held = bar->GetButton(i);
      int id = -1;
      for (size_t k = 0; k < order.size(); ++k)
        if (order[k] == held)
          id = int(k);
      ids.push_back(id);
    }
    return ids;
  }
};

struct LayoutCase {
  const char* name;
  int32_t buttons;
  int16_t lineLength;
  int horizontal;
  int32_t width, height; // of the bar, 32 x 32 cells
  int32_t lastX, lastY;  // place of the last button
};

class BarLayout : public ButtonBars, public ::testing::WithParamInterface<LayoutCase> {};

// For ten buttons at four a line across, the grid is 4 x 3 cells, or 128 x 96. The last button has
// index 9: column 9 % 4 = 1 and row 9 / 4 = 2 put it at (32, 64). Going down, the two axes change
// places.
TEST_P(BarLayout, ButtonsFillRowsOrColumnsAndTheBarTakesTheGrid) {
  const LayoutCase& c = GetParam();
  // The bar starts as 1 x 1, so the size found later can only come from the layout.
  aWindowBar* bar = make<aWindowBar>(20, 30, 1, 1);
  bar->SetMaxLength(c.lineLength);
  bar->SetHorizontal(c.horizontal);
  std::vector<aButton*> held;
  for (int32_t i = 0; i < c.buttons; ++i) {
    held.push_back(button());
    ASSERT_EQ(bar->AddButton(held.back()), 0);
  }
  EXPECT_EQ(bar->width(), c.width);
  EXPECT_EQ(bar->height(), c.height);
  EXPECT_EQ(held.back()->x(), c.lastX);
  EXPECT_EQ(held.back()->y(), c.lastY);
  // x() is relative to the bar, so the bar's own 20 is added to get the global place.
  EXPECT_EQ(held.back()->globalX(), 20 + c.lastX);
  EXPECT_EQ(held.back()->parent(), bar);
}

// The bar shrinks to the cells in use: three buttons on a line of eight make it 96 wide, not 256.
// 25 buttons in columns of eight need four columns, and the last button stands alone at the top of
// the fourth. The case names become test names and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Grids, BarLayout,
                         ::testing::Values(LayoutCase{"tenByFourAcross", 10, 4, 1, 128, 96, 32, 64},
                                           LayoutCase{"tenByFourDown", 10, 4, 0, 96, 128, 64, 32},
                                           LayoutCase{"fewerThanALine", 3, 8, 1, 96, 32, 64, 0},
                                           LayoutCase{"exactLine", 8, 8, 1, 256, 32, 224, 0},
                                           LayoutCase{"lineLengthZeroMeansOne", 3, 0, 1, 32, 96, 0,
                                                      64},
                                           LayoutCase{"fullBarDown", 25, 8, 0, 128, 256, 96, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// One step of a sequence on a window bar.
struct BarStep {
  // An add step ignores the index, so the tables put 0 there.
  enum Kind { add, insert, remove } kind;
  int32_t index; // insert, remove
  int32_t want;  // status
};

// The ids from first up to (not including) end.
std::vector<int> ids(int first, int end) {
  std::vector<int> list;
  for (int i = first; i < end; ++i)
    list.push_back(i);
  return list;
}

struct SequenceCase {
  const char* name;
  int32_t start;              // buttons added first (ids 0 ..)
  std::vector<BarStep> steps; // added and inserted buttons take the next ids
  std::vector<int> slots;     // ids in slots 0 .. count
  int32_t width, height;
};

class BarSequences : public ButtonBars, public ::testing::WithParamInterface<SequenceCase> {};

// Line length and cell size are set before any button is added. Reading them back at the end shows
// that adding, inserting and removing do not disturb them.
TEST_P(BarSequences, LeaveTheSlotsInOrderAndTheLayoutSettingsAlone) {
  const SequenceCase& c = GetParam();
  aWindowBar* bar = make<aWindowBar>(0, 0, 1, 1);
  bar->SetMaxLength(4);
  bar->SetButtonSize(20, 10);
  std::vector<aButton*> order;
  for (int32_t i = 0; i < c.start; ++i) {
    order.push_back(button());
    ASSERT_EQ(bar->AddButton(order.back()), 0);
  }
  // Collects the buttons the bar does not own at the end, whether taken out or refused. They are
  // deleted below.
  std::vector<aButton*> removed;
  for (const BarStep& step : c.steps) {
    if (step.kind == BarStep::remove) {
      // The button is fetched before it is removed, because afterwards its slot may hold the next
      // one. For a bad index this is null, and it is not kept.
      aButton* going = bar->GetButton(step.index);
      EXPECT_EQ(bar->RemoveButton(step.index), step.want);
      if (step.want == 0)
        removed.push_back(going);
      continue;
    }
    aButton* next = button();
    const int32_t status =
        step.kind == BarStep::add ? bar->AddButton(next) : bar->InsertButton(next, step.index);
    EXPECT_EQ(status, step.want);
    // A refused button takes an id as well, so ids count the buttons made and not those held.
    order.push_back(next);
    if (status != 0)
      removed.push_back(next); // never taken: ours to delete
  }
  EXPECT_EQ(bar->count(), int32_t(c.slots.size()));
  EXPECT_EQ(slots(bar, order, bar->count() + 1), [&] {
    std::vector<int> want = c.slots;
    want.push_back(-1);
    return want;
  }()) << "the slot after the last is empty";
  // Each held button is a child of the bar and nothing else is, so a removed button left among the
  // children would show here.
  EXPECT_EQ(bar->numberOfChildren(), bar->count());
  EXPECT_EQ(bar->width(), c.width);
  EXPECT_EQ(bar->height(), c.height);
  EXPECT_EQ(bar->maxLength(), 4);
  EXPECT_EQ(bar->cellWidth(), 20);
  EXPECT_EQ(bar->isHorizontal(), 1);
  for (aButton* gone : removed) {
    EXPECT_TRUE(aObject::isLive(gone)) << "a removed button is not destroyed";
    EXPECT_EQ(gone->parent(), nullptr);
    delete gone;
  }
}

// Cells are 20 x 10, four to a line. Removing one of 25 leaves 24 in six rows, 80 x 60; the
// refused add keeps all 25 in seven rows, 80 x 70. Inserting at an index equal to the count
// appends: 0, 2, 1 becomes 0, 2, 1, 3. One past that, or a negative index, is refused with
// aBarFull, while a bad removal answers aBarBadIndex. After removing the last and adding, the new
// button has id 5, since 4 is used up.
INSTANTIATE_TEST_SUITE_P(
    Steps, BarSequences,
    ::testing::Values(
        SequenceCase{"removeFirstOfFull", 25, {{BarStep::remove, 0, 0}}, ids(1, 25), 80, 60},
        SequenceCase{"addToFull", 25, {{BarStep::add, 0, aBarFull}}, ids(0, 25), 80, 70},
        SequenceCase{"insertFront", 2, {{BarStep::insert, 0, 0}}, {2, 0, 1}, 60, 10},
        SequenceCase{"insertMiddleAndEnd",
                     2,
                     {{BarStep::insert, 1, 0}, {BarStep::insert, 3, 0}},
                     {0, 2, 1, 3},
                     80,
                     10},
        SequenceCase{"insertPastEnd", 2, {{BarStep::insert, 3, aBarFull}}, {0, 1}, 40, 10},
        SequenceCase{"insertNegative", 2, {{BarStep::insert, -1, aBarFull}}, {0, 1}, 40, 10},
        SequenceCase{"removeOutOfRange",
                     3,
                     {{BarStep::remove, 3, aBarBadIndex}, {BarStep::remove, -1, aBarBadIndex}},
                     {0, 1, 2},
                     60,
                     10},
        SequenceCase{"removeLastThenAdd",
                     5,
                     {{BarStep::remove, 4, 0}, {BarStep::add, 0, 0}},
                     {0, 1, 2, 3, 5},
                     80,
                     20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonBars, AFullBarRefusesInsertsAndAnswersNullPastItsSlots) {
  aWindowBar* bar = make<aWindowBar>(0, 0, 1, 1);
  std::vector<aButton*> order;
  for (int32_t i = 0; i < aBarMaxButtons; ++i) {
    order.push_back(button());
    ASSERT_EQ(bar->AddButton(order.back()), 0);
  }
  aButton* extra = button();
  EXPECT_EQ(bar->AddButton(extra), aBarFull);
  // Slot 0 is a valid place, so this refusal is due to the bar being full and not to the index.
  EXPECT_EQ(bar->InsertButton(extra, 0), aBarFull);
  EXPECT_EQ(bar->GetButton(0), order[0]);
  EXPECT_EQ(bar->GetButton(24), order[24]);
  EXPECT_EQ(bar->GetButton(25), nullptr);
  EXPECT_EQ(bar->GetButton(-1), nullptr);
  EXPECT_EQ(extra->parent(), nullptr);
  // The bar never took this button, so the test deletes it.
  delete extra;
}

TEST_F(ButtonBars, DestroyDeletesEveryHeldButtonOnce) {
  aWindowBar* bar = make<aWindowBar>(0, 0, 1, 1);
  for (int32_t i = 0; i < 4; ++i)
    bar->AddButton(button());
  aButton* kept = bar->GetButton(1);
  // Taking a button out gives it back to the test. Of the four, destroy may therefore delete only
  // three.
  bar->RemoveButton(1);
  screenWindow->removeChild(bar);
  bar->destroy();
  EXPECT_EQ(buttonsDeleted, 3);
  EXPECT_EQ(bar->count(), 0);
  // The first destroy emptied the bar, so a second one finds nothing to delete and the count stays
  // at 3.
  bar->destroy();
  EXPECT_EQ(buttonsDeleted, 3);
  EXPECT_TRUE(aObject::isLive(kept));
  delete kept;
}

TEST_F(ButtonBars, ToolBarIsATitleWindowWithoutCloseBox) {
  aToolBar* bar = make<aToolBar>(40, 40, 100, 50);
  EXPECT_EQ(bar->backColor(), 0);
  EXPECT_EQ(bar->maxLength(), 8);
  EXPECT_EQ(bar->cellWidth(), 32);
  EXPECT_EQ(bar->isHorizontal(), 1);
  ASSERT_NE(bar->title(), nullptr);
  // The close box exists but is hidden, so code that asks the title bar for it still gets an
  // object.
  ASSERT_NE(bar->title()->closeBox(), nullptr);
  EXPECT_EQ(bar->title()->closeBox()->IsShowing(), 0);

  aWindowBar* plain = make<aWindowBar>(0, 0, 5, 5);
  EXPECT_EQ(plain->backColor(), 0);
  EXPECT_EQ(plain->maxLength(), 8);
}

// With two to a line and columns first, three buttons fill a 2 x 2 grid of 32-pixel cells, 64 x
// 64, and the third starts the second column at (32, 0).
TEST_F(ButtonBars, ToolBarLaysOutItsToolButtonsAndReportsWhichArePushed) {
  aToolBar* bar = make<aToolBar>(40, 40, 100, 50);
  bar->SetMaxLength(2);
  bar->SetHorizontal(0);
  std::vector<aToolButton*> tools;
  for (int32_t i = 0; i < 3; ++i) {
    tools.push_back(button<aToolButton>());
    ASSERT_EQ(bar->AddButton(tools.back()), 0);
  }
  EXPECT_EQ(bar->width(), 64);
  EXPECT_EQ(bar->height(), 64);
  EXPECT_EQ(tools[2]->x(), 32);
  EXPECT_EQ(tools[2]->y(), 0);

  // Events carry screen coordinates, so the point is taken from the button's global place, 3
  // pixels inside its corner.
  const int32_t gx = tools[1]->globalX() + 3;
  const int32_t gy = tools[1]->globalY() + 3;
  send(tools[1], aEventLeftDown, gx, gy);
  send(tools[1], aEventLeftUp, gx, gy);
  EXPECT_EQ(bar->IsButtonPushed(0), 0);
  EXPECT_EQ(bar->IsButtonPushed(1), 1);
  EXPECT_EQ(bar->IsButtonPushed(3), 0) << "no button there";
  EXPECT_EQ(bar->IsButtonPushed(-1), 0);

  // The later buttons move down one slot. The pushed state belongs to the button, so it is now
  // found at slot 0.
  EXPECT_EQ(bar->RemoveButton(0), 0);
  EXPECT_EQ(bar->GetButton(0), tools[1]);
  EXPECT_EQ(bar->IsButtonPushed(0), 1);
  // Two buttons are left, in slots 0 and 1, which makes 2 out of range.
  EXPECT_EQ(bar->RemoveButton(2), aBarBadIndex);
  delete tools[0];

  // Deleting tools[0] has just raised the count, so it is reset to count only what destroy
  // deletes.
  buttonsDeleted = 0;
  screenWindow->removeChild(bar);
  bar->destroy();
  EXPECT_EQ(buttonsDeleted, 2);
}

} // namespace
