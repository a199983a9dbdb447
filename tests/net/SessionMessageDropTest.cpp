// No peer field is trusted: every message that fails a check is dropped and counted by its
// reason, and the session stays as it was. A bare session service plays the host (and
// server) and a second one another player, both sending crafted bytes to a real manager.

#include <gtest/gtest.h>

#include <string>

#include "NetTestPeers.h"

namespace {

// Sends hand-made bytes from two bare session services to one real manager and checks which are
// dropped, for what reason, and that nothing else changes. SetUp builds a session of three and
// sends a number table that makes the manager player 1 and the host its server. Tests mostly go
// through the fixture's send, which fills in the guaranteed count, then run the network and
// compare drop counters and session state. The counts kept by the fixture have to stay in step
// with what the manager expects from each sender, or later good messages would wait for one that
// does not come.
struct Delivered {
  int count = 0;
};

void countDelivery(KzDPMessage*, uintptr_t user) { ++reinterpret_cast<Delivered*>(user)->count; }

class RawSession : public ::testing::Test {
protected:
  void SetUp() override {
    NetSessionInfo info;
    info.application = testApplication;
    info.name = "Raw";
    uint32_t id = 0;
    ASSERT_EQ(host.host(info, "", "Raw host", id), netOk);
    ASSERT_EQ(net.joinOne(manager, "Manager"), netOk);
    // While the other player waits inside its join call, this hook lets the host answer and the
    // manager take in the news. Without it nothing would run them, as all three share one thread.
    other.setIdleHook([this] {
      host.poll();
      manager.ProcessMessages();
    });
    other.enumerateSessions(testApplication, nullptr);
    net.pass();
    ASSERT_EQ(other.join(host.session().instance, "", "Other", id), netOk);
    net.run(100);
    ASSERT_EQ(manager.GetPlayers().size(), 3u);
    uint32_t group = 0;
    // Gives the manager one real, empty group, so the tests can tell an unknown group id from a
    // known one and see that no bad member list fills it.
    ASSERT_EQ(host.createGroup("Known", group), netOk);
    net.run(100);
    knownGroup = group;
    // The host's table: itself 0, the manager 1, the other player 2.
    uint8_t table[33] = {};
    kzSetHeader(table, kzPlayerIds | kzGuaranteed);
    // The table is 8 bytes of head, six ids of 4 bytes and the server's number at byte 32, in all
    // 33. That last byte stays 0, so number 0, the host, is the server; unused id slots stay 0
    // too.
    writeLE32(table + 8, host.localId());
    writeLE32(table + 12, manager.localId());
    writeLE32(table + 16, other.localId());
    send(host, table, sizeof table);
    net.run(50);
    ASSERT_TRUE(manager.numbersAssigned());
    ASSERT_EQ(manager.serverId(), host.localId());
    // Set last, so that nothing delivered during the set-up is counted.
    manager.SetApplicationCallback(countDelivery, reinterpret_cast<uintptr_t>(&delivered));
  }

  // Sends to the manager with the next send count of that sender for player number 1 (only
  // a message that passes the checks of its own bytes and enters the receive window uses up
  // a count: a removal bypasses the window).
  void send(NetSession& from, uint8_t* bytes, size_t size) {
    KzDrop reason{};
    // Working out beforehand whether a count is used keeps both ends in step. A row with a bad
    // length fails here and uses none; a table sent by the other player passes, since its bytes
    // are well formed, and moves otherCount from 0 to 1 although the manager then drops it for its
    // sender.
    if (CheckSessionMessage(bytes, static_cast<uint32_t>(size), reason) &&
        (kzHeader(bytes) & kzGuaranteed) != 0 && kzType(bytes) != kzPlayerRemoved) {
      uint8_t& count = &from == &host ? hostCount : otherCount;
      // The head holds one count for each player number from byte 2 on, so number 1 has byte 2 + 1
      // = 3.
      bytes[3] = count++;
    }
    from.send(manager.localId(), bytes, size);
  }

