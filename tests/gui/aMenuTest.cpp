// Pop-up menus: their width and height from the row texts, letters and separators, the rows'
// bookkeeping when rows are removed, the error answers, what a release over each part of the
// menu runs, the pixels of a drawn menu, and keeping it on the screen.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "MenuBarFixture.h"
#include "gui/aCallback.h"
#include "gui/aMenu.h"

namespace {

using menubar::Screen;
using menubar::send;

// The cases drive a menu by direct calls or by events passed to send, then read the result back
// through its accessors, its pixels or what its rows ran. Row callbacks are plain functions
// without arguments, so they leave their trace in ran, and doomed tells one of them which menu to
// delete. Messages posted by a row land in a Recorder instead. The Menus fixture empties ran
// before a case starts and computes expected widths from the loaded font, so the width checks hold
// for whatever text widths that font has.
std::vector<int> ran;
void runFirst() { ran.push_back(0); }
void runSecond() { ran.push_back(1); }
void runFourth() { ran.push_back(3); }

aMenu* doomed = nullptr;
// Runs while the menu is still handling the release that chose the row, hence deleteLater and not
// a plain delete. doomed must be set before that release.
void deleteTheMenu() { doomed->deleteLater(); }

// Keeps the type of every event it receives, in order. A message set on a row arrives here as an
// event whose type is the message number.
class Recorder : public aObject {
public:
  void handleEvent(aEvent* event) override { messages.push_back(event->eventType); }
  std::vector<int32_t> messages;
};

class Menus : public Screen {
protected:
  void SetUp() override {
    Screen::SetUp();
    // ran is a global and outlives the fixture, so entries of an earlier case would otherwise show
    // up in this one.
    ran.clear();
  }

  // The 10 by 10 size is a placeholder that the first text row replaces. The menu is shown at once
  // so that a later check for a hidden menu proves something.
  aMenu* makeMenu(int32_t x = 100, int32_t y = 100) {
    aMenu* menu = make<aMenu>(x, y, 10, 10);
    menu->ShowGUIWindow(1);
    return menu;
  }

