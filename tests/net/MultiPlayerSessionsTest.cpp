// Creating and joining a session through the multiplayer object: the three groups, home and
// enemy side by HomeTeam, the player setup that puts a joining machine into them, and the
// refusal of a check-in id that is not the machine's own number.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MultiPlayerPeers.h"
#include "net/MultiPlayerCodes.h"
#include "net/SessionManager.h"

namespace {

std::vector<uint32_t> idsOf(const std::vector<KzDPPlayer*>& players) {
  std::vector<uint32_t> ids;
  for (const KzDPPlayer* player : players) {
    ids.push_back(player->id);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

TEST(MultiPlayerSessions, TheHostCreatesTheGroupsAndJoinsItsSide) {
  MultiPlayerPeers peers;
  ASSERT_TRUE(peers.start(1));
  MultiPlayer& host = peers.host();
  EXPECT_TRUE(host.server);
  EXPECT_TRUE(host.host);
  EXPECT_EQ(host.serverId, host.localId());
  EXPECT_EQ(host.hostId, host.localId());
  EXPECT_EQ(host.checkInId, 0);
  for (const uint32_t group : {host.allPlayersGroup, host.aurelPactGroup, host.keshGroup}) {
    EXPECT_NE(group, 0u);
    EXPECT_TRUE(host.groupListed(group));
  }
  EXPECT_EQ(host.homeGroup, host.aurelPactGroup);
  EXPECT_EQ(host.enemyGroup, host.keshGroup);
  EXPECT_TRUE(host.isMyTeammate(host.localId()));
  EXPECT_FALSE(host.groupListed(0));
  EXPECT_FALSE(host.groupListed(host.localId()));
  EXPECT_EQ(host.playerNumberOf(host.localId()), 0);
}

TEST(MultiPlayerSessions, JoinedMachinesEnterTheirSidesFromThePlayerSetup) {
  for (const int count : {2, 4, 6}) {
    MultiPlayerPeers peers;
    ASSERT_TRUE(peers.start(count)) << count;
    peers.formGroups();
    const MultiPlayer& host = peers.host();
    std::vector<uint32_t> even, odd, all;
    for (auto& player : peers.players) {
      const int32_t number = player->playerNumberOf(player->localId());
      ASSERT_GE(number, 0);
      EXPECT_EQ(player->checkInId, number);
      EXPECT_EQ(player->serverId, host.localId());
      EXPECT_EQ(player->hostId, host.localId());
      EXPECT_EQ(player->allPlayersGroup, host.allPlayersGroup);
      (player->homeTeam == 0 ? even : odd).push_back(player->localId());
      all.push_back(player->localId());
    }
    std::sort(even.begin(), even.end());
    std::sort(odd.begin(), odd.end());
    std::sort(all.begin(), all.end());
    // Every machine sees the same sides and the same all-players group.
    for (auto& player : peers.players) {
      std::vector<KzDPPlayer*> home, enemy, everyone;
      ASSERT_TRUE(player->playersOnHomeTeam(home));
      ASSERT_TRUE(player->playersOnEnemyTeam(enemy));
      ASSERT_TRUE(player->sessionManager()->GetPlayerListForGroup(host.allPlayersGroup, everyone));
      EXPECT_EQ(idsOf(home), player->homeTeam == 0 ? even : odd) << count;
      EXPECT_EQ(idsOf(enemy), player->homeTeam == 0 ? odd : even) << count;
      EXPECT_EQ(idsOf(everyone), all) << count;
      for (auto& other : peers.players) {
        EXPECT_EQ(player->isMyTeammate(other->localId()), other->homeTeam == player->homeTeam);
      }
      EXPECT_EQ(player->playersInSession(), count);
    }
  }
}

// The groups and memberships are the session layer's notices: they must arrive under loss,
// duplication and reordering too, or a side would miss its chat and its teammates.
TEST(MultiPlayerSessions, GroupsFormUnderLossDuplicationAndReordering) {
  for (const uint32_t seed : {3u, 11u, 29u}) {
    MultiPlayerPeers peers(seed);
    ASSERT_TRUE(peers.start(4)) << seed;
    peers.net.network.setLoss(20);
    peers.net.network.setDuplication(10);
    peers.net.network.setReordering(20);
    peers.formGroups();
    peers.run(5000);
    for (auto& player : peers.players) {
      std::vector<KzDPPlayer*> home, enemy;
      ASSERT_TRUE(player->playersOnHomeTeam(home)) << seed;
      ASSERT_TRUE(player->playersOnEnemyTeam(enemy)) << seed;
      EXPECT_EQ(home.size(), 2u) << seed;
      EXPECT_EQ(enemy.size(), 2u) << seed;
    }
  }
}

TEST(MultiPlayerSessions, JoiningNeedsTheSessionsName) {
  MultiPlayerPeers peers;
  ASSERT_TRUE(peers.start(1));
  MultiPlayer& stranger = peers.add();
  peers.sessionNameToJoin = "Another session";
  EXPECT_EQ(peers.join(stranger, "Stranger"), -1);
  peers.sessionNameToJoin = MultiPlayerPeers::sessionName;
  EXPECT_EQ(peers.join(stranger, "Stranger"), 0);
  EXPECT_NE(stranger.sessionManager()->currentSession(), nullptr);
}

// A check-in id given before (the info file) that is not the number the session gave: the
// host's is refused when it creates the session, a client's at the player setup, after which
// the client leaves.
TEST(MultiPlayerSessions, AForeignCheckInIdIsRefused) {
  {
    MultiPlayerPeers peers;
    MultiPlayer& host = peers.add();
    host.checkInId = 3;
    EXPECT_EQ(host.createSession(MultiPlayerPeers::sessionName, "Host", 6), mpBadCheckInId);
    EXPECT_EQ(host.sessionManager()->currentSession(), nullptr);
  }
  MultiPlayerPeers peers;
  ASSERT_TRUE(peers.start(3));
  MultiPlayer& client = *peers.players[2];
  const int32_t own = client.playerNumberOf(client.localId());
  client.checkInId = own == 1 ? 2 : 1;
  const uint32_t leaving = client.localId();
  peers.formGroups();
  EXPECT_EQ(client.setupRefused, mpBadCheckInId);
  EXPECT_EQ(client.sessionManager()->currentSession(), nullptr);
  EXPECT_EQ(client.allPlayersGroup, 0u);
  EXPECT_EQ(peers.host().playerNumberOf(leaving), -1);
  // The other client took its setup.
  EXPECT_EQ(peers.players[1]->allPlayersGroup, peers.host().allPlayersGroup);
}

// The application's start takes the manager that exists and leaves its received-files folder
// as the transfer home; the object does not own it.
TEST(MultiPlayerSessions, TheApplicationsInitKeepsTheReceivedFilesHome) {
  NetTestPeers net;
  SessionManager& manager = net.add();
  ASSERT_EQ(SessionManager::GetGlobalPointer(0), &manager);
  const std::string home = manager.homeDirectory();
  ASSERT_FALSE(home.empty());
  {
    RecordingGame game;
    MultiPlayer player(game);
    player.init();
    EXPECT_EQ(player.init(512000, 256, 100), 0);
    EXPECT_EQ(player.sessionManager(), &manager);
    EXPECT_EQ(manager.homeDirectory(), home);
  }
  // Still usable once the object is gone.
  KzDPSession description;
  description.SetName("After");
  EXPECT_EQ(manager.HostSession(description, "Host"), 0);
}

TEST(MultiPlayerSessions, NoLobbyExists) {
  MultiPlayerPeers peers;
  MultiPlayer& player = peers.add();
  EXPECT_EQ(player.setupLobbyGame(), kzUnavailable);
  EXPECT_FALSE(player.lobbyGame);
  RecordingGame game;
  MultiPlayer detached(game);
  EXPECT_EQ(detached.setupLobbyGame(), mpNoSession);
  EXPECT_EQ(detached.createSession("x", "y", 2), -1);
  EXPECT_EQ(detached.joinSession("x", "y"), -1);
  EXPECT_EQ(detached.connectIPX(), -1);
  EXPECT_EQ(detached.playerNumberOf(5), -1);
}

TEST(MultiPlayerSessions, LeavingClearsTheStartupStateAndResetKeepsTheSession) {
  MultiPlayerPeers peers;
  ASSERT_TRUE(peers.start(2));
  peers.formGroups();
  MultiPlayer& client = *peers.players[1];
  const uint32_t home = client.homeGroup;
  client.resetForNewGame();
  EXPECT_EQ(client.homeTeam, -1);
  EXPECT_EQ(client.homeGroup, 0u);
  EXPECT_NE(client.allPlayersGroup, 0u);
  std::vector<KzDPPlayer*> members;
  ASSERT_TRUE(client.sessionManager()->GetPlayerListForGroup(home, members));
  EXPECT_TRUE(std::none_of(members.begin(), members.end(),
                           [&](const KzDPPlayer* p) { return p->id == client.localId(); }));
  client.leaveSession();
  EXPECT_EQ(client.allPlayersGroup, 0u);
  EXPECT_EQ(client.checkInId, -1);
  EXPECT_EQ(client.sessionManager()->currentSession(), nullptr);
}

} // namespace
