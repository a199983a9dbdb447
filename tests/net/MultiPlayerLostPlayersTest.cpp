// Losing players, the session and the server: the end flag for the last player, the dialogs,
// the session lost during the start delay, and the units a new server takes over.

#include <gtest/gtest.h>

#include "MultiPlayerPeers.h"
#include "net/SessionManager.h"

namespace {

// Calls the handlers for a lost session, a leaving player and a change of server directly on
// in-process peers, then reads the outcome from the objects' flags and from the calls their
// recording games logged. Tests set the mission, planning or lobby state by hand, so no handshake
// or real disconnect has to be played through. A loss during the start delay is counted and left
// pending until startDelayEnded acts on it. Each test, and each row of a looped one, builds its
// own peers so that counters and logs start empty.
TEST(MultiPlayerLostPlayers, SessionLostDuringTheStartDelayIsCountedAndActsWhenItEnds) {
  MultiPlayerPeers peers;
  ASSERT_TRUE(peers.start(2));
  peers.formGroups();
  MultiPlayer& client = *peers.players[1];
  RecordingGame& game = peers.game(1);
  game.scenario = true;
  game.startDelay = true;
  client.scenarioStarted = true;

  client.sessionLost();
  EXPECT_EQ(client.badSessionCounter, 1);
  EXPECT_TRUE(client.sessionLostPending);
  // Ending the scenario has to wait: until the delay is over, the loss shows only in the counter
  // and the pending flag.
  EXPECT_EQ(game.countOf("endScenario"), 0u);

  game.startDelay = false;
  client.startDelayEnded();
  EXPECT_FALSE(client.sessionLostPending);
  EXPECT_FALSE(client.scenarioStarted);
  EXPECT_EQ(game.countOf("endScenario"), 1u);
  EXPECT_EQ(game.countOf("showLostConnectionDialog"), 1u);
  // A second end of the delay does nothing more.
  client.startDelayEnded();
  EXPECT_EQ(game.countOf("endScenario"), 1u);
}

TEST(MultiPlayerLostPlayers, TheEleventhLossInTheStartDelayEndsTheProgram) {
  MultiPlayerPeers peers;
  ASSERT_TRUE(peers.start(1));
  MultiPlayer& host = peers.host();
  RecordingGame& game = peers.game(0);
  game.scenario = true;
  game.startDelay = true;
  // These losses use up the whole allowance. A counter equal to mpMaxBadSessions is still
  // tolerated; only the next loss, which takes it above the limit, ends the program.
  for (int i = 0; i < mpMaxBadSessions; ++i) {
    host.sessionLost();
  }
  EXPECT_EQ(game.countOf("endProgram"), 0u);
  host.sessionLost();
  EXPECT_EQ(host.badSessionCounter, mpMaxBadSessions + 1);
  EXPECT_EQ(game.countOf("endProgram"), 1u);
}

TEST(MultiPlayerLostPlayers, LossOutsideAMissionReturnsToTheMainScreen) {
  MultiPlayerPeers peers;
  ASSERT_TRUE(peers.start(2));
  peers.formGroups();
  MultiPlayer& client = *peers.players[1];
  RecordingGame& game = peers.game(1);
  // Planning is under way but no scenario exists, so the loss has to tear down logistics and
  // return to the main screen instead of ending a mission.
  client.planningStarted = true;
  client.sessionLost();
  EXPECT_FALSE(client.planningStarted);
  EXPECT_EQ(game.countOf("destroyMultiplayerLogistics"), 1u);
  EXPECT_EQ(game.countOf("showMainScreen"), 1u);
  EXPECT_EQ(game.countOf("showLostConnectionDialog"), 1u);
  EXPECT_EQ(game.countOf("endScenario"), 0u);
  // LastConnectionType is a global rather than a member of the client, and it still names TCP
  // after the loss.
  EXPECT_EQ(LastConnectionType, kzConnectionTCP);

  // In a lobby game the dialog's OK ends the program.
  client.lobbyGame = true;
  client.lostConnectionDialogExit();
  EXPECT_EQ(game.countOf("endProgram"), 1u);
}

TEST(MultiPlayerLostPlayers, TheLocalPlayerRemovedWhileRunningEndsTheMissionAndLeaves) {
  MultiPlayerPeers peers;
  ASSERT_TRUE(peers.start(2));
  peers.formGroups();
  MultiPlayer& client = *peers.players[1];
  RecordingGame& game = peers.game(1);
  // game.scenario stays false here, so it is scenarioStarted that makes this count as a running
  // mission. That is why endScenario is expected and the main screen is not.
  client.scenarioStarted = true;
  client.handleLocalPlayerRemoved();
  EXPECT_FALSE(client.scenarioStarted);
  EXPECT_EQ(client.sessionManager()->currentSession(), nullptr);
  EXPECT_EQ(game.countOf("endScenario"), 1u);
  EXPECT_EQ(game.countOf("showMainScreen"), 0u);
  EXPECT_EQ(game.countOf("showLostConnectionDialog"), 1u);
}

TEST(MultiPlayerLostPlayers, TheSecondLastPlayerLeavingEndsTheMission) {
  struct Row {
    bool lobby;
    int32_t lanPlayers;
    bool ends;
  };
  // With two LAN players a leave strands the last one and the mission ends; with three, two remain
  // and it goes on. The lobby row expects the end as well.
  for (const Row row : {Row{false, 2, true}, Row{false, 3, false}, Row{true, 2, true}}) {
    MultiPlayerPeers peers;
    ASSERT_TRUE(peers.start(2));
    peers.formGroups();
    MultiPlayer& host = peers.host();
    host.lobbyGame = row.lobby;
    // This overrides the real count: the session holds two machines in every row, so the row with
    // 3 shows that a game without a lobby goes by numLANPlayers and not by the session's list.
    host.numLANPlayers = row.lanPlayers;
    host.scenarioStarted = true;
    // The leaving player is still listed while its leave is handled.
    host.playerLeftGame(peers.players[1]->localId());
    EXPECT_EQ(peers.game(0).countOf("setMissionEndFlag"), row.ends ? 1u : 0u) << row.lobby;
  }
}

TEST(MultiPlayerLostPlayers, ALeaveOnTheSessionScreenShowsTheDialog) {
  for (const bool lobby : {false, true}) {
    MultiPlayerPeers peers;
    ASSERT_TRUE(peers.start(3));
    peers.formGroups();
    MultiPlayer& host = peers.host();
    RecordingGame& game = peers.game(0);
    host.lobbyGame = lobby;
    host.numLANPlayers = 3;
    game.sessionOrLoadScreen = true;
    host.playerLeftGame(peers.players[2]->localId());
    // countOf matches by prefix, so the text spells out the whole recorded line: the name start
    // gave to instance 2, then the lobby flag as 1 or 0.
    EXPECT_EQ(game.countOf(std::string("showPlayerLeftDialog Player 2 ") + (lobby ? "1" : "0")),
              1u);
    // No mission has started and two of the three players remain, so the leave must not raise the
    // end flag.
    EXPECT_EQ(game.countOf("setMissionEndFlag"), 0u);
  }
}

TEST(MultiPlayerLostPlayers, ALeaveInPlanningTellsLogisticsWhetherATeammateLeft) {
  MultiPlayerPeers peers;
  ASSERT_TRUE(peers.start(4));
  peers.formGroups();
  MultiPlayer& host = peers.host();
  RecordingGame& game = peers.game(0);
  game.logistics = true;
  host.planningStarted = true;
  // Player 2 is on the host's side (even numbers), player 1 on the other.
  for (const int index : {1, 2}) {
    const uint32_t id = peers.players[static_cast<size_t>(index)]->localId();
    const int32_t number = host.playerNumberOf(id);
    // The membership is fed in by hand so that the host knows the side before the leave: index 2
    // joins homeGroup and must be reported as a teammate (1), index 1 joins enemyGroup and must
    // not (0).
    host.handleSysAddPlayerToGroup(index % 2 == 0 ? host.homeGroup : host.enemyGroup, id);
    // teamPairs is indexed by player number, not by player id or by position in peers.
    EXPECT_EQ(host.teamPairs[static_cast<size_t>(number)].first, id);
    host.playerLeftGame(id);
    EXPECT_EQ(game.countOf("lostPlayerInPlanning " + std::to_string(id) + " " +
                           (index % 2 == 0 ? "1" : "0")),
              1u);
  }
}

TEST(MultiPlayerLostPlayers, OnlyAMachineThatBecomesServerTakesTheUnits) {
  struct Row {
    bool wasServer;
    bool started;
    size_t taken;
  };
  // Units are taken only when the machine was not the server before and a mission is running. The
  // second row fails the first condition, the third row the second.
  for (const Row row : {Row{false, true, 3}, Row{true, true, 0}, Row{false, false, 0}}) {
    MultiPlayerPeers peers;
    ASSERT_TRUE(peers.start(1));
    MultiPlayer& host = peers.host();
    RecordingGame& game = peers.game(0);
    for (int32_t i = 0; i < 3; ++i) {
      ASSERT_EQ(host.addToMoverRoster(fakeMover(i)), 0);
    }
    // The fake logs the request before it answers -1, so a refusing unit still counts among the
    // three calls recorded.
    game.refuseControl.insert(fakeMover(1));
    host.server = row.wasServer;
    host.scenarioStarted = row.started;
    // Filling a slot beforehand makes it visible whether setServer cleared the table.
    host.checkInTable[0] = host.localId();
    host.setServer(host.localId());
    EXPECT_TRUE(host.server);
    EXPECT_EQ(game.countOf("takeUnderComputerControl"), row.taken);
    // The refusing unit is skipped and counted; the others still go.
    EXPECT_EQ(host.refusedComputerControl, row.taken != 0 ? 1u : 0u);
    // A machine that newly becomes server starts with an empty check-in table, even when no
    // mission has started (third row). One that already was server keeps its entries.
    EXPECT_EQ(host.checkInTable[0], row.wasServer ? host.localId() : 0u);
  }
}

TEST(MultiPlayerLostPlayers, AMachineTheSessionDoesNotNameIsNoServer) {
  MultiPlayerPeers peers;
  ASSERT_TRUE(peers.start(2));
  peers.formGroups();
  MultiPlayer& client = *peers.players[1];
  // The flag is forced on first, so the test proves that setServer withdraws the role when the id
  // belongs to another machine, and does not merely leave it unset.
  client.server = true;
  client.setServer(peers.host().localId());
  EXPECT_FALSE(client.server);
  EXPECT_EQ(client.serverId, peers.host().localId());
}

// Every machine counts the players of a game no lobby launched: one that joined late counts
// those that were there before it, so the last player's end flag comes at the right leave.
TEST(MultiPlayerLostPlayers, EveryMachineCountsEveryPlayerHoweverLateItJoined) {
  for (const int count : {2, 4, 6}) {
    SCOPED_TRACE(count);
    MultiPlayerPeers peers;
    ASSERT_TRUE(peers.start(count));
    peers.formGroups();
    for (size_t i = 0; i < peers.players.size(); ++i) {
      // With six machines, the first sees five arrive after it and the last finds five already
      // there; both must reach 6, themselves included.
      EXPECT_EQ(peers.players[i]->numLANPlayers, count) << "peer " << i;
    }
  }
}

} // namespace
