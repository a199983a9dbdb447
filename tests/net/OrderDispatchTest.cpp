// The orders family (22-24) through the dispatcher and the senders: one table row per check,
// the message dropped, counted once under its type and reason, and nothing of the game or the
// multiplayer object changed; the good ones reach the game once. The senders reach the server
// (22, 24) or everyone else (23), and refuse a lance no receiver would take.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "MultiPlayerPeers.h"
#include "net/KzMessageHeader.h"
#include "net/MultiPlayerCodes.h"
#include "net/OrderMessages.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Encodes into a full-size buffer, then trims it to the length encode returns, so the last byte is
// the message's last and a test can shorten it by one.
template <class M> Bytes bytesOf(const M& message) {
  Bytes out(kzMessageCapacity, 0);
  out.resize(message.encode(out.data(), kzMessageCapacity));
  return out;
}

// These double as indices into peers.players, which SetUp checks before a test relies on it.
constexpr uint8_t hostNumber = 0, clientNumber = 1, otherNumber = 2;

// The two words come back in decimal in the recorded call: 0x1234 as 4660 and 0x5678 as 22136.
PlayerOrderMessage order(uint8_t commander, uint8_t flags = 0) {
  PlayerOrderMessage m;
  m.commander = commander;
  m.flags = flags;
  m.word0 = 0x1234;
  m.word1 = 0x5678;
  return m;
}
// Packs units as the sender does: twelve member bits above a four-bit point index. Members 0x801
// with point 11 give 0x801B, so units 0 and 11 belong and unit 11 is the point. No check is made
// here, so the tests can build lances that break the rules.
PlayerMoverGroupMessage lance(uint8_t commander, uint8_t id, uint32_t members, uint32_t point) {
  PlayerMoverGroupMessage m;
  m.commander = commander;
  m.lance = id;
  m.units = static_cast<uint16_t>(members << 4 | point);
  return m;
}
PlayerArtilleryMessage strike(float x, float y) {
  PlayerArtilleryMessage m;
  m.x = x;
  m.y = y;
  m.strike = 0x42;
  return m;
}

enum class At { Host, Client };

struct OrderCase {
  const char* name;
  At at;          // the receiver; the other client (number 2) sends
  bool scenario;  // a running scenario there
  // Stands in for the game's own verdict. None lets the message through to the call; another value
  // is the reason the dispatcher has to count.
  GameDrop world; // what the receiver's world answers
  Bytes bytes;
  GameDrop expected;  // None: passes
  std::string call{}; // a pass reaches this game call once
};

// Three connected players, built afresh for each test. The table tests hand bytes straight to a
// dispatcher, while the sender tests go through the fake network and need peers.run before a
// remote game hears anything.
class OrderDispatch : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(peers.start(3));
    peers.formGroups();
    // The rows write player numbers into messages but pass session ids as the sender. If number
    // and index differed, the ownership rows would fail or pass for the wrong reason.
    for (size_t i = 0; i < 3; ++i) {
      ASSERT_EQ(peers.players[i]->playerNumberOf(peers.players[i]->localId()),
                static_cast<int32_t>(i));
    }
    ASSERT_TRUE(peers.host().server);
  }
  MultiPlayer& receiver(At at) { return *peers.players[at == At::Host ? 0 : 1]; }
  RecordingGame& gameAt(At at) { return peers.game(at == At::Host ? 0 : 1); }
  // A session id, not a player number. The dispatcher has to find number 2 from it before it can
  // compare it with the commander in the message.
  uint32_t other() { return peers.players[2]->localId(); }

  MultiPlayerPeers peers;
};

