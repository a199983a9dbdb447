// The edit field: typing by class and capacity, the program's text and the first backspace,
// Enter, double click and Escape, and the caret's blink while it holds the focus.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "core/UserHeap.h"
#include "frontend/lEvents.h"
#include "frontend/lPort.h"
#include "frontend/lTextObject.h"
#include "gui/GuiInput.h"
#include "gui/aFont.h"

namespace {

using fronttest::deliver;
using fronttest::typeChar;

int cancels = 0;
void countCancel() { ++cancels; }

// Keeps the text-focus messages its children send it.
class Form : public lObject {
public:
  // Records the message's data and then passes every event on to the base, so the form still
  // behaves as an ordinary parent.
  void handleEvent(aEvent* event) override {
    if (event->eventType == aEventTextFocus)
      confirmations.push_back(event->data1);
    lObject::handleEvent(event);
  }
  std::vector<int32_t> confirmations;
};

class EditField : public fronttest::FrontendFixture {
protected:
  static void SetUpTestSuite() { loadSampleFonts(1); }
  static void TearDownTestSuite() { freeSampleFonts(); }

  void SetUp() override {
    cancels = 0;
    ASSERT_NO_FATAL_FAILURE(FrontendFixture::SetUp());
    useSampleFonts();
    form = make<Form>(50, 50, 300, 100, screenWindow);
  }

  // The field's corner is at (60, 60) on screen, so the presses at (70, 65) in these tests fall
  // inside it. The buffer has to be set up before any text is given, since it fixes the capacity
  // and the accepted characters.
  lTextObject* field(int32_t maxLength, int32_t characterClass) {
    auto* f = make<lTextObject>(10, 10, 120, 16, form);
    f->setFont(whiteFont);
    f->initBuffer(maxLength, characterClass);
    return f;
  }

  void type(lTextObject* f, const std::string& keys) {
    for (char c : keys)
      typeChar(f, uint8_t(c));
  }

