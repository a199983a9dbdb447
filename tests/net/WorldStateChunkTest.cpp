// A world event survives its one word: what a builder makes packs, unpacks equal and packs to
// the same word again; what no builder makes is refused with a reason, never fatal.

#include <gtest/gtest.h>

#include <random>

#include "net/MultiPlayerCodes.h"
#include "net/WorldStateChunk.h"

namespace {

// The mask is built by shifting 1u, so count has to stay below 32. The tests ask for at most 16
// bits; bits(word, 24, 3), for example, shifts right by 24 and keeps the low three bits.
uint32_t bits(uint32_t word, int first, int count) {
  return (word >> first) & ((1u << count) - 1u);
}

// Packs a built record, unpacks the word into a fresh one and checks that they agree.
WorldStateChunk throughTheWord(WorldStateChunk& built) {
  // Builders leave word at zero, so it has to be packed before it is read. The parameter is a
  // non-const reference so that callers can look at individual bits of the packed word afterwards.
  built.pack();
  WorldStateChunk received;
  // EXPECT is used because gtest's ASSERT macros return without a value and don't compile in a
  // function that returns one. A mismatch is reported and the caller's own checks still run.
  EXPECT_EQ(received.unpack(built.word), WorldStateRefusal::None);
  EXPECT_TRUE(received.equalTo(built));
  EXPECT_EQ(received.word, built.word);
  return received;
}

TEST(WorldStateChunk, ABuiltRecordLeavesUnusedFieldsFreshAndTheWordZero) {
  WorldStateChunk chunk;
  ASSERT_EQ(chunk.buildMissionScriptMessage(7, 12), 0);
  EXPECT_EQ(chunk.word, 0u);
  EXPECT_EQ(chunk.cellRow, -1);
  EXPECT_EQ(chunk.cellColumn, -1);
  EXPECT_EQ(chunk.objectPartId, 0u);
  EXPECT_EQ(chunk.kind, wsScriptMessage);

  // Building into the same record again must drop what the previous kind left behind: the cell
  // goes from -1, -1 to 10, 20, while objectPartId, which a mine doesn't use, stays 0.
  ASSERT_EQ(chunk.buildMine(10, 20, 1, 1, 0), 0);
  EXPECT_EQ(chunk.objectPartId, 0u);
  EXPECT_EQ(chunk.cellRow, 10);
  EXPECT_EQ(chunk.cellColumn, 20);
}

// State 3 and explosion type 2 share one field as 3 + 2 = 5, so the explosion type needs no bits
// of its own. The column sits in bits 4 to 13, the row in bits 14 to 23 and the state in bits 24
// to 26. Column 511 and row 300 differ, so swapped fields would show.
TEST(WorldStateChunk, MineExplosionTypeTwoTravelsAsStateFive) {
  WorldStateChunk mine;
  ASSERT_EQ(mine.buildMine(300, 511, 2, 3, 2), 0);
  EXPECT_EQ(mine.valueB, 5);
  const WorldStateChunk received = throughTheWord(mine);
  EXPECT_EQ(received.valueB, 5);
  EXPECT_EQ(received.valueA, 2);
  EXPECT_EQ(bits(mine.word, 24, 3), 5u);
  EXPECT_EQ(bits(mine.word, 4, 10), 511u);
  EXPECT_EQ(bits(mine.word, 14, 10), 300u);
}

// Seconds travel one higher than their value: -1 packs as 0 and 30 as 31, which fills the five
// bits. The commander has no field either; it is carried by the kind, so commander 5 gives kind 7.
TEST(WorldStateChunk, StrikeSecondsMinusOnePacksZero) {
  WorldStateChunk strike;
  ASSERT_EQ(strike.buildArtillery(5, 7, 1023, 0, -1), 0);
  EXPECT_EQ(strike.kind, 7);
  const WorldStateChunk received = throughTheWord(strike);
  EXPECT_EQ(bits(strike.word, 24, 5), 0u);
  EXPECT_EQ(received.valueB, -1);
  EXPECT_EQ(received.valueA, 7);
  EXPECT_EQ(received.cellRow, 1023);
}

// The parameter is sent with 32000 added, which keeps the packed value from going negative: -32000
// becomes 0, 0 becomes 32000 and 32000 becomes 64000. The 16 bits could hold up to 65535, so
// unpack has to refuse 64001 and above.
TEST(WorldStateChunk, ScriptParameterTravelsWithItsBias) {
  struct Case {
    int32_t parameter;
    uint32_t packed;
  };
  for (const Case c : {Case{-32000, 0}, Case{32000, 64000}, Case{0, 32000}}) {
    SCOPED_TRACE(c.parameter);
    WorldStateChunk message;
    ASSERT_EQ(message.buildMissionScriptMessage(255, c.parameter), 0);
    const WorldStateChunk received = throughTheWord(message);
    EXPECT_EQ(bits(message.word, 12, 16), c.packed);
    EXPECT_EQ(received.valueB, c.parameter);
    EXPECT_EQ(received.valueA, 255);
  }
}

TEST(WorldStateChunk, FireKeepsTheHighestPartIdAndEightBitSeconds) {
  // A part id is the base plus block * 3200 + vertex * 8 + corner, where 3200 is 400 vertices of 8
  // corners. The largest offset is therefore 816000 + 3192 + 7 = 819199, one short of block 256.
  const uint32_t highest = worldStateFirePartBase + 255 * 3200 + 399 * 8 + 7;
  WorldStateChunk fire;
  ASSERT_EQ(fire.buildTerrainFire(highest, 200), 0);
  EXPECT_EQ(fire.block, 255u);
  EXPECT_EQ(fire.vertex, 399u);
  EXPECT_EQ(fire.corner, 7);
  const WorldStateChunk received = throughTheWord(fire);
  EXPECT_EQ(received.objectPartId, highest);
  EXPECT_EQ(received.valueA, 200);

  // The other end of the range: the base itself is block 0, vertex 0, corner 0, and zero seconds
  // is accepted.
  ASSERT_EQ(fire.buildTerrainFire(worldStateFirePartBase, 0), 0);
  EXPECT_EQ(throughTheWord(fire).objectPartId, worldStateFirePartBase);
}

// Words no builder makes: each refused with its reason and the record left fresh.
TEST(WorldStateChunk, WordsNoBuilderMakesAreRefusedWithAReason) {
  struct Case {
    const char* what;
    uint32_t word;
    WorldStateRefusal reason;
  };
  // The kind is in the low four bits, and a shift binds tighter than |, so 1 | 400u << 7 is a fire
  // with vertex 400. The mine rows need no kind because theirs is 0. Several fields are wider than
  // their legal range, such as nine bits for vertices 0 to 399, and those spare values must be
  // refused along with stray bits.
  const Case cases[] = {
      {"kind 10", 10, WorldStateRefusal::Kind},
      {"kind 15 with fields", 0xFFFFFFFFu, WorldStateRefusal::Kind},
      {"mine state 6", 6u << 24, WorldStateRefusal::MineState},
      {"mine state 7", 7u << 24, WorldStateRefusal::MineState},
      {"mine team 3", 3u << 27, WorldStateRefusal::Team},
      {"mine bit 29", 1u << 29, WorldStateRefusal::Unused},
      {"fire vertex 400", 1 | 400u << 7, WorldStateRefusal::Vertex},
      {"fire vertex 511", 1 | 511u << 7, WorldStateRefusal::Vertex},
      {"script parameter 32001", 8 | 64001u << 12, WorldStateRefusal::Parameter},
      {"script parameter bits full", 8 | 0xFFFFu << 12, WorldStateRefusal::Parameter},
      {"script bit 28", 8 | 1u << 28, WorldStateRefusal::Unused},
      {"kill roster index 24", 9 | 24u << 7, WorldStateRefusal::RosterIndex},
      {"kill roster index 31", 9 | 31u << 7, WorldStateRefusal::RosterIndex},
      {"kill bit 12", 9 | 1u << 12, WorldStateRefusal::Unused},
      {"kill bit 31", 9 | 1u << 31, WorldStateRefusal::Unused},
  };
  const WorldStateChunk fresh;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorldStateChunk chunk;
    // The record starts out filled, so the checks below fail if a refused unpack leaves the old
    // mine or half of the new fields in place.
    ASSERT_EQ(chunk.buildMine(1, 2, 1, 0, 0), 0);
    EXPECT_EQ(chunk.unpack(c.word), c.reason);
    EXPECT_TRUE(chunk.equalTo(fresh));
    EXPECT_EQ(chunk.word, 0u);
    EXPECT_STRNE(worldStateRefusalName(c.reason), "");
  }
}

