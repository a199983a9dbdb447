// The receive window, the verify list and the latency ring of one player.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "net/KzDPMessage.h"
#include "net/KzDPPlayer.h"

namespace {

// Feeds counted guaranteed messages to a single KzDPPlayer and checks what it accepts, hands up
// and still waits to have acknowledged. The fixture owns the messages that make builds, so
// pointers the player keeps stay valid for the whole test body. offer acts as the receiver: it
// stores one message, then drains whatever has become deliverable. The last two tests bypass it,
// fill the verify list directly and remove entries by count to watch the fullness limit and the
// latency average.
class Window : public ::testing::Test {
protected:
  KzDPMessage* make(uint8_t count, uint16_t type = 13) {
    messages.push_back(std::make_unique<KzDPMessage>());
    KzDPMessage* m = messages.back().get();
    uint8_t bytes[8] = {};
    kzSetHeader(bytes, type | kzGuaranteed);
    // Offset 3 must match the one offer reads back from data, otherwise the returned counts mean
    // nothing.
    bytes[2 + 1] = count;
    m->SetMessageBuffer(bytes, sizeof bytes);
    return m;
  }
  // Offers count c and hands upward whatever can go; returns the counts handed up.
  std::vector<int> offer(uint8_t c, bool* stored = nullptr) {
    bool accepted = player.HandleIncomingMessage(make(c), c);
    if (stored != nullptr) {
      *stored = accepted;
    }
    std::vector<int> out;
    while (KzDPMessage* m = player.NextMessageToProcess()) {
      out.push_back(m->data[3]);
    }
    return out;
  }

  KzDPPlayer player{7, "P", "", 0};
  std::vector<std::unique_ptr<KzDPMessage>> messages;
};

TEST_F(Window, CountsAreAcceptedInOrderAcrossTheWrap) {
  // 261 messages run past the 8-bit wrap: the last is 260 % 256 = 4, which leaves 5 as the next
  // expected count.
  for (int c = 0; c < 256 + 5; ++c) {
    EXPECT_EQ(offer(static_cast<uint8_t>(c)), std::vector<int>{c % 256}) << c;
  }
  EXPECT_EQ(player.nextIncoming, 5);
  EXPECT_EQ(player.stored, 0);
}

TEST_F(Window, AheadWaitsForTheGapAndTheWindowEndsAt128) {
  struct Case {
    int ahead;
    bool stored;
  };
  // A fresh player expects 0, so the count equals the distance ahead. 127 is the last that fits;
  // from 128 on a count is taken as lying behind, 255 being one behind.
  for (Case c : {Case{127, true}, Case{128, false}, Case{200, false}, Case{255, false}}) {
    SCOPED_TRACE(c.ahead);
    KzDPPlayer fresh{1, "", "", 0};
    EXPECT_EQ(fresh.HandleIncomingMessage(make(static_cast<uint8_t>(c.ahead)),
                                          static_cast<uint8_t>(c.ahead)),
              c.stored);
  }
  bool stored = false;
  EXPECT_TRUE(offer(2, &stored).empty());
  EXPECT_TRUE(stored);
  EXPECT_TRUE(offer(1).empty());
  EXPECT_EQ(offer(0), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(player.nextIncoming, 3);
}

TEST_F(Window, DuplicatesAreRefused) {
  offer(0);
  offer(1);
  bool stored = true;
  offer(1, &stored); // already handed up: now 255 counts "ahead"
  EXPECT_FALSE(stored);
  // The next expected count is 2, so 5 is stored but cannot be handed up, which keeps its slot
  // occupied for the repeat.
  offer(5, &stored);
  EXPECT_TRUE(stored);
  offer(5, &stored); // waiting in its slot
  EXPECT_FALSE(stored);
  KzDPMessage plain;
  uint8_t bytes[4] = {13, 0, 0, 0};
  plain.SetMessageBuffer(bytes, 4);
  // Count 2 is exactly the one expected, so only the absent guaranteed bit can cause the refusal.
  EXPECT_FALSE(player.HandleIncomingMessage(&plain, 2)); // not guaranteed
}

TEST_F(Window, TheVerifyListIsFullAt128CountsBehind) {
  player.playerNumber = 1;
  EXPECT_EQ(player.VerifyCountDifference(), 0);
  for (int i = 0; i < 128; ++i) {
    // The first increment has to yield 0, the count acknowledged below; the 128 entries then carry
    // 0 to 127, and 200 matches none.
    ++player.sendCount;
    player.verifyList.Add(make(player.sendCount));
    EXPECT_EQ(player.IsVerifyListFull(), i == 127) << i;
  }
  EXPECT_EQ(player.VerifyCountDifference(), 128);
  // Acknowledging the oldest opens it again; an unknown count removes nothing.
  EXPECT_EQ(player.RemoveFromVerifyList(200, 0), nullptr);
  EXPECT_NE(player.RemoveFromVerifyList(0, 0), nullptr);
  EXPECT_EQ(player.VerifyCountDifference(), 127);
}

TEST_F(Window, LatencyComesFromFirstSendsOnlyAndDefaultsTo500) {
  player.playerNumber = 1;
  EXPECT_EQ(player.AverageLatency(), kzDefaultLatency);
  KzDPMessage* resent = make(0);
  resent->lastSendTime = 1000;
  // An answer to a resent message could belong to either send, so its 100 ms gives no sample and
  // the default stays.
  resent->resent = true;
  KzDPMessage* first = make(1);
  first->lastSendTime = 1000;
  KzDPMessage* instant = make(2);
  instant->lastSendTime = 1100;
  for (KzDPMessage* m : {resent, first, instant}) {
    player.verifyList.Add(m);
  }
  player.RemoveFromVerifyList(0, 1100);
  EXPECT_EQ(player.AverageLatency(), kzDefaultLatency);
  player.RemoveFromVerifyList(1, 1100);
  EXPECT_EQ(player.AverageLatency(), 100);
  // A loopback answer within the same millisecond still counts, as 1.
  player.RemoveFromVerifyList(2, 1100);
  EXPECT_EQ(player.lastLatency, 1);
  // The samples 100 and 1 average to 50 in whole milliseconds.
  EXPECT_EQ(player.AverageLatency(), 50);
}

} // namespace
