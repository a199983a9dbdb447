// The server's unit and turret updates, weapon fire and critical hits between a server and a
// client over the fake network: what the server's units hand over arrives at the client's units
// in order, every message stays under the session layer's 512 bytes, sequence numbers drop only
// older updates (across the wrap and a server change too), and every check of a received
// message or word drops and counts exactly what it should.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "MultiPlayerPeers.h"
#include "net/GameMessageTable.h"
#include "net/KzMessageHeader.h"
#include "net/UnitUpdateMessages.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Follows unit words, weapon fire and critical hits from a server's fake world to a client's, and
// checks what the client refuses. UnitWorldGame stands in for the game on both machines: some of
// its maps are what a server hands out, others record what a client was given. Sending tests fill
// the server's maps, call a send method and let the network run; refusal tests encode a message,
// change it and pass it straight to the client's dispatcher. A faulty message is dropped whole,
// while a faulty word or batch is dropped without the rest. Units are keyed by pointer, so an
// index must give the same fake pointer throughout.
template <class M> Bytes bytesOf(const M& message) {
  Bytes out(kzMessageCapacity, 0);
  out.resize(message.encode(out.data(), kzMessageCapacity));
  return out;
}

// A world of fake units and turrets: what the server's units build and hold, what a client's
// units were given, and the words it refuses.
class UnitWorldGame : public RecordingGame {
public:
  // These two values serve only as marks that the fake checks refuse; they are not meant as real
  // encodings.
  static constexpr uint32_t offMapMoveWord = 0xFFFFFFFFu;
  static constexpr uint32_t badTargetStatusWord = 0xBADu;
  // Weapons every fake unit has (a fire word's bits 2-6 name one).
  static constexpr int32_t weapons = 4;

  std::map<const Mover*, uint32_t> moveWords, statusWords;
  // The skipped count comes with status words only, so move words record 0 there.
  struct Applied {
    const Mover* unit;
    uint32_t word;
    int32_t skipped;
  };
  std::vector<Applied> moves, statuses;
  std::map<const GameObject*, int32_t> targetIndex;
  std::map<const GameObject*, const Mover*> targets;
  // Fire is kept in queues because one unit's records may be taken in several grabs and must leave
  // in the order they were put in.
  std::map<const Mover*, std::deque<uint32_t>> unitFire;
  std::map<const GameObject*, std::deque<uint32_t>> turretFire;
  std::map<const Mover*, std::vector<uint32_t>> unitFireIn;
  std::map<const GameObject*, std::vector<uint32_t>> turretFireIn;
  std::map<const Mover*, std::vector<uint8_t>> hits, radio, hitsIn, radioIn;
  // Limits of the client's fire queues. Nothing drains the incoming lists, so the room only
  // shrinks during a test, and a test lowers these limits to provoke a refusal.
  int32_t unitFireQueue = 128, turretFireQueue = 8;

  // A unit that was given no word gets one of 0 here, since the map's operator[] inserts it.
  uint32_t buildMoveWord(Mover* unit) override { return moveWords[unit]; }
  uint32_t buildStatusWord(Mover* unit) override { return statusWords[unit]; }
  GameDrop checkMoveWord(Mover*, uint32_t word) override {
    return word == offMapMoveWord ? GameDrop::World : GameDrop::None;
  }
  GameDrop checkStatusWord(Mover*, uint32_t word) override {
    return word == badTargetStatusWord ? GameDrop::Range : GameDrop::None;
  }
  void applyMoveWord(Mover* unit, uint32_t word) override { moves.push_back({unit, word, 0}); }
  void applyStatusWord(Mover* unit, uint32_t word, int32_t skipped) override {
    statuses.push_back({unit, word, skipped});
  }
  // Turrets that were not listed report -1, the same as a turret whose target is not a unit.
  int32_t turretTargetIndex(GameObject* turret) override {
    const auto found = targetIndex.find(turret);
    return found != targetIndex.end() ? found->second : -1;
  }
  // Stores a null target too, so a turret told to aim at nothing can be told apart from one that
  // was not told anything.
  void setTurretTarget(GameObject* turret, Mover* target) override { targets[turret] = target; }

