// Guaranteed messages arrive exactly once and in their sender's order, to players and to
// groups, through loss, duplication and reordering.

#include <gtest/gtest.h>

#include <map>

#include "NetTestPeers.h"

namespace {

// One per receiving peer, filled by the callback. Looking up a sender that was never heard creates
// an empty stream, so a silent sender shows up as a failed comparison and not as an error.
struct Received {
  // Sender id -> the numbers of its test messages, in the order they arrived.
  std::map<uint32_t, std::vector<uint32_t>> streams;
};

// The user value is the address of the peer's Received, passed through the session layer as an
// integer. Checking type and size keeps other session traffic out of the streams and makes the
// read at offset 8 stay inside the message.
void recordTestMessage(KzDPMessage* message, uintptr_t user) {
  if (message->type() == kzNetworkTestType && message->size == 16) {
    reinterpret_cast<Received*>(user)->streams[message->sender].push_back(
        readLE32(message->data + 8));
  }
}

// The number sits behind the 8-byte guaranteed header, where recordTestMessage reads it. Bytes 2
// to 7 stay zero here, since the send counts belong to the session layer.
void sendTestMessage(SessionManager& peer, uint32_t to, uint32_t number, bool group) {
  uint8_t message[16] = {};
  kzSetHeader(message, kzNetworkTestType | kzGuaranteed);
  writeLE32(message + 8, number);
  if (group) {
    peer.SendMessageToGroupGuaranteed(to, message, sizeof message);
  } else {
    peer.SendMessageToPlayerGuaranteed(to, message, sizeof message, 1);
  }
}

// The stream a receiver must have, 0 to count - 1. Comparing whole vectors catches a lost, a
// repeated and a misplaced number at once.
std::vector<uint32_t> numbersUpTo(uint32_t count) {
  std::vector<uint32_t> out;
  for (uint32_t i = 0; i < count; ++i) {
    out.push_back(i);
  }
  return out;
}

class GuaranteedDelivery : public ::testing::TestWithParam<int> {};

TEST_P(GuaranteedDelivery, EveryStreamArrivesOnceInOrderThroughALossyNetwork) {
  const int count = GetParam();
  NetTestPeers net(static_cast<uint32_t>(count) * 11);
  ASSERT_TRUE(net.startSession(count));
  // Sized before the callbacks are set, because they keep addresses of its elements; growing the
  // vector later would move them.
  std::vector<Received> received(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    ASSERT_TRUE(net.peers[static_cast<size_t>(i)]->numbersAssigned()) << "peer " << i;
    net.peers[static_cast<size_t>(i)]->SetApplicationCallback(
        recordTestMessage, reinterpret_cast<uintptr_t>(&received[static_cast<size_t>(i)]));
  }
  // The faults start after the session is up and the callbacks are in place, so joining is not
  // disturbed and no test message can arrive unrecorded.
  net.network.setLoss(30);
  net.network.setDuplication(10);
  net.network.setReordering(30);

  // More than a whole 8-bit count cycle to everyone, so the counts wrap.
  constexpr uint32_t messages = 300;
  for (uint32_t n = 0; n < messages; ++n) {
    for (auto& peer : net.peers) {
      sendTestMessage(*peer, 0, n, true);
    }
    // A single pass between rounds keeps new messages coming while earlier ones still wait for a
    // resend, which is what puts the ordering to the test.
    net.pass();
  }
  net.run(60000, 20);
  // Once the network is clean, the last resends draw their acknowledgements.
  net.network.setLoss(0);
  net.run(8000, 20);

  for (int i = 0; i < count; ++i) {
    SessionManager& receiver = *net.peers[static_cast<size_t>(i)];
    // Heavy loss must not make a peer drop another: the list still holds all players, the receiver
    // included.
    EXPECT_EQ(receiver.GetPlayers().size(), static_cast<size_t>(count)) << "peer " << i;
    for (int j = 0; j < count; ++j) {
      if (i == j) {
        continue;
      }
      uint32_t sender = net.peers[static_cast<size_t>(j)]->localId();
      EXPECT_EQ(received[static_cast<size_t>(i)].streams[sender], numbersUpTo(messages))
          << "peer " << i << " from peer " << j;
      KzDPPlayer* record = receiver.GetPlayer(sender);
      ASSERT_NE(record, nullptr);
      EXPECT_TRUE(record->active);
      // Only the latest pings may still wait for their acknowledgements.
      for (KzDPMessage* waiting : record->verifyList) {
        EXPECT_EQ(waiting->type(), kzPingOrder);
      }
    }
  }
  // Guards the test itself: without real losses the streams would arrive in order and prove
  // nothing about resending.
  EXPECT_GT(net.network.lost(), 1000u);
}

INSTANTIATE_TEST_SUITE_P(Peers, GuaranteedDelivery, ::testing::Values(3, 4, 6));

TEST(GuaranteedDeliveryGroups, GroupAndPlayerStreamsReachOnlyTheirRecipients) {
  NetTestPeers net(5);
  ASSERT_TRUE(net.startSession(4));
  SessionManager& host = *net.peers[0];
  uint32_t group = 0;
  ASSERT_EQ(host.CreateGroup(group, "Blue", nullptr, 0, 0), netOk);
  // Peers 1 and 2 join; the host creates the group and sends to it without being a member, and
  // peer 3 stays outside.
  ASSERT_EQ(host.AddPlayerToGroup(group, net.peers[1]->localId()), 1);
  ASSERT_EQ(host.AddPlayerToGroup(group, net.peers[2]->localId()), 1);
  // Lets the group and its members reach the other peers. Peer 3 must know the group as well,
  // although it does not belong to it.
  net.run(1000);
  for (auto& peer : net.peers) {
    KzDPGroup* known = peer->GetGroup(group);
    ASSERT_NE(known, nullptr);
    EXPECT_EQ(known->members.size(), 2u);
  }

  std::vector<Received> received(4);
  for (size_t i = 0; i < 4; ++i) {
    net.peers[i]->SetApplicationCallback(recordTestMessage,
                                         reinterpret_cast<uintptr_t>(&received[i]));
  }
  net.network.setLoss(30);
  net.network.setReordering(30);
  const uint32_t third = net.peers[3]->localId();
  // Both streams run at the same time with the same numbers, so a message delivered to the wrong
  // peer or credited to the wrong sender spoils a comparison below. Peer 1 receives the group's
  // stream while sending its own to peer 3.
  for (uint32_t n = 0; n < 150; ++n) {
    sendTestMessage(host, group, n, true);
    sendTestMessage(*net.peers[1], third, n, false);
    net.pass();
  }
  net.run(40000, 20);

  const uint32_t hostId = host.localId();
  EXPECT_EQ(received[1].streams[hostId], numbersUpTo(150));
  EXPECT_EQ(received[2].streams[hostId], numbersUpTo(150));
  EXPECT_TRUE(received[3].streams[hostId].empty());
  EXPECT_EQ(received[3].streams[net.peers[1]->localId()], numbersUpTo(150));
  EXPECT_TRUE(received[2].streams[net.peers[1]->localId()].empty());
}

} // namespace
