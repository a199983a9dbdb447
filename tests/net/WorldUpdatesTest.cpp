// Weapon hits (30) and world state (31) between a server and a client, and the server's
// schedule: the codecs' bytes and refusals, the word checks a client makes (a bad word is
// dropped and counted, the rest of the message applies), the queues going out 125 words at a
// time in order, and when each update group leaves the server.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MultiPlayerPeers.h"
#include "net/KzMessageHeader.h"
#include "net/WorldUpdateMessages.h"
#include "platform/ByteOrder.h"

namespace {

using Bytes = std::vector<uint8_t>;

template <class M> Bytes bytesOf(const M& message) {
  Bytes out(kzMessageCapacity, 0);
  out.resize(message.encode(out.data(), kzMessageCapacity));
  return out;
}

template <class M> M withWords(std::vector<uint32_t> words) {
  M m;
  m.count = static_cast<uint8_t>(words.size());
  for (size_t i = 0; i < words.size(); ++i) {
    m.words[i] = words[i];
  }
  return m;
}

// Weapon-hit words: a static object (type 1) with `quarters` of damage, and a roster unit with
// its index and hit location.
uint32_t staticHit(uint32_t quarters, uint32_t item = 0) { return 1u | quarters << 2 | item << 12; }
uint32_t unitHit(uint32_t index, int32_t location, uint32_t quarters = 8) {
  return 0u | quarters << 2 | index << 12 | static_cast<uint32_t>(location + 2) << 20;
}

uint32_t worldWord(WorldStateChunk& chunk) {
  chunk.pack();
  return chunk.word;
}
uint32_t scriptWord(int32_t code, int32_t parameter = 0) {
  WorldStateChunk chunk;
  chunk.buildMissionScriptMessage(code, parameter);
  return worldWord(chunk);
}
uint32_t killWord(int32_t index, int32_t vehicleClass) {
  // Built by hand: the builder refuses what a hostile sender can still put into the word.
  return 9u | static_cast<uint32_t>(vehicleClass) << 4 | static_cast<uint32_t>(index) << 7;
}

TEST(WorldUpdateCodec, MessagesCarryTheirCountAndWordsLittleEndian) {
  const Bytes hits = bytesOf(withWords<WeaponHitsMessage>({0x11223344u, 5u}));
  ASSERT_EQ(hits.size(), 17u);
  EXPECT_EQ(kzHeader(hits.data()), gmWeaponHits | kzGuaranteed);
  EXPECT_EQ(hits[8], 2);
  EXPECT_EQ(Bytes(hits.begin() + 9, hits.begin() + 13), (Bytes{0x44, 0x33, 0x22, 0x11}));
  EXPECT_EQ(readLE32(hits.data() + 13), 5u);

  const Bytes world = bytesOf(withWords<WorldStateMessage>({0xA0B0C0D0u}));
  ASSERT_EQ(world.size(), 14u);
  EXPECT_EQ(kzHeader(world.data()), gmWorldState | kzGuaranteed);
  EXPECT_EQ(world[8], 1);
  EXPECT_EQ(world[9], 0);
  EXPECT_EQ(readLE32(world.data() + 10), 0xA0B0C0D0u);

  // The largest of each fits the session layer's 512 bytes and comes back whole.
  std::vector<uint32_t> many(wmMaxRecords);
  for (size_t i = 0; i < many.size(); ++i) {
    many[i] = static_cast<uint32_t>(i * 2654435761u);
  }
  const Bytes full = bytesOf(withWords<WorldStateMessage>(many));
  ASSERT_EQ(full.size(), 510u);
  WorldStateMessage back;
  ASSERT_EQ(back.decode(full.data(), static_cast<uint32_t>(full.size())), GameDrop::None);
  EXPECT_EQ(back.count, wmMaxRecords);
  EXPECT_TRUE(std::equal(many.begin(), many.end(), back.words.begin()));

  // Nothing to carry, or more than a message holds: no message.
  WeaponHitsMessage none;
  EXPECT_EQ(bytesOf(none).size(), 0u);
  WeaponHitsMessage over;
  over.count = wmMaxRecords + 1;
  EXPECT_EQ(bytesOf(over).size(), 0u);
}

TEST(WorldUpdateCodec, FormAndLengthRefusals) {
  const Bytes good = bytesOf(withWords<WeaponHitsMessage>({1u, 2u}));
  struct Row {
    const char* name;
    Bytes bytes;
    GameDrop expected;
  };
  auto edited = [&good](auto edit) {
    Bytes bytes = good;
    edit(bytes);
    return bytes;
  };
  const std::vector<Row> rows = {
      {"accepted", good, GameDrop::None},
      {"count 0", edited([](Bytes& b) {
         b[8] = 0;
         b.resize(9);
       }),
       GameDrop::Length},
      {"count above the words", edited([](Bytes& b) { b[8] = 3; }), GameDrop::Length},
      {"a byte more", edited([](Bytes& b) { b.push_back(0); }), GameDrop::Length},
      {"count 126", edited([](Bytes& b) {
         b[8] = 126;
         b.resize(9 + 4 * 126);
       }),
       GameDrop::Length},
      {"head cut", Bytes(good.begin(), good.begin() + 8), GameDrop::Length},
      {"unguaranteed", edited([](Bytes& b) { kzSetHeader(b.data(), gmWeaponHits); }),
       GameDrop::Form},
      {"another type", edited([](Bytes& b) { kzSetHeader(b.data(), gmWorldState | kzGuaranteed); }),
       GameDrop::Form},
      {"reserved bit",
       edited([](Bytes& b) { kzSetHeader(b.data(), gmWeaponHits | kzGuaranteed | 0x4000); }),
       GameDrop::Form},
  };
  for (const Row& row : rows) {
    WeaponHitsMessage m;
    EXPECT_EQ(m.decode(row.bytes.data(), static_cast<uint32_t>(row.bytes.size())), row.expected)
        << row.name;
  }
  // 31's words start after its reserved byte: a 30-sized body is one byte short.
  WorldStateMessage world;
  Bytes short31 = good;
  kzSetHeader(short31.data(), gmWorldState | kzGuaranteed);
  EXPECT_EQ(world.decode(short31.data(), static_cast<uint32_t>(short31.size())), GameDrop::Length);
}

TEST(WorldUpdateCodec, WeaponHitWordChecks) {
  constexpr int32_t roster = 4;
  struct Row {
    const char* name;
    uint32_t word;
    GameDrop expected;
  };
  const std::vector<Row> rows = {
      {"static, 255 points", staticHit(1020), GameDrop::None},
      {"static, the field's 255.25", staticHit(1021), GameDrop::Range},
      {"static, the field's top", staticHit(1023), GameDrop::Range},
      {"train car", 2u | 40u << 2, GameDrop::None},
      {"location target", 3u | 4u << 2, GameDrop::Range},
      {"last roster unit", unitHit(roster - 1, 0), GameDrop::None},
      {"unit at the roster count", unitHit(roster, 0), GameDrop::Range},
      {"unit 31", unitHit(31, 0), GameDrop::Range},
      {"no location (-1)", unitHit(0, -1), GameDrop::None},
      {"location 11", unitHit(0, 11), GameDrop::None},
      {"location -2", unitHit(0, -2), GameDrop::Range},
      {"location 12", unitHit(0, 12), GameDrop::Range},
      {"location 13", unitHit(0, 13), GameDrop::Range},
      {"unit, damage past 255", unitHit(0, 0, 1021), GameDrop::Range},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(checkWeaponHitWord(row.word, roster), row.expected) << row.name;
  }
}

TEST(WorldUpdateCodec, KillStatisticRadioFollowsTheServersPilots) {
  const int32_t expected[] = {0, 19, 19, 19, 19, 18, 17, 0};
  for (int32_t vehicleClass = 0; vehicleClass < 8; ++vehicleClass) {
    EXPECT_EQ(killStatRadioMessage(vehicleClass), expected[vehicleClass]) << vehicleClass;
  }
}

// A server (the host) and one client with a running scenario and a roster of three units.
class WorldUpdates : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(peers.start(2));
    peers.formGroups();
    ASSERT_TRUE(server().server);
    for (size_t i = 0; i < 2; ++i) {
      peers.game(i).scenario = true;
      for (int32_t unit = 0; unit < 3; ++unit) {
        ASSERT_EQ(peers.players[i]->addToMoverRoster(fakeMover(unit)), 0);
      }
    }
    server().scenarioStarted = true;
    client().scenarioStarted = true;
  }

  MultiPlayer& server() { return *peers.players[0]; }
  MultiPlayer& client() { return *peers.players[1]; }
  RecordingGame& clientGame() { return peers.game(1); }

  // Lines of the client's game that start with `prefix`, in order.
  std::vector<std::string> clientLines(const std::string& prefix) {
    std::vector<std::string> lines;
    for (const std::string& line : clientGame().calls) {
      if (line.rfind(prefix, 0) == 0) {
        lines.push_back(line);
      }
    }
    return lines;
  }

  // The client receives a message straight from the server.
  template <class M> bool receive(const M& message) {
    const Bytes bytes = bytesOf(message);
    return client().dispatcher().dispatch(server().localId(), bytes.data(),
                                          static_cast<uint32_t>(bytes.size()));
  }

  // One frame of the server at scenario time `t`: one world-state record waits, and the
  // answer is whether a world-state message left.
  bool frame(float t) {
    peers.game(0).clock = t;
    server().addMissionScriptMessageChunk(1, 0);
    const uint64_t before = server().worldStateMessagesSent;
    server().updateClients();
    return server().worldStateMessagesSent > before;
  }

  MultiPlayerPeers peers;
};