  // Takes at most max words from the front and leaves the rest for the next grab: seven records
  // grabbed three at a time come out as 3, 3 and 1.
  template <class Key> static int32_t take(std::deque<uint32_t>& from, uint32_t* out, int32_t max) {
    int32_t n = 0;
    while (n < max && !from.empty()) {
      out[n++] = from.front();
      from.pop_front();
    }
    return n;
  }
  int32_t grabUnitFire(Mover* unit, uint32_t* words, int32_t max) override {
    return take<Mover>(unitFire[unit], words, max);
  }
  int32_t grabTurretFire(GameObject* turret, uint32_t* words, int32_t max) override {
    return take<GameObject>(turretFire[turret], words, max);
  }
  int32_t unitFireRoom(Mover* unit) override {
    return unitFireQueue - static_cast<int32_t>(unitFireIn[unit].size());
  }
  int32_t turretFireRoom(GameObject* turret) override {
    return turretFireQueue - static_cast<int32_t>(turretFireIn[turret].size());
  }
  GameDrop checkUnitFire(Mover*, uint32_t word) override {
    // The shift binds tighter than the mask, so this reads bits 2 to 6. fireWord(4, k) gives
    // weapon 4, the first that does not exist when there are weapons 0 to 3.
    return static_cast<int32_t>(word >> 2 & 31u) < weapons ? GameDrop::None : GameDrop::Range;
  }
  GameDrop checkTurretFire(GameObject*, uint32_t word) override {
    // Fake turrets have one weapon, number 0, so their fire words must leave bits 2 to 6 clear.
    return (word >> 2 & 31u) == 0 ? GameDrop::None : GameDrop::Range;
  }
  void addUnitFire(Mover* unit, const uint32_t* words, int32_t n) override {
    unitFireIn[unit].insert(unitFireIn[unit].end(), words, words + n);
  }
  void addTurretFire(GameObject* turret, const uint32_t* words, int32_t n) override {
    turretFireIn[turret].insert(turretFireIn[turret].end(), words, words + n);
  }
  // Empties the queue in one go and takes no limit, so the caller's buffer must hold a unit's
  // whole queue. A second call returns 0.
  static int32_t takeAll(std::vector<uint8_t>& from, uint8_t* out) {
    const auto n = static_cast<int32_t>(from.size());
    std::copy(from.begin(), from.end(), out);
    from.clear();
    return n;
  }
  int32_t grabCriticalHits(Mover* unit, uint8_t* out) override { return takeAll(hits[unit], out); }
  int32_t grabRadio(Mover* unit, uint8_t* out) override { return takeAll(radio[unit], out); }
  int32_t criticalHitRoom(Mover* unit) override {
    // Room for 128 critical hits here and 7 radio lines below, the same as the most that a message
    // may carry for one unit.
    return 128 - static_cast<int32_t>(hitsIn[unit].size());
  }
  int32_t radioRoom(Mover* unit) override { return 7 - static_cast<int32_t>(radioIn[unit].size()); }
  void addCriticalHits(Mover* unit, const uint8_t* bytes, int32_t n) override {
    hitsIn[unit].insert(hitsIn[unit].end(), bytes, bytes + n);
  }
  void addRadio(Mover* unit, const uint8_t* bytes, int32_t n) override {
    radioIn[unit].insert(radioIn[unit].end(), bytes, bytes + n);
  }
};

// A fire word of weapon w with a distinguishing rest.
uint32_t fireWord(uint32_t weapon, uint32_t tag) { return weapon << 2 | tag << 8; }

class UnitUpdates : public ::testing::Test {
protected:
  // Both are well below the full rosters, so tests can name an index just outside, and they
  // differ, so mixing up the two rosters would show.
  static constexpr int32_t units = 4, turrets = 3;

  // A server (the host) and a client in a running scenario with the same rosters.
  void SetUp() override {
    ASSERT_TRUE(startPeers(2));
    peers.formGroups();
    for (size_t i = 0; i < 2; ++i) {
      MultiPlayer& p = *peers.players[i];
      p.scenarioStarted = true;
      world(i).scenario = true;
      // Both machines fill their rosters in the same order. Messages name units and turrets by
      // roster index, so index 2 has to mean fakeMover(2) on both.
      for (int32_t u = 0; u < units; ++u) {
        ASSERT_EQ(p.addToMoverRoster(fakeMover(u)), 0);
      }
      for (int32_t t = 0; t < turrets; ++t) {
        ASSERT_EQ(p.addToTurretRoster(fakeTurret(t)), 0);
      }
    }
    // The tests depend on these roles; if they came out otherwise, the set-up stops here and not
    // in some later check.
    ASSERT_TRUE(server().server);
    ASSERT_FALSE(client().server);
    ASSERT_EQ(client().serverId, server().localId());
  }

