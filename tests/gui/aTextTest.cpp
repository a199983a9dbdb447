// Text objects: the one-line field's editing and drawing, the scrolling log's buffer (the
// 4 KB wrap, wrapping at blanks, colours, tabs, marks), its scroll tab and clicks, and the
// transparent text block.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "draw/AlphaTable.h"
#include "draw/BlitContext.h"
#include "draw/KitPane.h"
#include "gui/EventRouter.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiInput.h"
#include "gui/aEvent.h"
#include "gui/aFont.h"
#include "gui/aObject.h"
#include "gui/aPort.h"
#include "gui/aTextFonts.h"
#include "gui/aTextObject.h"
#include "gui/aTextScroll.h"
#include "gui/aTextTransparent.h"
#include "support/FailureCapture.h"
#include "support/GuiFixture.h"

namespace {

// Drives the text widgets with synthetic events and direct calls, then checks their stored bytes,
// counters and pixels. The fixture loads the fonts once for the suite and installs them before
// each test; make() builds a widget and can attach it to a parent. A log keeps each line as one
// colour byte, the characters and a line feed, so buffer checks compare exactly that string.
// draw() fills a widget's own port and display() copies from there to the screen, which is why the
// pixel checks name one or the other.
constexpr int32_t screenW = 640;
constexpr int32_t screenH = 480;

// Hands the event straight to the target, with no choice made by focus or pointer position. Mouse
// coordinates are those of the screen, not of the target.
void send(aObject* target, int32_t type, int32_t x = 0, int32_t y = 0, uint8_t key = 0) {
  aEvent event;
  event.eventType = type;
  event.x = x;
  event.y = y;
  event.keyCode = key;
  aDeliverEvent(target, &event);
}

// Sends to the given field even when another object, or none, has the focus, so the field itself
// must decide whether to take the character.
void type(aObject* field, const std::string& characters) {
  for (char c : characters)
    send(field, aEventChar, 0, 0, uint8_t(c));
}

// Records the messages that reach it.
class Recorder : public aObject {
public:
  // Records before the base class runs, so a message counts even if the base ignores it.
  void handleEvent(aEvent* event) override {
    received.push_back(event->eventType);
    aObject::handleEvent(event);
  }
  std::vector<int32_t> received;
};

// The shared GUI screen with the sample fonts.
class TextObjects : public guitest::GuiFixture {
protected:
  static void SetUpTestSuite() { loadSampleFonts(); }
  static void TearDownTestSuite() { freeSampleFonts(); }

  // Installs the fonts anew for each test, because one test takes the font table away.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GuiFixture::SetUp());
    useFonts(fonts->table);
  }

  template <typename T>
  T* make(int32_t x, int32_t y, int32_t w, int32_t h, const char* text = nullptr,
          aObject* parent = nullptr) {
    // init() comes before addChild(). A failed init() is only recorded, so the caller still gets
    // the object.
    T* object = new T;
    EXPECT_EQ(object->init(x, y, w, h, text), 0);
    if (parent != nullptr)
      parent->addChild(object);
    return keep(object);
  }

  // A log of height 100 holding 34 lines of 12 pixels: its port is 408 high.
  aScrollTextObject* tallLog(aObject* parent = nullptr) {
    // The two checks pin the numbers that the scrolling tests build on: with 408 rows of text and
    // 100 visible, the last possible first row is 308.
    auto* log = make<aScrollTextObject>(5, 34, 100, 100, nullptr, parent);
    for (int i = 0; i < 34; ++i)
      log->Print("line", 31);
    EXPECT_EQ(log->lineHeight(), 12);
    EXPECT_EQ(log->port()->height(), 408);
    return log;
  }

  // Takes the length from bytesUsed() and not from the terminator, since a colour byte may be 0.
  static std::string stored(const aScrollTextObject* log) {
    return std::string(log->text(), size_t(log->bytesUsed()));
  }
};