// A field outside what its word carries refuses the record, coded, and leaves it fresh.
TEST(WorldStateChunk, BuildersRefuseFieldsOutsideTheirRange) {
  struct Case {
    const char* what;
    // Lambdas without captures convert to a plain function pointer, which lets calls to different
    // builders share one table.
    int32_t (*build)(WorldStateChunk&);
  };
  // Most rows step just past a limit. Commander 6 would become kind 8, which belongs to the script
  // message, and mine state 3 with explosion 3 would give state 6. Index 24 of a roster of 30 is
  // inside the roster but beyond the 24 entries the word accepts.
  const Case cases[] = {
      {"mine team -1", [](WorldStateChunk& c) { return c.buildMine(0, 0, -1, 0, 0); }},
      {"mine team 3", [](WorldStateChunk& c) { return c.buildMine(0, 0, 3, 0, 0); }},
      {"mine state 4", [](WorldStateChunk& c) { return c.buildMine(0, 0, 0, 4, 0); }},
      {"mine state -1", [](WorldStateChunk& c) { return c.buildMine(0, 0, 0, -1, 0); }},
      {"mine explosion 3", [](WorldStateChunk& c) { return c.buildMine(0, 0, 0, 3, 3); }},
      {"mine row 1024", [](WorldStateChunk& c) { return c.buildMine(1024, 0, 0, 0, 0); }},
      {"mine column -1", [](WorldStateChunk& c) { return c.buildMine(0, -1, 0, 0, 0); }},
      {"fire seconds 256", [](WorldStateChunk& c) { return c.buildTerrainFire(4096, 256); }},
      {"fire seconds -1", [](WorldStateChunk& c) { return c.buildTerrainFire(4096, -1); }},
      {"fire part below 4096", [](WorldStateChunk& c) { return c.buildTerrainFire(4095, 5); }},
      {"fire block 256",
       [](WorldStateChunk& c) { return c.buildTerrainFire(4096 + 256 * 3200, 5); }},
      {"strike commander 6", [](WorldStateChunk& c) { return c.buildArtillery(6, 0, 0, 0, 0); }},
      {"strike commander -1", [](WorldStateChunk& c) { return c.buildArtillery(-1, 0, 0, 0, 0); }},
      {"strike type 8", [](WorldStateChunk& c) { return c.buildArtillery(0, 8, 0, 0, 0); }},
      {"strike seconds 31", [](WorldStateChunk& c) { return c.buildArtillery(0, 0, 0, 0, 31); }},
      {"strike seconds -2", [](WorldStateChunk& c) { return c.buildArtillery(0, 0, 0, 0, -2); }},
      {"strike row 1024", [](WorldStateChunk& c) { return c.buildArtillery(0, 0, 1024, 0, 0); }},
      {"script code 256", [](WorldStateChunk& c) { return c.buildMissionScriptMessage(256, 0); }},
      {"script code -1", [](WorldStateChunk& c) { return c.buildMissionScriptMessage(-1, 0); }},
      {"script parameter 32001",
       [](WorldStateChunk& c) { return c.buildMissionScriptMessage(0, 32001); }},
      {"script parameter -32001",
       [](WorldStateChunk& c) { return c.buildMissionScriptMessage(0, -32001); }},
      {"kill index = roster count",
       [](WorldStateChunk& c) { return c.buildPilotKillStat(5, 5, 1); }},
      {"kill index -1", [](WorldStateChunk& c) { return c.buildPilotKillStat(-1, 5, 1); }},
      {"kill index 24 of a larger roster",
       [](WorldStateChunk& c) { return c.buildPilotKillStat(24, 30, 1); }},
      {"kill class 8", [](WorldStateChunk& c) { return c.buildPilotKillStat(0, 5, 8); }},
  };
  const WorldStateChunk fresh;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorldStateChunk chunk;
    ASSERT_EQ(chunk.buildMissionScriptMessage(3, 3), 0);
    EXPECT_EQ(c.build(chunk), mpBadWorldState);
    EXPECT_TRUE(chunk.equalTo(fresh));
    // A fresh record already has the kind wsMine, so the kind alone can't tell a refused build
    // from a mine; the return code has to be checked.
    EXPECT_EQ(chunk.kind, wsMine);
  }
}

