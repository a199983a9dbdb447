// The chat input: the characters it takes, Enter sending through the multiplayer game (and
// nothing without one), the team button's colour, and the wrap that ends however narrow the
// field is.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "frontend/lButton.h"
#include "frontend/lChatInput.h"
#include "frontend/lPort.h"
#include "gui/GuiInput.h"
#include "gui/aFont.h"

namespace {

using fronttest::deliver;
using fronttest::typeChar;

// One call of the chat line hook. The text is copied into a string, so a kept line does not depend
// on the buffer the caller passed.
struct Line {
  aObject* window;
  std::string text;
  int32_t playerId;
  int32_t colour;
};
std::vector<Line> lines;
// The hook's signature carries no context argument, so a free function writes to the shared list.
// SetUp empties that list, which keeps one test's lines out of the next.
void keepLine(aObject* window, const char* text, int32_t playerId, int32_t colour) {
  lines.push_back(Line{window, text, playerId, colour});
}

class ChatInput : public fronttest::FrontendFixture {
protected:
  static void SetUpTestSuite() { loadSampleFonts(1); }
  static void TearDownTestSuite() { freeSampleFonts(); }

  // The three art files are written before any test builds an input, because the team button takes
  // its look and its 12 by 26 size from art. Each file has its own fill colour.
  void SetUp() override {
    lines.clear();
    ASSERT_NO_FATAL_FAILURE(FrontendFixture::SetUp());
    useSampleFonts();
    writeArt("lsbdw05.tga", fronttest::tgaFilled(12, 26, 1));
    writeArt("lsbdw06.tga", fronttest::tgaFilled(12, 26, 2));
    writeArt("lsbdw07.tga", fronttest::tgaFilled(12, 26, 3));
    window = make<lObject>(0, 300, 400, 100, screenWindow);
  }

  // Builds an input at (10, 10) in the window, which puts its corner at (10, 310) on screen, and
  // gives it the focus so that a test can type at once. The init result is checked with EXPECT
  // because the fatal ASSERT form cannot be used in a function that returns a value.
  lChatInput* input(int32_t width = 300, const char* start = nullptr) {
    auto* chat = new lChatInput;
    keep(chat);
    EXPECT_EQ(chat->init(10, 10, width, 60, start), 0);
    window->addChild(chat);
    guiSetText(chat);
    return chat;
  }

  // The cast keeps bytes from 0x80 up positive. On a platform with signed char, 0xbf would
  // otherwise arrive as a negative number.
  void type(lChatInput* chat, const std::string& keys) {
    for (char c : keys)
      typeChar(chat, uint8_t(c));
  }

  lObject* window = nullptr;
};

TEST_F(ChatInput, TakesPrintableAndHighCharactersButNeverAPercentSign) {
  lChatInput* chat = input();
  // Of these keys only a, the blank, ~, 0xbf, 0xfd and z may stay. The pairs 0xbe/0xbf and
  // 0xfd/0xfe stand on either side of the limits of the accepted high range.
  type(chat, std::string("a %~\x7f\x80\xbe\xbf\xfd\xfe\xff\x1fz"));
  EXPECT_EQ(std::string(chat->getText()), "a ~\xbf\xfdz");
  type(chat, "\b");
  EXPECT_EQ(std::string(chat->getText()), "a ~\xbf\xfd");
  // Five characters are already there, and 300 more run past the limit. The surplus must be
  // dropped while the text stays at exactly lChatLimit.
  type(chat, std::string(300, 'x'));
  EXPECT_EQ(chat->getLength(), lChatLimit);
}

TEST_F(ChatInput, TypingNeedsTheFocus) {
  lChatInput* chat = input();
  guiReleaseText();
  type(chat, "abc");
  EXPECT_EQ(chat->getLength(), 0);
  // A press on the team button hands the focus back through the input.
  deliver(chat->getTeamButton(), aEventLeftDown, 15, 315);
  EXPECT_EQ(guiInput.textFocus, chat);
}

TEST_F(ChatInput, WithoutAMultiplayerGameEnterSendsNothing) {
  lChatInput* chat = input();
  // The hook is set although no game is, so a line shown locally by mistake would be recorded and
  // fail the test.
  frontEndChatLine = keepLine;
  type(chat, "hello\r");
  EXPECT_TRUE(lines.empty());
  EXPECT_STREQ(chat->getText(), "hello");
}

TEST_F(ChatInput, EnterSendsToEveryoneOrTheTeamAndClears) {
  fronttest::FakeNet net;
  frontEndNet = &net;
  frontEndChatLine = keepLine;
  lChatInput* chat = input();
  type(chat, "\r");
  EXPECT_TRUE(net.sent.empty()) << "an empty line is not sent";
  type(chat, "all\r");
  // The press switches the button on and also hands the focus back to the input. Without that
  // second effect the next keys would be ignored.
  deliver(chat->getTeamButton(), aEventLeftDown, 15, 315);
  ASSERT_TRUE(chat->getTeamButton()->on);
  type(chat, "team\r");
  ASSERT_EQ(net.sent.size(), 2u);
  EXPECT_EQ(net.sent[0].text, "all");
  EXPECT_FALSE(net.sent[0].teamOnly);
  EXPECT_EQ(net.sent[0].colour, lChatAllColour);
  EXPECT_EQ(net.sent[1].text, "team");
  EXPECT_TRUE(net.sent[1].teamOnly);
  EXPECT_EQ(net.sent[1].colour, lChatTeamColour);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].window, window);
  EXPECT_EQ(lines[1].playerId, 42);
  EXPECT_EQ(lines[1].colour, lChatTeamColour);
  EXPECT_EQ(chat->getLength(), 0);
  // With the text cleared the caret is back at its starting column, 21, the smallest column the
  // narrow-field test accepts too.
  EXPECT_EQ(chat->getCaretX(), 21);
}