TEST_F(TextObjects, FieldEditing) {
  struct Case {
    const char* name;
    std::string start, typed, want;
    int enters;
  } cases[] = {
      {"letters", "", "abc", "abc", 0},
      {"backspace", "abc", "\b", "ab", 0},
      {"backspace on an empty field", "", "\b\b", "", 0},
      {"blanks and punctuation", "", "a b.", "a b.", 0},
      {"control characters are refused", "ab", "\x01\t\x1b", "ab", 0},
      {"Enter posts to the parent and keeps the text", "go", "\r", "go", 1},
  };
  auto* parent = make<Recorder>(0, 0, 200, 100, nullptr, screenWindow);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The parent serves all cases, so an Enter from an earlier one would spoil the count.
    parent->received.clear();
    auto* field = make<aTextObject>(10, 10, 100, 16, c.start.c_str(), parent);
    // The point (15, 15) lies inside the field. Without the focus this click brings, the typed
    // characters would be ignored.
    send(field, aEventLeftDown, 15, 15);
    EXPECT_EQ(guiInput.textFocus, field);
    type(field, c.typed);
    EXPECT_EQ(std::string(field->getText()), c.want);
    EXPECT_EQ(field->length(), int32_t(c.want.size()));
    EXPECT_EQ(std::count(parent->received.begin(), parent->received.end(), aMessageEnter),
              c.enters);
  }
}

TEST_F(TextObjects, FieldHoldsAtMost254Characters) {
  auto* field = make<aTextObject>(10, 10, 100, 16, nullptr, screenWindow);
  const std::string full(254, 'a');
  // 261 characters go in; the last 7 are cut off.
  field->setText((full + "ignored").c_str());
  EXPECT_EQ(std::string(field->getText()), full);
  guiSetText(field);
  // A full field refuses the new character; it does not overwrite the last one.
  type(field, "b");
  EXPECT_EQ(field->length(), 254);
  // The backspace brings the length to 253, so the "b" fits again as character 254.
  type(field, "\bb");
  EXPECT_EQ(std::string(field->getText()), std::string(253, 'a') + "b");
  field->setText(nullptr);
  EXPECT_EQ(field->length(), 0);
}

TEST_F(TextObjects, FieldInputNeedsTheFocusAndIsIgnoredWhenReadOnly) {
  // Static so that the lambda below can reach it without a capture. It outlives the test, hence
  // the clear().
  static std::vector<int32_t> routed;
  routed.clear();
  auto* field = make<aTextObject>(10, 10, 100, 16, "x", screenWindow);
  field->setEventRoutine([](aObject*, aEvent* event) { routed.push_back(event->eventType); });

  type(field, "yz");
  EXPECT_STREQ(field->getText(), "x");

  field->readOnly = -1;
  send(field, aEventLeftDown, 15, 15);
  EXPECT_EQ(guiInput.textFocus, nullptr);
  // The click was refused, so the focus is set directly. This shows that a read-only field rejects
  // characters even when it has the focus.
  guiSetText(field);
  type(field, "y");
  EXPECT_STREQ(field->getText(), "x");
  // The routine sees every event, handled or not (the focus event included).
  EXPECT_EQ(routed, (std::vector<int32_t>{aEventChar, aEventChar, aEventLeftDown, aEventTextFocus,
                                          aEventChar}));
}

// Enter normally posts to the parent; with none, it must neither fail nor change the text.
TEST_F(TextObjects, EnterWithoutAParentOnlyRedraws) {
  auto* field = make<aTextObject>(10, 10, 100, 16, "go");
  guiSetText(field);
  type(field, "\r");
  EXPECT_STREQ(field->getText(), "go");
}

TEST_F(TextObjects, ALongTextShowsItsEndAndDrawingLeavesItAlone) {
  // 60 wide: 54 pixels of room, nine 6-pixel characters.
  const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
  // The 26 letters need 156 pixels, so just the last nine, "rstuvwxyz", can show. The second field
  // holds exactly those, and both must draw the same pixels.
  auto* field = make<aTextObject>(0, 0, 60, 16, alphabet.c_str());
  auto* tail = make<aTextObject>(0, 0, 60, 16, "rstuvwxyz");
  field->draw();
  tail->draw();
  const size_t bytes = 60 * 16;
  EXPECT_EQ(std::memcmp(field->ptr(), tail->ptr(), bytes), 0);
  EXPECT_EQ(std::string(field->getText()), alphabet);

  // A focused field draws differently enough to need its own reference picture, but it must leave
  // the stored text whole too.
  guiSetText(field);
  field->draw();
  EXPECT_EQ(std::string(field->getText()), alphabet);
  EXPECT_TRUE(
      guitest::matchesGolden("text_field_focused", guitest::render(*field->port()->bitmap())));
}

