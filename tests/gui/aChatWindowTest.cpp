// The chat log and its input line: the colours of a line by sender and kind, hostile messages
// and names from other machines, the log's scrolling (a line taller than the log included),
// the typing filter, the two-line limit, Enter's roads, Alt keys and the blinking cursor.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gui/EventRouter.h"
#include "gui/GuiGlobals.h"
#include "gui/GuiInput.h"
#include "gui/aButton.h"
#include "gui/aChatInput.h"
#include "gui/aChatText.h"
#include "gui/aChatWindow.h"
#include "gui/aEvent.h"
#include "gui/aFont.h"
#include "gui/aPort.h"
#include "gui/aTextFonts.h"
#include "gui/aTimerManager.h"
#include "support/GuiFixture.h"

namespace {

// What the fake session and renderer saw.
struct Session {
  struct Sent {
    uint32_t group;
    std::string text;
  };
  std::vector<Sent> sent;
  std::vector<std::string> rendered; // each line drawn into a port
  std::vector<int32_t> drawnAt;
  // What fakeRender returns for each line; tests change it to move the log by a known number of
  // rows.
  int32_t lineHeight = 10;
  // Any scenario turn serves as a running game here; the focus test uses -1 for no scenario.
  int32_t turn = 5;
  bool multiplayer = true;
  std::vector<aEvent> interfaceEvents;
};
Session session;

// Players 11 ("Bob", number 2), 12 ("Ann", number 0), 13 ("Eve", number 5), 66 (number 9:
// a broken record) and 77 (a name full of codes).
bool fakePlayer(uint32_t id, aChatPlayer* player) {
  // Ids not listed leave the record untouched and return false, which the log shows as the name
  // "?".
  switch (id) {
  case 11:
    *player = {"Bob", 2};
    return true;
  case 12:
    *player = {"Ann", 0};
    return true;
  case 13:
    *player = {"Eve", 5};
    return true;
  case 66:
    *player = {"Odd", 9};
    return true;
  case 77:
    *player = {"%fc6Boss\x07%", 3};
    return true;
  default:
    return false;
  }
}

// A null port is a request to measure only: the height is returned but nothing is recorded, so
// rendered gets one entry for each line really drawn.
int32_t fakeRender(unsigned char* text, aPort* port, int32_t, int32_t y) {
  if (port != nullptr) {
    session.rendered.emplace_back(reinterpret_cast<char*>(text));
    session.drawnAt.push_back(y);
  }
  return session.lineHeight;
}

int32_t fakeSend(uint32_t group, const char* text) {
  session.sent.push_back({group, text});
  return 0;
}

aEvent eventOf(int32_t type, uint8_t key = 0) {
  aEvent event;
  event.eventType = type;
  event.keyCode = key;
  return event;
}

// Sends each character as an event of its own, so Enter and backspace can be typed as "\r" and
// "\b". The cast keeps codes above 127 from turning negative.
void type(aObject* input, const std::string& characters) {
  for (char c : characters) {
    aEvent event = eventOf(aEventChar, uint8_t(c));
    aDeliverEvent(input, &event);
  }
}

// Builds the bytes as the log reads them: eight zeros, the to-all flag at index 8, the text from
// index 9 and a closing zero. "hi" gives 9 + 2 + 1 = 12 bytes.
std::vector<uint8_t> message(uint8_t toAll, const std::string& text, bool terminated = true) {
  std::vector<uint8_t> bytes(9, 0);
  bytes[8] = toAll;
  bytes.insert(bytes.end(), text.begin(), text.end());
  if (terminated)
    bytes.push_back(0);
  return bytes;
}

// The shared GUI screen with the sample data's plain fonts, fake chat hooks and a timer
// manager.
class Chat : public guitest::GuiFixture {
protected:
  static void SetUpTestSuite() { loadSampleFonts(1); }
  static void TearDownTestSuite() { freeSampleFonts(); }

