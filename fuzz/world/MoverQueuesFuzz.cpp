// A unit's receive queues fed and replayed as the network would: peers' weapon-fire words,
// critical-hit bytes and radio types appended in bursts, taken out in slices and replayed
// against a multiplayer roster drawn from the input. A queue never passes its length, every
// replayed shot has its target (or a map point), and nothing the input holds stops the game.
//
// Input: roster size (byte), empty-slot mask (4 bytes), weapon count (byte), local flag
// (byte), then operations: a byte op (op % 5: 0 weapon-fire words, 1 critical-hit bytes,
// 2 radio types, 3 grab weapon fire, 4 replay all three), a byte n, then the op's data (4 n
// bytes of little-endian words for op 0, n bytes for ops 1 and 2).

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "WorldFuzz.h"
#include "platform/ByteOrder.h"
#include "world/ChunkDebug.h"
#include "world/Mover.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

void check(bool condition) {
  if (!condition)
    std::abort();
}

class FuzzMover : public Mover {
public:
  int32_t handleWeaponFire(int32_t weapon, GameObject* target, vector_3d* point, int32_t, float,
                           int32_t, int32_t, int32_t, int32_t) override {
    check(isWeaponIndex(weapon) != 0);
    check((target != nullptr) != (point != nullptr));
    ++shots;
    return 0;
  }
  int32_t shots = 0;
};

void checkCounts(const Mover& unit) {
  for (int32_t q = 0; q < 2; ++q) {
    check(unit.numWeaponFireChunks[q] >= 0 && unit.numWeaponFireChunks[q] <= weaponFireQueueLength);
    check(unit.numCriticalHitChunks[q] >= 0 &&
          unit.numCriticalHitChunks[q] <= criticalHitQueueLength);
    check(unit.numRadioChunks[q] >= 0 && unit.numRadioChunks[q] <= radioQueueLength);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 7)
    return 0;
  setChunkDebugFolder(world_fuzz::folder().c_str());
  static FuzzMover units[32];
  static FuzzMover unit;
  const int32_t count = data[0] % 33;
  const uint32_t empty = readLE32(data + 1);
  world_fuzz::useRoster(units, count, empty, false);
  unit.numOther = 2;
  unit.numWeapons = static_cast<uint8_t>(data[5] % 33);
  unit.setLocalMoverIndex((data[6] & 1) != 0 ? 0 : -1);
  for (int32_t q = 0; q < 2; ++q) {
    unit.clearWeaponFireChunks(q);
    unit.clearCriticalHitChunks(q);
    unit.clearRadioChunks(q);
  }

  try {
    size_t at = 7;
    while (at + 2 <= size) {
      const int32_t op = data[at] % 5;
      const int32_t n = data[at + 1];
      at += 2;
      if (op == 0) {
        std::vector<uint32_t> words;
        for (int32_t i = 0; i < n && at + 4 <= size; ++i, at += 4)
          words.push_back(readLE32(data + at));
        const int32_t before = unit.numWeaponFireChunks[1];
        const int32_t after =
            unit.addWeaponFireChunks(1, words.data(), static_cast<int32_t>(words.size()));
        check(after >= before && after - before <= static_cast<int32_t>(words.size()));
      } else if (op == 1 || op == 2) {
        const int32_t taken = static_cast<int32_t>(std::min<size_t>(n, size - at));
        if (op == 1)
          unit.addCriticalHitChunks(1, data + at, taken);
        else
          unit.addRadioChunks(1, data + at, taken);
        at += static_cast<size_t>(taken);
      } else if (op == 3) {
        uint32_t out[weaponFireQueueLength];
        const int32_t before = unit.numWeaponFireChunks[1];
        const int32_t got = unit.grabWeaponFireChunks(1, out, n % (weaponFireQueueLength + 1));
        check(got >= 0 && got <= before && unit.numWeaponFireChunks[1] == before - got);
      } else {
        unit.updateWeaponFireChunks(1);
        unit.Mover::updateCriticalHitChunks(1);
        unit.updateRadioChunks(1);
        check(unit.numWeaponFireChunks[1] == 0 && unit.numCriticalHitChunks[1] == 0 &&
              unit.numRadioChunks[1] == 0);
      }
      checkCounts(unit);
    }
  } catch (const world_fuzz::Raised&) {
  }
  worldHooks = WorldHooks{};
  return 0;
}
