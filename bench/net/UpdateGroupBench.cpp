// The server's largest update group as one frame's work, on both sides: a full world-state
// message (125 records of every kind), a full weapon-hit message (125 hits on units and map
// objects) for a roster of 24 units, each encoded, decoded and every word checked as a client
// does before it touches its world.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "net/KzMessageHeader.h"
#include "net/WorldStateChunk.h"
#include "net/WorldUpdateMessages.h"

namespace {

constexpr int32_t rosterCount = 24;

WeaponHitsMessage fullHits() {
  WeaponHitsMessage m;
  m.count = wmMaxRecords;
  for (uint32_t i = 0; i < wmMaxRecords; ++i) {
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
    chunk.pack();
    m.words[i] = chunk.word;
  }
  return m;
}

void BM_LargestUpdateGroup(benchmark::State& state) {
  const WeaponHitsMessage hits = fullHits();
  const WorldStateMessage world = fullWorldState();
  std::array<uint8_t, kzMessageCapacity> hitBytes{}, worldBytes{};
  for (auto _ : state) {
    const uint32_t hitSize = hits.encode(hitBytes.data(), kzMessageCapacity);
    const uint32_t worldSize = world.encode(worldBytes.data(), kzMessageCapacity);
    WeaponHitsMessage hitsIn;
    WorldStateMessage worldIn;
    int32_t accepted = 0;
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
  }
}
BENCHMARK(BM_LargestUpdateGroup);

} // namespace
