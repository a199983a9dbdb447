// The message box and the refit question: results of Enter, Escape, buttons and the
// auto-close timer, what a close keeps, and how texts size the box.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogFixture.h"
#include "frontend/RefitDialog.h"
#include "frontend/ReusableDialog.h"
#include "frontend/lDialogButton.h"
#include "frontend/lPort.h"
#include "platform/KeyCodes.h"

namespace {

using dialogtest::sounds;

std::vector<std::string> calls;
void closed(int32_t result) { calls.push_back("closed " + std::to_string(result)); }
void okRan() { calls.push_back("ok"); }
void cancelRan() { calls.push_back("cancel"); }

class MessageBox : public dialogtest::DialogFixture {
protected:
  void SetUp() override {
    DialogFixture::SetUp();
    calls.clear();
    box = keep(new ReusableDialog);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->init(), 0);
    screenWindow->addChild(box);
  }

  // The settings a caller gives before each opening.
  void arm(bool twoButtons) {
    box->setText("Save the campaign?");
    box->setTwoButton(twoButtons);
    box->setCallback(closed);
    box->okButton()->callback()->setExec(okRan);
    box->cancelButton()->callback()->setExec(cancelRan);
  }

  ReusableDialog* box = nullptr;
};

TEST_F(MessageBox, StartsHiddenWithOneButtonAndOpensCentredHoldingTheMouse) {
  EXPECT_EQ(box->IsShowing(), 0);
  EXPECT_EQ(box->depth(), 100);
  EXPECT_FALSE(box->twoButtons());
  EXPECT_EQ(box->cancelButton()->IsShowing(), 0);
  arm(true);
  box->activate();
  EXPECT_NE(box->IsShowing(), 0);
  EXPECT_EQ(guiInput.grab, box);
  EXPECT_EQ(box->x(), 320 - box->width() / 2);
  EXPECT_EQ(box->y(), 240 - box->height() / 2);
  // Two buttons: OK at 35 and Cancel at 104, 23 above the bottom.
  EXPECT_EQ(box->okButton()->globalX() - box->globalX(), 35);
  EXPECT_EQ(box->cancelButton()->globalX() - box->globalX(), 104);
  EXPECT_EQ(box->okButton()->globalY() - box->globalY(), box->height() - 23);
  box->setTwoButton(false);
  EXPECT_EQ(box->okButton()->globalX() - box->globalX(), 104);
  EXPECT_EQ(box->cancelButton()->IsShowing(), 0);
}

// Enter answers OK (-1 for a question, 0 for a notice); Escape answers 0 with the Cancel
// button's routine for a question.
TEST_F(MessageBox, EnterAndEscapeCloseWithTheirResults) {
  struct Case {
    bool twoButtons;
    uint8_t key;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {false, vkReturn, {"ok", "closed 0"}},
      {true, vkReturn, {"ok", "closed -1"}},
      {false, vkEscape, {"ok", "closed 0"}},
      {true, vkEscape, {"cancel", "closed 0"}},
  };
  for (const Case& c : cases) {
    calls.clear();
    arm(c.twoButtons);
    box->activate();
    aEvent event = key(c.key);
    aDeliverEvent(box, &event);
    EXPECT_EQ(calls, c.expected) << int(c.key) << " two " << c.twoButtons;
    EXPECT_EQ(box->IsShowing(), 0);
    EXPECT_EQ(guiInput.grab, nullptr);
    // The close cleared what the caller set.
    EXPECT_EQ(box->callback(), nullptr);
    EXPECT_EQ(box->okButton()->callback()->function(), nullptr);
  }
}

TEST_F(MessageBox, AButtonPressRunsItsRoutineAndClosesWithItsResult) {
  arm(true);
  box->cancelButton()->setResult(5);
  box->activate();
  aEvent press =
      mouse(aEventLeftDown, box->cancelButton()->globalX() + 3, box->cancelButton()->globalY() + 3);
  aDeliverEvent(box, &press);
  EXPECT_EQ(calls, (std::vector<std::string>{"cancel", "closed 5"}));
  EXPECT_EQ(sounds, std::vector<int32_t>{dialogButtonSound});
  EXPECT_EQ(box->IsShowing(), 0);

  // A disabled button does nothing; a press beside the buttons closes nothing.
  calls.clear();
  sounds.clear();
  arm(true);
  box->okButton()->setGray(true);
  box->activate();
  press = mouse(aEventLeftDown, box->okButton()->globalX() + 3, box->okButton()->globalY() + 3);
  aDeliverEvent(box, &press);
  press = mouse(aEventLeftDown, box->globalX() + 2, box->globalY() + 2);
  aDeliverEvent(box, &press);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(sounds.empty());
  EXPECT_NE(box->IsShowing(), 0);
}

TEST_F(MessageBox, AutoCloseReportsItsResultOnceAfterItsTime) {
  arm(false);
  box->setAutoClose(1000, 3);
  box->activate();
  advance(1000);
  EXPECT_TRUE(calls.empty());
  advance(1);
  EXPECT_EQ(calls, std::vector<std::string>{"closed 3"});
  EXPECT_EQ(box->IsShowing(), 0);
  EXPECT_EQ(timers->count(), 0);
  advance(5000);
  EXPECT_EQ(calls.size(), 1u);
}

