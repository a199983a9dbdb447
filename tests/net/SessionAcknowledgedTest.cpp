// allAcknowledged: a machine that leaves once it holds loses nothing it meant to deliver, so
// messages held back (by a full window, or until the player numbers are known) count as
// outstanding as much as those sent and not yet acknowledged.

#include <gtest/gtest.h>

#include "NetTestPeers.h"

namespace {

void countTestMessage(KzDPMessage* message, uintptr_t user) {
  if (message->type() == kzNetworkTestType) {
    ++*reinterpret_cast<uint32_t*>(user);
  }
}

void sendGuaranteed(SessionManager& from, uint32_t to) {
  uint8_t message[16] = {};
  kzSetHeader(message, kzNetworkTestType | kzGuaranteed);
  from.SendMessageToPlayerGuaranteed(to, message, sizeof message, 1);
}

TEST(SessionAcknowledged, HeldMessagesCountUntilTheReceiverHasEveryOne) {
  NetTestPeers net;
  ASSERT_TRUE(net.startSession(2));
  SessionManager& sender = *net.peers[0];
  SessionManager& receiver = *net.peers[1];
  ASSERT_TRUE(sender.allAcknowledged());
  uint32_t received = 0;
  receiver.SetApplicationCallback(countTestMessage, reinterpret_cast<uintptr_t>(&received));

  // Past the window of 128: the rest wait on the sender, unsent.
  constexpr uint32_t messages = 300;
  for (uint32_t n = 0; n < messages; ++n) {
    sendGuaranteed(sender, receiver.localId());
  }
  KzDPPlayer* record = sender.GetPlayer(receiver.localId());
  ASSERT_NE(record, nullptr);
  EXPECT_GT(record->held.Size(), 0);
  EXPECT_FALSE(sender.allAcknowledged());

  // Loss makes the window drain unevenly; at no point may the answer run ahead of delivery.
  net.network.setLoss(20);
  bool done = false;
  for (int pass = 0; pass < 3000 && !done; ++pass) {
    net.pass(20);
    done = sender.allAcknowledged();
    ASSERT_EQ(done, record->verifyList.Size() + record->held.Size() == 0) << "pass " << pass;
  }
  EXPECT_TRUE(done);
  EXPECT_EQ(received, messages);
}

TEST(SessionAcknowledged, SendsWaitingForThePlayerNumbersCount) {
  NetTestPeers net;
  ASSERT_TRUE(net.startSession(1));
  SessionManager& host = *net.peers[0];
  SessionManager& joiner = net.add();
  // Joined, but the host's table of numbers not yet read: sends queue up.
  ASSERT_EQ(net.joinOne(joiner, "Late"), netOk);
  ASSERT_FALSE(joiner.numbersAssigned());
  uint8_t message[16] = {};
  kzSetHeader(message, kzNetworkTestType | kzGuaranteed);
  ASSERT_EQ(joiner.SendMessageToServerGuaranteed(message, sizeof message), netOk);
  ASSERT_EQ(joiner.SendMessageToGroupGuaranteed(0, message, sizeof message), netOk);
  EXPECT_FALSE(joiner.allAcknowledged());

  uint32_t received = 0;
  host.SetApplicationCallback(countTestMessage, reinterpret_cast<uintptr_t>(&received));
  for (int pass = 0; pass < 200 && !joiner.allAcknowledged(); ++pass) {
    net.pass();
  }
  EXPECT_TRUE(joiner.numbersAssigned());
  EXPECT_TRUE(joiner.allAcknowledged());
  EXPECT_EQ(received, 2u);
}

// A player removed from the game is resent nothing but its removal: nothing is owed to it.
TEST(SessionAcknowledged, ARemovedPlayerIsNotWaitedFor) {
  NetTestPeers net;
  ASSERT_TRUE(net.startSession(3));
  SessionManager& host = *net.peers[0];
  net.network.setCut(net.peers[2]->network()->localAddress(), true);
  sendGuaranteed(host, net.peers[1]->localId());
  KzDPPlayer* removed = host.GetPlayer(net.peers[2]->localId());
  ASSERT_EQ(host.RemovePlayerFromGame(removed), 0);
  EXPECT_FALSE(host.allAcknowledged());
  net.run(200);
  EXPECT_GT(removed->verifyList.Size(), 0);
  EXPECT_TRUE(host.allAcknowledged());
}

} // namespace
