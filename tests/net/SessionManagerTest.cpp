// Numbering, sending to whom, server choice and the server's departure.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "NetTestPeers.h"

namespace {

// Puts several session managers on one fake network and checks that they agree on player numbers,
// on who may be sent to and on which machine serves. A test starts a session or adds managers,
// acts on one peer, and calls net.run before it compares the other peers, because what the acting
// peer sent reaches them only then. Peer 0 hosts and serves at first, so memory and latency
// figures are written straight into its player list. Players are matched across machines by id,
// and positions in net.peers are not taken to be player numbers.
TEST(SessionNumbers, GivePlayerAnIDFillsTheFirstGapOrGoesPastTheLargest) {
  struct Case {
    std::vector<int32_t> listed;
    int32_t expected;
  };
  // A gap is looked for between the listed numbers, not counted up from 0: {1, 2} has none and
  // gives 3, while a listed -1 opens one before 1, so {1, 2, -1} gives 0. An empty list gives 1,
  // not 0.
  const Case cases[] = {
      {{0, 1, 3}, 2}, {{0, 1, 2}, 3}, {{1, 2}, 3}, {{1, 2, -1}, 0}, {{}, 1}, {{0, 2, 3, 5}, 1},
  };
  NetTestPeers net;
  SessionManager& manager = net.add();
  for (const Case& c : cases) {
    manager.GetPlayers().clear();
    // Ids run from 100, well away from the numbers 0 to 5 in the cases, so a result taken from an
    // id by mistake would show.
    uint32_t id = 100;
    for (int32_t number : c.listed) {
      manager.GetPlayers().push_back(std::make_unique<KzDPPlayer>(id++, "", "", 0));
      manager.GetPlayers().back()->playerNumber = number;
    }
    EXPECT_EQ(manager.GivePlayerAnID(nullptr), c.expected) << ::testing::PrintToString(c.listed);
  }
  manager.GetPlayers().clear();
}

TEST(SessionNumbers, EveryMachineNumbersEveryPlayerAlike) {
  NetTestPeers net;
  ASSERT_TRUE(net.startSession(5));
  for (auto& peer : net.peers) {
    ASSERT_TRUE(peer->numbersAssigned());
    for (auto& reference : net.peers[0]->GetPlayers()) {
      // Looked up by id, because the number is what is under test and nothing here says that two
      // machines list their players in the same order.
      KzDPPlayer* seen = peer->GetPlayer(reference->id);
      ASSERT_NE(seen, nullptr);
      EXPECT_EQ(seen->playerNumber, reference->playerNumber);
    }
    EXPECT_EQ(peer->serverId(), net.peers[0]->localId());
  }
  // Agreement alone would also hold if all peers shared a wrong numbering, so the host's own
  // number is pinned to 0.
  EXPECT_EQ(net.peers[0]->localPlayer()->playerNumber, 0);
}

TEST(SessionSends, NothingGoesToOneselfOrADepartedPlayer) {
  NetTestPeers net;
  ASSERT_TRUE(net.startSession(3));
  SessionManager& host = *net.peers[0];
  uint8_t message[12] = {};
  kzSetHeader(message, 13 | kzGuaranteed);
  EXPECT_EQ(host.SendMessageToPlayerGuaranteed(host.localId(), message, 12, 1),
            netErrorNoSuchPlayer);
  // Read before the departure, so the checks below do not rest on what a peer reports as its id
  // once it has left.
  const uint32_t leaving = net.peers[2]->localId();
  net.peers[2]->LeaveSession();
  net.run(200);
  EXPECT_EQ(host.GetPlayer(leaving), nullptr);
  EXPECT_EQ(host.SendMessageToPlayerGuaranteed(leaving, message, 12, 1), netErrorNoSuchPlayer);
  // A send that was refused, or that was meant for the departed player, must leave no entry behind
  // in the list of a player who is still present.
  for (auto& player : host.GetPlayers()) {
    EXPECT_EQ(player->verifyList.Size(), 0) << player->id;
  }
  // Over 512 bytes is refused, not cut.
  std::vector<uint8_t> big(513, 0);
  kzSetHeader(big.data(), 13);
  EXPECT_EQ(host.SendMessageA(0, big.data(), 513), netErrorTooLarge);
}

TEST(SessionSends, ARemovalReachesAnInactivePlayer) {
  NetTestPeers net;
  ASSERT_TRUE(net.startSession(2));
  SessionManager& host = *net.peers[0];
  KzDPPlayer* client = host.GetPlayer(net.peers[1]->localId());
  // Removal clears the active flag but keeps the player object listed, so the pointer stays usable
  // below. A second call finds the player already inactive and returns -1.
  ASSERT_EQ(host.RemovePlayerFromGame(client), 0);
  EXPECT_FALSE(client->active);
  EXPECT_EQ(host.RemovePlayerFromGame(client), -1);
  uint8_t game[10] = {};
  kzSetHeader(game, 13 | kzGuaranteed);
  EXPECT_EQ(host.SendMessageToPlayerGuaranteed(client->id, game, 10, 1), netErrorNoSuchPlayer);
  // A second removal message still goes to the inactive player.
  uint8_t removal[12] = {};
  kzSetHeader(removal, kzPlayerRemoved | kzGuaranteed);
  // The removed id follows the eight-byte guaranteed head, which gives 8 + 4 = 12 bytes.
  writeLE32(removal + 8, client->id);
  EXPECT_EQ(host.SendMessageToPlayerGuaranteed(client->id, removal, 12, 1), netOk);
  int removals = 0;
  // Installed before the client next runs, so it sees both removal messages: the one sent by
  // RemovePlayerFromGame and the one built by hand. The lambda captures nothing and reaches the
  // counter through the user value.
  net.peers[1]->SetApplicationCallback(
      [](KzDPMessage* m, uintptr_t user) {
        if (m->type() == kzPlayerRemoved) {
          ++*reinterpret_cast<int*>(user);
        }
      },
      reinterpret_cast<uintptr_t>(&removals));
  net.run(100);
  EXPECT_EQ(removals, 2);
}

TEST(SessionServer, SwitchServersPicksTheMostMemoryAndStaysWhenTheHostHasIt) {
  NetTestPeers net;
  ASSERT_TRUE(net.startSession(3));
  SessionManager& host = *net.peers[0];
  // Writes only the host's record of a peer, which is enough because the host is the machine that
  // chooses.
  auto memory = [&](size_t peer, uint32_t bytes) {
    host.GetPlayer(net.peers[peer]->localId())->totalMemory = bytes;
  };
  memory(0, 64u << 20);
  memory(1, 32u << 20);
  memory(2, 64u << 20); // a tie: the first listed keeps it
  host.SwitchServers();
  EXPECT_TRUE(host.isHost());
  EXPECT_EQ(host.serverId(), host.localId());

  // The largest value must win as an unsigned number; compared as signed it would be -1 and lose
  // to 64 MiB.
  memory(2, UINT32_MAX); // a saturated report from a machine with more than 4 GiB
  host.SwitchServers();
  net.run(200);
  const uint32_t chosen = net.peers[2]->localId();
  for (auto& peer : net.peers) {
    EXPECT_EQ(peer->serverId(), chosen);
    // Exactly the chosen machine may call itself host, so the old one has to give the role up as
    // well.
    EXPECT_EQ(peer->isHost(), peer->localId() == chosen);
  }
}

// The ping order still reaches every machine, but the next server does not depend on it: a
// machine that has not heard the last ping would choose another one.
TEST(SessionServer, WhenTheServerLeavesTheLowestNumberStillPresentServes) {
  NetTestPeers net;
  ASSERT_TRUE(net.startSession(4));
  // Latencies decide the order the server sends: peer 3 fastest, then 1, then 2.
  SessionManager& host = *net.peers[0];
  // Five equal samples per player give the ranking 5, 50, 90 however the server combines them.
  host.GetPlayer(net.peers[3]->localId())->latency = {5, 5, 5, 5, 5};
  host.GetPlayer(net.peers[1]->localId())->latency = {50, 50, 50, 50, 50};
  host.GetPlayer(net.peers[2]->localId())->latency = {90, 90, 90, 90, 90};
  host.SendPing();
  net.run(100);
  // A ping order holds player numbers, so the expected first entry is peer 3's number and not its
  // index 3.
  const uint8_t fastest = static_cast<uint8_t>(net.peers[3]->localPlayer()->playerNumber);
  for (size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(net.peers[i]->pingOrder()[0], fastest) << i;
  }
  // A ping from a machine that is not the server only draws acknowledgements.
  net.peers[2]->SendPing();
  net.run(100);
  EXPECT_EQ(net.peers[1]->pingOrder()[0], fastest);

  net.peers[0]->LeaveSession();
  net.run(500);
  // The successor is found by comparing player numbers, since a peer's index does not tell its
  // number. Peer 3 heads the ping order, so a successor taken from that order would differ
  // whenever another remaining peer has a lower number.
  size_t lowest = 1;
  for (size_t i = 2; i < 4; ++i) {
    if (net.peers[i]->localPlayer()->playerNumber <
        net.peers[lowest]->localPlayer()->playerNumber) {
      lowest = i;
    }
  }
  const uint32_t next = net.peers[lowest]->localId();
  for (size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(net.peers[i]->serverId(), next) << i;
    EXPECT_EQ(net.peers[i]->isHost(), i == lowest) << i;
    // The network layer's idea of the host has to move together with the session's server id.
    EXPECT_EQ(net.peers[i]->network()->hostId(), next) << i;
    EXPECT_EQ(net.peers[i]->GetPlayers().size(), 3u);
  }
}

// A ping order is always a whole order: the listed numbers (each once, in range), then the
// rest ascending; a machine that joins after the last ping gets the server's.
TEST(SessionServer, PingOrdersAreWholeAndReachLateJoiners) {
  struct Row {
    std::vector<uint8_t> listed;
    std::array<uint8_t, 6> order;
  };
  // With {2, 2, 5} the second 2 is skipped, then 0, 1, 3, 4 fill up the rest. With {9, 1} the 9
  // lies outside 0 to 5 and is ignored, so the order starts with 1.
  const Row rows[] = {
      {{}, {0, 1, 2, 3, 4, 5}},
      {{4}, {4, 0, 1, 2, 3, 5}},
      {{2, 2, 5}, {2, 5, 0, 1, 3, 4}},
      {{9, 1}, {1, 0, 2, 3, 4, 5}},
      {{5, 4, 3, 2, 1, 0}, {5, 4, 3, 2, 1, 0}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(SessionManager::completePingOrder(row.listed.data(),
                                                static_cast<uint32_t>(row.listed.size())),
              row.order);
  }

  NetTestPeers net;
  ASSERT_TRUE(net.startSession(3));
  SessionManager& host = *net.peers[0];
  host.GetPlayer(net.peers[2]->localId())->latency = {5, 5, 5, 5, 5};
  host.GetPlayer(net.peers[1]->localId())->latency = {90, 90, 90, 90, 90};
  host.SendPing();
  net.run(100);
  // Shows that the order has really left the plain ascending one; otherwise the late joiner could
  // match it without having been told anything.
  ASSERT_EQ(net.peers[1]->pingOrder()[0], net.peers[2]->localPlayer()->playerNumber);
  ASSERT_EQ(net.joinOne(net.add(), "Late"), netOk);
  net.run(300);
  EXPECT_EQ(net.peers[3]->pingOrder(), net.peers[1]->pingOrder());
  EXPECT_EQ(net.peers[2]->pingOrder(), net.peers[1]->pingOrder());
}

TEST(SessionServer, ReportsReachTheServerAndMakeItReadyToChoose) {
  NetTestPeers net;
  ASSERT_TRUE(net.startSession(3));
  SessionManager& host = *net.peers[0];
  // Memory is already known once the session has started, before any latency report is sent.
  for (auto& peer : net.peers) {
    EXPECT_GT(host.GetPlayer(peer->localId())->totalMemory, 0u);
  }
  EXPECT_EQ(host.ReadyToChooseServer(), 0);
  // The host reports too: it turns ready only after the reports of all three peers have gone out
  // and been taken in.
  for (auto& peer : net.peers) {
    peer->SendLatencyInfo();
  }
  net.run(100);
  EXPECT_EQ(host.ReadyToChooseServer(), 1);
  std::string line;
  EXPECT_EQ(host.GetStats(line), 0);
  // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
  // measured figures open.
  EXPECT_EQ(line.rfind("Latencies -- <Player 1: ", 0), 0u) << line;
  EXPECT_EQ(net.peers[1]->GetStats(line), 0);
  EXPECT_EQ(line.rfind("Latency to server (Host) = ", 0), 0u) << line;
}

TEST(SessionConnections, OnlyTcpIpIsOffered) {
  NetTestPeers net;
  SessionManager& manager = net.add();
  ASSERT_EQ(manager.GetConnections().size(), 1u);
  EXPECT_EQ(manager.GetConnections()[0]->GetProtocolType(), kzConnectionTCP);
  EXPECT_EQ(manager.isTCPAvailable(), 1);
  EXPECT_EQ(manager.isIPXAvailable(), 0);
  EXPECT_EQ(manager.isModemAvailable(), 0);
  EXPECT_EQ(manager.FindModems(), -1);
  EXPECT_EQ(manager.WasLaunchedFromLobby(), 0);
  EXPECT_EQ(manager.ConnectIPX(), kzUnavailable);
  EXPECT_EQ(manager.ConnectModem("123", "Modem"), kzUnavailable);
  EXPECT_EQ(manager.ConnectComPort(1, 9600, 1, 0, 0), kzUnavailable);
  EXPECT_EQ(manager.SetCurrentConnection(kzConnectionIPX), kzUnavailable);
  // The refused connections above must not have selected anything, which is why the working TCP
  // connection is made last.
  EXPECT_EQ(manager.connectionType(), kzConnectionNone);
  EXPECT_EQ(manager.ConnectTCP("127.0.0.1"), netOk);
  EXPECT_EQ(manager.connectionType(), kzConnectionTCP);
}

} // namespace