  // MultiPlayerPeers::start with fake worlds in place of the recording games.
  bool startPeers(int count) {
    for (int i = 0; i < count; ++i) {
      SessionManager& manager = peers.net.add();
      auto game = std::make_unique<UnitWorldGame>();
      // A plain pointer is kept because peers.games takes over ownership in the next line. Moving
      // the unique_ptr does not move the object, so the pointer stays valid.
      worlds_.push_back(game.get());
      peers.games.push_back(std::move(game));
      peers.players.push_back(std::make_unique<MultiPlayer>(*peers.games.back()));
      MultiPlayer& player = *peers.players.back();
      player.init();
      player.attach(manager);
      player.prefsPath = peers.prefsPath;
      player.homeTeam = i % 2;
      // The first peer has to create the session before the others can join it by name.
      if (i == 0) {
        player.connectInternet("");
        if (player.createSession(MultiPlayerPeers::sessionName, "Host", 6) != 0) {
          return false;
        }
      } else if (peers.join(player, "Player " + std::to_string(i)) != 0) {
        return false;
      }
    }
    peers.run(500);
    return true;
  }

  MultiPlayer& server() { return *peers.players[0]; }
  MultiPlayer& client() { return *peers.players[1]; }
  UnitWorldGame& world(size_t i) { return *worlds_[i]; }
  UnitWorldGame& serverWorld() { return world(0); }
  UnitWorldGame& clientWorld() { return world(1); }
  // Delivers what was sent.
  void deliver() { peers.run(200); }
  // Hands the bytes to the client's dispatcher under the server's id, without the network, so the
  // result is there on return: true if the message was accepted, false if it was dropped.
  bool fromServer(const Bytes& bytes) {
    return client().dispatcher().dispatch(server().localId(), bytes.data(),
                                          static_cast<uint32_t>(bytes.size()));
  }
  MoverUpdateMessage moverUpdate(uint16_t sequence) {
    MoverUpdateMessage m;
    m.sequence = sequence;
    // The count must equal the client's roster, or the update is refused before its words are
    // looked at.
    m.count = units;
    for (int32_t u = 0; u < units; ++u) {
      // Move and status words start from different bases, so a swap of the two, or of two units,
      // would be seen.
      m.moveWords[static_cast<size_t>(u)] = 0x100u + static_cast<uint32_t>(u);
      m.statusWords[static_cast<size_t>(u)] = 0x200u + static_cast<uint32_t>(u);
    }
    return m;
  }

  MultiPlayerPeers peers;
  std::vector<UnitWorldGame*> worlds_;
};

TEST_F(UnitUpdates, TheServersUnitAndTurretUpdatesReachTheClientsUnits) {
  for (int32_t u = 0; u < units; ++u) {
    serverWorld().moveWords[fakeMover(u)] = 0x1000u + static_cast<uint32_t>(u);
    serverWorld().statusWords[fakeMover(u)] = 0x2000u + static_cast<uint32_t>(u);
  }
  // A unit, something that is not a unit, and none.
  serverWorld().targetIndex = {{fakeTurret(0), 2}, {fakeTurret(1), -1}};
  ASSERT_EQ(server().sendMoverUpdate(), 0);
  ASSERT_EQ(server().sendTurretUpdate(), 0);
  deliver();

  ASSERT_EQ(clientWorld().moves.size(), static_cast<size_t>(units));
  ASSERT_EQ(clientWorld().statuses.size(), static_cast<size_t>(units));
  // Applied words are recorded in order of arrival, so comparing by position also checks that the
  // units are handled in roster order.
  for (int32_t u = 0; u < units; ++u) {
    const auto i = static_cast<size_t>(u);
    EXPECT_EQ(clientWorld().moves[i].unit, fakeMover(u));
    EXPECT_EQ(clientWorld().moves[i].word, 0x1000u + i);
    EXPECT_EQ(clientWorld().statuses[i].word, 0x2000u + i);
    EXPECT_EQ(clientWorld().statuses[i].skipped, 0);
  }
  EXPECT_EQ(clientWorld().targets[fakeTurret(0)], fakeMover(2));
  // Asked before operator[] is used on this turret, since that would insert a null entry itself
  // and make the next check pass without any call.
  EXPECT_EQ(clientWorld().targets.count(fakeTurret(1)), 1u);
  EXPECT_EQ(clientWorld().targets[fakeTurret(1)], nullptr);
  EXPECT_EQ(clientWorld().targets[fakeTurret(2)], nullptr);
  // The server applied nothing of its own, and both expect the next number.
  EXPECT_TRUE(serverWorld().moves.empty());
  // The first update carries number 0, so 1 is the next one.
  EXPECT_EQ(client().moverUpdates.expected, 1);
  EXPECT_EQ(server().moverUpdates.expected, 1);
  EXPECT_EQ(client().turretUpdates.expected, 1);
}

