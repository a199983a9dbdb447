// The text list and the session list of the connect screens: the 4 KB line buffer and its
// limits, a list that does not scroll, the scroll tab's arithmetic, and the session list's
// room for 64 sessions, its memory of 50 empty ones and the selection it reports.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "frontend/FrontEndNet.h"
#include "frontend/GameList.h"
#include "frontend/lPort.h"
#include "frontend/lScrollTextObject.h"
#include "gui/aEvent.h"

namespace {

// Sessions a test sets; every list call sees them as they are then.
class SessionsNet : public fronttest::FakeNet {
public:
  bool gameExists() override { return true; }
  std::vector<SessionSummary> listSessions() override {
    std::vector<SessionSummary> out;
    for (const auto& [id, session] : sessions)
      out.push_back(session);
    return out;
  }
  bool findSession(uint32_t id, SessionSummary& out) override {
    const auto found = sessions.find(id);
    if (found == sessions.end())
      return false;
    out = found->second;
    return true;
  }
  void set(uint32_t id, int32_t players, int32_t most = 6) {
    sessions[id] = SessionSummary{id, "Game " + std::to_string(id), players, most};
  }
  std::map<uint32_t, SessionSummary> sessions;
};

// Keeps the list events its children send.
class Parent : public lObject {
public:
  void handleEvent(aEvent* event) override {
    if (event->eventType == aEventTextFocus)
      heard.push_back({event->data1, event->data2});
    lObject::handleEvent(event);
  }
  std::vector<std::pair<int32_t, int32_t>> heard;
};

class ConnectLists : public fronttest::FrontendFixture {
protected:
  static void SetUpTestSuite() { loadSampleFonts(); }
  static void TearDownTestSuite() { freeSampleFonts(); }

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(FrontendFixture::SetUp());
    useSampleFonts();
    nextDeletedSession = 0;
    frontEndNet = &net;
  }

  lScrollTextObject* list(bool scrolling, int32_t height = 100) {
    auto* made = keep(new lScrollTextObject);
    EXPECT_EQ(made->init(20, 20, 150, height, scrolling ? "First" : nullptr), 0);
    screenWindow->addChild(made);
    return made;
  }
  GameList* sessions() {
    parent = make<Parent>(0, 0, 400, 300, screenWindow);
    auto* made = keep(new GameList);
    EXPECT_EQ(made->init(10, 10, 200, 200, nullptr), 0);
    parent->addChild(made);
    return made;
  }
  static std::string line(const lScrollTextObject* from, int32_t n) {
    char text[300] = "unchanged";
    return from->getTextLine(n, text, sizeof text) != 0 ? text : "<none>";
  }

  SessionsNet net;
  Parent* parent = nullptr;
};

TEST_F(ConnectLists, LinesAreNumberedFromOneAndCopiedWithinTheCallersBuffer) {
  lScrollTextObject* texts = list(true);
  texts->Print("Second\tcolumn", 239);
  texts->Print(nullptr, 12);
  struct Case {
    int32_t n;
    std::string expected;
  } cases[] = {{0, "<none>"},         {-3, "<none>"}, {1, "First"},
               {2, "Second\tcolumn"}, {3, ""},        {4, "<none>"}};
  for (const Case& c : cases)
    EXPECT_EQ(line(texts, c.n), c.expected) << c.n;
  char small[4];
  EXPECT_EQ(texts->getTextLine(2, small, sizeof small), -1);
  EXPECT_STREQ(small, "Sec");
  EXPECT_EQ(texts->getTextLine(2, nullptr, 0), -1);
}

TEST_F(ConnectLists, TheBufferHoldsAtMost4096BytesAndStaysUsable) {
  lScrollTextObject* texts = list(true);
  const std::string long100(100, 'x');
  for (int32_t i = 0; i < 60; ++i)
    texts->Print(long100.c_str(), 31);
  // "First" takes 7 bytes and each long line 102: 40 fit whole, the 41st is cut to the 7
  // characters left and ends the buffer; nothing more is added.
  EXPECT_EQ(texts->textLength, scrollTextBufferSize);
  EXPECT_EQ(texts->lineCount, 42);
  texts->Print("more", 31);
  EXPECT_EQ(texts->lineCount, 42);
  EXPECT_EQ(line(texts, 41), long100);
  EXPECT_EQ(line(texts, 42), std::string(7, 'x'));
  texts->Clear();
  EXPECT_EQ(texts->lineCount, 0);
  texts->Print("again", 31);
  EXPECT_EQ(line(texts, 1), "again");
}

