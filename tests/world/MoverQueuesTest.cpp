// A unit's record queues: their limits, the slices the network takes, and the replay of
// received weapon fire, critical hits and radio messages.

#include <algorithm>
#include <filesystem>

#include "FakePilot.h"
#include "TestMover.h"
#include "world/ChunkDebug.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace worldtest {
namespace {

// Gives each test one unit with six weapons and a roster of eight possible targets. The tests grab
// outgoing records from queue 0 and replay received ones from queue 1.
class MoverQueuesTest : public MoverTest {
protected:
  void SetUp() override {
    MoverTest::SetUp();
    startOpenMap();
    unit = makeMover();
    unit->numOther = 2;
    unit->numWeapons = 6;
    unit->pilot = &pilot;
    FakeMultiplayer::install();
    // A member's roster index equals its place in the roster, so a word built for target 5 leads
    // back to roster[5] on replay.
    for (int32_t i = 0; i < 8; ++i) {
      TestMover* member = makeMover();
      member->setNetRosterIndex(i);
      FakeMultiplayer::roster.push_back(member);
    }
    fireAtUnit5 = fireWord(5, 3);
    fireAtUnit6 = fireWord(6, 3);
    setChunkDebugFolder(folder.path.c_str());
  }
  void TearDown() override {
    // The pilot is a member of this fixture, so the unit lets go of it before the base class tears
    // the world down.
    unit->pilot = nullptr;
    setChunkDebugFolder("");
    worldHooks = WorldHooks{};
    MoverTest::TearDown();
  }

  // The word of a shot by this unit's weapon at a roster unit.
  uint32_t fireWord(int32_t rosterIndex, int32_t weapon) {
    // The roster must be filled first, since the target is looked up there. The word exists only
    // after pack, which works it out against the firing unit.
    WeaponFireChunk chunk;
    EXPECT_TRUE(chunk.buildMoverTarget(FakeMultiplayer::roster[static_cast<size_t>(rosterIndex)],
                                       weapon, 1, 0.0f, 0, 0, 0, -1));
    chunk.pack(unit);
    return chunk.data;
  }