  void SetUp() override {
    session = Session{};
    ASSERT_NO_FATAL_FAILURE(openScreen());
    // These lambdas read the session when they are called, so a test can change the turn or the
    // multiplayer flag halfway and the next event sees it.
    guiHooks.scenarioTurn = [] { return session.turn; };
    guiHooks.multiplayerGame = [] { return session.multiplayer; };
    // Copies the event, because the one passed in may be a local of the sender.
    guiHooks.interfaceEvent = [](aEvent* event) { session.interfaceEvents.push_back(*event); };
    chatHooks = aChatHooks{};
    chatHooks.getPlayer = fakePlayer;
    // The local player is Bob, so lines typed in these tests appear under his name.
    chatHooks.localPlayerId = [] { return uint32_t(11); };
    chatHooks.teamGroup = [] { return uint32_t(400); };
    chatHooks.sendChat = fakeSend;
    chatHooks.renderText = fakeRender;
    FirstReturn = 0;
    EventsToMissionResultsScreen = 0;
    gameAsked = 0;
    manager = new aTimerManager;
    ASSERT_EQ(manager->Init(), 0);
    // The manager and the fonts have to be in place before the log is built, since its init also
    // creates the input line, which uses both.
    guiTimerManager = manager;
    ASSERT_NO_FATAL_FAILURE(openScreenWindow());
    useFonts(fonts->table);
    log = keep(new aChatWindow);
    ASSERT_EQ(log->init(20, 300, 200, 60), 0);
    screenWindow->addChild(log);
    // Made and owned by the log, so this pointer is valid only until the log is destroyed.
    input = log->chatInput;
    ASSERT_NE(input, nullptr);
  }

  void TearDown() override {
    // The windows close while the manager still exists, so an input that has the focus can drop
    // its cursor timer. The global is cleared before the manager is deleted.
    closeScreenWindow();
    guiTimerManager = nullptr;
    manager->destroy();
    delete manager;
    closeScreen();
    chatHooks = aChatHooks{};
    FirstReturn = 0;
  }

  // Takes the focus by a real click, which works only while a scenario runs and neither the
  // results screen nor a question is open.
  void focus() {
    aEvent click = eventOf(aEventLeftDown);
    aDeliverEvent(input, &click);
    ASSERT_EQ(guiInput.textFocus, input);
  }

  // Row times width plus column, one byte for each pixel. There is no range check, so the caller
  // must stay inside the port.
  uint8_t logPixel(int32_t x, int32_t y) const {
    return log->port()->bits()[size_t(y) * size_t(log->port()->width()) + size_t(x)];
  }

