// The session screen on the host of a real session (several multiplayer objects over the fake
// network in one process): every machine sees the teams, the points, the technology bases, the
// mission checked with each of them, and the start.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SessionFixture.h"
#include "campaign/MultiPlayerLink.h"
#include "net/MultiPlayerPeers.h"

namespace {

class SessionPeers : public sessiontest::SessionFixture {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
    savedPlayer = MPlayer;
    ASSERT_TRUE(peers.start(3));
    peers.formGroups();
    for (size_t i = 0; i < peers.players.size(); ++i) {
      RecordingGame& game = peers.game(i);
      game.logistics = true;
      game.saveFolder = savePath;
      for (int32_t team = 1; team <= 2; ++team)
        for (int32_t slot = 0; slot < 3; ++slot)
          game.screenSlots.insert({team, slot});
    }
    MPlayer = &peers.host();
    installMultiPlayerFrontEnd();
  }
  void TearDown() override {
    MPlayer = savedPlayer;
    SessionFixture::TearDown();
  }

  // What every client's game heard with this prefix.
  bool allClientsHeard(const std::string& line) {
    for (size_t i = 1; i < peers.players.size(); ++i)
      if (peers.game(i).countOf(line) != 1)
        return false;
    return true;
  }
  // The host's game passes the file reports it received to the screen.
  void relayReports() {
    for (const std::string& line : peers.game(0).calls) {
      unsigned id = 0;
      int has = 0;
      if (std::sscanf(line.c_str(), "fileReport %u %d", &id, &has) == 2)
        screen->fileReport(id, has != 0);
    }
  }
  uint32_t id(size_t i) { return peers.players[i]->localId(); }

  MultiPlayerPeers peers;
  MultiPlayer* savedPlayer = nullptr;
};

TEST_F(SessionPeers, EveryMachineFollowsTheHostFromTeamsToTheStart) {
  screen->activate(false);
  ASSERT_EQ(screen->playerCount(), 3);
  peers.run(200);
  EXPECT_TRUE(allClientsHeard("showSessionScreen"));
  EXPECT_STREQ(screen->nameOf(id(0))->playerName(), "Host");

  // Host and player 2 on team 1, player 1 on team 2.
  drag(id(0), 250, 308);
  drag(id(2), 250, 330);
  drag(id(1), 444, 308);
  peers.run(200);
  EXPECT_TRUE(allClientsHeard("assignPlayer " + std::to_string(id(0)) + " 1 0"));
  EXPECT_TRUE(allClientsHeard("assignPlayer " + std::to_string(id(2)) + " 1 1"));
  EXPECT_TRUE(allClientsHeard("assignPlayer " + std::to_string(id(1)) + " 2 0"));
  EXPECT_EQ(peers.host().homeGroup, peers.host().aurelPactGroup);

  screen->setTeamPoints(2, 6000);
  advance(sessionTimerMs + 1);
  peers.run(200);
  EXPECT_TRUE(allClientsHeard("setTeamResourcePoints 2 6000"));

  // A locked mission: the bases are fixed for everyone; the check asks each client.
  writeMission("ridge",
               sessiontest::missionText(sessiontest::fullMultiplayer, {"l numPoints=9000"}, true));
  screen->loadMission("ridge");
  peers.run(300);
  EXPECT_TRUE(allClientsHeard("setTeamTechBase 1 1"));
  EXPECT_TRUE(allClientsHeard("setTeamTechBase 2 -1"));
  EXPECT_EQ(peers.game(0).countOf("fileReport"), 2u);
  relayReports();
  // The packet's points go out with the screen's next look at the fields.
  advance(sessionTimerMs + 1);
  peers.run(200);
  EXPECT_TRUE(allClientsHeard("loadMission ridge"));
  EXPECT_TRUE(allClientsHeard("setTeamResourcePoints 1 9000"));
  EXPECT_TRUE(allClientsHeard("setTeamResourcePoints 2 9000"));
  ASSERT_TRUE(screen->beginActive());

  static std::string started;
  sessionStartHook = [](const char* packet) { started = packet; };
  screen->startMission();
  sessionStartHook = nullptr;
  peers.run(200);
  EXPECT_EQ(started, "ridge");
  EXPECT_TRUE(allClientsHeard("startFromSessionScreen ridge"));
}