// With keep-settings the next opening has the same callback and auto-close; the flag itself
// lasts one close, and a closed box never fires its timer.
TEST_F(MessageBox, KeepSettingsCarriesCallbackAndAutoCloseToTheNextOpening) {
  arm(false);
  box->setAutoClose(500, 9);
  box->setKeepSettings(true);
  box->activate();
  aEvent enter = key(vkReturn);
  aDeliverEvent(box, &enter);
  EXPECT_EQ(calls, (std::vector<std::string>{"ok", "closed 0"}));
  EXPECT_FALSE(box->keepsSettings());
  EXPECT_EQ(box->callback(), closed);
  EXPECT_EQ(box->autoCloseMilliseconds(), 500);
  EXPECT_EQ(box->okButton()->callback()->function(), okRan);
  advance(2000);
  EXPECT_EQ(calls.size(), 2u);

  box->activate();
  advance(501);
  EXPECT_EQ(calls.back(), "closed 9");
  EXPECT_EQ(box->callback(), nullptr);
  EXPECT_EQ(box->autoCloseMilliseconds(), 0);
}

// A close callback that opens the box again with a new message keeps what it set.
std::string chainedText;
ReusableDialog* chainedBox = nullptr;
void openNext(int32_t) {
  chainedBox->setText(chainedText.c_str());
  chainedBox->setCallback(closed);
  chainedBox->activate();
}

TEST_F(MessageBox, ACallbackMayOpenTheBoxAgain) {
  chainedBox = box;
  chainedText = "Second notice";
  box->setText("First notice");
  box->setCallback(openNext);
  box->activate();
  aEvent enter = key(vkReturn);
  aDeliverEvent(box, &enter);
  EXPECT_NE(box->IsShowing(), 0);
  EXPECT_STREQ(box->text(), "Second notice");
  EXPECT_EQ(box->callback(), closed);
  aDeliverEvent(box, &enter);
  EXPECT_EQ(calls.back(), "closed 0");
}

// A middle piece holds two lines: the box is as tall as its text's lines need, and the
// buttons stay on its bottom edge. Each word below fills a line alone.
TEST_F(MessageBox, LinesDecideTheMiddlePieces) {
  const std::string word(20, 'w');
  struct Case {
    std::string text;
    int32_t pieces;
  };
  const std::vector<Case> cases = {
      {"", 0},
      {"Saved.", 1},
      {word + " " + word, 1},
      {word + " " + word + " " + word, 2},
      {word + " " + word + " " + word + " " + word, 2},
      {word + " " + word + " " + word + " " + word + " " + word, 3},
      // One word too wide for a line is cut by characters: 100 of 30 a line, 4 lines.
      {std::string(100, 'x'), 2},
  };
  lPort top, middle, bottom;
  ASSERT_EQ(top.init("dbox_top.tga"), 0);
  ASSERT_EQ(middle.init("dbox_middle.tga"), 0);
  ASSERT_EQ(bottom.init("dbox_bottom.tga"), 0);
  for (const Case& c : cases) {
    box->setText(c.text.c_str());
    EXPECT_EQ(box->middlePieces(), c.pieces) << c.text;
    EXPECT_EQ(box->height(), top.height() + c.pieces * middle.height() + bottom.height());
    EXPECT_EQ(box->okButton()->globalY() - box->globalY(), box->height() - 23);
  }
  // A text longer than the screen gets the pieces that fit in it.
  std::string endless;
  for (int32_t n = 0; n < 200; ++n)
    endless += word + " ";
  box->setText(endless.c_str());
  EXPECT_LE(box->height(), 480);
  box->activate();
  EXPECT_GE(box->y(), 0);
  top.destroy();
  middle.destroy();
  bottom.destroy();
}

TEST_F(MessageBox, TheTextIsDrawnOnTheBoxBelowTheTopPiece) {
  box->setText("Saved.");
  box->draw();
  lPort top;
  ASSERT_EQ(top.init("dbox_top.tga"), 0);
  // Some pixel of the first line's band differs from the plain middle piece.
  lPort middle;
  ASSERT_EQ(middle.init("dbox_middle.tga"), 0);
  int32_t inked = 0;
  for (int32_t y = 0; y < 13; ++y)
    for (int32_t x = 12; x < 60; ++x)
      inked += box->lport()->bits()[(top.height() + 2 + y) * box->width() + x] !=
               middle.bits()[(2 + y) * middle.width() + x];
  EXPECT_GT(inked, 10);
  top.destroy();
  middle.destroy();
}

TEST_F(MessageBox, RefitListSizesTheBoxByItsItems) {
  auto* refit = keep(new RefitDialog);
  ASSERT_EQ(refit->init(), 0);
  struct Case {
    const char* list;
    int32_t items;
    int32_t pieces;
  };
  for (const Case& c :
       {Case{"Large Laser", 1, 3}, Case{"Large Laser,Heat Sink", 2, 4}, Case{"A,B,C,D,E", 5, 5}}) {
    refit->setText(c.list);
    EXPECT_EQ(refit->itemCount(), c.items) << c.list;
    EXPECT_EQ(refit->middlePieces(), c.pieces) << c.list;
  }
  refit->setTwoButton(true);
  refit->draw();
  refit->draw();
  EXPECT_EQ(refit->okButton()->globalY() - refit->globalY(), refit->height() - 23);
}

} // namespace
