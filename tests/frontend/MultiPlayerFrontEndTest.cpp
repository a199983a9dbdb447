// The chat input and the name labels reach the session through frontEndNet: with a game, a
// line typed on one machine arrives on the other and names come from the session; without one,
// nothing is sent and no name is known.

#include <gtest/gtest.h>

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

TEST_F(MultiPlayerFrontEndTest, WithoutAGameNothingIsSentAndNoNameIsKnown) {
  MPlayer = nullptr;
  frontEndNet->sendChat("nobody hears", false, 1);
  EXPECT_EQ(frontEndNet->playerName(1), nullptr);
  EXPECT_EQ(frontEndNet->localPlayerId(), 0);
}

} // namespace
