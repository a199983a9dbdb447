// The chat input and the name labels reach the session through frontEndNet: with a game, a
// line typed on one machine arrives on the other and names come from the session; without one,
// nothing is sent and no name is known.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/FrontEndNet.h"
#include "net/MultiPlayerPeers.h"

namespace {

class MultiPlayerFrontEndTest : public ::testing::Test {
protected:
  void SetUp() override {
    savedNet = frontEndNet;
    savedPlayer = MPlayer;
    installMultiPlayerFrontEnd();
  }
  void TearDown() override {
    frontEndNet = savedNet;
    MPlayer = savedPlayer;
  }
  FrontEndNet* savedNet = nullptr;
  MultiPlayer* savedPlayer = nullptr;
};

TEST_F(MultiPlayerFrontEndTest, ChatAndNamesGoThroughTheSessionWhileAGameExists) {
  MultiPlayerPeers peers;
  ASSERT_TRUE(peers.start(2));
  peers.formGroups();
  MultiPlayer& host = peers.host();
  MultiPlayer& other = *peers.players[1];
  std::vector<std::string> heard;
  other.setChatHandler(
      [&heard](uint32_t, const ChatMessage& message) { heard.push_back(message.text); });

  MPlayer = &host;
  EXPECT_EQ(frontEndNet->localPlayerId(), static_cast<int32_t>(host.localId()));
  ASSERT_NE(frontEndNet->playerName(static_cast<int32_t>(other.localId())), nullptr);
  EXPECT_STREQ(frontEndNet->playerName(static_cast<int32_t>(other.localId())), "Player 1");
  EXPECT_EQ(frontEndNet->playerName(0x7fff0000), nullptr);

  frontEndNet->sendChat("hello all", false, 3);
  peers.run(300);
  EXPECT_EQ(heard, std::vector<std::string>{"hello all"});
}

// The connect screens' calls over two machines on the loopback network: one hosts, the other
// finds the session by broadcast, sees its size and joins it; both then list both players.
TEST_F(MultiPlayerFrontEndTest, ASessionHostedThroughTheFrontEndIsFoundAndJoinedByAnother) {
  MultiPlayerPeers peers;
  MultiPlayer& host = peers.add();
  MultiPlayer& other = peers.add();
  MPlayer = &host;
  EXPECT_TRUE(frontEndNet->gameExists());
  EXPECT_EQ(frontEndNet->connections(), connectionTcp);
  ASSERT_EQ(frontEndNet->connectTCP(), 0);
  ASSERT_EQ(frontEndNet->hostSession("Front game", "Hoster", 3), 0);
  EXPECT_TRUE(frontEndNet->inSession());
  EXPECT_TRUE(frontEndNet->isHost());

  MPlayer = &other;
  EXPECT_FALSE(frontEndNet->inSession());
  ASSERT_EQ(frontEndNet->connectTCP(), 0);
  SessionManager& manager = *other.sessionManager();
  manager.network()->setIdleHook([&peers, &manager] {
    for (auto& peer : peers.net.peers)
      if (peer.get() != &manager)
        peer->ProcessMessages();
  });
  std::vector<FrontEndNet::SessionSummary> found;
  for (int i = 0; i < 20 && found.empty(); ++i) {
    found = frontEndNet->listSessions();
    peers.pass();
  }
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, "Front game");
  EXPECT_EQ(found[0].maxPlayers, 3);
  EXPECT_EQ(found[0].players, 1);
  FrontEndNet::SessionSummary again;
  EXPECT_TRUE(frontEndNet->findSession(found[0].id, again));
  EXPECT_FALSE(frontEndNet->findSession(found[0].id + 1, again));
  ASSERT_EQ(frontEndNet->joinSession(found[0].id, "Joiner"), 0);
  EXPECT_FALSE(frontEndNet->isHost());
  peers.run(500);

  for (MultiPlayer* machine : {&host, &other}) {
    MPlayer = machine;
    std::vector<std::string> names;
    for (const FrontEndNet::SessionPlayer& player : frontEndNet->currentPlayers())
      names.push_back(player.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Hoster", "Joiner"}));
  }
  MPlayer = &other;
  frontEndNet->leaveSession();
  EXPECT_FALSE(frontEndNet->inSession());
}

// The connect screen's first visit makes the game's multiplayer object over a session layer
// of its own; later visits keep it.
TEST_F(MultiPlayerFrontEndTest, TheConnectScreenMakesTheGameOnceOverItsOwnSessionLayer) {
  MPlayer = nullptr;
  ASSERT_EQ(frontEndNet->createGame(), 0);
  ASSERT_NE(MPlayer, nullptr);
  MultiPlayer* made = MPlayer;
  EXPECT_NE(made->sessionManager(), nullptr);
  EXPECT_TRUE(frontEndNet->gameExists());
  EXPECT_EQ(frontEndNet->connections(), connectionTcp);
  EXPECT_FALSE(frontEndNet->inSession());
  EXPECT_EQ(frontEndNet->createGame(), 0);
  EXPECT_EQ(MPlayer, made);
  delete made;
  MPlayer = nullptr;
}

TEST_F(MultiPlayerFrontEndTest, WithoutAGameNothingIsSentAndNoNameIsKnown) {
  MPlayer = nullptr;
  frontEndNet->sendChat("nobody hears", false, 1);
  EXPECT_EQ(frontEndNet->playerName(1), nullptr);
  EXPECT_EQ(frontEndNet->localPlayerId(), 0);
  EXPECT_FALSE(frontEndNet->gameExists());
  EXPECT_EQ(frontEndNet->connections(), 0);
  EXPECT_TRUE(frontEndNet->listSessions().empty());
  EXPECT_NE(frontEndNet->hostSession("game", "player", 2), 0);
  EXPECT_NE(frontEndNet->joinSession(1, "player"), 0);
  EXPECT_TRUE(frontEndNet->currentPlayers().empty());
  EXPECT_FALSE(frontEndNet->inSession());
}

} // namespace