  // Each text takes its pixel width plus 4, times 1.25, cut to a whole pixel, and the widest wins.
  // A text 25 pixels wide gives 29 * 1.25 = 36.25, so 36. Room for row letters is not included and
  // has to be added by the caller.
  static int32_t expectedWidth(std::initializer_list<const char*> texts) {
    int32_t widest = 0;
    for (const char* text : texts)
      widest = std::max(widest, int32_t(double(white->width(text) + 4) * 1.25));
    return widest;
  }
};

TEST_F(Menus, InitSetsTheWhiteFontRowHeightAndEmptyRows) {
  aMenu* menu = makeMenu();
  EXPECT_EQ(menu->font(), white);
  EXPECT_EQ(menu->rowSize(), white->height() + 8);
  EXPECT_EQ(menu->backColor(), 0);
  EXPECT_EQ(menu->itemCount(), 0);
  EXPECT_EQ(menu->hotRow(), -1);
}

TEST_F(Menus, WidthFollowsTheWidestRowAndLettersWidenIt) {
  aMenu* menu = makeMenu();
  const char* texts[] = {"Move", "Attack the nearest target", "Hold"};
  for (const char* text : texts)
    menu->AddItem(text);
  // Row 1 has to be the widest, or removing it below would not have to narrow the menu.
  ASSERT_GT(white->width(texts[1]), white->width(texts[0]));
  const int32_t plain = expectedWidth({texts[0], texts[1], texts[2]});
  EXPECT_EQ(menu->width(), plain);
  EXPECT_EQ(menu->height(), 3 * menu->rowSize());

  // The letter column is as wide as a "W" plus 6, whatever the letter is, so 'H' adds the same
  // room as any other.
  menu->SetItemLetter(2, 'H');
  EXPECT_EQ(menu->width(), plain + white->width("W") + 6);

  // The row with the letter moves from 2 to 1 and keeps it, so the letter column stays while the
  // text part shrinks to the wider of the two remaining rows.
  menu->RemoveItem(1);
  EXPECT_EQ(menu->width(), expectedWidth({texts[0], texts[2]}) + white->width("W") + 6);
  EXPECT_EQ(menu->height(), 2 * menu->rowSize());
}

TEST_F(Menus, SeparatorsAreRowsOfTheirOwnWithoutCallbackAndDoNotResize) {
  aMenu* menu = makeMenu();
  EXPECT_EQ(menu->AddItem("Open"), 0);
  EXPECT_EQ(menu->AddSeparator(), 2) << "a separator answers the new row count";
  // The separator is already counted as a row, but the height still covers one row. The next
  // AddItem brings it up to date, which gives three rows at once.
  EXPECT_EQ(menu->height(), menu->rowSize());
  EXPECT_TRUE(menu->isSeparator(1));
  EXPECT_EQ(menu->itemCallback(1), nullptr);
  // AddItem answers the index of the new row, unlike AddSeparator: the third row is index 2.
  EXPECT_EQ(menu->AddItem("Close"), 2);
  EXPECT_EQ(menu->height(), 3 * menu->rowSize());
  EXPECT_EQ(menu->GetItemData(1), -1);
  EXPECT_EQ(menu->GetItemData(2), 0);
  menu->SetCallback(1, runFirst); // ignored: nothing to set
  EXPECT_EQ(menu->itemCallback(1), nullptr);
}

TEST_F(Menus, TextsAreCopiedCutToThirtyNineWithoutTouchingTheCallersText) {
  aMenu* menu = makeMenu();
  char text[61];
  std::memset(text, 'a', 60);
  text[60] = '\0';
  menu->AddItem(text);
  EXPECT_EQ(std::strlen(menu->itemText(0)), 39u);
  EXPECT_EQ(std::strlen(text), 60u);

  // The changed first letter tells the new text from the old one, which is otherwise the same 39
  // letters.
  text[0] = 'b';
  EXPECT_EQ(menu->ChangeItemString(0, text), 0);
  EXPECT_EQ(std::string(menu->itemText(0)), std::string(39, 'a').replace(0, 1, "b"));
  EXPECT_EQ(std::strlen(text), 60u);
}

TEST_F(Menus, RemovingARowMovesEverythingOfTheRowsBelowUp) {
  aMenu* menu = makeMenu();
  const char* texts[] = {"First", "Second", "Third", "Fourth"};
  // Text, letter and data differ in every row, so a field left behind when the rows move up shows
  // as a mismatch.
  for (int16_t i = 0; i < 4; ++i) {
    menu->AddItem(texts[i]);
    menu->SetItemLetter(i, char('A' + i));
    menu->SetItemData(i, 10 + i);
  }
  menu->SetCallback(3, runFourth);

  EXPECT_EQ(menu->RemoveItem(1), 1);
  EXPECT_EQ(menu->itemCount(), 3);
  const char* left[] = {"First", "Third", "Fourth"};
  const char letters[] = {'A', 'C', 'D'};
  const int32_t data[] = {10, 12, 13};
  for (int16_t i = 0; i < 3; ++i) {
    EXPECT_STREQ(menu->itemText(i), left[i]);
    EXPECT_EQ(menu->GetItemLetter(i), letters[i]) << "row " << i;
    EXPECT_EQ(menu->GetItemData(i), data[i]);
  }
  // Three rows remain, so index 3 is now out of range, although it held the letter 'D' before the
  // removal.
  EXPECT_EQ(menu->GetItemLetter(3), aMenuNoSuchLetter);
  // The callback set on row 3 must have moved to row 2 along with its text.
  menu->itemCallback(2)->exec();
  EXPECT_EQ(ran, std::vector<int>{3});

  EXPECT_EQ(menu->RemoveItem("tHIRD"), 1) << "found ignoring case";
  EXPECT_EQ(menu->RemoveItem("Third"), 0);
  // Two rows are left, so 2 is the first index past the end. A removal that finds no row answers 0
  // and changes nothing.
  EXPECT_EQ(menu->RemoveItem(2), 0);
  EXPECT_EQ(menu->RemoveItem(-1), 0);
  EXPECT_STREQ(menu->itemText(1), "Fourth");
  EXPECT_EQ(menu->GetItemLetter(1), 'D');

  // A row added later starts with no letter of a removed one.
  menu->AddItem("Fifth");
  EXPECT_EQ(menu->GetItemLetter(2), 0);
}

TEST_F(Menus, FullAndOutOfRangeAnswers) {
  aMenu* menu = makeMenu();
  // Stops one short of the limit so that the separator takes the last place and both kinds of row
  // are then refused.
  for (int32_t i = 0; i < aMenuMaxItems - 1; ++i)
    ASSERT_EQ(menu->AddItem("Row"), i);
  EXPECT_EQ(menu->AddSeparator(), aMenuMaxItems);
  EXPECT_EQ(menu->AddItem("More"), aMenuFull);
  EXPECT_EQ(menu->AddSeparator(), aMenuFull);
  EXPECT_EQ(menu->itemCount(), aMenuMaxItems);

  for (int16_t index : {int16_t(-1), int16_t(aMenuMaxItems), int16_t(1000)}) {
    EXPECT_EQ(menu->ChangeItemString(index, "x"), aMenuBadIndex);
    EXPECT_EQ(menu->GetItemData(index), aMenuBadIndex);
    EXPECT_EQ(menu->SetItemData(index, 5), aMenuBadIndex);
    EXPECT_EQ(menu->GetItemLetter(index), aMenuNoSuchLetter);
    menu->SetItemLetter(index, 'x');
    menu->SetCallback(index, runFirst);
    menu->SetMessage(index, menu, 5200);
  }
  // The separator added last did not resize the menu, and an ignored letter does not widen it.
  EXPECT_EQ(menu->width(), expectedWidth({"Row"}));
}

struct ReleaseCase {
  const char* name;
  int32_t row;    // pointer at the middle of this row (may be past the rows)
  int32_t deltaX; // pointer this far right of the menu's left edge
  std::vector<int> ran;
};

class MenuReleases : public Menus, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(MenuReleases, RunOnlyACommandRowUnderThePointerAndAlwaysHide) {
  const ReleaseCase& c = GetParam();
  aMenu* menu = makeMenu(50, 60);
  menu->AddItem("First");
  menu->AddItem("Second");
  menu->AddSeparator();
  menu->SetCallback(0, runFirst);
  menu->SetCallback(1, runSecond);
  // Taller than its rows, so that a point below the last row is still inside it.
  menu->resize(menu->width(), 5 * menu->rowSize());
  // Gives the menu the grab, so that the null grab expected after the release shows it was let go.
  guiGrab(menu);

