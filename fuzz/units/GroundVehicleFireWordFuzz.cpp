// Received weapon-fire words replayed by a ground vehicle on a fixed scene: the vehicle carries
// a beam, a gun and two missile racks (one a streak rack) and fires, on a multiplayer client, at
// a second vehicle of a four-entry roster (one slot empty). A peer's word is either replayed or
// dropped; neither may crash, read out of bounds, raise a failure or hit anything but the
// listed target with a shot it could carry.
//
// Input: the words (little-endian, 4 bytes each), replayed in order.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "UnitsFuzz.h"
#include "platform/ByteOrder.h"
#include "units/BattleVornFireRules.h"
#include "units/GroundVehicle.h"
#include "world/ChunkDebug.h"
#include "world/MasterComponent.h"
#include "world/WeaponChunks.h"
#include "world/WorldState.h"

namespace {

inline constexpr int32_t beamId = 20, cannonId = 22, rackId = 24, streakId = 25, shellsId = 30,
                         rocketsId = 32;

class TargetVehicle : public GroundVehicle {
public:
  int32_t handleWeaponHit(_WeaponShotInfo* shot, int32_t) override {
    if (!(shot->damage >= 0.0f && shot->damage <= 255.0f) || shot->hitLocation < -1 ||
        shot->hitLocation > 10 || shot->attacker == nullptr)
      std::abort();
    ++hits;
    return 0;
  }
  int32_t reduceAntiMissileAmmo(int32_t amount) override {
    if (amount < 0 || amount > 15)
      std::abort();
    return amount;
  }
  int32_t hits = 0;
};

std::vector<Mover*> roster;

int failed(uint32_t, const char*) { std::abort(); }
void quiet(const char*) {}

void weapon(int32_t id, int32_t form, float damage, int32_t ammo, uint8_t kind, uint8_t missiles,
            uint8_t streak) {
  MasterComponent& r = MasterComponentList[id];
  r.masterID = id;
  r.form = form;
  r.special2 = damage;
  r.special3 = 1.0f;
  r.ammoMasterID = ammo;
  r.ammoType = kind;
  r.value35 = missiles;
  r.streak = streak;
  r.value34 = 200; // no effect type: every replayed shot lands at once
  r.range[3] = 500.0f;
}

void ammunition(int32_t id) {
  MasterComponentList[id].masterID = id;
  MasterComponentList[id].form = AmmoForm;
  MasterComponentList[id].specialWhole = 100;
}

struct Scene {
  TargetVehicle shooter;
  TargetVehicle target;

  Scene() {
    units_fuzz::makeHeaps();
    setChunkDebugFolder(world_fuzz::folder().c_str());
    setFailureSink(failed);
    setFireLogSink(quiet);
    MasterComponentList = new MasterComponent[masterComponentRows];
    NumMasterComponents = masterComponentRows;
    weapon(beamId, EnergyWeaponForm, 5.0f, 0, 0, 0, 0);
    weapon(cannonId, BallisticWeaponForm, 4.0f, shellsId, 4, 0, 0);
    weapon(rackId, MissileWeaponForm, 2.0f, rocketsId, 1, 10, 0);
    weapon(streakId, MissileWeaponForm, 2.0f, rocketsId, 1, 4, 1);
    ammunition(shellsId);
    ammunition(rocketsId);
    for (TargetVehicle* unit : {&shooter, &target})
      if (unit->init() != 0)
        std::abort();
    shooter.setAlignment(1);
    target.setAlignment(-1);
    if (!shooter.allocateInventory(0, 4, 2))
      std::abort();
    shooter.setWeaponItem(0, beamId, 1);
    shooter.setWeaponItem(1, cannonId, 1);
    shooter.setWeaponItem(2, rackId, 1);
    shooter.setWeaponItem(3, streakId, 1);
    shooter.setAmmoItem(4, shellsId, -1);
    shooter.setAmmoItem(5, rocketsId, -1);
    shooter.calcAmmoTotals();
    shooter.assignAmmoTypeIndexes();
    target.setNetRosterIndex(2);
    roster = {nullptr, nullptr, &target, nullptr};
    worldHooks.multiplayer = [] { return 1; };
    worldHooks.isServer = [] { return 0; };
    worldHooks.moverRosterCount = [] { return static_cast<int32_t>(roster.size()); };
    worldHooks.moverRosterEntry = [](int32_t index) {
      return index >= 0 && index < static_cast<int32_t>(roster.size())
                 ? roster[static_cast<size_t>(index)]
                 : nullptr;
    };
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Scene* scene = new Scene;
  for (size_t at = 0; at + 4 <= size && at < 4 * 64; at += 4) {
    // Every word may fire: the replay starts the recycle and spends rounds as the peer did.
    for (int32_t w = 0; w < scene->shooter.numWeapons; ++w)
      scene->shooter.inventory[w].readyTime = 0.0f;
    // Keep rounds in the bins so that a long input still reaches the missile paths.
    for (int32_t t = 0; t < scene->shooter.numAmmoTypes; ++t)
      scene->shooter.ammoTypes[t].total = 100;
    scene->shooter.replayWeaponFireChunk(readLE32(data + at));
  }
  if (scene->shooter.hits != 0)
    std::abort(); // the shooter is never listed as a target of its own words here
  return 0;
}
