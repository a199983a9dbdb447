// The server's unit updates on the started sample battle: the words the server's units build
// pass a client's checks and its units take them; words that do not fit the client's world
// (off the map, a weapon the shooter does not have) are dropped and counted, and what a unit's
// receive queues take arrives there.

#include <gtest/gtest.h>

#include "../mission/SampleScenarioOptions.h"
#include "campaign/GameHookTables.h"
#include "campaign/MultiPlayerLink.h"
#include "campaign/ServerMoverUpdate.h"
#include "mission/Scenario.h"
#include "net/MultiPlayer.h"
#include "net/UnitUpdateMessages.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"
#include "units/BattleVorn.h"
#include "units/GroundVehicle.h"
#include "world/Mover.h"
#include "world/Pilot.h"
#include "world/StatusChunk.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

class UnitUpdatesWorldTest : public ::testing::Test {
protected:
  void SetUp() override {
    hooks_.save();
    installMultiplayerHooks();
    multiPlayerLink().clearCommanderPlayers();
    ASSERT_EQ(testsupport::writeSampleData(folder_.path), 0);
    player_.init();
    player_.server = true;
    MPlayer = &player_;
    ASSERT_EQ(battle_.init("mpbattle", nullptr, sampleScenarioOptions(folder_.path.string())), 0);
    player_.scenarioStarted = true;
    ASSERT_GE(player_.numMovers, 2);
  }
  void TearDown() override {
    battle_.destroy();
    MPlayer = nullptr;
    multiPlayerLink().clearCommanderPlayers();
    hooks_.restore();
  }

  Mover* unit(int32_t index) { return player_.moverRoster[static_cast<size_t>(index)]; }
  GameDispatcher& counts() { return player_.dispatcher(); }

  testsupport::TempFolder folder_;
  MultiPlayer player_{multiPlayerLink()};
  Scenario battle_;

private:
  testsupport::GameHookTables hooks_;
};

TEST_F(UnitUpdatesWorldTest, TheServersUpdateIsTakenByAClientsUnits) {
  for (int32_t frame = 0; frame < 20; ++frame)
    battle_.run();
  MoverUpdateMessage update = testsupport::serverMoverUpdate(player_, 0);
  // The server's unit 0 aims at unit 1.
  StatusChunk aim;
  aim.targetType = statusTargetMover;
  aim.targetId = 1;
  ASSERT_TRUE(aim.pack(unit(0)));
  update.statusWords[0] = aim.data;
  // The same machine now plays a client of that server, whose units know nothing yet.
  player_.server = false;
  for (int32_t i = 0; i < player_.numMovers; ++i)
    unit(i)->getStatusChunk()->data = 0xFFFFFFFFu;
  ASSERT_NE(unit(0)->getPilot(), nullptr);
  counts().clearCounts();
  player_.handleAppMoverUpdate(player_.serverId, update);
  for (const GameDrop reason : {GameDrop::World, GameDrop::Range})
    EXPECT_EQ(counts().wordDrops(gmMoverUpdate, reason), 0u) << gameDropName(reason);
  for (int32_t i = 0; i < player_.numMovers; ++i) {
    EXPECT_EQ(unit(i)->getStatusChunk()->data, update.statusWords[static_cast<size_t>(i)]) << i;
    if (dynamic_cast<GroundVehicle*>(unit(i)) != nullptr ||
        dynamic_cast<BattleVorn*>(unit(i)) != nullptr) {
      EXPECT_EQ(unit(i)->getMoveChunk()->data, update.moveWords[static_cast<size_t>(i)]) << i;
    }
  }
  EXPECT_EQ(unit(0)->getPilot()->getLastTarget(), unit(1));
}

TEST_F(UnitUpdatesWorldTest, WordsTheClientsWorldCannotTakeAreDroppedAndCounted) {
  player_.server = false;
  MoverUpdateMessage update = testsupport::serverMoverUpdate(player_, 0);
  // Entry 0 on row 1023: beyond any map.
  update.moveWords[0] = 1023u << 22;
  counts().clearCounts();
  player_.handleAppMoverUpdate(player_.serverId, update);
  EXPECT_EQ(counts().wordDrops(gmMoverUpdate, GameDrop::World), 1u);

  // A record at roster unit 0 at location 0, readable whether the weapon fires missiles or not.
  const uint32_t rest = (2u << 5) | (2u << 17);
  const auto fire = [&](uint32_t weapon) {
    return static_cast<uint32_t>(chunkTargetMover) | weapon << 2 | rest << 8;
  };
  Mover* shooter = unit(1);
  ASSERT_GT(shooter->numWeapons, 0);
  MoverWeaponFireMessage message;
  message.unitCount = static_cast<uint8_t>(player_.numMovers);
  message.counts[1] = 2;
  message.numWords = 2;
  message.words[0] = fire(0);
  message.words[1] = fire(shooter->numWeapons);
  const int32_t before = shooter->numWeaponFireChunks[1];
  player_.handleAppMoverWeaponFire(player_.serverId, message);
  EXPECT_EQ(shooter->numWeaponFireChunks[1], before + 1);
  EXPECT_EQ(counts().wordDrops(gmMoverWeaponFire, GameDrop::Range), 1u);

  // A batch the shooter's receive queue cannot hold whole is dropped for that unit.
  shooter->numWeaponFireChunks[1] = weaponFireQueueLength - 1;
  counts().clearCounts();
  message.words[1] = fire(0);
  player_.handleAppMoverWeaponFire(player_.serverId, message);
  EXPECT_EQ(shooter->numWeaponFireChunks[1], weaponFireQueueLength - 1);
  EXPECT_EQ(counts().wordDrops(gmMoverWeaponFire, GameDrop::Range), 2u);
  shooter->numWeaponFireChunks[1] = 0;

  // A status word aiming at a roster index the client does not have.
  StatusChunk aim;
  aim.targetType = statusTargetMover;
  aim.targetId = player_.numMovers;
  counts().clearCounts();
  ASSERT_TRUE(aim.pack(unit(0)));
  update.moveWords[0] = multiPlayerLink().buildMoveWord(unit(0));
  update.statusWords[0] = aim.data;
  player_.handleAppMoverUpdate(player_.serverId, update);
  EXPECT_EQ(counts().wordDrops(gmMoverUpdate, GameDrop::World), 1u);

  MoverCriticalHitMessage hits;
  hits.unitCount = static_cast<uint8_t>(player_.numMovers);
  hits.criticalHitCounts[0] = 2;
  hits.numBytes = 2;
  hits.bytes[0] = 0x12;
  hits.bytes[1] = 0x34;
  const int32_t queued = unit(0)->numCriticalHitChunks[1];
  player_.handleAppMoverCritHits(player_.serverId, hits);
  EXPECT_EQ(unit(0)->numCriticalHitChunks[1], queued + 2);
}

} // namespace