TEST_F(SessionPeers, AClientWithoutThePacketIsNamedAndTheCheckEnds) {
  screen->activate(false);
  // Player 2's save folder lacks the packet.
  peers.game(2).saveFolder = savePath + "elsewhere/";
  writeMission("ridge", sessiontest::missionText(sessiontest::fullMultiplayer, {}));
  screen->loadMission("ridge");
  peers.run(300);
  relayReports();
  EXPECT_FALSE(screen->checking());
  EXPECT_EQ(screen->lastMessage(), "The following players don't have the game file: Player 2 ");
  peers.run(200);
  EXPECT_EQ(peers.game(1).countOf("loadMission"), 0u);
}

// The game's session entries reach the screen through the hooks the front end installs.
TEST_F(SessionPeers, TheGameLinkPassesTheHostsMessagesToTheScreen) {
  installSessionScreenHooks();
  screen->activate(false);
  MultiPlayerLink& link = multiPlayerLink();
  link.assignPlayer(id(1), 2, 2);
  EXPECT_EQ(screen->teamSlot(2, 2), id(1));
  // Back to the column: the player leaves its team and the column grows again.
  link.assignPlayer(id(1), 0, 0);
  EXPECT_EQ(screen->teamOf(id(1)), 0);
  EXPECT_EQ(screen->unassignedCount(), 3);
  link.setTeamResourcePoints(1, 1234);
  EXPECT_EQ(screen->teamPoints(1), 1234);
  link.setTeamTechBase(1, -1);
  EXPECT_EQ(screen->techBase(1), -1);
  link.setStatusLight(id(2), lightCheckedIn);
  EXPECT_EQ(screen->lights()->status(id(2)), lightCheckedIn);
  EXPECT_TRUE(link.sessionScreenHasSlot(2, 2));
  EXPECT_FALSE(link.sessionScreenHasSlot(2, 3));
  EXPECT_FALSE(link.sessionScreenHasSlot(0, 0));
  link.assignPlayer(999, 1, 0);
  EXPECT_EQ(screen->drops().unknownPlayer, 1u);
  sessionScreenHooks = SessionScreenHooks{};
  sessionStartHook = nullptr;
  sessionEndMultiplayerHook = nullptr;
}

// A player who leaves the session leaves the screen of the host and of a client alike.
TEST_F(SessionPeers, APlayerWhoLeftGoesFromEveryMachinesScreen) {
  for (size_t viewer : {size_t(0), size_t(1)}) {
    SCOPED_TRACE(viewer);
    MultiPlayerPeers local;
    ASSERT_TRUE(local.start(3));
    local.formGroups();
    for (size_t i = 0; i < local.players.size(); ++i)
      local.game(i).saveFolder = savePath;
    MPlayer = local.players[viewer].get();
    installMultiPlayerFrontEnd();
    screen->activate(false);
    ASSERT_EQ(screen->playerCount(), 3);
    const uint32_t leaving = local.players[2]->localId();
    screen->assignPlayer(leaving, 2, 0, true);
    ASSERT_EQ(screen->teamSlot(2, 0), leaving);

    local.players[2]->leaveSession();
    // The peers' clock is the one the screen's timer goes by while they run.
    local.run(sessionTimerMs + 100);
    guiTimerManager->runTimers();
    EXPECT_FALSE(screen->lists(leaving));
    EXPECT_EQ(screen->playerCount(), 2);
    EXPECT_EQ(screen->teamSlot(2, 0), 0u);
    EXPECT_EQ(screen->lights()->numPlayers(), 2);
    EXPECT_TRUE(screen->lastMessage().empty()) << "two players remain";
    MPlayer = &peers.host();
    installMultiPlayerFrontEnd();
  }
}

} // namespace
