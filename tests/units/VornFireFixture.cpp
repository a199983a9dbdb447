/*
 * Builds a repeatable battlefield for weapon-fire tests: a component table filled by hand, two
 * opposed teams, a fixed random seed, frame length and clock, and a log sink that collects lines
 * in the fixture. A test then asks for armed machines, whose item ids must name rows SetUp has
 * already filled. The frame length, scale, log sink and terrain pointers are globals, so TearDown
 * has to put them back or clear them for the next test.
 */
#include "VornFireFixture.h"

#include "app/MainLoop.h"
#include "core/Random.h"
#include "render/Terrain.h"
#include "units/BattleVornFireRules.h"
#include "world/MasterComponent.h"
#include "world/MoverRules.h"
#include "world/WorldState.h"

namespace unittest {
namespace {

std::vector<std::string>* logTarget = nullptr;
// The sink is a plain function with no access to the fixture, so it finds the current test's list
// through logTarget and drops the line when that is null.
void keepLine(const char* line) {
  if (logTarget != nullptr)
    logTarget->emplace_back(line);
}

} // namespace

void VornFireTest::SetUp() {
  MoverTest::SetUp();
  resetMoverRules();
  MasterComponentList = new MasterComponent[masterComponentRows];
  NumMasterComponents = masterComponentRows;
  // Damage, recycle, ammunition, kind, missiles, streak, effect index (beyond the table: the
  // test package has no effect types anyway, so every shot lands at once).
  weapon(beamId, EnergyWeaponForm, 5.0f, 2.0f, 0, 0, 0, 0, 2);
  weapon(cannonId, BallisticWeaponForm, 4.0f, 1.0f, shellsId, 4, 0, 0, 0);
  weapon(rackId, MissileWeaponForm, 2.0f, 3.0f, rocketsId, 1, 10, 0, 1);
  weapon(streakId, MissileWeaponForm, 2.0f, 3.0f, rocketsId, 1, 20, 1, 1);
  weapon(longRackId, MissileWeaponForm, 1.0f, 4.0f, rocketsId, 2, 1, 0, 1);
  row(shellsId, AmmoForm).specialWhole = 10;
  row(rocketsId, AmmoForm).specialWhole = 12;
  NumRangeRatings = 0;
  savedFrameLength = frameLength;
  frameLength = 0.1f;
  scenarioTime = 10.0f;
  turn = 100;
  seedRandom(11);
  sideA.alignment = 1;
  sideB.alignment = -1;
  seenA.init(1024, 1024, 1);
  seenB.init(1024, 1024, 1);
  Terrain::terrainVisibleBits = &seenA;
  Terrain::KeshVisibleBits = &seenB;
  logTarget = &logged;
  setFireLogSink(keepLine);
  savedScale = worldUnitsPerMeter;
}

void VornFireTest::TearDown() {
  setFireLogSink(nullptr);
  logTarget = nullptr;
  // These point at members of the fixture and would dangle once it is destroyed.
  Terrain::terrainVisibleBits = nullptr;
  Terrain::KeshVisibleBits = nullptr;
  for (BattleVorn* unit : machines)
    delete unit;
  machines.clear();
  frameLength = savedFrameLength;
  // Only one scale was saved; going through setGameScale restores its reciprocal too.
  setGameScale(savedScale);
  MoverTest::TearDown();
  freeMasterComponentList();
  resetMoverRules();
}

// Keeps the two globals reciprocal, so 5 units per metre gives 0.2 metres per unit; zero is not a
// usable scale.
void VornFireTest::setGameScale(float unitsPerMeter) {
  worldUnitsPerMeter = unitsPerMeter;
  metersPerWorldUnit = 1.0f / unitsPerMeter;
}

// The id is used directly as the index, without a bounds check, so it must be below
// masterComponentRows.
MasterComponent& VornFireTest::row(int32_t id, int32_t form) {
  MasterComponent& r = MasterComponentList[id];
  r.masterID = id;
  r.form = form;
  r.hitPoints = 3;
  return r;
}

void VornFireTest::weapon(int32_t id, int32_t form, float damage, float recycle, int32_t ammoId,
                          uint8_t ammoKind, uint8_t missiles, uint8_t streak, uint8_t effect) {
  MasterComponent& r = row(id, form);
  r.special2 = damage;
  r.special3 = recycle;
  r.ammoMasterID = ammoId;
  r.ammoType = ammoKind;
  r.value35 = missiles;
  r.streak = streak;
  r.value34 = effect;
  const float ranges[4] = {0.0f, 90.0f, 180.0f, 270.0f};
  for (int32_t k = 0; k < 4; ++k)
    r.range[k] = ranges[k];
}

FireVorn* VornFireTest::machine(const vector_3d& at, int32_t side,
                                const std::vector<int32_t>& weapons,
                                const std::vector<std::pair<int32_t, int32_t>>& bins) {
  auto* unit = new FireVorn;
  arm(unit, at, side, weapons, bins);
  return unit;
}

void VornFireTest::arm(FireVorn* unit, const vector_3d& at, int32_t side,
                       const std::vector<int32_t>& weapons,
                       const std::vector<std::pair<int32_t, int32_t>>& bins) {
  // Listed before anything can fail, so TearDown deletes the unit, which must therefore come from
  // new and not be deleted by the test.
  machines.push_back(unit);
  EXPECT_EQ(unit->init(), 0);
  unit->team = side == 1 ? &sideA : &sideB;
  unit->setAlignment(side);
  vector_3d where = at;
  unit->setPosition(where);
  EXPECT_TRUE(unit->allocateInventory(0, static_cast<int32_t>(weapons.size()),
                                      static_cast<int32_t>(bins.size())));
  for (size_t i = 0; i < weapons.size(); ++i)
    EXPECT_EQ(unit->setWeaponItem(static_cast<int32_t>(i), weapons[i], 1), 0);
  // Bins follow the weapons in the inventory: with two weapons and one bin, the weapons take items
  // 0 and 1 and the bin item 2.
  const auto firstBin = static_cast<int32_t>(weapons.size());
  for (size_t i = 0; i < bins.size(); ++i)
    EXPECT_EQ(unit->setAmmoItem(firstBin + static_cast<int32_t>(i), bins[i].first, bins[i].second),
              0);
  EXPECT_EQ(unit->calcAmmoTotals(), 0);
  unit->assignAmmoTypeIndexes();
  unit->calcLongestRangeWeapon();
  unit->calcWeaponEffectiveness(1);
  for (int32_t n = 0; n < vornArmorLocations; ++n) {
    unit->armorLocations[n].armor = 10.0f;
    unit->armorLocations[n].maxArmor = 10;
  }
}

} // namespace unittest