// Every character of the text is on exactly one line, in order, and only word-wrapped lines
// leave out the blank they broke at.
void expectLinesCover(lChatInput* chat) {
  // Each line must hold at least one character, so a full text gives at most lChatLimit lines and
  // these arrays cannot run out.
  int32_t starts[lChatLimit + 1];
  int32_t lengths[lChatLimit + 1];
  const int32_t count = chat->wrapLines(starts, lengths, lChatLimit + 1);
  int32_t next = 0;
  for (int32_t i = 0; i < count; ++i) {
    EXPECT_GE(lengths[i], 1) << i;
    // next is the first character not yet covered. If "ab cd" breaks at its blank, the first line
    // covers 0 to 1 and next is 2. The second line then starts at 3, so character 2 has to be the
    // blank that was left out. A break between characters starts at next itself.
    if (starts[i] == next + 1)
      EXPECT_EQ(chat->getText()[next], ' ') << i;
    else
      EXPECT_EQ(starts[i], next) << i;
    next = starts[i] + lengths[i];
  }
  EXPECT_EQ(next, chat->getLength());
}

TEST_F(ChatInput, LaterLinesBreakAtBlanksAndTheFirstByCharacters) {
  lChatInput* chat = input(120);
  type(chat, "alpha bravo charlie delta echo foxtrot");
  int32_t starts[lChatLimit + 1];
  int32_t lengths[lChatLimit + 1];
  const int32_t count = chat->wrapLines(starts, lengths, lChatLimit + 1);
  ASSERT_GE(count, 3);
  const char* text = chat->getText();
  // The first line has 24 pixels less than the field, here 96. The pair of checks pins the break
  // exactly: the characters taken fit, and one more would not.
  EXPECT_LE(whiteFont->width(text, size_t(lengths[0])), 120 - 24);
  EXPECT_GT(whiteFont->width(text, size_t(lengths[0] + 1)), 120 - 24);
  // The first line is left out because it breaks between characters, and the last because it ends
  // with the text and has no blank after it. The lines between have 20 pixels less than the field,
  // here 100.
  for (int32_t i = 1; i + 1 < count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(text[starts[i] + lengths[i]], ' ') << "a later line ends before a blank";
    EXPECT_LE(whiteFont->width(text + starts[i], size_t(lengths[i])), 120 - 20);
  }
  expectLinesCover(chat);
  // The caret, wrapped by characters, sits on a lower line.
  EXPECT_GT(chat->getCaretY(), 0);
}

TEST_F(ChatInput, NarrowFieldsStillWrapToAnEnd) {
  // Widths at which no character fits the first line, or any line.
  for (int32_t width : {30, 24, 21, 1}) {
    SCOPED_TRACE(width);
    lChatInput* chat = input(width, "a bb ccc dddd");
    expectLinesCover(chat);
    // Placing the caret at the end takes it through the whole wrapped text, and draw then has to
    // finish on the same widths.
    chat->setCursorPos(chat->getLength());
    EXPECT_GE(chat->getCaretY(), 0);
    EXPECT_GE(chat->getCaretX(), 21);
    chat->draw();
  }
}

TEST_F(ChatInput, ALongWordWithoutBlanksStaysOnOneLaterLine) {
  lChatInput* chat = input(100);
  type(chat, "ab " + std::string(60, 'w'));
  int32_t starts[lChatLimit + 1];
  int32_t lengths[lChatLimit + 1];
  const int32_t count = chat->wrapLines(starts, lengths, lChatLimit + 1);
  ASSERT_GE(count, 2);
  // The wrap must reach the end of the text even though the long word offers no blank to break at.
  EXPECT_EQ(starts[count - 1] + lengths[count - 1], chat->getLength());
  expectLinesCover(chat);
}

TEST_F(ChatInput, TheTeamButtonIsItsArtAndGoesWithTheInput) {
  lChatInput* chat = input(200, "start");
  lToolButton* team = chat->getTeamButton();
  ASSERT_NE(team, nullptr);
  EXPECT_EQ(team->parent(), chat);
  EXPECT_EQ(team->width(), 12);
  EXPECT_EQ(team->height(), 26);
  EXPECT_STREQ(chat->getText(), "start");
  EXPECT_EQ(chat->backColor(), 16);
  // The button is a child of the input, so this one delete has to deal with both and also take the
  // input off the window's list.
  delete chat;
  EXPECT_EQ(window->numberOfChildren(), 0);
}

} // namespace
