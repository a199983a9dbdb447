// The session screen: names dragged to teams, the begin button's conditions, technology bases
// and points, the mission packet checked on every machine, the return after a mission, and
// what it refuses from the host (players it does not list, packets it cannot read).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "frontend/lButton.h"
#include "frontend/lPort.h"
#include "gui/GuiTestSupport.h"
#include "support/GoldenText.h"

namespace {

using sessiontest::SessionFixture;

// Team slot places on the screen: the first slot of team 1 and of team 2, and a place on no
// slot at all.
constexpr int32_t team1X = 250, team2X = 444, slot0Y = 308, slot1Y = 330;

// The tests drive the session screen through drags, file reports and timer steps, then read back
// its slots, lights and drop counters and the messages the test net recorded as text. This machine
// is player 30; 10, 20 and 40 are the others. The order of calls matters: activate fills the
// player list that drags and reports are checked against, and loadMission starts the file check
// that the reports answer. Hooks set by a test are plain globals, so their lambdas capture nothing
// and write to statics.
class Session : public SessionFixture {
protected:
  void activateHost() {
    screen->activate(false);
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_EQ(screen->playerCount(), 4);
  }
  // Players 10 and 20 on team 1, 30 and 40 on team 2, and a checked mission.
  void readyToBegin() {
    activateHost();
    drag(10, team1X, slot0Y);
    drag(20, team1X, slot1Y);
    drag(30, team2X, slot0Y);
    drag(40, team2X, slot1Y);
    writeMission("ridge", sessiontest::missionText(sessiontest::fullMultiplayer,
                                                   {"l Team1Points=5000", "l Team2Points=7000"}));
    screen->loadMission("ridge");
    // Reports count only while a check runs, so they follow loadMission. Player 30 sends none,
    // because the host's own file is marked as found when the check starts.
    for (uint32_t id : {10u, 20u, 40u})
      screen->fileReport(id, true);
  }
};

TEST_F(Session, TheHostListsThePlayersInIdOrderAndTellsEveryoneToCome) {
  activateHost();
  EXPECT_EQ(net.count("42"), 1u);
  const uint32_t order[] = {10, 20, 30, 40};
  for (int i = 0; i < 4; ++i) {
    PlayerNameObject* name = screen->nameOf(order[i]);
    ASSERT_NE(name, nullptr);
    // Rows stand 20 pixels apart from 354, so player 30, third by id, is at 394.
    EXPECT_EQ(name->globalY(), 354 + 20 * i);
    EXPECT_NE(name->IsShowing(), 0);
  }
  EXPECT_EQ(screen->unassignedCount(), 4);
  EXPECT_TRUE(screen->controlsAreOn());
  // The two teams start on opposite bases, 1 and -1.
  EXPECT_EQ(screen->techBase(1), 1);
  EXPECT_EQ(screen->techBase(2), -1);
  ASSERT_NE(screen->lights(), nullptr);
  EXPECT_EQ(screen->lights()->numPlayers(), 4);
  EXPECT_EQ(screen->lights()->playerId(0), 10u);
}

TEST_F(Session, AClientFollowsWithoutControlsAndFewerThanTwoPlayersCancel) {
  // Set before activate, which gives out the controls and sends message 42 on the host alone.
  net.host = false;
  screen->activate(false);
  EXPECT_FALSE(screen->controlsAreOn());
  EXPECT_EQ(net.count("42"), 0u);
  EXPECT_FALSE(screen->nameOf(10) == nullptr);

  bool cancelled = false;
  // A lambda without captures cannot reach the local variable, so it goes through this static
  // pointer.
  static bool* flag = nullptr;
  flag = &cancelled;
  frontEndCancel = [] { *flag = true; };
  // With player 30 alone there is no session to show, and activate calls the cancel hook instead.
  net.players = {30};
  screen->activate(false);
  EXPECT_TRUE(cancelled);
}

TEST_F(Session, DraggedNamesFillSlotsAndAnOccupantGoesBackToTheColumn) {
  activateHost();
  drag(10, team1X, slot0Y);
  EXPECT_EQ(screen->teamSlot(1, 0), 10u);
  EXPECT_EQ(screen->unassignedCount(), 3);
  // The message reads as player 10, team 1, slot 0.
  EXPECT_EQ(net.sent.back(), "41 10 1 0");
  // The drop was at x 250, but the name takes the slot's own place at 248.
  EXPECT_EQ(screen->nameOf(10)->globalX(), 248);
  EXPECT_EQ(screen->lights()->status(10), lightReady);
  // The column closes up from row 0.
  EXPECT_EQ(screen->nameOf(20)->globalY(), 354);

  // Onto the occupied slot: the occupant leaves for the column's next row.
  drag(20, team1X, slot0Y);
  // A slot holds one player. Seating 20 sends 10 back to team 0, which means unassigned, and the
  // others must hear of that too: hence "41 10 0 0", side 0 and the light back to present.
  EXPECT_EQ(screen->teamSlot(1, 0), 20u);
  EXPECT_EQ(screen->teamOf(10), 0);
  EXPECT_EQ(screen->nameOf(10)->globalX(), 11);
  EXPECT_EQ(screen->lights()->status(10), lightPresent);
  EXPECT_EQ(net.count("41 10 0 0"), 1u);
  EXPECT_EQ(net.sides[10], 0);
  EXPECT_EQ(net.sides[20], 1);

  // Moving to the other team leaves the first.
  drag(20, team2X, slot1Y);
  // An empty slot reads as 0. The old slot has to be freed on a move, or player 20 would stand on
  // both teams.
  EXPECT_EQ(screen->teamSlot(1, 0), 0u);
  EXPECT_EQ(screen->teamSlot(2, 1), 20u);

  // Dropped on no slot: unassigned again.
  drag(20, 100, 100);
  EXPECT_EQ(screen->teamOf(20), 0);
  EXPECT_EQ(screen->unassignedCount(), 4);
}

// The conditions are met one at a time, so each refusal has a cause of its own: first a player
// without a team, then no mission, then a check still waiting for answers.
TEST_F(Session, BeginIsActiveOnlyWithEveryoneOnTwoTeamsAndACheckedMission) {
  activateHost();
  drag(10, team1X, slot0Y);
  drag(20, team1X, slot1Y);
  drag(30, team2X, slot0Y);
  EXPECT_FALSE(screen->beginActive()) << "a player is unassigned";
  // A drop at y 349 lands in team 1's third slot, not on 20 in the second; otherwise 20 would be
  // unassigned and the button could not become active below.
  drag(40, team1X, 349);
  EXPECT_FALSE(screen->beginActive()) << "no mission";
  writeMission("ridge", sessiontest::missionText(sessiontest::fullMultiplayer, {"l numPoints=1"}));
  screen->loadMission("ridge");
  EXPECT_FALSE(screen->beginActive()) << "the check runs";
  for (uint32_t id : {10u, 20u, 40u})
    screen->fileReport(id, true);
  // Three players against one is enough: both teams need someone, not equal numbers.
  EXPECT_TRUE(screen->beginActive());
  drag(30, team1X, slot0Y);
  EXPECT_FALSE(screen->beginActive()) << "team 2 emptied and 10 unassigned";
}

TEST_F(Session, TheBeginButtonSendsTheStartAndStartsHere) {
  readyToBegin();
  ASSERT_TRUE(screen->beginActive());
  static std::string started;
  sessionStartHook = [](const char* packet) { started = packet; };
  screen->startMission();
  // The hook outlives the test, so it is cleared before the checks.
  sessionStartHook = nullptr;
  // The start is the last message sent, and it names the packet the others are to open.
  EXPECT_EQ(net.sent.back(), "40 ridge");
  EXPECT_EQ(started, "ridge");
  EXPECT_EQ(screen->drops().tooManyPlayers, 0u);
}

TEST_F(Session, AStartWithAPlayerWhoJoinedTooLateIsRefusedWithAMessage) {
  readyToBegin();
  // No timer step follows, so the screen still lists four players while the net has five.
  // startMission has to find the difference itself, send nothing and count the refusal.
  net.players.push_back(50);
  static bool started = false;
  sessionStartHook = [](const char*) { started = true; };
  screen->startMission();
  sessionStartHook = nullptr;
  EXPECT_FALSE(started);
  EXPECT_EQ(net.count("40"), 0u);
  EXPECT_EQ(screen->drops().tooManyPlayers, 1u);
  EXPECT_FALSE(screen->lastMessage().empty());
}

// A step adds to whatever is in the field without rounding: 2500 becomes 3500. Stepping down from
// 800 would give -200 and stops at 0.
TEST_F(Session, PointsStepByAThousandNotBelowZeroAndTheHostBroadcastsChanges) {
  activateHost();
  screen->setTeamPoints(1, 2500);
  screen->stepPoints(1, sessionPointsStep);
  EXPECT_EQ(screen->teamPoints(1), 3500);
  screen->setTeamPoints(1, 800);
  screen->stepPoints(1, -sessionPointsStep);
  EXPECT_EQ(screen->teamPoints(1), 0);
  screen->setTeamPoints(2, 4000);
  // Changed points go out when the screen's timer runs; the extra millisecond makes sure it is
  // due. The second run finds the value already sent and stays quiet.
  advance(sessionTimerMs + 1);
  EXPECT_EQ(net.count("43 2 4000"), 1u);
  advance(sessionTimerMs + 1);
  EXPECT_EQ(net.count("43 2 4000"), 1u) << "only a change is sent";
}

TEST_F(Session, TechnologyBasesTakeOnlyOneOrMinusOne) {
  activateHost();
  // The rows build on each other, starting from 1 and -1, so their order matters. The first two
  // are accepted and leave -1 and 1; the values 0 and 5 and the team number 3 are refused, so the
  // last three rows expect that same pair.
  struct Case {
    int32_t team, value;
    int8_t team1, team2;
  } cases[] = {{2, 1, 1, 1}, {1, -1, -1, 1}, {1, 0, -1, 1}, {2, 5, -1, 1}, {3, 1, -1, 1}};
  for (const Case& c : cases) {
    screen->setTeamTechBase(c.team, c.value);
    EXPECT_EQ(screen->techBase(1), c.team1) << c.team << " " << c.value;
    EXPECT_EQ(screen->techBase(2), c.team2) << c.team << " " << c.value;
  }
}

TEST_F(Session, AMissionIsShownAndCheckedOnEveryMachine) {
  activateHost();
  writeMission("ridge", sessiontest::missionText(sessiontest::fullMultiplayer,
                                                 {"l Team1Points=5000", "l numPoints=3000"}));
  screen->loadMission("ridge");
  EXPECT_TRUE(screen->missionLoaded());
  EXPECT_EQ(screen->mission().missionName, "Iron Ridge");
  EXPECT_EQ(screen->teamPoints(1), 5000);
  // Team 2 has no key of its own in this packet and takes numPoints.
  EXPECT_EQ(screen->teamPoints(2), 3000);
  EXPECT_EQ(net.count("37 ridge"), 1u);
  EXPECT_EQ(screen->lastMessage(), "Checking for game file on all machines...");
  EXPECT_TRUE(screen->checking());
  EXPECT_EQ(screen->nameOf(30)->getStatus(), fileFound) << "the host has its own file";

  screen->fileReport(10, true);
  // A "no" does not end the check early. It runs until each of the other players has answered, so
  // that one message can name everyone without the file.
  screen->fileReport(20, false);
  EXPECT_TRUE(screen->checking()) << "40 has not answered";
  screen->fileReport(40, false);
  EXPECT_FALSE(screen->checking());
  // Each missing player's name is followed by a space, the last one included, so the text ends
  // with one.
  EXPECT_EQ(screen->lastMessage(),
            "The following players don't have the game file: Birch Dogwood ");
  // Message 39 tells the clients to load the mission, so it is held back as long as one of them
  // lacks the packet.
  EXPECT_EQ(net.count("39"), 0u);

  // Loading again starts a new check and forgets the earlier answers, so 20 and 40 can now report
  // the file.
  screen->loadMission("ridge");
  for (uint32_t id : {10u, 20u, 40u})
    screen->fileReport(id, true);
  EXPECT_EQ(net.count("39 ridge"), 1u);
  // A report with no check running changes nothing.
  EXPECT_TRUE(screen->fileReport(10, false));
  EXPECT_FALSE(screen->checking());
}

TEST_F(Session, ALockedMissionFixesTheBasesAndGraysThePoints) {
  activateHost();
  // Moved off its starting value first, so that the lock visibly puts team 1 back to 1. Both bases
  // are sent afterwards, even team 2's, which was -1 all along.
  screen->setTeamTechBase(1, -1);
  writeMission("lock", sessiontest::missionText(sessiontest::fullMultiplayer,
                                                {"l Team1Points=1", "l Team2Points=2"}, true));
  screen->loadMission("lock");
  EXPECT_EQ(screen->techBase(1), 1);
  EXPECT_EQ(screen->techBase(2), -1);
  EXPECT_EQ(net.count("44 1 1"), 1u);
  EXPECT_EQ(net.count("44 2 -1"), 1u);
  for (int32_t i = 0; i < 4; ++i)
    EXPECT_TRUE(screen->pointsSpinner(i)->isGray()) << i;
  // Spinner 0 raises team 1's points. The press is delivered as down and up, two pixels inside the
  // button's corner.
  const auto pressUp = [this] {
    lSpinnerButton* up = screen->pointsSpinner(0);
    fronttest::deliver(up, aEventLeftDown, up->globalX() + 2, up->globalY() + 2);
    fronttest::deliver(up, aEventLeftUp, up->globalX() + 2, up->globalY() + 2);
  };
  pressUp();
  // A gray spinner ignores the press, so the packet's 1 stays.
  EXPECT_EQ(screen->teamPoints(1), 1);

  // The next packet without Lock gives the host its points and bases back.
  writeMission("open", sessiontest::missionText(sessiontest::fullMultiplayer, {"l numPoints=1"}));
  screen->loadMission("open");
  for (int32_t i = 0; i < 4; ++i)
    EXPECT_FALSE(screen->pointsSpinner(i)->isGray()) << i;
  pressUp();
  // One press is one step: the new packet's 1 plus 1000.
  EXPECT_EQ(screen->teamPoints(1), 1001);
}

TEST_F(Session, ThePacketNamesNoFileOutsideTheSaveFolder) {
  activateHost();
  writeMission("ridge", sessiontest::missionText(sessiontest::fullMultiplayer, {}));
  screen->loadMission("../ridge");
  EXPECT_FALSE(screen->missionLoaded());
  EXPECT_EQ(screen->lastMessage(), "Error loading file ../ridge.");
}

// What the host's messages 38-41 may not make the screen do: every row is dropped, counted,
// and leaves the screen as it was.
TEST_F(Session, BadMessagesFromTheHostAreDroppedAndCounted) {
  net.host = false;
  screen->activate(false);
  // This packet has a mission name but no map names and no ResourcePoints block, so the read fails
  // after some of it was understood.
  writeMission("damaged", "VAReza\r\n[Multiplayer]\r\nst LongMissionName=\"x\"\r\nOVTend\r\n");
  writeMission(
      "nomap",
      sessiontest::missionText(
          {"st LongMissionName=\"a\"", "st LongMapName=\"b\"", "st MapFileName=\"..\\\\x\""}, {}));
  struct Row {
    const char* what;
    std::function<bool(SessionScreen&)> message;
    // A pointer to the counter's member lets one loop check rows that count in different places.
    uint64_t SessionDrops::*counter;
  };
  // Slots run from 0 to 2, so slot 3 is the first past the end; it is counted as unknownPlayer
  // although 10 is listed. Player 0 is the mark of an empty slot and must never be seated.
  const Row rows[] = {
      {"41 for a player not listed",
       [](SessionScreen& s) { return s.assignPlayer(99, 1, 0, true); },
       &SessionDrops::unknownPlayer},
      {"41 for no player", [](SessionScreen& s) { return s.assignPlayer(0, 2, 1, true); },
       &SessionDrops::unknownPlayer},
      {"41 past the slots", [](SessionScreen& s) { return s.assignPlayer(10, 1, 3, true); },
       &SessionDrops::unknownPlayer},
      {"38 from a player not listed", [](SessionScreen& s) { return s.fileReport(77, true); },
       &SessionDrops::unknownReport},
  };
  for (const Row& row : rows) {
    // Three rows share one counter, which keeps growing, so each row is measured against the value
    // just before it.
    const uint64_t before = screen->drops().*row.counter;
    EXPECT_FALSE(row.message(*screen)) << row.what;
    EXPECT_EQ(screen->drops().*row.counter, before + 1) << row.what;
    EXPECT_EQ(screen->unassignedCount(), 4) << row.what;
  }
  struct Packet {
    const char* name;
  } packets[] = {{"missing"}, {"damaged"}, {"nomap"}};
  for (const Packet& p : packets) {
    screen->loadMission(p.name);
    EXPECT_FALSE(screen->missionLoaded()) << p.name;
    EXPECT_EQ(screen->lastMessage(), std::string("Error loading file ") + p.name + ".") << p.name;
    // Points still at 0 show that nothing from a packet that failed to load reached the fields.
    EXPECT_EQ(screen->teamPoints(1), 0) << p.name;
  }
}

TEST_F(Session, AClientOpensTheBaseNameInItsOwnSaveFolder) {
  net.host = false;
  screen->activate(false);
  writeMission("ridge", sessiontest::missionText(sessiontest::fullMultiplayer,
                                                 {"l Team1Points=5000", "l Team2Points=6000"}));
  screen->loadMission("ridge");
  EXPECT_TRUE(screen->missionLoaded());
  EXPECT_FALSE(screen->checking()) << "only the host checks";
  // Asking the other machines is the host's part. The client takes the points straight from its
  // own copy of the packet.
  EXPECT_EQ(net.count("37"), 0u);
  EXPECT_EQ(screen->teamPoints(2), 6000);
}

// Coming back from a mission sends 45 in place of 42. The other players show lightCheckedIn until
// the net has them as ready, then lightPresent.
TEST_F(Session, AfterAMissionTheHostWaitsForEveryoneBeforeTheControlsReturn) {
  screen->activate(true);
  EXPECT_FALSE(screen->controlsAreOn());
  EXPECT_EQ(net.count("45"), 1u);
  EXPECT_EQ(net.count("42"), 0u);
  EXPECT_EQ(screen->lights()->status(30), lightPresent) << "this machine is back";
  EXPECT_EQ(screen->lights()->status(10), lightCheckedIn);
  net.ready.insert({10, 20});
  // The call looks at the ready players again, updates their lights and returns -1 while someone
  // is still out. It returns 0 once 40 is in, and that call also turns the controls on.
  EXPECT_EQ(screen->someoneCheckedIn(), -1);
  EXPECT_EQ(screen->lights()->status(20), lightPresent);
  EXPECT_FALSE(screen->controlsAreOn());
  net.ready.insert(40);
  EXPECT_EQ(screen->someoneCheckedIn(), 0);
  EXPECT_TRUE(screen->controlsAreOn());
}

TEST_F(Session, TheScreenMatchesItsGolden) {
  activateHost();
  drag(10, team1X, slot0Y);
  drag(40, team2X, slot1Y);
  // The picture must exist before loadMission, which sets the map by the packet's map file name,
  // "ridge". A fill of 33 makes it easy to find in the pixels.
  writeArt("ridge.log.tga", fronttest::tgaFilled(64, 64, 33));
  writeMission("ridge", sessiontest::missionText(sessiontest::fullMultiplayer,
                                                 {"l Team1Points=5000", "l Team2Points=7000"}));
  screen->loadMission("ridge");
  screen->draw();
  screenWindow->display();
  ASSERT_EQ(pixels.size(), size_t(640 * 480));
  // The golden holds the frame for exactly this setup; a change to the drags, the points or the
  // art above changes the picture too.
  EXPECT_TRUE(testsupport::matchesGoldenText("frontend/golden", "session_screen",
                                             testsupport::sampledFrameText(pixels)));
  // The switch buttons stand at the top left, the session's above the exit.
  EXPECT_EQ(pixels[size_t(20 * 640 + 100)], 90);
  EXPECT_EQ(pixels[size_t(40 * 640 + 100)], 90);
  // The map square holds the map picture; without one it is empty.
  EXPECT_EQ(screen->backgroundArt()->bits()[100 * 640 + 300], 33);
  // The art is read directly, not the window, so no new draw is needed to see the square go from
  // 33 to its empty 16.
  screen->setMap("nomap");
  EXPECT_EQ(screen->backgroundArt()->bits()[100 * 640 + 300], 16);
}

} // namespace
