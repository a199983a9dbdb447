#include "CombatFixture.h"

#include "world/MoverRules.h"
#include "world/WorldState.h"

namespace combattest {
namespace {

const int8_t ammoConservation[4] = {50, -5, 20, -10};
float savedFireArc = 0.0f;
float savedCombatFrequency = 0.0f;

} // namespace

void PilotTest::SetUp() {
  VornFireTest::SetUp();
  // Open ground under the machines, for the movement decision the step ends with.
  startOpenMap();
  savedFireArc = FireArc[0];
  savedCombatFrequency = CombatUpdateFrequency;
  FireArc[0] = 180.0f;
  CombatUpdateFrequency = 0.25f;
  std::copy(ammoConservation, ammoConservation + 4, AmmoConservationModifiers);
  rider.aggressiveness = 50;
  rider.alignment = 1;
  rider.resetAttackOrders();
  // No timer is due unless the test says so.
  rider.nextBrainRun = rider.nextCombatUpdate = rider.nextMovementUpdate = 1000.0f;
}

void PilotTest::TearDown() {
  for (ChanceVorn* unit : armedMachines)
    unit->pilot = nullptr;
  FireArc[0] = savedFireArc;
  CombatUpdateFrequency = savedCombatFrequency;
  VornFireTest::TearDown();
}

vector_3d PilotTest::east(float meters) {
  return vector_3d(meters * worldUnitsPerMeter, 0.0f, 0.0f);
}

ChanceVorn* PilotTest::armed(const vector_3d& at, int32_t side, const std::vector<int32_t>& weapons,
                             const std::vector<std::pair<int32_t, int32_t>>& bins) {
  auto* unit = new ChanceVorn;
  machines.push_back(unit);
  armedMachines.push_back(unit);
  EXPECT_EQ(unit->init(), 0);
  unit->team = side == 1 ? &sideA : &sideB;
  unit->setAlignment(side);
  vector_3d where = at;
  unit->setPosition(where);
  EXPECT_TRUE(unit->allocateInventory(0, static_cast<int32_t>(weapons.size()),
                                      static_cast<int32_t>(bins.size())));
  for (size_t i = 0; i < weapons.size(); ++i)
    EXPECT_EQ(unit->setWeaponItem(static_cast<int32_t>(i), weapons[i], 1), 0);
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
  return unit;
}

void PilotTest::seat(ChanceVorn* unit) {
  rider.vehicle = unit;
  unit->pilot = &rider;
  unit->setLocalMoverIndex(0);
}

} // namespace combattest
