// Peers' record words through the three unpackers (weapon fire, weapon hit, unit status) with a
// multiplayer roster drawn from the input: its size, its empty slots, and the attacker's weapons
// with the ones that fire missiles. A word either unpacks into fields in range or is refused;
// an accepted hit or status word packs back to a word that unpacks to the same record.
//
// Input: roster size (byte), empty-slot mask (4 bytes), attacker weapon count (byte), missile
// mask (4 bytes), then the words (little-endian, 4 bytes each).

#include <cstdlib>
#include <vector>

#include "WorldFuzz.h"
#include "platform/ByteOrder.h"
#include "world/Mover.h"
#include "world/StatusChunk.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

class FuzzMover : public Mover {
public:
  int32_t isWeaponMissile(int32_t index) override {
    const int32_t weapon = index - firstWeaponIndex();
    return weapon >= 0 && weapon < 32 && (missileMask >> weapon & 1u) != 0 ? 1 : 0;
  }
  uint32_t missileMask = 0;
};

void check(bool condition) {
  if (!condition)
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 10)
    return 0;
  world_fuzz::folder();
  static FuzzMover units[32];
  static FuzzMover attacker;
  const int32_t count = data[0] % 33;
  const uint32_t empty = readLE32(data + 1);
  world_fuzz::useRoster(units, count, empty, true);
  attacker.numOther = 2;
  attacker.numWeapons = static_cast<uint8_t>(data[5] % 33);
  attacker.missileMask = readLE32(data + 6);

  try {
    for (size_t at = 10; at + 4 <= size; at += 4) {
      const uint32_t word = readLE32(data + at);
      WeaponFireChunk fire;
      fire.data = word;
      if (fire.unpack(&attacker)) {
        check(fire.weaponIndex < attacker.numWeapons);
        check(fire.hitLocation >= -1 && fire.hitLocation <= 11);
        check(fire.targetType != chunkTargetMover || fire.targetId < count);
      }
      WeaponHitChunk hit;
      hit.data = word;
      if (hit.unpack()) {
        check(hit.damage >= 0.0f && hit.damage <= 255.0f);
        check(hit.hitLocation >= -1 && hit.hitLocation <= 11);
        check(hit.targetType != chunkTargetLocation);
        WeaponHitChunk again;
        again.data = 0;
        hit.pack();
        again.data = hit.data;
        check(again.unpack());
        check(again.targetType == hit.targetType && again.targetId == hit.targetId &&
              again.damage == hit.damage && again.cause == hit.cause &&
              again.hitLocation == hit.hitLocation && again.refit == hit.refit);
      }
      StatusChunk status;
      status.data = word;
      if (status.unpack(nullptr)) {
        check(status.targetType >= 0 && status.targetType <= statusTargetCell);
        check(status.targetType != statusTargetMover || status.jumpOrder != 0 ||
              world_fuzz::roster()[static_cast<size_t>(status.targetId)] != nullptr);
        StatusChunk again;
        check(status.pack(nullptr));
        again.data = status.data;
        check(again.unpack(nullptr));
        check(again.bodyState == status.bodyState && again.jumpOrder == status.jumpOrder &&
              again.targetCellRC[0] == status.targetCellRC[0] &&
              again.targetCellRC[1] == status.targetCellRC[1]);
      }
    }
  } catch (const world_fuzz::Raised&) {
  }
  worldHooks = WorldHooks{};
  return 0;
}