  aTimerManager* manager = nullptr;
  aChatWindow* log = nullptr;
  aChatInput* input = nullptr;
};

TEST_F(Chat, LineColoursFollowTheSenderAndTheKindOfLine) {
  struct Case {
    const char* name;
    uint32_t from;
    uint8_t toAll;
    const char* want;
  } cases[] = {
      {"player 2 to all", 11, 1, "%fc4Bob: %fc6hello"},
      {"player 0 to the team", 12, 0, "%fc1Ann: %fc4hello"},
      {"player 5 to all", 13, 1, "%fc5Eve: %fc6hello"},
      {"an id without a player", 99, 1, "%fc1?: %fc6hello"},
      {"sender 0", 0, 0, "%fc1?: %fc4hello"},
      {"a player number outside the table", 66, 1, "%fc1Odd: %fc6hello"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session.rendered.clear();
    const std::vector<uint8_t> bytes = message(c.toAll, "hello");
    // The player number picks the name's colour (2 gives %fc4, 0 gives %fc1, 5 gives %fc5) and the
    // flag picks the text's: %fc6 to all, %fc4 to the team. An unknown sender or a number outside
    // the table falls back to %fc1.
    EXPECT_EQ(log->handleNetworkMessage(c.from, bytes.data(), bytes.size()), 0);
    ASSERT_EQ(session.rendered.size(), 1u);
    EXPECT_EQ(session.rendered[0], c.want);
  }
  session.rendered.clear();
  // A colour of -1 gives the same %fc6 as a line to all.
  log->processChatString(12, "x", -1);
  EXPECT_EQ(session.rendered.at(0), "%fc1Ann: %fc6x");
}

TEST_F(Chat, UnknownSenderIsShownAsQuestionMarkWithoutASession) {
  // Id 11 would be Bob with the hook set, so the "?" shows that a null hook is handled and not
  // called.
  chatHooks.getPlayer = nullptr;
  log->processChatString(11, "hi", chatColorAll);
  EXPECT_EQ(session.rendered.at(0), "%fc1?: %fc6hi");
}

TEST_F(Chat, TextAndNamesFromOtherMachinesCannotInjectCodes) {
  // Only the codes that the log adds itself may stay active. "50%fc1 off" must come out as
  // "50%%fc1 off", which shows a percent sign, and the bytes 1, 27 and 255 must vanish.
  const std::vector<uint8_t> bytes = message(1, "50%fc1 off\x01\x1b\xff!");
  ASSERT_EQ(log->handleNetworkMessage(77, bytes.data(), bytes.size()), 0);
  // The name's '%' doubled and its bell dropped; the text likewise.
  EXPECT_EQ(session.rendered.at(0), "%fc2%%fc6Boss%%: %fc650%%fc1 off!");

  session.rendered.clear();
  const std::vector<uint8_t> longText = message(1, std::string(400, 'w'));
  ASSERT_EQ(log->handleNetworkMessage(11, longText.data(), longText.size()), 0);
  // The limit applies to the text alone: the colour codes and the name come on top of it.
  EXPECT_EQ(session.rendered.at(0), "%fc4Bob: %fc6" + std::string(chatTextLimit, 'w'));
}

TEST_F(Chat, MalformedMessagesAreRefusedAndShowNothing) {
  const std::vector<uint8_t> unterminated = message(1, "abc", false);
  EXPECT_EQ(log->handleNetworkMessage(11, unterminated.data(), unterminated.size()),
            chatMessageUnterminated);
  // A terminator only past the stated length does not count.
  const std::vector<uint8_t> cut = message(1, "abc");
  EXPECT_EQ(log->handleNetworkMessage(11, cut.data(), cut.size() - 1), chatMessageUnterminated);
  // The vector holds more, but the stated length decides: nine bytes are the header without room
  // for a terminator.
  EXPECT_EQ(log->handleNetworkMessage(11, cut.data(), 9), chatMessageTooShort);
  EXPECT_EQ(log->handleNetworkMessage(11, nullptr, 20), chatMessageTooShort);
  EXPECT_TRUE(session.rendered.empty());
  // The shortest good message: an empty text.
  const std::vector<uint8_t> empty = message(0, "");
  // Ten bytes, the header and the terminator. It is accepted and draws a line with the name only.
  EXPECT_EQ(log->handleNetworkMessage(11, empty.data(), empty.size()), 0);
  EXPECT_EQ(session.rendered.size(), 1u);
}

TEST_F(Chat, LogScrollsUpAndClearsTheRowsOfTheNewLine) {
  aPort* port = log->port();
  const int32_t rows = port->height();
  // Fills each row with its own number, so after the scroll a pixel tells which row it came from.
  for (int32_t y = 0; y < rows; ++y)
    std::memset(port->bits() + y * port->width(), 100 + y, size_t(port->width()));
  session.lineHeight = 7;
  log->processChatString(11, "hi", chatColorAll);
  // The old rows move up by the line's height, 7, so row 0 now holds 107. The last eight rows are
  // cleared, one more than the line needs.
  for (int32_t y = 0; y < rows - 8; ++y)
    ASSERT_EQ(logPixel(5, y), 100 + y + 7) << "row " << y;
  for (int32_t y = rows - 8; y < rows; ++y)
    EXPECT_EQ(logPixel(5, y), chatLogBackColor) << "row " << y;
  // Seven rows starting at rows - 8 end at rows - 2, which leaves the bottom row blank.
  EXPECT_EQ(session.drawnAt.at(0), rows - 8);
}

TEST_F(Chat, LineTallerThanTheLogIsClipped) {
  aPort* port = log->port();
  std::memset(port->bits(), 90, size_t(port->width() * port->height()));
  session.lineHeight = 500;
  log->processChatString(11, "big", chatColorAll);
  // rows - 501 would lie above the port, so the start is held at 0 and the whole log is cleared.
  EXPECT_EQ(session.drawnAt.at(0), 0);
  for (int32_t y = 0; y < port->height(); ++y)
    ASSERT_EQ(logPixel(0, y), chatLogBackColor) << "row " << y;
}

TEST_F(Chat, PlainRendererWrapsAThreeLineChatLine) {
  // Without the hook the log draws with chatPlainRender, whose lines are one pixel higher than the
  // font.
  chatHooks.renderText = nullptr;
  aFont* white = aTableFont(fontRowWhite, fontSizePlain);
  const int32_t lineHeight = white->height() + 1;
  // Each word is over half the log wide, so every line holds one word.
  const std::string word(size_t(110 / white->width('m') + 1), 'm');
  std::string text = word + " " + word + " " + word;
  char line[300];
  std::snprintf(line, sizeof line, "%%fc6%s", text.c_str());
  // With a null port it only measures. The leading %fc6 is a code and takes no room, so three
  // words in a width of 200 make three lines.
  EXPECT_EQ(chatPlainRender(reinterpret_cast<unsigned char*>(line), nullptr, 200, 0),
            3 * lineHeight);

  aPort* port = log->port();
  const int32_t rows = port->height();
  std::memset(port->bits(), 90, size_t(port->width() * rows));
  log->processChatString(0, (word + " " + word + " " + word).c_str(), chatColorAll);
  // "?: " and three words take three lines: the rows above moved up, the rest cleared first.
  EXPECT_EQ(logPixel(0, rows - 3 * lineHeight - 2), 90);
  EXPECT_EQ(logPixel(0, rows - 3 * lineHeight - 1), chatLogBackColor);
  EXPECT_EQ(logPixel(199, rows - 1), chatLogBackColor);
  int inked = 0;
  for (int32_t y = rows - 3 * lineHeight - 1; y < rows; ++y)
    for (int32_t x = 0; x < port->width(); ++x)
      inked += logPixel(x, y) != chatLogBackColor;
  // The exact pixels depend on the font, so it is enough that something was drawn over the back
  // colour.
  EXPECT_GT(inked, 0);
}

TEST_F(Chat, TypingFilter) {
  focus();
  struct Case {
    // The values sit on both sides of each limit: 31 and 32, 126 and 127, 190 and 191, 253 and
    // 254. The percent sign is refused inside the range, as it starts a code in the log's text.
    unsigned char c;
    bool taken;
  } cases[] = {{'a', true},  {' ', true},  {'~', true}, {31, false}, {127, false},
               {'%', false}, {190, false}, {191, true}, {253, true}, {254, false},
               {255, false}, {9, false},   {27, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.c));
    // Empties the line for each case, so the length afterwards is exactly 0 or 1.
    input->chatLength = 0;
    input->chatText[0] = 0;
    type(input, std::string(1, char(c.c)));
    EXPECT_EQ(input->chatLength, c.taken ? 1 : 0);
    if (c.taken) {
      // Compared as unsigned, because a plain char may be signed and 191 would then read as a
      // negative number.
      EXPECT_EQ(static_cast<unsigned char>(input->chatText[0]), c.c);
    }
  }
}

TEST_F(Chat, InputRefusesACharacterThatNeedsAThirdLine) {
  focus();
  std::string typed;
  // Ends at the first character the input refuses, when its length falls behind what was typed.
  // The 300 only bounds the loop if that never happens.
  for (int i = 0; i < 300 && input->chatLength == int32_t(typed.size()); ++i) {
    typed += char('a' + i % 7);
    // Every sixth character becomes a space, which gives the line places to wrap.
    if (i % 6 == 5)
      typed.back() = ' ';
    type(input, typed.substr(typed.size() - 1));
  }
  const int32_t full = input->chatLength;
  ASSERT_LT(full, int32_t(typed.size())) << "the line never filled two lines";
  // What was typed holds one character more than what was kept, and the refused one must not have
  // changed the rest.
  EXPECT_EQ(std::string(input->chatText), typed.substr(0, size_t(full)));
  EXPECT_TRUE(input->drawAndCheck(2));
  EXPECT_FALSE(input->drawAndCheck(1));
  type(input, "x");
  EXPECT_EQ(input->chatLength, full);
  // The cursor stands on the second line after the last character.
  EXPECT_EQ(input->caretY, input->chatFont->height() + 3);
  // A full line still takes a backspace, so the player can correct it.
  type(input, "\b");
  EXPECT_EQ(input->chatLength, full - 1);
}

TEST_F(Chat, CursorPosition) {
  aFont* font = input->chatFont;
  // An empty line puts the cursor at 20. After text it stands one pixel past the last character:
  // 20 + width + 1.
  input->setCursorPos(0);
  EXPECT_EQ(input->caretX, 20);
  EXPECT_EQ(input->caretY, 0);
  focus();
  type(input, "ab");
  EXPECT_EQ(input->caretX, font->width("ab") + 21);
  EXPECT_EQ(input->caretY, 0);
}

TEST_F(Chat, EnterSendsToAllOrTheTeamAndShowsTheLine) {
  struct Case {
    const char* name;
    int pushed;
    uint32_t group;
    const char* shown;
  } cases[] = {{"to all", 0, 0, "%fc4Bob: %fc6go left"},
               {"to the team", 1, 400, "%fc4Bob: %fc4go left"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session.sent.clear();
    session.rendered.clear();
    // The team button's state decides both the group sent to, 0 or 400, and the colour of the line
    // shown locally.
    input->teamButton->pushed = c.pushed;
    // Needed in each round, because Enter gives the focus back after sending.
    focus();
    type(input, "go left\r");
    ASSERT_EQ(session.sent.size(), 1u);
    EXPECT_EQ(session.sent[0].group, c.group);
    EXPECT_EQ(session.sent[0].text, "go left");
    EXPECT_EQ(session.rendered.at(0), c.shown);
    EXPECT_EQ(input->chatLength, 0);
    EXPECT_EQ(input->chatText[0], 0);
    EXPECT_EQ(guiInput.textFocus, nullptr);
  }
}

TEST_F(Chat, EnterWithoutAGameOrText) {
  // Right after the interface opened the line: swallowed once, focus kept.
  focus();
  type(input, "hi");
  FirstReturn = 1;
  type(input, "\r");
  // The flag is used up by this Enter, so the next one acts on the "hi" that is still in the line.
  EXPECT_EQ(FirstReturn, 0);
  EXPECT_EQ(input->chatLength, 2);
  EXPECT_EQ(guiInput.textFocus, input);
  // Without a multiplayer game: cleared, nothing sent.
  session.multiplayer = false;
  type(input, "\r");
  EXPECT_EQ(input->chatLength, 0);
  EXPECT_TRUE(session.sent.empty());
  EXPECT_EQ(guiInput.textFocus, nullptr);
  // An empty line only gives the focus back.
  session.multiplayer = true;
  focus();
  type(input, "\r");
  EXPECT_TRUE(session.sent.empty());
  EXPECT_TRUE(session.rendered.empty());
  EXPECT_EQ(guiInput.textFocus, nullptr);
}

TEST_F(Chat, FocusAndKeyRoads) {
  // A click takes the focus only while a scenario runs and nothing else takes input.
  struct Case {
    const char* name;
    int32_t turn, results, asked;
    bool focused;
  } cases[] = {{"running", 5, 0, 0, true},
               {"no scenario", -1, 0, 0, false},
               {"results screen", 5, 1, 0, false},
               {"question pending", 5, 0, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the focus left by the case before, so the result depends on this click alone.
    guiReleaseText();
    session.turn = c.turn;
    EventsToMissionResultsScreen = c.results;
    gameAsked = c.asked;
    aEvent click = eventOf(aEventLeftDown);
    aDeliverEvent(input, &click);
    EXPECT_EQ(guiInput.textFocus == input, c.focused);
  }
  EventsToMissionResultsScreen = 0;
  gameAsked = 0;
  session.turn = 5;

  // Characters need the focus; key events with Alt go to the interface, others do not.
  guiReleaseText();
  type(input, "a");
  EXPECT_EQ(input->chatLength, 0);
  // Alt is recognised in two ways: by the event's altKey flag, or by the scan code of the Alt key
  // itself. The third event has neither and must not reach the interface.
  aEvent altDown = eventOf(aEventKeyDown, 'M');
  altDown.altKey = 1;
  aEvent altKey = eventOf(aEventKeyUp);
  altKey.scanCode = chatAltScanCode;
  aEvent plain = eventOf(aEventKeyDown, 'M');
  for (aEvent* event : {&altDown, &altKey, &plain})
    aDeliverEvent(input, event);
  ASSERT_EQ(session.interfaceEvents.size(), 2u);
  EXPECT_EQ(session.interfaceEvents[0].keyCode, 'M');
  EXPECT_EQ(session.interfaceEvents[1].scanCode, chatAltScanCode);
}

TEST_F(Chat, CursorBlinksWhileFocused) {
  focus();
  ASSERT_NE(manager->GetTimer(input, chatCaretTimer), nullptr);
  EXPECT_EQ(manager->GetTimer(input, chatCaretTimer)->timerInterval, uint32_t(chatCaretBlinkMs));
  // Set to hidden by hand, so that one tick has a known result: the cursor shows.
  input->caretHidden = 1;
  aEvent tick = eventOf(aEventTimer);
  tick.data1 = chatCaretTimer;
  aDeliverEvent(input, &tick);
  EXPECT_EQ(input->caretHidden, 0);
  input->display();
  const uint8_t* bits = input->port()->bits();
  const int32_t stride = input->port()->width();
  // The cursor is drawn into the input's own port at caretX, caretY, so the index is row times
  // width plus column.
  EXPECT_EQ(bits[input->caretY * stride + input->caretX], chatCaretColor);
  guiReleaseText();
  // Losing the focus has to remove the timer as well as hide the cursor, or it would go on
  // blinking in a line that takes no keys.
  EXPECT_EQ(manager->GetTimer(input, chatCaretTimer), nullptr);
  EXPECT_EQ(input->caretHidden, 1);
}

TEST_F(Chat, ScenarioCallbackReachesTheTacticalMapOnlyWhenItExists) {
  const std::vector<uint8_t> bytes = message(1, "hi");
  // The hook is not set yet, so the message is dropped without a call through a null pointer.
  ScenarioChatCallback(11, bytes.data(), bytes.size());
  EXPECT_TRUE(session.rendered.empty());
  // The hook is given a lambda without a capture, which can reach the log only through a static.
  static aChatWindow* target = nullptr;
  target = log;
  chatHooks.tacticalMapChat = [](uint32_t from, const void* data, size_t length) {
    target->handleNetworkMessage(from, data, length);
  };
  ScenarioChatCallback(11, bytes.data(), bytes.size());
  EXPECT_EQ(session.rendered.at(0), "%fc4Bob: %fc6hi");
}

TEST_F(Chat, DestroyTakesTheInputAlong) {
  ASSERT_TRUE(aObject::isLive(input));
  log->destroy();
  // isLive takes the pointer alone, so it can be asked about an input that no longer exists.
  EXPECT_FALSE(aObject::isLive(input));
  EXPECT_EQ(log->chatInput, nullptr);
  // A second destroy must find nothing left to do; the cleared chatInput keeps it from touching
  // the input again.
  log->destroy();
}

} // namespace
