// The mission hooks' multiplayer entries answer from MPlayer, and the commanders keep the
// players the start message gave them.

#include <gtest/gtest.h>

#include <string>

#include "campaign/MultiPlayerLink.h"
#include "mission/MissionHooks.h"
#include "net/MultiPlayer.h"

namespace {

class MultiPlayerLinkTest : public ::testing::Test {
protected:
  void SetUp() override {
    saved_ = missionHooks;
    installMultiplayerHooks();
    multiPlayerLink().clearCommanderPlayers();
  }
  void TearDown() override {
    MPlayer = nullptr;
    multiPlayerLink().clearCommanderPlayers();
    missionHooks = saved_;
  }

private:
  MissionHooks saved_;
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
  missionHooks.receive();
  missionHooks.leaveSession();
  missionHooks.sendEndScenario(1);
}

TEST_F(MultiPlayerLinkTest, TheHooksAnswerFromMPlayer) {
  MultiPlayer player(multiPlayerLink());
  player.init();
  MPlayer = &player;
  EXPECT_TRUE(missionHooks.multiplayer());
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
  link.setCommanderPlayer(2, 77, std::string(300, 'n').c_str());
  link.setCommanderPlayer(6, 78, "outside");
  link.setCommanderPlayer(-1, 79, "outside");
  ASSERT_NE(missionHooks.playerName(2), nullptr);
  EXPECT_EQ(std::string(missionHooks.playerName(2)), std::string(255, 'n'));
  EXPECT_EQ(link.commanderPlayerId(2), 77u);
  for (const int32_t number : {-1, 0, 3, 6}) {
    EXPECT_EQ(missionHooks.playerName(number), nullptr) << number;
  }
}

} // namespace