// Every kind with random fields in range, a fixed seed: each record comes back equal, and its
// word back the same.
TEST(WorldStateChunk, RandomRecordsOfEveryKindRoundTrip) {
  // The seed makes a failure repeatable with the same build. The standard leaves the
  // distribution's algorithm to the library, so another standard library may draw other values.
  std::mt19937 random(20261217);
  // Both ends are included, so the limits below are the last legal values themselves.
  auto pick = [&](int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random);
  };
  for (int round = 0; round < 200; ++round) {
    for (int kind = 0; kind < wsKinds; ++kind) {
      SCOPED_TRACE(testing::Message() << "round " << round << " kind " << kind);
      WorldStateChunk chunk;
      int32_t result = -1;
      if (kind == wsMine) {
        result = chunk.buildMine(pick(0, 1023), pick(0, 1023), pick(0, 2), pick(0, 3), pick(0, 2));
      } else if (kind == wsFire) {
        const auto part = static_cast<uint32_t>(pick(4096, 4096 + 256 * 3200 - 1));
        result = chunk.buildTerrainFire(part, pick(0, 255));
      } else if (kind < wsScriptMessage) {
        result = chunk.buildArtillery(kind - wsArtillery, pick(0, 7), pick(0, 1023), pick(0, 1023),
                                      pick(-1, 30));
      } else if (kind == wsScriptMessage) {
        result = chunk.buildMissionScriptMessage(pick(0, 255), pick(-32000, 32000));
      } else {
        // The roster size is drawn first because it bounds the index: a count of 1 allows only
        // index 0, and 24 allows up to 23.
        const int32_t count = pick(1, 24);
        result = chunk.buildPilotKillStat(pick(0, count - 1), count, pick(0, 7));
      }
      ASSERT_EQ(result, 0);
      EXPECT_EQ(chunk.kind, kind);
      const WorldStateChunk received = throughTheWord(chunk);
      // Packing writes to the record and received is const, so a copy is packed. Its word must
      // come out unchanged when rebuilt from the unpacked fields.
      WorldStateChunk repacked = received;
      repacked.pack();
      EXPECT_EQ(repacked.word, chunk.word);
    }
  }
}

} // namespace
