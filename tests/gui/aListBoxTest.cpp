// List boxes: the row height and the height rounded up to whole rows, storing and changing
// items (cut to 39 characters, the caller's text untouched, the 101st refused), the key table
// on short and long lists, selection by mouse and dragging past the edges, the scroll bar kept
// in step, and the drawn rows.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ScrollWidgetFixture.h"
#include "gui/aListBox.h"
#include "gui/aScrollBar.h"
#include "platform/KeyCodes.h"

namespace {

using namespace scrolltest;

class ListBoxes : public ScrollWidgets {
protected:
  // A box at (10, 20) of the panel, i.e. (110, 120) on the screen, 6 rows of 18 high, with the
  // scroll bar set up and `count` items "item N".
  aListBox* list(int32_t count, bool withBar = true) {
    aListBox* box = make<aListBox>(10, 20, 120, 108, panel());
    if (withBar) {
      EXPECT_EQ(box->ActivateScrollbar(), 0);
    }
    for (int32_t i = 0; i < count; ++i)
      EXPECT_EQ(box->AddItem(("item " + std::to_string(i)).c_str()), 0);
    return box;
  }
};

TEST_F(ListBoxes, RowsAreTheFontHeightPlusEightAndTheHeightWholeRows) {
  ASSERT_EQ(grey.height(), 10);
  struct Case {
    int32_t asked, height;
  };
  for (const Case c : {Case{100, 108}, Case{108, 108}, Case{5, 18}, Case{19, 36}}) {
    aListBox* box = make<aListBox>(0, 0, 80, c.asked);
    EXPECT_EQ(box->rowHeight, 18);
    EXPECT_EQ(box->height(), c.height) << c.asked;
    EXPECT_EQ(box->port()->height(), c.height) << c.asked;
    EXPECT_EQ(box->itemCount, 0);
    EXPECT_EQ(box->selectedItem, -1);
    EXPECT_EQ(box->backColor(), 0);
  }
}

TEST_F(ListBoxes, ItemsAreCutTo39CharactersWithoutTouchingTheCallersText) {
  aListBox* box = list(0);
  char text[] = "0123456789012345678901234567890123456789012345678X"; // 50
  const std::string before = text;
  ASSERT_EQ(box->AddItem(text), 0);
  EXPECT_EQ(std::string(box->GetItemString(0)), before.substr(0, 39));
  EXPECT_EQ(std::string(text), before);
  ASSERT_EQ(box->AddItem("short"), 0);
  ASSERT_EQ(box->ChangeItemString(1, text), 0);
  EXPECT_EQ(std::string(box->GetItemString(1)), before.substr(0, 39));
  EXPECT_EQ(std::string(text), before);
  ASSERT_EQ(box->ChangeItemString(1, "ab"), 0);
  EXPECT_EQ(std::string(box->GetItemString(1)), "ab");
  // The slot holds nothing of the longer text after its terminator.
  EXPECT_EQ(std::memcmp(box->GetItemString(1), "ab\0\0\0", 5), 0);
}

TEST_F(ListBoxes, TheHundredAndFirstItemIsRefused) {
  aListBox* box = list(100);
  EXPECT_EQ(box->AddItem("one more"), aListFull);
  EXPECT_EQ(box->itemCount, 100);
  EXPECT_EQ(std::string(box->GetItemString(99)), "item 99");
  EXPECT_EQ(box->listScrollBar->scrollMax, 94);
}

TEST_F(ListBoxes, IndexesThatNameNoItemAreRefused) {
  aListBox* box = list(3);
  for (int16_t index : {int16_t(-1), int16_t(3), int16_t(200), int16_t(-32768)}) {
    EXPECT_EQ(box->ChangeItemString(index, "x"), aListBadIndex) << index;
    EXPECT_EQ(box->SelectItem(index), aListBadIndex) << index;
    EXPECT_EQ(box->GetItemString(index), nullptr) << index;
  }
  EXPECT_EQ(box->selectedItem, -1);
  EXPECT_EQ(box->SelectItem(2), 0);
  EXPECT_EQ(box->selectedItem, 2);
}

TEST_F(ListBoxes, WithoutAScrollBarTheBoxGrowsWithItsItems) {
  aListBox* box = list(3, false);
  EXPECT_EQ(box->height(), 54);
  EXPECT_EQ(box->visibleRows(), 3);
  box->AddItem("four");
  EXPECT_EQ(box->height(), 72);
  EXPECT_EQ(box->width(), 120);
}

TEST_F(ListBoxes, ScrollBarStandsRightOfTheBoxAndShowsOnlyWithSomethingToScroll) {
  aListBox* box = list(3);
  aScrollBar* bar = box->listScrollBar;
  EXPECT_EQ(bar->parent(), box);
  EXPECT_EQ(bar->x(), 121);
  EXPECT_EQ(bar->y(), 0);
  EXPECT_EQ(bar->height(), 108);
  EXPECT_EQ(bar->IsShowing(), 0);
  EXPECT_EQ(box->height(), 108);
  for (int i = 3; i < 8; ++i)
    box->AddItem("more");
  EXPECT_EQ(bar->scrollMax, 2);
  EXPECT_EQ(bar->IsShowing(), -1);
  EXPECT_EQ(box->ActivateScrollbar(), 0);
  EXPECT_EQ(box->numberOfChildren(), 1);

  aListBox* longBox = list(30);
  EXPECT_EQ(longBox->listScrollBar->scrollMax, 24);
  EXPECT_EQ(longBox->listScrollBar->IsShowing(), -1);
}

struct KeyCase {
  const char* name;
  int32_t items;
  int32_t top, selected;
  uint8_t key;
  int32_t wantTop, wantSelected;
};

class ListKeys : public ListBoxes, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ListKeys, MoveTheSelectionAndTheTopRowAndKeepTheBarInStep) {
  const KeyCase& c = GetParam();
  Recorder* parent = panel();
  aListBox* box = make<aListBox>(10, 20, 120, 108, parent);
  ASSERT_EQ(box->ActivateScrollbar(), 0);
  for (int32_t i = 0; i < c.items; ++i)
    box->AddItem("row");
  box->topItem = c.top;
  box->selectedItem = c.selected;
  box->listScrollBar->SetScrollPos(int16_t(c.top));
  key(box, c.key);
  EXPECT_EQ(box->topItem, c.wantTop);
  EXPECT_EQ(box->selectedItem, c.wantSelected);
  EXPECT_EQ(box->listScrollBar->scrollPos, c.items > 6 ? c.wantTop : 0);
  EXPECT_EQ(box->shownItem, c.key == vkLeft ? -1 : c.wantSelected);
  // The list's own changes never notify its parent.
  EXPECT_TRUE(parent->messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ListKeys,
    ::testing::Values(
        // Three items in six rows.
        KeyCase{"shortPageDown", 3, 0, 0, vkNext, 0, 2},
        KeyCase{"shortPageUp", 3, 0, 2, vkPrior, 0, 0}, KeyCase{"shortEnd", 3, 0, 0, vkEnd, 0, 2},
        KeyCase{"shortHome", 3, 0, 2, vkHome, 0, 0}, KeyCase{"shortUpAtFirst", 3, 0, 0, vkUp, 0, 0},
        KeyCase{"shortDownAtLast", 3, 0, 2, vkDown, 0, 2},
        KeyCase{"shortDown", 3, 0, 1, vkDown, 0, 2},
        KeyCase{"shortDownWithoutSelection", 3, 0, -1, vkDown, 0, -1},
        KeyCase{"emptyHome", 0, 0, -1, vkHome, 0, -1}, KeyCase{"emptyEnd", 0, 0, -1, vkEnd, 0, -1},
        // Thirty items in six rows.
        KeyCase{"longPageDown", 30, 0, 0, vkNext, 6, 6},
        KeyCase{"longPageDownNearEnd", 30, 22, 25, vkNext, 24, 29},
        KeyCase{"longPageDownWithoutSelection", 30, 0, -1, vkNext, 6, -1},
        KeyCase{"longPageUp", 30, 10, 12, vkPrior, 4, 6},
        KeyCase{"longPageUpNearStart", 30, 3, 2, vkPrior, 0, 0},
        KeyCase{"longEnd", 30, 0, 3, vkEnd, 24, 29}, KeyCase{"longHome", 30, 24, 29, vkHome, 0, 0},
        KeyCase{"longUpOffTheTop", 30, 10, 10, vkUp, 9, 9},
        KeyCase{"longUpInside", 30, 10, 12, vkUp, 10, 11},
        KeyCase{"longDownOffTheBottom", 30, 10, 15, vkDown, 11, 16},
        KeyCase{"longDownAtLast", 30, 24, 29, vkDown, 24, 29},
        KeyCase{"otherKey", 30, 5, 7, vkLeft, 5, 7}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST_F(ListBoxes, ClickSelectsTheRowUnderThePointerAndBelowTheLastItemNothing) {
  aListBox* box = list(3);
  // Rows on the screen start at 120, 138, 156, ...
  route(aEventLeftDown, 150, 140);
  EXPECT_EQ(box->selectedItem, 1);
  EXPECT_EQ(guiInput.grab, box);
  EXPECT_EQ(guiInput.textFocus, box);
  route(aEventLeftUp, 150, 140);
  EXPECT_EQ(guiInput.grab, nullptr);
  route(aEventLeftDown, 150, 200); // row 4 of 3 items
  route(aEventLeftUp, 150, 200);
  EXPECT_EQ(box->selectedItem, -1);

  aListBox* longBox = make<aListBox>(300, 20, 100, 108, screenWindow);
  longBox->ActivateScrollbar();
  for (int i = 0; i < 30; ++i)
    longBox->AddItem("row");
  longBox->topItem = 10;
  send(longBox, aEventLeftDown, 350, 20 + 18 * 5 + 3);
  EXPECT_EQ(longBox->selectedItem, 15);
}

TEST_F(ListBoxes, DraggingPastTheEdgesScrollsOneRowAtATime) {
  aListBox* box = list(10);
  send(box, aEventLeftDown, 150, 125);
  ASSERT_EQ(box->selectedItem, 0);
  send(box, aEventMouseMove, 150, 300); // below
  EXPECT_EQ(box->topItem, 1);
  EXPECT_EQ(box->selectedItem, 6);
  EXPECT_EQ(box->listScrollBar->scrollPos, 1);
  for (int i = 0; i < 5; ++i)
    send(box, aEventMouseMove, 150, 300);
  EXPECT_EQ(box->topItem, 4); // 10 items, 6 rows
  EXPECT_EQ(box->selectedItem, 9);
  send(box, aEventMouseMove, 150, 160); // inside, third row
  EXPECT_EQ(box->selectedItem, 6);
  send(box, aEventMouseMove, 150, 100); // above
  EXPECT_EQ(box->topItem, 3);
  EXPECT_EQ(box->selectedItem, 3);
  EXPECT_EQ(box->listScrollBar->scrollPos, 3);
  send(box, aEventLeftUp, 150, 100);
  send(box, aEventMouseMove, 150, 100); // without the grab
  EXPECT_EQ(box->topItem, 3);
}

TEST_F(ListBoxes, TheScrollBarMovesTheTopRow) {
  aListBox* box = list(30);
  aScrollBar* bar = box->listScrollBar;
  send(bar->lowerArea, aEventLeftDown, 0, 0);
  send(bar->lowerArea, aEventLeftUp, 0, 0);
  EXPECT_EQ(box->topItem, 10);
  aEvent set = event(aMessageScrollSet);
  set.data2 = 24;
  aDeliverEvent(bar, &set);
  EXPECT_EQ(box->topItem, 24);
  send(bar->downButton, aEventLeftDown, 0, 0);
  send(bar->downButton, aEventLeftUp, 0, 0);
  EXPECT_EQ(box->topItem, 24);
}

TEST_F(ListBoxes, DrawsTheFrameRowLinesTheSelectedRowAndTheTexts) {
  aListBox* box = list(3);
  box->SelectItem(1);
  // Frame and row lines.
  EXPECT_EQ(pixel(box, 0, 60), 15);
  EXPECT_EQ(pixel(box, 119, 60), 15);
  EXPECT_EQ(pixel(box, 60, 107), 15);
  EXPECT_EQ(pixel(box, 60, 18), 15);
  EXPECT_EQ(pixel(box, 60, 36), 15);
  // Only three rows exist: no line where a fourth would start.
  EXPECT_EQ(pixel(box, 60, 54), 0);
  // The selected row is filled between its lines and the frame.
  EXPECT_EQ(pixel(box, 1, 19), 11);
  EXPECT_EQ(pixel(box, 118, 35), 11);
  EXPECT_EQ(pixel(box, 60, 10), 0);
  // Some ink of the grey font in the text rows of the first item, none right of the text.
  int ink = 0;
  for (int y = 4; y < 14; ++y)
    for (int x = 2; x < 40; ++x)
      ink += pixel(box, x, y) != 0 ? 1 : 0;
  EXPECT_GT(ink, 10);
  EXPECT_EQ(pixel(box, 100, 8), 0);
}

} // namespace