TEST_F(WorldUpdates, OneHundredThirtyHitsLeaveAsOneHundredTwentyFiveAndFiveInOrder) {
  std::vector<std::string> expected;
  for (uint32_t i = 0; i < 130; ++i) {
    const uint32_t word = staticHit(i % 1000, i % 8) | (i / 8) << 15;
    ASSERT_EQ(server().addWeaponHitChunk(word), 0);
    expected.push_back("hit " + std::to_string(word));
  }
  EXPECT_EQ(server().sendWeaponHitUpdate(), 0);
  EXPECT_EQ(server().weaponHitMessagesSent, 2u);
  EXPECT_EQ(server().numWeaponHits, 0);
  peers.run(300);
  EXPECT_EQ(client().dispatcher().handled(gmWeaponHits), 2u);
  EXPECT_EQ(clientLines("hit "), expected);
}

TEST_F(WorldUpdates, WorldStateLeavesInMessagesOfAtMost125AndClearsItsTallies) {
  for (int32_t i = 0; i < 130; ++i) {
    ASSERT_EQ(server().addMissionScriptMessageChunk(i % 256, i), 0);
  }
  EXPECT_EQ(server().worldStateTally[wsScriptMessage], 130);
  EXPECT_EQ(server().sendWorldStateUpdate(), 0);
  EXPECT_EQ(server().worldStateMessagesSent, 2u);
  EXPECT_EQ(server().numWorldStates, 0);
  EXPECT_EQ(server().worldStateTally[wsScriptMessage], 0);
  // Nothing queued: nothing sent.
  EXPECT_EQ(server().sendWorldStateUpdate(), 0);
  EXPECT_EQ(server().worldStateMessagesSent, 2u);
  peers.run(300);
  EXPECT_EQ(client().dispatcher().handled(gmWorldState), 2u);
  EXPECT_EQ(clientLines("world 8").size(), 130u);
}

