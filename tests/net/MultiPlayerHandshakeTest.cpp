// The start-up handshake over the fake network under loss, duplication and reordering: every
// player's ready (36) lets the host prepare (35), every machine builds its scenario and checks
// in (15), and the server's start (20) gives every machine the same commanders' players and
// the server's pilot flags. Variants: a client leaves before checking in, and the server leaves
// while the mission is being prepared.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "MultiPlayerPeers.h"
#include "net/KzDPPlayer.h"
#include "net/SessionManager.h"

namespace {

enum class Variant { Plain, ClientLeavesBeforeCheckIn, ServerLeavesWhilePreparing };

struct Row {
  int peers;
  uint32_t seed;
  Variant variant;
};

constexpr int32_t unitsPerPlayer = 2;

class Handshake {
public:
  Handshake(MultiPlayerPeers& peers, uint32_t seed) : peers_(peers), draw_(seed) {}

  // A machine that received prepare builds its scenario: the roster, the pilots' own draws (a
  // pilotless unit every fifth) and the check-in to the server.
  void buildScenarios(size_t skip = SIZE_MAX) {
    for (size_t i = 0; i < peers_.players.size(); ++i) {
      MultiPlayer& player = *peers_.players[i];
      if (i == skip || built_.count(&player) != 0 || !player.preparing ||
          player.sessionManager()->currentSession() == nullptr) {
        continue;
      }
      built_.insert(&player);
      RecordingGame& game = peers_.game(i);
      game.scenario = true;
      game.commanders = static_cast<int32_t>(peers_.players.size());
      for (int32_t u = 0; u < game.commanders * unitsPerPlayer; ++u) {
        ASSERT_EQ(player.addToMoverRoster(fakeMover(u)), 0);
        if (u % 5 != 4) {
          game.pilotFlags[fakeMover(u)] = static_cast<int32_t>(draw_() % 2);
        }
      }
      player.sendPlayerCheckIn();
    }
  }

  bool started(const std::vector<size_t>& who) const {
    for (const size_t i : who) {
      if (!peers_.players[i]->scenarioStarted) {
        return false;
      }
    }
    return true;
  }

  // Passes until everyone in `who` has started (at most `limit` ms of the fake clock).
  bool runUntilStarted(const std::vector<size_t>& who, size_t skip = SIZE_MAX,
                       int64_t limit = 60000) {
    for (int64_t t = 0; t < limit && !started(who); t += 10) {
      buildScenarios(skip);
      peers_.pass();
    }
    return started(who);
  }

private:
  MultiPlayerPeers& peers_;
  std::mt19937 draw_;
  std::set<const MultiPlayer*> built_;
};

// Every started machine gave each commander the same player, and every pilot the flag the
// server (`server`) drew.
void expectSameStart(MultiPlayerPeers& peers, const std::vector<size_t>& who, size_t server) {
  RecordingGame& serverGame = peers.game(server);
  for (const size_t i : who) {
    RecordingGame& game = peers.game(i);
    EXPECT_EQ(game.commanderPlayers, serverGame.commanderPlayers) << "peer " << i;
    EXPECT_EQ(game.pilotFlags, serverGame.pilotFlags) << "peer " << i;
    EXPECT_EQ(game.countOf("scenarioStarted"), 1u) << "peer " << i;
    EXPECT_FALSE(peers.players[i]->preparing);
    // Each remaining player's own commander has it.
    const uint32_t id = peers.players[i]->localId();
    const int32_t number = peers.players[i]->playerNumberOf(id);
    EXPECT_EQ(game.commanderPlayers[number].first, id);
  }
}

TEST(MultiPlayerHandshake, EveryPeerStartsWithTheServersDraws) {
  const Row rows[] = {
      {2, 1, Variant::Plain},
      {3, 2, Variant::Plain},
      {6, 3, Variant::Plain},
      {4, 4, Variant::ClientLeavesBeforeCheckIn},
      {3, 5, Variant::ServerLeavesWhilePreparing},
      {5, 6, Variant::ServerLeavesWhilePreparing},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.peers << " peers, seed " << row.seed << ", variant "
                                    << static_cast<int>(row.variant));
    MultiPlayerPeers peers(row.seed);
    ASSERT_TRUE(peers.start(row.peers));
    peers.formGroups();
    peers.net.network.setLoss(20);
    peers.net.network.setDuplication(10);
    peers.net.network.setReordering(20);
    Handshake handshake(peers, row.seed);

    MultiPlayer& host = peers.host();
    ASSERT_EQ(host.sendStartPlanning(), 0);
    for (auto& player : peers.players) {
      ASSERT_EQ(player->sendReadyForBattle(), 0);
    }
    // Prepare reaches everyone.
    for (int t = 0; t < 6000; ++t) {
      bool all = true;
      for (auto& player : peers.players) {
        all = all && player->preparing && player->planningStarted;
      }
      if (all) {
        break;
      }
      peers.pass();
    }
    for (size_t i = 0; i < peers.players.size(); ++i) {
      ASSERT_TRUE(peers.players[i]->preparing) << i;
      EXPECT_EQ(peers.game(i).countOf("prepareScenario"), 1u) << i;
    }

    std::vector<size_t> remaining;
    for (size_t i = 0; i < peers.players.size(); ++i) {
      remaining.push_back(i);
    }
    size_t server = 0;
    switch (row.variant) {
    case Variant::Plain:
      ASSERT_TRUE(handshake.runUntilStarted(remaining));
      break;
    case Variant::ClientLeavesBeforeCheckIn: {
      const size_t leaving = remaining.back();
      remaining.pop_back();
      peers.players[leaving]->leaveSession();
      ASSERT_TRUE(handshake.runUntilStarted(remaining, leaving));
      EXPECT_EQ(peers.game(0).commanderPlayers.count(static_cast<int32_t>(leaving)), 0u);
      break;
    }
    case Variant::ServerLeavesWhilePreparing: {
      // Everyone checks in with the old server, which leaves before it starts anything.
      peers.net.network.setLoss(0);
      handshake.buildScenarios(0);
      host.leaveSession();
      remaining.erase(remaining.begin());
      ASSERT_TRUE(handshake.runUntilStarted(remaining, 0));
      server = SIZE_MAX;
      for (const size_t i : remaining) {
        if (peers.players[i]->server) {
          server = i;
        }
      }
      ASSERT_NE(server, SIZE_MAX);
      break;
    }
    }
    expectSameStart(peers, remaining, server);
  }
}

} // namespace