TEST_F(ConnectLists, OnlyAScrollingListGrowsItsPortAndShowsTheTab) {
  lScrollTextObject* fixed = list(false);
  lScrollTextObject* scrolling = list(true);
  for (int32_t i = 0; i < 30; ++i) {
    fixed->Print("line", 31);
    scrolling->Print("line", 31);
  }
  EXPECT_EQ(fixed->lport()->height(), 100);
  EXPECT_EQ(fixed->scrollTab->IsShowing(), 0);
  EXPECT_EQ(scrolling->lport()->height(), 31 * scrolling->lineHeight());
  EXPECT_NE(scrolling->scrollTab->IsShowing(), 0);
  EXPECT_GE(scrolling->scrollTab->height(), 3);

  // The tab at the bottom of its track shows the last lines; at the top the first.
  const int32_t track = 100 - scrolling->scrollTab->height() - 30;
  scrolling->CalcFirstPixel(track);
  EXPECT_EQ(scrolling->scrollOffset, scrolling->lport()->height() - 100);
  scrolling->CalcFirstPixel(0);
  EXPECT_EQ(scrolling->scrollOffset, 0);
  fixed->CalcFirstPixel(10);
  EXPECT_EQ(fixed->scrollOffset, 0);
}

TEST_F(ConnectLists, DraggingTheTabScrollsTheTextWithinItsTrack) {
  lScrollTextObject* texts = list(true);
  for (int32_t i = 0; i < 40; ++i)
    texts->Print("line", 31);
  lObject* tab = texts->scrollTab;
  const int32_t most = texts->lport()->height() - 100;
  aEvent event = fronttest::makeEvent(aEventLeftDown, tab->globalX() + 2, tab->globalY() + 1);
  aDeliverEvent(tab, &event);
  EXPECT_TRUE(texts->tabDragging);
  // Far below the list: the tab stops at the bottom of its track, the text at its end.
  event = fronttest::makeEvent(aEventMouseMove, tab->globalX(), texts->globalY() + 1000);
  aDeliverEvent(tab, &event);
  EXPECT_EQ(tab->y(), 100 - tab->height() - 16);
  EXPECT_GT(texts->scrollOffset, 0);
  EXPECT_LE(texts->scrollOffset, most);
  // Far above: back to the top.
  event = fronttest::makeEvent(aEventMouseMove, tab->globalX(), texts->globalY() - 1000);
  aDeliverEvent(tab, &event);
  EXPECT_EQ(tab->y(), 15);
  EXPECT_EQ(texts->scrollOffset, 0);
  event = fronttest::makeEvent(aEventLeftUp, tab->globalX(), tab->globalY());
  aDeliverEvent(tab, &event);
  EXPECT_FALSE(texts->tabDragging);
  // A move without the press does nothing.
  event = fronttest::makeEvent(aEventMouseMove, tab->globalX(), texts->globalY() + 1000);
  aDeliverEvent(tab, &event);
  EXPECT_EQ(texts->scrollOffset, 0);
  // Clicks scroll by a line and by a page, never past either end.
  texts->ReceiveClick(1, 0);
  EXPECT_EQ(texts->scrollOffset, texts->lineHeight());
  texts->ReceiveClick(-1, 0);
  texts->ReceiveClick(-1, 0);
  EXPECT_EQ(texts->scrollOffset, 0);
  for (int32_t i = 0; i < 10; ++i)
    texts->ReceiveClick(0, 1000);
  EXPECT_EQ(texts->scrollOffset, most);
}

