// The order messages' codecs (22-24): each writes its fields at their offsets, reads back what
// it wrote, and refuses bytes of the wrong form or length with the reason the dispatcher counts.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "net/KzMessageHeader.h"
#include "net/OrderMessages.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds the expected bytes by hand, independently of the encoder: the type in byte 0, the
// guaranteed bit in byte 1, six zero bytes, then the fields.
Bytes guaranteed(uint16_t type, Bytes payload) {
  Bytes out{static_cast<uint8_t>(type), 0x10, 0, 0, 0, 0, 0, 0};
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

// The buffer starts as 0xEE, so a byte the encoder counts but does not write shows up as a
// mismatch instead of passing for zero.
template <class M> Bytes encoded(const M& message) {
  Bytes out(kzMessageCapacity, 0xEE);
  out.resize(message.encode(out.data(), kzMessageCapacity));
  return out;
}

// A decoded copy encodes back to the same bytes.
template <class M> GameDrop roundTrip(const Bytes& in, Bytes& again) {
  M decoded;
  const GameDrop drop = decoded.decode(in.data(), static_cast<uint32_t>(in.size()));
  // On a refusal the caller's buffer is left as it was.
  if (drop == GameDrop::None) {
    again = encoded(decoded);
  }
  return drop;
}

struct CodecCase {
  const char* name;
  Bytes bytes;
  Bytes expected;
  // Hides the message type, so one table can hold all three codecs.
  std::function<GameDrop(const Bytes&, Bytes&)> decode;
};

template <class M> CodecCase row(const char* name, const M& message, Bytes expected) {
  return {name, encoded(message), std::move(expected), roundTrip<M>};
}

// Most multi-byte fields have differing bytes, so a swapped order shows. The layout is
// little-endian: units 0x8421 is written as 21 84.
std::vector<CodecCase> cases() {
  PlayerOrderMessage order;
  order.commander = 2;
  order.flags = 0x13;
  order.word0 = 0x11223344u;
  order.word1 = 0xA0B0C0D0u;
  PlayerMoverGroupMessage lance;
  lance.commander = 5;
  lance.lance = 3;
  lance.units = 0x8421;
  PlayerArtilleryMessage strike;
  strike.x = 1.5f;  // 0x3FC00000
  strike.y = -2.0f; // 0xC0000000
  strike.strike = 0x04030201u;
  return {
      row("player order", order,
          guaranteed(22, {2, 0x13, 0x44, 0x33, 0x22, 0x11, 0xD0, 0xC0, 0xB0, 0xA0})),
      row("lance", lance, guaranteed(23, {5, 3, 0x21, 0x84})),
      row("strike", strike, guaranteed(24, {0, 0, 0xC0, 0x3F, 0, 0, 0, 0xC0, 1, 2, 3, 4})),
  };
}

TEST(OrderMessages, EachWritesItsLayoutAndReadsItBack) {
  for (const CodecCase& c : cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.bytes, c.expected);
    Bytes again;
    ASSERT_EQ(c.decode(c.expected, again), GameDrop::None);
    EXPECT_EQ(again, c.expected);
    // The session layer's send counts and group-form bit do not matter to the reader.
    Bytes counted = c.expected;
    // Byte 1 goes from 0x10 to 0x18 and byte 3 becomes 7. The decoded message must not carry
    // either, since encoding it again has to give the plain header.
    counted[1] |= 0x08;
    counted[3] = 7;
    ASSERT_EQ(c.decode(counted, again), GameDrop::None);
    EXPECT_EQ(again, c.expected);
  }
}

