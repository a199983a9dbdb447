// The session screen when players go: a departed player leaves the teams, the column and the
// lights, a file check stops waiting for it, the last one gone ends the screen; the exit
// button; the mission description's scrolling.

#include <gtest/gtest.h>

#include <string>

#include "SessionFixture.h"
#include "frontend/lButton.h"
#include "frontend/lScrollTextObject.h"
#include "gui/GuiTestSupport.h"

namespace {

using sessiontest::SessionFixture;

constexpr int32_t team1X = 250, team2X = 444, slot0Y = 308;

class SessionLeave : public SessionFixture {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
    ended = 0;
    sessionEndMultiplayerHook = [] { ++ended; };
  }
  void TearDown() override {
    sessionEndMultiplayerHook = nullptr;
    SessionFixture::TearDown();
  }
  void press(lButton* button) {
    fronttest::deliver(button, aEventLeftDown, button->globalX() + 3, button->globalY() + 3);
    fronttest::deliver(button, aEventLeftUp, button->globalX() + 3, button->globalY() + 3);
  }
  static inline int ended = 0;
};

// 10 on team 1, 40 on team 2, 20 and 30 in the column; then one player leaves the session and
// the screen's timer sees it.
TEST_F(SessionLeave, ALeavingPlayerGoesFromItsTeamTheColumnAndTheLights) {
  struct Case {
    uint32_t leaving;
    int32_t unassigned; // rows left in the column
  };
  for (const Case& c : {Case{10, 2}, Case{20, 1}, Case{40, 2}}) {
    SCOPED_TRACE(c.leaving);
    net.players = {30, 10, 20, 40};
    net.sides.clear();
    screen->activate(false);
    drag(10, team1X, slot0Y);
    drag(40, team2X, slot0Y);
    net.players.erase(std::find(net.players.begin(), net.players.end(), c.leaving));
    advance(sessionTimerMs + 1);

    EXPECT_EQ(screen->playerCount(), 3);
    EXPECT_FALSE(screen->lists(c.leaving));
    EXPECT_EQ(screen->teamOf(c.leaving), 0);
    EXPECT_EQ(screen->unassignedCount(), c.unassigned);
    EXPECT_EQ(net.sides[c.leaving], 0) << "out of its side's group";
    // The rest keep their names, places and lights, in id order.
    uint32_t expected[3];
    int32_t n = 0;
    for (uint32_t id : {10u, 20u, 30u, 40u})
      if (id != c.leaving)
        expected[n++] = id;
    int32_t row = 0;
    for (int32_t i = 0; i < 3; ++i) {
      const uint32_t id = expected[i];
      PlayerNameObject* name = screen->nameOf(id);
      ASSERT_NE(name, nullptr);
      EXPECT_EQ(std::string(name->playerName()), net.names[id]);
      EXPECT_NE(name->IsShowing(), 0);
      EXPECT_EQ(screen->lights()->playerId(i), id);
      const int32_t team = screen->teamOf(id);
      EXPECT_EQ(screen->lights()->status(id), team != 0 ? lightReady : lightPresent);
      if (team == 0)
        EXPECT_EQ(name->globalY(), 354 + 20 * row++);
      else
        EXPECT_EQ(name->globalX(), team == 1 ? 248 : 442);
    }
    EXPECT_EQ(screen->lights()->numPlayers(), 3);
    EXPECT_EQ(screen->drops().unknownDeparture, 0u);
    EXPECT_FALSE(screen->beginActive());
  }
  // A departure of a player the screen does not list is counted, nothing else.
  EXPECT_FALSE(screen->removePlayer(99));
  EXPECT_EQ(screen->drops().unknownDeparture, 1u);
  EXPECT_EQ(screen->playerCount(), 3);
}

TEST_F(SessionLeave, AFileCheckStopsWaitingForAPlayerWhoLeft) {
  screen->activate(false);
  writeMission("ridge", sessiontest::missionText(sessiontest::fullMultiplayer, {}));
  screen->loadMission("ridge");
  screen->fileReport(10, true);
  screen->fileReport(20, true);
  ASSERT_TRUE(screen->checking()) << "40 has not answered";
  net.players = {30, 10, 20};
  EXPECT_EQ(screen->dropDepartedPlayers(), 1);
  EXPECT_FALSE(screen->checking());
  EXPECT_EQ(net.count("39 ridge"), 1u) << "everyone left has the packet";
}

TEST_F(SessionLeave, AfterAMissionTheHostStopsWaitingForAPlayerWhoLeft) {
  screen->activate(true);
  net.ready.insert({10, 20});
  EXPECT_EQ(screen->someoneCheckedIn(), -1);
  EXPECT_FALSE(screen->controlsAreOn());
  net.players = {30, 10, 20};
  advance(sessionTimerMs + 1);
  EXPECT_TRUE(screen->controlsAreOn()) << "everyone still here is back";
}

TEST_F(SessionLeave, WhenEveryOtherPlayerLeftTheScreenSaysSo) {
  screen->activate(false);
  net.players = {30};
  advance(sessionTimerMs + 1);
  EXPECT_EQ(screen->playerCount(), 1);
  EXPECT_EQ(screen->lastMessage(), "All other players have disconnected.");
  // The timer stopped: no second notice, and no look at an empty list.
  net.players.clear();
  advance(3 * sessionTimerMs);
  EXPECT_EQ(screen->playerCount(), 1);
}

TEST_F(SessionLeave, TheExitButtonLeavesTheSession) {
  screen->activate(false);
  ASSERT_NE(screen->exitSwitch(), nullptr);
  EXPECT_TRUE(screen->sessionSwitch()->on);
  EXPECT_FALSE(screen->exitSwitch()->on);
  // The screen's own button does nothing.
  press(screen->sessionSwitch());
  EXPECT_EQ(net.count("leave"), 0u);
  press(screen->exitSwitch());
  EXPECT_EQ(net.count("leave"), 1u);
  EXPECT_EQ(ended, 1) << "multiplayer logistics ended";
  const int32_t pings = net.pings;
  advance(3 * sessionTimerMs);
  EXPECT_EQ(net.pings, pings) << "the screen's timer stopped";
}

TEST_F(SessionLeave, ALongDescriptionScrollsInItsBox) {
  screen->activate(false);
  std::string description;
  for (int i = 1; i <= 30; ++i)
    description += "Line " + std::to_string(i) + " of the briefing.\r\n";
  writeMission("ridge", sessiontest::missionText(sessiontest::fullMultiplayer, {}), description);
  screen->loadMission("ridge");
  lScrollTextObject* box = screen->descriptionArea();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->lineCount, 30);
  char line[64] = {};
  EXPECT_EQ(box->getTextLine(30, line, sizeof line), -1);
  EXPECT_STREQ(line, "Line 30 of the briefing.");
  EXPECT_GT(box->portHeight(), box->height()) << "every line is kept";
  EXPECT_NE(box->scrollTab->IsShowing(), 0);
  // Dragging the tab to the foot of its track shows the last lines.
  box->CalcFirstPixel(box->height() - box->scrollTab->height() - 30);
  EXPECT_EQ(box->scrollOffset, box->portHeight() - box->height());

  // A new mission starts at the top; a short one needs no tab.
  writeMission("short", sessiontest::missionText(sessiontest::fullMultiplayer, {}), "Hold.\r\n");
  screen->loadMission("short");
  EXPECT_EQ(box->lineCount, 1);
  EXPECT_EQ(box->scrollOffset, 0);
  EXPECT_EQ(box->scrollTab->IsShowing(), 0);
}

} // namespace