  TestMover* unit = nullptr;
  FakePilot pilot;
  uint32_t fireAtUnit5 = 0;
  uint32_t fireAtUnit6 = 0;
};

TEST_F(MoverQueuesTest, TheNetworkTakesEveryWordOnceInOrder) {
  std::vector<uint32_t> words;
  // The pairs of target and weapon repeat after 24 words, the least common multiple of 8 and 6, so
  // neighbouring words differ and a swap would show.
  for (int32_t i = 0; i < 125; ++i)
    words.push_back(fireWord(i % 8, i % 6)); // many kinds of word, to see the order
  for (uint32_t word : words)
    ASSERT_EQ(unit->addWeaponFireChunks(0, &word, 1), unit->numWeaponFireChunks[0]);
  ASSERT_EQ(unit->numWeaponFireChunks[0], 125);
  std::vector<uint32_t> sent;
  uint32_t slice[119];
  // With 119 as the most a slice may take, 125 words leave as 119, then 6, then none. Each grab
  // removes what it returns, otherwise the third would not come back empty.
  for (const int32_t expected : {119, 6, 0}) {
    const int32_t n = unit->grabWeaponFireChunks(0, slice, 119);
    EXPECT_EQ(n, expected);
    sent.insert(sent.end(), slice, slice + n);
  }
  EXPECT_EQ(sent, words);
  EXPECT_EQ(unit->clearWeaponFireChunks(0), 0);
}

TEST_F(MoverQueuesTest, QueuesHoldTheirLengthAndDropWhatDoesNotFit) {
  std::vector<uint32_t> words(127, fireAtUnit5);
  struct Case {
    const char* what;
    int32_t queued;
    int32_t added; // bulk add of this many good words
    int32_t count;
  };
  // A bulk add returns the queue's new length, which stops at 128. With 127 queued and 2 added,
  // the first word takes the last slot and the second is lost.
  const Case cases[] = {
      {"one more into 127 fills the queue", 127, 1, 128},
      {"two more into 127: one is dropped", 127, 2, 128},
      {"a full queue takes nothing", 128, 5, 128},
      {"an empty queue takes 128", 0, 128, 128},
  };
  for (const Case& c : cases) {
    // Each case leaves its words behind, so the queue is emptied before it is filled to the next
    // starting length.
    unit->clearWeaponFireChunks(1);
    std::vector<uint32_t> fill(static_cast<size_t>(c.queued), fireAtUnit5);
    unit->addWeaponFireChunks(1, fill.data(), c.queued);
    std::vector<uint32_t> more(static_cast<size_t>(c.added), fireAtUnit6);
    EXPECT_EQ(unit->addWeaponFireChunks(1, more.data(), c.added), c.count) << c.what;
  }
  // A single record into 127 fits; into 128 it is dropped.
  unit->clearWeaponFireChunks(0);
  unit->addWeaponFireChunks(0, words.data(), 127);
  WeaponFireChunk chunk;
  ASSERT_TRUE(chunk.buildLocationTarget(vector_3d(), 1, 1, 0));
  EXPECT_EQ(unit->addWeaponFireChunk(0, &chunk), 128);
  EXPECT_EQ(unit->addWeaponFireChunk(0, &chunk), 128);
  // The 127 words before it fill slots 0 to 126, so the single record lands in 127, the last slot.
  EXPECT_EQ(unit->weaponFireChunks[0][127], chunk.data);

  // A word that cannot come from this unit (a weapon it lacks) is dropped.
  unit->clearWeaponFireChunks(1);
  // The words are built while the unit still has six weapons. With four, weapons 0 to 3 remain:
  // the word for weapon 5 is dropped, both words for weapon 3 stay, and the later one closes up
  // into slot 1.
  const uint32_t mixed[] = {fireAtUnit5, fireWord(2, 5), fireAtUnit6};
  unit->numWeapons = 4;
  EXPECT_EQ(unit->addWeaponFireChunks(1, mixed, 3), 2);
  EXPECT_EQ(unit->weaponFireChunks[1][1], fireAtUnit6);
  unit->numWeapons = 6;

  // After 127 bytes, a bulk add of three keeps one and drops two.
  std::vector<uint8_t> bytes(130, 0x21);
  EXPECT_EQ(unit->addCriticalHitChunks(1, bytes.data(), 127), 127);
  EXPECT_EQ(unit->addCriticalHitChunks(1, bytes.data(), 3), 128);
  EXPECT_EQ(unit->addCriticalHitChunk(0, 16, 0), 0); // no such location
  EXPECT_EQ(unit->addCriticalHitChunk(0, 3, 15), 1);
  // This grab takes no length, so the buffer must have room for a full queue of 128.
  uint8_t out[128];
  EXPECT_EQ(unit->grabCriticalHitChunks(0, out), 1);
  // The location goes in the upper four bits and the other number in the lower four: location 3
  // with 15 gives 63. Location 16 would need 256, more than a byte holds.
  EXPECT_EQ(out[0], 3 * 16 + 15);
  EXPECT_EQ(unit->numCriticalHitChunks[0], 1); // grabbing leaves the queue to the caller

  // The radio queue holds seven messages. Types 1 to 7 go in one at a time, so the returned length
  // equals the type just added.
  for (uint8_t type = 1; type <= 7; ++type)
    EXPECT_EQ(unit->addRadioChunk(0, type), type);
  EXPECT_EQ(unit->addRadioChunk(0, 8), 7);
  const uint8_t twoMore[] = {9, 10};
  EXPECT_EQ(unit->addRadioChunks(0, twoMore, 2), 7);
  EXPECT_EQ(unit->grabRadioChunks(0, out), 7);
  EXPECT_EQ(out[6], 7);
  // The clear returns how many messages were waiting. Seven shows that the grab above had copied
  // them without taking them out.
  EXPECT_EQ(unit->clearRadioChunks(0), 7);

  // Queues other than 0 and 1 do not exist.
  EXPECT_EQ(unit->addRadioChunk(2, 1), 0);
  // The queue number has to be checked before the buffer is touched, because the buffer here is
  // null while the length is 5.
  EXPECT_EQ(unit->grabWeaponFireChunks(-1, nullptr, 5), 0);
}

TEST_F(MoverQueuesTest, ReplayFiresAtTheTargetAndDropsAShotWhoseTargetIsGone) {
  const std::filesystem::path dump = folder.path / "wfchunk.dbg";
  // Any earlier dump is deleted, so finding the file later proves that it was written after this
  // point.
  std::filesystem::remove(dump);
  const uint32_t words[] = {fireAtUnit5, fireAtUnit6, fireAtUnit5};
  ASSERT_EQ(unit->addWeaponFireChunks(1, words, 3), 3);
  // Unit 6 left the game after the word was queued.
  FakeMultiplayer::roster[6] = nullptr;
  // The qualified call runs Mover's own replay even if TestMover overrides it. The queue ends
  // empty, the dropped word included, and three words give two shots.
  EXPECT_EQ(unit->Mover::updateWeaponFireChunks(1), 0);
  EXPECT_EQ(unit->numWeaponFireChunks[1], 0);
  ASSERT_EQ(unit->shots.size(), 2u);
  for (const TestMover::Shot& shot : unit->shots) {
    EXPECT_EQ(shot.target, FakeMultiplayer::roster[5]);
    // The word counts weapons from the unit's first weapon, while the shot carries the unit's own
    // index, so the replay has to add the offset.
    EXPECT_EQ(shot.weapon, unit->firstWeaponIndex() + 3);
    EXPECT_FALSE(shot.atPoint);
  }
  EXPECT_TRUE(std::filesystem::exists(dump));
  EXPECT_EQ(TargetRolo, chunkTargetMover);

  // A missile volley at a map cell lands on its centre.
  unit->missileWeapons = {unit->firstWeaponIndex() + 1};
  WeaponFireChunk chunk;
  ASSERT_TRUE(chunk.buildLocationTarget(vector_3d(), 1, 1, 2));
  // Recorded shots pile up, so the two from the first replay are cleared before counting again.
  unit->shots.clear();
  unit->addWeaponFireChunk(1, &chunk);
  unit->Mover::updateWeaponFireChunks(1);
  ASSERT_EQ(unit->shots.size(), 1u);
  EXPECT_TRUE(unit->shots[0].atPoint);
  EXPECT_EQ(unit->shots[0].target, nullptr);
  EXPECT_EQ(unit->shots[0].missiles, 2);
}

TEST_F(MoverQueuesTest, OnlyTheLocalPlayersUnitSpeaksItsReceivedMessages) {
  const uint8_t types[] = {4, 9, 2};
  // An index of -1 means the unit is not the local player's. The queue is emptied in both passes,
  // but the messages reach the pilot, in their received order, just for index 0.
  for (const int32_t local : {-1, 0}) {
    unit->setLocalMoverIndex(local);
    pilot.messages.clear();
    unit->addRadioChunks(1, types, 3);
    unit->Mover::updateRadioChunks(1);
    EXPECT_EQ(unit->numRadioChunks[1], 0);
    const std::vector<int32_t> spoken =
        local == 0 ? std::vector<int32_t>{4, 9, 2} : std::vector<int32_t>{};
    EXPECT_EQ(pilot.messages, spoken);
  }
  // The same bytes now serve as critical hits. Each is below 16, so all three name location 0; the
  // check is that the replay empties the queue.
  unit->addCriticalHitChunks(1, types, 3);
  unit->Mover::updateCriticalHitChunks(1);
  EXPECT_EQ(unit->numCriticalHitChunks[1], 0);
}

} // namespace
} // namespace worldtest