  Form* form = nullptr;
};

// One typing run. maxLength includes the terminating zero, so 4 keeps three characters. A null
// preset means no text was set by the program, and then the first backspace removes just one
// character.
struct TypingCase {
  const char* name;
  int32_t characterClass;
  int32_t maxLength;
  const char* preset; // null: none set
  std::string keys;
  const char* expected;
};

class EditFieldTyping : public EditField, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(EditFieldTyping, KeepsWhatItsClassAndCapacityAllow) {
  const TypingCase& c = GetParam();
  lTextObject* f = field(c.maxLength, c.characterClass);
  // An untouched field and one given a text react differently to the first backspace, so the call
  // is skipped for a null preset.
  if (c.preset != nullptr)
    f->setStringBuffer(c.preset);
  type(f, c.keys);
  EXPECT_EQ(std::string(f->getText()), c.expected);
  EXPECT_EQ(f->getLength(), int32_t(std::string(c.expected).size()));
  EXPECT_EQ(f->getCursor(), f->getLength()) << "the cursor follows the text";
}

// A backspace straight after the program's text clears all of it, but any earlier edit ends that.
// "Pilot" with s and two backspaces goes to "Pilots", "Pilot" and "Pilo". The class cases mix
// accepted and refused keys, so a refused key must be skipped without stopping those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditFieldTyping,
    ::testing::Values(
        TypingCase{"PresetClearsOnFirstBackspace", lTextPrintable, 16, "Pilot", "\b", ""},
        TypingCase{"PresetClearedThenTyped", lTextPrintable, 16, "Pilot", "\bab", "ab"},
        // Backspacing back to the program's text must not clear the field a second time.
        TypingCase{"EditedPresetLosesOneAtATime", lTextPrintable, 16, "Pilot", "s\b\b", "Pilo"},
        TypingCase{"BackspaceWithoutPreset", lTextPrintable, 16, nullptr, "abc\b", "ab"},
        TypingCase{"BackspaceOnEmpty", lTextPrintable, 16, nullptr, "\b\b", ""},
        TypingCase{"Capacity", lTextPrintable, 4, nullptr, "abcdef", "abc"},
        TypingCase{"Printable", lTextPrintable, 16, nullptr, "a \x7f~\x1f\xc0", "a ~"},
        TypingCase{"Digits", lTextDigits, 16, nullptr, "a1b2 9", "129"},
        TypingCase{"TwoToSix", lTextTwoToSix, 16, nullptr, "1234567", "23456"},
        TypingCase{"AnyByte", lTextAnyByte, 16, nullptr, "\x80\x01z", "\x80\x01z"},
        TypingCase{"NotEditable", lTextNotEditable, 16, "keep", "\bab", "keep"}),
    [](const ::testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

TEST_F(EditField, ATextLongerThanTheFieldKeepsItsStart) {
  lTextObject* f = field(5, lTextPrintable);
  // A field of 5 holds four characters and the terminator. The text is cut and still stored, and
  // -1 only reports the cut.
  EXPECT_EQ(f->setStringBuffer("abcdefgh"), -1);
  EXPECT_STREQ(f->getText(), "abcd");
  EXPECT_STREQ(f->getPresetText(), "abcd");
  EXPECT_EQ(f->getCursor(), 4);
  type(f, "x");
  EXPECT_STREQ(f->getText(), "abcd") << "a full field takes nothing more";
  EXPECT_EQ(f->setStringBuffer("xy"), 0);
  type(f, "z");
  EXPECT_STREQ(f->getText(), "xyz");
  // The preset keeps what the program set and does not follow the typing, so the two texts now
  // differ.
  EXPECT_STREQ(f->getPresetText(), "xy");
}

TEST_F(EditField, TheCaretStandsOneColumnAfterTheText) {
  lTextObject* f = field(16, lTextPrintable);
  f->setStringBuffer("Wing");
  EXPECT_EQ(f->getCursorX(), whiteFont->width("Wing") + 1);
  f->display();
  // The index lies in row 0 of the port, so the caret has to reach the top row.
  EXPECT_EQ(f->lport()->bits()[f->getCursorX()], lCaretOnColour);
}

TEST_F(EditField, EnterAndDoubleClickConfirmToTheParentAndEscapeCancels) {
  lTextObject* f = field(16, lTextPrintable);
  // Enter and the double click must send the parent the same confirmation, and the carriage return
  // must not end up in the text.
  type(f, "a\r");
  deliver(f, aEventLeftDoubleClick, 70, 65);
  EXPECT_EQ(form->confirmations, (std::vector<int32_t>{lTextConfirmed, lTextConfirmed}));
  typeChar(f, 27);
  EXPECT_EQ(cancels, 0) << "no main menu: Escape does nothing";
  frontEndCancel = countCancel;
  typeChar(f, 27);
  EXPECT_EQ(cancels, 1);
  EXPECT_STREQ(f->getText(), "a");
}

TEST_F(EditField, TheCaretBlinksOnlyWhileTheFieldHasTheFocus) {
  lTextObject* f = field(16, lTextPrintable);
  deliver(f, aEventLeftDown, 70, 65);
  ASSERT_EQ(guiInput.textFocus, f);
  EXPECT_TRUE(f->isCaretOn());
  // One millisecond past the interval makes exactly one blink due.
  advance(lCaretBlinkMs + 1);
  EXPECT_FALSE(f->isCaretOn());
  f->display();
  EXPECT_EQ(f->lport()->bits()[f->getCursorX()], lCaretOffColour);
  advance(lCaretBlinkMs + 1);
  EXPECT_TRUE(f->isCaretOn());
  // This third blink leaves the caret dark. Losing the focus must therefore switch it on again and
  // remove the timer, or it would stay invisible or go on blinking.
  advance(lCaretBlinkMs + 1);

  guiReleaseText();
  EXPECT_TRUE(f->isCaretOn());
  EXPECT_EQ(guiTimerManager->count(), 0);
  advance(lCaretBlinkMs * 3);
  EXPECT_TRUE(f->isCaretOn());
}

TEST_F(EditField, WithoutAFreeTimerTheCaretStaysLit) {
  lTextObject* f = field(16, lTextPrintable);
  // Takes every free timer; the loop ends when guiAddTimer stops returning 0. The long interval
  // keeps these timers from firing during the test.
  while (guiAddTimer(form, 9, 100000, 0, 0, 0) == 0) {
  }
  guiSetText(f);
  advance(lCaretBlinkMs * 3);
  // With no timer to toggle it, the caret has to stay in its lit state, and typing must work as
  // usual.
  EXPECT_TRUE(f->isCaretOn());
  type(f, "ok");
  EXPECT_STREQ(f->getText(), "ok");
}

TEST_F(EditField, FocusClearsTheEmptySlotLabelOnlyWhenAsked) {
  lTextObject* plain = field(16, lTextPrintable);
  plain->setStringBuffer("<empty>");
  guiSetText(plain);
  EXPECT_STREQ(plain->getText(), "<empty>");

  lTextObject* clearing = field(16, lTextPrintable);
  clearing->setClearOnFocus(true);
  clearing->setStringBuffer("Campaign 1");
  guiSetText(clearing);
  EXPECT_STREQ(clearing->getText(), "Campaign 1");
  clearing->setStringBuffer("<empty>");
  // The field already has the focus, and the label is cleared at the moment focus is gained. It is
  // released first so that the next call counts as a new gain.
  guiReleaseText();
  guiSetText(clearing);
  EXPECT_STREQ(clearing->getText(), "");
  EXPECT_EQ(clearing->getCursor(), 0);
}

TEST_F(EditField, DestroyFreesTheBuffersAndTheFieldForgetsItsText) {
  const uint32_t before = logisticsHeap()->totalCoreLeft();
  auto* f = new lTextObject;
  ASSERT_EQ(f->init(0, 0, 50, 12), 0);
  f->initBuffer(32, lTextPrintable);
  f->setStringBuffer("text");
  f->destroy();
  // After destroy the field reports no capacity and an empty string, never a null pointer. The
  // delete that follows must not free the buffers a second time.
  EXPECT_EQ(f->getMaxLength(), 0);
  EXPECT_STREQ(f->getText(), "");
  delete f;
  EXPECT_EQ(logisticsHeap()->totalCoreLeft(), before);
}

} // namespace
