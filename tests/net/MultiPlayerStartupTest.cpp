// The start-up pieces of the multiplayer object on a formed session: who counts as checked in,
// what the start message gives commanders and pilots, and the server's check-ins.

#include <gtest/gtest.h>

#include "MultiPlayerPeers.h"
#include "net/KzDPPlayer.h"
#include "net/SessionManager.h"

namespace {

Mover* unitAt(int32_t index) { return fakeMover(index); }

void checkInEveryone(MultiPlayer& server, MultiPlayerPeers& peers) {
  for (auto& player : peers.players) {
    PlayerCheckInMessage message;
    message.checkInId = static_cast<uint8_t>(server.playerNumberOf(player->localId()));
    server.handleAppPlayerCheckIn(player->localId(), message);
  }
}

TEST(MultiPlayerStartup, EveryActiveNumberedPlayerMustFillItsOwnSlot) {
  MultiPlayerPeers peers;
  ASSERT_TRUE(peers.start(3));
  peers.formGroups();
  MultiPlayer& host = peers.host();
  EXPECT_FALSE(host.allPlayersCheckedIn());

  for (auto& player : peers.players) {
    const int32_t number = host.playerNumberOf(player->localId());
    ASSERT_GE(number, 0);
    host.checkInTable[static_cast<size_t>(number)] = player->localId();
  }
  EXPECT_TRUE(host.allPlayersCheckedIn());

  // A slot holding someone else's id is not a check-in of the slot's player.
  const uint32_t saved = host.checkInTable[1];
  host.checkInTable[1] = host.localId();
  EXPECT_FALSE(host.allPlayersCheckedIn());
  host.checkInTable[1] = saved;

  // An active player without a number 0-5 can never be checked in.
  KzDPPlayer* client = host.sessionManager()->GetPlayer(peers.players[2]->localId());
  ASSERT_NE(client, nullptr);
  client->playerNumber = -1;
  EXPECT_FALSE(host.allPlayersCheckedIn());
  // An inactive one is not waited for.
  client->active = false;
  EXPECT_TRUE(host.allPlayersCheckedIn());
}

TEST(MultiPlayerStartup, StartGivesCommandersTheirPlayersAndPilotsTheServersFlags) {
  MultiPlayerPeers peers;
  ASSERT_TRUE(peers.start(3));
  peers.formGroups();
  MultiPlayer& client = *peers.players[1];
  RecordingGame& game = peers.game(1);
  game.commanders = 6; // players hold 0-2 only: 3-5 are skipped
  for (int32_t i = 0; i < 3; ++i) {
    ASSERT_EQ(client.addToMoverRoster(unitAt(i)), 0);
  }
  game.pilotFlags[unitAt(0)] = 0;
  game.pilotFlags[unitAt(1)] = 1;
  // unitAt(2) has no pilot.
  client.preparing = true;

  StartScenarioMessage start;
  start.unitFlags = {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  start.unitFlags[0] = 3; // only bit 0 counts
  start.text = "go";
  client.handleAppStartScenario(peers.host().localId(), start);

  ASSERT_EQ(game.commanderPlayers.size(), 3u);
  for (auto& player : peers.players) {
    const int32_t number = client.playerNumberOf(player->localId());
    EXPECT_EQ(game.commanderPlayers[number].first, player->localId());
  }
  EXPECT_EQ(game.commanderPlayers[0].second, "Host");
  EXPECT_EQ(game.pilotFlags[unitAt(0)], 1);
  EXPECT_EQ(game.pilotFlags[unitAt(1)], 0);
  EXPECT_EQ(game.pilotFlags.count(unitAt(2)), 0u);
  EXPECT_EQ(game.countOf("setPilotRandomFlag"), 2u);
  EXPECT_TRUE(client.scenarioStarted);
  EXPECT_FALSE(client.preparing);
  EXPECT_EQ(game.countOf("scenarioStarted go"), 1u);
}

TEST(MultiPlayerStartup, PrepareClearsTheCheckInsAndStartsTheMission) {
  MultiPlayerPeers peers;
  ASSERT_TRUE(peers.start(2));
  peers.formGroups();
  MultiPlayer& client = *peers.players[1];
  client.checkInTable[0] = 5;
  client.handleAppPrepareScenario(peers.host().localId());
  EXPECT_EQ(client.checkInTable, (std::array<uint32_t, 6>{}));
  EXPECT_TRUE(client.preparing);
  EXPECT_EQ(peers.game(1).countOf("prepareScenario"), 1u);
}

TEST(MultiPlayerStartup, TheServerStartsOnlyOnceEveryoneCheckedIn) {
  MultiPlayerPeers peers;
  ASSERT_TRUE(peers.start(3));
  peers.formGroups();
  MultiPlayer& host = peers.host();
  host.preparing = true;
  // A repeated check-in overwrites its slot and starts nothing.
  PlayerCheckInMessage own;
  own.checkInId = 0;
  host.handleAppPlayerCheckIn(host.localId(), own);
  host.handleAppPlayerCheckIn(host.localId(), own);
  EXPECT_EQ(host.checkInTable[0], host.localId());
  EXPECT_FALSE(host.allPlayersCheckedIn());
  checkInEveryone(host, peers);
  EXPECT_TRUE(host.allPlayersCheckedIn());
}

TEST(MultiPlayerStartup, EndTakesTheResultAndReadyLightsTheSender) {
  MultiPlayerPeers peers;
  ASSERT_TRUE(peers.start(2));
  peers.formGroups();
  MultiPlayer& host = peers.host();
  EndScenarioMessage end;
  end.result = 2;
  host.handleAppEndScenario(host.localId(), end);
  EXPECT_EQ(host.endResult, 2u);

  ReadyForBattleMessage ready;
  ready.checkInId = 1;
  const uint32_t client = peers.players[1]->localId();
  host.handleAppReadyForBattle(client, ready);
  EXPECT_EQ(peers.game(0).countOf("setStatusLight " + std::to_string(client) + " 2"), 1u);
  EXPECT_EQ(host.checkInTable[1], client);
  // A client lights the sender but keeps no slot.
  peers.players[1]->handleAppReadyForBattle(host.localId(), ready);
  EXPECT_EQ(peers.players[1]->checkInTable[1], 0u);
}

} // namespace
