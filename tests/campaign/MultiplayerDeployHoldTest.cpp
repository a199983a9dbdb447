// Other players' deploy and remove messages that reach this machine before the host's start
// (the session layer orders messages per sender only): they wait for the start's multiplayer
// logistics and are then applied in arrival order, with the offer the home team chose and in
// the sender's own share. Four machines over one fake network; the host (player 0, with player
// 2 on its side against players 1 and 3) is the machine under test.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CampaignFileFixture.h"
#include "campaign/HeldDeployMessages.h"
#include "campaign/LaunchFile.h"
#include "campaign/MultiPlayerLink.h"
#include "campaign/MultiplayerDeployment.h"
#include "net/MultiPlayerPeers.h"
#include "world/MasterComponent.h"

namespace {

uint16_t knownId = 0;
int32_t deployedCount = 0, removedCount = 0;

DeployForceMessage vornAt(int32_t zone, int32_t slot) {
  DeployForceMessage message;
  message.flags = static_cast<uint8_t>(1 | (zone << 4) | (slot << 6));
  message.nameIndex = 1;
  message.pilotNameIndex = 0;
  message.components = {knownId};
  return message;
}

RemoveForceMessage removeAt(int32_t zone, int32_t slot) {
  RemoveForceMessage message;
  message.zone = static_cast<uint8_t>(zone);
  message.slot = static_cast<uint8_t>(slot);
  return message;
}

class MultiplayerDeployHold : public CampaignFileTest {
protected:
  void SetUp() override {
    CampaignFileTest::SetUp();
    for (knownId = 1; knownId < 255 && masterComponent(knownId) == nullptr; ++knownId) {
    }
    ASSERT_LT(knownId, 255);
    launchSession = LaunchSession{};
    deployedCount = removedCount = 0;
    peerDeployHooks.unitDeployed = [](LogPart*, int32_t) { ++deployedCount; };
    peerDeployHooks.unitRemoved = [](int32_t) { ++removedCount; };
    peers.sharedGame = &link;
    ASSERT_TRUE(peers.start(4));
    peers.formGroups();
    MultiPlayer& host = peers.host();
    MPlayer = &host;
    // The sides as the session's group messages leave them: even player numbers with the host.
    for (size_t i = 0; i < peers.players.size(); ++i)
      host.handleSysAddPlayerToGroup(i % 2 == 0 ? host.homeGroup : host.enemyGroup,
                                     peers.players[i]->localId());
    ASSERT_EQ(MPlayer->playerNumberOf(mateId()), 2);
    ASSERT_EQ(MPlayer->playerNumberOf(foeId()), 3);
    link.heldDeployMessages = HeldDeployMessages{};
    link.homeTechBase = 0;
  }
  void TearDown() override {
    link.destroyMultiplayerLogistics();
    link.homeTechBase = 0;
    MPlayer = nullptr;
    peerDeployHooks = PeerDeployHooks{};
    CampaignFileTest::TearDown();
  }

  uint32_t mateId() { return peers.players[2]->localId(); }
  uint32_t foeId() { return peers.players[3]->localId(); }
  // What the host's start does first: the state from the session screen's choices.
  void start(int32_t techBase) {
    link.homeTechBase = techBase;
    link.initializeMultiplayerLogistics();
    ASSERT_EQ(log.multiplayerInitialised, 1);
  }