TEST_F(UnitUpdates, NothingGoesOutWithoutSomethingToCarry) {
  for (MultiPlayer* p : {&server(), &client()}) {
    // A turret update covers the whole roster even when no turret has a target, so only an empty
    // roster keeps it from going out. The other three sends stay quiet because their queues are
    // empty.
    p->numTurrets = 0;
  }
  ASSERT_EQ(server().sendTurretUpdate(), 0);
  ASSERT_EQ(server().sendMoverWeaponFireUpdate(), 0);
  ASSERT_EQ(server().sendTurretWeaponFireUpdate(), 0);
  ASSERT_EQ(server().sendMoverCriticalHitUpdate(), 0);
  deliver();
  // The five types lie next to each other, from 25 to 29. Unit updates are included although none
  // was sent, so a message sent under the wrong type would be noticed too.
  for (uint16_t type = gmMoverUpdate; type <= gmMoverCriticalHits; ++type) {
    EXPECT_EQ(client().dispatcher().handled(type), 0u) << type;
  }
}

// Sequence numbers as a receiver follows them: (expected, received) -> skipped, -1 for late.
TEST(UpdateSequence, ComparesAsASignedSixteenBitDifference) {
  struct Row {
    uint16_t expected, received;
    int32_t skipped;
  };
  // The difference received - expected is cut to 16 bits and read as signed. Expected 65535 and
  // received 0 give 1, so one was skipped; expected 2 and received 65535 give -3, which is late.
  // 32767 is the largest step ahead that still counts as newer.
  for (const Row& row :
       {Row{10, 10, 0}, Row{10, 13, 3}, Row{10, 9, -1}, Row{10, 0, -1}, Row{65535, 0, 1},
        Row{65534, 1, 3}, Row{2, 65535, -1}, Row{0, 32767, 32767}}) {
    SCOPED_TRACE(std::to_string(row.expected) + " " + std::to_string(row.received));
    MultiPlayer::UpdateSequence sequence;
    // applied takes the number just applied, so one less than the expected number goes in. The
    // cast wraps it: for expected 0 it passes 65535.
    sequence.applied(7, static_cast<uint16_t>(row.expected - 1));
    EXPECT_EQ(sequence.skippedBefore(7, row.received), row.skipped);
    // Another sender (a new server) starts the count again.
    EXPECT_EQ(sequence.skippedBefore(8, row.received), 0);
  }
  // Before anything was applied there is nothing to compare with, so a first number of 500 counts
  // as none skipped.
  EXPECT_EQ(MultiPlayer::UpdateSequence{}.skippedBefore(7, 500), 0);
}

TEST_F(UnitUpdates, AnUpdateOnTheServerChangesNothingButAdvancesTheNumber) {
  // Only the flag is turned over; the message still comes in under the other machine's id. Its
  // words are left alone, but the expected number moves on to 41 + 1 = 42.
  client().server = true;
  ASSERT_TRUE(fromServer(bytesOf(moverUpdate(41))));
  EXPECT_TRUE(clientWorld().moves.empty());
  EXPECT_TRUE(clientWorld().statuses.empty());
  EXPECT_EQ(client().moverUpdates.expected, 42);
}

TEST_F(UnitUpdates, OutOfOrderTheOlderIsDroppedAndTheNewerPassesTheSkippedCount) {
  ASSERT_TRUE(fromServer(bytesOf(moverUpdate(2))));
  ASSERT_TRUE(fromServer(bytesOf(moverUpdate(5))));
  // After 5 the client expects 6, so 4 is two behind and late, even though it was not received
  // before.
  EXPECT_FALSE(fromServer(bytesOf(moverUpdate(4))));
  EXPECT_EQ(client().dispatcher().drops(gmMoverUpdate, GameDrop::Late), 1u);
  ASSERT_EQ(clientWorld().statuses.size(), 2u * units);
  // The first four entries belong to update 2, the next four to update 5. Then 3 was expected and
  // 5 came, so 3 and 4 were skipped.
  for (int32_t u = 0; u < units; ++u) {
    EXPECT_EQ(clientWorld().statuses[static_cast<size_t>(units + u)].skipped, 2);
  }
  EXPECT_EQ(client().moverUpdates.expected, 6);
}

TEST_F(UnitUpdates, TheWrapAndALossBeforeItStopNothing) {
  // Leaves 65534 as the expected number. The 0 that follows is 2 ahead of it modulo 65536, so the
  // wrap counts as two lost updates and not as a very old one.
  ASSERT_TRUE(fromServer(bytesOf(moverUpdate(65533))));
  // 65534 and 65535 are lost.
  ASSERT_TRUE(fromServer(bytesOf(moverUpdate(0))));
  EXPECT_EQ(clientWorld().statuses.back().skipped, 2);
  ASSERT_TRUE(fromServer(bytesOf(moverUpdate(1))));
  EXPECT_EQ(clientWorld().statuses.back().skipped, 0);
}