  // Row 3 lies below the three rows but inside the five-row height, row 40 is far below the menu,
  // and row -1 is half a row or so above its top edge.
  const int32_t y = 60 + c.row * menu->rowSize() + menu->rowSize() / 2;
  send(menu, aEventLeftUp, 50 + c.deltaX, y);
  EXPECT_EQ(ran, c.ran);
  EXPECT_EQ(menu->IsShowing(), 0);
  EXPECT_EQ(guiInput.grab, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MenuReleases,
    ::testing::Values(ReleaseCase{"first", 0, 5, {0}}, ReleaseCase{"second", 1, 5, {1}},
                      ReleaseCase{"separator", 2, 5, {}}, ReleaseCase{"belowTheLastRow", 3, 5, {}},
                      ReleaseCase{"farBelow", 40, 5, {}}, ReleaseCase{"leftOfTheMenu", 0, -5, {}},
                      ReleaseCase{"above", -1, 5, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Menus, MovesLightTheRowUnderThePointerOnly) {
  aMenu* menu = makeMenu(50, 60);
  menu->AddItem("First");
  menu->AddItem("Second");
  const int32_t rh = menu->rowSize();
  send(menu, aEventMouseMove, 55, 60 + rh + 2);
  EXPECT_EQ(menu->hotRow(), 1);
  // Two pixels above the top, the offset is -2, and integer division by the row height would round
  // that to row 0. The menu has to rule such points out separately.
  send(menu, aEventMouseMove, 55, 58);
  EXPECT_EQ(menu->hotRow(), -1) << "just above the menu is no row";
  send(menu, aEventMouseMove, 55, 60 + 2);
  EXPECT_EQ(menu->hotRow(), 0);
  send(menu, aEventKeyDown, 55, 60 + rh + 2);
  EXPECT_EQ(menu->hotRow(), 0) << "other events are not handled";
}

TEST_F(Menus, ARowMayPostAMessageOrDeleteItsOwnMenu) {
  aMenu* menu = makeMenu(50, 60);
  Recorder* owner = make<Recorder>(0, 0, 5, 5);
  menu->AddItem("Post");
  menu->AddItem("Close");
  menu->SetMessage(0, owner, 5300);
  menu->SetCallback(1, deleteTheMenu);
  send(menu, aEventLeftUp, 55, 62);
  EXPECT_EQ(owner->messages, std::vector<int32_t>{5300});

  doomed = menu;
  // The first release hid the menu, so it is shown again before the second row is chosen.
  menu->ShowGUIWindow(1);
  send(menu, aEventLeftUp, 55, 62 + menu->rowSize());
  EXPECT_FALSE(aObject::isLive(menu));
}

TEST_F(Menus, ShowingMarksTheMenuJustShown) {
  // Made directly because makeMenu already shows the menu, which would set the mark before the
  // first check.
  aMenu* menu = make<aMenu>(0, 0, 10, 10);
  EXPECT_EQ(menu->wasJustShown(), 0);
  menu->ShowGUIWindow(0);
  EXPECT_EQ(menu->wasJustShown(), 0);
  menu->ShowGUIWindow(1);
  EXPECT_EQ(menu->wasJustShown(), 1);
  EXPECT_EQ(menu->IsShowing(), 1);
}

TEST_F(Menus, DrawsFrameRowLinesLitRowSeparatorAndLetters) {
  aMenu* menu = makeMenu(50, 60);
  menu->AddItem("Move");
  menu->AddSeparator();
  menu->AddItem("Hold");
  menu->SetItemLetter(2, 'H');
  const int32_t rh = menu->rowSize();
  // One pixel into row 2, which lights that row for the fill checked below.
  send(menu, aEventMouseMove, 52, 60 + 2 * rh + 1);
  ASSERT_EQ(menu->hotRow(), 2);

  const uint8_t* bits = menu->ptr();
  const int32_t w = menu->width();
  const int32_t h = menu->height();
  // The pixels are one byte each, stored row after row with the menu's width as the stride.
  auto at = [&](int32_t x, int32_t y) { return bits[size_t(y) * w + size_t(x)]; };
  EXPECT_EQ(at(0, h / 2), 15) << "frame";
  EXPECT_EQ(at(w / 2, rh), 15) << "top line of the separator row";
  EXPECT_EQ(at(w / 2, rh + rh / 2), 9) << "separator";
  EXPECT_EQ(at(2, rh + rh / 2), 0) << "the separator starts at x = 4";
  EXPECT_EQ(at(w / 2, 2 * rh + 1), 11) << "lit row";
  EXPECT_EQ(at(w - 3, rh / 2 + 1), 0) << "an unlit row keeps the back colour";

  // The letter sits against the right edge of its row: some pixel there differs from the
  // lit fill.
  bool letterDrawn = false;
  for (int32_t y = 2 * rh + 4; y < 2 * rh + 4 + white->height(); ++y)
    for (int32_t x = w - white->width('H') - 3; x < w - 3; ++x)
      letterDrawn = letterDrawn || at(x, y) != 11;
  EXPECT_TRUE(letterDrawn);
}

struct OnScreenCase {
  const char* name;
  int32_t x, y;
  int32_t wantX, wantY;
};

class MenuOnScreen : public Menus, public ::testing::WithParamInterface<OnScreenCase> {};

// A menu that sticks out on the right or below is put 10 pixels inside that edge: 636 - 100 - 10 =
// 526 and 476 - 50 - 10 = 416. One that ends exactly on the edge, 536 + 100 = 636, stays where it
// is. On the left and above it moves to the edge itself, 1.
TEST_P(MenuOnScreen, KeepOnScreenUsesTheScrollRectangle) {
  const OnScreenCase& c = GetParam();
  aMenu* menu = makeMenu(c.x, c.y);
  menu->resize(100, 50);
  menu->KeepOnScreen();
  EXPECT_EQ(menu->x(), c.wantX);
  EXPECT_EQ(menu->y(), c.wantY);
}

// Scroll rectangle (1, 1, 636, 476).
INSTANTIATE_TEST_SUITE_P(Edges, MenuOnScreen,
                         ::testing::Values(OnScreenCase{"inside", 100, 100, 100, 100},
                                           OnScreenCase{"leftAndAbove", -30, 0, 1, 1},
                                           OnScreenCase{"right", 600, 100, 526, 100},
                                           OnScreenCase{"below", 100, 450, 100, 416},
                                           OnScreenCase{"exactlyFits", 536, 426, 536, 426}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Menus, DestroyFreesEveryRowAndRunsTwiceSafely) {
  aMenu* menu = makeMenu();
  menu->AddItem("One");
  menu->AddSeparator();
  menu->AddItem("Two");
  screenWindow->removeChild(menu);
  menu->destroy();
  EXPECT_EQ(menu->itemCount(), 0);
  EXPECT_EQ(menu->itemText(0), nullptr);
  // Nothing is expected of these two calls except that they return when the rows are already gone.
  menu->destroy();
  menu->draw();
}

TEST_F(Menus, WithoutAFontRowsStillHaveHeightAndWidth) {
  aUseFontTable(nullptr);
  aMenu* menu = makeMenu();
  // With no font the text height counts as 0, which leaves the 8 pixels added to every row.
  EXPECT_EQ(menu->rowSize(), 8);
  menu->AddItem("Anything");
  // The text width counts as 0 too, so the row formula gives (0 + 4) * 1.25 = 5.
  EXPECT_EQ(menu->width(), 5);
  menu->draw();
}

} // namespace