  // Must stay the first member: members are initialised in the order of declaration, and the three
  // references below come from its add and addRaw.
  NetTestPeers net;
  SessionManager& manager = net.add();
  NetSession& host = net.addRaw();
  NetSession& other = net.addRaw();
  uint32_t knownGroup = 0;
  uint8_t hostCount = 0;
  uint8_t otherCount = 0;
  Delivered delivered;
};

// Leaves all bytes after the header 0, so counts, ids and slots are 0 until a test sets them. The
// size must be at least 2 to hold the header, which is why the one-byte row is written out
// directly.
std::vector<uint8_t> message(uint16_t header, size_t size) {
  std::vector<uint8_t> bytes(size, 0);
  kzSetHeader(bytes.data(), header);
  return bytes;
}

TEST_F(RawSession, EveryBadMessageIsDroppedAndCountedAndChangesNothing) {
  const uint16_t g = kzGuaranteed;
  struct Row {
    const char* what;
    bool fromHost;
    std::vector<uint8_t> bytes;
    KzDrop reason;
  };
  // Works on its own copy and does not check bounds, so the position plus the number of values
  // must stay within the message.
  auto with = [](std::vector<uint8_t> bytes, size_t at, std::vector<uint8_t> values) {
    std::copy(values.begin(), values.end(), bytes.begin() + static_cast<ptrdiff_t>(at));
    return bytes;
  };
  // Ids travel with the lowest byte first: 0x7777 becomes 77 77 00 00.
  auto id = [](uint32_t value) {
    return std::vector<uint8_t>{uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                                uint8_t(value >> 24)};
  };
  // A row breaks one rule and keeps the others, so that the counted reason is the one meant. 41
  // acknowledgements come with their proper 3 + 6 * 41 = 249 bytes and fail on the count alone;
  // one acknowledgement needs 9 bytes, so 10 fail on length. Seven ping numbers have their full 8
  // + 1 + 7 = 16 bytes. A chunk has 9 bytes before its data, so 110 bytes carry 101, and 9 carry
  // none.
  const std::vector<Row> rows = {
      {"bit 10", true, message(13 | 0x0400 | g, 12), KzDrop::Header},
      {"bit 13", true, message(13 | 0x2000, 4), KzDrop::Header},
      {"bit 15", true, message(13 | 0x8000 | g, 12), KzDrop::Header},
      {"type 0", true, message(0, 4), KzDrop::Type},
      {"type 4", true, message(4 | g, 8), KzDrop::Type},
      {"type 46", true, message(46 | g, 8), KzDrop::Type},
      {"short guaranteed", true, message(13 | g, 7), KzDrop::Length},
      {"one byte", true, {13}, KzDrop::Length},
      {"acks: 41 entries", true, with(message(1, 3 + 6 * 41), 2, {41}), KzDrop::Field},
      {"acks: length not 3 + 6n", true, with(message(1, 10), 2, {1}), KzDrop::Length},
      {"acks guaranteed", true, with(message(1 | g, 9), 2, {1}), KzDrop::Header},
      {"table: 32 bytes", true, message(2 | g, 32), KzDrop::Length},
      {"table: server number 6", true, with(message(2 | g, 33), 32, {6}), KzDrop::Field},
      {"table: not from the host", false, message(2 | g, 33), KzDrop::NotFromHost},
      {"members: unknown group", true, with(message(3 | g, 36), 8, id(0x7777)),
       KzDrop::UnknownGroup},
      {"members: group 0", true, message(3 | g, 36), KzDrop::Field},
      {"start: not guaranteed", true, message(5, 8), KzDrop::Header},
      {"start: 9 bytes", true, message(5 | g, 9), KzDrop::Length},
      {"new server: not from the server", false, with(message(6 | g, 12), 8, id(1)),
       KzDrop::NotFromServer},
      {"new server: no such player", true, with(message(6 | g, 12), 8, id(0x7777)),
       KzDrop::UnknownPlayer},
      {"removed: someone else", true, with(message(9 | g, 12), 8, id(0x7777)), KzDrop::NotOwnId},
      {"ping order: 7 numbers", true, with(message(10 | g, 16), 8, {7}), KzDrop::Field},
      {"ping order: number 6", true, with(message(10 | g, 10), 8, {1, 6}), KzDrop::Field},
      {"ping order: length", true, with(message(10 | g, 11), 8, {1, 0}), KzDrop::Length},
      {"ping order: not from the server", false, with(message(10 | g, 11), 8, {2, 2, 1}),
       KzDrop::NotFromServer},
      {"memory: 13 bytes", true, message(11 | g, 13), KzDrop::Length},
      {"latency: 11 bytes", false, message(12 | g, 11), KzDrop::Length},
      {"chunk: 101 bytes", true, message(8 | g, 110), KzDrop::Length},
      {"chunk: no data", true, message(8 | g, 9), KzDrop::Length},
      {"chunk: no transfer", true, message(8 | g, 20), KzDrop::UnknownTransfer},
      {"file: unterminated", true, with(message(7 | g, 20), 13, {'a', 'b'}), KzDrop::Length},
      {"file: no name", true, message(7 | g, 15), KzDrop::Length},
  };
  const auto order = manager.pingOrder();
  const uint32_t server = manager.serverId();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const uint64_t before = manager.drops(row.reason);
    const uint64_t total = manager.totalDrops();
    // A copy, because send may write the count into the bytes and the rows are const.
    std::vector<uint8_t> bytes = row.bytes;
    send(row.fromHost ? host : other, bytes.data(), bytes.size());
    net.run(30);
    EXPECT_EQ(manager.drops(row.reason), before + 1);
    // The total rises by one as well, so a message is not counted under a second reason.
    EXPECT_EQ(manager.totalDrops(), total + 1);
    EXPECT_EQ(delivered.count, 0);
    EXPECT_EQ(manager.pingOrder(), order);
    EXPECT_EQ(manager.serverId(), server);
    EXPECT_EQ(manager.GetPlayers().size(), 3u);
    EXPECT_EQ(manager.localPlayer()->playerNumber, 1);
    EXPECT_TRUE(manager.localPlayer()->active);
    EXPECT_TRUE(manager.GetGroup(knownGroup)->members.empty());
  }
  // A good message still gets through afterwards, in order.
  std::vector<uint8_t> good = message(13 | g, 10);
  // Arrives only if the host's count still matches what the manager expects; had a dropped row
  // used up a count unnoticed, this message would be held back behind the gap.
  send(host, good.data(), good.size());
  net.run(30);
  EXPECT_EQ(delivered.count, 1);
}