  MultiPlayerLink& link = multiPlayerLink();
  MultiPlayerPeers peers;
};

// The teammate's first units and the opponent's overtake the start: nothing is made from them
// (an early state would take the offer before the home team's choice is known), and after the
// start they stand where they would had they come later. A remove waits behind the deployment
// it undoes.
TEST_F(MultiplayerDeployHold, MessagesBeforeTheStartApplyAfterItInArrivalOrder) {
  link.deployForce(mateId(), vornAt(1, 3));
  link.deployForce(mateId(), vornAt(1, 2));
  link.deployForce(foeId(), vornAt(2, 0));
  link.removeForce(mateId(), removeAt(1, 2));
  EXPECT_EQ(log.multiplayerInitialised, 0);
  EXPECT_EQ(log.deployment, nullptr);
  EXPECT_EQ(link.heldDeployMessages.size(), 4u);
  EXPECT_EQ(deployedCount, 0);

  start(1);
  EXPECT_STREQ(log.purchaseFileName, "qypur");
  EXPECT_EQ(link.heldDeployMessages.size(), 0u);
  const MultiplayerDeployment& mp = *log.deployment;
  // The teammate is the second of two: its share is slots 6-11.
  ASSERT_NE(mp.teammateSlots[7].vorn, nullptr);
  EXPECT_EQ(mp.teammateSlots[7].owner, mateId());
  EXPECT_STREQ(mp.teammateSlots[7].vorn->profileFileName, "lv1a");
  EXPECT_TRUE(mp.teammateSlots[6].empty());
  EXPECT_EQ(log.friendlyVorns[1]->count, 1);
  EXPECT_EQ(deployedCount, 2);
  EXPECT_EQ(removedCount, 1);
  EXPECT_EQ(launchSession.remoteHome[7].kind, logPartVorn);
  EXPECT_EQ(launchSession.remoteHome[7].commanderId, 2);
  EXPECT_EQ(launchSession.remoteHome[6].kind, 0);
  // The opponent's unit is kept, hidden, in its own share.
  EXPECT_EQ(mp.enemySlots[8].owner, foeId());
  EXPECT_EQ(launchSession.remoteEnemy[8].commanderId, 3);
  for (size_t reason = 1; reason < mp.drops.size(); ++reason)
    EXPECT_EQ(mp.drops[reason], 0u) << deployDropText(static_cast<DeployDrop>(reason));

  // Once the state exists a message applies at once, with no second set-up.
  link.removeForce(mateId(), removeAt(1, 3));
  EXPECT_TRUE(mp.teammateSlots[7].empty());
  EXPECT_EQ(link.heldDeployMessages.size(), 0u);
}

// What is held goes with its sender or with the round it was sent in; the replay still runs
// every check a message that came later would.
TEST_F(MultiplayerDeployHold, HeldMessagesGoWithTheirSenderOrTheirRound) {
  link.deployForce(foeId(), vornAt(2, 0));
  link.deployForce(mateId(), vornAt(0, 0)); // the local player's share: refused at the replay
  peers.players[3]->leaveSession();
  peers.run(300);
  ASSERT_LT(MPlayer->playerNumberOf(foeId()), 0);
  start(0);
  EXPECT_STREQ(log.purchaseFileName, "keshpur");
  EXPECT_EQ(link.heldDeployMessages.senderLeft, 1u);
  EXPECT_TRUE(log.deployment->enemySlots[8].empty());
  EXPECT_EQ(log.deployment->dropped(DeployDrop::SlotNotShared), 1u);
  EXPECT_EQ(launchSession.remoteHome[0].kind, 0);

  // A round that ends (back to the session screen) forgets what came for it.
  link.destroyMultiplayerLogistics();
  link.deployForce(mateId(), vornAt(1, 3));
  EXPECT_EQ(link.heldDeployMessages.size(), 1u);
  link.destroyMultiplayerLogistics();
  EXPECT_EQ(link.heldDeployMessages.size(), 0u);
  start(0);
  EXPECT_TRUE(log.deployment->teammateSlots[7].empty());
  EXPECT_EQ(deployedCount, 0);
}

// A sender that floods the time before the start fills the hold: what comes past its bound is
// dropped and counted, what came first is kept.
TEST_F(MultiplayerDeployHold, TheHoldKeepsTheFirstMessagesAndCountsTheRest) {
  link.deployForce(mateId(), vornAt(1, 3));
  for (size_t i = 1; i < HeldDeployMessages::capacity; ++i)
    link.removeForce(mateId(), removeAt(2, 0));
  EXPECT_EQ(link.heldDeployMessages.overflowed, 0u);
  link.deployForce(mateId(), vornAt(1, 2));
  link.removeForce(mateId(), removeAt(1, 3));
  EXPECT_EQ(link.heldDeployMessages.overflowed, 2u);
  EXPECT_EQ(link.heldDeployMessages.size(), HeldDeployMessages::capacity);

  start(0);
  EXPECT_EQ(log.deployment->teammateSlots[7].owner, mateId());
  EXPECT_TRUE(log.deployment->teammateSlots[6].empty());
  EXPECT_EQ(deployedCount, 1);
  EXPECT_EQ(removedCount, 0);
  // The hold is free again for a later round.
  EXPECT_EQ(link.heldDeployMessages.size(), 0u);
}

} // namespace