TEST_F(TextObjects, LogStoresColouredLines) {
  auto* log = make<aScrollTextObject>(0, 0, 100, 60, "first");
  // A null text still makes a line: its colour byte and a line feed.
  log->Print(nullptr, 11);
  log->Print("Two", 200);
  // The bytes 0x1f, 0x0b and 0xc8 are the colours 31, 11 and 200; 31 is what the initial text
  // gets. The literal is split after \x1f because the "f" of "first" would otherwise be read as
  // another hex digit.
  EXPECT_EQ(stored(log), std::string("\x1f"
                                     "first\n"
                                     "\x0b\n"
                                     "\xc8Two\n"));
  EXPECT_EQ(log->lines(), 3);
  // The terminator follows the last line and is not counted in bytesUsed().
  EXPECT_EQ(log->text()[log->bytesUsed()], '\0');
}

TEST_F(TextObjects, AFullLogDropsItsOldestLines) {
  auto* log = make<aScrollTextObject>(0, 0, 100, 60);
  // 50 lines of 102 bytes each: the newest 40 (4080 bytes) fit. Line i has colour byte i, so
  // the first line kept starts with the colour 10, a line feed's value.
  for (int i = 0; i < 50; ++i)
    log->Print(std::string(100, char('A' + i % 26)).c_str(), uint8_t(i));
  EXPECT_EQ(log->lines(), 40);
  EXPECT_EQ(log->bytesUsed(), 40 * 102);
  for (int k = 0; k < 40; ++k) {
    const std::string line(log->text() + k * 102, 102);
    EXPECT_EQ(line, char(10 + k) + std::string(100, char('A' + (10 + k) % 26)) + "\n") << k;
  }
  // The port grows with the text, here to 480 rows, though the view shows 60.
  EXPECT_EQ(log->port()->height(), 40 * 12);

  // One line longer than the whole buffer keeps its beginning and still ends its line.
  log->Print(std::string(5000, 'x').c_str(), 31);
  // The long line pushes out all 40 older ones. It fills the buffer with its colour byte, as many
  // characters as fit, and a line feed in the last byte.
  EXPECT_EQ(log->lines(), 1);
  EXPECT_EQ(log->bytesUsed(), scrollTextCapacity);
  EXPECT_EQ(log->text()[0], char(31));
  EXPECT_EQ(log->text()[scrollTextCapacity - 1], '\n');
  EXPECT_EQ(log->text()[scrollTextCapacity], '\0');
  // Lines leave whole, so making room for this short one drops the entire long line. The port then
  // shrinks back to the view's height.
  log->Print("next", 31);
  EXPECT_EQ(stored(log), "\x1fnext\n");
  EXPECT_EQ(log->port()->height(), 60);
}

TEST_F(TextObjects, MarksAndTheViewFollowTheirLinesWhenOldLinesGo) {
  auto* log = make<aScrollTextObject>(0, 0, 100, 60);
  for (int i = 0; i < 40; ++i)
    log->Print(std::string(100, 'a').c_str(), 31);
  log->setMark(0, 0, 50);
  log->setMark(1, 5, 60);
  log->setFirstVisiblePixel(36);
  log->Print(std::string(100, 'b').c_str(), 31);
  EXPECT_EQ(log->markLine(0), -1);
  EXPECT_EQ(log->markLine(1), 4);
  EXPECT_EQ(log->markColor(1), 60);
  EXPECT_EQ(log->firstVisiblePixel(), 24);
}

