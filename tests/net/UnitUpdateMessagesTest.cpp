// The codecs of the unit and turret updates, weapon fire and critical hits: each writes its
// fields at their fixed offsets, reads back what it wrote, and refuses bytes whose length
// disagrees with the counts they carry.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "net/KzMessageHeader.h"
#include "net/UnitUpdateMessages.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct CodecRow {
  const char* name;
  std::function<uint32_t(uint8_t*, uint32_t)> encode;
  std::function<GameDrop(const Bytes&, Bytes&)> decodeAndEncode;
  Bytes expected;
};

template <class M> CodecRow row(const char* name, M message, Bytes expected) {
  CodecRow r{name, nullptr, nullptr, std::move(expected)};
  r.encode = [message](uint8_t* out, uint32_t capacity) { return message.encode(out, capacity); };
  r.decodeAndEncode = [](const Bytes& in, Bytes& again) {
    M decoded;
    const GameDrop drop = decoded.decode(in.data(), static_cast<uint32_t>(in.size()));
    if (drop == GameDrop::None) {
      again.assign(kzMessageCapacity, 0xEE);
      again.resize(decoded.encode(again.data(), kzMessageCapacity));
    }
    return drop;
  };
  return r;
}

Bytes guaranteedHead(uint8_t type) { return {type, 0x10, 0, 0, 0, 0, 0, 0}; }
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Bytes zeros(size_t n) { return Bytes(n, 0); }

std::vector<CodecRow> rows() {
  std::vector<CodecRow> out;
  MoverUpdateMessage units;
  units.sequence = 0x0102;
  units.count = 2;
  units.moveWords = {0x11121314, 0x21222324};
  units.statusWords = {0x31323334, 0x41424344};
  out.push_back(
      row("unit update", units, Bytes{25,   0,    0x02, 0x01, 0x14, 0x13, 0x12, 0x11, 0x24, 0x23,
                                      0x22, 0x21, 0x34, 0x33, 0x32, 0x31, 0x44, 0x43, 0x42, 0x41}));

  TurretUpdateMessage turrets;
  turrets.sequence = 0xFFFF;
  turrets.count = 3;
  turrets.targets = {4, uuNoTarget, 0};
  out.push_back(row("turret update", turrets, Bytes{26, 0, 0xFF, 0xFF, 4, 255, 0}));

  MoverWeaponFireMessage fire;
  fire.unitCount = 3;
  fire.counts[0] = 1;
  fire.counts[2] = 1;
  fire.numWords = 2;
  fire.words[0] = 0xA1A2A3A4;
  fire.words[1] = 0xB1B2B3B4;
  Bytes fireCounts = zeros(24);
  fireCounts[0] = 1;
  fireCounts[2] = 1;
  out.push_back(row("unit weapon fire", fire,
                    guaranteedHead(27) + Bytes{0, 3} + fireCounts +
                        Bytes{0xA4, 0xA3, 0xA2, 0xA1, 0xB4, 0xB3, 0xB2, 0xB1}));

  TurretWeaponFireMessage turretFire;
  turretFire.numEntries = 2;
  turretFire.entries[0] = 63 * 4 + 1;
  turretFire.entries[1] = 5 * 4 + 1;
  turretFire.numWords = 2;
  turretFire.words[0] = 0x01020304;
  turretFire.words[1] = 0x05060708;
  out.push_back(row("turret weapon fire", turretFire,
                    guaranteedHead(28) + Bytes{2, 253, 21, 4, 3, 2, 1, 8, 7, 6, 5}));

  MoverCriticalHitMessage crit;
  crit.unitCount = 2;
  crit.criticalHitCounts[1] = 2;
  crit.radioCounts[0] = 1;
  crit.radioCounts[1] = 1;
  crit.numBytes = 4;
  crit.bytes[0] = 9;    // unit 0's radio line
  crit.bytes[1] = 0x37; // unit 1's critical hits, then its radio line
  crit.bytes[2] = 0x42;
  crit.bytes[3] = 12;
  Bytes hitCounts = zeros(24), radioCounts = zeros(24);
  hitCounts[1] = 2;
  radioCounts[0] = 1;
  radioCounts[1] = 1;
  out.push_back(
      row("critical hits", crit,
          guaranteedHead(29) + Bytes{0, 2} + hitCounts + radioCounts + Bytes{9, 0x37, 0x42, 12}));
  return out;
}

TEST(UnitUpdateCodecs, EachWritesItsBytesAndReadsThemBack) {
  for (const CodecRow& r : rows()) {
    SCOPED_TRACE(r.name);
    Bytes written(kzMessageCapacity, 0xEE);
    written.resize(r.encode(written.data(), kzMessageCapacity));
    EXPECT_EQ(written, r.expected);
    Bytes again;
    EXPECT_EQ(r.decodeAndEncode(written, again), GameDrop::None);
    EXPECT_EQ(again, r.expected);
    // A byte fewer or more is refused where the length must agree with counts the message
    // carries (a turret update's length is its count).
    if (r.expected[0] != gmTurretUpdate) {
      Bytes shorter(written.begin(), written.end() - 1);
      EXPECT_EQ(r.decodeAndEncode(shorter, again), GameDrop::Length);
      Bytes longer = written + Bytes{0};
      EXPECT_EQ(r.decodeAndEncode(longer, again), GameDrop::Length);
    }
    // Nor does it encode into a buffer a byte too small.
    Bytes small(written.size() - 1);
    EXPECT_EQ(r.encode(small.data(), static_cast<uint32_t>(small.size())), 0u);
  }
}

TEST(UnitUpdateCodecs, MessagesAtTheirLargestStayWithinTheSessionLayersBytes) {
  MoverUpdateMessage units;
  units.count = uuMaxUnits;
  Bytes out(kzMessageCapacity);
  EXPECT_EQ(units.encode(out.data(), kzMessageCapacity), 4u + 8u * 24u);
  units.count = uuMaxUnits + 1;
  EXPECT_EQ(units.encode(out.data(), kzMessageCapacity), 0u);

  MoverWeaponFireMessage fire;
  fire.counts[0] = uuMaxMoverFireWords;
  fire.numWords = uuMaxMoverFireWords;
  EXPECT_EQ(fire.encode(out.data(), kzMessageCapacity), 34u + 4u * 119u);
  // Counts that disagree with the words are not written.
  fire.counts[1] = 1;
  EXPECT_EQ(fire.encode(out.data(), kzMessageCapacity), 0u);

  // A unit-update length between whole units, and one beyond 24 units.
  for (const uint32_t size : {5u, 11u, 4u + 8u * 25u}) {
    Bytes bytes(size, 0);
    kzSetHeader(bytes.data(), gmMoverUpdate);
    MoverUpdateMessage decoded;
    EXPECT_EQ(decoded.decode(bytes.data(), size), GameDrop::Length) << size;
  }
}

} // namespace