TEST(OrderMessages, BadFormsAndLengthsAreRefused) {
  for (const CodecCase& c : cases()) {
    SCOPED_TRACE(c.name);
    struct Bad {
      const char* what;
      Bytes bytes;
      GameDrop expected;
    };
    Bytes shorter = c.expected;
    shorter.pop_back();
    Bytes longer = c.expected;
    longer.push_back(0);
    Bytes unguaranteed = c.expected;
    unguaranteed[1] &= static_cast<uint8_t>(~0x10);
    Bytes reserved = c.expected;
    reserved[1] |= 0x20;
    Bytes otherType = c.expected;
    // Picks a type other than the row's own. An order relabelled 23 keeps its 18 bytes, the length
    // this decoder wants, so the refusal must be for form.
    otherType[0] = static_cast<uint8_t>(otherType[0] == 22 ? 23 : 22);
    // The one-byte case has no byte 1 to look at, so the length must be checked before the form.
    for (const Bad& bad :
         {Bad{"one byte short", shorter, GameDrop::Length},
          Bad{"one byte over", longer, GameDrop::Length},
          Bad{"header only", Bytes(c.expected.begin(), c.expected.begin() + 8), GameDrop::Length},
          Bad{"one byte", Bytes{c.expected[0]}, GameDrop::Length},
          Bad{"unguaranteed", unguaranteed, GameDrop::Form},
          Bad{"reserved bit", reserved, GameDrop::Form},
          Bad{"another type", otherType, GameDrop::Form}}) {
      SCOPED_TRACE(bad.what);
      Bytes again;
      EXPECT_EQ(c.decode(bad.bytes, again), bad.expected);
    }
  }
}

TEST(OrderMessages, FieldsReadAsTheHandlersUseThem) {
  PlayerOrderMessage order;
  // The value is 0x1B. Bit 0 asks for sorting and lance n has bit n + 1, so clearing 0x04 removes
  // lance 1.
  order.flags = 0x1F & ~0x04; // sort, lances 0, 2 and 3
  EXPECT_TRUE(order.sorted());
  EXPECT_TRUE(order.lanceFlagged(0));
  EXPECT_FALSE(order.lanceFlagged(1));
  EXPECT_TRUE(order.lanceFlagged(2));
  EXPECT_TRUE(order.lanceFlagged(3));
  EXPECT_FALSE(order.lanceFlagged(4));
  // Without a range check, lance -1 would land on bit 0, the sort flag, which is set here.
  EXPECT_FALSE(order.lanceFlagged(-1));

  PlayerMoverGroupMessage lance;
  // Members 0x811 shifted above point 11 give 0x811B.
  lance.units = static_cast<uint16_t>((1u << 11 | 1u << 4 | 1u << 0) << 4 | 11u);
  EXPECT_EQ(lance.pointIndex(), 11);
  EXPECT_EQ(lance.memberBits(), 0x811u);
  // Runs one step past both ends of the valid range 0 to 11, where the answer must be false.
  for (int32_t local = -1; local <= 12; ++local) {
    EXPECT_EQ(lance.hasMember(local), local == 0 || local == 4 || local == 11) << local;
  }

  // A strike's point travels bit for bit, not-a-number included (the dispatcher refuses it).
  PlayerArtilleryMessage strike;
  strike.x = std::nanf("");
  // Negative zero compares equal to zero, so only its sign bit can show that it survived.
  strike.y = -0.0f;
  const Bytes bytes = encoded(strike);
  PlayerArtilleryMessage back;
  ASSERT_EQ(back.decode(bytes.data(), static_cast<uint32_t>(bytes.size())), GameDrop::None);
  EXPECT_TRUE(std::isnan(back.x));
  EXPECT_TRUE(std::signbit(back.y));
}

TEST(OrderMessages, EncodeRefusesABufferTooSmall) {
  // One byte less than an order's 18. A strike needs 20 and a lance 12, hence the 11 passed for
  // the lance.
  uint8_t small[17] = {};
  EXPECT_EQ(PlayerOrderMessage{}.encode(small, sizeof(small)), 0u);
  // A null buffer is refused even though the stated capacity is ample.
  EXPECT_EQ(PlayerOrderMessage{}.encode(nullptr, 512), 0u);
  EXPECT_EQ(PlayerMoverGroupMessage{}.encode(small, 11), 0u);
  EXPECT_EQ(PlayerArtilleryMessage{}.encode(small, sizeof(small)), 0u);
}

} // namespace