TEST_F(UnitUpdates, AfterAServerChangeTheNewServersNextNumberIsAccepted) {
  ASSERT_TRUE(fromServer(bytesOf(moverUpdate(900))));
  ASSERT_TRUE(fromServer(bytesOf(moverUpdate(901))));
  // Another machine became server; its own numbering is far behind.
  const uint32_t newServer = 0x77u;
  client().serverId = newServer;
  EXPECT_EQ(client().moverUpdates.skippedBefore(newServer, 3), 0);
  // Called directly, because fromServer puts the original server's id on whatever it passes on.
  client().handleAppMoverUpdate(newServer, moverUpdate(3));
  EXPECT_EQ(clientWorld().statuses.back().skipped, 0);
  // Once number 3 of the new sender is applied, the usual rule holds for it: 3 again is late and 4
  // is next. The 901 of the old server no longer matters.
  EXPECT_EQ(client().moverUpdates.skippedBefore(newServer, 3), -1);
  EXPECT_EQ(client().moverUpdates.skippedBefore(newServer, 4), 0);
}

TEST_F(UnitUpdates, OneHundredAndFiftyFireRecordsGoOutAs119And31) {
  // 100 + 50 records exceed the 119 words that one message holds: 34 + 4 * 119 = 510 bytes fit
  // into 512, while one more word would make 514. With units taken in roster order, the first
  // message is filled up with 19 records of unit 3 and the second carries its other 31.
  std::vector<uint32_t> first, second;
  for (uint32_t k = 0; k < 100; ++k) {
    first.push_back(fireWord(k % 4, k));
  }
  for (uint32_t k = 0; k < 50; ++k) {
    // Tags from 1000 on keep the second unit's words distinct from the first one's, so a record
    // given to the wrong unit cannot pass.
    second.push_back(fireWord(k % 4, 1000 + k));
  }
  serverWorld().unitFire[fakeMover(0)].assign(first.begin(), first.end());
  serverWorld().unitFire[fakeMover(3)].assign(second.begin(), second.end());
  ASSERT_EQ(server().sendMoverWeaponFireUpdate(), 0);
  deliver();
  EXPECT_EQ(client().dispatcher().handled(gmMoverWeaponFire), 2u);
  EXPECT_EQ(client().dispatcher().totalDrops(), 0u);
  // Equal lists mean that no record was lost, doubled or moved at the boundary between the
  // messages.
  EXPECT_EQ(clientWorld().unitFireIn[fakeMover(0)], first);
  EXPECT_EQ(clientWorld().unitFireIn[fakeMover(3)], second);
}

TEST_F(UnitUpdates, TurretFireIsSplitUnder512BytesInEntriesOfAtMostThree) {
  // The whole roster, each turret with more records than one entry holds.
  for (MultiPlayer* p : {&server(), &client()}) {
    for (int32_t t = turrets; t < uuMaxTurrets; ++t) {
      ASSERT_EQ(p->addToTurretRoster(fakeTurret(t)), 0);
    }
  }
  std::map<const GameObject*, std::vector<uint32_t>> sent;
  for (int32_t t = 0; t < uuMaxTurrets; ++t) {
    // Seven records need three entries of at most 3, yet fit into the client's queue of 8, so none
    // is refused for lack of room.
    for (uint32_t k = 0; k < 7; ++k) {
      // The record's position goes into bits 8 and up and the turret into bits 16 and up; bits 2
      // to 6 stay 0, the one weapon that checkTurretFire accepts.
      sent[fakeTurret(t)].push_back(k << 8 | static_cast<uint32_t>(t) << 16);
    }
    serverWorld().turretFire[fakeTurret(t)].assign(sent[fakeTurret(t)].begin(),
                                                   sent[fakeTurret(t)].end());
  }
  ASSERT_EQ(server().sendTurretWeaponFireUpdate(), 0);
  deliver();
  // 448 records in entries of 3, 3 and 1 (13 + 13 + 5 bytes a turret): 1984 bytes beside the
  // heads, four messages at least.
  EXPECT_GE(client().dispatcher().handled(gmTurretWeaponFire), 4u);
  EXPECT_EQ(client().dispatcher().totalDrops(), 0u);
  EXPECT_EQ(clientWorld().turretFireIn, sent);
}