TEST_F(WorldUpdates, AFullQueueIsSentEarlyWhileTheServerPlaysAndRefusedOtherwise) {
  for (int32_t i = 0; i < mpMaxQueued; ++i) {
    ASSERT_EQ(server().addMissionScriptMessageChunk(2, i), 0);
    ASSERT_EQ(server().addWeaponHitChunk(staticHit(4)), 0);
  }
  EXPECT_EQ(server().addMissionScriptMessageChunk(3, 0), 0);
  EXPECT_EQ(server().addWeaponHitChunk(staticHit(8)), 0);
  // 1024 records: eight messages of 125 and one of 24, then the new record waits alone.
  EXPECT_EQ(server().worldStateMessagesSent, 9u);
  EXPECT_EQ(server().weaponHitMessagesSent, 9u);
  EXPECT_EQ(server().numWorldStates, 1);
  EXPECT_EQ(server().numWeaponHits, 1);
  EXPECT_EQ(server().refusedWorldStates + server().refusedWeaponHits, 0u);

  // A client (or a server before the start) has nobody to send to: the 1025th is refused.
  MultiPlayer& other = client();
  for (int32_t i = 0; i < mpMaxQueued; ++i) {
    ASSERT_EQ(other.addWeaponHitChunk(staticHit(4)), 0);
  }
  EXPECT_NE(other.addWeaponHitChunk(staticHit(4)), 0);
  EXPECT_EQ(other.refusedWeaponHits, 1u);
  EXPECT_EQ(other.weaponHitMessagesSent, 0u);
}