TEST_F(OrderDispatch, EachBadOrderIsDroppedAndCountedAndChangesNothing) {
  using D = GameDrop;
  const auto H = At::Host;
  const auto C = At::Client;
  const float inf = std::numeric_limits<float>::infinity();
  // An order is 18 bytes, 8 of header and 10 of fields, so this one has 17.
  Bytes shortOrder = bytesOf(order(otherNumber));
  shortOrder.pop_back();
  Bytes unguaranteedStrike = bytesOf(strike(1, 1));
  // Clears the guaranteed bit, 0x10 of byte 1. The type in byte 0 and the length stay right, so
  // only the form can be at fault.
  unguaranteedStrike[1] = 0;
  // Apart from the fault it names, each row is acceptable, so the expected reason points to one
  // check. For example, members 0b110 with point 0 fail because bit 0 is clear, and members 0xFFF
  // with point 12 fail because the member bits end at 11. The rows that set a world answer carry
  // good bytes and expect that same answer as the reason.
  const std::vector<OrderCase> rows = {
      {"order one byte short", H, true, D::None, shortOrder, D::Length},
      {"strike unguaranteed", H, true, D::None, unguaranteedStrike, D::Form},
      {"order on a client", C, true, D::None, bytesOf(order(otherNumber)), D::NotServer},
      {"strike on a client", C, true, D::None, bytesOf(strike(1, 1)), D::NotServer},
      {"order without a scenario", H, false, D::None, bytesOf(order(otherNumber)), D::NoScenario},
      {"lance without a scenario", C, false, D::None, bytesOf(lance(otherNumber, 0, 1, 0)),
       D::NoScenario},
      {"order for another commander", H, true, D::None, bytesOf(order(clientNumber)),
       D::NotOwnSlot},
      {"order for no commander", H, true, D::None, bytesOf(order(200)), D::NotOwnSlot},
      {"lance of another commander", C, true, D::None, bytesOf(lance(hostNumber, 0, 1, 0)),
       D::NotOwnSlot},
      {"order flag bit 5", H, true, D::None, bytesOf(order(otherNumber, 0x21)), D::Range},
      {"order flag bit 7", H, true, D::None, bytesOf(order(otherNumber, 0x80)), D::Range},
      {"lance 4", C, true, D::None, bytesOf(lance(otherNumber, 4, 1, 0)), D::Range},
      {"lance 255", H, true, D::None, bytesOf(lance(otherNumber, 255, 1, 0)), D::Range},
      {"lance without units", C, true, D::None, bytesOf(lance(otherNumber, 1, 0, 0)), D::Range},
      {"lance whose point is no member", C, true, D::None, bytesOf(lance(otherNumber, 1, 0b110, 0)),
       D::Range},
      {"lance whose point is 12", C, true, D::None, bytesOf(lance(otherNumber, 1, 0xFFF, 12)),
       D::Range},
      {"strike x not a number", H, true, D::None, bytesOf(strike(std::nanf(""), 1)), D::Range},
      {"strike y infinite", H, true, D::None, bytesOf(strike(1, -inf)), D::Range},
      {"order the world refuses", H, true, D::Range, bytesOf(order(otherNumber)), D::Range},
      {"order naming what the world lacks", H, true, D::World, bytesOf(order(otherNumber)),
       D::World},
      {"lance the world lacks", C, true, D::World, bytesOf(lance(otherNumber, 0, 1, 0)), D::World},
      {"strike the world refuses", H, true, D::World, bytesOf(strike(1, 1)), D::World},
  };
  for (const OrderCase& row : rows) {
    SCOPED_TRACE(row.name);
    MultiPlayer& target = receiver(row.at);
    RecordingGame& game = gameAt(row.at);
    // The rows share one set of peers, so the scenario, the world's answer, the recorded calls and
    // the counters are all set again before each dispatch.
    game.scenario = row.scenario;
    game.orderWorld = row.world;
    game.calls.clear();
    target.dispatcher().clearCounts();
    const std::string before = describeState(target);
    // Drops are counted per message type, so the type is read from the row's own header, which
    // even the malformed rows keep intact.
    const uint16_t type = kzType(row.bytes.data());

    EXPECT_FALSE(target.dispatcher().dispatch(other(), row.bytes.data(),
                                              static_cast<uint32_t>(row.bytes.size())));
    EXPECT_EQ(target.dispatcher().drops(type, row.expected), 1u) << gameDropName(row.expected);
    // Together with the line above, this shows that the drop was not also counted under a second
    // reason or type.
    EXPECT_EQ(target.dispatcher().totalDrops(), 1u);
    EXPECT_EQ(target.dispatcher().handled(type), 0u);
    // The streamed text is evaluated only when the check fails, and then calls has a first
    // element.
    EXPECT_TRUE(game.calls.empty()) << game.calls.front();
    EXPECT_EQ(describeState(target), before);
  }
}

TEST_F(OrderDispatch, EachGoodOrderReachesTheGameOnce) {
  const std::string n = std::to_string(otherNumber);
  // Flags 0x13 set bits 0, 1 and 4: sorting, lance 0 and lance 3, recorded as 19. A lance is
  // recorded with its packed units, so member 0 with point 0 reads 1 << 4 | 0 = 16.
  const std::vector<OrderCase> rows = {
      {"order, sorted, lances 0 and 3", At::Host, true, GameDrop::None,
       bytesOf(order(otherNumber, 0x13)), GameDrop::None, "playerOrder " + n + " 19 4660 22136"},
      {"lance on a client", At::Client, true, GameDrop::None,
       bytesOf(lance(otherNumber, 3, 0x801, 11)), GameDrop::None,
       "playerMoverGroup " + n + " 3 " + std::to_string(0x801 << 4 | 11)},
      {"lance on the server", At::Host, true, GameDrop::None, bytesOf(lance(otherNumber, 0, 1, 0)),
       GameDrop::None, "playerMoverGroup " + n + " 0 16"},
      {"strike", At::Host, true, GameDrop::None, bytesOf(strike(-5.0f, 7.5f)), GameDrop::None,
       "playerArtillery " + n + " 66"},
  };
  for (const OrderCase& row : rows) {
    SCOPED_TRACE(row.name);
    MultiPlayer& target = receiver(row.at);
    RecordingGame& game = gameAt(row.at);
    game.scenario = true;
    game.calls.clear();
    target.dispatcher().clearCounts();
    EXPECT_TRUE(target.dispatcher().dispatch(other(), row.bytes.data(),
                                             static_cast<uint32_t>(row.bytes.size())));
    EXPECT_EQ(target.dispatcher().totalDrops(), 0u);
    // Stops the test here on an empty list, because the next line reads its first element.
    ASSERT_EQ(game.calls.size(), 1u);
    EXPECT_EQ(game.calls.front(), row.call);
  }
}