TEST_F(UnitUpdates, CriticalHitsAreSplitUnder512BytesInTheirOrder) {
  // Both rosters must grow alike, since the client drops a message whose unit count differs from
  // its own.
  for (MultiPlayer* p : {&server(), &client()}) {
    for (int32_t u = units; u < uuMaxUnits; ++u) {
      ASSERT_EQ(p->addToMoverRoster(fakeMover(u)), 0);
    }
  }
  std::map<const Mover*, std::vector<uint8_t>> hits, radio;
  for (int32_t u = 0; u < uuMaxUnits; ++u) {
    // The largest load a unit may have: 128 critical hits and 7 radio lines, 135 bytes, which for
    // 24 units gives the 3240 bytes counted below.
    for (int32_t k = 0; k < uuMaxCriticalHitsPerUnit; ++k) {
      hits[fakeMover(u)].push_back(static_cast<uint8_t>(u + k));
    }
    for (int32_t k = 0; k < uuMaxRadioPerUnit; ++k) {
      radio[fakeMover(u)].push_back(static_cast<uint8_t>(200 + k));
    }
  }
  // The world gets copies, because sending empties its queues and the originals are needed for the
  // comparison.
  serverWorld().hits = hits;
  serverWorld().radio = radio;
  ASSERT_EQ(server().sendMoverCriticalHitUpdate(), 0);
  deliver();
  // 3240 bytes of records: eight messages at least.
  EXPECT_GE(client().dispatcher().handled(gmMoverCriticalHits), 8u);
  EXPECT_EQ(client().dispatcher().totalDrops(), 0u);
  EXPECT_EQ(clientWorld().hitsIn, hits);
  EXPECT_EQ(clientWorld().radioIn, radio);
  // The server's queues were emptied.
  EXPECT_TRUE(serverWorld().hits[fakeMover(0)].empty());
}

// ---- Refused messages: dropped whole, counted once, nothing applied.

struct DropRow {
  const char* name;
  Bytes bytes;
  uint16_t type;
  GameDrop expected;
};