TEST_F(WorldUpdates, EachBadWordIsDroppedAndCountedAndTheRestApplies) {
  clientGame().missingHits = {staticHit(40)};
  clientGame().missingWorld = {scriptWord(7)};
  struct Row {
    const char* name;
    uint16_t type;
    uint32_t word;
    GameDrop expected;
  };
  const std::vector<Row> rows = {
      {"damage past 255", gmWeaponHits, staticHit(1021), GameDrop::Range},
      {"location target", gmWeaponHits, 3u, GameDrop::Range},
      {"unit beyond the roster", gmWeaponHits, unitHit(3, 0), GameDrop::Range},
      {"hit location 12", gmWeaponHits, unitHit(1, 12), GameDrop::Range},
      {"target missing here", gmWeaponHits, staticHit(40), GameDrop::World},
      {"kind 12", gmWorldState, 12u, GameDrop::Range},
      {"mine state 6", gmWorldState, 0u | 6u << 24, GameDrop::Range},
      {"fire vertex 400", gmWorldState, 1u | 400u << 7, GameDrop::Range},
      {"kill of a unit beyond the roster", gmWorldState, killWord(3, 1), GameDrop::Range},
      {"kill of class 7", gmWorldState, killWord(0, 7), GameDrop::Range},
      {"what it names is missing here", gmWorldState, scriptWord(7), GameDrop::World},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    client().dispatcher().clearCounts();
    clientGame().calls.clear();
    bool handled = false;
    if (row.type == gmWeaponHits) {
      handled = receive(withWords<WeaponHitsMessage>({staticHit(4), row.word, staticHit(8)}));
    } else {
      handled = receive(withWords<WorldStateMessage>({scriptWord(1), row.word, killWord(2, 6)}));
    }
    EXPECT_TRUE(handled);
    EXPECT_EQ(client().dispatcher().handled(row.type), 1u);
    EXPECT_EQ(client().dispatcher().wordDrops(row.type, row.expected), 1u);
    EXPECT_EQ(client().dispatcher().totalDrops(), 0u);
    // Both good words reach the world, in order; the bad one only when it got that far.
    const std::vector<std::string> lines =
        clientLines(row.type == gmWeaponHits ? "hit " : "world ");
    const size_t reached = row.expected == GameDrop::World ? 3 : 2;
    ASSERT_EQ(lines.size(), reached);
    EXPECT_EQ(lines.front(), row.type == gmWeaponHits ? "hit " + std::to_string(staticHit(4))
                                                      : std::string("world 8"));
    EXPECT_EQ(lines.back(), row.type == gmWeaponHits ? "hit " + std::to_string(staticHit(8))
                                                     : std::string("world 9"));
  }
}

TEST_F(WorldUpdates, BadMessagesOfThirtyAndThirtyOneAreDroppedWhole) {
  const Bytes goodHits = bytesOf(withWords<WeaponHitsMessage>({staticHit(4)}));
  const Bytes goodWorld = bytesOf(withWords<WorldStateMessage>({scriptWord(1)}));
  struct Row {
    const char* name;
    Bytes bytes;
    bool fromServer;
    bool scenario;
    GameDrop expected;
  };
  Bytes unguaranteed = goodHits;
  kzSetHeader(unguaranteed.data(), gmWeaponHits);
  Bytes countTooHigh = goodWorld;
  countTooHigh[8] = 2;
  Bytes emptyHits = goodHits;
  emptyHits[8] = 0;
  emptyHits.resize(9);
  const std::vector<Row> rows = {
      {"30 unguaranteed", unguaranteed, true, true, GameDrop::Form},
      {"30 without records", emptyHits, true, true, GameDrop::Length},
      {"31 counting more than it carries", countTooHigh, true, true, GameDrop::Length},
      {"30 from a client", goodHits, false, true, GameDrop::NotFromServer},
      {"31 from a client", goodWorld, false, true, GameDrop::NotFromServer},
      {"31 without a scenario", goodWorld, true, false, GameDrop::NoScenario},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    client().dispatcher().clearCounts();
    clientGame().calls.clear();
    clientGame().scenario = row.scenario;
    const uint32_t from = row.fromServer ? server().localId() : client().localId();
    EXPECT_FALSE(client().dispatcher().dispatch(from, row.bytes.data(),
                                                static_cast<uint32_t>(row.bytes.size())));
    EXPECT_EQ(client().dispatcher().drops(kzType(row.bytes.data()), row.expected), 1u);
    EXPECT_TRUE(clientGame().calls.empty());
  }
}

