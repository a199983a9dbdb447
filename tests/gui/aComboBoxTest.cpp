// Combo boxes: the pieces' places, the button opening and closing the list, picking an item
// (or the blank below the items) with the mouse, selecting and changing items by call, and
// resizing; and the developer screen that shows both.

#include <gtest/gtest.h>

#include <string>

#include "ScrollWidgetFixture.h"
#include "gui/aButton.h"
#include "gui/aComboBox.h"
#include "gui/aListBox.h"
#include "gui/aListSampler.h"
#include "gui/aScrollBar.h"
#include "gui/aTextObject.h"

namespace {

using namespace scrolltest;

// Adds one builder to ScrollWidgets. The tests drive the box with simulated mouse events, posted
// messages or direct calls, then read its list, button and text field.
class ComboBoxes : public ScrollWidgets {
protected:
  // A combo box 150 x 24 at (50, 40) on the screen with three items.
  aComboBox* combo() {
    aComboBox* box = make<aComboBox>(50, 40, 150, 24, screenWindow);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns
    // a pointer. AddItem answers 0 on success.
    for (const char* item : {"alpha", "beta", "gamma"})
      EXPECT_EQ(box->comboList->AddItem(item), 0);
    return box;
  }
};

TEST_F(ComboBoxes, FieldButtonAndHiddenListTakeTheirPlaces) {
  aComboBox* box = combo();
  EXPECT_EQ(box->backColor(), 3);
  EXPECT_EQ(box->comboList->IsShowing(), 0);
  EXPECT_EQ(box->comboList->x(), 2);
  // The list hangs 2 pixels below the box: its height 24 + 2 = 26, counted from the box's own top.
  EXPECT_EQ(box->comboList->y(), 26);
  EXPECT_EQ(box->comboList->width(), 150);
  EXPECT_EQ(box->comboList->eventFunction(), &CloseListOnMousedown);
  // The button takes the size of its 16 x 16 picture.
  EXPECT_EQ(box->comboButton->width(), 16);
  EXPECT_EQ(box->comboButton->height(), 16);
  // A 2-pixel margin stays at the right, so the button starts at 132. The text, 130 wide from 2,
  // ends at 131, just before it.
  EXPECT_EQ(box->comboButton->x(), 150 - 16 - 2);
  EXPECT_EQ(box->comboButton->y(), 2);
  EXPECT_EQ(box->comboText->x(), 2);
  EXPECT_EQ(box->comboText->y(), 2);
  EXPECT_EQ(box->comboText->width(), 150 - 16 - 4);
  EXPECT_EQ(box->comboText->height(), 20);
  EXPECT_NE(box->comboText->readOnly, 0);
}

TEST_F(ComboBoxes, TheButtonOpensAndClosesTheList) {
  aComboBox* box = combo();
  // Selecting on the list itself goes round the box, so the field stays empty while the list is
  // open. Closing the list is what copies "gamma" into the field.
  box->comboList->SelectItem(2);
  const int32_t bx = box->comboButton->globalX() + 4;
  const int32_t by = box->comboButton->globalY() + 4;
  route(aEventLeftDown, bx, by);
  route(aEventLeftUp, bx, by);
  EXPECT_EQ(box->comboList->IsShowing(), -1);
  EXPECT_EQ(box->comboButton->pushed, 1);
  EXPECT_STREQ(box->comboText->getText(), "");
  route(aEventLeftDown, bx, by);
  route(aEventLeftUp, bx, by);
  EXPECT_EQ(box->comboList->IsShowing(), 0);
  EXPECT_EQ(box->comboButton->pushed, 0);
  EXPECT_STREQ(box->comboText->getText(), "gamma");
}

TEST_F(ComboBoxes, PickingAnItemClosesTheListAndShowsIt) {
  aComboBox* box = combo();
  aObject* list = box->comboList;
  // The toggle message opens the list without going through the button.
  aPostMessage(box, aMessageComboToggle);
  ASSERT_EQ(list->IsShowing(), -1);
  // Rows of the open list start at 40 + 26 = 66 on the screen, 18 apart.
  route(aEventLeftDown, 100, 66 + 18 + 5);
  // y is 89, and (89 - 66) / 18 is 1, the row of "beta". The press alone picks the item and closes
  // the list, before the button is released.
  EXPECT_EQ(box->comboList->selectedItem, 1);
  EXPECT_EQ(list->IsShowing(), 0);
  EXPECT_EQ(box->comboButton->pushed, 0);
  EXPECT_STREQ(box->comboText->getText(), "beta");
  route(aEventLeftUp, 100, 66 + 18 + 5);
  // The release arrives after the list has hidden; it must not leave a widget holding the mouse.
  EXPECT_EQ(guiInput.grab, nullptr);

  // The blank below the items picks nothing.
  box->comboList->resize(150, 108);
  aPostMessage(box, aMessageComboToggle);
  route(aEventLeftDown, 100, 66 + 18 * 4 + 5);
  route(aEventLeftUp, 100, 66 + 18 * 4 + 5);
  EXPECT_EQ(box->comboList->selectedItem, -1);
  EXPECT_EQ(list->IsShowing(), 0);
  EXPECT_STREQ(box->comboText->getText(), "");
}

TEST_F(ComboBoxes, SelectingAndChangingItemsUpdateTheField) {
  aComboBox* box = combo();
  // Three items have indexes 0 to 2, so 3 is the first bad one. A refused selection leaves the
  // field as it was.
  EXPECT_EQ(box->SelectItem(3), aListBadIndex);
  EXPECT_STREQ(box->comboText->getText(), "");
  ASSERT_EQ(box->SelectItem(0), 0);
  EXPECT_STREQ(box->comboText->getText(), "alpha");
  // Item 1 is not the selected one, so the field must keep showing item 0.
  ASSERT_EQ(box->ChangeItemString(1, "other"), 0);
  EXPECT_STREQ(box->comboText->getText(), "alpha");
  // A writable array, so that cutting the name inside the caller's buffer would show in the
  // comparison with the copy.
  char text[] = "a much longer name than a list row can hold, cut at 39";
  const std::string before = text;
  ASSERT_EQ(box->ChangeItemString(0, text), 0);
  EXPECT_EQ(std::string(box->comboText->getText()), before.substr(0, 39));
  EXPECT_EQ(std::string(text), before);
  EXPECT_EQ(box->ChangeItemString(-1, "x"), aListBadIndex);
}

TEST_F(ComboBoxes, OtherEventsAreIgnored) {
  aComboBox* box = combo();
  // The cast gives the braced list a single element type, which a range-for needs.
  for (int32_t type : {aEventLeftDown, aEventKeyDown, int32_t(aMessageSpinnerDown)})
    send(box, type, 60, 50);
  EXPECT_EQ(box->comboList->IsShowing(), 0);
  EXPECT_EQ(box->comboButton->pushed, 0);
}

TEST_F(ComboBoxes, ResizeMovesThePieces) {
  aComboBox* box = combo();
  // Taken before the resize because the list keeps its height and follows only the new width.
  const int32_t listHeight = box->comboList->height();
  ASSERT_EQ(box->resize(200, 30), 0);
  EXPECT_EQ(box->comboList->width(), 200);
  EXPECT_EQ(box->comboList->height(), listHeight);
  EXPECT_EQ(box->comboList->y(), 32);
  EXPECT_EQ(box->comboButton->x(), 200 - 16 - 2);
  EXPECT_EQ(box->comboText->width(), 200 - 16 - 4);
  EXPECT_EQ(box->comboText->height(), 26);
  // The frame is in screen coordinates: the box's top 40 plus the list's offset 30 + 2.
  EXPECT_EQ(box->comboList->frame()->y0, 40 + 32);
}

} // namespace

namespace {

using namespace scrolltest;

class ListSamplers : public ScrollWidgets {};

TEST_F(ListSamplers, ShowsBothWidgetsAndARightPressClosesIt) {
  aListSampler* sampler = aMakeListSampler(nullptr);
  ASSERT_NE(sampler, nullptr);
  EXPECT_EQ(sampler->parent(), screenWindow);
  EXPECT_EQ(sampler->list()->itemCount, listSamplerItems);
  EXPECT_EQ(sampler->list()->listScrollBar->IsShowing(), -1);
  EXPECT_STREQ(sampler->combo()->comboText->getText(), "Light");
  route(aEventRightDown, 600, 400);
  // The press destroys the sampler, so its pointer may only be handed to isLive and not followed.
  EXPECT_FALSE(aObject::isLive(sampler));
  EXPECT_EQ(screenWindow->numberOfChildren(), 0);
}

} // namespace
