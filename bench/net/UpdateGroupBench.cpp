// The server's largest update group as one frame's work, on both sides, for a roster of 24
// units and 64 turrets: the unit update (25) and turret update (26), a full unit weapon-fire
// message (27, 119 records), a full weapon-hit message (30, 125 hits on units and map objects)
// and a full world-state message (31, 125 records of every kind), each encoded, decoded and
// checked as a client does before it touches its world.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "net/KzMessageHeader.h"
#include "net/UnitUpdateMessages.h"
#include "net/WorldStateChunk.h"
#include "net/WorldUpdateMessages.h"

namespace {

// Builds five full messages once, then times a round trip of each: encode into a fixed buffer,
// decode into a fresh message using the length encode returned, and check the contents. The
// builders use arithmetic patterns instead of random data, so every run handles the same bytes.
// Whatever passes its checks is added to one accepted total, which keeps the work observable and
// shows in the counters whether something was refused.
constexpr int32_t rosterCount = 24;
constexpr int32_t turretCount = 64;

MoverUpdateMessage fullUnitUpdate() {
  MoverUpdateMessage m;
  m.sequence = 4711;
  m.count = rosterCount;
  for (int32_t i = 0; i < rosterCount; ++i) {
    // Each unit gets a different word; the last, i = 23, gets 0x18304860. The XOR below changes
    // only the low five bits, since i stays under 32.
    m.moveWords[static_cast<size_t>(i)] = 0x01020304u * static_cast<uint32_t>(i + 1);
    m.statusWords[static_cast<size_t>(i)] = 0x0A0B0C0Du ^ static_cast<uint32_t>(i);
  }
  return m;
}

TurretUpdateMessage fullTurretUpdate() {
  TurretUpdateMessage m;
  m.sequence = 815;
  m.count = turretCount;
  for (int32_t i = 0; i < turretCount; ++i) {
    // Every fourth turret has no target, 16 of the 64. The others wrap round the roster, so turret
    // 25 names unit 1 and every index stays below rosterCount.
    m.targets[static_cast<size_t>(i)] =
        i % 4 == 0 ? uuNoTarget : static_cast<uint8_t>(i % rosterCount);
  }
  return m;
}

MoverWeaponFireMessage fullUnitFire() {
  MoverWeaponFireMessage m;
  m.unitCount = rosterCount;
  for (int32_t i = 0; i < uuMaxMoverFireWords; ++i) {
    // Dealing the words out in turn keeps the sum of counts equal to numWords. With 119 words and
    // 24 units, the first 23 units get five each and the last gets four.
    ++m.counts[static_cast<size_t>(i % rosterCount)];
    m.words[static_cast<size_t>(i)] = 0x9E3779B9u * static_cast<uint32_t>(i + 1);
  }
  m.numWords = uuMaxMoverFireWords;
  return m;
}

WeaponHitsMessage fullHits() {
  WeaponHitsMessage m;
  m.count = wmMaxRecords;
  for (uint32_t i = 0; i < wmMaxRecords; ++i) {
    // The low two bits select the record kind, and the value from bit 2 stays below 1021, so it
    // fits in ten bits and never reaches bit 12. For i = 3 the word is 1 | 21 << 2 | 3 << 12, or
    // 0x3055. For i = 4 it is 4 << 2 | 4 << 12 | 4 << 20, or 0x404010; there the roster index
    // needs five bits and stays clear of bit 20.
    m.words[i] = i % 3 == 0 ? 1u | (i * 7 % 1021) << 2 | i << 12
                            : 0u | (i % 1021) << 2 | (i % rosterCount) << 12 | (i % 13) << 20;
  }
  return m;
}

WorldStateMessage fullWorldState() {
  WorldStateMessage m;
  m.count = wmMaxRecords;
  for (uint32_t i = 0; i < wmMaxRecords; ++i) {
    WorldStateChunk chunk;
    // The five kinds take turns, so 125 records hold 25 of each.
    switch (i % 5) {
    case 0:
      chunk.buildMine(static_cast<int32_t>(i), static_cast<int32_t>(2 * i), 1, 3, 2);
      break;
    case 1:
      chunk.buildTerrainFire(worldStateFirePartBase + i * 37, 20);
      break;
    case 2:
      chunk.buildArtillery(static_cast<int32_t>(i % 6), 1, 100, 200, 5);
      break;
    case 3:
      chunk.buildMissionScriptMessage(static_cast<int32_t>(i), -static_cast<int32_t>(i));
      break;
    default:
      chunk.buildPilotKillStat(static_cast<int32_t>(i % rosterCount), rosterCount, 3);
      break;
    }
    // The word is copied only after pack() has run on the fields set above.
    chunk.pack();
    m.words[i] = chunk.word;
  }
  return m;
}

void BM_LargestUpdateGroup(benchmark::State& state) {
  const WeaponHitsMessage hits = fullHits();
  const WorldStateMessage world = fullWorldState();
  const MoverUpdateMessage units = fullUnitUpdate();
  const TurretUpdateMessage turrets = fullTurretUpdate();
  const MoverWeaponFireMessage fire = fullUnitFire();
  std::array<uint8_t, kzMessageCapacity> hitBytes{}, worldBytes{}, unitBytes{}, turretBytes{},
      fireBytes{};
  for (auto _ : state) {
    const uint32_t unitSize = units.encode(unitBytes.data(), kzMessageCapacity);
    const uint32_t turretSize = turrets.encode(turretBytes.data(), kzMessageCapacity);
    const uint32_t fireSize = fire.encode(fireBytes.data(), kzMessageCapacity);
    const uint32_t hitSize = hits.encode(hitBytes.data(), kzMessageCapacity);
    const uint32_t worldSize = world.encode(worldBytes.data(), kzMessageCapacity);
    WeaponHitsMessage hitsIn;
    WorldStateMessage worldIn;
    MoverUpdateMessage unitsIn;
    TurretUpdateMessage turretsIn;
    MoverWeaponFireMessage fireIn;
    // Restarts at zero each iteration. If everything passes, the total is 24 units + 64 turrets +
    // 119 fire words + 125 hits + 125 world records = 457. A message that fails to decode adds
    // nothing, while a single refused hit, turret target or world record costs just one.
    int32_t accepted = 0;
    // The counts the lengths imply must match the rosters; a turret names a roster unit or none.
    if (unitsIn.decode(unitBytes.data(), unitSize) == GameDrop::None &&
        unitsIn.count == rosterCount) {
      accepted += unitsIn.count;
    }
    if (turretsIn.decode(turretBytes.data(), turretSize) == GameDrop::None &&
        turretsIn.count == turretCount) {
      for (int32_t i = 0; i < turretsIn.count; ++i) {
        const uint8_t target = turretsIn.targets[static_cast<size_t>(i)];
        accepted += target < rosterCount || target == uuNoTarget ? 1 : 0;
      }
    }
    if (fireIn.decode(fireBytes.data(), fireSize) == GameDrop::None &&
        fireIn.unitCount == rosterCount) {
      accepted += fireIn.numWords;
    }
    if (hitsIn.decode(hitBytes.data(), hitSize) == GameDrop::None) {
      for (uint32_t i = 0; i < hitsIn.count; ++i) {
        accepted += checkWeaponHitWord(hitsIn.words[i], rosterCount) == GameDrop::None ? 1 : 0;
      }
    }
    if (worldIn.decode(worldBytes.data(), worldSize) == GameDrop::None) {
      WorldStateChunk chunk;
      for (uint32_t i = 0; i < worldIn.count; ++i) {
        accepted += chunk.unpack(worldIn.words[i]) == WorldStateRefusal::None ? 1 : 0;
      }
    }
    benchmark::DoNotOptimize(accepted);
    // Assigned rather than added, so the reported value is that of the last iteration and not a
    // sum over the run.
    state.counters["accepted"] = accepted;
  }
}
BENCHMARK(BM_LargestUpdateGroup);

} // namespace