TEST_F(OrderDispatch, OrdersAndStrikesReachTheServerAndLancesEveryoneElse) {
  // A receiver without a scenario drops these messages, so all three games need one before the
  // network runs.
  for (size_t i = 0; i < 3; ++i) {
    peers.game(i).scenario = true;
  }
  MultiPlayer& client = *peers.players[1];
  EXPECT_EQ(client.sendPlayerOrder(0x05, 0xAB, 0xCD), 0);
  EXPECT_EQ(client.sendPlayerArtillery(10.0f, -20.0f, 0x99), 0);
  // Members 0x00A are units 1 and 3, and point 3 is one of them, so the sender accepts the lance.
  EXPECT_EQ(client.sendPlayerMoverGroup(2, 0x00A, 3), 0);
  peers.run(500);

  const std::string n = std::to_string(clientNumber);
  const std::string lanceCall = "playerMoverGroup " + n + " 2 " + std::to_string(0x00A << 4 | 3);
  EXPECT_EQ(peers.game(0).countOf("playerOrder " + n + " 5 171 205"), 1u);
  EXPECT_EQ(peers.game(0).countOf("playerArtillery " + n + " 153"), 1u);
  EXPECT_EQ(peers.game(0).countOf(lanceCall), 1u);
  EXPECT_EQ(peers.game(2).countOf(lanceCall), 1u);
  // Only the server carries out orders and strikes; the sender formed its lance itself.
  EXPECT_EQ(peers.game(2).countOf("playerOrder"), 0u);
  EXPECT_EQ(peers.game(2).countOf("playerArtillery"), 0u);
  // The sender's own game gets no call, not even for the lance it sent to everyone else.
  EXPECT_TRUE(peers.game(1).calls.empty());
  EXPECT_EQ(peers.host().dispatcher().totalDrops(), 0u);
}

TEST_F(OrderDispatch, TheServersOwnOrderIsCarriedOutThere) {
  peers.game(0).scenario = true;
  // The count is checked without running the network, so the order must be carried out inside this
  // call. The localDelivery flag must be down again once it returns.
  EXPECT_EQ(peers.host().sendPlayerOrder(0, 1, 2), 0);
  EXPECT_EQ(peers.game(0).countOf("playerOrder 0 0 1 2"), 1u);
  EXPECT_FALSE(peers.host().localDelivery);
}

TEST_F(OrderDispatch, ALanceNoReceiverWouldTakeIsNotSent) {
  MultiPlayer& client = *peers.players[1];
  struct Bad {
    int32_t lance;
    uint16_t members;
    int32_t point;
  };
  // In turn: a lance above 3, a lance below 0, no members, a point that is not a member, a
  // negative point, and point 12. The last sets the matching bit 0x1000, so a membership test
  // alone would accept it; the limit of twelve units has to refuse it.
  for (const Bad& bad : {Bad{4, 1, 0}, Bad{-1, 1, 0}, Bad{0, 0, 0}, Bad{0, 0b10, 0}, Bad{0, 1, -1},
                         Bad{0, 0x1000, 12}}) {
    SCOPED_TRACE(std::to_string(bad.lance) + " " + std::to_string(bad.members) + " " +
                 std::to_string(bad.point));
    EXPECT_EQ(client.sendPlayerMoverGroup(bad.lance, bad.members, bad.point), mpBadOrder);
  }
  // With scenarios running, a lance that had been sent after all would reach a game and be
  // counted, not be dropped unseen for want of a scenario.
  for (size_t i = 0; i < 3; ++i) {
    peers.game(i).scenario = true;
  }
  peers.run(300);
  EXPECT_EQ(peers.game(0).countOf("playerMoverGroup"), 0u);
  EXPECT_EQ(peers.game(2).countOf("playerMoverGroup"), 0u);
}

} // namespace
