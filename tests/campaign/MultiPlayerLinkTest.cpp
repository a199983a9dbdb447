// The mission hooks' multiplayer entries answer from MPlayer, and the commanders keep the
// players the start message gave them.

#include <gtest/gtest.h>

#include <string>

#include "app/Subsystems.h"
#include "campaign/GameHookTables.h"
#include "campaign/MultiPlayerLink.h"
#include "core/VarEzaFile.h"
#include "mission/MissionHooks.h"
#include "net/MultiPlayer.h"
#include "qel/QelFacets.h"
#include "support/SampleData.h"
#include "units/BattleVorn.h"
#include "world/TacticalOrder.h"
#include "world/WorldState.h"

namespace {

// Checks that the hook tables of three layers answer from the global MPlayer, and give neutral
// answers while it is null. SetUp swaps in the multiplayer hooks but leaves MPlayer alone, so each
// test starts without a game and points MPlayer at a player of its own when it needs one. The hook
// tables, MPlayer and the link's commander names are shared by the whole process, so TearDown puts
// all of them back.
class MultiPlayerLinkTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Must come before the install, or the restore would bring back the multiplayer entries.
    hooks_.save();
    installMultiplayerHooks();
    multiPlayerLink().clearCommanderPlayers();
  }
  void TearDown() override {
    // The player a test pointed at was a local of its body and is gone by now.
    MPlayer = nullptr;
    multiPlayerLink().clearCommanderPlayers();
    hooks_.restore();
  }

private:
  testsupport::GameHookTables hooks_;
};

TEST_F(MultiPlayerLinkTest, WithoutMPlayerThereIsNoMultiplayerGame) {
  EXPECT_FALSE(missionHooks.multiplayer());
  EXPECT_FALSE(missionHooks.sessionExists());
  EXPECT_FALSE(missionHooks.isServer());
  EXPECT_FALSE(missionHooks.gameStarted());
  EXPECT_EQ(missionHooks.localCheckInId(), -1);
  EXPECT_EQ(missionHooks.homeTeamIndex(), 0);
  EXPECT_EQ(missionHooks.playerName(0), nullptr);
  EXPECT_FALSE(missionHooks.setupLobbyGame());
  // Nothing to compare for calls without a result: the test needs them to return with MPlayer
  // null.
  missionHooks.receive();
  missionHooks.leaveSession();
  missionHooks.sendEndScenario(1);
  // The client's orders go nowhere.
  TacticalOrder order;
  order.init(playerOrigin, stopOrder, 1);
  const int32_t ids[1] = {1};
  missionHooks.sendPlayerOrder(0, order, 0, 1, ids, 0, nullptr);
  missionHooks.sendPlayerMoverGroup(0, 0, nullptr, 0);
  missionHooks.sendPlayerArtillery(0, 0, vector_3d(), 10);
}

TEST_F(MultiPlayerLinkTest, TheHooksAnswerFromMPlayer) {
  MultiPlayer player(multiPlayerLink());
  player.init();
  MPlayer = &player;
  EXPECT_TRUE(missionHooks.multiplayer());
  // A player alone is not a session, so these two answers differ.
  EXPECT_FALSE(missionHooks.sessionExists());
  player.server = true;
  player.scenarioStarted = true;
  player.homeTeam = 1;
  EXPECT_TRUE(missionHooks.isServer());
  EXPECT_TRUE(missionHooks.gameStarted());
  EXPECT_EQ(missionHooks.homeTeamIndex(), 1);
  // No session: no number, and no lobby can be set up.
  EXPECT_EQ(missionHooks.localCheckInId(), -1);
  EXPECT_FALSE(missionHooks.setupLobbyGame());
}

TEST_F(MultiPlayerLinkTest, CommandersKeepTheirPlayersNamesCut) {
  MultiPlayer player(multiPlayerLink());
  MPlayer = &player;
  MultiPlayerLink& link = multiPlayerLink();
  // 300 characters go in and 255 come back; numbers 6 and -1 are refused.
  link.setCommanderPlayer(2, 77, std::string(300, 'n').c_str());
  link.setCommanderPlayer(6, 78, "outside");
  link.setCommanderPlayer(-1, 79, "outside");
  ASSERT_NE(missionHooks.playerName(2), nullptr);
  EXPECT_EQ(std::string(missionHooks.playerName(2)), std::string(255, 'n'));
  EXPECT_EQ(link.commanderPlayerId(2), 77u);
  // -1 and 6 were refused and 0 and 3 were never set, so no name landed in another slot.
  for (const int32_t number : {-1, 0, 3, 6}) {
    EXPECT_EQ(missionHooks.playerName(number), nullptr) << number;
  }
}

TEST_F(MultiPlayerLinkTest, TheLowerLayersSeeTheGameOnlyWhileMPlayerExists) {
  EXPECT_EQ(worldHooks.multiplayer(), 0);
  EXPECT_EQ(worldHooks.moverRosterCount(), 0);
  EXPECT_EQ(worldHooks.moverRosterEntry(0), nullptr);
  EXPECT_FALSE(qelMultiplayer().isGame());
  EXPECT_FALSE(subsystemHooks.createLobbyMultiplayer());
  MultiPlayer player(multiPlayerLink());
  MPlayer = &player;
  player.server = true;
  EXPECT_EQ(worldHooks.multiplayer(), 1);
  EXPECT_EQ(worldHooks.isServer(), 1);
  EXPECT_TRUE(qelMultiplayer().isServer());
  // Indexes outside the rosters answer no unit.
  for (const auto& [player, index] : {std::pair{-1, 0}, {6, 0}, {0, -1}, {0, 12}})
    EXPECT_EQ(worldHooks.playerMover(player, index), nullptr) << player << " " << index;
  EXPECT_EQ(worldHooks.moverRosterEntry(24), nullptr);
}

TEST_F(MultiPlayerLinkTest, TheGameSystemsMultiplayerBlockGivesTheWarpFactor) {
  const auto missions = testsupport::sampleDataFolder() / "data" / "missions";
  struct Row {
    const char* file;
    bool read;
  };
  for (const Row& row : {Row{"gamesys.ovt", true}, Row{"sample.ovt", false}}) {
    SCOPED_TRACE(row.file);
    VarEzaFile file;
    ASSERT_EQ(file.open((missions / row.file).string().c_str()), 0);
    // A marker unlike the 50 in gamesys.ovt: if it is still 7 after the call, the file without the
    // block changed nothing.
    WarpFactor = 7.0f;
    EXPECT_EQ(missionHooks.loadMultiplayerGameSystem(&file) == 0, row.read);
    EXPECT_EQ(WarpFactor, row.read ? 50.0f : 7.0f);
  }
  EXPECT_NE(loadMultiplayerGameSystem(nullptr), 0);
  // The last row leaves the global at 7, which later tests would otherwise see.
  WarpFactor = 50.0f;
}

} // namespace