TEST_F(ConnectLists, ATabThatFillsItsTrackLeavesTheTextAtItsTop) {
  lScrollTextObject* texts = list(true, 40);
  for (int32_t i = 0; i < 10; ++i)
    texts->Print("line", 31);
  // Height 40: a track of 10 pixels that the smallest tab (at least 3) nearly fills; made to
  // fill it whole, the divisor is 0.
  texts->scrollTab->resize(scrollTabWidth, 10);
  texts->CalcFirstPixel(5);
  EXPECT_EQ(texts->scrollOffset, 0);
}

TEST_F(ConnectLists, WrappedTextBreaksAtBlanksWithinTheWidth) {
  lScrollTextObject* texts = list(false);
  texts->PrintWrapped("one two three four five six seven eight nine ten", 31, 60);
  ASSERT_GT(texts->lineCount, 1);
  std::string joined;
  for (int32_t n = 1; n <= texts->lineCount; ++n) {
    const std::string part = line(texts, n);
    EXPECT_EQ(part.front() == ' ' || part.back() == ' ', false) << part;
    joined += (n > 1 ? " " : "") + part;
  }
  EXPECT_EQ(joined, "one two three four five six seven eight nine ten");
  texts->Clear();
  texts->PrintWrapped("unbreakablewordthatiswiderthanthewholelist", 31, 30);
  EXPECT_EQ(texts->lineCount, 1);
}

TEST_F(ConnectLists, TheSessionListShowsAtMost64Sessions) {
  for (uint32_t id = 1; id <= 70; ++id)
    net.set(id, 1);
  GameList* games = sessions();
  games->refresh();
  EXPECT_EQ(games->numSessions, gameListCapacity);
  EXPECT_EQ(games->lineCount, gameListCapacity);
  EXPECT_EQ(line(games, 1), "Game 1\t5");
}

TEST_F(ConnectLists, EmptySessionsAreForgottenForGoodUntilFiftyOthersPushThemOut) {
  net.set(7, 0);
  net.set(8, 6);
  GameList* games = sessions();
  games->refresh();
  EXPECT_EQ(games->numSessions, 1);
  EXPECT_EQ(line(games, 1), "Game 8\tFULL");
  net.set(7, 2);
  games->refresh();
  EXPECT_EQ(games->numSessions, 1) << "a session seen empty stays away";

  // Fifty more empty sessions: the oldest remembered (7) is dropped and may come back.
  net.sessions.erase(7);
  for (uint32_t id = 100; id < 150; ++id)
    net.set(id, 0);
  games->refresh();
  EXPECT_EQ(nextDeletedSession, forgottenSessionCapacity);
  EXPECT_FALSE(sessionForgotten(7));
  EXPECT_TRUE(sessionForgotten(149));
  net.set(7, 2);
  games->refresh();
  EXPECT_EQ(games->numSessions, 2);
}

TEST_F(ConnectLists, APressSelectsASessionAndItsGoingIsReported) {
  net.set(1, 1);
  net.set(2, 3);
  GameList* games = sessions();
  games->refresh();
  const int32_t step = games->lineHeight();
  aEvent press = fronttest::makeEvent(aEventLeftDown, games->globalX() + 20,
                                      games->globalY() + step + step / 2);
  aDeliverEvent(games, &press);
  EXPECT_EQ(games->selectedIndex, 1);
  EXPECT_EQ(games->selectedId, 2u);
  EXPECT_EQ(games->highlightLines[0], 1);
  // A press below the last line changes nothing.
  press.y = games->globalY() + 5 * step;
  aDeliverEvent(games, &press);
  EXPECT_EQ(games->selectedIndex, 1);
  ASSERT_EQ(parent->heard.size(), 1u);
  EXPECT_EQ(parent->heard[0], std::make_pair(listSelectionChanged, 1));

  net.sessions.erase(2);
  fronttest::deliver(games, aEventTimer);
  EXPECT_EQ(games->selectedIndex, -1);
  ASSERT_EQ(parent->heard.size(), 2u);
  EXPECT_EQ(parent->heard[1], std::make_pair(listSelectionLost, -1));
  uint32_t id = 0;
  EXPECT_FALSE(games->getSelectedGame(id));
}

} // namespace