TEST_F(TextObjects, PrintWrappedCutsAtBlanks) {
  // 60 wide: lines of at most 54 pixels, nine characters.
  struct Case {
    // "one two" takes 42 pixels and fits in 54, but with "three" it would need 78, so the cut
    // falls at the blank, which is dropped. A word too long for a line has no blank to cut at and
    // stays whole. Width -1 means the log's own width; with 90, the 78 pixels fit.
    const char* text;
    int32_t width;
    std::vector<std::string> lines;
  } cases[] = {
      {"one two three four", -1, {"one two", "three", "four"}},
      {"short", -1, {"short"}},
      {"abcdefghijklmnop", -1, {"abcdefghijklmnop"}},
      {"ab abcdefghijklmnop", -1, {"ab", "abcdefghijklmnop"}},
      {"one two three four", 90, {"one two three", "four"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto* log = make<aScrollTextObject>(0, 0, 60, 60);
    // A separate copy, compared again at the end, shows that wrapping does not write into the
    // caller's text.
    const std::string text = c.text;
    log->PrintWrapped(text.c_str(), 12, c.width);
    std::string want;
    for (const std::string& line : c.lines)
      want += "\x0c" + line + "\n";
    EXPECT_EQ(stored(log), want);
    EXPECT_EQ(text, c.text);
  }
}

TEST_F(TextObjects, EachColourByteDrawsWithItsFont) {
  struct Case {
    uint8_t colour;
    int32_t row;
  } cases[] = {{16, fontRowBlack}, {239, fontRowRed}, {242, fontRowYellow}, {11, fontRowGreen},
               {12, fontRowBlue},  {25, fontRowGrey}, {31, fontRowWhite},   {200, fontRowDim}};
  // The expected picture is built by hand: a port wiped to background 16, then the text written at
  // (2, 2) with the font row under test. Comparing all 40 by 40 pixels also catches stray ink.
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.colour));
    auto* log = make<aScrollTextObject>(0, 0, 40, 40);
    log->Print("Hj", c.colour);
    log->draw();
    aPort want;
    ASSERT_EQ(want.init(40, 40), 0);
    VFX_pane_wipe(want.frame(), 16);
    fonts->table[c.row][0]->writeString(want.frame(), 2, 2, "Hj");
    EXPECT_EQ(std::memcmp(log->ptr(), want.bits(), 40 * 40), 0);
  }
}

TEST_F(TextObjects, TabsShowAsBlanksOrJumpToTheTabColumnAndStayStored) {
  auto* log = make<aScrollTextObject>(0, 0, 80, 40);
  auto* blanks = make<aScrollTextObject>(0, 0, 80, 40);
  // With no tab column set, a tab takes the place of one blank in the picture, yet the buffer
  // keeps the tab itself.
  log->Print("a\tb", 31);
  blanks->Print("a b", 31);
  log->draw();
  blanks->draw();
  EXPECT_EQ(std::memcmp(log->ptr(), blanks->ptr(), 80 * 40), 0);
  EXPECT_EQ(stored(log), "\x1f"
                         "a\tb\n");

  // Now "b" starts at column 40 while "a" stays at 2, so columns 8 to 39 must be background.
  log->setTabColumn(40);
  log->draw();
  const uint8_t* p = log->ptr();
  // Looks for a pixel other than background 16 in columns x0 up to but not including x1, on the
  // rows of the first line.
  auto inked = [&](int32_t x0, int32_t x1) {
    for (int32_t y = 2; y < 12; ++y)
      for (int32_t x = x0; x < x1; ++x)
        if (p[y * 80 + x] != 16)
          return true;
    return false;
  };
  EXPECT_TRUE(inked(2, 8));
  EXPECT_FALSE(inked(8, 40));
  EXPECT_TRUE(inked(40, 46));
}

TEST_F(TextObjects, DraggingTheTabScrollsFromTopToLastPage) {
  // Inside a panel away from the screen's origin: the tab follows the pointer there too.
  auto* panel = make<aObject>(50, 40, 300, 300, nullptr, screenWindow);
  aScrollTextObject* log = tallLog(panel);
  aObject* tab = log->tab();
  // Track 68, tab trunc(100 / 408 * 68) = 16 long, 52 pixels of travel over 308 rows.
  EXPECT_EQ(tab->height(), 16);
  EXPECT_NE(tab->IsShowing(), 0);
  // The panel's 40 plus the log's 34.
  const int32_t top = log->globalY(); // 74
  // Grips the tab 3 pixels below its upper edge, which rests at 16 when the view is at the top.
  // The drag keeps that distance, hence the + 3 in the cases.
  send(tab, aEventLeftDown, 160, top + 16 + 3);
  EXPECT_EQ(guiInput.grab, tab);

  struct Case {
    // The tab's y runs from 16 to 68, and pointers beyond either end are held there. At 42 the tab
    // has moved 26 of its 52 pixels, which gives 26 * 308 / 52 = 154.
    int32_t pointerY, tabY, firstPixel;
  } cases[] = {
      {top + 68 + 3, 68, 308}, {top + 200, 68, 308},    {top + 16 + 3, 16, 0},
      {top - 50, 16, 0},       {top + 42 + 3, 42, 154},
  };
  // The moves form one drag, so coming back from beyond an end must land on the exact place, with
  // nothing left over from the overshoot.
  for (const Case& c : cases) {
    send(tab, aEventMouseMove, 160, c.pointerY);
    EXPECT_EQ(tab->y(), c.tabY) << c.pointerY;
    EXPECT_EQ(log->firstVisiblePixel(), c.firstPixel) << c.pointerY;
  }
  send(tab, aEventLeftUp, 160, top + 45);
  EXPECT_EQ(guiInput.grab, nullptr);
  EXPECT_EQ(tab->dragging(), 0);
}