TEST_F(UnitUpdates, EachBadMessageIsDroppedAndCounted) {
  // Makes 11 the next expected number, so that update 9 in the rows is late while the other unit
  // updates fail for their own reason. What it applied is then cleared, so the checks for an empty
  // world hold.
  ASSERT_TRUE(fromServer(bytesOf(moverUpdate(10))));
  clientWorld().moves.clear();
  clientWorld().statuses.clear();

  MoverUpdateMessage shortRoster = moverUpdate(11);
  shortRoster.count = units - 1;
  // Four units take 4 + 8 * 4 = 36 bytes; a 37th belongs to no unit.
  Bytes ragged = bytesOf(moverUpdate(11));
  ragged.push_back(0);
  TurretUpdateMessage turretsShort;
  turretsShort.count = turrets - 1;
  // Built by hand as 4 + 65 bytes, one target more than the full roster of 64.
  Bytes tooManyTurrets(4 + uuMaxTurrets + 1, 0);
  kzSetHeader(tooManyTurrets.data(), gmTurretUpdate);

  MoverWeaponFireMessage fire;
  fire.unitCount = units;
  fire.counts[1] = 2;
  fire.numWords = 2;
  fire.words[0] = fireWord(0, 1);
  fire.words[1] = fireWord(1, 2);
  MoverWeaponFireMessage fireFirstIndex = fire;
  fireFirstIndex.firstIndex = 1;
  MoverWeaponFireMessage fireRoster = fire;
  fireRoster.unitCount = units + 1;
  // Moves one of the two records to unit 4, the first outside the roster. The counts still add up
  // to 2, so the length agrees and the refusal must come from the index.
  MoverWeaponFireMessage fireBeyond = fire;
  fireBeyond.counts[1] = 1;
  fireBeyond.counts[units] = 1;
  Bytes fireCountsDisagree = bytesOf(fire);
  fireCountsDisagree[10 + 2] = 1; // three counted, two carried

  TurretWeaponFireMessage turretFire;
  turretFire.numEntries = 1;
  // An entry packs the turret's index times 4 plus its number of records: 2 * 4 + 1 is turret 2
  // with one record.
  turretFire.entries[0] = 2 * 4 + 1;
  turretFire.numWords = 1;
  Bytes turretNoRecords = bytesOf(turretFire);
  // Byte 9 is the first entry, after the eight-byte head and the number of entries. Its one record
  // is cut off too, so the length fits a count of 0 and only the empty entry is wrong.
  turretNoRecords[9] = 2 * 4 + 0;
  turretNoRecords.resize(turretNoRecords.size() - 4);
  Bytes turretOutside = bytesOf(turretFire);
  // 3 * 4 + 1 names turret 3, one past the roster of 0 to 2, and keeps the record count at 1.
  turretOutside[9] = turrets * 4 + 1;
  Bytes turretCountsDisagree = bytesOf(turretFire);
  turretCountsDisagree[9] = 2 * 4 + 2;

  MoverCriticalHitMessage crit;
  crit.unitCount = units;
  crit.criticalHitCounts[0] = 1;
  crit.numBytes = 1;
  // 129 zero bytes really follow the head, so the length agrees with the count and only the limit
  // of 128 per unit is broken.
  Bytes critTooMany(uuCriticalHitHead + 129, 0);
  kzSetHeader(critTooMany.data(), gmMoverCriticalHits | kzGuaranteed);
  critTooMany[9] = units;
  critTooMany[10] = 129;
  Bytes radioTooMany(uuCriticalHitHead + 8, 0);
  kzSetHeader(radioTooMany.data(), gmMoverCriticalHits | kzGuaranteed);
  radioTooMany[9] = units;
  // The radio counts start at 10 + 24 = 34, so this is unit 0's: 8 lines, one more than allowed,
  // with 8 bytes present.
  radioTooMany[34] = 8;
  MoverCriticalHitMessage critRoster = crit;
  critRoster.unitCount = 2;
  MoverCriticalHitMessage critFirstIndex = crit;
  critFirstIndex.firstIndex = 3;
  Bytes critCountsDisagree = bytesOf(crit);
  // Claims a radio line for unit 1, so the counts ask for two bytes while one is carried.
  critCountsDisagree[35] = 1;

  using D = GameDrop;
  const std::vector<DropRow> rows = {
      {"unit update with a ragged length", ragged, gmMoverUpdate, D::Length},
      {"unit update for another roster", bytesOf(shortRoster), gmMoverUpdate, D::World},
      {"unit update older than the last", bytesOf(moverUpdate(9)), gmMoverUpdate, D::Late},
      {"unit update guaranteed",
       [&] {
         // The number 11 is the right one and the contents are good, so the guaranteed flag is all
         // that is wrong.
         Bytes b = bytesOf(moverUpdate(11));
         kzSetHeader(b.data(), gmMoverUpdate | kzGuaranteed);
         return b;
       }(),
       gmMoverUpdate, D::Form},
      {"turret update for another roster", bytesOf(turretsShort), gmTurretUpdate, D::World},
      {"turret update beyond 64 turrets", tooManyTurrets, gmTurretUpdate, D::Length},
      {"fire: first index not 0", bytesOf(fireFirstIndex), gmMoverWeaponFire, D::Range},
      {"fire: another roster count", bytesOf(fireRoster), gmMoverWeaponFire, D::World},
      {"fire: a count beyond the roster", bytesOf(fireBeyond), gmMoverWeaponFire, D::Range},
      {"fire: counts disagree with the words", fireCountsDisagree, gmMoverWeaponFire, D::Length},
      {"turret fire: an entry without records", turretNoRecords, gmTurretWeaponFire, D::Range},
      {"turret fire: a turret outside the roster", turretOutside, gmTurretWeaponFire, D::World},
      {"turret fire: counts disagree with the words", turretCountsDisagree, gmTurretWeaponFire,
       D::Length},
      {"critical hits: 129 for a unit", critTooMany, gmMoverCriticalHits, D::Range},
      {"critical hits: 8 radio lines", radioTooMany, gmMoverCriticalHits, D::Range},
      {"critical hits: another roster count", bytesOf(critRoster), gmMoverCriticalHits, D::World},
      {"critical hits: first index not 0", bytesOf(critFirstIndex), gmMoverCriticalHits, D::Range},
      {"critical hits: counts disagree with the bytes", critCountsDisagree, gmMoverCriticalHits,
       D::Length},
  };
  for (const DropRow& row : rows) {
    SCOPED_TRACE(row.name);
    // encode returns 0 for a message it will not write, which would leave a row without bytes;
    // this stops such a row from passing for the wrong reason.
    ASSERT_FALSE(row.bytes.empty());
    client().dispatcher().clearCounts();
    EXPECT_FALSE(fromServer(row.bytes));
    EXPECT_EQ(client().dispatcher().drops(row.type, row.expected), 1u)
        << gameDropName(row.expected);
    EXPECT_EQ(client().dispatcher().totalDrops(), 1u);
    EXPECT_TRUE(clientWorld().moves.empty());
    EXPECT_TRUE(clientWorld().targets.empty());
    EXPECT_TRUE(clientWorld().unitFireIn.empty());
    EXPECT_TRUE(clientWorld().turretFireIn.empty());
    EXPECT_TRUE(clientWorld().hitsIn.empty());
    // A dropped update must not move the expected number: had it gone on to 12, the next good
    // update 11 would be taken as late.
    EXPECT_EQ(client().moverUpdates.expected, 11);
  }
}

