// Rosters and record queues at their limits: the indexes the messages carry, coded refusals of
// a battle too large to address, and full queues that refuse and count.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MultiPlayerPeers.h"
#include "net/MultiPlayerCodes.h"

namespace {

// Fills a bare MultiPlayer until it refuses, with no session behind it, and then compares what the
// object holds with what the RecordingGame was told. gtest builds a new fixture for each test, so
// counts and queues start empty every time. The game is declared before the player because the
// player is constructed from it. Units go in through the add calls, queued words come out through
// the grab calls, and world state words are unpacked again to check their fields. The last test
// sets fields by hand and then checks what a restart leaves of them.
struct Rosters : ::testing::Test {
  RecordingGame game;
  MultiPlayer player{game};
};

TEST_F(Rosters, EachRosterTakesItsLastEntryAndRefusesTheNext) {
  for (int32_t i = 0; i < mpMaxLocalMovers; ++i) {
    ASSERT_EQ(player.addToLocalMovers(fakeMover(i)), 0) << i;
  }
  // A refused unit must leave no trace: the count stays at the limit and the game is never given
  // an index for it.
  EXPECT_EQ(player.addToLocalMovers(fakeMover(99)), mpTooManyLocalMovers);
  EXPECT_EQ(player.numLocalMovers, mpMaxLocalMovers);
  EXPECT_EQ(game.localIndex.count(fakeMover(99)), 0u);
  // Units go in numbered from 0, so a unit's own number is also its expected index. Number 11 only
  // exists if the limit is at least 12.
  EXPECT_EQ(game.localIndex[fakeMover(11)], 11);

  for (int32_t i = 0; i < mpMaxMovers; ++i) {
    ASSERT_EQ(player.addToMoverRoster(fakeMover(i)), 0) << i;
  }
  EXPECT_EQ(player.addToMoverRoster(fakeMover(99)), mpTooManyMovers);
  EXPECT_EQ(player.numMovers, mpMaxMovers);
  EXPECT_EQ(game.rosterIndex[fakeMover(23)], 23);
  EXPECT_EQ(player.rosterIndexOf(fakeMover(23)), 23);
  // Unit 99 was refused above, so the lookup answers -1 rather than an index that a message could
  // carry.
  EXPECT_EQ(player.rosterIndexOf(fakeMover(99)), -1);

  for (int32_t i = 0; i < mpMaxTurrets; ++i) {
    ASSERT_EQ(player.addToTurretRoster(fakeTurret(i)), 0) << i;
  }
  EXPECT_EQ(player.addToTurretRoster(fakeTurret(99)), mpTooManyTurrets);
  EXPECT_EQ(player.numTurrets, mpMaxTurrets);
  EXPECT_EQ(game.turretIndex[fakeTurret(63)], 63);
  EXPECT_EQ(game.turretIndex.count(fakeTurret(99)), 0u);
}

TEST_F(Rosters, PlayerTablesFillTheFirstFreeSlotAndRefuseOtherPlayers) {
  // Commander 5 is the highest number that has a table, so this also covers the last row.
  for (int32_t i = 0; i < mpMaxLocalMovers; ++i) {
    ASSERT_EQ(player.addToPlayerMoverRoster(5, fakeMover(i)), 0) << i;
  }
  EXPECT_EQ(player.addToPlayerMoverRoster(5, fakeMover(50)), mpTooManyPlayerMovers);
  EXPECT_EQ(player.playerMovers[5][11], fakeMover(11));
  // A commander outside 0-5 has no table: the unit stays in the common roster only.
  for (const int32_t outside : {-1, 6, 255}) {
    EXPECT_EQ(player.addToPlayerMoverRoster(outside, fakeMover(60)), mpNoSuchPlayer) << outside;
  }
  // Unit 70 lands in slot 0. Once that slot is cleared, unit 71 must go there and not into slot 1,
  // so the add searches for a gap instead of appending.
  ASSERT_EQ(player.addToPlayerMoverRoster(2, fakeMover(70)), 0);
  player.playerMovers[2][0] = nullptr; // a freed slot is the next one used
  ASSERT_EQ(player.addToPlayerMoverRoster(2, fakeMover(71)), 0);
  EXPECT_EQ(player.playerMovers[2][0], fakeMover(71));
  // Tables 2 and 5 were filled on purpose. The others must still be empty, which shows that the
  // refused numbers -1, 6 and 255 wrote into nobody's table.
  for (size_t p = 0; p < player.playerMovers.size(); ++p) {
    if (p != 2 && p != 5) {
      for (Mover* slot : player.playerMovers[p]) {
        EXPECT_EQ(slot, nullptr) << p;
      }
    }
  }
}

TEST_F(Rosters, TheWeaponHitQueueRefusesAndCountsThe1025thAndGivesFromTheFront) {
  // The value 1000 + i encodes the position, so a word read back shows which entry it was.
  for (uint32_t i = 0; i < static_cast<uint32_t>(mpMaxQueued); ++i) {
    ASSERT_EQ(player.addWeaponHitChunk(1000 + i), 0) << i;
  }
  EXPECT_EQ(player.addWeaponHitChunk(7), mpQueueFull);
  EXPECT_EQ(player.addWeaponHitChunk(8), mpQueueFull);
  EXPECT_EQ(player.refusedWeaponHits, 2u);
  // Ten words longer than the queue, so that the oversized request further down has room whatever
  // it returns.
  std::vector<uint32_t> words(mpMaxQueued + 10, 0);
  EXPECT_EQ(player.grabWeaponHitChunks(words.data(), 3), 3);
  EXPECT_EQ(words[0], 1000u);
  EXPECT_EQ(words[2], 1002u);
  EXPECT_EQ(player.numWeaponHits, mpMaxQueued - 3);
  EXPECT_EQ(player.grabWeaponHitChunks(words.data(), 2), 2);
  // The first grab took 1000 to 1002. Getting 1003 now shows that taken words are removed and the
  // rest keep their order.
  EXPECT_EQ(words[0], 1003u);
  // A negative count takes nothing and must leave the queue as it was; the next grab still finds
  // 1005 in front.
  EXPECT_EQ(player.grabWeaponHitChunks(words.data(), -4), 0);
  // With 1024 slots, 3 + 2 words are gone, so a request for 1034 yields the 1019 that remain.
  EXPECT_EQ(player.grabWeaponHitChunks(words.data(), mpMaxQueued + 10), mpMaxQueued - 5);
  EXPECT_EQ(words[0], 1005u);
  // The last of 1019 words sits at index 1018 and holds 1000 + 1023 = 2023, the final word
  // accepted before the queue filled.
  EXPECT_EQ(words[static_cast<size_t>(mpMaxQueued) - 6], 1000u + mpMaxQueued - 1);
  EXPECT_EQ(player.numWeaponHits, 0);
  // A drained queue takes new words again; being full is not a lasting state.
  EXPECT_EQ(player.addWeaponHitChunk(9), 0);
}

TEST_F(Rosters, WorldStateRecordsRoundTripThroughTheQueueWithTheirTally) {
  // The kill record below carries a roster index, so its unit has to be enrolled first. Unit 1
  // gets index 1, which cannot be mistaken for a zeroed field.
  ASSERT_EQ(player.addToMoverRoster(fakeMover(0)), 0);
  ASSERT_EQ(player.addToMoverRoster(fakeMover(1)), 0);
  ASSERT_EQ(player.addMineChunk(10, 20, 1, 3, 2), 0);
  ASSERT_EQ(player.addLightOnFireChunk(worldStateFirePartBase + 3 * 3200 + 7 * 8 + 2, 200), 0);
  ASSERT_EQ(player.addArtilleryChunk(4, 3, 500, 600, -1), 0);
  ASSERT_EQ(player.addMissionScriptMessageChunk(12, -32000), 0);
  ASSERT_EQ(player.addPilotKillStat(fakeMover(1), 6), 0);
  // A unit not in the roster has no index to carry.
  EXPECT_EQ(player.addPilotKillStat(fakeMover(9), 6), mpBadWorldState);
  // A builder's refusal queues nothing.
  EXPECT_EQ(player.addMineChunk(10, 20, 3, 0, 0), mpBadWorldState);
  EXPECT_EQ(player.addMissionScriptMessageChunk(12, 32001), mpBadWorldState);
  // The tally counts accepted records only: two mine records were tried and one was refused, so it
  // stands at 1. Script messages and kill records follow the same pattern.
  EXPECT_EQ(player.worldStateTally[wsMine], 1);
  EXPECT_EQ(player.worldStateTally[wsFire], 1);
  // Artillery is tallied under wsArtillery plus the first argument, here 4, and the unpacked kind
  // below is the same sum.
  EXPECT_EQ(player.worldStateTally[wsArtillery + 4], 1);
  EXPECT_EQ(player.worldStateTally[wsScriptMessage], 1);
  EXPECT_EQ(player.worldStateTally[wsKillStat], 1);

  // This grab takes no count, so the buffer must have room for a full queue.
  std::vector<uint32_t> words(mpMaxQueued, 0);
  ASSERT_EQ(player.grabWorldStateChunks(words.data()), 5);
  EXPECT_EQ(player.numWorldStates, 0);
  WorldStateChunk chunk;
  ASSERT_EQ(chunk.unpack(words[0]), WorldStateRefusal::None);
  EXPECT_EQ(chunk.kind, wsMine);
  EXPECT_EQ(chunk.cellRow, 10);
  EXPECT_EQ(chunk.cellColumn, 20);
  EXPECT_EQ(chunk.valueB, 5); // an explosion of type 2 is state 5
  ASSERT_EQ(chunk.unpack(words[1]), WorldStateRefusal::None);
  EXPECT_EQ(chunk.kind, wsFire);
  EXPECT_EQ(chunk.objectPartId, worldStateFirePartBase + 3 * 3200 + 7 * 8 + 2);
  EXPECT_EQ(chunk.valueA, 200);
  ASSERT_EQ(chunk.unpack(words[2]), WorldStateRefusal::None);
  EXPECT_EQ(chunk.kind, wsArtillery + 4);
  // The -1 has to come back negative, so the packed field must keep its sign; the script message's
  // -32000 checks the same near the limit.
  EXPECT_EQ(chunk.valueB, -1);
  ASSERT_EQ(chunk.unpack(words[3]), WorldStateRefusal::None);
  EXPECT_EQ(chunk.valueB, -32000);
  ASSERT_EQ(chunk.unpack(words[4]), WorldStateRefusal::None);
  EXPECT_EQ(chunk.kind, wsKillStat);
  EXPECT_EQ(chunk.valueA, 1);
  EXPECT_EQ(chunk.valueB, 6);
}

TEST_F(Rosters, TheWorldStateQueueRefusesAndCountsThe1025th) {
  // Each message carries its own number, so the last word unpacked at the end must hold 1023.
  for (int32_t i = 0; i < mpMaxQueued; ++i) {
    ASSERT_EQ(player.addMissionScriptMessageChunk(1, i), 0) << i;
  }
  EXPECT_EQ(player.addMissionScriptMessageChunk(1, 0), mpQueueFull);
  EXPECT_EQ(player.refusedWorldStates, 1u);
  // The refused message is counted in refusedWorldStates and not in the tally.
  EXPECT_EQ(player.worldStateTally[wsScriptMessage], mpMaxQueued);
  std::vector<uint32_t> words(mpMaxQueued, 0);
  EXPECT_EQ(player.grabWorldStateChunks(words.data()), mpMaxQueued);
  WorldStateChunk last;
  ASSERT_EQ(last.unpack(words.back()), WorldStateRefusal::None);
  EXPECT_EQ(last.valueB, mpMaxQueued - 1);
}

// The start-up state clears rosters, queues and tables but keeps the intervals and ready flags.
TEST_F(Rosters, StartupParametersClearTheGameButKeepIntervalsAndReadyFlags) {
  // Taken before anything is changed. The comparison at the end uses it to catch fields that the
  // single checks in between do not name.
  const std::string fresh = describeState(player);
  player.intervals = {1.5f, 2.5f, 3.5f};
  player.readyFlags[3] = 1;
  player.checkInId = 2;
  player.homeTeam = 1;
  player.checkInTable[2] = 77;
  player.numLANPlayers = 4;
  ASSERT_EQ(player.addToMoverRoster(fakeMover(0)), 0);
  ASSERT_EQ(player.addToTurretRoster(fakeTurret(0)), 0);
  ASSERT_EQ(player.addWeaponHitChunk(5), 0);
  player.initStartupParameters();
  EXPECT_EQ(player.checkInId, -1);
  EXPECT_EQ(player.homeTeam, -1);
  EXPECT_EQ(player.checkInTable[2], 0u);
  EXPECT_EQ(player.numMovers, 0);
  EXPECT_EQ(player.moverRoster[0], nullptr);
  EXPECT_EQ(player.numTurrets, 0);
  EXPECT_EQ(player.numWeaponHits, 0);
  // The player count goes back to 1, not 0.
  EXPECT_EQ(player.numLANPlayers, 1);
  EXPECT_FLOAT_EQ(player.intervals.turret, 2.5f);
  EXPECT_EQ(player.readyFlags[3], 1);
  // Apart from the kept ones, everything is as a new object has it.
  player.intervals = {};
  player.readyFlags = {};
  EXPECT_EQ(describeState(player), fresh);
}

} // namespace