TEST_F(TextObjects, FirstPixelFromTheTabAndTheTabFromFirstPixel) {
  aScrollTextObject* log = tallLog();
  // The argument counts from the top of the tab's travel, not of the log: 52 is the far end.
  EXPECT_EQ(log->CalcFirstPixel(52), 308);
  EXPECT_EQ(log->CalcFirstPixel(26), 154);
  // Nothing sets the first row in between, so the tab's place shows that the last CalcFirstPixel()
  // also moved the view, to 154.
  log->PositionScrollTab();
  EXPECT_EQ(log->tab()->y(), 16 + 26);

  // Too short a track or no text below the view: no scrolling.
  auto* shortLog = make<aScrollTextObject>(0, 0, 100, 34);
  // 120 rows of text exceed the 34 visible, but the track is too short for a tab to travel. The
  // result is then the view's height, and the view stays at row 0.
  for (int i = 0; i < 10; ++i)
    shortLog->Print("x", 31);
  EXPECT_EQ(shortLog->CalcFirstPixel(5), 34);
  EXPECT_EQ(shortLog->firstVisiblePixel(), 0);
  auto* fits = make<aScrollTextObject>(0, 0, 100, 100, "x");
  EXPECT_EQ(fits->CalcFirstPixel(10), 100);
  EXPECT_EQ(fits->tab()->IsShowing(), 0);
}

TEST_F(TextObjects, ReceiveClickScrollsByLinesAndPages) {
  // P 408, h 100, line 12, last first pixel 308; the tab is 16 long.
  struct Case {
    const char* name;
    // where is -1 for a line up, 1 for a line down and 0 for the track; y matters only for the
    // track and counts from the log's top. A page is the view's 100 rows, and results are held
    // within 0 to 308: 250 + 100 gives 308. From row 200 the tab starts near y 49, so a click at
    // 55 hits it and does nothing.
    int32_t start, where, y, want;
  } cases[] = {
      {"line up at the top", 0, -1, 0, 0},
      {"line up", 30, -1, 0, 18},
      {"line down", 0, 1, 0, 12},
      {"line down near the end", 300, 1, 0, 308},
      {"line down at the end", 308, 1, 0, 308},
      {"track above the tab", 200, 0, 20, 100},
      {"track above the tab near the top", 50, 0, 10, 0},
      {"track below the tab", 0, 0, 90, 100},
      {"track below the tab near the end", 250, 0, 90, 308},
      {"on the tab", 200, 0, 55, 200},
  };
  aScrollTextObject* log = tallLog();
  for (const Case& c : cases) {
    // The cases share one log. The tab must be placed after the first row is set, because a track
    // click is judged against the tab.
    log->setFirstVisiblePixel(c.start);
    log->PositionScrollTab();
    log->ReceiveClick(c.where, c.y);
    EXPECT_EQ(log->firstVisiblePixel(), c.want) << c.name;
  }
  auto* fits = make<aScrollTextObject>(0, 0, 100, 100, "x");
  fits->ReceiveClick(1, 0);
  EXPECT_EQ(fits->firstVisiblePixel(), 0);
}

TEST_F(TextObjects, DisplayShowsThePortFromFirstPixel) {
  auto* log = make<aScrollTextObject>(20, 30, 60, 40, nullptr, screenWindow);
  for (int i = 0; i < 8; ++i)
    log->Print(std::to_string(i).c_str(), 31);
  log->draw();
  // Skips the first line, so view row y shows port row 12 + y, at screen row 30 + y.
  log->setFirstVisiblePixel(12);
  log->display();
  for (int32_t y = 0; y < 40; ++y)
    ASSERT_EQ(std::memcmp(&pixels[size_t((30 + y) * screenW + 20)], log->ptr() + (12 + y) * 60, 60),
              0)
        << y;
}

TEST_F(TextObjects, ResizeKeepsThePortAtLeastAsHighAsTheText) {
  aScrollTextObject* log = tallLog();
  // A view of 200 is still lower than the text, so the port keeps its 408 rows.
  log->resize(120, 200);
  EXPECT_EQ(log->port()->width(), 120);
  EXPECT_EQ(log->port()->height(), 408);
  EXPECT_EQ(log->tab()->x(), 122);
  // Once the view is higher than the text, the port takes the view's height and the tab hides.
  log->resize(120, 500);
  EXPECT_EQ(log->port()->height(), 500);
  EXPECT_EQ(log->tab()->IsShowing(), 0);
  // A width of 0 is refused and the old size stays.
  log->resize(0, 100);
  EXPECT_EQ(log->width(), 120);
}

