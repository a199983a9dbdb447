// A unit with 12 weapons rates its range bands and picks its optimal range, then sorts its
// weapons by attack chance against a target: what a pilot's combat update asks at its period.

#include <benchmark/benchmark.h>

#include <memory>

#include "../../tests/world/FakePilot.h"
#include "core/Random.h"
#include "core/UserHeap.h"
#include "world/MasterComponent.h"
#include "world/Mover.h"
#include "world/MoverRules.h"
#include "world/ObjectTypeManager.h"
#include "world/WorldState.h"

namespace {

inline constexpr int32_t weaponCount = 12;
inline constexpr int32_t firstWeaponId = 20;
inline constexpr int32_t ammoId = 60;

class BenchMover : public Mover {};

// Builds the component table, heap, units and pilot before the timed loop, so an iteration
// measures just the rating, the range choice and the sort.
void BM_SortWeaponsAndOptimalRange(benchmark::State& state) {
  resetWorldState();
  resetMoverRules();
  seedRandom(1);
  NumRangeRatings = 20;
  RangeRatingIncrement = 30.0f;
  std::unique_ptr<MasterComponent[]> rows(new MasterComponent[masterComponentRows]);
  MasterComponentList = rows.get();
  NumMasterComponents = masterComponentRows;
  for (int32_t k = 0; k < weaponCount; ++k) {
    // The row index equals the component's masterID, so weapons fill rows 20 to 31 and the ammo
    // row 60; the table must be longer than that.
    MasterComponent& row = rows[firstWeaponId + k];
    row.masterID = firstWeaponId + k;
    row.form = k % 3 == 0 ? MissileWeaponForm : k % 3 == 1 ? EnergyWeaponForm : BallisticWeaponForm;
    row.special2 = 2.0f + static_cast<float>(k);
    row.special3 = 1.0f + 0.25f * static_cast<float>(k);
    // Energy weapons need no ammo; the other eight weapons all draw on the one ammo row.
    row.ammoType = row.form == EnergyWeaponForm ? 0 : 1;
    row.ammoMasterID = row.form == EnergyWeaponForm ? 0 : ammoId;
    // Reach cycles through five values so the weapons differ in range: k = 4 gives 210, hence
    // bounds of 210, 420 and 630, with a minimum of 30 because 4 % 4 is 0.
    const float reach = 90.0f + 30.0f * static_cast<float>(k % 5);
    row.range[0] = k % 4 == 0 ? 30.0f : 0.0f;
    row.range[1] = reach;
    row.range[2] = reach * 2.0f;
    row.range[3] = reach * 3.0f;
  }
  MasterComponent& ammo = rows[ammoId];
  ammo.masterID = ammoId;
  ammo.form = AmmoForm;
  ammo.specialWhole = 100;

  // The units and their inventories live in the object heap.
  UserHeap heap;
  if (heap.init(0x100000, "ObjectHeap") != 0) {
    state.SkipWithError("no heap");
    return;
  }
  UserHeap* savedCache = ObjectTypeManager::objectCache;
  ObjectTypeManager::objectCache = &heap;
  std::unique_ptr<BenchMover> unit(new BenchMover);
  std::unique_ptr<BenchMover> target(new BenchMover);
  // The init calls return 0 on success, but allocateInventory returns a true value, hence the
  // mixed tests.
  if (!unit || !target || unit->init() != 0 || target->init() != 0 ||
      !unit->allocateInventory(0, weaponCount, 1)) {
    state.SkipWithError("no unit");
    unit.reset();
    target.reset();
    ObjectTypeManager::objectCache = savedCache;
    MasterComponentList = nullptr;
    return;
  }
  for (int32_t k = 0; k < weaponCount; ++k)
    unit->setWeaponItem(k, firstWeaponId + k, 1);
  // Weapons occupy inventory slots 0 to 11, so the single ammo item goes in slot 12.
  unit->setAmmoItem(weaponCount, ammoId, -1);
  unit->calcAmmoTotals();
  unit->assignAmmoTypeIndexes();
  unit->calcLongestRangeWeapon();
  target->position = vector_3d(200.0f * worldUnitsPerMeter, 50.0f, 0.0f);
  worldtest::FakePilot pilot;
  pilot.currentTarget = target.get();
  unit->pilot = &pilot;

  int32_t weapons[weaponCount];
  int32_t chances[weaponCount];
  for (auto _ : state) {
    // Ratings are recomputed on each pass before the optimal range is picked, and turn advances at
    // the end so that no two passes share a turn.
    unit->calcWeaponRangeRatings();
    unit->calcOptimalRange(nullptr);
    benchmark::DoNotOptimize(unit->sortWeapons(weapons, chances, -1, 0, 0));
    benchmark::DoNotOptimize(unit->optimalRange);
    ++turn;
  }
  // The pilot is a local the unit does not own, so the link is cut before the unit is destroyed.
  unit->pilot = nullptr;
  // Both units must go while objectCache still points at their heap.
  unit.reset();
  target.reset();
  ObjectTypeManager::objectCache = savedCache;
  // The table is freed on return, so the global must not keep pointing at it.
  MasterComponentList = nullptr;
  NumMasterComponents = 0;
}
BENCHMARK(BM_SortWeaponsAndOptimalRange);

} // namespace
