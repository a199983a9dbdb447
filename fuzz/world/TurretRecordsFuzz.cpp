// Arbitrary record words into a turret's received list and their replay, on a world without a
// map or objects: every word must be dropped or replayed without a crash.

#include <cstring>

#include "WorldFuzz.h"
#include "world/Turret.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  world_fuzz::folder();
  try {
    TurretType type;
    type.WeaponType = size > 0 ? data[0] : 0;
    Turret turret;
    turret.type = &type;
    turret.objectClass = TurretClass;
    const size_t words = size > 1 ? (size - 1) / 4 : 0;
    for (size_t at = 0; at < words; at += 8) {
      uint32_t batch[16] = {};
      const size_t n = std::min<size_t>(16, words - at);
      std::memcpy(batch, data + 1 + at * 4, n * 4);
      turret.addWeaponFireChunks(1, batch, static_cast<int32_t>(n));
      uint32_t out[turretRecordsPerMessage] = {};
      turret.grabWeaponFireChunks(0, out, turretRecordsPerMessage);
      turret.updateWeaponFireChunks(1);
    }
    turret.type = nullptr;
  } catch (const world_fuzz::Raised&) {
  }
  return 0;
}