TEST_F(RawSession, BadFileNamesAndOversizeFilesAreRefused) {
  // The last name has 26 + 26 + 12 = 64 plain letters and is refused for its length alone.
  const char* names[] = {"../x",
                         "a/b",
                         "a\\b",
                         ".hidden",
                         "c:x",
                         "tab\tname",
                         "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijkl"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    std::string text = name;
    // The name starts at byte 13 and needs one more byte for its terminating zero, which message
    // has already put there.
    std::vector<uint8_t> begin = message(kzFileBegin | kzGuaranteed, 13 + text.size() + 1);
    writeLE32(begin.data() + 8, 10);
    std::copy(text.begin(), text.end(), begin.begin() + 13);
    const uint64_t before = manager.drops(KzDrop::FileName);
    send(host, begin.data(), begin.size());
    net.run(30);
    // "a\\b" is the name "a" in folder "b": the folder is ignored, so that one is accepted.
    EXPECT_EQ(manager.drops(KzDrop::FileName), before + (text == "a\\b" ? 0 : 1));
  }
  std::vector<uint8_t> big = message(kzFileBegin | kzGuaranteed, 13 + 2);
  // One byte over the cap, with a valid one-letter name, so the size is the only ground for
  // refusal.
  writeLE32(big.data() + 8, kzDefaultFileCap + 1);
  big[13] = 'x';
  send(host, big.data(), big.size());
  net.run(30);
  EXPECT_EQ(manager.drops(KzDrop::FileSize), 1u);
  EXPECT_EQ(manager.filesBeingReceived(), 1u); // only "a"
}

TEST_F(RawSession, AGameMessageBeforeTheNumbersIsHeldAndDeliveredAfterThem) {
  // A second manager joins; the raw host sends it a game message (count 1) before the table
  // that gives the numbers (count 0).
  SessionManager& late = net.add();
  ASSERT_EQ(net.joinOne(late, "Late"), netOk);
  net.run(50);
  ASSERT_FALSE(late.numbersAssigned());
  Delivered got;
  late.SetApplicationCallback(countDelivery, reinterpret_cast<uintptr_t>(&got));
  // Sent with host.send and not the fixture's send, which would write the manager's slot at byte
  // 3. Until the table arrives, this machine does not know its number and so cannot tell which
  // slot holds its count.
  std::vector<uint8_t> game = message(13 | kzGuaranteed, 10);
  game[5] = 1; // number 3's slot
  host.send(late.localId(), game.data(), game.size());
  net.run(50);
  EXPECT_EQ(got.count, 0);
  uint8_t table[33] = {};
  kzSetHeader(table, kzPlayerIds | kzGuaranteed);
  writeLE32(table + 8, host.localId());
  writeLE32(table + 12, manager.localId());
  writeLE32(table + 16, other.localId());
  writeLE32(table + 20, late.localId());
  // All slots of the table are 0, so it carries count 0 for number 3 and comes before the held
  // message.
  host.send(late.localId(), table, sizeof table);
  net.run(50);
  EXPECT_TRUE(late.numbersAssigned());
  EXPECT_EQ(late.localPlayer()->playerNumber, 3);
  EXPECT_EQ(got.count, 1);
  // Counts 0 and 1 have both been taken in, so 2 is next.
  EXPECT_EQ(late.GetPlayer(host.localId())->nextIncoming, 2);
}

TEST_F(RawSession, RemovalReachesOnlyItsPlayerAndEndsThePass) {
  std::vector<uint8_t> removed = message(kzPlayerRemoved | kzGuaranteed, 12);
  writeLE32(removed.data() + 8, manager.localId());
  // Sent without the guaranteed flag, so it has no count and cannot be held back by the order of
  // counts.
  std::vector<uint8_t> after = message(13, 10);
  send(host, removed.data(), removed.size());
  send(host, after.data(), after.size());
  // Called directly instead of net.run, so that a single pass can be looked at: the removal itself
  // makes up the first delivery.
  manager.ProcessMessages();
  // The pass ended after the removal; the next one delivers the rest.
  EXPECT_EQ(delivered.count, 1);
  manager.ProcessMessages();
  EXPECT_EQ(delivered.count, 2);
}

} // namespace