TEST_F(WorldUpdates, TheGroupIsSentWhenDueOneIntervalAFrameAtMost) {
  server().intervals.worldState = 0.5f;
  // The first frame starts the times and sends at once; then every half second.
  std::vector<float> sentAt;
  for (float t = 0.125f; t <= 2.0f; t += 0.125f) {
    if (frame(t)) {
      sentAt.push_back(t);
    }
  }
  EXPECT_EQ(sentAt, (std::vector<float>{0.125f, 0.75f, 1.25f, 1.75f}));

  // A slow frame: the time behind is caught up one interval a frame, then the rhythm resumes.
  std::vector<bool> pattern;
  for (float t = 4.0f; t <= 4.5f; t += 0.0625f) {
    pattern.push_back(frame(t));
  }
  EXPECT_EQ(pattern, (std::vector<bool>{true, true, true, true, true, false, false, false, false}));
  EXPECT_EQ(server().nextWorldStateUpdate, 4.625f);
}

TEST_F(WorldUpdates, AMachineThatBecomesServerStartsItsTimesAtTheScenarioTime) {
  // The client, which has never served, takes over at 100 s: one group at once, then the
  // interval, not a group every frame while its times run up from 0.
  MultiPlayer& taker = client();
  taker.server = true;
  taker.intervals.worldState = 0.5f;
  std::vector<bool> pattern;
  for (float t = 100.0f; t <= 100.75f; t += 0.125f) {
    peers.game(1).clock = t;
    taker.addMissionScriptMessageChunk(1, 0);
    const uint64_t before = taker.worldStateMessagesSent;
    taker.updateClients();
    pattern.push_back(taker.worldStateMessagesSent > before);
  }
  EXPECT_EQ(pattern, (std::vector<bool>{true, false, false, false, false, true, false}));
  EXPECT_EQ(taker.nextWorldStateUpdate, 101.0f);
}

TEST_F(WorldUpdates, NothingIsSentBeforeTheStartNorByAClient) {
  server().scenarioStarted = false;
  EXPECT_FALSE(frame(1.0f));
  client().addMissionScriptMessageChunk(1, 0);
  client().updateClients();
  EXPECT_EQ(client().worldStateMessagesSent, 0u);
}

TEST_F(WorldUpdates, TheGroupSendsWorldStateBeforeHits) {
  ASSERT_EQ(server().addWeaponHitChunk(staticHit(4)), 0);
  ASSERT_EQ(server().addMissionScriptMessageChunk(5, 0), 0);
  peers.game(0).clock = 0.5f;
  server().updateClients();
  peers.run(300);
  ASSERT_EQ(clientGame().calls.size(), 2u);
  EXPECT_EQ(clientGame().calls[0], "world 8");
  EXPECT_EQ(clientGame().calls[1], "hit " + std::to_string(staticHit(4)));
}

TEST_F(WorldUpdates, TheEndOfTheScenarioSendsThePendingGroupFirst) {
  server().intervals.worldState = 10.0f;
  frame(0.5f); // starts the times: the next group is not due for 10 s
  peers.run(300);
  clientGame().calls.clear();
  clientGame().endSeen = &client().endResult;

  peers.game(0).clock = 0.6f;
  ASSERT_EQ(server().addWeaponHitChunk(staticHit(12)), 0);
  ASSERT_EQ(server().addMissionScriptMessageChunk(6, 0), 0);
  server().updateClients();
  EXPECT_EQ(server().numWeaponHits, 1); // not due
  EXPECT_EQ(server().sendEndOfScenario(4), 0);
  EXPECT_EQ(server().numWeaponHits, 0);
  peers.run(300);
  EXPECT_EQ(client().endResult, 4u);
  EXPECT_EQ(clientGame().calls,
            (std::vector<std::string>{"world 8 end=0",
                                      "hit " + std::to_string(staticHit(12)) + " end=0"}));
}

} // namespace