TEST_F(TextObjects, ClearEmptiesTheLogAndFreesTheMarks) {
  aScrollTextObject* log = tallLog();
  log->setMark(2, 3, 40);
  log->setFirstVisiblePixel(100);
  log->Clear();
  EXPECT_EQ(log->lines(), 0);
  EXPECT_EQ(log->bytesUsed(), 0);
  EXPECT_EQ(log->firstVisiblePixel(), 0);
  // A freed mark keeps its colour, so only line -1 tells that it is free.
  EXPECT_EQ(log->markLine(2), -1);
  EXPECT_EQ(log->markColor(2), 40);
  EXPECT_EQ(log->text()[0], '\0');
}

TEST_F(TextObjects, LogMatchesGoldenPixels) {
  auto* log = make<aScrollTextObject>(0, 0, 60, 40, "White");
  log->Print("Red", 239);
  log->Print("Dim", 77);
  log->setMark(0, 1, 5);
  log->draw();
  EXPECT_TRUE(guitest::matchesGolden("scroll_log", guitest::render(*log->port()->bitmap())));
}

TEST_F(TextObjects, WithoutFontsNothingIsDrawnAndNothingBreaks) {
  aUseFontTable(nullptr);
  auto* field = make<aTextObject>(0, 0, 60, 16, "text");
  field->draw();
  auto* log = make<aScrollTextObject>(0, 0, 60, 40, "text");
  // Without a font nothing can be measured, so the text is not cut and adds one line to the
  // initial one.
  log->PrintWrapped("a longer text that would wrap", 31, -1);
  log->draw();
  EXPECT_EQ(log->lineHeight(), 2);
  EXPECT_EQ(log->lines(), 2);
  auto* block = make<aTransparentTextObject>(0, 0, 10, 10, "text");
  // The block keeps the size it was given, as there is no font to size it by.
  EXPECT_EQ(block->width(), 10);
}

TEST_F(TextObjects, TransparentTextSizesToItsLinesAndCopiesOnlyItsInk) {
  auto* block = make<aTransparentTextObject>(30, 40, 1, 1, "ab\ncde");
  const aFont* large = fonts->table[fontRowGrey][fontSizeLarge];
  // The size given to init() gives way to the text's: the widest line's width, and for each line
  // the font height plus 1.
  EXPECT_EQ(block->width(), large->width("cde"));
  EXPECT_EQ(block->height(), 2 * (large->height() + 1));
  const uint8_t* p = block->ptr();
  const size_t count = size_t(block->width() * block->height());
  // 255 marks a transparent pixel and 253 is the ink.
  EXPECT_TRUE(std::all_of(p, p + count, [](uint8_t v) { return v == 255 || v == 253; }));
  EXPECT_TRUE(std::any_of(p, p + count, [](uint8_t v) { return v == 253; }));

  const std::string tooLong(300, 'x');
  auto* longBlock = make<aTransparentTextObject>(0, 0, 1, 1, tooLong.c_str());
  EXPECT_EQ(longBlock->length(), transparentTextLimit);

  // Onto the camera's pane, with colour 253 copied as itself.
  uint8_t savedRow[256];
  // display() blends ink through this table row. Filling it with 253 makes the result independent
  // of the background; the row is shared, so it is saved first.
  std::memcpy(savedRow, AlphaTable[253], 256);
  std::memset(AlphaTable[253], 253, 256);
  std::fill(pixels.begin(), pixels.end(), uint8_t(7));
  _pane* savedPane = blitContext.pane;
  blitContext.pane = screen->frame();
  block->display();
  // The pane and the table row are put back before the pixel checks, since a failing ASSERT leaves
  // the test at once.
  blitContext.pane = savedPane;
  std::memcpy(AlphaTable[253], savedRow, 256);
  for (int32_t y = 0; y < block->height(); ++y)
    for (int32_t x = 0; x < block->width(); ++x)
      ASSERT_EQ(pixels[size_t((40 + y) * screenW + 30 + x)],
                p[y * block->width() + x] == 255 ? 7 : 253)
          << x << ", " << y;
}

} // namespace