// ---- Refused words: the message applies, the word is dropped and counted.

TEST_F(UnitUpdates, ARefusedWordIsDroppedAloneAndCounted) {
  MoverUpdateMessage update = moverUpdate(0);
  // The faults sit in different units, one in a move word and one in a status word. Unit 1
  // therefore still gets its status and unit 2 its move, which leaves three of four applied in
  // both lists.
  update.moveWords[1] = UnitWorldGame::offMapMoveWord;
  update.statusWords[2] = UnitWorldGame::badTargetStatusWord;
  ASSERT_TRUE(fromServer(bytesOf(update)));
  EXPECT_EQ(client().dispatcher().wordDrops(gmMoverUpdate, GameDrop::World), 1u);
  EXPECT_EQ(client().dispatcher().wordDrops(gmMoverUpdate, GameDrop::Range), 1u);
  EXPECT_EQ(clientWorld().moves.size(), static_cast<size_t>(units - 1));
  EXPECT_EQ(clientWorld().statuses.size(), static_cast<size_t>(units - 1));

  // A target byte at or above the roster count is no target.
  TurretUpdateMessage aim;
  aim.count = turrets;
  // The value 4 is the first index outside the roster of four, so it tests the edge; index 1 shows
  // that a bad neighbour does not spoil a good target.
  aim.targets = {units, 1, uuNoTarget};
  ASSERT_TRUE(fromServer(bytesOf(aim)));
  EXPECT_EQ(clientWorld().targets[fakeTurret(0)], nullptr);
  EXPECT_EQ(clientWorld().targets[fakeTurret(1)], fakeMover(1));

  // A weapon the shooter does not have; a batch its queue cannot hold.
  clientWorld().unitFireQueue = 3;
  MoverWeaponFireMessage fire;
  fire.unitCount = units;
  // Unit 0's three records just fit the lowered queue, and only its word 1, with weapon 4, is
  // refused. Unit 2's four do not fit, so the whole batch goes: 1 + 4 = 5 drops.
  fire.counts[0] = 3;
  fire.counts[2] = 4;
  fire.numWords = 7;
  for (uint32_t k = 0; k < 7; ++k) {
    fire.words[k] = fireWord(k == 1 ? UnitWorldGame::weapons : 0, k);
  }
  ASSERT_TRUE(fromServer(bytesOf(fire)));
  EXPECT_EQ(clientWorld().unitFireIn[fakeMover(0)],
            (std::vector<uint32_t>{fire.words[0], fire.words[2]}));
  EXPECT_TRUE(clientWorld().unitFireIn[fakeMover(2)].empty());
  EXPECT_EQ(client().dispatcher().wordDrops(gmMoverWeaponFire, GameDrop::Range), 5u);

  clientWorld().turretFireQueue = 2;
  TurretWeaponFireMessage turretFire;
  turretFire.numEntries = 2;
  // Turret 0 has three records for a queue of 2 and loses all of them. Turret 1 has two, which
  // fit, but words[3] names weapon 1 and is refused, so words[4], a 0, is the one that arrives: 3
  // + 1 = 4 drops.
  turretFire.entries[0] = 0 * 4 + 3;
  turretFire.entries[1] = 1 * 4 + 2;
  turretFire.numWords = 5;
  turretFire.words[3] = fireWord(1, 0);
  ASSERT_TRUE(fromServer(bytesOf(turretFire)));
  EXPECT_TRUE(clientWorld().turretFireIn[fakeTurret(0)].empty());
  EXPECT_EQ(clientWorld().turretFireIn[fakeTurret(1)], (std::vector<uint32_t>{0}));
  EXPECT_EQ(client().dispatcher().wordDrops(gmTurretWeaponFire, GameDrop::Range), 4u);

  // A radio queue that holds only part of its batch takes none of it; the critical hits go in.
  clientWorld().radioIn[fakeMover(1)] = {1, 2, 3, 4, 5};
  MoverCriticalHitMessage crit;
  crit.unitCount = units;
  crit.criticalHitCounts[1] = 2;
  crit.radioCounts[1] = 3;
  crit.numBytes = 5;
  crit.bytes = {7, 8, 9, 10, 11};
  ASSERT_TRUE(fromServer(bytesOf(crit)));
  EXPECT_EQ(clientWorld().hitsIn[fakeMover(1)], (std::vector<uint8_t>{7, 8}));
  EXPECT_EQ(clientWorld().radioIn[fakeMover(1)].size(), 5u);
  EXPECT_EQ(client().dispatcher().wordDrops(gmMoverCriticalHits, GameDrop::Range), 3u);
}

} // namespace
